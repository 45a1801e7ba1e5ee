// Roles and qualifications, the two policies of the linked-records template, through one set of
// cases on both engines: save checks and refusals, reference lists (users without their secrets,
// Null folder names in the root), lists that keep Null, the user-relation search, and deletes
// that take the links along.
#include <gtest/gtest.h>

#include "client/TOVCQualification/qualification.h"
#include "client/TOVCRole/role.h"
#include "client/common/testing/clienttest.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

namespace {

// What a case needs to know of one module.
struct RoleModule {
  using App = TOVCRole::Application;
  using Entity = TOVCRole::Role;
  using List = TOVCRole::Roles;
  static constexpr const char* progId = "TOVCRole.Application";
  static constexpr const char* table = "TOVRole";
  // The module number is also the program folder of its views and the suffix that keeps its test
  // users apart.
  static constexpr int module = 5, objectId = 4;
  // Where the two modules differ: whether an entity has a FolderName property, and whether a view
  // without building still empties the list.
  static constexpr bool hasFolderName = false, emptiesBeforeView = true;
  static constexpr const char* usersMark = "RoleUsers";
  static constexpr const char* otherMark = "RoleQualifications";
  // The user link and the other module's link, by this module's column.
  static constexpr const char* userLink = "TOVRoleUser";
  // The same column name serves in both link tables: Role in TOVRoleUser and Role in
  // TOVQualificationRole.
  static constexpr const char* ownColumn = "Role";
  static constexpr const char* otherTable = "TOVQualification";
  static constexpr const char* otherColumn = "Qualification";
  // Sorted by name, so that the root user a-root comes before b-office and the case can check the
  // first row.
  static ado::Recordset users(Entity& e) { return e.RoleUserReferences(QStringLiteral("Name ASC")); }
  static ado::Recordset others(Entity& e) { return e.RoleQualificationReferences(); }
  static bool usersMarked(Entity& e) { return e.RoleUsers(); }
  static bool otherMarked(Entity& e) { return e.RoleQualifications(); }
};

// Has the same member names as RoleModule, which is all the templated cases rely on; a new
// constant or accessor has to be added to both. The accessors hide the different method names of
// the two entities.
struct QualificationModule {
  using App = TOVCQualification::Application;
  using Entity = TOVCQualification::Qualification;
  using List = TOVCQualification::Qualifications;
  static constexpr const char* progId = "TOVCQualification.Application";
  static constexpr const char* table = "TOVQualification";
  static constexpr int module = 11, objectId = 10;
  static constexpr bool hasFolderName = true, emptiesBeforeView = false;
  static constexpr const char* usersMark = "QualUsers";
  static constexpr const char* otherMark = "QualRoles";
  static constexpr const char* userLink = "TOVQualificationUser";
  static constexpr const char* ownColumn = "Qualification";
  static constexpr const char* otherTable = "TOVRole";
  static constexpr const char* otherColumn = "Role";
  static ado::Recordset users(Entity& e) { return e.QualificationUserReferences(QStringLiteral("Name ASC")); }
  static ado::Recordset others(Entity& e) { return e.QualificationRoleReferences(); }
  static bool usersMarked(Entity& e) { return e.QualificationsUsers(); }
  static bool otherMarked(Entity& e) { return e.QualificationRoles(); }
};

// The link table between a role and a qualification.
const QString kRoleQualification = QStringLiteral("TOVQualificationRole");

// Each case is a member template, written once and compiled for either module.
class Linked : public clienttest::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    if (!db().available()) return;
    // Each table gets two list queries: a plain one, which has no mark columns at all, and one
    // that reports the users mark as Null and the other mark as 1. The views below start with the
    // plain one; listsKeepNull switches to the second.
    for (const char* t : {"TOVRole", "TOVQualification"}) {
      addFolderQuery(QStringLiteral("Test_%1").arg(QLatin1String(t)), QLatin1String(t));
      // The marks as a list query reports them: a count, Null when there is none.
      servertest::addQuery(QStringLiteral("Test_Marked%1").arg(QLatin1String(t)),
                           QStringLiteral("SELECT t.*, NULL AS %2, 1 AS %3 FROM %1 t WHERE t.Folder = :Number")
                               .arg(QLatin1String(t), QLatin1String(t == QStringLiteral("TOVRole") ? "RoleUsers" : "QualUsers"),
                                    QLatin1String(t == QStringLiteral("TOVRole") ? "RoleQualifications" : "QualRoles")));
    }
    addView(5, userNumber(), 1, QStringLiteral("All"), QStringLiteral("Test_TOVRole"));
    addView(11, userNumber(), 1, QStringLiteral("All"), QStringLiteral("Test_TOVQualification"));
  }

  // Creates the entry object by its ProgID and reads its views at once, so the views must already
  // be stored.
  template <class M>
  std::unique_ptr<typename M::App> app() {
    auto a = com::createAs<typename M::App>(QString::fromLatin1(M::progId), session());
    a->Views();
    return a;
  }
  // Goes through the client's own add and Save, so the entity returned has its record number and
  // stamps.
  template <class M>
  std::unique_ptr<typename M::Entity> saved(const QString& id, const QString& name, std::int32_t folder = 0) {
    typename M::List list(session());
    list.setFolder(folder);
    auto e = list.add(id, name);
    e->Save();
    return e;
  }
  // A user whose Id and name are unique to the module's case.
  template <class M>
  std::int32_t user(const QString& id, std::int32_t folder) {
    // Both modules run in one test on the same database: holder becomes holder5 for roles and
    // holder11 for qualifications.
    const QString unique = id + QString::number(M::module);
    // Password and picture are filled so that a reference list that passed them on would be
    // noticed.
    return servertest::insert(cs(), QStringLiteral("TOVUser"),
                              {{"Folder", folder}, {"Id", unique}, {"Name", unique}, {"PassWord", QStringLiteral("secret")},
                               {"Picture", QByteArray("picture")},
                               {"EmployeeOrNot", true}});
  }

  template <class M>
  void saveChecksAndRefusals();
  template <class M>
  void referenceLists();
  template <class M>
  void listsKeepNull();
  template <class M>
  void searchesAndDelete();
};

template <class M>
void Linked::saveChecksAndRefusals() {
  auto a = app<M>();
  EXPECT_EQ(a->ProgramFolder(), M::module);
  // One pair has an empty Id, the other an empty name, so each check is met alone.
  for (const auto& [id, name] : {std::pair{QString(), QStringLiteral("n")}, std::pair{QStringLiteral("i"), QString()}}) {
    typename M::List list(session());
    auto e = list.add(id, name);
    // Caught by hand because the text of the error is checked along with its number.
    try {
      e->Save();
      ADD_FAILURE() << "an empty Id or Name was saved";
    } catch (const com::Error& err) {
      EXPECT_EQ(err.number(), com::vbObjectError + 1002);
      EXPECT_EQ(err.description(), QStringLiteral("Invalid value"));
    }
  }
  // Relies on nothing having been stored in this module's table yet, so it has to stay ahead of
  // the first successful save.
  EXPECT_EQ(servertest::count(cs(), QLatin1String(M::table)), 0);

  auto e = saved<M>(QStringLiteral("X1"), QStringLiteral("First"));
  EXPECT_GT(e->SeqNumber(), 0);
  EXPECT_EQ(e->ObjectId(), M::objectId);
  EXPECT_EQ(e->ToString(), QStringLiteral("X1 - First"));
  EXPECT_EQ(e->CreatedBy(), QStringLiteral("tu: Test User"));
  // Item gives null for a property that does not exist, so the comparison holds for both modules:
  // absent for roles, present for qualifications.
  EXPECT_EQ(e->TOVProperties().Item(QStringLiteral("FolderName")) != nullptr, M::hasFolderName);
  // The marks are display-only: never written.
  EXPECT_TRUE(e->TOVProperties().Item(QLatin1String(M::usersMark))->UserDefined());
  EXPECT_EQ(e->TOVProperties().Item(QLatin1String(M::otherMark))->TovType(), 3);

  // The row was saved a moment ago, and a new stamp within the same second could look unchanged.
  // An old stamp makes the next save differ for certain; both copies are read after it.
  exec(cs(), QStringLiteral("UPDATE %1 SET Modified = ? WHERE SeqNumber = ?").arg(QLatin1String(M::table)),
       {QDateTime(QDate(2020, 1, 1), QTime(8, 0)), e->SeqNumber()});
  typename M::List list(session());
  auto first = list.findObject(e->SeqNumber());
  auto second = list.findObject(e->SeqNumber());
  first->Save();
  try {
    second->Save();
    ADD_FAILURE() << "a stale save went through";
  } catch (const com::Error& err) {
    EXPECT_EQ(err.number(), com::vbObjectError + 1006);
    EXPECT_EQ(err.description(),
              QStringLiteral("The Object was changed since you edited it! Your changes will not be saved."));
  }
  exec(cs(), QStringLiteral("DELETE FROM %1 WHERE SeqNumber = ?").arg(QLatin1String(M::table)), {e->SeqNumber()});
  // A row that is gone has its own number, 1005, apart from the 1006 of a row that was changed.
  EXPECT_EQ(servertest::codeOf([&] { first->Save(); }), 1005);
}

template <class M>
void Linked::referenceLists() {
  app<M>();
  typename M::List list(session());
  // Not saved, so it has no record number to look up; both lists must come back empty rather than
  // fail.
  auto fresh = list.add(QStringLiteral("N"), QStringLiteral("New"));
  EXPECT_EQ(M::users(*fresh).RecordCount(), 0);
  EXPECT_EQ(M::others(*fresh).RecordCount(), 0);

  auto e = saved<M>(QStringLiteral("X2"), QStringLiteral("Second"));
  const std::int32_t folder =
      servertest::insert(cs(), QStringLiteral("TOVUserFolder"), {{"Folder", 0}, {"Name", QLatin1String(M::table)}});
  // One user in the root and one in a folder: only the first must have a Null folder name.
  const std::int32_t inRoot = user<M>(QStringLiteral("a-root"), 0);
  const std::int32_t inFolder = user<M>(QStringLiteral("b-office"), folder);
  for (const std::int32_t u : {inRoot, inFolder})
    servertest::link(cs(), QLatin1String(M::userLink), {{M::ownColumn, e->SeqNumber()}, {"TOVUser", u}});
  const std::int32_t other =
      servertest::insert(cs(), QLatin1String(M::otherTable), {{"Folder", 0}, {"Id", QStringLiteral("O")}, {"Name", QStringLiteral("Other")}});
  // The two modules fill the same link table from opposite ends: the role run stores its entity
  // under Role and the other record under Qualification, and the qualification run does the
  // reverse.
  servertest::link(cs(), kRoleQualification, {{M::ownColumn, e->SeqNumber()}, {M::otherColumn, other}});

  ado::Recordset users = M::users(*e);
  ASSERT_EQ(users.RecordCount(), 2);
  EXPECT_EQ(users.value(QStringLiteral("Id")).toString(), QStringLiteral("a-root") + QString::number(M::module));
  EXPECT_TRUE(com::isNull(users.value(QStringLiteral("FolderName"))));  // a user in the root
  // The recordset already stands on its first row, so the walk starts without moving and covers
  // both users.
  for (; !users.Eof(); users.MoveNext()) {
    EXPECT_NE(users.value(QStringLiteral("PassWord")).toString(), QStringLiteral("secret"));
    // Either form of a missing value will do: Null or empty.
    EXPECT_TRUE(com::isNull(users.value(QStringLiteral("Picture"))) || com::isEmpty(users.value(QStringLiteral("Picture"))));
  }
  ado::Recordset others = M::others(*e);
  ASSERT_EQ(others.RecordCount(), 1);
  EXPECT_EQ(others.value(QStringLiteral("Name")).toString(), QStringLiteral("Other"));
  EXPECT_TRUE(com::isNull(others.value(QStringLiteral("FolderName"))));
}

template <class M>
void Linked::listsKeepNull() {
  auto a = app<M>();
  auto e = saved<M>(QStringLiteral("X3"), QStringLiteral("Third"));
  // Written behind the client's back, since its own save would stamp the row.
  exec(cs(), QStringLiteral("UPDATE %1 SET Description = NULL, Modified = NULL WHERE SeqNumber = ?")
                 .arg(QLatin1String(M::table)),
       {e->SeqNumber()});
  typename M::List list(session());
  ASSERT_TRUE(list.view(a.get()));
  ASSERT_EQ(list.Count(), 1);
  auto* listed = list.find(e->SeqNumber());
  EXPECT_TRUE(com::isNull(listed->TOVProperties().Item(QStringLiteral("Modified"))->BeforeValue()));
  // 94 is the Visual Basic error for an invalid use of Null.
  EXPECT_EQ(servertest::codeOf([&] { listed->Modified(); }), 94);  // Null, not a date made of ""
  EXPECT_EQ(listed->Description(), QString());  // a text reads Null as ""
  EXPECT_TRUE(M::usersMarked(*listed));  // no such column in this list: empty, not Null
  EXPECT_EQ(list.findObject(e->SeqNumber())->Folder(), 0);

  // Without building: the role list is emptied anyway, the qualification list keeps its objects.
  auto rs = list.view(a.get(), false);
  ASSERT_TRUE(rs);
  // The rows are returned even though no objects are built from them.
  EXPECT_FALSE(rs->Eof());
  EXPECT_EQ(list.Count(), M::emptiesBeforeView ? 0 : 1);

  // A list query whose marks report Null (nothing linked) and a value.
  exec(applCs(), QStringLiteral("UPDATE TOVView SET ObjectSQL = ? WHERE ProgramFolder = ?"),
       {QStringLiteral("Test_Marked%1").arg(QLatin1String(M::table)), M::module});
  // The view's query was changed in the table while a still holds the views it read at the start.
  // Quit comes first so that the next view call uses the new query.
  a->Quit();
  ASSERT_TRUE(list.view(a.get()));
  ASSERT_EQ(list.Count(), 1);
  // Looked up again, because the list has been rebuilt since listed was found. The query gives
  // Null for the users mark and 1 for the other, so one reads false and the other true.
  EXPECT_FALSE(M::usersMarked(*list.find(e->SeqNumber())));
  EXPECT_TRUE(M::otherMarked(*list.find(e->SeqNumber())));
}

template <class M>
void Linked::searchesAndDelete() {
  auto a = app<M>();
  auto e = saved<M>(QStringLiteral("X4"), QStringLiteral("Fourth"));
  const std::int32_t u = user<M>(QStringLiteral("holder"), 0);
  servertest::link(cs(), QLatin1String(M::userLink), {{M::ownColumn, e->SeqNumber()}, {"TOVUser", u}});
  // 77 is no record that this case inserts; the link row is enough here. A real record in the
  // other module's table would remain after the role run and upset the count of 0 that the
  // qualification run expects of that table.
  servertest::link(cs(), kRoleQualification, {{M::ownColumn, e->SeqNumber()}, {M::otherColumn, 77}});

  EXPECT_EQ(a->SearchUserRelations(QString::number(u), QString()).RecordCount(), 1);
  // The condition is added to the search for the user; no row is stamped that late, so the one
  // match disappears.
  EXPECT_EQ(a->SearchUserRelations(QString::number(u), QStringLiteral(" AND (Modified >= '2999-01-01')")).RecordCount(), 0);
  // The user arrives as text but must be a number: anything else is a type mismatch, 13. A
  // condition that begins with OR is refused with 1002.
  EXPECT_EQ(servertest::codeOf([&] { a->SearchUserRelations(QStringLiteral("1 OR 1=1"), QString()); }), 13);
  EXPECT_EQ(servertest::codeOf([&] { a->SearchUserRelations(QString::number(u), QStringLiteral(" OR 1=1")); }), 1002);
  // A piece from the middle of Fourth, so the search must match inside a name and not only at its
  // start.
  ado::Recordset found = a->Search(QStringLiteral("ourt"), QString());
  ASSERT_EQ(found.RecordCount(), 1);
  EXPECT_EQ(found.value(QStringLiteral("Id")).toString(), QStringLiteral("X4"));

  typename M::List list(session());
  auto unsaved = list.add(QStringLiteral("U"), QStringLiteral("Unsaved"));
  EXPECT_NO_THROW(unsaved->Delete());  // nothing stored: no server call
  e->Delete();
  // Only e was ever stored, so deleting it leaves the table empty, and both kinds of link must
  // have gone with it.
  EXPECT_EQ(servertest::count(cs(), QLatin1String(M::table)), 0);
  EXPECT_EQ(servertest::count(cs(), QLatin1String(M::userLink)), 0);
  EXPECT_EQ(servertest::count(cs(), kRoleQualification), 0);
  EXPECT_EQ(e->Name(), QStringLiteral("Fourth"));  // the object keeps its values
  EXPECT_GT(servertest::logRows(cs(), 2), 0);
}

// The braces end each SCOPED_TRACE with its own run, so a failure names the right module. An
// ASSERT that fails leaves only the member template it is in, and the second module still runs.
// Rows left by the role run are visible to the qualification run.
#define BOTH_MODULES(check)              \
  {                                      \
    SCOPED_TRACE("roles");               \
    check<RoleModule>();                 \
  }                                      \
  {                                      \
    SCOPED_TRACE("qualifications");      \
    check<QualificationModule>();        \
  }

TEST_P(Linked, SavesRefuseEmptyIdsAndNamesAndStaleOrDeletedRows) { BOTH_MODULES(saveChecksAndRefusals) }
TEST_P(Linked, ReferenceListsComeByRecordNumberWithoutSecrets) { BOTH_MODULES(referenceLists) }
TEST_P(Linked, ListsKeepNullAndMarksTellNullApart) { BOTH_MODULES(listsKeepNull) }
TEST_P(Linked, SearchesTakeTypedValuesAndDeletesTakeTheLinks) { BOTH_MODULES(searchesAndDelete) }

// Gives the four cases their engines; without it they would not run.
SORVANI_INSTANTIATE_ENGINES(Linked);

}  // namespace
