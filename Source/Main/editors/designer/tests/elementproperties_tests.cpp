// The form element properties dialog on a new installation, logged on as the administrator:
// the designed form of the designer's tests, with a three-option list, system-field spans and a
// three-step workflow, open in the HTML editor. The designer selects a field, runs the editor's
// properties tool and answers the dialog as a person does; the saved form file is what is
// checked, and the forms engine fills it with the defaults the dialog wrote.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/editors/commands/editortool.h"
#include "Source/Main/editors/designer/tests/designerfolder.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/testing/desktoptest.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "platform/com/dispatch.h"
#include "platform/html/document.h"

using desktoptest::click;
using desktoptest::MessageBoxes;
using desktoptest::onModal;
using designertest::data;
using designertest::insert;

namespace {

// The designed form and, after it, the fields these tests add.
const char* const kExtra =
    "<select step=\"1\" name=\"Grade\" id=\"Grade\"><option selected>A</option><option>B</option><option>C</option></select>"
    "<span id=\"JXUserInGroup\" name=\"JXUserInGroup\" defaultvalue=\"\" atomicselection=\"true\" step=\"1\">[JXUserInGroup]</span>"
    "<span id=\"JXNotifyApprover\" name=\"JXNotifyApprover\" defaultvalue=\"\" atomicselection=\"true\" step=\"2\">[JXNotifyApprover]</span>"
    "<span id=\"JXUser\" name=\"JXUser\" defaultvalue=\"\" atomicselection=\"true\" step=\"1\">[JXUser]</span>"
    "<span id=\"jxuser\" name=\"jxuser\" atomicselection=\"true\">[jxuser]</span>"
    "<span id=\"Owner\" name=\"Owner\" extends=\"JXUser\" atomicselection=\"true\">{JXUser}</span>"
    "<input type=\"radio\" name=\"Urgent\" id=\"Urgent\" value=\"Yes\" checked step=\"1\" basicdata=\"1\">"
    "<div id=\"Plain\">Plain</div><p id=\"Para\">Para</p>";

class ElementProperties : public designertest::DesignerFolder {
 protected:
  void TearDown() override {
    editor_.reset();
    DesignerFolder::TearDown();
  }
  void open() {
    QFile stored(QStringLiteral(SORVANI_DESIGNED_FORM));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    QString html = QString::fromUtf8(stored.readAll());
    html.replace(QStringLiteral("</body>"), QLatin1String(kExtra) + QStringLiteral("</body>"));
    editor_ = openFormEditor(html, QStringLiteral("Para"));
  }
  editors::HtmlSurface& s() { return *editor_->designSurface(); }
  // Selects the element as a click on it does and runs the properties tool; false when the
  // selection never reached it.
  bool properties(const char* tag, const char* id) {
    s().selectElement(QString::fromLatin1(tag), QString::fromLatin1(id), 0);
    const bool selected = QTest::qWaitFor(
        [&] {
          const editors::HtmlElement e = GPROC::gfuncSelectedHTMLElement(&s());
          return s().isSettled() && e.tagName() == QString::fromLatin1(tag).toUpper() && e.id() == QLatin1String(id);
        },
        10000);
    EXPECT_TRUE(selected) << id;
    if (!selected) return false;
    QAction* tool = editor_->commandBar()->tool(QStringLiteral("HTMLProperties"));
    EXPECT_TRUE(tool);
    if (!tool) return false;
    tool->trigger();
    return true;
  }
  // Opens the dialog on the element and hands it to `act`; whether it opened.
  bool dialog(const char* tag, const char* id, std::function<void(QWidget*)> act) {
    bool opened = false;
    onModal(QStringLiteral("frmHTMLElementProperties"), [&](QWidget* d) {
      opened = true;
      act(d);
    });
    properties(tag, id);
    desktoptest::cancelModalHandlers();
    return opened;
  }
  // The form as the designer saves it, by id.
  std::map<QString, html::Node> saved() {
    editor_->mprocSaveDocument();
    QFile f(TOV::logOn().DocumentPath + QStringLiteral("/form.htm"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    stored_ = QString::fromUtf8(f.readAll());
    return byId(stored_);
  }
  std::map<QString, html::Node> byId(const QString& html) {
    doc_ = html::Document::load(QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>"));
    boldElements_ = 0;
    std::map<QString, html::Node> out;
    std::function<void(const html::Node&)> walk = [&](const html::Node& n) {
      // The forms engine's list inside a system field's span comes after it, and is the one kept.
      if (n.isElement() && n.hasAttribute(QStringLiteral("id"))) out.insert_or_assign(n.getAttribute(QStringLiteral("id")), n);
      if (n.isElement() && n.nodeName().compare(QLatin1String("b"), Qt::CaseInsensitive) == 0) ++boldElements_;
      for (const html::Node& c : n.childNodes()) walk(c);
    };
    walk(doc_->body());
    return out;
  }
  // A user in a new user group, and the group's record number.
  std::pair<int, int> groupWithMember(const QString& group, const QString& user, const QString& email) {
    const QDateTime now = QDateTime::currentDateTime();
    const int g = insert(QStringLiteral("INSERT INTO TOVUserGroupFolder (Folder, Name, Admin, RegistrationTesters, Created, CreatedBy, "
                                        "Modified, ModifiedBy) VALUES (0, ?, 0, 0, ?, 'Admin', ?, 'Admin')"),
                         {group, now, now});
    const int u = insert(QStringLiteral("INSERT INTO TOVUser (Folder, Id, Name, Email, EmployeeOrNot, Created, CreatedBy, Modified, "
                                        "ModifiedBy) VALUES (1, ?, ?, ?, 1, ?, 'Admin', ?, 'Admin')"),
                         {user.left(8), user, email, now, now});
    data().Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser) VALUES (?, ?)"), {g, u});
    return {g, u};
  }
  static QStringList entries(QWidget* d, const char* list) {
    auto* c = d->findChild<QComboBox*>(QLatin1String(list));
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  }
  static QLineEdit* box(QWidget* d, const char* name) { return d->findChild<QLineEdit*>(QLatin1String(name)); }
  static QComboBox* list(QWidget* d, const char* name) { return d->findChild<QComboBox*>(QLatin1String(name)); }

  std::unique_ptr<frmHTMLEditor> editor_;
  std::shared_ptr<html::Document> doc_;
  QString stored_;
  int boldElements_ = 0;
};

// An INPUT, a SELECT and a TEXTAREA read and written: the saved file carries the attributes
// (title escaped, value, step, disabled, tab order, width), the chosen option's "selected" and
// the text area's text; Cancel after Apply keeps what Apply wrote.
TEST_F(ElementProperties, FieldsWriteTheirDefaultsIntoTheSavedForm) {
  addSteps(3);
  open();
  ASSERT_TRUE(dialog("input", "Title", [&](QWidget* d) {
    EXPECT_EQ(box(d, "txtName")->text(), QStringLiteral("Title"));
    EXPECT_FALSE(box(d, "txtName")->isEnabled());
    EXPECT_EQ(box(d, "txtDescription")->text(), QStringLiteral("What happened (String)"));
    EXPECT_EQ(entries(d, "cboStep"),
              (QStringList{QStringLiteral("(None)"), QStringLiteral("1 - Step 1"), QStringLiteral("2 - Step 2"), QStringLiteral("3 - Step 3")}));
    EXPECT_EQ(list(d, "cboStep")->currentIndex(), 1);
    EXPECT_TRUE(d->findChild<QCheckBox*>(QStringLiteral("chkEnabled"))->isChecked());
    EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("chkBasicData"))->isVisible());
    box(d, "txtDescription")->setText(QStringLiteral("Say \"why\" <b>now</b>"));
    box(d, "txtDefaultValue")->setText(QStringLiteral("Leak"));
    list(d, "cboStep")->setCurrentIndex(2);
    d->findChild<QCheckBox*>(QStringLiteral("chkEnabled"))->setChecked(false);
    box(d, "txtTabOrder")->setText(QStringLiteral("3"));
    box(d, "txtWidth")->setText(QStringLiteral("120"));
    click(d, QStringLiteral("cmdOK"));
  }));
  ASSERT_TRUE(dialog("select", "Grade", [&](QWidget* d) {
    EXPECT_EQ(box(d, "txtDefaultValue")->text(), QStringLiteral("0"));
    box(d, "txtDefaultValue")->setText(QStringLiteral("2"));
    click(d, QStringLiteral("cmdOK"));
  }));
  ASSERT_TRUE(dialog("textarea", "Remark", [&](QWidget* d) {
    EXPECT_EQ(list(d, "cboStep")->currentIndex(), 2);
    box(d, "txtDefaultValue")->setText(QStringLiteral("First & <second>"));
    click(d, QStringLiteral("cmdApply"));
    box(d, "txtDefaultValue")->setText(QStringLiteral("Not applied"));
    list(d, "cboStep")->setCurrentIndex(0);
    click(d, QStringLiteral("cmdCancel"));
  }));

  auto fields = saved();
  const html::Node& title = fields.at(QStringLiteral("Title"));
  EXPECT_EQ(title.getAttribute(QStringLiteral("title")), QStringLiteral("Say \"why\" <b>now</b>"));
  EXPECT_EQ(title.getAttribute(QStringLiteral("value")), QStringLiteral("Leak"));
  EXPECT_EQ(title.getAttribute(QStringLiteral("step")), QStringLiteral("2"));
  EXPECT_TRUE(title.flag(QStringLiteral("disabled")));
  EXPECT_EQ(title.getAttribute(QStringLiteral("tabindex")), QStringLiteral("3"));
  EXPECT_TRUE(title.getAttribute(QStringLiteral("style")).contains(QStringLiteral("width: 120px"))) << stored_.toStdString();
  // What was typed is text of the attribute, never markup.
  EXPECT_EQ(boldElements_, 0) << stored_.toStdString();
  // The list's third option is the one selected, and only it.
  const std::vector<html::Node> options = fields.at(QStringLiteral("Grade")).children();
  ASSERT_EQ(options.size(), 3u);
  EXPECT_FALSE(options[0].flag(QStringLiteral("selected")));
  EXPECT_TRUE(options[2].flag(QStringLiteral("selected")));
  EXPECT_EQ(fields.at(QStringLiteral("Grade")).getAttribute(QStringLiteral("step")), QStringLiteral("1"));
  // Apply wrote; what came after it and Cancel did not.
  const html::Node& remark = fields.at(QStringLiteral("Remark"));
  EXPECT_EQ(remark.textContent(), QStringLiteral("First & <second>"));
  EXPECT_EQ(remark.getAttribute(QStringLiteral("step")), QStringLiteral("2"));

  // The saved form fills in the forms engine with those defaults.
  const QString filled = com::textOf(com::call(form(), members::TOVCDocument::Document::UpdateRegistrationForm,
                                               {com::fromObject(nullptr), stored_, QString(), 1, 0}));
  auto engine = byId(filled);
  EXPECT_EQ(engine.at(QStringLiteral("Title")).value(), QStringLiteral("Leak")) << filled.toStdString();
  EXPECT_EQ(engine.at(QStringLiteral("Grade")).selectedIndex(), 2);
  EXPECT_EQ(engine.at(QStringLiteral("Remark")).value(), QStringLiteral("First & <second>"));
}

// On a dynamic form the default-data flag is shown and written, and the step is never written;
// a radio button's default is its checked state.
TEST_F(ElementProperties, ADynamicFormWritesTheDefaultDataFlagOnly) {
  addSteps(3);
  open();
  editor_->setIsDynamicForm(true);
  ASSERT_TRUE(dialog("input", "Urgent", [&](QWidget* d) {
    auto* basicData = d->findChild<QCheckBox*>(QStringLiteral("chkBasicData"));
    EXPECT_TRUE(basicData->isVisible());
    EXPECT_TRUE(basicData->isChecked());
    EXPECT_FALSE(box(d, "txtDefaultValue")->isVisible());
    EXPECT_EQ(entries(d, "cboDefaultValue"), (QStringList{QStringLiteral("Selected"), QStringLiteral("Not selected")}));
    EXPECT_EQ(list(d, "cboDefaultValue")->currentIndex(), 0);
    list(d, "cboDefaultValue")->setCurrentIndex(1);
    basicData->setChecked(false);
    list(d, "cboStep")->setCurrentIndex(3);
    click(d, QStringLiteral("cmdOK"));
  }));
  ASSERT_TRUE(dialog("input", "Done", [&](QWidget* d) {
    EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("chkBasicData"))->isChecked());
    d->findChild<QCheckBox*>(QStringLiteral("chkBasicData"))->setChecked(true);
    click(d, QStringLiteral("cmdOK"));
  }));
  auto fields = saved();
  const html::Node& urgent = fields.at(QStringLiteral("Urgent"));
  EXPECT_FALSE(urgent.flag(QStringLiteral("checked")));
  EXPECT_EQ(urgent.getAttribute(QStringLiteral("basicdata")), QStringLiteral("0"));
  EXPECT_EQ(urgent.getAttribute(QStringLiteral("step")), QStringLiteral("1"));
  EXPECT_EQ(urgent.getAttribute(QStringLiteral("value")), QStringLiteral("Yes"));
  EXPECT_EQ(fields.at(QStringLiteral("Done")).getAttribute(QStringLiteral("basicdata")), QStringLiteral("1"));
}

// The user lists: a user-in-group field lists the chosen group's members and writes the group
// and the member's text; an approver field on step 2 lists the approvers of step 3; a field
// that extends JXUser lists every user; "jxuser" in other letters opens with no list.
TEST_F(ElementProperties, SystemFieldsListTheirUsers) {
  setSteps(3);
  const auto [group, member] = groupWithMember(QStringLiteral("Inspectors"), QStringLiteral("Ida Inspector"), QString());
  const auto [approvers, approver] =
      groupWithMember(QStringLiteral("Approvers"), QStringLiteral("Alma Approver"), QStringLiteral("alma@example.org"));
  Q_UNUSED(approvers);
  ado::Params document;
  document.add(form_);
  const int step3 =
      data().ExecuteScalar(QStringLiteral("SELECT SeqNumber FROM TOVWorkflowStep WHERE Document = ? AND Step = 3"), document).toInt();
  data().Execute(QStringLiteral("INSERT INTO TOVWorkflowStepUser (WorkflowStep, TOVUser) VALUES (?, ?)"), {step3, approver});
  open();

  ASSERT_TRUE(dialog("span", "JXUserInGroup", [&](QWidget* d) {
    EXPECT_TRUE(list(d, "cboGroups")->isVisible());
    EXPECT_TRUE(entries(d, "cboGroups").contains(QStringLiteral("Inspectors")));
    // Without a group attribute the first group is chosen; choosing Inspectors lists its member.
    auto* groups = list(d, "cboGroups");
    groups->setCurrentIndex(groups->findText(QStringLiteral("Inspectors")));
    emit groups->activated(groups->currentIndex());
    EXPECT_EQ(entries(d, "cboDefaultValue"), (QStringList{QString(), QStringLiteral("Ida Inspector")}));
    EXPECT_EQ(list(d, "cboDefaultValue")->currentIndex(), 0);
    list(d, "cboDefaultValue")->setCurrentIndex(1);
    QTest::qWait(100);
    desktoptest::saveScreenshot(d, QStringLiteral("designer-element-properties"));
    click(d, QStringLiteral("cmdOK"));
  }));
  ASSERT_TRUE(dialog("span", "JXNotifyApprover", [&](QWidget* d) {
    EXPECT_EQ(entries(d, "cboDefaultValue"), (QStringList{QStringLiteral("All approvers"), QStringLiteral("Alma Approver (alma@example.org)")}));
    list(d, "cboDefaultValue")->setCurrentIndex(1);
    click(d, QStringLiteral("cmdOK"));
  }));
  ASSERT_TRUE(dialog("span", "Owner", [&](QWidget* d) {
    const QStringList users = entries(d, "cboDefaultValue");
    EXPECT_TRUE(users.contains(QStringLiteral("Ida Inspector"))) << users.join(u'|').toStdString();
    EXPECT_TRUE(users.contains(QStringLiteral("Alma Approver (alma@example.org)")));
    EXPECT_EQ(box(d, "txtExtendSystemField")->text(), QStringLiteral("JXUser"));
    click(d, QStringLiteral("cmdCancel"));
  }));
  ASSERT_TRUE(dialog("span", "jxuser", [&](QWidget* d) {
    EXPECT_EQ(list(d, "cboDefaultValue")->count(), 0);
    click(d, QStringLiteral("cmdCancel"));
  }));

  auto fields = saved();
  EXPECT_EQ(fields.at(QStringLiteral("JXUserInGroup")).getAttribute(QStringLiteral("group")), QString::number(group));
  EXPECT_EQ(fields.at(QStringLiteral("JXUserInGroup")).getAttribute(QStringLiteral("defaultvalue")), QStringLiteral("Ida Inspector"));
  EXPECT_EQ(fields.at(QStringLiteral("JXNotifyApprover")).getAttribute(QStringLiteral("defaultvalue")),
            QStringLiteral("Alma Approver (alma@example.org)"));
  EXPECT_FALSE(fields.at(QStringLiteral("Owner")).hasAttribute(QStringLiteral("defaultvalue")));

  // The saved form still fills: the forms engine preselects the defaults the dialog wrote.
  const QString filled = com::textOf(com::call(form(), members::TOVCDocument::Document::UpdateRegistrationForm,
                                               {com::fromObject(nullptr), stored_, QString(), 1, 0}));
  const auto engine = byId(filled);
  const auto chosen = [&](const char* id) {
    for (const html::Node& o : engine.at(QString::fromLatin1(id)).children())
      if (o.flag(QStringLiteral("selected"))) return o.textContent();
    return QStringLiteral("<none>");
  };
  EXPECT_EQ(chosen("JXUserInGroup"), QStringLiteral("Ida Inspector")) << filled.toStdString();
  EXPECT_EQ(chosen("JXNotifyApprover"), QStringLiteral("Alma Approver (alma@example.org)"));
}

// The editor opens the dialog by the element's tag: form fields and system fields (by id or
// "extends", in any case) do; a plain DIV, a paragraph and a picture's neighbours do not.
TEST_F(ElementProperties, TheEditorOpensItByTheElement) {
  open();
  EXPECT_FALSE(editor_->commandBar()->isLocked(QStringLiteral("HTMLProperties")));
  const struct {
    const char* tag;
    const char* id;
    bool opens;
  } cases[] = {{"input", "Done", true}, {"span", "JXUser", true}, {"span", "Owner", true}, {"span", "jxuser", true},
               {"div", "Plain", false}, {"p", "Para", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(dialog(c.tag, c.id, [](QWidget* d) { click(d, QStringLiteral("cmdCancel")); }), c.opens);
  }
}

// Bad input: a width of "50%%" and a tab order of 99999999 are refused with a message and put
// back, and nothing of the field is written; a user list that cannot be read shows its first
// entry and the reason.
TEST_F(ElementProperties, BadInputIsRefusedAndAFailedListSaysWhy) {
  open();
  MessageBoxes boxes(QStringLiteral("OK"));
  ASSERT_TRUE(dialog("input", "Amount", [&](QWidget* d) {
    box(d, "txtWidth")->setText(QStringLiteral("50%%"));
    box(d, "txtDefaultValue")->setText(QStringLiteral("7"));
    click(d, QStringLiteral("cmdOK"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(box(d, "txtWidth")->text(), QString());
    box(d, "txtTabOrder")->setText(QStringLiteral("99999999"));
    click(d, QStringLiteral("cmdApply"));
    EXPECT_EQ(box(d, "txtTabOrder")->text(), QString());
    click(d, QStringLiteral("cmdCancel"));
  }));
  ASSERT_EQ(boxes.texts.size(), 2);
  EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("50%%"))) << boxes.texts[0].toStdString();
  EXPECT_TRUE(boxes.texts[1].contains(QStringLiteral("99999999"))) << boxes.texts[1].toStdString();

  // The users' table gone: the list keeps its empty first entry and says why.
  data().Execute(QStringLiteral("ALTER TABLE TOVUser RENAME TO TOVUserAway"));
  ASSERT_TRUE(dialog("span", "JXUser", [&](QWidget* d) {
    EXPECT_EQ(list(d, "cboDefaultValue")->count(), 1);
    auto* reason = d->findChild<QLabel*>(QStringLiteral("lblListError"));
    EXPECT_TRUE(reason->isVisible());
    EXPECT_TRUE(reason->text().startsWith(QStringLiteral("The list could not be read: "))) << reason->text().toStdString();
    click(d, QStringLiteral("cmdCancel"));
  }));
  data().Execute(QStringLiteral("ALTER TABLE TOVUserAway RENAME TO TOVUser"));
  const auto form = saved();
  EXPECT_EQ(form.at(QStringLiteral("Amount")).getAttribute(QStringLiteral("value")), QString());
  EXPECT_FALSE(form.at(QStringLiteral("Amount")).hasAttribute(QStringLiteral("tabindex")));
}

}  // namespace
