// The import dialog of a registration folder and the rename of an export field.
#include "Source/Main/lists/frmimportregistrationfolder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/rtfreader.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/grid/fielddescription.h"
#include "Source/Main/dialogs/okcancel.h"
#include "Source/Main/lists/listtext.h"
#include "client/common/members/TOVCDocument/Folder.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace lists {

namespace {

// Compares the fields of an export file with those of the current database and decides whether the
// file can be imported. The first show reads both field lists; each export line is then matched by
// name and given a colour, and that colour is the shared state that enables the import and rename
// buttons. A rename runs in its own modal dialog, which writes to the export file, after which the
// export list is read and compared again. The import itself is done by the registration folder
// object, so the connection string and the folder must be set before the dialog is used.
constexpr int kSummary = Qt::UserRole;  // column 0: the field's description document (RTF)
// Has the same value as kSummary; the two don't collide because they are read from different
// columns.
constexpr int kTag = Qt::UserRole;      // columns 1 and 2: their tags

QString text(int n) { return listText(n); }

void tell(const QString& message, std::int16_t icon) { GFUNC::gfuncMessageBox(message, GFUNC::Ok, {}, icon); }

com::Variant value(const ado::Recordset& rs, const char* column) { return rs.Fields().Item(QLatin1String(column)).Value(); }
// A NULL column gives the fallback, so callers always get a number.
long number(const ado::Recordset& rs, const char* column, long fallback = 0) {
  const com::Variant v = value(rs, column);
  return com::isNull(v) ? fallback : com::toLong(v);
}
// The tag in column 2 holds several values separated by "#"; CheckConflict picks them by number.
QString tagField(const QTreeWidgetItem* line, int field) {
  return GOBJECTS::gfuncGetField(line->data(2, kTag).toString(), field, QStringLiteral("#"));
}

QTreeWidget* fieldList(QWidget* parent, int index) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(QStringLiteral("lvwFields(%1)").arg(index));
  list->setRootIsDecorated(false);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);  // lines are not renamed in place
  return list;
}

QLabel* legendLine(QWidget* parent, const QColor& colour, const QString& meaning) {
  // The label text is HTML, so the meaning is escaped. Both values go into one arg call, so a "%1"
  // inside the meaning is not replaced in turn.
  auto* l = new QLabel(QStringLiteral("<span style=\"color:%1\">&#9632;</span> %2").arg(colour.name(), meaning.toHtmlEscaped()), parent);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// The connection is a temporary that ends with the Open statement, while the recordset goes on to
// the caller. Errors are not caught here; mprocFillFieldList turns a com::Error into a message.
ado::Recordset GetFields(const QString& sConnectionString) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open(QStringLiteral("SELECT * FROM TOVField WHERE ArrayIndex = 1 ORDER BY Name"), ado::Connection(sConnectionString),
          ado::adOpenStatic, ado::adLockReadOnly);
  return rs;
}

// Index 0 of the paired widgets is the export file and index 1 the current database. No data is
// read here, because ConnectionString and Folder are set only after construction.
frmImportRegistrationFolder::frmImportRegistrationFolder(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmImportRegistrationFolder"));
  setWindowTitle(text(1200));
  auto* layout = new QVBoxLayout(this);
  auto* help = new QLabel(text(1210), this);
  help->setObjectName(QStringLiteral("lblHelp"));
  help->setWordWrap(true);
  layout->addWidget(help);
  auto* lists = new QGridLayout;
  for (int i = 0; i < 2; ++i) {
    auto* heading = new QLabel(text(i == 0 ? 1202 : 1203), this);
    heading->setObjectName(QStringLiteral("lblFields(%1)").arg(i));
    lvwFields_[i] = fieldList(this, i);
    rtbFieldDescription_[i] = new QTextBrowser(this);
    rtbFieldDescription_[i]->setObjectName(QStringLiteral("rtbFieldDescription(%1)").arg(i));
    rtbFieldDescription_[i]->setMaximumHeight(150);
    rtbFieldDescription_[i]->setPalette(palette());
    rtbFieldDescription_[i]->viewport()->setAutoFillBackground(false);
    lists->addWidget(heading, 0, i);
    lists->addWidget(lvwFields_[i], 1, i);
    lists->addWidget(rtbFieldDescription_[i], 2, i);
    // Both signals are needed: a current-item change covers the keyboard, while a click on a line
    // that is already current changes nothing yet must still refresh the Resolve button after the
    // other list was used.
    connect(lvwFields_[i], &QTreeWidget::itemClicked, this, [this, i](QTreeWidgetItem* line) { onLineClicked(i, line); });
    connect(lvwFields_[i], &QTreeWidget::currentItemChanged, this, [this, i](QTreeWidgetItem* line) { onLineClicked(i, line); });
  }
  layout->addLayout(lists, 1);
  layout->addWidget(legendLine(this, kNoConflict, text(1204)));
  layout->addWidget(legendLine(this, kSameField, text(1205)));
  layout->addWidget(legendLine(this, kDiffers, text(1209)));
  // What the import does with a yellow field: the current database's field takes the export
  // file's settings, or stays as it is.
  auto* choice = new QHBoxLayout;
  optOverwrite_ = new QRadioButton(text(1207), this);
  optOverwrite_->setObjectName(QStringLiteral("optOverwrite"));
  optDontOverwrite_ = new QRadioButton(text(1208), this);
  optDontOverwrite_->setObjectName(QStringLiteral("optDontOverwrite"));
  // Existing fields keep their settings unless the user chooses otherwise.
  optDontOverwrite_->setChecked(true);
  choice->addSpacing(24);
  choice->addWidget(optOverwrite_);
  choice->addWidget(optDontOverwrite_);
  choice->addStretch(1);
  layout->addLayout(choice);
  layout->addWidget(legendLine(this, kNameClash, text(1206)));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdImport_ = new QPushButton(text(267), this);
  cmdImport_->setObjectName(QStringLiteral("cmdImport"));
  cmdResolve_ = new QPushButton(text(1201), this);
  cmdResolve_->setObjectName(QStringLiteral("cmdResolve"));
  cmdResolve_->setEnabled(false);
  auto* close = new QPushButton(text(97), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  buttons->addWidget(cmdImport_);
  buttons->addWidget(cmdResolve_);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(cmdImport_, &QPushButton::clicked, this, &frmImportRegistrationFolder::import);
  connect(cmdResolve_, &QPushButton::clicked, this, &frmImportRegistrationFolder::resolve);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  resize(820, 620);
  mprocInitList(true);
  mprocInitList(false);
}

void frmImportRegistrationFolder::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (mbListsFilled_) return;
  mbListsFilled_ = true;
  // The current database's list must come first, since filling the export list ends by comparing
  // against it.
  mprocFillFieldList(false);
  mprocFillFieldList(true);
}

void frmImportRegistrationFolder::mprocInitList(bool bLeftView) {
  QTreeWidget* list = lvwFields_[bLeftView ? 0 : 1];
  GPROC::gprocInitListView(list, 3);
  list->setHeaderLabels({text(8), text(959), text(1061)});
  // The list may not have its laid-out width yet, so at least 380 is assumed: 380 * 2 / 5 - 7
  // gives 145 pixels for each of the first two columns.
  const int width = std::max(list->width(), 380);
  list->setColumnWidth(0, width * 2 / 5 - 7);
  list->setColumnWidth(1, width * 2 / 5 - 7);
}

void frmImportRegistrationFolder::mprocFillFieldList(bool bExportList) {
  QTreeWidget* list = lvwFields_[bExportList ? 0 : 1];
  // Deletes the old lines, so no item pointer into this list may be kept across a refill.
  list->clear();
  try {
    ado::Recordset fields = GetFields(bExportList ? ConnectionString : TOV::logOn().ConnectionString);
    GPROC::gprocFieldDescriptionRTF(list, fields);
  } catch (const com::Error& e) {
    tell(e.description(), GFUNC::Error);
  }
  // Only the export lines carry colours, so filling the other list ends here.
  if (!bExportList) return;
  mprocCompareFieldLists();
  if (list->topLevelItemCount() > 0) {
    list->setCurrentItem(list->topLevelItem(0));
    onLineClicked(0, list->topLevelItem(0));
  }
}

// Colours each export line by its same-named line in the current list, and enables the import only
// if none is red. Black, green and yellow lines don't block it.
void frmImportRegistrationFolder::mprocCompareFieldLists() {
  QTreeWidget* exported = lvwFields_[0];
  QTreeWidget* current = lvwFields_[1];
  bool blocked = false;
  for (int i = 0; i < exported->topLevelItemCount(); ++i) {
    QTreeWidgetItem* line = exported->topLevelItem(i);
    QTreeWidgetItem* same = nullptr;
    for (int j = 0; j < current->topLevelItemCount() && !same; ++j)
      if (current->topLevelItem(j)->text(0) == line->text(0)) same = current->topLevelItem(j);
    QColor colour = kNoConflict;
    if (same) {
      // The type is compared first, because CheckConflict looks only at the import field's icon
      // and relies on both being equal. Equal description documents then count as the same field
      // without looking at the tags.
      if (line->data(0, GPROC::kFieldTypeIconRole) != same->data(0, GPROC::kFieldTypeIconRole)) colour = kNameClash;
      else if (line->data(0, kSummary) == same->data(0, kSummary)) colour = kSameField;
      else colour = CheckConflict(line, same);
    }
    Colorize(line, colour);
    blocked = blocked || colour == kNameClash;
  }
  cmdImport_->setEnabled(!blocked);
}

QColor frmImportRegistrationFolder::CheckConflict(const QTreeWidgetItem* lstImportField, const QTreeWidgetItem* lstField) const {
  const int icon = lstImportField->data(0, GPROC::kFieldTypeIconRole).toInt();
  // These tag parts are compared as numbers, so "05" equals "5", and a missing or non-numeric part
  // counts as 0. Part 5 below is compared as text instead.
  const auto differs = [&](int field) { return tagField(lstImportField, field).toLongLong() != tagField(lstField, field).toLongLong(); };
  if (icon == 103 && (differs(1) || differs(4))) return kNameClash;
  if (icon == 107 && tagField(lstImportField, 5) != tagField(lstField, 5)) return kNameClash;
  if (differs(2) || differs(3)) return kNameClash;
  // Reached when the descriptions differ but none of the tag parts checked for this type do. Two
  // fields with "5" and "05" in part 2 and otherwise equal parts end here, while "5" and "7"
  // return red above.
  return kDiffers;
}

// The colour is more than display: onLineClicked and resolve read it back from column 0 to
// recognise a blocking field, so it must be set to exactly kNameClash for those.
void frmImportRegistrationFolder::Colorize(QTreeWidgetItem* lstItem, const QColor& lColor) {
  for (int c = 0; c < lstItem->columnCount(); ++c) lstItem->setForeground(c, lColor);
}

void frmImportRegistrationFolder::onLineClicked(int index, QTreeWidgetItem* line) {
  // Clearing a list can report a change to no current line.
  if (!line) return;
  rtf::read(line->data(0, kSummary).toString().toLatin1(), *rtbFieldDescription_[index]->document());
  // Only a red line of the export list can be renamed; selecting a line in the other list turns
  // the button off.
  cmdResolve_->setEnabled(index == 0 && line->foreground(0).color() == kNameClash);
}

void frmImportRegistrationFolder::resolve() {
  QTreeWidgetItem* line = lvwFields_[0]->currentItem();
  if (!line || line->foreground(0).color() != kNameClash) return;
  const QString oldName = line->text(0);
  frmChangeFieldName rename(this);
  // The dialog works on the list's own item, which stays valid because the list is not refilled
  // until the dialog has closed.
  rename.ListItem = line;
  rename.ImportConnectionString = ConnectionString;
  rename.exec();
  const QString newName = line->text(0);
  // The dialog writes the new name into the line only after saving it, so an unchanged text means
  // it was cancelled.
  if (newName != oldName) {
    try {
      // By now the export file already holds the new name; this passes the old and new names to
      // the folder.
      Folder.call(members::TOVCDocument::Folder::ChangeNameOfField, {ConnectionString, oldName, newName});
    } catch (const com::Error& e) {
      tell(e.description(), GFUNC::Error);
    }
  }
  // Reads the file again and recolours everything, which may enable the import. The pointer in
  // line is no longer valid after this.
  mprocFillFieldList(true);
}

void frmImportRegistrationFolder::import() {
  try {
    // The flag is true when yellow fields should take the export file's settings. After an error
    // the dialog stays open so the user can try again.
    Folder.call(members::TOVCDocument::Folder::ImportReg, {ConnectionString, optOverwrite_->isChecked()});
  } catch (const com::Error& e) {
    tell(e.description(), GFUNC::Error);
    return;
  }
  tell(text(1211), GFUNC::Information);
  accept();
}

frmChangeFieldName::frmChangeFieldName(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmChangeFieldName"));
  setWindowTitle(text(1212));
  GPROC::gprocSetFormIcon(this, 129, false);
  auto* layout = new QGridLayout(this);
  txtOldName_ = new QLineEdit(this);
  txtOldName_->setObjectName(QStringLiteral("txtOldName"));
  txtOldName_->setReadOnly(true);
  txtNewName_ = new QLineEdit(this);
  txtNewName_->setObjectName(QStringLiteral("txtNewName"));
  layout->addWidget(new QLabel(text(8), this), 0, 0);
  layout->addWidget(txtOldName_, 0, 1);
  layout->addWidget(new QLabel(text(1213), this), 1, 0);
  layout->addWidget(txtNewName_, 1, 1);
  const auto [buttons, ok, cancel] = GPROC::buttonRow(this, text(66), QStringLiteral("cmdOK"), text(67));
  layout->addLayout(buttons, 2, 0, 1, 2);
  connect(ok, &QPushButton::clicked, this, &frmChangeFieldName::ok);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumWidth(360);
}

void frmChangeFieldName::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (mbFilled_) return;
  mbFilled_ = true;
  mprocShowField();
}

void frmChangeFieldName::mprocShowField() {
  // Without a line the boxes stay empty. The new name is not prefilled, and mbfuncSaveField
  // refuses an empty one.
  if (!ListItem) return;
  setWindowIcon(ListItem->icon(0));
  txtOldName_->setText(ListItem->text(0));
  txtNewName_->setFocus();
}

bool frmChangeFieldName::FieldExists(const QString& name) const {
  // Names become columns of the registration tables, whose names no engine tells apart by case.
  const QString sql = QStringLiteral("SELECT COUNT(*) FROM TOVField WHERE lower(Name) = lower(?)");
  // The second database is asked only if the first has no match. The field being renamed counts
  // too, so changing just the case, "Weight" to "weight", is refused.
  return ado::Connection(ImportConnectionString).ExecuteScalar(sql, {name}).toLongLong() > 0 ||
         ado::Connection(TOV::logOn().ConnectionString).ExecuteScalar(sql, {name}).toLongLong() > 0;
}

// Renames all elements in one transaction, so a failure leaves none of them changed. With elements
// "Dose", "Dose2" and "Dose3", the new name "Amount" gives "Amount", "Amount2" and "Amount3".
void frmChangeFieldName::UpdateField(const QString& oldName, const QString& newName) {
  ado::Connection c(ImportConnectionString);
  c.BeginTrans();
  try {
    // The number must be read before the first update, because the old name is what finds the row;
    // the further elements point to it through Parent.
    const std::int32_t field = com::longOf(
        c.ExecuteScalar(QStringLiteral("SELECT SeqNumber FROM TOVField WHERE Name = ? AND ArrayIndex = 1"), {oldName}));
    c.Execute(QStringLiteral("UPDATE TOVField SET Name = ? WHERE SeqNumber = ?"), {newName, field});
    // The further elements of an array carry the name followed by their index.
    ado::Recordset copies;
    copies.setCursorLocation(ado::adUseClient);
    copies.Open(QStringLiteral("SELECT SeqNumber, ArrayIndex FROM TOVField WHERE Parent = ? AND ArrayIndex > 1"), c,
                ado::adOpenStatic, ado::adLockReadOnly, {field});
    for (; !copies.Eof(); copies.MoveNext())
      c.Execute(QStringLiteral("UPDATE TOVField SET Name = ? WHERE SeqNumber = ?"),
                {newName + QString::number(number(copies, "ArrayIndex")), value(copies, "SeqNumber")});
    c.CommitTrans();
  } catch (...) {
    // Undoes the renames made so far; the error goes on to mbfuncSaveField, which shows it.
    c.RollbackTrans();
    throw;
  }
}

// The checks on the text itself come first, so a badly formed name is refused without opening a
// database.
bool frmChangeFieldName::mbfuncSaveField() {
  const QString newName = txtNewName_->text();
  if (newName.isEmpty() || newName.contains(QLatin1Char(' ')) || !GFUNC::gfuncValidName(newName, false)) {
    tell(text(1087), GFUNC::Information);
    return false;
  }
  // Array elements are named by adding their index, so a name with a digit could read as an
  // element of another field.
  if (GFUNC::gfuncContainsDigit(newName)) {
    tell(text(1068), GFUNC::Information);
    return false;
  }
  try {
    if (FieldExists(newName)) {
      tell(text(976).replace(QLatin1Char('%'), newName), GFUNC::Information);
      return false;
    }
    UpdateField(ListItem ? ListItem->text(0) : txtOldName_->text(), newName);
  } catch (const com::Error& e) {
    tell(e.description(), GFUNC::Error);
    return false;
  }
  return true;
}

void frmChangeFieldName::ok() {
  if (!mbfuncSaveField()) {
    // A refused name stays in the box, selected, ready to be overtyped.
    txtNewName_->selectAll();
    txtNewName_->setFocus();
    return;
  }
  // resolve compares this text with the old name, so it may change only after a successful save.
  if (ListItem) ListItem->setText(0, txtNewName_->text());
  accept();
}

}  // namespace lists
