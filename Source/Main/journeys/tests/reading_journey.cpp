// The reading journey: the administrator turns required reading on through its settings page,
// approves a document, makes a handbook that holds it and gives it jdoe as a reader; jdoe logs
// on, finds the document among those she must read, and signs for reading it with her password;
// the administrator sees her read mark. The reading pane shows a typed description as typed.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "Source/Main/core/globals.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/mainwindow/frmmain.h"

namespace {

using namespace journey;

// A new folder below the program's root, named as the user types it over "New folder".
QTreeWidgetItem* newFolder(frmMain* w, int program, const QString& name) {
  if (!openNode(w, program, {})) return nullptr;
  clickTool(w, QStringLiteral("NewFolder"));
  frmFolders* panel = qobject_cast<frmFolders*>(w->mfrmCurrentFolders);
  QTreeWidget* tree = panel ? panel->tvwMain() : nullptr;
  QWidget* editor = tree ? tree->findChild<QLineEdit*>() : nullptr;
  if (!editor) {
    ADD_FAILURE() << "no new folder to name in program " << program;
    return nullptr;
  }
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, name);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  return openNode(w, program, {name});
}

TEST(Journey, reading) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  inst.addUser(QStringLiteral("jdoe"), QStringLiteral("Jane Doe"), QStringLiteral("jdoe"));
  inst.grant(QStringLiteral("Users"), 21, 1);  // she reads the valid documents
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);

  // Required reading on, through its page.
  ASSERT_NE(openSettingsNode(w, 30, QStringLiteral("DOCUMENTSREQUIREDREADINGSETUP")), nullptr);
  check(w->findChild<QWidget*>(QStringLiteral("frDocuments")), QStringLiteral("chkRequiredReading"), true);
  clickTool(w, QStringLiteral("Save"));
  EXPECT_TRUE(TOV::applicationSettings().RequiredReading);
  screenshot(w, QStringLiteral("reading-setting"));

  // A valid document: a draft approved at once (no advanced approval).
  ASSERT_NE(openNode(w, 17, {QStringLiteral("Documents")}), nullptr);
  whenModal(QStringLiteral("frmOpenObject"), [](QWidget* window) {
    type(window, QStringLiteral("txtId"), QStringLiteral("QM-10"));
    type(window, QStringLiteral("txtName"), QStringLiteral("Hygiene rules"));
    clickTool(window, QStringLiteral("SaveAndClose"));
  });
  clickTool(w, QStringLiteral("New"));
  forgetModals();
  const int row = findRow(list(w), QStringLiteral("Hygiene rules"));
  ASSERT_GT(row, 0);
  clickRow(list(w), row);
  approveSelected(w, QStringLiteral("Admin"));
  const QVariant doc = inst.scalar(QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Name = 'Hygiene rules' AND Stage = 2"));
  ASSERT_TRUE(doc.isValid() && !doc.isNull());

  // The handbook users show from the next log-on, with required reading on.
  w = program.logOffAndLogOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  // A handbook is made among the handbook copies; its documents and readers are its own.
  ASSERT_NE(newFolder(w, 25, QStringLiteral("Hygiene handbook")), nullptr);
  ASSERT_NE(openNode(w, 22, {QStringLiteral("Hygiene handbook")}), nullptr);
  whenModal(QStringLiteral("frmRelations"), [](QWidget* d) { relate(d, QStringLiteral("Hygiene rules")); });
  clickTool(w, QStringLiteral("AddDocument"));
  forgetModals();
  ASSERT_NE(openNode(w, 50, {QStringLiteral("Hygiene handbook")}), nullptr);
  whenModal(QStringLiteral("frmRelations"), [](QWidget* d) { relate(d, QStringLiteral("Jane Doe"), QStringLiteral("reading-readers")); });
  clickTool(w, QStringLiteral("AddUserToHandbook"));
  forgetModals();
  screenshot(w, QStringLiteral("reading-handbook"));

  // jdoe: the document is among those she must read; she signs for reading it.
  w = program.logOffAndLogOn(QStringLiteral("jdoe"), QStringLiteral("jdoe"));
  ASSERT_NE(w, nullptr);
  QTextBrowser* start = waitForStartPage(w);
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->toPlainText().contains(QStringLiteral("Documents that I must read (1)"))) << start->toPlainText().toStdString();
  ASSERT_NE(openNode(w, 21, {QStringLiteral("Documents")}), nullptr);
  const int valid = findRow(list(w), QStringLiteral("Hygiene rules"));
  ASSERT_GT(valid, 0);
  clickRow(list(w), valid);
  whenModal(QStringLiteral("frmAuthenticate"), [](QWidget* a) {
    type(a, QStringLiteral("txtPassword"), QStringLiteral("jdoe"));
    clickButton(a, QStringLiteral("cmdOK"));
  });
  {
    // She is told what she signed.
    MessageBoxes boxes(QStringLiteral("Ok"));
    clickTool(w, QStringLiteral("SignForReading"));
    forgetModals();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("You have signed that you have read 'Hygiene rules'.")});
    EXPECT_EQ(boxes.icons, QList<int>{3});
  }
  const QVariant jdoe = inst.scalar(QStringLiteral("SELECT SeqNumber FROM TOVUser WHERE Id = 'jdoe'"));
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TOVHandbookDocumentUser WHERE Document = ? AND TOVUser = ?"), {doc, jdoe})
                .toInt(),
            1);

  // The administrator sees her read mark among the handbook's readers.
  w = program.logOffAndLogOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(openNode(w, 50, {QStringLiteral("Hygiene handbook")}), nullptr);
  grid::ObjectGrid* readers = list(w);
  const int reader = findRow(readers, QStringLiteral("Jane Doe"));
  ASSERT_GT(reader, 0);
  const int signedColumn = readers->model()->columnOf(QStringLiteral("ReadDate"));
  ASSERT_GE(signedColumn, 0);
  const QString mark = readers->model()->index(readers->recordAt(reader) - 1, signedColumn).data().toString();
  EXPECT_FALSE(mark.trimmed().isEmpty());
  clickRow(readers, reader);
  screenshot(w, QStringLiteral("reading"));
}

}  // namespace

namespace {

using namespace journey;

// A description typed in the document's window, a tag among its words and a word made bold: the
// reading pane shows the words as typed, the bold word bold, and none of the stored RTF.
TEST(Journey, readingPane) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(openNode(w, 17, {QStringLiteral("Documents")}), nullptr);
  whenModal(QStringLiteral("frmOpenObject"), [](QWidget* window) {
    type(window, QStringLiteral("txtId"), QStringLiteral("QM-11"));
    type(window, QStringLiteral("txtName"), QStringLiteral("Glove rules"));
    QWidget* description = child(window, QStringLiteral("txtDescription"));
    type(description, QStringLiteral("Use <b>gloves</b> and "));
    // The keys go to the window in front, as a window manager keeps a modal window in front of
    // its owner (the bare offscreen platform can leave the owner active).
    waitFor([window] {
      if (QApplication::activeWindow() != window) window->activateWindow();
      return QApplication::activeWindow() == window;
    }, 5s);
    description->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(description, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(description, QStringLiteral("masks"));
    clickTool(window, QStringLiteral("SaveAndClose"));
  });
  clickTool(w, QStringLiteral("New"));
  forgetModals();
  const QString stored =
      inst.scalar(QStringLiteral("SELECT Description FROM TOVDocument WHERE Name = 'Glove rules'")).toString();
  ASSERT_TRUE(stored.startsWith(QStringLiteral("{\\rtf"))) << stored.toStdString();
  const int row = findRow(list(w), QStringLiteral("Glove rules"));
  ASSERT_GT(row, 0);
  clickRow(list(w), row);
  auto* pane = w->findChild<QTextBrowser*>(QStringLiteral("acxHTMLPreview"));
  ASSERT_NE(pane, nullptr);
  const QString shown = pane->toPlainText().trimmed();
  EXPECT_EQ(shown, QStringLiteral("Use <b>gloves</b> and masks"));
  QTextCursor at(pane->document());
  at.setPosition(static_cast<int>(shown.indexOf(QStringLiteral("gloves"))) + 1);
  EXPECT_LT(at.charFormat().fontWeight(), QFont::Bold);  // the typed tag is no markup
  at.setPosition(static_cast<int>(shown.indexOf(QStringLiteral("masks"))) + 1);
  EXPECT_GE(at.charFormat().fontWeight(), QFont::Bold);  // the word made bold is
  screenshot(w, QStringLiteral("reading-pane"));
}

}  // namespace
