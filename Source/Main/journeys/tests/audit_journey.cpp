// The audit journey: the administrator makes a news item and jdoe, who may edit news, changes
// it; the administrator opens the operation log: the list names jdoe's change in one line of
// text and the entry, opened, shows who made it and its changes as a table of plain texts (a
// headline with markup shows its tags), read-only. An entry whose changes are a long text (a
// rejection's reason) shows it whole: line by line, in a box that scrolls.
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTableWidget>

#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/mainwindow/frmmain.h"

namespace {

using namespace journey;

const QString kFirst = QStringLiteral("<b>Audit</b> next week");
const QString kSecond = QStringLiteral("Audit on Monday");

// The news item's window from New or from its row, its headline typed, Save and close.
void headline(frmMain* w, int row, const QString& text) {
  whenModal(QStringLiteral("frmOpenObject"), [text](QWidget* window) {
    type(window, QStringLiteral("txtHeadline"), text);
    clickTool(window, QStringLiteral("SaveAndClose"));
  });
  if (row == 0) {
    clickTool(w, QStringLiteral("New"));
  } else {
    clickRow(list(w), row);
    doubleClickRow(list(w), row);
  }
  forgetModals();
}

// The texts of the table's rows, cells joined by "|".
QStringList rowsOf(const QTableWidget* table) {
  QStringList out;
  for (int r = 0; table && r < table->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c) cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
    out << cells.join(u'|');
  }
  return out;
}

TEST(Journey, audit) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  inst.addUser(QStringLiteral("jdoe"), QStringLiteral("Jane Doe"), QStringLiteral("jdoe"));
  inst.grant(QStringLiteral("Users"), 27, 3);  // she edits the news
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);

  // A news item made by the administrator, its headline changed by jdoe.
  ASSERT_NE(openNode(w, 27, {}), nullptr);
  headline(w, 0, kFirst);
  w = program.logOffAndLogOn(QStringLiteral("jdoe"), QStringLiteral("jdoe"));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(openNode(w, 27, {}), nullptr);
  const int item = findRow(list(w), kFirst);
  ASSERT_GT(item, 0);
  headline(w, item, kSecond);
  ASSERT_EQ(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TOVNews WHERE HeadLine = ?"), {kSecond}).toInt(), 1);
  w = program.logOffAndLogOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);

  // The log's list: the change in one line, no markup.
  ASSERT_NE(openNode(w, 41, {QStringLiteral("Operations")}), nullptr);
  const QString line = QStringLiteral("Headline: %1 \u2192 %2").arg(kFirst, kSecond);
  const int row = findRow(list(w), line);
  ASSERT_GT(row, 0) << "no log row reads " << line.toStdString();
  screenshot(w, QStringLiteral("audit-list"));

  // The entry opened: who changed it, its changes as a table, nothing to save.
  QStringList rows, header;
  QString by;
  whenModal(QStringLiteral("frmOpenObject"), [&](QWidget* window) {
    EXPECT_FALSE(toolAvailable(window, QStringLiteral("Save")));
    if (auto* user = qobject_cast<QLineEdit*>(child(window, QStringLiteral("txtOperatedBy")))) by = user->text();
    auto* table = qobject_cast<QTableWidget*>(child(window, QStringLiteral("tblChanges")));
    rows = rowsOf(table);
    for (int c = 0; table && c < table->columnCount(); ++c) header << table->horizontalHeaderItem(c)->text();
    screenshot(window, QStringLiteral("audit"));
    clickTool(window, QStringLiteral("Close"));
  });
  clickRow(list(w), row);
  doubleClickRow(list(w), row);
  forgetModals();
  EXPECT_EQ(by, QStringLiteral("jdoe - Jane Doe"));
  EXPECT_EQ(header, (QStringList{QStringLiteral("Property"), QStringLiteral("Changed from"), QStringLiteral("Changed to")}));
  EXPECT_TRUE(rows.contains(QStringLiteral("Headline|%1|%2").arg(kFirst, kSecond))) << rows.join(u'\n').toStdString();
}

// A rejection's reason of many lines, as the log keeps a sentence: the entry shows every line,
// and the box scrolls to the last one.
TEST(Journey, auditLongChanges) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  QStringList lines;
  for (int n = 1; n <= 30; ++n) lines << QStringLiteral("Reason %1: the section needs another look.").arg(n);
  const QString changes = QStringLiteral("<html><body><p>Rejected by Jane Doe</p><p>") +
                          lines.join(QStringLiteral("<br>")) + QStringLiteral("</p></body></html>");
  inst.execute(QStringLiteral("INSERT INTO TOVLog (Folder, ObjectString, ObjectType, Object, OperationDate, OperatedBy, "
                              "Operation, Changes) VALUES (1, 'Cleaning', 1, 1, ?, 'jdoe - Jane Doe', 24, ?)"),
               {QDateTime::currentDateTime(), changes});
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(openNode(w, 41, {QStringLiteral("Operations")}), nullptr);
  const int row = findRow(list(w), QStringLiteral("Cleaning"));
  ASSERT_GT(row, 0);
  QString shown;
  bool scrolls = false, reachesEnd = false, grown = false;
  whenModal(QStringLiteral("frmOpenObject"), [&](QWidget* window) {
    auto* box = qobject_cast<QPlainTextEdit*>(child(window, QStringLiteral("txtChangesSentence")));
    if (box) {
      shown = box->toPlainText();
      scrolls = box->verticalScrollBar()->maximum() > 0;
      click(box);
      QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
      reachesEnd = box->verticalScrollBar()->value() > 0 && box->textCursor().atEnd() &&
                   box->cursorRect().bottom() <= box->viewport()->height();
      // A larger window gives the box its room.
      const int before = box->height();
      window->resize(window->width() + 200, window->height() + 300);
      waitFor([&] { return box->height() > before + 200; }, 2s);
      grown = box->height() > before + 200;
    }
    screenshot(window, QStringLiteral("audit-long-changes"));
    clickTool(window, QStringLiteral("Close"));
  });
  clickRow(list(w), row);
  doubleClickRow(list(w), row);
  forgetModals();
  EXPECT_EQ(shown, QStringLiteral("Rejected by Jane Doe\n") + lines.join(u'\n'));
  EXPECT_TRUE(scrolls);
  EXPECT_TRUE(reachesEnd);
  EXPECT_TRUE(grown);
}

}  // namespace
