// The define-views dialog over the module's view rows (TOVView): the user's own views and the
// template views merged by position, as the main window's view list shows them.
#include "Source/Main/lists/frmdefineviews.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/lists/viewstore.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

using GFUNC::gfuncGetText;

namespace lists {

namespace {

constexpr std::int32_t kTemplateOwner = 1;
constexpr int kColumnsRole = Qt::UserRole + 1;

QLabel* valueLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setTextFormat(Qt::PlainText);  // names and captions users gave
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

QPushButton* button(QWidget* parent, const char* name, int text) {
  auto* b = new QPushButton(gfuncGetText(text), parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}

int leadingNumber(const QString& s) {
  int n = 0;
  for (const QChar c : s.trimmed()) {
    if (!c.isDigit()) break;
    n = n * 10 + c.digitValue();
  }
  return n;
}

}  // namespace

frmDefineViews::frmDefineViews(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDefineViews"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  GPROC::gprocSetFormIcon(this, 14, false);
  lvwViews_ = new QTreeWidget(this);
  lvwViews_->setObjectName(QStringLiteral("lvwViews"));
  lvwViews_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwViews_->setRootIsDecorated(false);
  QPushButton* cmdClose = button(this, "cmdClose", 97);
  cmdNew_ = button(this, "cmdNew", 4578);
  cmdRename_ = button(this, "cmdRename", 482);
  cmdModify_ = button(this, "cmdModify", 481);
  QPushButton* cmdReset = button(this, "cmdReset", 1215);
  cmdMoveUp_ = button(this, "cmdMoveUp", 342);
  cmdMoveDown_ = button(this, "cmdMoveDown", 343);
  auto* frame = new QGroupBox(gfuncGetText(10), this);
  frame->setObjectName(QStringLiteral("fr3Description"));
  lblNameValue_ = valueLabel(frame, "lblNameValue");
  lblCaptionValue_ = valueLabel(frame, "lblCaptionValue");
  lblFieldList_ = valueLabel(frame, "lblFieldList");
  lblFieldList_->setMinimumHeight(80);
  auto* lblSortList = valueLabel(frame, "lblSortList");
  lblFilterValue_ = valueLabel(frame, "lblFilterValue");
  lblDescriptionText_ = valueLabel(frame, "lblDescriptionText");
  lblDescriptionText_->setMinimumHeight(64);
  auto* details = new QGridLayout(frame);
  const std::pair<int, QLabel*> rows[] = {{8, lblNameValue_},   {959, lblCaptionValue_}, {478, lblFieldList_},
                                          {479, lblSortList},   {480, lblFilterValue_},  {10, lblDescriptionText_}};
  int line = 0;
  for (const auto& [text, value] : rows) {
    auto* caption = new QLabel(gfuncGetText(text), frame);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    details->addWidget(caption, line, 0);
    details->addWidget(value, line++, 1);
  }
  details->setColumnStretch(1, 1);

  auto* grid = new QGridLayout(this);
  grid->addWidget(lvwViews_, 0, 0, 1, 3);
  auto* side = new QVBoxLayout;
  for (QPushButton* b : {cmdClose, cmdNew_, cmdRename_, cmdModify_, cmdReset}) side->addWidget(b);
  side->addStretch();
  grid->addLayout(side, 0, 3);
  grid->addWidget(cmdMoveUp_, 1, 0);
  grid->addWidget(cmdMoveDown_, 1, 1);
  grid->addWidget(frame, 2, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  resize(GFUNC::twipsToPixels(9285), GFUNC::twipsToPixels(7560));

  connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdNew_, &QPushButton::clicked, this, &frmDefineViews::cmdNew_Click);
  connect(cmdRename_, &QPushButton::clicked, this, &frmDefineViews::cmdRename_Click);
  connect(cmdModify_, &QPushButton::clicked, this, &frmDefineViews::cmdModify_Click);
  connect(cmdMoveUp_, &QPushButton::clicked, this, [this] { mprocMoveView(1); });
  connect(cmdMoveDown_, &QPushButton::clicked, this, [this] { mprocMoveView(-1); });
  connect(cmdReset, &QPushButton::clicked, this, [this] {
    GPROC::gprocRestoreDefaultViews(programId_);
    changed_ = true;
    mprocPopulateViewList();
  });
  connect(lvwViews_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { lvwViews_ItemClick(item); });
  connect(lvwViews_->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { GPROC::gprocSortListView(lvwViews_, column); });
}

void frmDefineViews::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (painted_) return;
  QString caption = gfuncGetText(417);
  if (const int at = caption.indexOf(u'%'); at >= 0) caption.replace(at, 1, programName_);
  setWindowTitle(caption);
  mprocInitViewList();
  mprocPopulateViewList();
  painted_ = true;
}

void frmDefineViews::mprocInitViewList() {
  GPROC::gprocInitListView(lvwViews_, GPROC::lvwReport);
  lvwViews_->setColumnCount(2);
  lvwViews_->setHeaderLabels({gfuncGetText(959), gfuncGetText(344)});
  const int width = lvwViews_->width();
  lvwViews_->setColumnWidth(0, std::max(80, static_cast<int>(0.8 * width) - 5));
  lvwViews_->setColumnWidth(1, std::max(40, static_cast<int>(0.2 * width)));
}

bool frmDefineViews::mbfuncViewExists(const std::vector<ViewRow>& rows, const ViewRow& row) const {
  if (row.name.isNull()) return false;
  return std::any_of(rows.begin(), rows.end(), [&](const ViewRow& r) { return !r.name.isNull() && r.name.toString() == row.name.toString(); });
}

void frmDefineViews::mprocCopyViewRecord(std::vector<ViewRow>& rows, const ViewRow& row) const {
  // A template view that the user's own row of the same place or name replaces stays out.
  const bool placeTaken = std::any_of(rows.begin(), rows.end(),
                                      [&](const ViewRow& r) { return r.owner != row.owner && r.position == row.position; });
  if (!mbfuncViewExists(rows, row) && !placeTaken) rows.push_back(row);
}

QString frmDefineViews::captionText(const QVariant& caption) const {
  if (caption.isNull()) return {};
  // A module view's caption is a text number, or the caption its user gave it.
  bool numeric = false;
  const int n = caption.toString().trimmed().toInt(&numeric);
  return registration() || !numeric ? caption.toString() : gfuncGetText(n);
}

QString frmDefineViews::columnCaptions(const ViewRow& row) const {
  const GPROC::ViewStore store = GPROC::viewStoreOf(programId_);
  ado::Connection c(store.connectionString);
  QStringList captions;
  for (const std::int32_t owner : {TOV::logOn().CurrentUser, kTemplateOwner}) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Caption FROM TOVViewField WHERE TOVView = ? AND TOVUser = ? ORDER BY FieldPosition"), c,
            ado::adOpenStatic, ado::adLockReadOnly, ado::Params{row.seqNumber, owner});
    if (rs.Eof()) continue;
    for (; !rs.Eof(); rs.MoveNext()) {
      const com::Variant v = rs.value(QStringLiteral("Caption"));
      if (!v.isNull()) captions << captionText(v);
    }
    break;
  }
  return captions.join(QStringLiteral(", "));
}

void frmDefineViews::mprocPopulateViewList() {
  lvwViews_->clear();
  const GPROC::ViewStore store = GPROC::viewStoreOf(programId_);
  const std::int32_t programFolder = registration() ? folder_ : programId_;
  ado::Connection c(store.connectionString);
  std::vector<ViewRow> rows;
  for (const std::int32_t owner : {TOV::logOn().CurrentUser, kTemplateOwner}) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT SeqNumber, Caption, Name, Description, FilterApplied, ViewPosition FROM TOVView "
                           "WHERE ProgramFolder = ? AND TOVUser = ?%1 ORDER BY ViewPosition, SeqNumber")
                .arg(registration() ? QString() : QStringLiteral(" AND Viewer = ?")),
            c, ado::adOpenStatic, ado::adLockReadOnly,
            registration() ? ado::Params{programFolder, owner} : ado::Params{programFolder, owner, false});
    for (; !rs.Eof(); rs.MoveNext()) {
      ViewRow r;
      r.seqNumber = com::longOf(rs.value(QStringLiteral("SeqNumber")));
      r.caption = rs.value(QStringLiteral("Caption"));
      r.name = rs.value(QStringLiteral("Name"));
      r.description = rs.value(QStringLiteral("Description"));
      r.filterApplied = rs.value(QStringLiteral("FilterApplied")).toBool();
      r.position = com::longOf(rs.value(QStringLiteral("ViewPosition")));
      r.owner = owner;
      mprocCopyViewRecord(rows, r);
    }
    if (owner == kTemplateOwner || TOV::logOn().CurrentUser == kTemplateOwner) break;
  }
  std::stable_sort(rows.begin(), rows.end(), [](const ViewRow& a, const ViewRow& b) { return a.position < b.position; });
  const bool single = programId_ == 17 && !TOV::applicationSettings().AdvancedApproval;
  int counter = 1;
  for (const ViewRow& r : rows) {
    if (!registration() && r.caption.toInt() <= 0 && captionText(r.caption).trimmed().isEmpty()) continue;
    auto* item = new QTreeWidgetItem(lvwViews_);
    item->setText(0, captionText(r.caption));
    item->setData(0, kSeqRole, r.seqNumber);
    item->setData(0, Qt::UserRole,
                  r.description.toString() + u'#' + (r.filterApplied ? u'1' : u'0') + u'#' + r.name.toString() + u'#' +
                      r.caption.toString());
    item->setText(1, QString::number(counter++));
    item->setData(1, kColumnsRole, columnCaptions(r));
    if (single) break;
  }
  if (lvwViews_->topLevelItemCount() > 0) {
    lvwViews_->setCurrentItem(lvwViews_->topLevelItem(0));
    lvwViews_ItemClick(lvwViews_->topLevelItem(0));
  } else {
    cmdMoveUp_->setEnabled(false);
    cmdMoveDown_->setEnabled(false);
  }
  // The views of a registration folder are the folder's, shared by all: they are not made or
  // renamed here.
  const bool any = lvwViews_->topLevelItemCount() > 0;
  for (QPushButton* b : {cmdNew_, cmdRename_, cmdModify_}) b->setEnabled(any && !registration());
  // Draft documents without advanced approval show one view only: a second one would not show.
  cmdNew_->setEnabled(cmdNew_->isEnabled() && !single);
}

void frmDefineViews::lvwViews_ItemClick(QTreeWidgetItem* item) {
  if (!item) return;
  const QString tag = item->data(0, Qt::UserRole).toString();
  const QString sep = QStringLiteral("#");
  const auto shown = [](const QString& v) { return leadingNumber(v) > 0 ? gfuncGetText(leadingNumber(v)) : v; };
  lblDescriptionText_->setText(shown(GOBJECTS::gfuncGetField(tag, 1, sep)));
  const QString caption = GOBJECTS::gfuncGetField(tag, 4, sep);
  lblCaptionValue_->setText(registration() ? caption : shown(caption));
  lblFilterValue_->setText(gfuncGetText(leadingNumber(GOBJECTS::gfuncGetField(tag, 2, sep)) != 0 ? 206 : 207));
  lblNameValue_->setText(GOBJECTS::gfuncGetField(tag, 3, sep));
  lblFieldList_->setText(item->data(1, kColumnsRole).toString());
  const int count = lvwViews_->topLevelItemCount();
  const int index = lvwViews_->indexOfTopLevelItem(item);
  cmdMoveUp_->setEnabled(count > 1 && index != 0);
  cmdMoveDown_->setEnabled(count > 1 && index != count - 1);
}

void frmDefineViews::mprocMoveView(int offset) {
  QTreeWidgetItem* a = lvwViews_->currentItem();
  if (!a || !a->isSelected()) return;
  QTreeWidgetItem* b = lvwViews_->topLevelItem(lvwViews_->indexOfTopLevelItem(a) - offset);
  if (!b) return;
  const auto keyOf = [this](QTreeWidgetItem* i) {
    return GOBJECTS::gfuncGetField(i->data(0, Qt::UserRole).toString(), registration() ? 4 : 3, QStringLiteral("#"));
  };
  const auto positionOf = [](QTreeWidgetItem* i) { return static_cast<std::uint8_t>(std::clamp(i->text(1).toInt(), 0, 255)); };
  GPROC::gfuncGetUserViewNumber(programId_, 0, keyOf(a), positionOf(b), folder_);
  GPROC::gfuncGetUserViewNumber(programId_, 0, keyOf(b), positionOf(a), folder_);
  const QString text = a->text(0);
  const QVariant tag = a->data(0, Qt::UserRole), columns = a->data(1, kColumnsRole);
  a->setText(0, b->text(0));
  a->setData(0, Qt::UserRole, b->data(0, Qt::UserRole));
  a->setData(1, kColumnsRole, b->data(1, kColumnsRole));
  b->setText(0, text);
  b->setData(0, Qt::UserRole, tag);
  b->setData(1, kColumnsRole, columns);
  lvwViews_->setFocus();
  lvwViews_->setCurrentItem(b);
  lvwViews_ItemClick(b);
}

namespace {

// The caption a user types for a view: not empty, at most the 50 characters its column holds;
// nothing when he cancels.
std::optional<QString> askCaption(QWidget* parent, int title, const QString& start) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("frmViewCaption"));
  dialog.setWindowTitle(gfuncGetText(title).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
  auto* edit = new QLineEdit(start, &dialog);
  edit->setObjectName(QStringLiteral("txtCaption"));
  edit->selectAll();
  edit->setMinimumWidth(GFUNC::twipsToPixels(4200));
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton(gfuncGetText(66), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(gfuncGetText(67), QDialogButtonBox::RejectRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  ok->setDefault(true);
  auto* form = new QFormLayout(&dialog);
  form->addRow(gfuncGetText(959), edit);
  form->addRow(buttons);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog, edit] {
    const QString caption = edit->text().trimmed();
    if (caption.isEmpty() || caption.size() > 50) {
      GFUNC::gfuncMessageBox(caption.isEmpty() ? gfuncGetText(4576) : gfuncGetText(4562).arg(gfuncGetText(959)).arg(50),
                             GFUNC::Ok, {}, GFUNC::Warning);
      edit->setFocus();
      edit->selectAll();
      return;
    }
    dialog.accept();
  });
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return edit->text().trimmed();
}

}  // namespace

QString frmDefineViews::selectedName() const {
  QTreeWidgetItem* item = lvwViews_->currentItem();
  return item ? GOBJECTS::gfuncGetField(item->data(0, Qt::UserRole).toString(), 3, QStringLiteral("#")) : QString();
}

void frmDefineViews::selectSeqNumber(std::int32_t seqNumber) {
  for (int i = 0; i < lvwViews_->topLevelItemCount(); ++i)
    if (lvwViews_->topLevelItem(i)->data(0, kSeqRole).toInt() == seqNumber) {
      lvwViews_->setCurrentItem(lvwViews_->topLevelItem(i));
      lvwViews_ItemClick(lvwViews_->topLevelItem(i));
    }
}

void frmDefineViews::cmdNew_Click() {
  const QString from = selectedName();
  if (from.isEmpty() || registration()) return;
  const std::optional<QString> caption = askCaption(this, 4578, lvwViews_->currentItem()->text(0));
  if (!caption) return;
  const std::int32_t view = GPROC::gfuncNewUserView(programId_, from, *caption);
  if (view == 0) return;
  changed_ = true;
  newView_ = view;
  mprocPopulateViewList();
  selectSeqNumber(view);
}

void frmDefineViews::cmdRename_Click() {
  const QString name = selectedName();
  if (name.isEmpty() || registration()) return;
  const std::optional<QString> caption = askCaption(this, 482, lvwViews_->currentItem()->text(0));
  if (!caption) return;
  GPROC::gprocRenameUserView(programId_, name, *caption);
  changed_ = true;
  const std::int32_t view = GPROC::gfuncGetUserViewNumber(programId_, 0, name, 0, folder_);
  mprocPopulateViewList();
  selectSeqNumber(view);
}

void frmDefineViews::cmdModify_Click() {
  const QString name = selectedName();
  if (name.isEmpty() || registration()) return;
  if (!GPROC::gprocShowFieldsOfView(programId_, name, this)) return;
  changed_ = true;
  const std::int32_t view = GPROC::gfuncGetUserViewNumber(programId_, 0, name, 0, folder_);
  mprocPopulateViewList();
  selectSeqNumber(view);
}

}  // namespace lists
