// The form check of the HTML editor on a new installation, logged on as the administrator: a
// registration folder whose draft data structure holds two plain fields, an array of three and a
// mail placeholder, and its form opened in the editor. The designer picks "Check" and reads the
// results panel; a double-click on an error is read back as the page's selection.
#include <QLabel>
#include <QFile>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/editors/designer/tests/designerfolder.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/testing/desktoptest.h"

namespace {

using designertest::data;

class FormCheck : public designertest::DesignerFolder {
 protected:
  void SetUp() override {
    DesignerFolder::SetUp();
    addField({"Title", 1});
    addField({"Due", 3});
    const int item = addField({"Item", 1, nullptr, 1, true});
    addField({"Item_2", 1, nullptr, 1, true, item, 2});
    addField({"Item_3", 1, nullptr, 1, true, item, 3});
    // The installation's mail placeholder, in this data structure too.
    const int user = data().ExecuteScalar(QStringLiteral("SELECT SeqNumber FROM TOVField WHERE Name = 'JXCurrentUser'")).toInt();
    ASSERT_GT(user, 0);
    data().Execute(QStringLiteral("INSERT INTO TOVRegistrationField (Registration, Field, ShowInViewer, Pinned, Width, "
                                  "Position) VALUES (?, ?, 1, 0, 100, ?)"),
                   {structure_, user, user});
  }
  void TearDown() override {
    editor_.reset();
    DesignerFolder::TearDown();
  }

  frmHTMLEditor& editor() {
    if (!editor_) {
      editor_ = openFormEditor(QStringLiteral("<p>Incident</p>"), QStringLiteral("Incident"));
    }
    return *editor_;
  }
  editors::HtmlSurface& s() { return *editor_->designSurface(); }
  void setBody(const QString& body) {
    s().setBodyHtml(body);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s().isSettled(); }, 30000));
  }
  // The entries as "number:image:message", in the list's order.
  QStringList check() {
    editor().commandBar()->tool(QStringLiteral("Check"))->trigger();
    QStringList out;
    QTreeWidget* list = editor_->validationResults();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = list->topLevelItem(i);
      out << item->text(1) + u':' + QString::number(item->data(0, Qt::UserRole + 3).toInt()) + u':' + item->text(2);
    }
    return out;
  }
  void doubleClick(int row) {
    QTreeWidget* list = editor_->validationResults();
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->setCurrentItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s().isSettled(); }, 30000));
    QTest::qWait(300);
  }

  std::unique_ptr<frmHTMLEditor> editor_;
};

const QString kTable = QStringLiteral("<table><tr><td>x</td></tr></table>");
// Every field of the data structure in use, inside a table.
const QString kClean = QStringLiteral(
    "<table><tr><td><input id=\"Title\" type=\"text\"></td><td><span id=\"Due\">d</span></td></tr>"
    "<tr><td><input id=\"Item\"><input id=\"Item_2\"><textarea id=\"Item_3\"></textarea></td></tr></table>");

QString missing(const char* id) {
  return QStringLiteral("The field '%1' is missing in the registration folder's data structure").arg(QLatin1String(id));
}
QString unused(const char* name) {
  return QStringLiteral("The field '%1' in the data structure is not used in the form.").arg(QLatin1String(name));
}
const QString kNoTable = QStringLiteral(
    "The form does not contain an HTML table. It is recommended to use tables for layout of the form contents.");
const QString kFewSteps = QStringLiteral("The form hasn't assigned a workflow with two or more steps.");
QString header(int errors, int warnings) {
  return QStringLiteral("Error list") + QString(16, u' ') +
         QStringLiteral("%1 errors          %2 warnings").arg(errors).arg(warnings);
}

// The findings of each kind of form, in the order the check adds them: missing elements in
// document order, the table and workflow warnings, then the fields the form does not use. A
// clean form after failing ones clears the list and the header's counts.
TEST_F(FormCheck, FindingsAndCountsOfEachForm) {
  const struct {
    const char* name;
    QString body;
    int steps;
    QStringList entries;
    QString header;
  } cases[] = {
      {"missing field, an INPUT without id, a SPAN without id, elements nested in fields",
       QStringLiteral("<table><tr><td><input id=\"Title\"><input id=\"Extra\"><input type=\"text\">"
                      "<span>label</span><span id=\"Due\"><input id=\"Inner\"></span>"
                      "<select id=\"Item\"><option id=\"Opt\">a</option></select></td></tr></table>"),
       2,
       {QStringLiteral("1:6:") + missing("Extra"), QStringLiteral("2:6:") + missing(""), QStringLiteral("3:7:") + unused("Item_2"),
        QStringLiteral("4:7:") + unused("Item_3")},
       header(2, 0)},
      {"an id that differs in case only", QString(kClean).replace(QStringLiteral("id=\"Title\""), QStringLiteral("id=\"title\"")), 2,
       {QStringLiteral("1:6:") + missing("title"), QStringLiteral("2:7:") + unused("Title")}, header(1, 0)},
      {"no table and a single step, a table tag only in text",
       QStringLiteral("<div><input id=\"Title\"><span id=\"Due\"></span>&lt;table&gt;<input id=\"Item\"><input id=\"Item_2\">"
                      "<input id=\"Item_3\"></div>"),
       1, {QStringLiteral("1:8:") + kNoTable, QStringLiteral("2:8:") + kFewSteps}, header(0, 2)},
      {"only fields the form does not use", QStringLiteral("<div>") + kTable + QStringLiteral("</div><p>after</p>"), 2,
       {QStringLiteral("1:7:") + unused("Title"), QStringLiteral("2:7:") + unused("Due"), QStringLiteral("3:7:") + unused("Item"),
        QStringLiteral("4:7:") + unused("Item_2"), QStringLiteral("5:7:") + unused("Item_3")},
       header(0, 0)},
      {"clean, an array of three", kClean, 2, {}, header(0, 0)},
  };
  editor();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setSteps(c.steps);
    setBody(c.body);
    EXPECT_EQ(check(), c.entries);
    EXPECT_EQ(editor_->errorListHeader()->text(), c.header);
    EXPECT_EQ(editor_->noRecordsNotice()->isVisible(), c.entries.isEmpty());
    EXPECT_TRUE(editor_->findChild<QFrame*>(QStringLiteral("frValidationResults"))->isVisible());
  }
}

// A field the form holds twice is an error at its second element, after the other findings; the
// buttons of one radio group and a span showing the field are not a second element of it.
TEST_F(FormCheck, AFieldTheFormHoldsTwiceIsAnError) {
  const QString twice = QStringLiteral(
      "The field 'Title' is in the form more than once, and a registration keeps only one of its values. Remove the other "
      "elements, or make a list (array) of fields.");
  const struct {
    const char* name;
    QString extra;
    QStringList entries;
    const char* selected;
  } cases[] = {
      {"a text area of a field that has an input", QStringLiteral("<p><textarea id=\"Title\"></textarea></p>"),
       {QStringLiteral("1:6:") + twice}, "TEXTAREA"},
      {"a radio group of a field shown in a span",
       QStringLiteral("<p><input type=\"radio\" id=\"Due\" value=\"a\"><input type=\"RADIO\" id=\"Due\" value=\"b\"></p>"),
       {}, nullptr},
      {"a radio group beside an input of its field, twice over",
       QStringLiteral("<p><input type=\"radio\" id=\"Title\" value=\"a\"><input type=\"radio\" id=\"Title\" value=\"b\">"
                      "<select id=\"Title\"></select></p>"),
       {QStringLiteral("1:6:") + twice}, "INPUT"},
  };
  editor();
  setSteps(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setBody(kClean + c.extra);
    EXPECT_EQ(check(), c.entries);
    EXPECT_EQ(editor_->errorListHeader()->text(), header(c.entries.size(), 0));
    if (!c.selected) continue;
    doubleClick(0);
    if (QLatin1String(c.selected) == u"TEXTAREA") desktoptest::saveScreenshot(editor_.get(), QStringLiteral("designer-form-check-twice"));
    const editors::HtmlElement selected = s().selectedElement();
    EXPECT_EQ(selected.tagName(), QLatin1String(c.selected));
    if (QLatin1String(c.selected) == u"INPUT") EXPECT_EQ(selected.getAttribute(QStringLiteral("value")), QStringLiteral("a"));
  }
}

// A double-click on an error selects that element in the surface (the second of two with the
// same id here); on a warning or an unused field it leaves the selection as it is. The close
// label hides the panel.
TEST_F(FormCheck, DoubleClickSelectsTheReportedElement) {
  editor();
  setSteps(1);
  setBody(QStringLiteral("<p><input id=\"Extra\" name=\"first\"> <input id=\"Title\"> <input id=\"Extra\" name=\"second\"></p>"));
  const QStringList entries = check();
  ASSERT_GE(entries.size(), 4);
  ASSERT_TRUE(entries.value(1).startsWith(QStringLiteral("2:6:")));
  EXPECT_EQ(editor_->validationResults()->topLevelItem(1)->toolTip(2),
            QStringLiteral("Double-click to select the element in the form"));
  doubleClick(1);
  editors::HtmlElement selected = s().selectedElement();
  EXPECT_EQ(selected.tagName(), QStringLiteral("INPUT"));
  EXPECT_EQ(selected.getAttribute(QStringLiteral("name")), QStringLiteral("second"));
  desktoptest::saveScreenshot(editor_.get(), QStringLiteral("designer-form-check"));

  doubleClick(2);  // the table warning
  EXPECT_EQ(s().selectedElement().getAttribute(QStringLiteral("name")), QStringLiteral("second"));
  doubleClick(0);
  EXPECT_EQ(s().selectedElement().getAttribute(QStringLiteral("name")), QStringLiteral("first"));

  QLabel* close = editor_->findChild<QLabel*>(QStringLiteral("lblClose"));
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(editor_->findChild<QFrame*>(QStringLiteral("frValidationResults"))->isVisible());
  EXPECT_EQ(editor_->validationResults()->topLevelItemCount(), entries.size());
}

}  // namespace
