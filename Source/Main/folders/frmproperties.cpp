// The folder properties dialog: the folder's name, picture, stamps and the database it lives
// in, and its description, saved by OK or Apply when the user may edit it.
#include "Source/Main/folders/frmproperties.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/dialogs/okcancel.h"
#include "client/common/members/TOVCProperty/TOVProperties.h"
#include "client/common/members/TOVCProperty/TOVProperty.h"
#include "client/common/members/template.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace {

namespace Bag = members::TOVCProperty::TOVProperties;
namespace Property = members::TOVCProperty::TOVProperty;

// The property of the folder's bag of that name, or nothing when the bag has none.
QObject* bagProperty(QObject* folder, const QString& name) {
  QObject* bag = com::toObject(com::get(folder, members::folder::TOVProperties));
  // PropertyExists is asked before Item, so a missing name comes back as nullptr. The callers
  // depend on that: shown() turns it into an empty text, mbfuncSave() into an error for the user.
  if (!bag || !com::call(bag, Bag::PropertyExists, {name}).toBool()) return nullptr;
  return com::toObject(com::call(bag, Bag::Item, {name}));
}

// A stored value as the dialog shows it: Null and a missing property empty, dates in the
// program's date format.
QString shown(QObject* folder, const QString& name) {
  QObject* p = bagProperty(folder, name);
  if (!p) return {};
  const com::Variant v = com::get(p, Property::Value);
  if (com::isNull(v) || !v.isValid()) return {};
  if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) return GFUNC::gfuncFormatDateTime(v.toDateTime());
  return com::textOf(v);
}

QFrame* line(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::HLine);
  f->setFrameShadow(QFrame::Sunken);
  return f;
}

}  // namespace

// The controls made here without a parent get one when their layout is set on a page and the page
// is added as a tab, so they are destroyed with the dialog. The value labels stay empty until
// mprocSetFolder() fills them.
frmProperties::frmProperties(QWidget* parent)
    : QDialog(parent),
      ssProperties_(new QTabWidget(this)),
      picTopic_(new QLabel),
      lblName_(new QLabel),
      txtDescription_(new QPlainTextEdit),
      cmdApply_(nullptr) {
  setObjectName(QStringLiteral("frmProperties"));
  ssProperties_->setObjectName(QStringLiteral("ssProperties"));
  picTopic_->setObjectName(QStringLiteral("picTopic"));
  picTopic_->setFixedSize(32, 32);
  lblName_->setObjectName(QStringLiteral("lblName"));
  lblName_->setTextFormat(Qt::PlainText);
  txtDescription_->setObjectName(QStringLiteral("txtDescription"));
  txtDescription_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The Tab key leaves the box for the next control instead of typing a tab character into the
  // description.
  txtDescription_->setTabChangesFocus(true);

  auto* general = new QWidget;
  auto* page = new QVBoxLayout(general);
  auto* top = new QHBoxLayout;
  top->addWidget(picTopic_);
  top->addSpacing(12);
  top->addWidget(lblName_, 1);
  page->addLayout(top);
  page->addWidget(line(general));
  auto* place = new QFormLayout;
  place->addRow(GFUNC::gfuncGetText(252) + u':', value(QStringLiteral("lblType")));
  place->addRow(GFUNC::gfuncGetText(254) + u':', value(QStringLiteral("lblDatabase")));
  place->addRow(GFUNC::gfuncGetText(253) + u':', value(QStringLiteral("lblPath")));
  page->addLayout(place);
  page->addWidget(line(general));
  auto* description = new QFormLayout;
  description->addRow(GFUNC::gfuncGetText(10) + u':', txtDescription_);
  page->addLayout(description);
  page->addWidget(line(general));
  auto* stamps = new QFormLayout;
  stamps->addRow(GFUNC::gfuncGetText(58) + u':', value(QStringLiteral("lblCreated")));
  stamps->addRow(GFUNC::gfuncGetText(242) + u':', value(QStringLiteral("lblCreatedBy")));
  stamps->addRow(GFUNC::gfuncGetText(11) + u':', value(QStringLiteral("lblModified")));
  stamps->addRow(GFUNC::gfuncGetText(243) + u':', value(QStringLiteral("lblModifiedBy")));
  page->addLayout(stamps);
  ssProperties_->addTab(general, GFUNC::gfuncGetText(23));

  QDialogButtonBox* buttons = GPROC::okCancelButtons(this, &frmProperties::cmdOK_Click, &frmProperties::cmdCancel_Click).box;
  cmdApply_ = buttons->addButton(GFUNC::gfuncGetText(325), QDialogButtonBox::ApplyRole);
  cmdApply_->setObjectName(QStringLiteral("cmdApply"));
  connect(cmdApply_, &QPushButton::clicked, this, &frmProperties::cmdApply_Click);
  // Connected after cmdApply_ has its button, because mprocPropertyChanged() uses that pointer
  // without testing it.
  connect(txtDescription_, &QPlainTextEdit::textChanged, this, &frmProperties::mprocPropertyChanged);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ssProperties_);
  layout->addWidget(buttons);
  resize(420, 500);
}

// Makes a label for a stored value. The object name is the handle by which mprocSetFolder() finds
// it again, and the result of that search is used untested, so a name changed here must be changed
// there too. Plain text keeps markup in a stored value from being interpreted.
QLabel* frmProperties::value(const QString& name) {
  auto* l = new QLabel;
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  l->setWordWrap(true);
  return l;
}

// Fills the controls from the folder's property bag. With no folder the labels keep what they
// show, and mbfuncSave() then returns false without a message.
void frmProperties::mprocSetFolder(QObject* folder) {
  folder_ = folder;
  if (!folder) return;
  const QString name = shown(folder, QStringLiteral("Name"));
  setWindowTitle(name + u' ' + GFUNC::gfuncGetText(140));
  lblName_->setText(name);
  // A picture that cannot be fetched is left to the log helper, so the remaining fields are still
  // filled.
  try {
    picTopic_->setPixmap(GFUNC::gfuncImageListPicture(com::longOf(com::get(folder, members::folder::Image)), false));
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("frmProperties"), e);
  }
  findChild<QLabel*>(QStringLiteral("lblType"))->setText(QStringLiteral("Orbenta Solutions Folder"));
  findChild<QLabel*>(QStringLiteral("lblDatabase"))->setText(TOV::logOn().CurrentDatabaseName);
  findChild<QLabel*>(QStringLiteral("lblPath"))->setText(TOV::logOn().CurrentDatabasePath);
  {
    const QSignalBlocker quiet(txtDescription_);  // the stored text is no change
    txtDescription_->setPlainText(shown(folder, QStringLiteral("Description")));
  }
  findChild<QLabel*>(QStringLiteral("lblCreated"))->setText(shown(folder, QStringLiteral("Created")));
  findChild<QLabel*>(QStringLiteral("lblCreatedBy"))->setText(shown(folder, QStringLiteral("CreatedBy")));
  findChild<QLabel*>(QStringLiteral("lblModified"))->setText(shown(folder, QStringLiteral("Modified")));
  findChild<QLabel*>(QStringLiteral("lblModifiedBy"))->setText(shown(folder, QStringLiteral("ModifiedBy")));
}

// The first showing applies enabled_ to the controls, so mprocEnabled() has to be called before
// it. Later showings change nothing; otherwise an Apply button greyed by a save would come back
// enabled with nothing new typed.
void frmProperties::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (painted_) return;
  painted_ = true;
  txtDescription_->setFocus();
  txtDescription_->setEnabled(enabled_);
  // A user who may only read has nothing to apply.
  cmdApply_->setEnabled(enabled_);
}

// Reads the old description before writing the new one, then saves the folder. If the write or the
// save throws, the old value goes back into the bag, so the folder object the caller holds does
// not carry a text that was not stored.
bool frmProperties::mbfuncSave() {
  if (!folder_) return false;
  QObject* description = nullptr;
  com::Variant before;
  try {
    description = bagProperty(folder_, QStringLiteral("Description"));
    // A bag without a Description is reported like a failed save: logged, shown, and answered with
    // false. The pointer is still null then, so the undo below is skipped.
    if (!description) throw com::Error(438, GFUNC::gfuncGetText(10), QStringLiteral("frmProperties"));
    before = com::get(description, Property::Value);
    com::put(description, Property::Value, txtDescription_->toPlainText());
    com::call(folder_, members::most::folder::Save);
    return true;
  } catch (const com::Error& e) {
    // The folder keeps what is stored; the dialog keeps what was typed.
    try {
      // The old value is valid once the read has succeeded. If the write itself failed, this puts
      // back the text that is already there.
      if (description && before.isValid()) com::put(description, Property::Value, before);
    } catch (const com::Error& undo) {
      // The bag refused the old text as well: it was never changed.
      GFUNC::gprocWriteLog(QStringLiteral("frmProperties: the stored description was not put back: ") + undo.description());
    }
    GFUNC::gprocWriteLog(QStringLiteral("frmProperties: ") + e.description());
    GFUNC::gfuncMessageBox(e.description(), GFUNC::OkHelp, {}, GFUNC::Error);
    return false;
  }
}

void frmProperties::mprocPropertyChanged() { cmdApply_->setEnabled(enabled_); }

// Saves whether or not anything was typed. A failed save leaves the dialog open with the typed
// text, while a reader without the right to edit just closes it.
void frmProperties::cmdOK_Click() {
  if (enabled_ && !mbfuncSave()) return;
  accept();
}

// After a successful save the button stays grey until the next edit reaches
// mprocPropertyChanged(). After a failure it stays enabled and the cursor returns to the text.
void frmProperties::cmdApply_Click() {
  if (!enabled_) return;
  if (mbfuncSave()) {
    cmdApply_->setEnabled(false);
  } else {
    txtDescription_->setFocus();
  }
}

// A description already stored by Apply stays stored.
void frmProperties::cmdCancel_Click() { reject(); }

namespace GPROC {

void gprocShowFolderProperties(QObject* folder, bool enabled, QWidget* caller) {
  if (!folder) return;
  frmProperties dialog(caller);
  // Set before exec(), whose first show event reads it. The dialog lives on the stack and exec()
  // returns when it is closed, so the folder has to stay alive for the length of this call.
  dialog.mprocEnabled(enabled);
  dialog.mprocSetFolder(folder);
  dialog.exec();
}

}  // namespace GPROC
