// The relation definitions that a new tovappl database ships with, on both engines: every query
// they name is a named query of the data database that runs and gives the columns its column
// rows name; the lists come in their order and their columns fit the editor's list; a new
// installation relates an approver to a document through them; an upgrade puts missing
// definitions back.
#include <QObject>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/session.h"
#include "platform/schema/database.h"
#include "platform/schema/namedquery.h"
#include "platform/testing/fixtures.h"
#include "platform/text/stringtable.h"
#include "server/TOVSRelationship/relationship.h"
#include "server/TOVSRelationship/relationships.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datafixture.h"

namespace {

// The columns of TOVRelationship that hold the name of a query. definitions() reads each of them,
// and the first test demands a known query with one parameter in each. Four are also run there
// through fieldsOf(); ClearRelationsSQL is only looked up by name, so a column added here is
// looked up but not run until that test gets a line for it.
const QStringList kQueryColumns{QStringLiteral("ViewRelationsSQL"), QStringLiteral("ViewOthersSQL"),
                                QStringLiteral("FolderViewRelationsSQL"), QStringLiteral("ClearRelationsSQL"),
                                QStringLiteral("ViewRelationsTable")};
// Passed one by one as the module argument of Relationships::View; the definitions a document gets
// must be the same and in the same order for each of them.
constexpr std::int16_t kDocumentModules[] = {17, 19, 20, 21};
constexpr int kDocument = 16, kRegistrationForm = 55, kDataStructure = 56;

// Inside this namespace text(...) means this helper, while text::get still reaches the string
// table, because a name in front of :: is looked up without regard to functions.
std::string text(const QVariant& v) { return v.toString().toStdString(); }

// One row of TOVRelationship with its field rows. The map goes from a column of kQueryColumns to
// the query name stored in it; a NULL there becomes an empty string, which the first test rejects.
struct Definition {
  int seqNumber = 0;
  int object = 0;
  std::map<QString, QString> queries;
  QStringList fields;  // TOVRelationshipField.Name in FieldPosition order
};

// Works with two databases: appl_ holds the definitions, and the fixture's own, reached through
// cs(), holds the data their queries run on. A test reads query names from the first and runs them
// on the second, so swapping appCs() and cs() in a call looks for tables in the wrong database. No
// test inserts a definition; all come from creating or upgrading appl_.
class ShippedRelations : public fixture::EngineTest {
 protected:
  void SetUp() override {
    fixture::EngineTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the
    // databases would still be created for a skipped test.
    if (IsSkipped()) return;
    appl_ = std::make_unique<fixture::Database>(GetParam(), QStringLiteral("tovappl"));
    ASSERT_TRUE(appl_->available());
    schema::createDatabase(schema::Kind::Appl, appCs());
    servertest::createDatabase(schema::Kind::Data, cs());
  }

  const QString& cs() const { return connectionString(); }
  const QString& appCs() const { return appl_->connectionString(); }

  // Reads the tables directly instead of through Relationships::View, so it also gets definitions
  // of object types that a test doesn't ask for by number.
  std::vector<Definition> definitions() const {
    std::vector<Definition> out;
    ado::Connection c(appCs());
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM TOVRelationship ORDER BY SeqNumber"), c, ado::adOpenStatic, ado::adLockReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
      Definition d;
      d.seqNumber = rs.value(QStringLiteral("SeqNumber")).toInt();
      d.object = rs.value(QStringLiteral("Object")).toInt();
      for (const QString& col : kQueryColumns) d.queries[col] = rs.value(col).toString();
      // Opened on the same connection while rs is still being walked, once for each definition.
      ado::Recordset f;
      f.Open(QStringLiteral("SELECT Name FROM TOVRelationshipField WHERE Relationship = ? ORDER BY FieldPosition"), c,
             ado::adOpenStatic, ado::adLockReadOnly, {d.seqNumber});
      for (; !f.Eof(); f.MoveNext()) d.fields << f.value(0).toString();
      out.push_back(std::move(d));
    }
    return out;
  }

  // The names of the fields of a relation query run for owner -1 (no rows, all columns).
  QStringList fieldsOf(const QString& query) {
    // Goes through the same Relationship class that serves the lists, so a query that fails to run
    // fails the test here. The names come back in lower case, so callers must compare with
    // "seqnumber", not "SeqNumber".
    TOVSRelationship::Relationship rel(session_);
    rel.setConnectionString(cs());
    ado::Recordset rs = rel.ViewWithParameter(-1, query);
    QStringList names;
    const ado::Fields f = rs.Fields();
    for (int i = 0; i < f.Count(); ++i) names << f.Item(i).Name().toLower();  // as either engine spells them
    return names;
  }

  // The ViewRelationsSQL of each definition that a document module offers the object type, in order.
  QStringList offered(int object, std::int16_t module) {
    TOVSRelationship::Relationships defs;
    ado::Recordset rs = defs.View(object, appCs(), module);
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) out << rs.value(QStringLiteral("ViewRelationsSQL")).toString();
    return out;
  }

  com::Session session_;
  std::unique_ptr<fixture::Database> appl_;
};

TEST_P(ShippedRelations, EveryDefinitionNamesQueriesThatRunAndGiveItsColumns) {
  const std::vector<Definition> defs = definitions();
  // With an empty table the loop below would check nothing.
  ASSERT_FALSE(defs.empty());
  std::set<int> objects;
  for (const Definition& d : defs) {
    objects.insert(d.object);
    const std::string at = "definition " + std::to_string(d.seqNumber);
    for (const auto& [column, name] : d.queries) {
      ASSERT_FALSE(name.isEmpty()) << at << " " << column.toStdString();
      const schema::NamedQuery* q = schema::NamedQueries::instance().find(name);
      // Must stop the test, as q is dereferenced next; the same goes for the parameter count
      // before parameters[0] is read.
      ASSERT_NE(q, nullptr) << at << " names no query " << name.toStdString();
      EXPECT_EQ(q->database, QStringLiteral("data")) << at << " " << name.toStdString();
      ASSERT_EQ(q->parameters.size(), 1u) << at << " " << name.toStdString();
      EXPECT_EQ(q->parameters[0].name, QStringLiteral("Number")) << at << " " << name.toStdString();
    }
    // The list's columns are the display fields in order, the key left out.
    QStringList shown = fieldsOf(d.queries.at(QStringLiteral("ViewRelationsSQL")));
    // Checks and strips in one step: removeAll returns how many it removed, so the key must occur
    // exactly once, and what is left lines up with the display fields.
    EXPECT_EQ(shown.removeAll(QStringLiteral("seqnumber")), 1) << at;
    // Two empty lists would compare equal in the next check.
    ASSERT_FALSE(d.fields.isEmpty()) << at;
    // Only the front of the column list has to match, so a query may give further columns after
    // the displayed ones. With fields A, B the columns a, b, c pass, since mid(0, 2) is a, b, but
    // a, c, b fail.
    EXPECT_EQ(d.fields.join(u',').toLower().toStdString(), shown.mid(0, d.fields.size()).join(u',').toStdString()) << at;
    EXPECT_TRUE(fieldsOf(d.queries.at(QStringLiteral("ViewOthersSQL"))).contains(QStringLiteral("seqnumber"))) << at;
    EXPECT_TRUE(fieldsOf(d.queries.at(QStringLiteral("FolderViewRelationsSQL"))).contains(QStringLiteral("seqnumber"))) << at;
    EXPECT_GE(fieldsOf(d.queries.at(QStringLiteral("ViewRelationsTable"))).size(), 2) << at;
  }
  // Every object type whose components hand out relations has some.
  for (const int object : {1, 4, 7, 10, 13, 16, 23, 32, 51, 55, 56, 62})
    EXPECT_TRUE(objects.count(object)) << "object type " << object;
}

// The lists come in the order their rows keep (a handbook's documents and a data structure's
// fields by Position), and every list of documents says which rows are registration forms, so
// that the editor shows their picture.
TEST_P(ShippedRelations, ListsComeInTheirOrderAndDocumentListsTellTheirType) {
  TOVSRelationship::Relationship rel(session_);
  rel.setConnectionString(cs());
  // Joins one column of all rows into a single string, so that one comparison covers the values,
  // their order and the number of rows.
  const auto listed = [&](const QString& query, int owner, const char* column) {
    QStringList out;
    for (ado::Recordset rs = rel.View(owner, query); !rs.Eof(); rs.MoveNext()) out << rs.value(QLatin1String(column)).toString();
    return out.join(u',');
  };
  const auto document = [&](const char* name, int type, int stage) {
    const int d = servertest::insert(cs(), QStringLiteral("TOVDocument"),
                                     {{"Folder", 1}, {"Id", name}, {"Name", name}, {"Stage", stage}, {"DocumentType", type}});
    // A document is its own parent here, which takes a second statement because its number is
    // known only after the insert.
    servertest::scalar(cs(), QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {d, d});
    return d;
  };
  const int manual = document("Manual", 0, 2), form = document("Form", 1, 2), audit = document("Audit", 0, 2);
  const int handbook = servertest::insert(cs(), QStringLiteral("TOVHandbookFolder"), {{"Folder", 0}, {"Name", "QA"}});
  // The positions give Audit, Manual, Form, which is neither the order of insertion (Manual, Form,
  // Audit) nor that of the names (Audit, Form, Manual), so a query that sorts by either fails.
  for (const auto& [doc, position] : {std::pair{manual, 2}, {form, 3}, {audit, 1}})
    servertest::insert(cs(), QStringLiteral("TOVHandbookDocument"), {{"Folder", handbook}, {"Document", doc}, {"Position", position}});
  // Lies in folder 1 like the other three, yet the folder case below expects only three rows: this
  // document must not be among them.
  const int structure = document("Structure", 2, 1);
  const auto field = [&](const char* name) {
    return servertest::insert(cs(), QStringLiteral("TOVField"),
                              {{"Folder", 1}, {"Name", name}, {"FieldType", 1}, {"ArrayIndex", 1}});
  };
  ado::Connection data(cs());
  // Goes in before the others, so a list in order of insertion would show Beta first instead of
  // last.
  data.Execute(QStringLiteral("INSERT INTO TOVRegistrationField (Registration, Field, ShowInViewer) VALUES (?, ?, 0)"),
               {structure, field("Beta")});  // without a position: after those with one
  // By position the fields come as Zeta, Mid, Alpha, the reverse of their names.
  for (const auto& [f, position] : {std::pair{field("Zeta"), 1}, {field("Alpha"), 3}, {field("Mid"), 2}})
    data.Execute(QStringLiteral("INSERT INTO TOVRegistrationField (Registration, Field, ShowInViewer, Position) VALUES (?, ?, 0, ?)"),
                 {structure, f, position});
  const int requirement = servertest::insert(cs(), QStringLiteral("TOVRequirement"), {{"Folder", 0}, {"Id", "R1"}, {"Name", "R1"}});
  // These rows carry no position; the expected order Audit, Form, Manual is that of the names and
  // the reverse of insertion.
  for (const int doc : {manual, form, audit})
    data.Execute(QStringLiteral("INSERT INTO TOVDocumentRequirement (Document, Requirement) VALUES (?, ?)"), {doc, requirement});

  // A DocumentType case reads the same rows as the DocumentName case of its query: Audit, Manual,
  // Form gives 0,0,1 for the handbook, and Audit, Form, Manual gives 0,1,0 for the requirement,
  // with the 1 at Form each time.
  const struct {
    const char* query;
    int owner;
    const char* column;
    const char* rows;
  } cases[] = {
      {"Relation_HandbookApprovedDocument", handbook, "DocumentName", "Audit,Manual,Form"},
      {"Relation_HandbookApprovedDocument", handbook, "DocumentType", "0,0,1"},
      {"Relation_RegistrationField", structure, "FieldName", "Zeta,Mid,Alpha,Beta"},
      {"Relation_RequirementDocument", requirement, "DocumentName", "Audit,Form,Manual"},
      {"Relation_RequirementDocument", requirement, "DocumentType", "0,1,0"},
      {"Relation_FolderDocuments", 1, "DocumentType", "0,1,0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(listed(QLatin1String(c.query), c.owner, c.column).toStdString(), c.rows) << c.query << " " << c.column;
  // Extends the rule to each shipped definition by its columns alone: a list that has a document
  // name must also have the type, whether or not a case above covers it.
  for (const Definition& d : definitions())
    for (const char* column : {"ViewRelationsSQL", "ViewOthersSQL"})
      if (const QStringList f = fieldsOf(d.queries.at(QLatin1String(column))); f.contains(QStringLiteral("documentname")))
        EXPECT_TRUE(f.contains(QStringLiteral("documenttype"))) << "definition " << d.seqNumber << " " << column;
}

// The columns shown fit the editor's related list (5457 twips, 120 twips a character of width,
// less its frame and scroll bar), and each is wide enough for its heading in English and Danish.
TEST_P(ShippedRelations, TheColumnsShownFitTheListAndTheirHeadings) {
  // 5457 / 120 is a little over 45 characters; 42 leaves about three for the frame and the scroll
  // bar.
  constexpr int kListCharacters = 42;
  ado::Connection c(appCs());
  for (const Definition& d : definitions()) {
    ado::Recordset f;
    // Hidden fields take no room, so they count neither towards the total nor in the heading
    // check.
    f.Open(QStringLiteral("SELECT Name, Caption, DisplayWidth FROM TOVRelationshipField WHERE Relationship = ? AND Visible <> 0"),
           c, ado::adOpenStatic, ado::adLockReadOnly, {d.seqNumber});
    int total = 0;
    for (; !f.Eof(); f.MoveNext()) {
      const int width = f.value(QStringLiteral("DisplayWidth")).toInt();
      total += width;
      // The heading is the caption's text, or the field's name without one.
      const QVariant caption = f.value(QStringLiteral("Caption"));
      // Starts with the name's length and is replaced when there is a caption, by the longer of
      // its two language texts. Texts of 10 and 12 characters need a width of at least 13, since
      // the width must exceed the heading.
      qsizetype heading = f.value(QStringLiteral("Name")).toString().size();
      if (!caption.isNull())
        heading = std::max(text::get(QStringLiteral("tov"), 0, caption.toInt()).size(),
                           text::get(QStringLiteral("tov"), 5000, caption.toInt()).size());
      EXPECT_GT(width, heading) << "definition " << d.seqNumber << " " << text(f.value(0));
    }
    EXPECT_LE(total, kListCharacters) << "definition " << d.seqNumber;
  }
}

TEST_P(ShippedRelations, DocumentsOfEveryStageOfferApproversFourthAndFieldsFifth) {
  for (const std::int16_t module : kDocumentModules) {
    const QStringList doc = offered(kDocument, module);
    // Stops the test before the indexing below can run past the end of a shorter list.
    ASSERT_EQ(doc.size(), 4) << "module " << module;
    EXPECT_EQ(doc[0], QStringLiteral("Relation_DocumentReference"));  // the hyperlink dialog's documents
    EXPECT_EQ(doc[1], QStringLiteral("Relation_DocumentWordlist"));   // and its word list
    EXPECT_EQ(doc[3], QStringLiteral("Relation_DocumentApproval"));
    // These two types have one definition more than a plain document, and it comes last, so the
    // approvers keep index 3 for all three types.
    for (const int object : {kRegistrationForm, kDataStructure}) {
      const QStringList reg = offered(object, module);
      ASSERT_EQ(reg.size(), 5) << "object " << object << " module " << module;
      EXPECT_EQ(reg[3], QStringLiteral("Relation_DocumentApproval"));
      EXPECT_EQ(reg[4], QStringLiteral("Relation_RegistrationField"));
    }
  }
}

TEST_P(ShippedRelations, ANewInstallationRelatesAnApproverToADocument) {
  const int folder = servertest::insert(cs(), QStringLiteral("TOVUserFolder"), {{"Folder", 0}, {"Name", "Staff"}});
  const int ann = servertest::insert(cs(), QStringLiteral("TOVUser"), {{"Folder", folder}, {"Id", "ann"}, {"Name", "Ann Berg"}});
  const int document = servertest::insert(cs(), QStringLiteral("TOVDocument"), {{"Folder", 1}, {"Name", "Manual"}, {"Stage", 1}});

  TOVSRelationship::Relationships defs;
  ado::Recordset rs = defs.View(kDocument, appCs(), 17);
  // Three steps lead from the first row to the fourth, the approver definition whose place the
  // previous test pins down. If the shipped order changes, both tests must follow.
  for (int i = 1; i < 4; ++i) rs.MoveNext();
  ASSERT_FALSE(rs.Eof());
  TOVSRelationship::Relationship rel(session_);
  rel.setConnectionString(cs());
  const QString view = rs.value(QStringLiteral("ViewRelationsSQL")).toString();
  const QString others = rs.value(QStringLiteral("ViewOthersSQL")).toString();

  // The candidates of the user folder offer her; the update makes her the system approver.
  ado::Recordset candidates = rel.View(folder, others);
  ASSERT_FALSE(candidates.Eof());
  EXPECT_EQ(candidates.value(QStringLiteral("SeqNumber")).toInt(), ann);
  servertest::Object o(cs(), kDocument);
  o.with("SeqNumber", document).with("LogOperations", true).with("toString", QStringLiteral("Manual"));
  // Ann is passed twice, as the only member of the new approver list and as the system approver in
  // the last argument. The SystemApprover check below depends on the latter.
  rel.UpdateApprovers(&o, {ann}, rs.value(QStringLiteral("ClearRelationsSQL")).toString(),
                      rs.value(QStringLiteral("ViewRelationsTable")).toString(), ann);

  ado::Recordset shown = rel.View(document, view);
  ASSERT_FALSE(shown.Eof());
  EXPECT_EQ(text(shown.value(0)), "Ann Berg");
  EXPECT_EQ(shown.value(QStringLiteral("SeqNumber")).toInt(), ann);
  EXPECT_TRUE(shown.value(QStringLiteral("SystemApprover")).toBool());
  // One row and no more: the update must not have left or added another approver.
  shown.MoveNext();
  EXPECT_TRUE(shown.Eof());
}

TEST_P(ShippedRelations, AnUpgradePutsMissingDefinitionsBackOnce) {
  ado::Connection c(appCs());
  // Counted before anything is deleted, as the state the upgrade has to restore. Equal counts
  // afterwards rule out both missing and doubled rows.
  const int definitions = c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVRelationship")).toInt();
  const int fields = c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVRelationshipField")).toInt();
  // The fields go first, because the subquery finds them through their definitions; with those
  // already deleted it would match nothing and the field rows would stay.
  c.Execute(QStringLiteral("DELETE FROM TOVRelationshipField WHERE Relationship IN (SELECT SeqNumber FROM TOVRelationship WHERE Object = ?)"),
            {kDocument});
  c.Execute(QStringLiteral("DELETE FROM TOVRelationship WHERE Object = ?"), {kDocument});
  // Takes single field rows out of definitions that are themselves still there, so the upgrade has
  // to compare fields too and not just add whole definitions.
  c.Execute(QStringLiteral("DELETE FROM TOVRelationshipField WHERE Name = 'FolderName'"));
  ASSERT_TRUE(offered(kDocument, 17).isEmpty());

  const schema::Outcome o = schema::upgradeDatabase(schema::Kind::Appl, appCs());
  // The document has at least four definitions, each with at least one field, so a count above
  // four shows that field rows were added as well.
  EXPECT_GT(o.rowsAdded, 4);
  EXPECT_EQ(c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVRelationship")).toInt(), definitions);
  EXPECT_EQ(c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVRelationshipField")).toInt(), fields);
  // value(3) gives an empty string for a list that is too short, so the check fails cleanly where
  // [3] would be out of range. The restored definition must also be back in fourth place.
  EXPECT_EQ(offered(kDocument, 17).value(3), QStringLiteral("Relation_DocumentApproval"));
  // A second run finds nothing to add, so repeated upgrades don't pile up rows.
  EXPECT_EQ(schema::upgradeDatabase(schema::Kind::Appl, appCs()).rowsAdded, 0);
}

}  // namespace

// The TEST_P bodies above run only through this instantiation, which supplies the engine that
// GetParam() returns in SetUp.
SORVANI_INSTANTIATE_ENGINES(ShippedRelations);
