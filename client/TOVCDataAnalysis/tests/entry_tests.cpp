// The registration entry object and folders, both engines: the views of a data structure from
// the data database with the schema of the table they name, the placeholder view, the state
// names in two languages, and the read-only registration folders.
#include <gtest/gtest.h>

#include "client/TOVCDataAnalysis/tests/registrationfixture.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

namespace {

using registrationtest::RegistrationTest;
using TOVCDataAnalysis::Application;

class Entry : public RegistrationTest {};

QStringList schemaNames(com::Session& s) {
  QStringList out;
  for (const auto& row : client::schemas(s, QStringLiteral("TOVCDataAnalysis")).get(QStringLiteral("entity")))
    out << row.Name;
  return out;
}

TEST_P(Entry, ViewsOfADataStructureLoadTheSchemaOfTheTableTheFirstViewNames) {
  TOVCView::Views* views = app->views(folder, kDataStructure);
  ASSERT_EQ(views->Count(), 3);
  EXPECT_EQ(views->Item(1)->ObjectSQL, table);
  EXPECT_TRUE(schemaNames(session()).contains(QStringLiteral("JXNotifyApprover")));
  EXPECT_EQ(app->views(0, 0, false), views);  // not reloaded
  // Read without arguments: data structure 0 has no views, and its table does not exist.
  auto* placeholder = static_cast<TOVCView::Views*>(com::toObject(com::get(app.get(), u"Views")));
  ASSERT_EQ(placeholder->Count(), 1);
  EXPECT_EQ(placeholder->Item(1)->Key, QStringLiteral("Key0"));
  EXPECT_EQ(placeholder->Item(1)->Caption, QStringLiteral("No view available"));
  EXPECT_EQ(placeholder->Item(1)->Position, 1);
  EXPECT_EQ(schemaNames(session()), (QStringList{"Image", "Form", "SubmittedBy", "SubmittedDate"}));
  // A new entry object holds no views until it reads them, and leaves the session's Viewer.
  app->setViewer(true);
  auto fresh = com::createAs<Application>(QStringLiteral("TOVCDataAnalysis.Application"), session());
  EXPECT_EQ(fresh->views(0, 0, false), nullptr);
  EXPECT_TRUE(app->Viewer());
}

TEST_P(Entry, StateNamesInEnglishAndDanish) {
  const std::vector<std::pair<int, const char*>> english{{0, "Draft"}, {1, "Awaits approval"}, {2, "Rejected"},
                                                         {3, "Closed"}, {4, ""}, {-1, ""}};
  for (const auto& [state, text] : english) EXPECT_EQ(app->GetStatusText(state), QString::fromUtf8(text)) << state;
  app->setLanguageId(0);
  EXPECT_EQ(app->GetStatusText(1), QStringLiteral("Afventer godkendelse"));
  EXPECT_EQ(app->GetStatusText(3), QStringLiteral("Afsluttet"));
}

TEST_P(Entry, FoldersReportTheirTypeAndPictureAndCannotBeSaved) {
  // The registration root: the first registration folder at the top (the database brings one).
  const int root = servertest::scalar(cs(), QStringLiteral("SELECT MIN(SeqNumber) FROM TOVDocumentFolder WHERE "
                                                           "FolderType = 1 AND Folder = 0")).toInt();
  const int dynamic = servertest::insert(cs(), "TOVDocumentFolder", {{"Folder", root}, {"Name", "Dyn"}, {"FolderType", 2}});
  const int plain = servertest::insert(cs(), "TOVDocumentFolder", {{"Folder", 0}, {"Name", "Docs"}});
  TOVCDataAnalysis::Folders folders(session());
  const std::vector<std::tuple<int, int, int>> cases{{folder, 1, 100}, {dynamic, 2, 123}, {plain, 0, 1}};
  for (const auto& [n, type, image] : cases) {
    auto f = folders.findFolder(n);
    ASSERT_TRUE(f) << n;
    EXPECT_EQ(f->FolderType(), type) << n;
    EXPECT_EQ(f->Image(), image) << n;
    EXPECT_EQ(f->ObjectId(), 62);
  }
  EXPECT_FALSE(com::has(folders.findFolder(folder).get(), u"Save"));
  EXPECT_FALSE(com::has(folders.findFolder(folder).get(), u"Delete"));
  // Folder 0 lists below the registration root, and the root is written back.
  folders.setFolder(0);
  folders.view();
  EXPECT_EQ(folders.CollectionBase::Folder(), root);
  ASSERT_NE(root, 0);
  EXPECT_EQ(folders.find(dynamic)->Name(), QStringLiteral("Dyn"));
  // A folder's ConnectionString is the component's.
  auto f = folders.findFolder(folder);
  com::put(f.get(), u"ConnectionString", QStringLiteral("elsewhere"));
  EXPECT_EQ(app->ConnectionString(), QStringLiteral("elsewhere"));
  f->setConnectionString(cs());
  EXPECT_EQ(static_cast<TOVCDataAnalysis::Registrations*>(f->objectsObject())->Folder(), folder);
}

SORVANI_INSTANTIATE_ENGINES(Entry);

}  // namespace
