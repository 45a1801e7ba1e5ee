// Two texts side by side, line against line, with the lines that differ marked: how two
// versions of a document or their attached files are compared.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QTableWidget;

namespace objectwindow {

// One line of the comparison: a line of both texts (same), of the first only (removed), of the
// second only (added), or a line of each that stand in the same place (changed). -1 for the
// side that has no line.
struct DiffLine {
  enum Kind : std::uint8_t { Same, Removed, Added, Changed };
  Kind kind;
  int left;   // 0-based line of the first text
  int right;  // 0-based line of the second text
};

// The lines of a text, split at CR LF, LF or CR; a closing line break makes no empty last line.
QStringList textLines(const QString& text);
// The line comparison of two texts: every line of each in its order, the common ones paired.
// A removed run followed by an added run is shown as changed lines, pair by pair.
std::vector<DiffLine> lineDiff(const QStringList& first, const QStringList& second);

}  // namespace objectwindow

class frmCompareText : public QDialog {
  Q_OBJECT
 public:
  explicit frmCompareText(QWidget* parent = nullptr);
  // The two texts and the titles that name them above their columns.
  void mprocCompare(const QString& firstTitle, const QString& first, const QString& secondTitle, const QString& second);
  QTableWidget* grid() const { return grdLines_; }
  // The number of lines that differ (removed, added or changed).
  int differences() const { return differences_; }

 private:
  QTableWidget* grdLines_;
  QLabel* lblSummary_;
  int differences_ = 0;
};
