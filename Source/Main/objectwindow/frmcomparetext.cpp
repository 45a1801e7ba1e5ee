// The comparison window and the line comparison behind it.
#include "Source/Main/objectwindow/frmcomparetext.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "Source/Main/core/gfunc.h"

using GFUNC::gfuncGetText;

namespace objectwindow {

// Compares two texts line by line and shows them side by side in a grid. mprocCompare splits both
// texts with textLines, has lineDiff sort their lines into same, changed, removed or added, and
// turns each result into one row. The results carry zero-based indexes into the two line lists,
// with -1 where a side has no line. CRLF, LF and CR each count as one break, and a single break at
// the very end adds no line, so "a" with and without it compare as equal.
QStringList textLines(const QString& text) {
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  QStringList lines = text.split(lineBreak);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

namespace {

// Past this many cells the middle of two long texts is not matched line by line; it is shown
// as changed, which keeps the memory of one comparison bounded.
constexpr qsizetype kMaxCells = 16 * 1024 * 1024;

// Appends the removed lines [l0, l1) and the added lines [r0, r1), paired as changed lines
// where both sides have one.
void appendRun(std::vector<DiffLine>& out, int l0, int l1, int r0, int r1) {
  while (l0 < l1 && r0 < r1) out.push_back({DiffLine::Changed, l0++, r0++});
  while (l0 < l1) out.push_back({DiffLine::Removed, l0++, -1});
  while (r0 < r1) out.push_back({DiffLine::Added, -1, r0++});
}

}  // namespace

// Sets aside the common head and tail, then walks a longest-common-subsequence table over the
// rest. Unmatched lines gather into runs that appendRun pairs up: for A B C against A X C, head
// and tail are 1, nothing matches between them, and B and X come out as one Changed entry with
// index 1 on both sides.
std::vector<DiffLine> lineDiff(const QStringList& first, const QStringList& second) {
  std::vector<DiffLine> out;
  const int n = static_cast<int>(first.size()), m = static_cast<int>(second.size());
  // The common beginning and end need no table.
  int head = 0;
  while (head < n && head < m && first[head] == second[head]) ++head;
  // The tail must not reach into the head: for A A against A the head is 1, which leaves m - head
  // = 0, so the tail stays 0 and no line is used twice.
  int tail = 0;
  while (tail < n - head && tail < m - head && first[n - 1 - tail] == second[m - 1 - tail]) ++tail;
  for (int i = 0; i < head; ++i) out.push_back({DiffLine::Same, i, i});
  const int a = n - head - tail, b = m - head - tail;
  // With 4095 lines left on each side the table has 4096 * 4096 = 16777216 cells, exactly the
  // limit, and is still built; one more line on either side goes past it.
  if (static_cast<qsizetype>(a + 1) * (b + 1) > kMaxCells) {
    appendRun(out, head, head + a, head, head + b);
  } else {
    // lcs[i][j]: the longest common run of lines of first[head+i..] and second[head+j..].
    std::vector<int> lcs(static_cast<std::size_t>(a + 1) * (b + 1), 0);
    const auto at = [b](int i, int j) { return static_cast<std::size_t>(i) * (b + 1) + j; };
    // Filled from the end because each cell needs its lower, right and diagonal neighbours. The
    // extra last row and column stay 0 and stand for a side that has run out.
    for (int i = a - 1; i >= 0; --i)
      for (int j = b - 1; j >= 0; --j)
        lcs[at(i, j)] = first[head + i] == second[head + j] ? lcs[at(i + 1, j + 1)] + 1
                                                            : std::max(lcs[at(i + 1, j)], lcs[at(i, j + 1)]);
    int i = 0, j = 0, runI = 0, runJ = 0;
    // runI and runJ mark where the current unmatched run began; each match flushes that run first,
    // which keeps the output in line order. On a tie the second text advances. Testing i == a
    // before the table is read keeps i + 1 inside the last row.
    while (i < a || j < b) {
      if (i < a && j < b && first[head + i] == second[head + j]) {
        appendRun(out, head + runI, head + i, head + runJ, head + j);
        out.push_back({DiffLine::Same, head + i, head + j});
        runI = ++i;
        runJ = ++j;
      } else if (j < b && (i == a || lcs[at(i, j + 1)] >= lcs[at(i + 1, j)])) {
        ++j;
      } else {
        ++i;
      }
    }
    // Lines after the last match are still pending and would otherwise be lost.
    appendRun(out, head + runI, head + a, head + runJ, head + b);
  }
  for (int k = 0; k < tail; ++k) out.push_back({DiffLine::Same, n - tail + k, m - tail + k});
  return out;
}

}  // namespace objectwindow

frmCompareText::frmCompareText(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCompareText"));
  setWindowTitle(gfuncGetText(4200));
  lblSummary_ = new QLabel(this);
  lblSummary_->setObjectName(QStringLiteral("lblSummary"));
  lblSummary_->setTextFormat(Qt::PlainText);
  grdLines_ = new QTableWidget(this);
  grdLines_->setObjectName(QStringLiteral("grdLines"));
  // Two pairs of columns, line number then text: 0 and 1 for the first text, 2 and 3 for the
  // second.
  grdLines_->setColumnCount(4);
  grdLines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdLines_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdLines_->verticalHeader()->hide();
  grdLines_->setWordWrap(false);
  grdLines_->setShowGrid(false);
  grdLines_->setFont(QFont(QStringLiteral("Monospace")));
  grdLines_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  grdLines_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* close = buttons->addButton(gfuncGetText(1775), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("cmdClose"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblSummary_);
  layout->addWidget(grdLines_, 1);
  layout->addWidget(buttons);
  resize(980, 560);
}

void frmCompareText::mprocCompare(const QString& firstTitle, const QString& first, const QString& secondTitle,
                                  const QString& second) {
  const QStringList left = objectwindow::textLines(first), right = objectwindow::textLines(second);
  const std::vector<objectwindow::DiffLine> lines = objectwindow::lineDiff(left, right);
  grdLines_->clearContents();
  grdLines_->setHorizontalHeaderLabels({QString(), firstTitle, QString(), secondTitle});
  grdLines_->setRowCount(static_cast<int>(lines.size()));
  // Removed lines red on the left, added green on the right, changed yellow on both sides.
  const QColor removed(255, 221, 221), added(221, 255, 221), changed(255, 246, 204);
  differences_ = 0;
  for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
    const objectwindow::DiffLine& d = lines[static_cast<std::size_t>(r)];
    // A changed pair counts as one difference, though it colours both sides.
    if (d.kind != objectwindow::DiffLine::Same) ++differences_;
    const QColor colour = d.kind == objectwindow::DiffLine::Removed ? removed
                          : d.kind == objectwindow::DiffLine::Added ? added
                          : d.kind == objectwindow::DiffLine::Changed ? changed
                                                                      : QColor();
    const auto put = [&](int column, int line, const QStringList& text) {
      auto* number = new QTableWidgetItem(line >= 0 ? QString::number(line + 1) : QString());
      number->setForeground(Qt::gray);
      auto* cell = new QTableWidgetItem(line >= 0 ? text[line] : QString());
      if (colour.isValid() && line >= 0) cell->setBackground(colour);
      grdLines_->setItem(r, column, number);
      grdLines_->setItem(r, column + 1, cell);
    };
    put(0, d.left, left);
    put(2, d.right, right);
  }
  grdLines_->resizeColumnToContents(0);
  grdLines_->resizeColumnToContents(2);
  grdLines_->resizeRowsToContents();
  lblSummary_->setText(differences_ ? gfuncGetText(4201).arg(differences_) : gfuncGetText(4202));
}
