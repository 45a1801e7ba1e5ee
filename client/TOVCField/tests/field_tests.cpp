// The field component end to end, both engines: the list of a type with pictures and alignment
// texts, new fields and their defaults, names compared without regard to case, the folders that
// use a field, saves and their refusals, and deletes that never take a system field or a field
// in use.
#include <gtest/gtest.h>

#include "client/common/testing/clienttest.h"
#include "client/TOVCField/application.h"
#include "client/TOVCField/field.h"
#include "client/TOVCField/folder.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "server/common/template/testing/datafixture.h"

namespace {

// Runs the field component against a test database on each engine. SetUp registers a query and a
// view on it, then creates the entry object and the field list that the tests share; without a
// database it stops early and leaves both null. The tests set the list's folder to choose a field
// type and then view, add, save or delete. Rows that Save would not produce, such as system
// fields, are inserted straight into the table by stored, and results are checked both in the
// objects and by counting rows.
class Fields : public clienttest::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    if (!db().available()) return;
    // Lists only first array elements whose names begin with T, which is why the listed rows are
    // named that way. The order by name makes positions in the list predictable.
    servertest::addQuery(QStringLiteral("Test_Fields"),
                         QStringLiteral("SELECT * FROM TOVField WHERE FieldType = :Number AND ArrayIndex = 1 AND "
                                        "Name LIKE 'T%' ORDER BY Name"));
    addView(70, userNumber(), 1, QStringLiteral("All"), QStringLiteral("Test_Fields"));
    app = com::createAs<TOVCField::Application>(QStringLiteral("TOVCField.Application"), session());
    app->Views();
    fields = std::make_unique<TOVCField::Fields>(session());
  }
  // Folder and type get the same number, since a field folder stands for a field type. An
  // alignment left out is stored as Null.
  std::int32_t stored(const QString& name, int type, bool system = false, const QVariant& alignment = {}) {
    return servertest::insert(cs(), "TOVField", {{"Folder", type}, {"Name", name}, {"FieldType", type}, {"ArrayIndex", 1},
                                                 {"SystemField", system}, {"Alignment", alignment}});
  }
  std::unique_ptr<TOVCField::Application> app;
  std::unique_ptr<TOVCField::Fields> fields;
};

// The form in which a caller sees error 1002: 0x80040000 + 0x3EA = 0x800403EA, negative as a
// signed number.
const std::int32_t kInvalid = static_cast<std::int32_t>(0x80040000u + 1002);

TEST_P(Fields, PicturesByTypeAndSystemFieldAndAlignmentTexts) {
  // Types 0 and 7 lie just outside the picture tables and must give 0 instead of an element beyond
  // their ends.
  const std::vector<std::tuple<int, bool, int>> images{{1, false, 103}, {1, true, 113}, {2, false, 104}, {2, true, 115},
                                                       {3, false, 106}, {3, true, 114}, {4, false, 105}, {4, true, 112},
                                                       {5, false, 107}, {5, true, 116}, {6, false, 117}, {6, true, 118},
                                                       {7, false, 0},   {0, true, 0}};
  for (const auto& [type, system, image] : images) EXPECT_EQ(TOVCField::fieldImage(type, system), image) << type;

  // Listed: type 6 as system and user field; alignments 0, 1, 2, 3 and Null.
  const QVariant null;
  // Each entry holds name, system flag, alignment, expected picture and expected text, with
  // nullptr for no text. The entries must stay in name order, because position i of the list is
  // compared with listed[i - 1].
  const std::vector<std::tuple<const char*, bool, QVariant, int, const char*>> listed{
      {"TA", true, 0, 118, "Left"}, {"TB", false, 1, 117, "Right"},  {"TC", false, 2, 117, "Center"},
      {"TD", false, 3, 117, nullptr}, {"TE", false, null, 117, nullptr}};
  for (const auto& [name, system, alignment, image, text] : listed) stored(QString::fromLatin1(name), 6, system, alignment);
  fields->setFolder(6);
  ASSERT_TRUE(fields->View(app.get()));
  // An assertion that ends the test, since the loop below reads positions 1 to 5 without checking
  // them.
  ASSERT_EQ(fields->Count(), 5);
  for (int i = 1; i <= 5; ++i) {
    const auto& [name, system, alignment, image, text] = listed[i - 1];
    TOVCField::Field& f = *fields->at(i);
    EXPECT_EQ(f.Name(), QString::fromLatin1(name));
    EXPECT_EQ(f.Image(), image) << name;
    const QVariant shown = f.TOVProperties().Item(QStringLiteral("AlignmentText"))->Value();
    if (text)
      EXPECT_EQ(shown.toString(), QString::fromLatin1(text)) << name;
    else
      EXPECT_FALSE(shown.isValid()) << name;
  }
  // The texts are looked up when the list is built, so the change of language shows only after
  // another View. Position 2 is TB with alignment 1, whose text is now the Danish one.
  app->setLanguageId(0);
  fields->View(app.get());
  EXPECT_EQ(fields->at(2)->TOVProperties().Item(QStringLiteral("AlignmentText"))->Value().toString(), QStringLiteral("Højre"));
  EXPECT_EQ(fields->at(1)->ToString(), QStringLiteral("TA"));
  EXPECT_EQ(fields->at(1)->ObjectId(), 71);
  // One that no list built has no picture.
  EXPECT_EQ(fields->findObject(fields->at(1)->SeqNumber())->Image(), 0);
}

TEST_P(Fields, NewFieldsTakeTheFoldersTypeAndTheDisplayDefaults) {
  struct Case {
    int folder;
    int type;
    QVariant size;
  };
  // Only folder 1 gives a new field a Size; in folders 2 and 3 the value stays unset.
  for (const Case& c : std::vector<Case>{{1, 1, 20}, {3, 3, QVariant()}, {2, 2, QVariant()}}) {
    fields->setFolder(c.folder);
    // The 5 differs from every folder used here, so a type taken from the argument would fail the
    // next check.
    auto* f = static_cast<TOVCField::Field*>(fields->Add(QStringLiteral("TNew"), 5));
    EXPECT_EQ(f->FieldType(), c.type);
    EXPECT_EQ(f->SeqNumber(), 0);
    EXPECT_EQ(f->ArrayIndex(), 1);
    EXPECT_EQ(f->TOVProperties().Item(QStringLiteral("DisplayHeight"))->Value().toInt(), 1);
    EXPECT_EQ(f->TOVProperties().Item(QStringLiteral("DisplayWidth"))->Value().toInt(), 20);
    EXPECT_EQ(f->TOVProperties().Item(QStringLiteral("Size"))->Value(), c.size) << c.folder;
  }
  // 300 does not fit the byte that holds a field type, so add raises overflow, number 6.
  fields->setFolder(300);
  EXPECT_EQ(numberOf([&] { fields->add(); }), 6);
  // Add made this list the Qt parent of the new fields but did not enter them in it, so the count
  // is still 0.
  EXPECT_EQ(fields->Count(), 0);
}

TEST_P(Fields, NamesAreTheSameWithoutRegardToCase) {
  // A first letter outside ASCII shows that the comparison folds more than A to Z.
  stored(QStringLiteral("Æble"), 1);
  TOVCField::Field f(session());
  for (const char* name : {"æBLE", "ÆBLE", "Æble"}) EXPECT_TRUE(f.FieldAlreadyExists(QString::fromUtf8(name), isServer())) << name;
  // The name must match whole and literally: a beginning is not enough, a quote must not break the
  // statement, and a percent sign must not act as a wildcard that matches Æble.
  for (const char* name : {"Æbl", "O'Brien", "%"}) EXPECT_FALSE(f.FieldAlreadyExists(QString::fromUtf8(name), isServer())) << name;
}

TEST_P(Fields, SaveRefusesAnEmptyOrOverlongNameAndNeverWritesSystemField) {
  fields->setFolder(1);
  auto f = fields->add();
  EXPECT_EQ(numberOf([&] { f->Save(QStringLiteral("TNamed")); }), kInvalid);  // the held name counts
  EXPECT_EQ(f->Name(), QString());
  // The count taken here shows that the refused save below adds no row.
  const int before = servertest::count(cs(), "TOVField");
  f->setName(QString(256, u'x'));
  EXPECT_EQ(numberOf([&] { f->Save(); }), kInvalid);
  EXPECT_EQ(servertest::count(cs(), "TOVField"), before);
  // TFirst only gets the object past the check for an empty name; the row is stored under the name
  // given to Save.
  f->setName(QStringLiteral("TFirst"));
  // The flag is set in the object on purpose: the stored row must still read Null or 0.
  f->set("SystemField", true);
  f->Save(QStringLiteral("TRenamed"));
  ASSERT_GT(f->SeqNumber(), 0);
  EXPECT_EQ(f->ModifiedBy(), QStringLiteral("tu: Test User"));
  EXPECT_EQ(servertest::count(cs(), "TOVField", "Name = 'TRenamed' AND (SystemField IS NULL OR SystemField = 0)"), 1);
}

TEST_P(Fields, InUseByNamesThreeFoldersAndDeleteRefusesSystemFieldsAndFieldsInUse) {
  fields->setFolder(1);
  auto plain = fields->add(QStringLiteral("TPlain"));
  plain->Save();
  EXPECT_EQ(plain->InUseBy(), QString());
  // An array of three: its further elements go with it.
  for (int i = 2; i <= 3; ++i)
    servertest::insert(cs(), "TOVField", {{"Folder", 1}, {"Name", QStringLiteral("TPlain%1").arg(i)}, {"FieldType", 1},
                                          {"ArrayIndex", i}, {"Parent", plain->SeqNumber()}});
  auto used = fields->add(QStringLiteral("TUsed"));
  used->Save();
  // Four folders in mixed order: the answer is sorted and stops at three names, so Delta is left
  // out.
  for (const char* name : {"Delta", "Alpha", "Charlie", "Bravo"}) {
    // Use is found through a chain: the registration folder, a document in it, and a link from
    // that document to the field.
    const int reg = servertest::insert(cs(), "TOVDocumentFolder", {{"Folder", 0}, {"FolderType", 1}, {"Name", name}});
    const int doc = servertest::insert(cs(), "TOVDocument", {{"Folder", reg}, {"DocumentType", 2}, {"Version", 1}});
    servertest::link(cs(), "TOVRegistrationField", {{"Registration", doc}, {"Field", used->SeqNumber()}});
  }
  EXPECT_EQ(used->InUseBy(), QStringLiteral("Alpha\r\nBravo\r\nCharlie\r\n"));
  const int system = stored(QStringLiteral("TSystem"), 1, true);
  auto sys = fields->findObject(system);
  // The object's own flag does not decide: the stored row does.
  sys->set("SystemField", false);
  EXPECT_EQ(numberOf([&] { sys->Delete(); }), kInvalid);
  EXPECT_EQ(numberOf([&] { used->Delete(); }), kInvalid);
  EXPECT_EQ(servertest::count(cs(), "TOVField", "Name IN ('TSystem', 'TUsed')"), 2);
  plain->Delete();
  // The pattern covers TPlain, TPlain2 and TPlain3, so 0 means that the whole array is gone.
  EXPECT_EQ(servertest::count(cs(), "TOVField", "Name LIKE 'TPlain%'"), 0);
  // Never saved, so its SeqNumber is 0 and Delete returns before it asks the server anything.
  auto never = fields->add(QStringLiteral("TNever"));
  EXPECT_NO_THROW(never->Delete());
}

SORVANI_INSTANTIATE_ENGINES(Fields);

}  // namespace
