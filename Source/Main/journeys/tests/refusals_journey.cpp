// The refusals journey: what the program refuses it says, and what it shows is what is stored.
// A name longer than its field is refused with the field and its length named, nothing cut; the
// Status tab shows the stamps once a new document is saved; a refused folder rename leaves the
// old name in the tree, the list's header and the status bar, as in the database, and a rename
// that is kept shows everywhere; the start page shows a change made meanwhile, to the
// administrator and to jdoe.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/frmmain.h"

namespace {

using namespace journey;

const QString kDocuments = QStringLiteral("Documents");

// The line edit of that name in the window, or a failure.
QLineEdit* edit(QWidget* window, const QString& name) {
  auto* box = qobject_cast<QLineEdit*>(child(window, name));
  if (!box) ADD_FAILURE() << "no text box " << name.toStdString();
  return box;
}

// What the window shows of the folder listed: the list's header and the status bar's help pane.
QString header(frmMain* w) {
  for (const QLabel* l : w->findChildren<QLabel*>())
    if (l->objectName() == QLatin1String("lblSubtitle") && l->isVisible()) return l->text();
  return {};
}
QString status(frmMain* w) { return w->listPage()->statusText(); }

QString folderNames(const Installation& inst) {
  return inst.scalar(QStringLiteral("SELECT group_concat(Name, ',') FROM (SELECT Name FROM TOVDocumentFolder ORDER BY SeqNumber)")).toString();
}

TEST(Journey, refusals) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  inst.addUser(QStringLiteral("jdoe"), QStringLiteral("Jane Doe"), QStringLiteral("jdoe"));
  inst.grant(QStringLiteral("Users"), 27, 1);  // she reads the news
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);

  // A 400-character name: refused, naming the field and its length, the box keeping all of it;
  // shortened, it saves, and the Status tab then shows who made it and when.
  ASSERT_NE(openNode(w, 17, {kDocuments}), nullptr);
  const QString tooLong(400, QLatin1Char('n'));
  QStringList told;
  QString keptInBox, createdBy, created;
  whenModal(QStringLiteral("frmOpenObject"), [&](QWidget* window) {
    type(window, QStringLiteral("txtId"), QStringLiteral("QM-09"));
    type(window, QStringLiteral("txtName"), tooLong);
    {
      MessageBoxes boxes(QStringLiteral("Ok"));
      clickTool(window, QStringLiteral("Save"));
      told = boxes.texts;
    }
    if (QLineEdit* name = edit(window, QStringLiteral("txtName"))) keptInBox = name->text();
    EXPECT_EQ(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocument")).toInt(), 0);
    type(window, QStringLiteral("txtName"), QStringLiteral("Hygiene plan"));
    {
      MessageBoxes boxes(QStringLiteral("Ok"));
      clickTool(window, QStringLiteral("Save"));
      EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
    }
    auto* tabs = qobject_cast<QTabWidget*>(child(window, QStringLiteral("tabObject")));
    if (tabs) click(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
    if (QLineEdit* by = edit(window, QStringLiteral("txtCreatedBy"))) createdBy = by->text();
    if (QLineEdit* at = edit(window, QStringLiteral("txtCreated"))) created = at->text();
    screenshot(window, QStringLiteral("refusals-status-tab"));
    clickTool(window, QStringLiteral("Close"));
  });
  clickTool(w, QStringLiteral("New"));
  forgetModals();
  EXPECT_EQ(told, QStringList{QStringLiteral("'Name' takes at most 100 characters, and the text typed has 400. Nothing was "
                                             "saved: shorten the text and save again.")});
  EXPECT_EQ(keptInBox, tooLong);
  EXPECT_EQ(createdBy, QStringLiteral("Admin: Admin"));
  EXPECT_FALSE(created.isEmpty());
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT Name FROM TOVDocument WHERE Id = 'QM-09'")).toString(), QStringLiteral("Hygiene plan"));
  // The list behind the window shows the document once it is closed.
  EXPECT_GT(findRow(list(w), QStringLiteral("Hygiene plan")), 0);

  // Renames: refused for a name taken and for a name too long, the old name shown everywhere;
  // a rename that is kept shows everywhere.
  ASSERT_NE(newFolder(w, 17, {kDocuments}, QStringLiteral("Alpha")), nullptr);
  QTreeWidgetItem* beta = newFolder(w, 17, {kDocuments}, QStringLiteral("Beta"));
  ASSERT_NE(beta, nullptr);
  EXPECT_EQ(header(w), QStringLiteral("Beta"));
  EXPECT_EQ(status(w), QStringLiteral("Beta: 0 object(s)"));
  EXPECT_EQ(rename(w, beta, QStringLiteral("Alpha")), QStringList{QStringLiteral("A Folder by that name already exists")});
  EXPECT_EQ(rename(w, beta, tooLong),
            QStringList{QStringLiteral("'Name' takes at most 100 characters, and the text typed has 400. Nothing was "
                                       "saved: shorten the text and save again.")});
  for (const QString& shown : {beta->text(0), header(w)}) EXPECT_EQ(shown, QStringLiteral("Beta"));
  EXPECT_EQ(status(w), QStringLiteral("Beta: 0 object(s)"));
  EXPECT_EQ(folderNames(inst), QStringLiteral("Documents,Registrations,Alpha,Beta"));
  EXPECT_TRUE(rename(w, beta, QStringLiteral("Gamma")).isEmpty());
  for (const QString& shown : {beta->text(0), header(w)}) EXPECT_EQ(shown, QStringLiteral("Gamma"));
  EXPECT_EQ(status(w), QStringLiteral("Gamma: 0 object(s)"));
  EXPECT_EQ(folderNames(inst), QStringLiteral("Documents,Registrations,Alpha,Gamma"));
  // A name typed at once into the label edited again after a refusal is kept as well, and so is
  // the next rename.
  EXPECT_EQ(rename(w, beta, QStringLiteral("Alpha"), QStringLiteral("Delta")),
            QStringList{QStringLiteral("A Folder by that name already exists")});
  for (const QString& shown : {beta->text(0), header(w)}) EXPECT_EQ(shown, QStringLiteral("Delta"));
  EXPECT_EQ(folderNames(inst), QStringLiteral("Documents,Registrations,Alpha,Delta"));
  EXPECT_EQ(rename(w, beta, tooLong, QStringLiteral("Epsilon")).size(), 1);
  EXPECT_EQ(folderNames(inst), QStringLiteral("Documents,Registrations,Alpha,Epsilon"));
  EXPECT_TRUE(rename(w, beta, QStringLiteral("Gamma")).isEmpty());
  EXPECT_EQ(folderNames(inst), QStringLiteral("Documents,Registrations,Alpha,Gamma"));
  // A name with markup shows its tags, in the header and in the status bar alike.
  const QString tags = QStringLiteral("<b>Gamma</b> <i>plans</i>");
  EXPECT_TRUE(rename(w, beta, tags).isEmpty());
  for (const char* name : {"lblSubtitle", "Help"}) {
    const QLabel* shown = nullptr;
    for (const QLabel* l : w->findChildren<QLabel*>())
      if (l->objectName() == QLatin1String(name) && l->isVisible()) shown = l;
    ASSERT_NE(shown, nullptr) << name;
    EXPECT_EQ(shown->textFormat(), Qt::PlainText) << name;
    EXPECT_TRUE(shown->text().startsWith(tags)) << name << ": " << shown->text().toStdString();
  }
  screenshot(w, QStringLiteral("refusals-markup"));

  // The start page shows a news item made after it was first shown.
  clickTool(w, QStringLiteral("StartPage"));
  QTextBrowser* start = waitForStartPage(w);
  ASSERT_NE(start, nullptr);
  EXPECT_FALSE(start->toPlainText().contains(QStringLiteral("Inspection on Friday")));
  ASSERT_NE(openNode(w, 27, {}), nullptr);
  whenModal(QStringLiteral("frmOpenObject"), [](QWidget* window) {
    type(window, QStringLiteral("txtHeadline"), QStringLiteral("Inspection on Friday"));
    clickTool(window, QStringLiteral("SaveAndClose"));
  });
  clickTool(w, QStringLiteral("New"));
  forgetModals();
  clickTool(w, QStringLiteral("StartPage"));
  start = waitForStartPage(w);
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->toPlainText().contains(QStringLiteral("Inspection on Friday"))) << start->toPlainText().toStdString();
  // jdoe's start page shows it too, and the news item she is told of opens.
  w = program.logOffAndLogOn(QStringLiteral("jdoe"), QStringLiteral("jdoe"));
  ASSERT_NE(w, nullptr);
  start = waitForStartPage(w);
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->toPlainText().contains(QStringLiteral("Inspection on Friday"))) << start->toPlainText().toStdString();
  bool opened = false;
  whenModal(QStringLiteral("frmOpenObject"), [&opened](QWidget* window) {
    opened = qobject_cast<QLineEdit*>(child(window, QStringLiteral("txtHeadline")))->text() == QStringLiteral("Inspection on Friday");
    clickTool(window, QStringLiteral("Close"));
  });
  clickLink(start, QStringLiteral("Inspection on Friday"));
  forgetModals();
  EXPECT_TRUE(opened);
  screenshot(w, QStringLiteral("refusals"));
}

}  // namespace
