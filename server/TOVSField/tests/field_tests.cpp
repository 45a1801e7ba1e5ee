// The field server: an array field goes with its elements and the document links of both; the
// registration folders that use a field, at most three; names compared without regard to case
// in all six languages; a field folder goes with its fields unless it has subfolders.
#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "server/TOVSField/application.h"
#include "server/TOVSField/field.h"
#include "server/TOVSField/fields.h"
#include "server/TOVSField/folder.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"

namespace {

using servertest::codeOf;

// Tests the field classes against a real database, once for each engine. SetUp inserts two
// folders, an array field whose three elements are spread over both, and a plain field, and links
// all four to document 5. The tests address these rows by the numbers kept in the members, pass
// the server a client object made by object(), and then count what is left with rows() and
// links().
class Fields : public servertest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Without a database nothing can be inserted, so the row numbers stay 0.
    if (!db().available()) return;
    folder = servertest::insert(cs(), "TOVFieldFolder", {{"Folder", 0}, {"Name", "Measures"}});
    other = servertest::insert(cs(), "TOVFieldFolder", {{"Folder", 0}, {"Name", "Other"}});
    array = field("Parts", folder, 1);
    element2 = field("Parts2", folder, 2, array);
    element3 = field("Parts3", other, 3, array);  // an element filed in another folder
    plain = field("Æble", folder, 1);
    for (int f : {array, element2, element3, plain}) servertest::link(cs(), "TOVDocumentField", {{"Document", 5}, {"Field", f}});
  }
  // A parent of 0 is stored as NULL, which marks a field that is no further element of an array.
  // No Modified stamp is written, and the date-limited search below relies on that. Id is the
  // first three letters, so all elements of the array share "Par".
  int field(const QString& name, int in, int index, int parent = 0, int type = 1) {
    return servertest::insert(cs(), "TOVField",
                              {{"Folder", in}, {"Name", name}, {"FieldType", type}, {"ArrayIndex", index},
                               {"Parent", parent ? QVariant(parent) : QVariant()}, {"Id", name.left(3)},
                               {"Description", "about " + name}});
  }
  // LogOperations is on so that a delete leaves the log row the array test counts. Folder tests
  // pass 72 as the object id in place of the field's 71.
  std::unique_ptr<servertest::Object> object(int seq, int objectId = 71) {
    auto o = std::make_unique<servertest::Object>(cs(), objectId);
    o->with("SeqNumber", seq).with("LogOperations", true);
    return o;
  }
  int links(int f) { return servertest::count(cs(), "TOVDocumentField", "Field = ?", {f}); }
  int rows(int f) { return servertest::count(cs(), "TOVField", "SeqNumber = ?", {f}); }
  int folder = 0, other = 0, array = 0, element2 = 0, element3 = 0, plain = 0;
};

TEST_P(Fields, AnArrayFieldGoesWithItsElementsAndTheirDocumentLinks) {
  TOVSField::Field().Delete(object(array).get(), cs());
  for (int f : {array, element2, element3}) {
    EXPECT_EQ(rows(f), 0) << f;
    EXPECT_EQ(links(f), 0) << f;
  }
  // One row and one link of the plain field make 2: the delete did not reach beyond the array.
  EXPECT_EQ(rows(plain) + links(plain), 2);
  // Three field rows went, but the log has one entry for the whole delete.
  EXPECT_EQ(servertest::logRows(cs(), 2), 1);
}

TEST_P(Fields, InUseByNamesAtMostThreeFoldersOnceEach) {
  TOVSField::Field f;
  // SetUp linked the field in TOVDocumentField only. InUseBy reads TOVRegistrationField, so the
  // answer is still empty.
  EXPECT_EQ(f.InUseBy(object(plain).get()), QString());
  // Four names, inserted out of order, show both the sorting and the limit: Delta comes fourth and
  // is left out.
  for (const char* name : {"Delta", "Alpha", "Charlie", "Bravo"}) {
    const int reg = servertest::insert(cs(), "TOVDocumentFolder", {{"Folder", 2}, {"FolderType", 1}, {"Name", name}});
    // Two versions in each folder give two joined rows per name. Without the grouping the first
    // three rows would be Alpha, Alpha, Bravo.
    for (int version = 1; version <= 2; ++version) {
      const int doc = servertest::insert(cs(), "TOVDocument", {{"Folder", reg}, {"DocumentType", 2}, {"Version", version}});
      servertest::link(cs(), "TOVRegistrationField", {{"Registration", doc}, {"Field", plain}});
    }
  }
  EXPECT_EQ(f.InUseBy(object(plain).get()), QStringLiteral("Alpha\r\nBravo\r\nCharlie\r\n"));
}

TEST_P(Fields, NamesAreComparedWithoutRegardToCase) {
  TOVSField::Field f;
  servertest::Object o(cs());
  for (const char* name : {"Æble", "æBLE", "ÆBLE", "parts"}) EXPECT_TRUE(f.FieldAlreadyExists(&o, name, isServer())) << name;
  // A prefix, a different spelling, a stray quote and a wildcard must all fail: the whole name is
  // compared, and no character in it has a special meaning.
  for (const char* name : {"Æbl", "Ae ble", "Parts'", "%"}) EXPECT_FALSE(f.FieldAlreadyExists(&o, name, isServer())) << name;
  field("O'Brien", folder, 1);
  EXPECT_TRUE(f.FieldAlreadyExists(&o, "o'brien", isServer()));
  TOVSField::Application app;
  // The text occurs in both Name and Description of the plain field, which still counts as one
  // row.
  EXPECT_EQ(app.Search(cs(), "æble", {}, false, isServer(), false).RecordCount(), 1);
  const auto since = server::ModifiedRange::fromClause(" AND (Modified >= '2000-01-01')");
  EXPECT_EQ(app.Search(cs(), "ÆBLE", since, false, isServer(), false).RecordCount(), 0);  // inserted without stamps
  // Anything after the date condition makes fromClause raise 1002 instead of passing the text on
  // to the SQL.
  EXPECT_EQ(codeOf([] { server::ModifiedRange::fromClause(" AND (Modified >= '2000-01-01') OR 1=1"); }), 1002);
}

TEST_P(Fields, SystemFieldsAreThoseOfTheFieldsType) {
  // The loop looks for this row by its number and checks the type of each row it meets, so other
  // system fields of type 5 in the database do not disturb the test.
  const int mine = servertest::insert(cs(), "TOVField", {{"Folder", 5}, {"Name", "JXChoice"}, {"FieldType", 5}, {"SystemField", 1}});
  servertest::Object o(cs());
  o.with("FieldType", 5);
  ado::Recordset rs = TOVSField::Field().GetSystemFields(&o);
  bool found = false;
  for (; !rs.Eof(); rs.MoveNext()) {
    EXPECT_EQ(rs.value("FieldType").toInt(), 5);
    EXPECT_NE(rs.value("SystemField").toInt(), 0);
    found = found || rs.value("SeqNumber").toInt() == mine;
  }
  EXPECT_TRUE(found);
}

TEST_P(Fields, AFolderGoesWithItsFieldsUnlessItHasSubfolders) {
  const int sub = servertest::insert(cs(), "TOVFieldFolder", {{"Folder", folder}, {"Name", "Sub"}});
  TOVSField::Folder folders;
  EXPECT_EQ(codeOf([&] { folders.Delete(object(folder, 72).get(), cs(), 70); }), 1007);
  // The refused delete must leave the fields in place.
  EXPECT_EQ(rows(array) + rows(plain), 2);
  servertest::scalar(cs(), "DELETE FROM TOVFieldFolder WHERE SeqNumber = ?", {sub});
  // Rights for the same folder number under two modules: the delete for module 70 may take only
  // its own.
  for (int module : {70, 14})
    servertest::insert(cs(), "TOVUserRights",
                       {{"Folder", 1}, {"FolderOrNot", 1}, {"ObjectNo", folder}, {"ModuleNo", module}, {"RightsType", 1}});
  folders.Delete(object(folder, 72).get(), cs(), 70);
  // element3 is filed in the other folder, yet it goes too, because its Parent is the array field
  // in the deleted one.
  for (int f : {array, element2, element3, plain}) EXPECT_EQ(rows(f) + links(f), 0) << f;
  EXPECT_EQ(servertest::count(cs(), "TOVFieldFolder", "SeqNumber = ?", {folder}), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVUserRights", "ObjectNo = ?", {folder}), 1);  // module 14's stays
}

TEST_P(Fields, TheListHasNoFallbackAndTheSearchLooksInNameIdAndDescription) {
  TOVSField::Fields list;
  EXPECT_THROW(list.View(folder, "View_NoSuchList", cs()), com::Error);
  servertest::addQuery("Test_FieldsOfFolder",
                       "SELECT TOVField.*, TOVFieldFolder.Name AS FolderName FROM TOVField LEFT JOIN TOVFieldFolder "
                       "ON TOVField.Folder = TOVFieldFolder.SeqNumber WHERE TOVField.Folder = :Number");
  // Measures holds Parts, Parts2 and Æble; the filter on ArrayIndex drops Parts2 and leaves 2.
  EXPECT_EQ(list.View(folder, "Test_FieldsOfFolder", cs(), "Name DESC", "ArrayIndex = 1").RecordCount(), 2);
  // The search starts at folder 0, above both folders, and its text occurs only in Description.
  ado::Recordset found = list.Search(0, "Test_FieldsOfFolder", cs(), {}, "about parts");
  EXPECT_EQ(found.RecordCount(), 3);  // Parts and Parts2 in Measures, Parts3 in Other
  EXPECT_EQ(found.value("FolderName").toString(), "Measures");
}

SORVANI_INSTANTIATE_ENGINES(Fields);

}  // namespace
