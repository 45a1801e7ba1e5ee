// The form element properties dialog of the HTML editor.
#include "Source/Main/editors/designer/frmhtmlelementproperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QVBoxLayout>
#include <optional>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/state.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/designer/dialogparts.h"
#include "Source/Main/editors/designer/fieldquestions.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCRight/Application.h"
#include "client/common/members/TOVCRight/Folder.h"
#include "client/common/members/TOVCRight/Folders.h"
#include "client/common/members/TOVCRight/Users.h"
#include "client/common/members/TOVCUser/Application.h"
#include "client/common/members/template.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

using GFUNC::gfuncGetText;
using GFUNC::twipsToPixels;
using designer::addRow;
using designer::named;

namespace {

// A tab order or a width that the element cannot take, and a list that could not be read.
constexpr int kBadTabOrder = 4890;
constexpr int kBadWidth = 4891;
// Takes the error's description as its argument and appears under the default value, not in a
// message box.
constexpr int kListNotRead = 4892;

// The style width as last read or written, beside the attributes.
const QString kStyleWidth = QStringLiteral(":style-width");

// These two texts are for display only. Saving goes by their position in the list, so they can be
// reworded but not reordered.
const QString kSelected = QStringLiteral("Selected");
const QString kNotSelected = QStringLiteral("Not selected");

// A style width as the element takes it: a number of pixels or a percentage ("120" is 120px);
// none for any other text.
std::optional<QString> styleLength(const QString& text) {
  // Accepts one to six digits, an optional fraction and an optional unit, with blanks around them.
  // "120" gives 120px, " 50 % " gives 50% and "12.5PX" gives 12.5px, while "-5", "10em" and
  // "1234567" give none.
  static const QRegularExpression length(QStringLiteral("^\\s*(\\d{1,6}(?:\\.\\d+)?)\\s*(px|%)?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
  const auto m = length.match(text);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1) + (m.captured(2).isEmpty() ? QStringLiteral("px") : m.captured(2).toLower());
}

}  // namespace

// Only builds the widgets. The element, the document and the editor come in through setters before
// the dialog is shown, and the first showing reads them.
frmHTMLElementProperties::frmHTMLElementProperties(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHTMLElementProperties"));
  setWindowTitle(gfuncGetText(982));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  GPROC::gprocSetFormIcon(this, 60, false);

  const auto box = [this](const char* name, int width) {
    auto* b = named(new QLineEdit(this), name);
    b->setFixedWidth(twipsToPixels(width));
    return b;
  };
  const auto list = [this](const char* name) {
    auto* l = named(new QComboBox(this), name);
    l->setFixedWidth(twipsToPixels(2775));
    return l;
  };
  txtName_ = box("txtName", 2775);
  // For display only: mprocSaveSettings() writes neither the name nor the id.
  txtName_->setEnabled(false);
  txtDescription_ = box("txtDescription", 2775);
  txtDefaultValue_ = box("txtDefaultValue", 2775);
  cboDefaultValue_ = list("cboDefaultValue");
  chkEnabled_ = named(new QCheckBox(this), "chkEnabled");
  txtWidth_ = box("txtWidth", 1095);
  txtTabOrder_ = box("txtTabOrder", 735);
  txtExtendSystemField_ = box("txtExtendSystemField", 2775);
  txtExtendSystemField_->setReadOnly(true);
  txtExtendSystemField_->setFocusPolicy(Qt::NoFocus);
  txtExtendSystemField_->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
  cboStep_ = list("cboStep");
  cboGroups_ = list("cboGroups");
  chkBasicData_ = named(new QCheckBox(this), "chkBasicData");
  lblListError_ = named(new QLabel(this), "lblListError");
  lblListError_->setWordWrap(true);
  lblListError_->setStyleSheet(QStringLiteral("color: #a00000;"));
  lblListError_->hide();

  auto* grid = new QGridLayout;
  grid->setColumnMinimumWidth(0, twipsToPixels(2700));
  addRow(grid, 0, 8, txtName_, "lblName");
  addRow(grid, 1, 10, txtDescription_, "lblDescription");
  auto* defaults = new QHBoxLayout;
  defaults->setContentsMargins(0, 0, 0, 0);
  defaults->addWidget(txtDefaultValue_);
  defaults->addWidget(cboDefaultValue_);
  defaults->addStretch(1);
  // This row is put together by hand because its cell holds two controls, a box and a list, of
  // which one is visible at a time; addRow() takes a single control.
  auto* lblDefault = named(new QLabel(gfuncGetText(954)), "lblDefaultValue");
  lblDefault->setBuddy(txtDefaultValue_);
  grid->addWidget(lblDefault, 2, 0);
  grid->addLayout(defaults, 2, 1);
  grid->addWidget(lblListError_, 3, 1);
  addRow(grid, 4, 980, chkEnabled_, "lblEnabled");
  addRow(grid, 5, 460, txtWidth_, "lblDisplayWidth");
  addRow(grid, 6, 981, txtTabOrder_, "lblTabOrder");
  addRow(grid, 7, 1224, txtExtendSystemField_, "lblExtend");
  addRow(grid, 8, 1095, cboStep_, "lblStep");
  lblGroup_ = addRow(grid, 9, 139, cboGroups_, "lblGroup");
  lblBasicData_ = addRow(grid, 10, 1140, chkBasicData_, "lblBasicData");
  grid->setColumnStretch(1, 1);
  // Hidden until the element calls for them: the list for a radio button or a Div, the groups for
  // JXUserInGroup, and the basic data tick on a dynamic form.
  cboDefaultValue_->hide();
  lblGroup_->hide();
  cboGroups_->hide();
  lblBasicData_->hide();
  chkBasicData_->hide();

  // Another group lists its members, none of them chosen; not while the element is read.
  connect(cboGroups_, &QComboBox::activated, this, [this](int) {
    // The step list is filled last, so an index of -1 means that the element is still being read.
    // The activated signal comes from a choice by the user, not from setCurrentIndex().
    if (cboStep_->currentIndex() < 0) return;
    mprocPopulateValueList(QStringLiteral("JXUserInGroup"), QString(), cboGroups_->currentData().toInt());
  });

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addStretch(1);
  outer->addLayout(designer::okCancelApply(this, [this] { return mprocSaveSettings(); }));
}

void frmHTMLElementProperties::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The element is read once per dialog. Reading it again at a later show event, such as after
  // minimising, would overwrite what the user has typed.
  if (painted_) return;
  painted_ = true;
  // The first element that was set decides, in the order input, select, div. The text area is what
  // remains and is taken without a test.
  if (!input_.isNull()) {
    kind_ = Input;
    element_ = input_;
  } else if (!select_.isNull()) {
    kind_ = Select;
    element_ = select_;
  } else if (!div_.isNull()) {
    kind_ = Div;
    element_ = div_;
  } else {
    kind_ = TextArea;
    element_ = textArea_;
  }
  values_.clear();
  // Keys are lower case, so lookups such as "tabindex" succeed however the markup spelled the
  // name. The map serves as the dialog's copy of the element, which write() and setFlag() keep up
  // to date so that Apply can be used repeatedly.
  for (const auto& [name, v] : element_.attributes()) values_.insert(name.toLower(), v);
  // The settings come first because they set step_, by which the step list then picks its entry.
  mprocLoadSettings();
  mprocPopulateStepList();
}

void frmHTMLElementProperties::mprocLoadSettings() {
  if (isDynamicForm_) {
    lblBasicData_->show();
    chkBasicData_->show();
  }
  // Text that is no number gives 0, which is the data of the None entry. This has to precede the
  // switch, since the approvers' list is read for step_ + 1.
  step_ = value(QStringLiteral("step")).toInt();
  basicData_ = value(QStringLiteral("basicdata")).trimmed() == u"1";
  switch (kind_) {
    case Input:
      // The value of a radio button is the text of its choice, so the default offered here is
      // whether the button is checked. The mere presence of the checked attribute counts, whatever
      // it holds.
      if (value(QStringLiteral("type")).toUpper() == u"RADIO") {
        txtDefaultValue_->hide();
        cboDefaultValue_->show();
        mprocPopulateValueListForRadioButton(values_.contains(QStringLiteral("checked")));
      } else {
        txtDefaultValue_->setText(value(QStringLiteral("value")));
      }
      break;
    case Select:
      // The default of a list is the number of its selected option, counted from 0. It is
      // remembered so that the box can be put back when something else is typed there.
      selectedIndex_ = element_.selectedIndex();
      txtDefaultValue_->setText(QString::number(selectedIndex_));
      break;
    case TextArea:
      txtDefaultValue_->setText(element_.defaultText());
      break;
    case Div: {
      txtDefaultValue_->hide();
      cboDefaultValue_->show();
      // The id is compared with its case; a field that extends a system field is listed by
      // the field it extends.
      const QString id = value(QStringLiteral("id"));
      if (id == u"JXNotifyApprover" || id == u"JXNotifyUser" || id == u"JXUser" || id == u"JXUserInGroup")
        showList(id);
      else if (values_.contains(QStringLiteral("extends")))
        showList(value(QStringLiteral("extends")));
      break;
    }
  }
  txtName_->setText(value(QStringLiteral("name")));
  txtTabOrder_->setText(value(QStringLiteral("tabindex")));
  // The box shows the opposite of the attribute, whose presence alone disables the element.
  chkEnabled_->setChecked(!values_.contains(QStringLiteral("disabled")));
  // The leading colon of the key keeps the style width apart from a width attribute, which the
  // same map may hold under its plain name.
  values_.insert(kStyleWidth, element_.styleProperty(QStringLiteral("width")));
  txtWidth_->setText(value(kStyleWidth));
  txtDescription_->setText(value(QStringLiteral("title")));
  txtExtendSystemField_->setText(value(QStringLiteral("extends")));
  if (isDynamicForm_) chkBasicData_->setChecked(basicData_);
}

void frmHTMLElementProperties::showList(const QString& field) {
  const QString defaultValue = value(QStringLiteral("defaultvalue"));
  if (field == u"JXNotifyApprover" || field == u"JXNotifyUser" || field == u"JXUser") {
    mprocPopulateValueList(field, defaultValue, 0);
  } else if (field == u"JXUserInGroup") {
    lblGroup_->show();
    cboGroups_->show();
    // The same number serves both lists: it selects the entry among the groups and determines
    // whose members are offered as default values.
    const std::int32_t group = value(QStringLiteral("group")).toInt();
    mprocPopulateGroupList(group);
    mprocPopulateValueList(field, defaultValue, group);
  }
}

// The list fillers come here after catching a com::Error, so a list that cannot be read leaves the
// other settings open to editing.
void frmHTMLElementProperties::showListError(const QString& reason) {
  lblListError_->setText(gfuncGetText(kListNotRead).arg(reason));
  lblListError_->show();
  GFUNC::gprocWriteLog(QStringLiteral("frmHTMLElementProperties: ") + reason);
}

// Three sources feed one loop: the approvers of the following step, the members of group lGroup,
// or the users. Each branch adds a first entry of its own, which stays chosen when sDefaultValue
// is not among the rows. lGroup matters only for JXUserInGroup.
void frmHTMLElementProperties::mprocPopulateValueList(const QString& sSystemFieldName, const QString& sDefaultValue,
                                                      std::int32_t lGroup) {
  namespace User = members::TOVCUser::Application;
  namespace Right = members::TOVCRight::Application;
  cboDefaultValue_->clear();
  lblListError_->hide();
  const bool approvers = sSystemFieldName == u"JXNotifyApprover";
  const bool inGroup = sSystemFieldName == u"JXUserInGroup";
  int chosen = 0;
  try {
    // Stays empty when there is nothing to read, for instance when the group is not found; the
    // list then holds its first entry alone.
    std::optional<ado::Recordset> source;
    // Declared outside the branch that fills them, so that both objects live until the rows have
    // been read below.
    TOV::Obj rights, group;
    if (approvers) {
      if (object_.isNothing() || !com::has(object_.get(), members::TOVCDocument::Document::GetWorkflowStepApprovers)) {
        cboDefaultValue_->addItem(gfuncGetText(987));
      } else {
        // The approvers are those of the step after the element's: an element of step 1 asks for
        // step 2, one without a step for step 1.
        ado::Recordset rs =
            object_.call(members::TOVCDocument::Document::GetWorkflowStepApprovers, {step_ + 1}).value<ado::Recordset>();
        // All rows are looked through before the first entry is added, because its text depends on
        // whether at least one row has a SeqNumber.
        bool any = false;
        for (; !rs.Eof(); rs.MoveNext()) any = any || !com::isNull(rs.value(QStringLiteral("SeqNumber")));
        // The look through the rows ended behind the last one. Without going back, the loop below
        // would list nothing; an empty recordset has no first row to go to.
        if (rs.RecordCount() > 0) rs.MoveFirst();
        cboDefaultValue_->addItem(gfuncGetText(any ? 1122 : 987));
        source = rs;
      }
    } else if (inGroup) {
      cboDefaultValue_->addItem(QString());
      rights = TOV::Obj::create(QLatin1String(Right::kProgId));
      rights.put(Right::ConnectionString, TOV::logOn().ConnectionString);
      rights.put(Right::AppConnectionString, TOV::installation().AppConnectionString);
      rights.put(Right::ApplicationsConnectionString, TOV::installation().ApplicationsConnectionString);
      rights.put(Right::CurrentUser, TOV::logOn().CurrentUser);
      rights.get(Right::Views);
      const TOV::Obj folders = TOV::Obj::create(QLatin1String(members::TOVCRight::Folders::kProgId));
      group = folders.owned(folders.call(members::folders::FindFolder, {lGroup}));
      if (!group.isNothing()) {
        const TOV::Obj users = group.owned(group.get(members::TOVCRight::Folder::Objects));
        if (!users.isNothing()) {
          const com::Variant rows = users.call(members::TOVCRight::Users::View, {com::fromObject(rights.get())});
          // Nothing when the rights module's view has no query.
          if (rows.canConvert<std::optional<ado::Recordset>>())
            source = rows.value<std::optional<ado::Recordset>>();
          else if (rows.canConvert<ado::Recordset>())
            source = rows.value<ado::Recordset>();
        }
      }
    } else {
      cboDefaultValue_->addItem(QString());
      const TOV::Obj users = TOV::Obj::create(QLatin1String(User::kProgId));
      users.put(User::ConnectionString, TOV::logOn().ConnectionString);
      users.put(User::AppConnectionString, TOV::installation().AppConnectionString);
      users.put(User::ApplicationsConnectionString, TOV::installation().ApplicationsConnectionString);
      source = users.call(User::GetAllUsers).value<ado::Recordset>();
    }
    if (source) {
      ado::Recordset& rs = *source;
      for (; !rs.Eof(); rs.MoveNext()) {
        // Rows without a SeqNumber are left out, by the same test that chose the first entry for
        // the approvers.
        if (com::isNull(rs.value(QStringLiteral("SeqNumber")))) continue;
        QString text = com::textOf(rs.value(QStringLiteral("Name")));
        // Group members are listed by name alone. The other lists add the email in brackets when
        // there is one, and that text becomes part of the stored default value.
        if (!inGroup) {
          const QString email = com::isNull(rs.value(QStringLiteral("Email"))) ? QString() : com::textOf(rs.value(QStringLiteral("Email")));
          if (!email.isEmpty()) text += QStringLiteral(" (") + email + u')';
        }
        cboDefaultValue_->addItem(text);
        // Compares the whole entry text, since that is what mprocSaveSettings() stores. Changing
        // how the text is put together would keep stored defaults from being found again. Among
        // equal texts the last one is chosen.
        if (text == sDefaultValue) chosen = cboDefaultValue_->count() - 1;
      }
      rs.Close();
    }
  } catch (const com::Error& e) {
    // The list keeps its first entry; the reason stands under it.
    while (cboDefaultValue_->count() > 1) cboDefaultValue_->removeItem(cboDefaultValue_->count() - 1);
    // The call for the approvers comes before their first entry is added, so a failure there
    // leaves the list empty; the blank entry gives index 0 something to select.
    if (cboDefaultValue_->count() == 0) cboDefaultValue_->addItem(QString());
    // May already point to an entry that has just been removed.
    chosen = 0;
    showListError(e.description());
  }
  cboDefaultValue_->setCurrentIndex(chosen);
}

void frmHTMLElementProperties::mprocPopulateValueListForRadioButton(bool bChecked) {
  cboDefaultValue_->clear();
  // Position 0 stands for checked, and mprocSaveSettings() relies on it.
  cboDefaultValue_->addItem(kSelected);
  cboDefaultValue_->addItem(kNotSelected);
  cboDefaultValue_->setCurrentIndex(bChecked ? 0 : 1);
}

void frmHTMLElementProperties::mprocPopulateGroupList(std::int32_t lGroup) {
  namespace Right = members::TOVCRight::Application;
  cboGroups_->clear();
  try {
    const TOV::Obj rights = TOV::Obj::create(QLatin1String(Right::kProgId));
    rights.put(Right::ConnectionString, TOV::logOn().ConnectionString);
    rights.put(Right::AppConnectionString, TOV::installation().AppConnectionString);
    rights.put(Right::ApplicationsConnectionString, TOV::installation().ApplicationsConnectionString);
    rights.put(Right::CurrentUser, TOV::logOn().CurrentUser);
    ado::Recordset rs = rights.call(Right::GetAllGroups).value<ado::Recordset>();
    for (; !rs.Eof(); rs.MoveNext())
      cboGroups_->addItem(com::textOf(rs.value(QStringLiteral("Name"))), com::longOf(rs.value(QStringLiteral("SeqNumber"))));
  } catch (const com::Error& e) {
    // Groups read before the failure are kept, and one of them is selected below.
    showListError(e.description());
  }
  if (cboGroups_->count() == 0) return;
  // A group that is not listed, such as the 0 of an element without one, falls back to the first
  // entry. Selecting it here does not trigger the listing of members, which follows only a choice
  // by the user.
  const int at = cboGroups_->findData(lGroup);
  cboGroups_->setCurrentIndex(at >= 0 ? at : 0);
}

void frmHTMLElementProperties::mprocPopulateStepList() {
  cboStep_->clear();
  // None carries 0 as its data, the value that saving writes for it.
  cboStep_->addItem(QStringLiteral("(") + gfuncGetText(197) + QStringLiteral(")"), 0);
  try {
    // Adds behind the None entry, as this call does not clear the list.
    gprocAddWorkflowSteps(cboStep_, object_);
  } catch (const com::Error& e) {
    showListError(e.description());
  }
  // The last entry of the element's step, else None.
  int chosen = 0;
  // Begins behind None, which index 0 already stands for when no step matches.
  for (int i = 1; i < cboStep_->count(); ++i)
    if (cboStep_->itemData(i).toInt() == step_) chosen = i;
  cboStep_->setCurrentIndex(chosen);
}

// The map changes even when there is no editor, so later lookups see the new value. The name has
// to be in lower case, like the other keys.
void frmHTMLElementProperties::write(const QString& name, const QString& v) {
  values_.insert(name, v);
  if (htmlEditor_) htmlEditor_->setElementAttribute(element_, name, v);
}

// Such attributes count by their presence, so switching one off means removing it; an empty value
// would leave it on. Switching on writes the name as its own value, as in checked="checked".
void frmHTMLElementProperties::setFlag(const QString& name, bool on) {
  if (on) {
    write(name, name);
    return;
  }
  values_.remove(name);
  if (htmlEditor_) htmlEditor_->removeElementAttribute(element_, name);
}

bool frmHTMLElementProperties::mprocSaveSettings() {
  // The numbers first: a tab order or a width that cannot be one writes nothing at all.
  const QString tabText = txtTabOrder_->text().trimmed();
  // toInt() also fails on an empty text, which is allowed and means no tab order, so the test
  // below asks for that first. 32767 passes; 32768 and "3a" are refused.
  bool tabOk = true;
  const int tabIndex = tabText.toInt(&tabOk);
  if (!tabText.isEmpty() && (!tabOk || tabIndex < -32768 || tabIndex > 32767)) {
    // The box returns to the value last read or written, while tabText still holds the refused
    // text for the message.
    txtTabOrder_->setText(value(QStringLiteral("tabindex")));
    GFUNC::gfuncMessageBox(gfuncGetText(kBadTabOrder).arg(tabText), GFUNC::Ok, {}, GFUNC::Warning);
    txtTabOrder_->setFocus();
    return false;
  }
  const QString widthText = txtWidth_->text().trimmed();
  // The optional tells refusal from an empty answer: no value means the text is not a width, and
  // an empty string inside it means that no width is wanted.
  const std::optional<QString> width = widthText.isEmpty() ? std::optional<QString>(QString()) : styleLength(widthText);
  if (!width) {
    txtWidth_->setText(value(kStyleWidth));
    GFUNC::gfuncMessageBox(gfuncGetText(kBadWidth).arg(widthText), GFUNC::Ok, {}, GFUNC::Warning);
    txtWidth_->setFocus();
    return false;
  }
  std::optional<int> option;
  if (kind_ == Select) {
    bool ok = false;
    const int n = txtDefaultValue_->text().trimmed().toInt(&ok);
    // Text that is no option number is not refused like the two above. The box returns to the
    // remembered number and option stays empty, so the selection is left alone while the rest is
    // saved.
    if (ok && n >= 0) {
      option = n;
    } else {
      txtDefaultValue_->setText(QString::number(selectedIndex_));
    }
  }

  // Both checks have passed by now, so writing can begin; nothing from here on returns false.
  switch (kind_) {
    case Input:
      if (value(QStringLiteral("type")).toUpper() == u"RADIO")
        setFlag(QStringLiteral("checked"), cboDefaultValue_->currentIndex() == 0);
      else
        write(QStringLiteral("value"), txtDefaultValue_->text());
      break;
    case TextArea:
      if (htmlEditor_) htmlEditor_->setElementText(element_, txtDefaultValue_->text());
      break;
    case Select:
      if (option) {
        // Remembered for the next Apply, where a text that is no number falls back to this option.
        selectedIndex_ = *option;
        if (htmlEditor_) htmlEditor_->selectElementOption(element_, *option);
      }
      break;
    case Div: {
      write(QStringLiteral("defaultvalue"), cboDefaultValue_->currentIndex() >= 0 ? cboDefaultValue_->currentText() : QString());
      if (value(QStringLiteral("id")).compare(QStringLiteral("JXUserInGroup"), Qt::CaseInsensitive) == 0 ||
          value(QStringLiteral("extends")) == u"JXUserInGroup")
        write(QStringLiteral("group"),
              QString::number(cboGroups_->currentIndex() >= 0 ? cboGroups_->currentData().toInt() : 0));
      break;
    }
  }
  // An empty box removes the attribute, since a tabindex of 0 is a value in its own right.
  if (tabText.isEmpty()) {
    values_.remove(QStringLiteral("tabindex"));
    if (htmlEditor_) htmlEditor_->removeElementAttribute(element_, QStringLiteral("tabindex"));
  } else {
    // The number is written instead of the typed text, so "007" is stored as 7.
    write(QStringLiteral("tabindex"), QString::number(tabIndex));
  }
  setFlag(QStringLiteral("disabled"), !chkEnabled_->isChecked());
  if (htmlEditor_) htmlEditor_->setElementStyle(element_, QStringLiteral("width"), *width);
  values_.insert(kStyleWidth, *width);
  // Shows the form that was stored: a typed "120" reads 120px after Apply.
  txtWidth_->setText(*width);
  // A field without a title gets none from an empty box.
  if (!txtDescription_->text().isEmpty() || values_.contains(QStringLiteral("title")))
    write(QStringLiteral("title"), txtDescription_->text());
  // The form's kind decides which attribute is saved: basicdata on a dynamic form, where step is
  // left as it is, and step on any other, with 0 for None.
  if (isDynamicForm_)
    write(QStringLiteral("basicdata"), chkBasicData_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  else
    write(QStringLiteral("step"), QString::number(cboStep_->currentIndex() >= 0 ? cboStep_->currentData().toInt() : 0));
  return true;
}
