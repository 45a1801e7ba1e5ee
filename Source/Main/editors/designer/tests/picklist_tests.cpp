// The insert-field dialog on a new installation, logged on as the administrator: a registration
// folder whose draft data structure holds one field of each kind and an array, its form with
// zero, one or three workflow steps, and a design surface the fields go into. The questions are
// answered as a person answers them; the surface's own HTML is what is checked.
#include <QApplication>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/core/state.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/editors/commands/editortoolstates.h"
#include "Source/Main/editors/designer/fieldmarkup.h"
#include "Source/Main/editors/designer/frmpicklist.h"
#include "Source/Main/editors/designer/tests/designerfolder.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/testing/desktoptest.h"
#include "client/common/members/TOVCDataAnalysis/Application.h"
#include "client/common/members/TOVCDataAnalysis/Registrations.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "platform/com/dispatch.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/html/document.h"

using desktoptest::click;
using desktoptest::MessageBoxes;
using desktoptest::onModal;

namespace {

// The shown row of the list whose name is `name` (invalid when none is).
QModelIndex rowNamed(const grid::ObjectGrid* list, const QString& name) {
  const QAbstractItemModel* shown = list->table()->model();
  for (int r = 0; r < shown->rowCount(); ++r)
    if (shown->index(r, 0).data().toString() == name) return shown->index(r, 0);
  return {};
}

// A click on the row, as a person chooses a field.
void clickRow(grid::ObjectGrid* list, const QModelIndex& row) {
  list->table()->scrollTo(row);
  QTest::mouseClick(list->table()->viewport(), Qt::LeftButton, {}, list->table()->visualRect(row).center());
}

using designertest::Def;
using designertest::data;
using designertest::insert;

class PickList : public designertest::DesignerFolder {
 protected:
  void TearDown() override {
    dialog_.reset();
    surfaceWindow_.reset();
    DesignerFolder::TearDown();
  }
  editors::HtmlSurface& surface() {
    if (!surfaceWindow_) {
      surfaceWindow_ = std::make_unique<editors::HtmlSurface>();
      surfaceWindow_->resize(900, 500);
      surfaceWindow_->show();
      EXPECT_TRUE(QTest::qWaitFor([&] { return surfaceWindow_->isReady(); }, 60000));
      surfaceWindow_->setBodyHtml(QStringLiteral("<p>Incident report</p>"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return surfaceWindow_->isSettled(); }, 30000));
    }
    return *surfaceWindow_;
  }
  // The dialog as its opener sets it up, shown.
  frmPickList& open(bool dynamic, int isText) {
    dialog_ = std::make_unique<frmPickList>();
    dialog_->setIsDynamicForm(dynamic);
    dialog_->setIsText(static_cast<std::uint8_t>(isText));
    dialog_->mprocSetObject(form());
    dialog_->mprocSetHTMLEditor(&surface());
    dialog_->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog_->lvwPicklist()->rowCount() > 0 || !addButton()->isEnabled(); }, 10000));
    return *dialog_;
  }
  QPushButton* addButton() { return dialog_->findChild<QPushButton*>(QStringLiteral("cmdAdd")); }
  void select(const char* name) {
    const QModelIndex found = rowNamed(dialog_->lvwPicklist(), QString::fromLatin1(name));
    ASSERT_TRUE(found.isValid()) << name;
    clickRow(dialog_->lvwPicklist(), found);
  }
  // Inserts the named field with cmdAdd; the questions are answered by handlers set before.
  void insertField(const char* name) {
    select(name);
    QTest::mouseClick(addButton(), Qt::LeftButton);
    desktoptest::cancelModalHandlers();
  }
  // The form's elements of that id, as the surface holds them now.
  std::vector<html::Node> elements(const QString& id) {
    surface().flushBody();
    doc_ = html::Document::load(QStringLiteral("<html><body>") + surface().bodyHtml() + QStringLiteral("</body></html>"));
    std::vector<html::Node> out;
    std::function<void(const html::Node&)> walk = [&](const html::Node& n) {
      if (n.isElement() && n.getAttribute(QStringLiteral("id")) == id) out.push_back(n);
      for (const html::Node& c : n.childNodes()) walk(c);
    };
    walk(doc_->body());
    return out;
  }
  QString attributeOf(const char* id, const char* attribute) {
    const auto found = elements(QString::fromLatin1(id));
    if (found.empty()) return QStringLiteral("<no element>");
    return found.front().hasAttribute(QString::fromLatin1(attribute)) ? found.front().getAttribute(QString::fromLatin1(attribute))
                                                                      : QStringLiteral("<none>");
  }

  std::unique_ptr<editors::HtmlSurface> surfaceWindow_;
  std::unique_ptr<frmPickList> dialog_;
  std::shared_ptr<html::Document> doc_;
};

// The step question lists the steps, first one chosen; OK takes the choice, Cancel and the
// close box insert the field without a step. A dynamic form then asks for the default data.
TEST_F(PickList, TheStepQuestionOnAThreeStepForm) {
  for (const char* n : {"Title", "Remark", "Closing", "Amount"}) addField({n, 1});
  addSteps(3);
  open(false, 0);
  QStringList offered;
  onModal(QStringLiteral("frmSelectWorkflowStep"), [&](QWidget* d) {
    auto* steps = d->findChild<QComboBox*>(QStringLiteral("cboStep"));
    for (int i = 0; i < steps->count(); ++i) offered << steps->itemText(i);
    EXPECT_EQ(steps->currentIndex(), 0);
    desktoptest::saveScreenshot(d, QStringLiteral("designer-select-step"));
    steps->setCurrentIndex(1);
    click(d, QStringLiteral("cmdOK"));
  });
  insertField("Title");
  EXPECT_EQ(offered, (QStringList{QStringLiteral("1 - Step 1"), QStringLiteral("2 - Step 2"), QStringLiteral("3 - Step 3")}));
  EXPECT_EQ(attributeOf("Title", "step"), QStringLiteral("2"));

  onModal(QStringLiteral("frmSelectWorkflowStep"), [](QWidget* d) { click(d, QStringLiteral("cmdOK")); });
  insertField("Amount");
  EXPECT_EQ(attributeOf("Amount", "step"), QStringLiteral("1"));

  onModal(QStringLiteral("frmSelectWorkflowStep"), [](QWidget* d) { click(d, QStringLiteral("cmdCancel")); });
  insertField("Remark");
  EXPECT_EQ(attributeOf("Remark", "step"), QStringLiteral("<none>"));
  // The close box after a choice: still a Cancel.
  onModal(QStringLiteral("frmSelectWorkflowStep"), [](QWidget* d) {
    d->findChild<QComboBox*>(QStringLiteral("cboStep"))->setCurrentIndex(2);
    d->close();
  });
  insertField("Closing");
  EXPECT_EQ(attributeOf("Closing", "step"), QStringLiteral("<none>"));
  EXPECT_EQ(attributeOf("Closing", "basicdata"), QStringLiteral("<none>"));
}

// With one step or none the form is warned about (No inserts nothing); a dynamic form asks
// for the default data first: Cancel and the close box keep "1", an unticked OK gives "0".
TEST_F(PickList, FewStepsWarnAndTheDefaultDataQuestion) {
  for (const char* n : {"Refused", "Kept", "Unticked", "Closed"}) addField({n, 1});
  addSteps(1);
  open(true, 0);
  {
    MessageBoxes boxes(QStringLiteral("No"));
    onModal(QStringLiteral("frmSelectBasicData"), [](QWidget* d) { click(d, QStringLiteral("cmdOK")); });
    insertField("Refused");
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.value(0).startsWith(QStringLiteral("You should define the workflow with two or more steps")));
  }
  EXPECT_TRUE(elements(QStringLiteral("Refused")).empty());

  MessageBoxes yes(QStringLiteral("Yes"));
  const struct {
    const char* field;
    std::function<void(QWidget*)> answer;
    const char* basicData;
  } cases[] = {
      {"Kept", [](QWidget* d) { click(d, QStringLiteral("cmdCancel")); }, "1"},
      {"Unticked",
       [](QWidget* d) {
         d->findChild<QCheckBox*>(QStringLiteral("chkDefaultData"))->setChecked(false);
         click(d, QStringLiteral("cmdOK"));
       },
       "0"},
      {"Closed",
       [](QWidget* d) {
         d->findChild<QCheckBox*>(QStringLiteral("chkDefaultData"))->setChecked(false);
         d->close();
       },
       "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    bool asked = false;
    onModal(QStringLiteral("frmSelectBasicData"), [&](QWidget* d) {
      if (!asked) desktoptest::saveScreenshot(d, QStringLiteral("designer-default-data"));
      asked = true;
      EXPECT_TRUE(d->findChild<QCheckBox*>(QStringLiteral("chkDefaultData"))->isChecked());
      c.answer(d);
    });
    insertField(c.field);
    EXPECT_TRUE(asked);
    EXPECT_EQ(attributeOf(c.field, "basicdata"), QString::fromLatin1(c.basicData));
    EXPECT_EQ(attributeOf(c.field, "step"), QStringLiteral("1"));
  }
}

// The same field twice: 1051 names it and the form keeps one element; an element whose id
// differs only in case is another field's. An array goes in element after element, each in
// paragraphs.
TEST_F(PickList, DuplicatesAndArrays) {
  addField({"Title", 1});
  const int readings = addField({"Reading", 3, "Reading", 1, true});
  addField({"Reading2", 3, nullptr, 1, true, readings, 2});
  addField({"Reading3", 3, nullptr, 1, true, readings, 3});
  surface().setBodyHtml(QStringLiteral("<p>Typed by hand: <input id=\"title\" name=\"title\"></p>"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return surface().isSettled(); }, 30000));
  open(false, 0);
  EXPECT_EQ(dialog_->lvwPicklist()->rowCount(), 2);  // the array once
  MessageBoxes boxes(QStringLiteral("Yes"));
  insertField("Title");
  EXPECT_EQ(elements(QStringLiteral("Title")).size(), 1u);
  EXPECT_EQ(elements(QStringLiteral("title")).size(), 1u);
  insertField("Title");
  EXPECT_EQ(elements(QStringLiteral("Title")).size(), 1u);
  ASSERT_EQ(boxes.texts.size(), 3);  // two warnings of the stepless form, then the duplicate
  EXPECT_EQ(boxes.texts.back(), QStringLiteral("Since the form already contains the field 'Title' you cannot insert it. "
                                               "Instead you should create a list (or array) of fields."));

  insertField("Reading");
  for (const char* id : {"Reading", "Reading2", "Reading3"}) {
    const auto found = elements(QString::fromLatin1(id));
    ASSERT_EQ(found.size(), 1u) << id;
    EXPECT_EQ(found.front().getAttribute(QStringLiteral("datatype")), QStringLiteral("3"));
    EXPECT_EQ(found.front().parentNode().nodeName(), QStringLiteral("P")) << id;
  }
  // Again: every element is there, each refused on its own.
  insertField("Reading");
  EXPECT_EQ(boxes.texts.filter(QStringLiteral("the field 'Reading")).size(), 3);
}

// A field whose name holds quotes and markup is listed as typed, and its insertion is refused
// with a message that names it as typed: nothing of it reaches the form.
TEST_F(PickList, ANameWithQuotesAndMarkupIsListedAndRefusedAsText) {
  addSteps(2);
  const char* name = "Say \"hi\" <b>now</b>";
  addField({name, 1});
  open(false, 0);
  surface().flushBody();
  const QString before = surface().bodyHtml();
  ASSERT_EQ(dialog_->lvwPicklist()->rowCount(), 1);
  EXPECT_EQ(dialog_->lvwPicklist()->table()->model()->index(0, 0).data().toString(), QString::fromLatin1(name));
  MessageBoxes boxes(QStringLiteral("OK"));
  onModal(QStringLiteral("frmSelectWorkflowStep"), [](QWidget* w) { click(w, QStringLiteral("cmdOK")); });
  insertField(name);
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts.front().startsWith(QStringLiteral("The field 'Say \"hi\" <b>now</b>' cannot be inserted")))
      << boxes.texts.front().toStdString();
  surface().flushBody();
  EXPECT_EQ(surface().bodyHtml(), before);
}

// A step text lists the system fields, the mail placeholders among them, asks nothing and
// writes step 1; a form without fields shows the notice and cannot insert.
TEST_F(PickList, StepTextsAndAnEmptyDataStructure) {
  addSteps(3);
  open(false, 1);
  for (const char* n : {"JXUserToNotify", "JXCurrentUser", "JXRegistrationLink", "JXUser"})
    EXPECT_TRUE(rowNamed(dialog_->lvwPicklist(), QString::fromLatin1(n)).isValid()) << n;
  EXPECT_TRUE(addButton()->isEnabled());
  {
    int asked = 0;
    for (const char* question : {"frmSelectWorkflowStep", "frmSelectBasicData"})
      onModal(QString::fromLatin1(question), [&](QWidget* d) {
        ++asked;
        static_cast<QDialog*>(d)->reject();
      });
    MessageBoxes boxes(QStringLiteral("Yes"));
    insertField("JXUser");
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(boxes.texts.isEmpty());
  }
  EXPECT_EQ(attributeOf("JXUser", "step"), QStringLiteral("1"));
  EXPECT_EQ(elements(QStringLiteral("JXUser")).front().nodeName(), QStringLiteral("SPAN"));
  // A double click inserts the field of its row, and so does Enter on the chosen row; a click
  // shows the row's description.
  grid::ObjectGrid* list = dialog_->lvwPicklist();
  const QModelIndex current = rowNamed(list, QStringLiteral("JXCurrentUser"));
  clickRow(list, current);
  const QString description = dialog_->findChild<QTextEdit*>(QStringLiteral("rtbDescription"))->toPlainText();
  clickRow(list, rowNamed(list, QStringLiteral("JXUserToNotify")));
  EXPECT_NE(dialog_->findChild<QTextEdit*>(QStringLiteral("rtbDescription"))->toPlainText(), description);
  clickRow(list, current);  // a double click arrives after the click of its first press
  QTest::mouseDClick(list->table()->viewport(), Qt::LeftButton, {}, list->table()->visualRect(current).center());
  EXPECT_EQ(elements(QStringLiteral("JXCurrentUser")).size(), 1u);
  clickRow(list, rowNamed(list, QStringLiteral("JXRegistrationLink")));
  QTest::keyClick(list->table(), Qt::Key_Return);
  EXPECT_EQ(elements(QStringLiteral("JXRegistrationLink")).size(), 1u);

  open(false, 0);
  EXPECT_EQ(dialog_->lvwPicklist()->rowCount(), 0);
  EXPECT_FALSE(addButton()->isEnabled());
  EXPECT_TRUE(dialog_->findChild<QWidget*>(QStringLiteral("frNoRecords"))->isVisible());
  EXPECT_EQ(dialog_->findChild<QLabel*>(QStringLiteral("lblNoRecords"))->text(), QStringLiteral("No fields in the data structure..."));
}

// The HTML editor's "InsertField" runs in form mode and opens the dialog on its own surface.
TEST_F(PickList, TheHtmlEditorOpensItOnItsSurface) {
  addField({"Title", 1, "Title"});
  addField({"Due", 4, "Due date"});
  addField({"Severity", 5, "Severity"});
  data().Execute(QStringLiteral("UPDATE TOVField SET Required = 1 WHERE Name = 'Title'"));
  addSteps(2);
  // The form's pictures, as an installation ships them in its resources folder, which the
  // surface shows while the form is open.
  const QString resources = TOV::installation().ResourcesPath;
  QDir().mkpath(resources);
  for (const char* file : {"calendaricon.gif", "required.ico"})
    QFile::copy(qEnvironmentVariable("SORVANI_RESOURCES") + u'/' + QLatin1String(file), resources + QLatin1String(file));
  // The form's file, as the designer opens it from the form's document.
  const QString formFile = TOV::logOn().DocumentPath + QStringLiteral("/incident-form.htm");
  {
    QFile f(formFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<h2>Incident</h2>");
  }
  frmHTMLEditor editor;
  editor.designSurface()->setLocalFolders({resources});
  editor.setIsForm(true);
  editor.mprocSetObject(form());
  editor.mprocSetFileName(formFile);
  editor.resize(1100, 720);
  editor.show();
  editors::HtmlSurface& s = *editor.designSurface();
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.isReady() && editor.isInitialized(); }, 60000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.isSettled() && s.bodyHtml().contains(QStringLiteral("Incident")); }, 30000));
  // The caret after the heading, where the designer clicked.
  bool placed = false;
  s.view()->page()->runJavaScript(QStringLiteral("getSelection().selectAllChildren(document.body); getSelection().collapseToEnd();"),
                                  QWebEngineScript::ApplicationWorld, [&](const QVariant&) { placed = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return placed; }, 10000));
  QTest::qWait(200);
  EXPECT_TRUE(GPROC::gfuncEditorToolEnabled(*editor.commandBar(), QStringLiteral("InsertField")));
  EXPECT_FALSE(editor.commandBar()->isLocked(QStringLiteral("InsertField")));

  bool shown = false;
  onModal(QStringLiteral("frmPickList"), [&](QWidget* d) {
    shown = true;
    auto* list = d->findChild<grid::ObjectGrid*>(QStringLiteral("lvwPicklist"));
    ASSERT_NE(list, nullptr);
    for (const char* name : {"Title", "Due", "Severity"}) {
      clickRow(list, rowNamed(list, QString::fromLatin1(name)));
      onModal(QStringLiteral("frmSelectWorkflowStep"), [](QWidget* q) { click(q, QStringLiteral("cmdOK")); });
      click(d, QStringLiteral("cmdAdd"));
    }
    clickRow(list, list->table()->model()->index(1, 0));
    desktoptest::saveScreenshot(d, QStringLiteral("designer-insert-field"));
    click(d, QStringLiteral("cmdClose"));
  });
  editor.mprocShowFields();
  EXPECT_TRUE(shown);
  ASSERT_TRUE(s.flushBody());
  const QString body = s.bodyHtml();
  for (const char* id : {"id=\"Title\"", "id=\"Due\"", "id=\"Severity\"", "<option>High</option>"})
    EXPECT_TRUE(body.contains(QLatin1String(id))) << id << "\n" << body.toStdString();
  QTest::qWait(300);
  desktoptest::saveScreenshot(&editor, QStringLiteral("designer-form-fields"));

  // Saved by the designer, the form holds the body alone, its pictures as "resources\", and
  // reads back as the writer wrote it.
  editor.mprocSaveDocument();
  EXPECT_FALSE(editor.isModified());
  QFile saved(formFile);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QString stored = QString::fromUtf8(saved.readAll());
  EXPECT_FALSE(stored.contains(QStringLiteral("file:"))) << stored.toStdString();
  EXPECT_FALSE(stored.contains(QStringLiteral("<body"))) << stored.toStdString();
  for (const char* part : {"src=\"resources\\required.ico\"", "src=\"resources\\calendaricon.gif\"", "id=\"Title\"",
                           "id=\"Due\"", "id=\"Severity\"", "step=\"1\""})
    EXPECT_TRUE(stored.contains(QLatin1String(part))) << part << "\n" << stored.toStdString();
}

// Every kind of field written by the writer and passed through the surface's own HTML: the
// attributes that the forms engine and the web viewer read come back unchanged, nothing a
// designer typed became markup, and the engine locks and frees the elements by the step shown.
TEST_F(PickList, TheSurfacesFormIsReadBackAndFilledByStep) {
  addSteps(3);
  struct Placed {
    designer::FieldRow row;
    int step;
    bool basicData;
  };
  std::vector<Placed> placed;
  const auto field = [&](const char* name, int type, int step, bool basicData = true) -> designer::FieldRow& {
    designer::FieldRow r;
    r.name = QString::fromLatin1(name);
    r.fieldType = type;
    r.displayHeight = QStringLiteral("1");
    r.displayWidth = QStringLiteral("20");
    placed.push_back({r, step, basicData});
    return placed.back().row;
  };
  {
    designer::FieldRow& title = field("Title", 1, 1);
    title.caption = QStringLiteral("<script>document.title='x'</script>Title");
    title.description = QStringLiteral("Say \"what\"\u00a0happened");
    title.defaultValue = QStringLiteral("\"><img src=x onerror=alert(1)>");
    title.required = true;
  }
  field("Notes", 1, 2, false).displayHeight = QStringLiteral("4");
  field("Count", 2, 1).alignment = 1;
  field("Price", 3, 2);
  field("Due", 4, 3);
  {
    designer::FieldRow& colour = field("Colour", 5, 2);
    colour.values = QStringLiteral("Red, Green & <Blue>");
    colour.defaultValue = QStringLiteral("Green&<Blue>");
  }
  {
    designer::FieldRow& size = field("Size", 5, 1);
    size.values = QStringLiteral("S,M");
    size.showAsCombo = false;
  }
  field("Done", 6, 3, false);
  {
    designer::FieldRow& owner = field("Owner", 1, 2);
    owner.extendSystemField = QStringLiteral("JXNotifyUser");
  }
  QString written;
  for (const Placed& p : placed) {
    const QString fragment = designer::fieldMarkup(p.row, false, p.step, p.basicData, true, QStringLiteral("file:///r/"));
    written += fragment;
    surface().pasteHtml(fragment);
  }
  ASSERT_TRUE(surface().flushBody());
  const QString body = surface().bodyHtml();

  // Read back: each element of the writer's fragments against the surface's.
  const auto byId = [](const QString& html) {
    std::map<QString, std::vector<html::Node>> out;
    const auto doc = html::Document::load(QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>"));
    std::function<void(const html::Node&)> walk = [&](const html::Node& n) {
      if (n.isElement() && n.hasAttribute(QStringLiteral("id"))) out[n.getAttribute(QStringLiteral("id"))].push_back(n);
      for (const html::Node& c : n.childNodes()) walk(c);
    };
    walk(doc->body());
    return out;
  };
  const auto mine = byId(written), surfaces = byId(body);
  const QStringList read = {QStringLiteral("name"), QStringLiteral("step"), QStringLiteral("basicdata"), QStringLiteral("datatype"),
                            QStringLiteral("extends"), QStringLiteral("required"), QStringLiteral("defaultvalue"),
                            QStringLiteral("title"), QStringLiteral("value"), QStringLiteral("type"), QStringLiteral("style")};
  for (const Placed& p : placed) {
    SCOPED_TRACE(p.row.name.toStdString());
    const auto& want = mine.at(p.row.name);
    ASSERT_TRUE(surfaces.count(p.row.name));
    const auto& got = surfaces.at(p.row.name);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].nodeName(), want[i].nodeName());
      for (const QString& a : read) {
        EXPECT_EQ(got[i].hasAttribute(a), want[i].hasAttribute(a)) << a.toStdString();
        EXPECT_EQ(got[i].getAttribute(a), want[i].getAttribute(a)) << a.toStdString();
      }
      EXPECT_EQ(got[i].textContent(), want[i].textContent());
    }
  }
  EXPECT_EQ(mine.at(QStringLiteral("Title")).front().getAttribute(QStringLiteral("value")),
            QStringLiteral("\"><img src=x onerror=alert(1)>"));
  EXPECT_EQ(mine.at(QStringLiteral("Colour")).front().textContent(), QStringLiteral("Red Green & <Blue>"));
  EXPECT_EQ(mine.at(QStringLiteral("Colour")).front().selectedIndex(), 1);
  EXPECT_FALSE(body.contains(QLatin1String("<script"), Qt::CaseInsensitive)) << body.toStdString();
  EXPECT_FALSE(body.contains(QLatin1String("<img src=\"x\""), Qt::CaseInsensitive)) << body.toStdString();

  // The forms engine on the surface's HTML, as the preview asks it: view 0 locks everything;
  // view 1 frees step 1 (and the fields of no step); view 4 frees the step shown.
  const struct {
    int view, step;
    const char* freed;
  } views[] = {{0, 2, ""}, {1, 0, "Title Count Size"}, {4, 2, "Notes Price Colour"}};
  for (const auto& v : views) {
    SCOPED_TRACE(v.view);
    const QString filled = com::textOf(com::call(form(), members::TOVCDocument::Document::UpdateRegistrationForm,
                                                 {com::fromObject(nullptr), body, QString(), v.view, v.step}));
    ASSERT_FALSE(filled.isEmpty());
    const auto elements = byId(filled);
    QStringList freed;
    for (const char* id : {"Title", "Notes", "Count", "Price", "Due", "Colour", "Size", "Done"}) {
      const html::Node& n = elements.at(QString::fromLatin1(id)).front();
      const bool locked = n.flag(n.nodeName() == u"TEXTAREA" ? QStringLiteral("readonly") : QStringLiteral("disabled"));
      if (!locked) freed << QString::fromLatin1(id);
    }
    EXPECT_EQ(freed.join(u' '), QString::fromLatin1(v.freed));
  }
}

// A stored registration fills the elements the writer made: the data structure approved (its
// table made) and a row of it, filled by the forms engine at the row's step.
TEST_F(PickList, AStoredRowFillsEveryKindOfElement) {
  addSteps(2);
  for (const Def& d : {Def{"Title", 1}, Def{"Notes", 1, nullptr, 4}, Def{"Count", 2}, Def{"Price", 3}, Def{"Due", 4},
                       Def{"Colour", 5}, Def{"Level", 5}, Def{"Done", 6}})
    addField(d);
  data().Execute(QStringLiteral("UPDATE TOVField SET ShowAsCombo = 0 WHERE Name = 'Level'"));
  const QDateTime past = QDateTime::currentDateTime().addDays(-1);
  data().Execute(QStringLiteral("UPDATE TOVDocument SET Approved = ?, ValidFrom = ? WHERE SeqNumber = ?"), {past, past, structure_});
  form();
  const TOV::Obj structure = documents_.owned(documents_.call(members::TOVCDocument::Documents::FindObject, {structure_}));
  ASSERT_FALSE(structure.isNothing());
  structure.call(members::TOVCDocument::Document::Approve, {false, false});
  const QString table = QStringLiteral("TOVRegistrationX%1Y%2").arg(folder_).arg(structure_);
  const int row = insert(QStringLiteral("INSERT INTO %1 (JXFormSeqNumber, JXSubmittedBy, JXSubmittedBySeqNumber, JXCreatedBy, "
                                        "JXCreatedBySeqNumber, JXActive, JXDraft, JXParent, JXStep, JXStatus, Title, Notes, Count, "
                                        "Price, Due, Colour, Level, Done) VALUES (?, 'Admin - Admin', 1, 'Admin - Admin', 1, 1, 0, 0, "
                                        "2, 1, ?, ?, 42, 2.5, ?, 'High', 'High', 1)")
                             .arg(table),
                         {form_, QStringLiteral("Leak <at> \"press 4\""), QStringLiteral("Two\nlines"),
                          QDateTime(QDate(2026, 3, 2), QTime(0, 0))});

  // Every field at step 1 of the form, pasted through the surface.
  QString written;
  ado::Recordset fields;
  fields.Open(QStringLiteral("SELECT * FROM TOVField WHERE Folder BETWEEN 1 AND 6 AND Name IN ('Title', 'Notes', 'Count', "
                             "'Price', 'Due', 'Colour', 'Level', 'Done')"),
              data(), ado::adOpenStatic, ado::adLockReadOnly);
  for (; !fields.Eof(); fields.MoveNext())
    surface().pasteHtml(designer::fieldMarkup(designer::fieldRowOf(fields), false, 1, true, false, QStringLiteral("file:///r/")));
  ASSERT_TRUE(surface().flushBody());

  TOV::Obj analysis = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDataAnalysis.Application"), 60);
  QVariantList where{folder_, structure_};
  analysis.call(members::TOVCDataAnalysis::Application::Views, where);
  const TOV::Obj registrations = TOV::Obj::create(QLatin1String(members::TOVCDataAnalysis::Registrations::kProgId));
  const TOV::Obj registration = registrations.owned(registrations.call(
      members::TOVCDataAnalysis::Registrations::FindObject, {com::fromObject(analysis.get()), row}));
  ASSERT_FALSE(registration.isNothing());
  const QString filled = com::textOf(com::call(form(), members::TOVCDocument::Document::UpdateRegistrationForm,
                                               {com::fromObject(registration.get()), surface().bodyHtml(), QString(), 4,
                                                std::int32_t(0), structure_, com::fromObject(analysis.get())}));
  const auto doc = html::Document::load(QStringLiteral("<html><body>") + filled + QStringLiteral("</body></html>"));
  std::map<QString, std::vector<html::Node>> byId;
  std::function<void(const html::Node&)> walk = [&](const html::Node& n) {
    if (n.isElement() && n.hasAttribute(QStringLiteral("id"))) byId[n.getAttribute(QStringLiteral("id"))].push_back(n);
    for (const html::Node& c : n.childNodes()) walk(c);
  };
  walk(doc->body());
  const auto value = [&](const char* id) { return byId[QString::fromLatin1(id)].front().value(); };
  EXPECT_EQ(value("Title"), QStringLiteral("Leak <at> \"press 4\""));
  EXPECT_EQ(value("Notes"), QStringLiteral("Two\nlines"));
  EXPECT_EQ(value("Count"), QStringLiteral("42"));
  EXPECT_FALSE(value("Price").isEmpty());
  EXPECT_FALSE(value("Due").isEmpty());
  EXPECT_EQ(byId[QStringLiteral("Colour")].front().selectedIndex(), 1);
  ASSERT_EQ(byId[QStringLiteral("Level")].size(), 2u);
  EXPECT_FALSE(byId[QStringLiteral("Level")][0].flag(QStringLiteral("checked")));
  EXPECT_TRUE(byId[QStringLiteral("Level")][1].flag(QStringLiteral("checked")));
  EXPECT_TRUE(byId[QStringLiteral("Done")].front().flag(QStringLiteral("checked")));
  // Shown at step 2, the fields of step 1 are locked.
  EXPECT_TRUE(byId[QStringLiteral("Title")].front().flag(QStringLiteral("disabled")));
}

}  // namespace
