// The records journey: a requirement, a word, a news item and a field of each of the six field
// types, each made with New in its module, opened again from its list, changed and saved, and
// deleted, as the administrator of a new installation does it.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>

#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/mainwindow/frmmain.h"

namespace {

using namespace journey;

// One kind of record and where it is made.
struct Record {
  int program;
  QStringList folder;        // the folder it lives in (empty: the program's root)
  QString newTool;           // the tool that makes it
  QString table;             // its table, to check what was stored
  QString titleField;        // the field that names it in the list
  QList<QPair<QString, QString>> typed;  // what is typed into the new record's window
  QString changedField, changedColumn, changedValue;  // what is changed when it is reopened
  QString deleteTool = QStringLiteral("Delete");
  QString where;             // the row's condition in its table (the record's own values)
};

int stored(const Installation& inst, const Record& r) {
  return inst.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(r.table, r.where)).toInt();
}

void walk(frmMain* w, const Installation& inst, const Record& r) {
  SCOPED_TRACE(r.table.toStdString() + " " + r.where.toStdString());
  const QString title = r.typed.first().second;
  // Made.
  ASSERT_NE(openNode(w, r.program, r.folder), nullptr);
  EXPECT_TRUE(inWindow([&] { clickTool(w, r.newTool); }, r.typed).isEmpty());
  EXPECT_EQ(stored(inst, r), 1);
  ASSERT_NE(openNode(w, r.program, r.folder), nullptr);
  int row = findRow(list(w), title);
  ASSERT_GT(row, 0) << title.toStdString();
  // Opened again from its list, changed.
  clickRow(list(w), row);
  EXPECT_TRUE(inWindow([&] { doubleClickRow(list(w), row); }, {{r.changedField, r.changedValue}}).isEmpty());
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(r.changedColumn, r.table, r.where)).toString(),
            r.changedValue);
  // Deleted (under its new title when that was changed).
  const QString shown = r.changedField == r.titleField ? r.changedValue : title;
  row = findRow(list(w), shown);
  ASSERT_GT(row, 0) << shown.toStdString();
  clickRow(list(w), row);
  {
    MessageBoxes yes(QStringLiteral("Yes"));
    clickTool(w, r.deleteTool);
    EXPECT_EQ(yes.texts.size(), 1) << yes.texts.join(u'|').toStdString();
  }
  EXPECT_EQ(stored(inst, r), 0);
  EXPECT_EQ(findRow(list(w), shown), 0);
}

TEST(Journey, records) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  inst.addUser(QStringLiteral("jdoe"), QStringLiteral("Jane Doe"), QStringLiteral("jdoe"));
  inst.grant(QStringLiteral("Users"), 27, 1);  // she reads the news
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);

  // A new installation has no requirement or word-list folders: the first one is made at the root.
  ASSERT_NE(newFolder(w, 14, {}, QStringLiteral("Standards")), nullptr);
  ASSERT_NE(newFolder(w, 8, {}, QStringLiteral("Terms")), nullptr);

  walk(w, inst,
       {14, {QStringLiteral("Standards")}, QStringLiteral("New"), QStringLiteral("TOVRequirement"), QStringLiteral("txtName"),
        {{QStringLiteral("txtName"), QStringLiteral("Traceable batches")},
         {QStringLiteral("txtId"), QStringLiteral("REQ-7.5")},
         {QStringLiteral("txtRequirement"), QStringLiteral("Every batch can be traced to its raw materials.")}},
        QStringLiteral("txtRequirement"), QStringLiteral("Requirement"), QStringLiteral("Every batch is traced within one hour."),
        QStringLiteral("Delete"), QStringLiteral("Id = 'REQ-7.5'")});
  walk(w, inst,
       {8, {QStringLiteral("Terms")}, QStringLiteral("New"), QStringLiteral("TOVWordlist"), QStringLiteral("txtName"),
        {{QStringLiteral("txtName"), QStringLiteral("Deviation")}, {QStringLiteral("txtId"), QStringLiteral("DEV")}},
        QStringLiteral("txtName"), QStringLiteral("Name"), QStringLiteral("Deviation report"), QStringLiteral("Delete"),
        QStringLiteral("Id = 'DEV'")});
  walk(w, inst,
       {27, {}, QStringLiteral("New"), QStringLiteral("TOVNews"), QStringLiteral("txtHeadline"),
        {{QStringLiteral("txtHeadline"), QStringLiteral("Audit next week")},
         {QStringLiteral("txtDescription"), QStringLiteral("The certification audit starts on Monday.")}},
        QStringLiteral("txtHeadline"), QStringLiteral("HeadLine"), QStringLiteral("Audit on Monday"), QStringLiteral("Delete"),
        // The body is rich text; its plain twin holds the words.
        QStringLiteral("DescriptionText = 'The certification audit starts on Monday.'")});

  // A field of each type, in the folder of its type.
  const struct {
    const char* folder;
    const char* tool;
    const char* name;
    int type;
  } fields[] = {{"String", "NewStringField", "BatchNumber", 1},     {"Integer", "NewIntField", "Pieces", 2},
                {"Decimal", "NewRealField", "Temperature", 3},      {"Date", "NewDateField", "ProducedOn", 4},
                {"Enumeration", "NewEnumField", "Shift", 5},        {"Boolean", "NewBooleanField", "Released", 6}};
  for (const auto& f : fields) {
    const QString name = QString::fromLatin1(f.name);
    walk(w, inst,
         {70, {QString::fromLatin1(f.folder)}, QString::fromLatin1(f.tool), QStringLiteral("TOVField"), QStringLiteral("txtName"),
          {{QStringLiteral("txtName"), name}, {QStringLiteral("txtCaption"), name + QStringLiteral(" caption")}},
          QStringLiteral("txtCaption"), QStringLiteral("Caption"), name + QStringLiteral(" as shown"), QStringLiteral("DeleteField"),
          QStringLiteral("Name = '%1' AND FieldType = %2").arg(name).arg(f.type)});
  }

  // A folder's properties: its description typed and kept.
  ASSERT_NE(openNode(w, 14, {QStringLiteral("Standards")}), nullptr);
  whenModal(QStringLiteral("frmProperties"), [](QWidget* dialog) {
    EXPECT_EQ(qobject_cast<QLabel*>(child(dialog, QStringLiteral("lblName")))->text(), QStringLiteral("Standards"));
    fill(dialog, QStringLiteral("txtDescription"), QStringLiteral("The standards the plant is certified to"));
    screenshot(dialog, QStringLiteral("records-properties"));
    clickButton(dialog, QStringLiteral("cmdOK"));
  });
  clickTool(w, QStringLiteral("Properties"));
  forgetModals();
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT Description FROM TOVRequirementFolder WHERE Name = 'Standards'")).toString(),
            QStringLiteral("The standards the plant is certified to"));

  // A registration folder, below Registrations among the drafts; the registrations list it.
  ASSERT_NE(newFolder(w, 17, {QStringLiteral("Registrations")}, QStringLiteral("Complaints"), QStringLiteral("NewRegistrationFolder")),
            nullptr);
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT FolderType FROM TOVDocumentFolder WHERE Name = 'Complaints'")).toInt(), 1);
  EXPECT_NE(openNode(w, 60, {QStringLiteral("Complaints")}), nullptr);

  // A news item that stays: jdoe reads it and can neither change nor delete it.
  ASSERT_NE(openNode(w, 27, {}), nullptr);
  EXPECT_TRUE(inWindow([&] { clickTool(w, QStringLiteral("New")); }, {{QStringLiteral("txtHeadline"), QStringLiteral("Canteen closed on Friday")}})
                  .isEmpty());
  w = program.logOffAndLogOn(QStringLiteral("jdoe"), QStringLiteral("jdoe"));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(openNode(w, 27, {}), nullptr);
  const int news = findRow(list(w), QStringLiteral("Canteen closed on Friday"));
  ASSERT_GT(news, 0);
  clickRow(list(w), news);
  EXPECT_FALSE(toolAvailable(w, QStringLiteral("Delete")));
  bool shown = false;
  whenModal(QStringLiteral("frmOpenObject"), [&shown](QWidget* window) {
    shown = true;
    EXPECT_FALSE(toolAvailable(window, QStringLiteral("Save")));
    clickTool(window, QStringLiteral("Close"));
  });
  doubleClickRow(list(w), news);
  forgetModals();
  EXPECT_TRUE(shown);
  screenshot(w, QStringLiteral("records"));
}

}  // namespace
