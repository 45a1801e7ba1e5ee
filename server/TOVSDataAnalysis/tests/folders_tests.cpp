// Registration folders: the valid form and data structure of a folder (the newest approved row
// in force, none for a future ValidFrom or drafts only), the versions past draft, and the
// registration root, which Folders.View writes back into the caller's folder.
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/com/variant.h"
#include "server/TOVSDataAnalysis/folder.h"
#include "server/TOVSDataAnalysis/folders.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"

namespace {

class RegistrationFolders : public servertest::DataTest {
 protected:
  int folder(int parent, int type, const QString& name) {
    return servertest::insert(cs(), "TOVDocumentFolder", {{"Folder", parent}, {"FolderType", type}, {"Name", name}});
  }
  int document(int folder, int type, int parent, int stage, int daysFromNow) {
    return servertest::insert(cs(), "TOVDocument",
                              {{"Folder", folder}, {"DocumentType", type}, {"Parent", parent}, {"Stage", stage},
                               {"Version", 1}, {"ValidFrom", QDateTime::currentDateTime().addDays(daysFromNow)}});
  }
  std::unique_ptr<servertest::Object> object(int seq) {
    auto o = std::make_unique<servertest::Object>(cs());
    o->with("SeqNumber", seq);
    return o;
  }
};

TEST_P(RegistrationFolders, TheFormAndDataStructureInForceAreTheNewestValidOnes) {
  const int f = folder(0, 1, "Incidents");
  document(f, 1, 900, 2, -10);
  const int newer = document(f, 1, 900, 2, -2);   // two approved versions of one form, both in force
  document(f, 1, 900, 1, -1);                      // its draft
  const int structure = document(f, 2, 901, 2, -3);
  document(f, 2, 901, 4, -20);                     // historic
  document(f, 2, 901, 1, -1);                      // draft
  TOVSDataAnalysis::Folder rf;
  EXPECT_EQ(rf.GetForm(object(f).get()), newer);
  EXPECT_EQ(rf.GetDataStructure(object(f).get()), structure);
  EXPECT_EQ(rf.GetAllButDraftRegistrations(object(f).get()).RecordCount(), 2);

  const int later = folder(0, 1, "Audits");
  document(later, 1, 902, 2, 5);  // approved, in force only from a future day
  document(later, 1, 903, 1, -5);  // a draft form
  EXPECT_EQ(rf.GetForm(object(later).get()), 0);
  EXPECT_EQ(rf.GetDataStructure(object(later).get()), 0);
  EXPECT_EQ(rf.GetRecordset(f, cs()).value("Name").toString(), "Incidents");
}

TEST_P(RegistrationFolders, TheRootIsTheFirstRegistrationFolderAndIsWrittenBack) {
  TOVSDataAnalysis::Folders folders;
  servertest::scalar(cs(), "DELETE FROM TOVDocumentFolder WHERE FolderType = 1");  // the shipped root
  std::int32_t top = 0;
  EXPECT_EQ(folders.View(top, cs()).RecordCount(), 0);  // no registration root: nothing
  EXPECT_EQ(top, 0);

  const int root = folder(0, 1, "Zeta root");
  folder(0, 1, "Alpha root");
  folder(root, 1, "Zulu");
  folder(root, 0, "Alpha");
  EXPECT_EQ(folders.GetFolder(0, cs()), root);
  ado::Recordset below = folders.View(top, cs());
  EXPECT_EQ(top, root);
  ASSERT_EQ(below.RecordCount(), 2);
  EXPECT_EQ(below.value("Name").toString(), "Alpha");  // by name, whatever its type
  std::int32_t leaf = below.value("SeqNumber").toInt();
  EXPECT_EQ(folders.View(leaf, cs()).RecordCount(), 0);
  EXPECT_EQ(folders.GetFolder(leaf, cs()), 0);
}

SORVANI_INSTANTIATE_ENGINES(RegistrationFolders);

}  // namespace
