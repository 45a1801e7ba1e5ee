// The named queries: the registry's checks, the runner's contract, and every query run on both
// engines against one small set of rows, giving the same columns in the same order.
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>

#include "helpers.h"
#include "platform/ado/command.h"
#include "platform/ado/errors.h"
#include "platform/com/variant.h"
#include "platform/schema/database.h"
#include "platform/schema/namedquery.h"
#include "seed.h"

namespace {

using schema::Kind;
using schema::NamedQueries;
using schematest::errorOf;
using schematest::text;

// Takes the expected columns from the schema description, so the contracts below follow a column
// added to a table. The table name must exist in that description, because the result is used
// without a test.
QStringList columnsOf(Kind k, const char* table) {
  QStringList out;
  for (const auto& c : schema::description(k).table(QLatin1String(table))->columns) out << c.name;
  return out;
}

// Lists the names by position, which lets a comparison catch a moved column as well as a missing
// one.
QStringList fieldNames(const ado::Recordset& rs) {
  QStringList out;
  for (int i = 0; i < rs.Fields().Count(); ++i) out << rs.Fields().Item(i).Name();
  return out;
}

// A stored-procedure command, as callers build one: the name and the parameters appended in order.
ado::Command storedProcedure(const QString& cs, const char* name, std::initializer_list<std::pair<const char*, int>> params) {
  ado::Command cmd;
  cmd.setActiveConnection(cs);
  cmd.setCommandType(ado::adCmdStoredProc);
  cmd.setCommandText(QLatin1String(name));
  // Each parameter goes in as an integer input, so this helper suits only queries whose parameters
  // are all whole numbers; execute() below takes types and sizes from the registry instead.
  for (const auto& [p, v] : params) cmd.appendParameter(QLatin1String(p), ado::adInteger, ado::adParamInput, 0, v);
  return cmd;
}

TEST(Registry, HoldsTheQueriesOfEachDatabase) {
  const NamedQueries& r = NamedQueries::instance();
  // An exact count: adding a query to the data database's description, or removing one, means
  // changing this number as well.
  EXPECT_EQ(r.queries(QStringLiteral("data")).size(), 135u);
  EXPECT_EQ(r.get(QStringLiteral("View_Databases")).database, QStringLiteral("tovdatabases"));
  // The name is given in lower case on purpose: lookup must not depend on letter case. find gives
  // a null pointer for a name it lacks, where get raises an error.
  EXPECT_NE(r.find(QStringLiteral("view_usersetting")), nullptr);
  EXPECT_EQ(r.get(QStringLiteral("View_ApplicationInfo")).database, QStringLiteral("tovapplications"));
  // Views come after the views they read.
  QStringList order;
  for (const auto* q : r.views(QStringLiteral("data"))) order << q->name;
  EXPECT_LT(order.indexOf(QStringLiteral("Get_Valid_Document")), order.indexOf(QStringLiteral("GetAll_Valid_Documents_Data")));
  EXPECT_LT(order.indexOf(QStringLiteral("GetAll_Valid_Documents_Data")), order.indexOf(QStringLiteral("View_HandbookAllValidDoc_Basic")));
  EXPECT_LT(order.indexOf(QStringLiteral("View_HandbookAllValidDoc_Basic")), order.indexOf(QStringLiteral("View_HandbookAllValidDoc")));
}

TEST(Registry, ParametersKeepTheOrderCallersBindThem) {
  const NamedQueries& r = NamedQueries::instance();
  // Joins the parameter names into one text, so that a missing, extra or moved parameter fails the
  // same single comparison. A query without parameters gives an empty text.
  const auto names = [&](const char* q) {
    QStringList out;
    for (const auto& p : r.get(QLatin1String(q)).parameters) out << p.name;
    return out.join(u',');
  };
  EXPECT_EQ(names("View_News"), QStringLiteral("UserNumber,Number"));
  EXPECT_EQ(names("View_DraftDoc"), QStringLiteral("UserNumber,Number"));
  // The user comes last here but first in View_News, so callers cannot rely on one fixed place for
  // it.
  EXPECT_EQ(names("GetPermission"), QStringLiteral("Number1,Number2,UserNumber"));
  EXPECT_EQ(names("View_MyFavorites"), QStringLiteral("UserNumber"));
  EXPECT_EQ(names("View_AllUsers"), QString());
  EXPECT_EQ(r.get(QStringLiteral("View_ApplicationInfo")).parameters.at(0).type, ado::adChar);
}

TEST(Registry, PutsTheParameterisedQueriesItReadsInFront) {
  // A query with parameters cannot be stored as a database view. The ones this query reads must
  // therefore travel with it as WITH clauses, while views without parameters are read by name.
  const QString sql = NamedQueries::instance().statement(QStringLiteral("View_DocUserAllHandbooksNotRead"), ado::Engine::SQLite);
  EXPECT_TRUE(sql.startsWith(QStringLiteral("WITH "))) << text(sql.left(60));
  EXPECT_TRUE(sql.contains(QStringLiteral("View_DocUserAllHandbooks AS (")));
  EXPECT_TRUE(sql.contains(QStringLiteral("View_Document_User_Read AS (")));
  EXPECT_FALSE(sql.contains(QStringLiteral("Get_Valid_Document AS (")));  // a view, read from the database
  // A query without parameters is selected from its view. PostgreSQL matches a quoted name letter
  // by letter, so the name has to be written in the lower case in which the view is stored.
  EXPECT_EQ(NamedQueries::instance().statement(QStringLiteral("View_UserRights"), ado::Engine::PostgreSQL),
            QStringLiteral("SELECT * FROM \"view_userrights\""));
}

TEST(Registry, AnUnknownNameIsAnErrorNeverSql) {
  const com::Error e = errorOf([] { NamedQueries::instance().get(QStringLiteral("TOVUser; DROP TABLE TOVUser")); });
  EXPECT_TRUE(ado::err::is(e, ado::err::ItemNotFound));
  fixture::Database db(fixture::Engine::SQLite);
  // The new database really has a TOVUser table, so the refusals below cannot come from a missing
  // table; they show that the name is looked up among the queries and not run as SQL.
  schema::createDatabase(Kind::Data, db.connectionString());
  // Three kinds of wrong name: an existing table, a name that merely looks like a query, and a
  // whole SQL statement.
  for (const char* name : {"TOVUser", "View_NoSuchQuery", "SELECT * FROM TOVUser"}) {
    const com::Error ce = errorOf([&] { storedProcedure(db.connectionString(), name, {}).Execute(); });
    EXPECT_TRUE(ado::err::is(ce, ado::err::ItemNotFound)) << name << ": " << text(ce.description());
  }
  ado::Connection c(db.connectionString());
  EXPECT_TRUE(ado::err::is(errorOf([&] { schema::runNamedQuery(c, QStringLiteral("TOVUser")); }), ado::err::ItemNotFound));
  // View_News takes two values and gets one. The error must list the expected parameters in their
  // order, so that a caller can see which one is missing.
  const com::Error count = errorOf([&] { schema::runNamedQuery(c, QStringLiteral("View_News"), {1}); });
  EXPECT_TRUE(ado::err::is(count, ado::err::InvalidArgument));
  EXPECT_TRUE(count.description().contains(QStringLiteral("UserNumber, Number"))) << text(count.description());
}

TEST(Registry, AResolverSetLaterIsKeptByLaterInstallsAndCreations) {
  // Answers as the plain registry does, in the SQL of the connection's engine. The test uses it
  // twice: wrapped in its own resolver, and to put the usual behaviour back at the end.
  const auto registry = [](const ado::Connection& c, const QString& name) -> std::optional<QString> {
    return NamedQueries::instance().statement(name, c.engine());
  };
  // The resolver is shared by the whole process. This one answers a single made-up name and passes
  // every other name on, so ordinary queries keep working while it is set.
  ado::setStoredQueryResolver([registry](const ado::Connection& c, const QString& name) -> std::optional<QString> {
    if (name == u"Test_Answer") return QStringLiteral("SELECT 42 AS Answer");
    return registry(c, name);
  });
  // Installing here, and creating a database below, are the two steps that could put the standard
  // resolver back. Test_Answer, which the registry does not hold, resolves afterwards only if both
  // left this one in place.
  schema::installNamedQueries();
  fixture::Database db(fixture::Engine::SQLite, QStringLiteral("tovapplications"));
  schema::createDatabase(Kind::Applications, db.connectionString());
  ado::Recordset rs = storedProcedure(db.connectionString(), "Test_Answer", {}).Execute();
  // Put back before the first ASSERT, because a failed ASSERT leaves the test at once and later
  // tests would then run with this resolver.
  ado::setStoredQueryResolver(registry);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.value(0).toInt(), 42);
}

// One deliberate mistake: the text to look for in the query file, the text to put in its place,
// and a part of the message that must come back.
struct BrokenQuery {
  const char* from;
  const char* to;
  const char* fault;
};

class BrokenQueries : public ::testing::TestWithParam<BrokenQuery> {};

TEST_P(BrokenQueries, AreRefusedNamingTheFault) {
  // The edit is made in a temporary copy of the schema folder, so the source tree stays as it is.
  fixture::TempDir dir;
  const QString schemaDir = schematest::copySchema(dir);
  const QString path = QDir(schemaDir).filePath(QStringLiteral("data.queries.json"));
  QByteArray content = schematest::readFile(path);
  // Without this check, a text that no longer occurs in the file would leave the copy unbroken,
  // and the test would fail later with a less telling message.
  ASSERT_TRUE(content.contains(GetParam().from)) << GetParam().from;
  content.replace(GetParam().from, GetParam().to);
  schematest::writeFile(path, content);
  // Loading alone must raise the error; no database is opened and no query is run.
  const com::Error e = errorOf([&] { NamedQueries::load(schemaDir); });
  EXPECT_TRUE(ado::err::is(e, ado::err::InvalidArgument)) << e.number();
  EXPECT_TRUE(e.description().contains(QLatin1String(GetParam().fault))) << text(e.description());
}

// The cases in order: an undeclared parameter, a declared but unused one, a query without
// parameters reading one that has them, a name used twice, and a read that leads back to the query
// itself. The search texts contain the file's line breaks and indentation, so laying out
// data.queries.json differently means changing them too.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenQueries,
    ::testing::Values(
        BrokenQuery{"WHERE TOVQualificationUser.TOVUser = :Number", "WHERE TOVQualificationUser.TOVUser = :Numbr",
                    "Relation_UserQual uses :Numbr"},
        BrokenQuery{"\"name\": \"View_DocShow_Words\",\n      \"comment\": \"The document rows that have word-list entries.\",\n      \"parameters\": []",
                    "\"name\": \"View_DocShow_Words\",\n      \"comment\": \"The document rows that have word-list entries.\",\n      \"parameters\": [{\"name\": \"Number\", \"type\": 3}]",
                    "View_DocShow_Words declares Number but does not use it"},
        BrokenQuery{"FROM TOVDocumentAction\"\n      ],\n      \"postgresql\": [\n        \"SELECT DISTINCT TOVDocumentAction.Document\",\n        \"FROM TOVDocumentAction\"",
                    "FROM TOVDocumentAction, View_Document_User_Read\"\n      ],\n      \"postgresql\": [\n        \"SELECT DISTINCT TOVDocumentAction.Document\",\n        \"FROM TOVDocumentAction\"",
                    "View_DocShow_Actions takes no parameters but reads View_Document_User_Read"},
        BrokenQuery{"\"name\": \"View_DocShow_UserRoles\"", "\"name\": \"View_DocShow_Words\"", "View_DocShow_Words stands twice"},
        BrokenQuery{"\"FROM TOVDocumentWordlist\"\n      ]\n", "\"FROM TOVDocumentWordlist, View_ValidDoc\"\n      ]\n", "reads itself"}));

// --- Every query on both engines ---

// The value of each parameter when every query runs against the seeded rows.
QVariant parameterValue(const QString& query, const QString& parameter) {
  // Looked up by query name, with letter case, so a key must be spelled as in the registry:
  // "View_DraftDoc_basic" but "View_ValidDoc_Basic". A query that is not listed gets 1.
  static const std::map<QString, int> numbers = {
      {"Relation_UserQual", 2}, {"Relation_UserRole", 2}, {"Relation_RegistrationField", 31},
      {"View_RegistrationField_Relations", 31}, {"Relation_RequirementDocument", 1}, {"View_AllButDraftRegistrations", 2},
      {"View_DocumentAction", 11}, {"View_ValidForm", 2}, {"View_Field", 1}, {"View_News", 1}, {"View_Document_Handbooks", 11},
      {"View_User_Handbooks", 2}, {"Relation_HandbookApprovedDocument", 1}, {"View_DocumentApproval", 12},
      {"Find_Valid_Document", 10}, {"View_DraftDoc", 3}, {"View_DocumentWordlist", 11}, {"View_HandbookValidDoc", 1},
      {"View_ValidDoc", 3}, {"View_DraftDoc_basic", 3}, {"View_ValidDoc_Basic", 3}, {"View_HandbookValidDoc_Basic", 1},
      {"View_ValidDataStructure", 2}, {"View_PreviousApprovedRegistrations", 2}, {"View_DocHistory", 10},
      {"View_DocumentReferences", 11}, {"View_HandbookDoc", 1}, {"View_DocUserHandbookStatus", 1}, {"View_UserGroupUser", 2},
      {"View_UserSetting", 2}};
  // The relation queries take the owner: a row of the seed that has relation rows.
  static const std::map<QString, int> owners = {
      {"UserGroupUser", 2}, {"DocumentApproval", 12}, {"RegistrationField", 31}, {"DocumentReference", 11},
      {"DocumentWordlist", 11}, {"DocumentRequirement", 11}, {"UserQual", 2}, {"UserRole", 2},
      {"WordlistDocument", 3}};
  // Takes the relation's name from both its rows query and its clear query:
  // View_UserRole_Relations and Clear_UserRole_Relations both give "UserRole", hence owner 2. The
  // clear query thus deletes the very rows that the rows query shows.
  static const QRegularExpression relation(QStringLiteral("^(?:View|Clear)_(.+)_Relations$"));
  if (const auto m = relation.match(query); m.hasMatch()) {
    const auto owner = owners.find(m.captured(1));
    // Relations that are not listed use owner 1: View_RoleUser_Relations gives "RoleUser", which
    // is not in the map. The parameter's own name plays no part for relation queries.
    return owner == owners.end() ? 1 : owner->second;
  }
  // User 2 is the reader whose read marks, rights and handbooks the expectations below are about.
  // The test stands before the map, so the numbers there never replace the user.
  if (parameter.compare(QLatin1String("UserNumber"), Qt::CaseInsensitive) == 0) return 2;
  // With Number2 as 0 and user 2, this asks GetPermission about module 17, on which the seed gives
  // group 2 level 3.
  if (parameter == u"Number1") return 17;
  if (parameter == u"Number2") return 0;
  // Lower case with two trailing blanks, unlike the "SORVANI" passed further down, so the
  // comparison of engines also covers how each treats case and padding in a character column.
  if (parameter == u"APPNAME") return QStringLiteral("sorvani  ");
  const auto it = numbers.find(query);
  return it == numbers.end() ? 1 : it->second;
}

// A row as text, values made comparable across engines.
QString rowText(const ado::Recordset& rs) {
  QStringList cells;
  for (int i = 0; i < rs.Fields().Count(); ++i) {
    // The order of the tests matters. Null comes first, so that it stays apart from an empty text.
    // A boolean becomes 1 or 0, matching an engine that stores it as a number. Other numbers go
    // through double, so 3 and 3.0 both read "3". Strings are kept out of that branch, since "007"
    // would convert and lose its zeros.
    const com::Variant v = rs.Fields().Item(i).Value();
    if (v.isNull() || !v.isValid()) cells << QStringLiteral("<null>");
    // The day only: the shipped rows of the two databases carry the seconds they were made at.
    else if (v.typeId() == QMetaType::QDateTime) cells << v.toDateTime().date().toString(Qt::ISODate);
    else if (v.typeId() == QMetaType::QByteArray) cells << QString::fromLatin1(v.toByteArray().toHex());
    else if (v.typeId() == QMetaType::Bool) cells << QString::number(v.toBool() ? 1 : 0);
    else if (v.canConvert<double>() && v.typeId() != QMetaType::QString) cells << QString::number(v.toDouble());
    else cells << v.toString();
  }
  return cells.join(u'|');
}

// What one query gave: its field names by position, and its rows twice, as delivered and sorted.
// Comparing engines uses the sorted rows, checking a query's own order uses the others.
struct Result {
  QStringList fields;
  QStringList rows;  // sorted: only some queries order their rows
  QStringList ordered;
};

// The connection strings of one engine's four databases. They stay usable only while the fixture
// databases behind them are kept alive by the caller.
struct Databases {
  QString data, appl, apps, cat;
  const QString& of(const schema::NamedQuery& q) const {
    // Any name other than the three tested falls through to the applications database, so a
    // further database would need its own case here.
    return q.database == u"data" ? data : q.database == u"tovappl" ? appl : q.database == u"tovdatabases" ? cat : apps;
  }
};

// Judged by the first word of the SQLite text alone, with blanks before it ignored. An action that
// began with another word, such as UPDATE, would be run as a select.
bool isAction(const schema::NamedQuery& q) { return q.sqlite.trimmed().startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive); }

// An action query runs as callers run it, a stored-procedure command executed without a result;
// its result is the number of rows it changed.
qint64 execute(const Databases& dbs, const schema::NamedQuery& q) {
  ado::Command cmd;
  cmd.setActiveConnection(dbs.of(q));
  cmd.setCommandType(ado::adCmdStoredProc);
  cmd.setCommandText(q.name);
  // Type and size come from the registry and the parameters are appended in declared order, so
  // this also works for queries with text parameters.
  for (const auto& p : q.parameters) cmd.appendParameter(p.name, p.type, ado::adParamInput, p.size, parameterValue(q.name, p.name));
  // Starts at -1, so that a count which was never filled in differs from a delete that found no
  // rows.
  qint64 affected = -1;
  cmd.Execute(&affected);
  return affected;
}

Result run(const Databases& dbs, const schema::NamedQuery& q) {
  ado::Connection c(dbs.of(q));
  std::vector<com::Variant> values;
  // runNamedQuery takes the values by position, so they are collected in the order in which the
  // query declares its parameters.
  for (const auto& p : q.parameters) values.push_back(parameterValue(q.name, p.name));
  ado::Recordset rs = schema::runNamedQuery(c, q.name, values);
  Result r;
  r.fields = fieldNames(rs);
  for (; !rs.Eof(); rs.MoveNext()) r.ordered << rowText(rs);
  // Sorted in a copy, so that the order in which the query gave its rows is still there to check.
  r.rows = r.ordered;
  r.rows.sort();
  return r;
}

// Makes one engine's four databases and fills them. The databases are added to keep, which owns
// them, so it has to outlive the connection strings returned.
Databases makeDatabases(fixture::Engine engine, std::vector<std::unique_ptr<fixture::Database>>& keep) {
  for (const char* name : {"data", "tovappl", "tovapplications", "tovdatabases"})
    keep.push_back(std::make_unique<fixture::Database>(engine, QLatin1String(name)));
  // Counts from the end, because keep may already hold other databases: after the four additions
  // cs(4) is "data" and cs(1) is "tovdatabases". The order of the names above and of the strings
  // below must stay in step.
  const auto cs = [&](std::size_t fromEnd) { return keep[keep.size() - fromEnd]->connectionString(); };
  Databases d{cs(4), cs(3), cs(2), cs(1)};
  // With an empty connection string there is nothing to connect to, so the strings go back without
  // anything being created.
  if (d.data.isEmpty()) return d;
  schema::createDatabase(Kind::Data, d.data);
  schema::createDatabase(Kind::Appl, d.appl);
  schema::createDatabase(Kind::Applications, d.apps);
  schema::createDatabase(Kind::Databases, d.cat);
  // Only these two get rows of the tests' own. The other two are queried with the rows that
  // createDatabase itself puts in, such as the database "Standard".
  seed::data(d.data);
  seed::appl(d.appl);
  return d;
}

// Gives each test newly made and seeded databases on the engine it runs for, so that rows deleted
// by one test are not missed by the next.
class Queries : public fixture::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip or failure in the base class ends only its own SetUp, not this one, so it has to be
    // looked at before any database is made.
    if (IsSkipped() || HasFailure()) return;
    dbs_ = makeDatabases(GetParam(), keep_);
  }
  std::vector<std::unique_ptr<fixture::Database>> keep_;
  Databases dbs_;
};

// The columns, in order, of the queries whose rows callers copy by position or read by name.
TEST_P(Queries, ReturnTheirColumnsInTheContractOrder) {
  const QStringList doc = columnsOf(Kind::Data, "TOVDocument");
  // Two handbook queries hand out only the first 27 columns of TOVDocument. A column inserted
  // among those changes their contract, one added after them does not.
  const QStringList doc27 = doc.mid(0, 27);
  // The row shape that the document queries share: the read mark and its user, the whole document
  // row, then the folder's name. The longer queries add their own columns after it, so the
  // positions in front stay the same.
  const QStringList basic = QStringList{"ReadDate", "TOVUser"} + doc + QStringList{"FolderName"};
  const std::map<QString, QStringList> contracts = {
      {"View_AllUsers", columnsOf(Kind::Data, "TOVUser") + QStringList{"FolderName"}},
      {"View_DraftDoc_basic", basic},
      {"View_ValidDoc_Basic", basic},
      {"View_DocumentReferences", basic},
      {"View_DraftDoc", basic + QStringList{"DocumentActions", "DocumentComments", "DocumentReferences", "DocumentApprovers"}},
      {"View_ValidDoc", basic + QStringList{"DocumentActions", "DocumentComments", "DocumentReferences", "DocumentWords"}},
      {"View_DocUserAllHandbooks", doc27 + QStringList{"FolderName", "TOVUser"}},
      {"View_DocUserAllHandbooksNotRead", doc27 + QStringList{"FolderName", "TOVUser", "DocumentComments", "DocumentReferences",
                                                              "DocumentActions", "DocumentWords", "ReadDate"}},
      {"View_HandbookValidDoc_Basic", QStringList{"TOVUser", "ReadDate", "HandbookDocSeqNumber", "Document", "Position"} + doc +
                                          QStringList{"FolderName"}},
      {"View_HandbookDoc", {"HandBookDocSeqNumber", "SeqNumber", "Document", "Folder", "Position", "Id", "Name", "Version", "Issue",
                            "Stage", "DocumentType", "Modified", "Created", "ModifiedBy", "CreatedBy"}},
      {"View_DocUserHandbookStatus", QStringList{"HandbookDocSeqNumber", "Document", "Position"} + doc +
                                         QStringList{"FolderName", "DocumentReferences", "DocumentActions", "DocumentComments",
                                                     "UserSeqNumber", "ReadDate", "UserName"}},
      {"View_RegistrationField_Relations", {"Registration", "Field", "ShowInViewer"}},
      {"View_DocumentApproval", {"DoneDate", "SystemApprover", "DoneBy", "ApprovalUserId", "ApprovalUserName", "Picture", "SeqNumber",
                                 "Comment", "ApproveStatus", "FolderName", "Document"}},
      {"View_UserRights", columnsOf(Kind::Data, "TOVUserRights") + QStringList{"ImageId", "ModuleCaption", "ModuleName"}},
      {"View_UserGroupUser", columnsOf(Kind::Data, "TOVUserGroupUser") + QStringList{"Id", "Name"}},
      {"View_UserSetting", columnsOf(Kind::Appl, "TOVUserSetting") + QStringList{"LanguageId", "LanguageName"}},
      {"View_ApplicationInfo", columnsOf(Kind::Applications, "TOVApplication")},
      {"View_Log2Year", columnsOf(Kind::Data, "TOVLog") + QStringList{"FolderName"}},
      {"View_News", QStringList{"ReadDate"} + columnsOf(Kind::Data, "TOVNews") + QStringList{"FolderName"}},
      {"Get_Valid_Document", {"Parent", "MaxOfSeqNumber"}},
      {"GetPermission", {"UserGroup", "RightsType"}},
      {"View_Users", columnsOf(Kind::Data, "TOVUser") + QStringList{"FolderName"}},
      {"View_Roles", columnsOf(Kind::Data, "TOVRole") + QStringList{"FolderName", "RoleUsers", "RoleQualifications"}},
      {"View_Qualifications", columnsOf(Kind::Data, "TOVQualification") + QStringList{"FolderName", "QualUsers", "QualRoles"}},
      {"View_Databases", columnsOf(Kind::Databases, "TOVDatabase") + QStringList{"FolderName", "Size"}},
      // The rows the relation updates append to: by name the link table's columns, by position
      // the owner, the list entry and (approvers, fields) the flag first.
      {"View_HandbookDocument_Relations", columnsOf(Kind::Data, "TOVHandbookDocument")},
      {"View_HandbookUser_Relations", columnsOf(Kind::Data, "TOVHandbookUser")},
      {"View_UserGroupUser_Relations", columnsOf(Kind::Data, "TOVUserGroupUser")},
      {"View_DocumentApproval_Relations", {"Document", "TOVUser", "SystemApprover"}},
      {"View_DocumentReference_Relations", {"DocumentFrom", "DocumentTo"}},
      {"View_DocumentWordlist_Relations", {"Document", "Word"}},
      {"View_DocumentRequirement_Relations", {"Document", "Requirement"}},
      {"View_RequirementDocument_Relations", {"Requirement", "Document"}},
      {"View_UserQual_Relations", {"TOVUser", "Qualification"}},
      {"View_UserRole_Relations", {"TOVUser", "Role"}},
      {"View_RoleUser_Relations", {"Role", "TOVUser"}},
      {"View_RoleQual_Relations", {"Role", "Qualification"}},
      {"View_QualUser_Relations", {"Qualification", "TOVUser"}},
      {"View_QualRole_Relations", {"Qualification", "Role"}},
      {"View_WorkflowStepUser_Relations", {"WorkflowStep", "TOVUser"}},
      {"View_WorkflowStepUserGroup_Relations", {"WorkflowStep", "UserGroup"}},
      {"View_WordlistDocument_Relations", {"Word", "Document"}},
  };
  // Guards the list itself: a new relation rows query in the data database fails here until its
  // columns are written into the contracts above.
  for (const auto* q : NamedQueries::instance().queries(QStringLiteral("data")))
    if (q->name.startsWith(u"View_") && q->name.endsWith(u"_Relations")) {
      EXPECT_TRUE(contracts.count(q->name)) << text(q->name) << " has no contract here";
    }
  for (const auto& [name, want] : contracts) {
    // The query brings its database along, so contracts of all four databases can stand in one
    // map.
    const Result r = run(dbs_, NamedQueries::instance().get(name));
    // PostgreSQL gives computed columns back in lower case; names are matched without regard to case.
    EXPECT_EQ(text(want.join(u',').toLower()), text(r.fields.join(u',').toLower())) << text(name);
    // SQLite keeps the letter case of the column names, so the exact spelling, such as
    // HandBookDocSeqNumber, is checked there only.
    if (!isServer()) {
      EXPECT_EQ(text(want.join(u',')), text(r.fields.join(u','))) << text(name);
    }
  }
}

// What the queries select, on the seeded rows.
TEST_P(Queries, SelectWhatTheirCallersExpect) {
  const auto rows = [&](const char* q) { return run(dbs_, NamedQueries::instance().get(QLatin1String(q))).ordered; };
  // The values of one field, in the query's order, or sorted where the query gives no order.
  const auto values = [&](const char* q, const char* field, bool sorted) {
    // Values always come from the data database; queries of the other databases are therefore run
    // separately at the end of the test.
    const auto& query = NamedQueries::instance().get(QLatin1String(q));
    ado::Connection c(dbs_.data);
    std::vector<com::Variant> args;
    for (const auto& p : query.parameters) args.push_back(parameterValue(query.name, p.name));
    ado::Recordset rs = schema::runNamedQuery(c, query.name, args);
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) out << com::format(rs.value(QLatin1String(field)));
    // Sorted as text, with empty values first: a null and a 1 give ",1". That is why several
    // expectations below begin with a comma.
    if (sorted) out.sort();
    return out.join(u',');
  };
  const auto column = [&](const char* q, const char* field) { return values(q, field, true); };
  const auto ordered = [&](const char* q, const char* field) { return values(q, field, false); };
  // Document 10 of the seed has the rows 10, 11 and 12. Row 11 is the valid one and row 12 the
  // draft, which explains the results of the valid, draft and history queries here.
  EXPECT_EQ(column("Find_Valid_Document", "ValidDocument"), QStringLiteral("11"));
  EXPECT_EQ(column("View_ValidDoc_Basic", "SeqNumber"), QStringLiteral("11,21"));
  EXPECT_EQ(column("View_DraftDoc_basic", "SeqNumber"), QStringLiteral("12"));
  EXPECT_EQ(column("GetAll_Valid_Documents_Today", "Parent"), QStringLiteral("21"));
  // Row 20 must be found by the two-day query and not by the one-day query on the next line; the
  // pair pins the limit from both sides.
  EXPECT_EQ(column("View_AllValidDoc2Days", "SeqNumber"), QStringLiteral("20"));
  EXPECT_EQ(column("View_AllValidDoc1Day", "SeqNumber"), QString());
  EXPECT_EQ(column("View_ParentToHistoricList", "SeqNumber"), QString());
  EXPECT_EQ(column("View_AllUsers", "PassWord"), QStringLiteral(",,"));  // never handed out
  EXPECT_EQ(ordered("View_DocHistory", "SeqNumber"), QStringLiteral("12,11,10"));
  EXPECT_EQ(column("View_DocumentReferences", "SeqNumber"), QStringLiteral("21"));
  EXPECT_EQ(column("View_ValidDataStructure", "SeqNumber"), QStringLiteral("31"));
  EXPECT_EQ(column("View_ValidForm", "SeqNumber"), QStringLiteral("30"));
  EXPECT_EQ(ordered("Relation_UserRole", "RoleName"), QStringLiteral("Auditor,Buyer"));
  EXPECT_EQ(column("Relation_RequirementDocument", "SeqNumber"), QStringLiteral("10"));
  EXPECT_EQ(column("Relation_RequirementDocument", "Version"), QStringLiteral("1"));  // one row's values, not a mix
  // The read mark is the user's own: each document row once.
  EXPECT_EQ(column("View_ValidDoc", "ReadDate").count(u',') + 1, 2);
  // Handbook: user 2 reads documents 10 (valid row 11, signed) and 21 (not signed); 20 is not valid yet.
  EXPECT_EQ(column("View_DocUserAllHandbooks", "SeqNumber"), QStringLiteral("11,21"));
  // Of the two documents in the line above, row 11 is signed by the user and drops out, which
  // leaves 21. The simple query and the full one must agree.
  EXPECT_EQ(column("View_DocUserAllHandbooksNotReadSimple", "SeqNumber"), QStringLiteral("21"));
  EXPECT_EQ(column("View_DocUserAllHandbooksNotRead", "SeqNumber"), QStringLiteral("21"));
  EXPECT_EQ(ordered("View_HandbookDoc", "SeqNumber"), QStringLiteral("11,21,20"));  // 20: its newest row, none valid
  EXPECT_EQ(rows("View_DocUserHandbookStatus").size(), 6);
  // One row per handbook entry, whichever of references, actions, comments and words it has.
  EXPECT_EQ(column("View_HandbookValidDoc", "SeqNumber"), QStringLiteral("11,21"));
  EXPECT_EQ(column("View_HandbookAllValidDoc", "SeqNumber"), QStringLiteral("11,21"));
  // One of the two entries has words and the other has none; the entry without words must still be
  // there, with an empty marker.
  EXPECT_EQ(column("View_HandbookValidDoc", "DocumentWords"), QStringLiteral(",1"));
  // Rights: group 2 holds level 3 on module 17; the user is in no other group.
  EXPECT_EQ(column("GetPermission", "RightsType"), QStringLiteral("3"));
  EXPECT_EQ(ordered("View_Notifications", "ObjectString"), QStringLiteral("b,a"));
  // Splitting gives one part even for an empty text, so counting this way works for an expected
  // three but could not tell one row from none.
  EXPECT_EQ(column("View_Log3Year", "ObjectString").split(u',').size(), 3);
  EXPECT_EQ(column("View_LogOlderThan10Year", "ObjectString"), QStringLiteral("e"));
  EXPECT_EQ(column("View_News", "Headline"), QStringLiteral("Audit,Party"));
  const QString readDates = column("View_News", "ReadDate");  // user 2 read only the first
  // The sorted list has the unread item's empty value first, then the one date. Two unread items
  // would give just ",", and two read ones would not begin with a comma.
  EXPECT_TRUE(readDates.startsWith(u',') && readDates.size() > 1) << text(readDates);
  EXPECT_EQ(column("View_MyFavorites", "SeqNumber"), QStringLiteral("11,21"));
  // The lists of the users, roles and qualifications modules: no password; the markers say
  // whether a role or qualification has users, qualifications or roles.
  EXPECT_EQ(column("View_Users", "SeqNumber"), QStringLiteral("1,2,3"));
  EXPECT_EQ(column("View_Users", "PassWord"), QStringLiteral(",,"));
  EXPECT_EQ(column("View_Roles", "RoleUsers"), QStringLiteral(",1,2"));  // role 3 has none
  EXPECT_EQ(column("View_Roles", "RoleQualifications"), QStringLiteral(",1,2"));
  // Two lists joined by '|', each reading ",1": of the two qualifications one has users and one
  // does not, and the same holds for roles.
  EXPECT_EQ(column("View_Qualifications", "QualUsers") + u'|' + column("View_Qualifications", "QualRoles"), QStringLiteral(",1|,1"));
  ado::Connection cat(dbs_.cat);
  ado::Recordset databases = schema::runNamedQuery(cat, QStringLiteral("View_Databases"), {1});
  // An ASSERT, because the lines after it read the current row and there is none in an empty
  // result.
  ASSERT_EQ(databases.RecordCount(), 1);
  EXPECT_EQ(com::textOf(databases.value(QStringLiteral("Name"))), QStringLiteral("Standard"));
  EXPECT_EQ(com::textOf(databases.value(QStringLiteral("FolderName"))), QStringLiteral("Databases"));
  EXPECT_TRUE(com::isNull(databases.value(QStringLiteral("Size"))));
  ado::Connection apps(dbs_.apps);
  EXPECT_EQ(schema::runNamedQuery(apps, QStringLiteral("View_ApplicationInfo"), {QStringLiteral("SORVANI")}).RecordCount(), 1);
  ado::Connection appl(dbs_.appl);
  // The number is compared as text, so it does not matter which numeric type the engine gives the
  // column.
  EXPECT_EQ(com::format(schema::runNamedQuery(appl, QStringLiteral("View_UserSetting"), {2}).value(QStringLiteral("LanguageId"))),
            QStringLiteral("5000"));
}

// Callers that append "UserNumber" and "Number" to a stored-procedure command get the query.
TEST_P(Queries, RunAsStoredProcedureCommands) {
  ado::Recordset rs;
  // The name is in lower case here too, so a command finds its query in any letter case. The two
  // rows are the valid documents 11 and 21.
  rs.Open(storedProcedure(dbs_.data, "view_validdoc", {{"UserNumber", 2}, {"Number", 3}}));
  EXPECT_EQ(rs.RecordCount(), 2);
  ado::Recordset rights;
  rights.Open(storedProcedure(dbs_.data, "View_UserRights", {}));
  EXPECT_GT(rights.RecordCount(), 15);
  // A query that needs the user cannot run without it.
  const ado::Command missing = storedProcedure(dbs_.data, "View_ValidDoc", {{"Number", 3}});
  // The command is built outside the call that is checked, so the error must come from running it:
  // one value was given where the query declares two.
  EXPECT_TRUE(ado::err::is(errorOf([&] { missing.Execute(); }), ado::err::InvalidArgument));
}

// Every query of every database runs, and both engines give the same columns and rows.
TEST_P(Queries, GiveTheSameResultOnBothEngines) {
  // The PostgreSQL run makes its own SQLite databases for the comparison, so a second run from the
  // SQLite side would only repeat it.
  if (!isServer()) GTEST_SKIP() << "compared once, from the PostgreSQL run";
  std::vector<std::unique_ptr<fixture::Database>> keep;
  // Filled by the same function as the server's databases, so both engines start from the same
  // seed and a difference in rows points to the query.
  const Databases lite = makeDatabases(fixture::Engine::SQLite, keep);
  int withRows = 0;
  for (const char* database : {"data", "tovappl", "tovapplications", "tovdatabases"}) {
    std::vector<const schema::NamedQuery*> actions;
    for (const auto* q : NamedQueries::instance().queries(QLatin1String(database))) {
      if (isAction(*q)) {
        // Held back until all selects of this database have been compared; run in place, a delete
        // would empty the relation for the selects that follow.
        actions.push_back(q);  // after every select, which they would change
        continue;
      }
      Result a, b;
      try {
        // Each engine has its own try block, so a failure names the engine it happened on and the
        // loop goes on to the next query.
        a = run(lite, *q);
      } catch (const com::Error& e) {
        ADD_FAILURE() << text(q->name) << " on SQLite: " << text(e.description());
        continue;
      }
      try {
        b = run(dbs_, *q);
      } catch (const com::Error& e) {
        ADD_FAILURE() << text(q->name) << " on PostgreSQL: " << text(e.description());
        continue;
      }
      // Lower case on both sides, since PostgreSQL returns some names that way; the order of the
      // columns still counts.
      EXPECT_EQ(text(a.fields.join(u',').toLower()), text(b.fields.join(u',').toLower())) << text(q->name);
      // Uses the sorted rows, because a query without an ORDER BY may give them in a different
      // order on each engine.
      EXPECT_EQ(text(a.rows.join(u'\n')), text(b.rows.join(u'\n'))) << text(q->name);
      withRows += a.rows.isEmpty() ? 0 : 1;
    }
    // Each clear query deletes the same rows on both engines, and afterwards the rows query of
    // its relation has nothing left for that owner.
    for (const auto* q : actions) {
      qint64 onLite = -1, onServer = -1;
      try {
        onLite = execute(lite, *q);
        onServer = execute(dbs_, *q);
      } catch (const com::Error& e) {
        ADD_FAILURE() << text(q->name) << ": " << text(e.description());
        continue;
      }
      // Zero deleted rows on both engines would also count as equal and prove nothing, so the
      // owner chosen in parameterValue must have rows in the seed.
      EXPECT_GT(onLite, 0) << text(q->name) << " found no seeded rows to delete";
      EXPECT_EQ(onLite, onServer) << text(q->name);
      QString rows = q->name;
      // Clear_UserRole_Relations becomes View_UserRole_Relations, for which parameterValue picks
      // the same owner, so the check below looks at exactly the rows just deleted.
      rows.replace(QStringLiteral("Clear_"), QStringLiteral("View_"));
      if (const auto* r = NamedQueries::instance().find(rows)) {
        EXPECT_TRUE(run(lite, *r).rows.isEmpty()) << text(rows) << " after " << text(q->name);
        EXPECT_TRUE(run(dbs_, *r).rows.isEmpty()) << text(rows) << " after " << text(q->name);
      } else {
        // A clear query without a matching rows query counts as a failure, since nothing could
        // then show that its rows are gone.
        ADD_FAILURE() << text(q->name) << " has no rows query " << text(rows);
      }
    }
  }
  // Two empty results compare as equal, so this lower limit keeps the comparison meaningful if the
  // seed or the parameter values change.
  EXPECT_GT(withRows, 70);  // the seeded rows reach nearly every query
}

SORVANI_INSTANTIATE_ENGINES(Queries);

}  // namespace
