// The editing journey: the administrator turns the built-in HTML editor on through its settings
// page, makes a document, writes its HTML file in the editor and sends it to jdoe for approval;
// jdoe logs on, reads the file in the editor, which stores nothing she types, and signs her approval;
// the administrator approves it and reads the valid document as it was written.
#include <QFile>
#include <QTextCursor>
#include <QTextEdit>
#include <QTest>
#include <QWebEngineView>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/mainwindow/frmmain.h"

namespace {

using namespace journey;

const QString kName = QStringLiteral("Hand hygiene");

QString storedFile(const Installation& inst, const QString& name = kName) {
  const QString stored =
      inst.scalar(QStringLiteral("SELECT DocumentFile FROM TOVDocument WHERE Name = ?"), {name}).toString();
  QFile f(GPROC::gfuncDocumentFilePath(stored));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The draft's row in the folder Documents, clicked.
void selectDraft(frmMain* w, const QString& name = kName) {
  ASSERT_NE(openNode(w, 17, {QStringLiteral("Documents")}), nullptr);
  const int row = findRow(list(w), name);
  ASSERT_GT(row, 0);
  clickRow(list(w), row);
}

// A new draft in the folder Documents, selected.
void newDraft(frmMain* w, const QString& id, const QString& name) {
  ASSERT_NE(openNode(w, 17, {QStringLiteral("Documents")}), nullptr);
  whenModal(QStringLiteral("frmOpenObject"), [&](QWidget* window) {
    type(window, QStringLiteral("txtId"), id);
    type(window, QStringLiteral("txtName"), name);
    clickTool(window, QStringLiteral("SaveAndClose"));
  });
  clickTool(w, QStringLiteral("New"));
  forgetModals();
  selectDraft(w, name);
}

// Document > Read document: the file in the editor, with saving withheld; what it showed.
QString readInEditor(frmMain* w, const QString& picture) {
  QString shown;
  whenModal(QStringLiteral("frmHTMLEditor"), [&](QWidget* window) {
    editors::HtmlSurface* s = readySurface(window);
    if (!s) {
      window->close();
      return;
    }
    shown = s->bodyHtml();
    EXPECT_FALSE(toolAvailable(window, QStringLiteral("Save")));
    // The text stays editable, as a read-only window is: what is typed is never stored, and
    // closing does not ask about it.
    clickIntoPage(s);
    QTest::keyClicks(s->view()->focusProxy(), QStringLiteral("changed"));
    QTest::qWait(500);
    screenshot(window, picture);
    MessageBoxes boxes;
    clickTool(window, QStringLiteral("Exit"));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
  });
  clickTool(w, QStringLiteral("DocumentRead"));
  forgetModals();
  return shown;
}

TEST(Journey, editing) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  inst.addUser(QStringLiteral("jdoe"), QStringLiteral("Jane Doe"), QStringLiteral("jdoe"));
  inst.grant(QStringLiteral("Users"), 17, 4);
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);

  // The built-in HTML editor on, through the general settings page.
  setOnPage(w, 31, QStringLiteral("MASTERGENERALSETUP"), QStringLiteral("frMaster"), QStringLiteral("chkUseJXEHTMLEditor"), true);
  EXPECT_TRUE(TOV::applicationSettings().UseJXEHTMLEditor);
  // Approval by named approvers on, through its page.
  setOnPage(w, 30, QStringLiteral("DOCUMENTSADVANCEDAPPROVALSETUP"), QStringLiteral("frDocuments"), QStringLiteral("chkAdvancedApproval"), true);

  // A draft, its HTML file written in the editor and saved.
  newDraft(w, QStringLiteral("QM-20"), kName);
  const QString text = QStringLiteral("Wash your hands for thirty seconds");
  whenModal(QStringLiteral("frmHTMLEditor"), [&](QWidget* window) {
    editors::HtmlSurface* s = readySurface(window);
    if (!s) {
      window->close();
      return;
    }
    clickIntoPage(s);
    QTest::keyClicks(s->view()->focusProxy(), text);
    EXPECT_TRUE(waitFor([&] { return s->bodyHtml().contains(text); }));
    QTest::keyClick(s->view()->focusProxy(), Qt::Key_A, Qt::ControlModifier);
    clickTool(window, QStringLiteral("Bold"));
    EXPECT_TRUE(waitFor([&] { return s->bodyHtml().contains(QStringLiteral("<b>")) || s->bodyHtml().contains(QStringLiteral("<strong>")); }));
    screenshot(window, QStringLiteral("editing-author"));
    clickTool(window, QStringLiteral("Save"));
    clickTool(window, QStringLiteral("Exit"));
  });
  clickTool(w, QStringLiteral("NewHTML"));
  forgetModals();
  // Back in the main window after the modal editor, the document's tools are there at once;
  // New, whose menu makes objects of the folder, waits for the folder.
  for (const char* tool : {"NewHTML", "DocumentRead", "Approvers"}) EXPECT_TRUE(toolAvailable(w, QLatin1String(tool))) << tool;
  EXPECT_FALSE(toolAvailable(w, QStringLiteral("New")));
  const QString written = storedFile(inst);
  EXPECT_TRUE(written.contains(text)) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("<title>Hand hygiene</title>"))) << written.toStdString();

  // To jdoe for approval.
  selectDraft(w);
  whenModal(QStringLiteral("frmRelations"), [](QWidget* dialog) { relate(dialog, QStringLiteral("Jane Doe")); });
  clickTool(w, QStringLiteral("Approvers"));
  forgetModals();
  selectDraft(w);
  whenModal(QStringLiteral("frmApproveDates"), [](QWidget* d) { clickButton(d, QStringLiteral("cmdOK")); });
  clickTool(w, QStringLiteral("SendToApproval"));
  forgetModals();

  // jdoe reads it in the editor, where nothing she types is stored, and approves it.
  w = program.logOffAndLogOn(QStringLiteral("jdoe"), QStringLiteral("jdoe"));
  ASSERT_NE(w, nullptr);
  selectDraft(w);
  EXPECT_TRUE(readInEditor(w, QStringLiteral("editing-approver")).contains(text));
  EXPECT_EQ(storedFile(inst), written);
  {
    MessageBoxes boxes(QStringLiteral("Ok"));
    signOwnRow(w, QStringLiteral("Jane Doe"), QStringLiteral("jdoe"), true, QString());
  }
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT a.ApproveStatus FROM TOVDocumentUserRole a JOIN TOVUser u ON u.SeqNumber = a.TOVUser "
                                       "JOIN TOVDocument d ON d.SeqNumber = a.Document WHERE d.Name = ? AND u.Id = 'jdoe'"),
                        {kName})
                .toInt(),
            2);

  // The administrator approves it; the valid document reads as it was written.
  w = program.logOffAndLogOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  selectDraft(w);
  approveSelected(w, QStringLiteral("Admin"));
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT Stage FROM TOVDocument WHERE Name = ?"), {kName}).toInt(), 2);
  ASSERT_NE(openNode(w, 21, {QStringLiteral("Documents")}), nullptr);
  const int row = findRow(list(w), kName);
  ASSERT_GT(row, 0);
  clickRow(list(w), row);
  EXPECT_TRUE(readInEditor(w, QStringLiteral("editing-valid")).contains(text));
  EXPECT_EQ(storedFile(inst), written);
}

// The rich-text editor: the administrator writes a document's RTF file in it; jdoe, who may only
// read drafts, reads it there, the window saying it is read-only, and nothing she types is stored.
TEST(Journey, richText) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  inst.addUser(QStringLiteral("jdoe"), QStringLiteral("Jane Doe"), QStringLiteral("jdoe"));
  inst.grant(QStringLiteral("Users"), 17, 1);
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  setOnPage(w, 31, QStringLiteral("MASTERGENERALSETUP"), QStringLiteral("frMaster"), QStringLiteral("chkUseJXERTFEditor"), true);
  EXPECT_TRUE(TOV::applicationSettings().UseJXERTFEditor);

  const QString name = QStringLiteral("Waste sorting");
  const QString text = QStringLiteral("Paper goes into the blue bin");
  newDraft(w, QStringLiteral("QM-21"), name);
  whenModal(QStringLiteral("frmEditor"), [&](QWidget* window) {
    auto* box = qobject_cast<QTextEdit*>(child(window, QStringLiteral("rtbEditor")));
    if (!box) return;
    click(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    clickTool(window, QStringLiteral("Bold"));
    // What the author may do next is there: undo the last step, print.
    for (const char* tool : {"Undo", "Print"}) EXPECT_TRUE(toolAvailable(window, QLatin1String(tool))) << tool;
    screenshot(window, QStringLiteral("richtext-author"));
    clickTool(window, QStringLiteral("Save"));
    clickTool(window, QStringLiteral("Exit"));
  });
  clickTool(w, QStringLiteral("NewRTF"));
  forgetModals();
  const QString written = storedFile(inst, name);
  EXPECT_TRUE(written.startsWith(QStringLiteral("{\\rtf1"))) << written.left(200).toStdString();
  EXPECT_TRUE(written.contains(text)) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("\\b"))) << written.toStdString();

  w = program.logOffAndLogOn(QStringLiteral("jdoe"), QStringLiteral("jdoe"));
  ASSERT_NE(w, nullptr);
  selectDraft(w, name);
  QString shown;
  whenModal(QStringLiteral("frmEditor"), [&](QWidget* window) {
    auto* box = qobject_cast<QTextEdit*>(child(window, QStringLiteral("rtbEditor")));
    if (!box) return;
    shown = box->toPlainText();
    QTextCursor at(box->document());
    at.setPosition(2);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" [Read only]"))) << window->windowTitle().toStdString();
    EXPECT_FALSE(toolAvailable(window, QStringLiteral("Save")));
    click(box);
    QTest::keyClicks(box, QStringLiteral("changed"));
    screenshot(window, QStringLiteral("richtext-reader"));
    MessageBoxes boxes;
    clickTool(window, QStringLiteral("Exit"));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
  });
  clickTool(w, QStringLiteral("DocumentRead"));
  forgetModals();
  EXPECT_EQ(shown.trimmed(), text);
  EXPECT_EQ(storedFile(inst, name), written);
}

}  // namespace
