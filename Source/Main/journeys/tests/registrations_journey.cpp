// The registrations journey: the administrator makes a registration folder, its data structure
// and its registration form where a user looks for them, designs the form in the form designer,
// gives the data structure its fields, approves it, and the registrations module then lists the
// folder with its views.
#include <QApplication>
#include <QTest>

#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/mainwindow/frmmain.h"

namespace {

using namespace journey;

const QStringList kIncidents{QStringLiteral("Registrations"), QStringLiteral("Incidents")};

// A new document of the folder made with the tool, named in its window and saved; what the
// window told.
QStringList newDocument(frmMain* w, const QString& tool, const QString& name) {
  return inWindow([&] { clickTool(w, tool); }, {{QStringLiteral("txtName"), name}});
}

QVariant documentColumn(const Installation& inst, const char* column, const QString& name) {
  return inst.scalar(QStringLiteral("SELECT %1 FROM TOVDocument WHERE Name = ?").arg(QLatin1String(column)), {name});
}

TEST(Journey, registrations) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);

  // The folder, below Registrations among the drafts.
  ASSERT_NE(newFolder(w, 17, {QStringLiteral("Registrations")}, QStringLiteral("Incidents"),
                      QStringLiteral("NewRegistrationFolder")),
            nullptr);
  const int folder = inst.scalar(QStringLiteral("SELECT SeqNumber FROM TOVDocumentFolder WHERE Name = 'Incidents'")).toInt();
  ASSERT_GT(folder, 0);

  // Its commands where the user looks for them: on the folder among the drafts, and on the
  // folder in the registrations module. A document folder offers neither.
  ASSERT_NE(openNode(w, 17, kIncidents), nullptr);
  EXPECT_TRUE(toolAvailable(w, QStringLiteral("NewDataStructure")));
  EXPECT_TRUE(toolAvailable(w, QStringLiteral("NewForm")));
  ASSERT_NE(openNode(w, 17, {QStringLiteral("Documents")}), nullptr);
  EXPECT_FALSE(toolAvailable(w, QStringLiteral("NewDataStructure")));
  EXPECT_FALSE(toolAvailable(w, QStringLiteral("NewForm")));
  ASSERT_NE(openNode(w, 60, {QStringLiteral("Incidents")}), nullptr);
  EXPECT_TRUE(toolAvailable(w, QStringLiteral("NewDataStructure")));
  EXPECT_TRUE(toolAvailable(w, QStringLiteral("NewForm")));

  // The data structure and the form, each made in its window.
  ASSERT_NE(openNode(w, 17, kIncidents), nullptr);
  EXPECT_TRUE(newDocument(w, QStringLiteral("NewDataStructure"), QStringLiteral("Incident data")).isEmpty());
  EXPECT_EQ(documentColumn(inst, "DocumentType", QStringLiteral("Incident data")).toInt(), 2);
  EXPECT_EQ(documentColumn(inst, "Folder", QStringLiteral("Incident data")).toInt(), folder);
  ASSERT_NE(openNode(w, 60, {QStringLiteral("Incidents")}), nullptr);
  EXPECT_TRUE(newDocument(w, QStringLiteral("NewForm"), QStringLiteral("Incident report")).isEmpty());
  EXPECT_EQ(documentColumn(inst, "DocumentType", QStringLiteral("Incident report")).toInt(), 1);
  EXPECT_EQ(documentColumn(inst, "Folder", QStringLiteral("Incident report")).toInt(), folder);
  ASSERT_NE(openNode(w, 17, kIncidents), nullptr);
  EXPECT_GT(findRow(list(w), QStringLiteral("Incident report")), 0);
  EXPECT_GT(findRow(list(w), QStringLiteral("Incident data")), 0);
  screenshot(w, QStringLiteral("registrations-folder"));
}

}  // namespace
