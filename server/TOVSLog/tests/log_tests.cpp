// The log server on both engines: a folder exported and imported again, a file of the older
// export form, clearing a folder, the entry counts, and the refusals of a path outside the
// hand-over folders, a file that is no log export and a sort naming no column.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "server/TOVSLog/classes.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"

namespace {

using servertest::Object;

// Runs the log classes against a real database and real files in a temporary folder. The helpers
// insert folders and entries directly by SQL, so a test sets up its data without the code it
// checks, then calls Folder, Folders, Application, Logs or Log and compares the tables with what
// it expects. Client objects stand in for the log client and carry the connection string and the
// folder number. Operations are recognised by the numbers they log: 36 for clearing, 37 for
// export, 38 for import.
class LogServer : public servertest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Without a database there is nothing to prepare, so the check of the temporary folder is left
    // out as well.
    if (!db().available()) return;
    ASSERT_TRUE(exports.isValid());
  }
  // Returns the new folder's number; parent 0 puts it at the top of the tree.
  std::int32_t folder(const QString& name, std::int32_t parent = 0) {
    return servertest::insert(cs(), "TOVLogFolder", {{"Folder", parent}, {"Name", name}});
  }
  // Everything but the folder, the object text, the changes and Master is fixed. The date lies in
  // 2021, so tests that need a recent entry must update OperationDate afterwards.
  void entry(std::int32_t f, const QString& what, const QVariant& changes, const QVariant& master = true) {
    servertest::insert(cs(), "TOVLog",
                       {{"Folder", f},
                        {"Object", 7},
                        {"ObjectType", 16},
                        {"ObjectString", what},
                        {"OperationDate", QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7))},
                        {"OperatedBy", "ann - Ann"},
                        {"Operation", 1},
                        {"Changes", changes},
                        {"Master", master}});
  }
  // The log client's folder object, logging on.
  std::unique_ptr<Object> folderObject(std::int32_t f) {
    auto o = std::make_unique<Object>(cs(), 46);
    // LogOperations has to be on, because several tests count the rows that export, import and
    // clearing log.
    o->with("SeqNumber", f).with("LogOperations", true).with("toString", "log folder");
    return o;
  }
  // Reads the eight exported columns in insertion order and leaves out SeqNumber and Folder, so
  // the entries of two folders can be compared directly. The position in a row is that of the
  // SELECT: 2 is ObjectString, 3 OperationDate, 6 Changes, 7 Master.
  std::vector<servertest::Row> entries(std::int32_t f) {
    std::vector<servertest::Row> out;
    // Counted first, then fetched one by one through OFFSET, as rowOf gives a single row.
    const int n = servertest::count(cs(), "TOVLog", "Folder = ?", {f});
    for (int i = 0; i < n; ++i)
      out.push_back(servertest::rowOf(cs(),
                                      "SELECT Object, ObjectType, ObjectString, OperationDate, OperatedBy, Operation,"
                                      " Changes, Master FROM TOVLog WHERE Folder = ? ORDER BY SeqNumber"
                                      " LIMIT 1 OFFSET ?",
                                      {f, i}));
    return out;
  }
  QString file(const QString& name) const { return QDir(exports.path()).filePath(name); }

  QTemporaryDir exports;  // inside the system's temporary folder, a hand-over folder
  TOVSLog::Folder folders;
  TOVSLog::Application application;
};

TEST_P(LogServer, AnExportedFolderImportsIntoAnotherWithTheSameEntries) {
  const std::int32_t from = folder("From");
  // Markup characters, quotes, a line break and a tab all have to survive being stored in an XML
  // attribute.
  entry(from, "Doc <1> & \"quoted\"", "<html>line 1\nline 2\ttab</html>");
  // Null changes and a false Master: the first is written as no attribute at all, the second as
  // "False".
  entry(from, "Doc 2", QVariant(), false);
  auto source = folderObject(from);
  folders.Export(source.get(), file("log.xml"));

  const std::int32_t to = folder("To");
  auto target = folderObject(to);
  folders.Import(target.get(), file("log.xml"));
  EXPECT_EQ(entries(to), entries(from));
  // Checked on its own so that the Null is known to be a Null in the target, not merely equal to
  // the source.
  EXPECT_TRUE(servertest::rowOf(cs(), "SELECT Changes FROM TOVLog WHERE Folder = ? AND ObjectString = 'Doc 2'", {to})[0]
                  .second.isNull());
  EXPECT_EQ(servertest::logRows(cs(), 37), 1);
  EXPECT_EQ(servertest::logRows(cs(), 38), 1);

  // An empty folder exports the schema and no row; importing it adds nothing but is logged.
  const std::int32_t empty = folder("Empty");
  auto none = folderObject(empty);
  folders.Export(none.get(), file("empty.xml"));
  folders.Import(target.get(), file("empty.xml"));
  // Still the two entries of the first import, while the count of operation 38 goes from 1 to 2.
  EXPECT_EQ(servertest::count(cs(), "TOVLog", "Folder = ?", {to}), 2);
  EXPECT_EQ(servertest::logRows(cs(), 38), 2);
}

TEST_P(LogServer, AFileOfTheOlderExportImports) {
  QFile f(file("old.xml"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Differs from what write produces: single quotes, an extra attribute on the element type,
  // another dbtype for the date and hexadecimal character references. The second row has neither
  // ObjectString nor Changes.
  f.write(R"(<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'
	xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'
	xmlns:rs='urn:schemas-microsoft-com:rowset'
	xmlns:z='#RowsetSchema'>
<s:Schema id='RowsetSchema'>
	<s:ElementType name='row' content='eltOnly' rs:CommandTimeout='30'>
		<s:AttributeType name='Object' rs:number='1' rs:nullable='true' rs:writeunknown='true'>
			<s:datatype dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true'/></s:AttributeType>
		<s:AttributeType name='ObjectType' rs:number='2' rs:nullable='true' rs:writeunknown='true'>
			<s:datatype dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true'/></s:AttributeType>
		<s:AttributeType name='ObjectString' rs:number='3' rs:nullable='true' rs:writeunknown='true'>
			<s:datatype dt:type='string' dt:maxLength='255'/></s:AttributeType>
		<s:AttributeType name='OperationDate' rs:number='4' rs:nullable='true' rs:writeunknown='true'>
			<s:datatype dt:type='dateTime' rs:dbtype='variantdate' dt:maxLength='16' rs:fixedlength='true'/></s:AttributeType>
		<s:AttributeType name='OperatedBy' rs:number='5' rs:nullable='true' rs:writeunknown='true'>
			<s:datatype dt:type='string' dt:maxLength='123'/></s:AttributeType>
		<s:AttributeType name='Operation' rs:number='6' rs:nullable='true' rs:writeunknown='true'>
			<s:datatype dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true'/></s:AttributeType>
		<s:AttributeType name='Changes' rs:number='7' rs:nullable='true' rs:writeunknown='true'>
			<s:datatype dt:type='string' dt:maxLength='536870910' rs:long='true'/></s:AttributeType>
		<s:AttributeType name='Master' rs:number='8' rs:nullable='true' rs:writeunknown='true'>
			<s:datatype dt:type='boolean' dt:maxLength='2' rs:fixedlength='true'/></s:AttributeType>
		<s:extends type='rs:rowbase'/>
	</s:ElementType>
</s:Schema>
<rs:data>
	<z:row Object='12' ObjectType='16' ObjectString='Procedure &#x27;A&#x27;' OperationDate='2004-03-01T10:22:33'
		 OperatedBy='jb - J B' Operation='3' Changes='&#x3C;b&#x3E;one&#xA;two&#x3C;/b&#x3E;' Master='True'/>
	<z:row Object='0' ObjectType='0' OperationDate='2004-03-02T08:00:00' OperatedBy='jb - J B' Operation='20'
		 Master='False'/>
</rs:data>
</xml>
)");
  f.close();
  const std::int32_t to = folder("Imported");
  auto target = folderObject(to);
  folders.Import(target.get(), file("old.xml"));
  const auto rows = entries(to);
  ASSERT_EQ(rows.size(), 2u);
  // The references &#x27; are resolved to apostrophes, and in Changes &#xA; arrives as a real line
  // break.
  EXPECT_EQ(rows[0][2].second.toString(), "Procedure 'A'");
  EXPECT_EQ(rows[0][3].second.toDateTime(), QDateTime(QDate(2004, 3, 1), QTime(10, 22, 33)));
  EXPECT_EQ(rows[0][6].second.toString(), "<b>one\ntwo</b>");
  EXPECT_EQ(rows[0][7].second.toInt(), 1);
  // An attribute missing from the row is stored as Null, not as an empty text.
  EXPECT_TRUE(rows[1][2].second.isNull());
  EXPECT_EQ(rows[1][7].second.toInt(), 0);
}

TEST_P(LogServer, BadPathsAndFilesAreRefusedAndNothingIsWritten) {
  const std::int32_t to = folder("Target");
  auto target = folderObject(to);
  QFile notLog(file("notes.xml"));
  ASSERT_TRUE(notLog.open(QIODevice::WriteOnly));
  // Well-formed XML, so it passes the parser and is refused for its missing rowset schema;
  // broken.xml already fails in the parser.
  notLog.write("<html><body>not a log</body></html>");
  notLog.close();
  QFile broken(file("broken.xml"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("this is not XML at all <");
  broken.close();
  // A valid export whose second row is damaged: the first row must not stay either.
  entry(folder("Source"), "one", "x");
  auto source =
      folderObject(servertest::scalar(cs(), "SELECT SeqNumber FROM TOVLogFolder WHERE Name = 'Source'").toInt());
  folders.Export(source.get(), file("damaged.xml"));
  QFile damaged(file("damaged.xml"));
  ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
  QByteArray text = damaged.readAll();
  damaged.close();
  // Works only because the folder holds an entry: rs:data then has a closing tag to put the row
  // before, whereas an empty one is written as a single self-closing tag. The added row lacks the
  // other columns, which is allowed, so the text in Operation is the one reason for refusal.
  text.replace("</rs:data>", "<z:row Operation=\"not a number\"/></rs:data>");
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
  damaged.write(text);
  damaged.close();

  // Three files with bad content, then three bad paths: absolute, relative, and one that starts in
  // the hand-over folder and climbs out of it by "..".
  for (const QString& path : {file("notes.xml"), file("broken.xml"), file("damaged.xml"), QStringLiteral("/etc/passwd"),
                              QStringLiteral("relative.xml"), file("../../etc/x.xml")})
  {
    // Import and CheckImport must agree on each of them, since a caller relies on the check before
    // it makes a folder.
    EXPECT_EQ(servertest::codeOf([&] { folders.Import(target.get(), path); }), 1002) << path.toStdString();
    EXPECT_EQ(servertest::codeOf([&] { folders.CheckImport(path); }), 1002) << path.toStdString();
  }
  folders.Export(source.get(), file("good.xml"));
  // The undamaged export of the same folder passes and reports its single entry.
  EXPECT_EQ(folders.CheckImport(file("good.xml")), 1);
  EXPECT_EQ(servertest::codeOf([&] { folders.Export(target.get(), QStringLiteral("/etc/sorvani-log.xml")); }), 1002);
  EXPECT_FALSE(QFile::exists(QStringLiteral("/etc/sorvani-log.xml")));
  // After six refused imports the target is empty and no import was logged; the good first row of
  // damaged.xml was not kept.
  EXPECT_EQ(servertest::count(cs(), "TOVLog", "Folder = ?", {to}), 0);
  EXPECT_EQ(servertest::logRows(cs(), 38), 0);
  // A sort key naming no column is refused too.
  TOVSLog::Logs logs;
  EXPECT_THROW(logs.View(to, "View_Log2Year", cs(), "NoSuchColumn"), com::Error);
}

TEST_P(LogServer, ClearingAFolderLeavesItsRightsAndOneEmptyLogEntryInFolderOne) {
  entry(1, "a", "x");
  entry(1, "b", "y");
  const std::int32_t sub = folder("Sub", 1);
  entry(sub, "c", "z");
  // A right on folder 1 itself, which clearing must not take along with the entries.
  servertest::insert(cs(), "TOVUserRights",
                     {{"Folder", 1}, {"FolderOrNot", 1}, {"ObjectNo", 1}, {"ModuleNo", 41}, {"RightsType", 3}});
  auto first = folderObject(1);
  folders.ClearAllEvents(first.get(), 41);
  // The two entries are gone, and the one row left is the record of the clearing, written to
  // folder 1. It would be missing if it were logged before the deletion.
  EXPECT_EQ(servertest::count(cs(), "TOVLog", "Folder = 1"), 1);
  EXPECT_EQ(servertest::count(cs(), "TOVLog", "Folder = 1 AND Operation = 36"), 1);
  // The subfolder keeps its entry, as clearing does not go down the tree.
  EXPECT_EQ(servertest::count(cs(), "TOVLog", "Folder = ?", {sub}), 1);
  EXPECT_EQ(servertest::count(cs(), "TOVUserRights", "ObjectNo = 1 AND ModuleNo = 41"), 1);
}

TEST_P(LogServer, CountsOfEveryFolderOrOfOneAndTheFoldersInCreationOrder) {
  Object o(cs(), 46);
  EXPECT_EQ(application.GetNumberOfLogEntries(&o), 0);
  EXPECT_EQ(application.GetNumberOfLogEntries(&o, 2), 0);
  // Placed below folder 2, so that its entry shows whether a count includes subfolders.
  const std::int32_t sub = folder("Aardvark", 2);
  entry(2, "a", "x");
  entry(sub, "b", "x");
  entry(3, "c", "x");
  // Folder 0 stands for the whole log: one entry each in 2, Aardvark and 3. For folder 2 alone the
  // answer is 1, without Aardvark's entry.
  EXPECT_EQ(application.GetNumberOfLogEntries(&o), 3);
  EXPECT_EQ(application.GetNumberOfLogEntries(&o, 2), 1);
  TOVSLog::Folders tree;
  // Direct children only: the four standard folders at the top, although Aardvark exists as a
  // fifth folder.
  EXPECT_EQ(tree.NoOfFolders(0, cs()), 4);
  EXPECT_EQ(tree.NoOfFolders(2, cs()), 1);
  folder("Aaa");
  ado::Recordset top = tree.View(0, cs());
  QStringList names;
  for (; !top.Eof(); top.MoveNext()) names << top.value("Name").toString();
  EXPECT_EQ(names.size(), 5);
  // By name "Aaa" would come first; last place shows the order by number.
  EXPECT_EQ(names.last(), "Aaa");
}

// On an emptied folder table the standard folders come back as 1 to 4 on both engines, and the
// folders made later continue above them.
TEST_P(LogServer, TheStandardFoldersAreWrittenWithTheirOwnNumbersWhereTheyAreFree) {
  // Number 2 stays taken, so that three of the four standard folders remain to be written.
  servertest::scalar(cs(), "DELETE FROM TOVLogFolder WHERE SeqNumber <> 2");
  // An identity that starts again at 1, as on a table emptied and reset.
  if (isServer()) servertest::scalar(cs(), "ALTER TABLE tovlogfolder ALTER COLUMN seqnumber RESTART WITH 1");
  Object o(cs(), 46);
  TOVSLog::Folders tree;
  EXPECT_EQ(tree.AddStandardFolders(&o, cs(), 0, "ann", "Ann"), 3);
  for (const auto& [n, name] : {std::pair{1, "Operations"}, {3, "Warnings"}, {4, "Information"}})
    EXPECT_EQ(servertest::scalar(cs(), "SELECT Name FROM TOVLogFolder WHERE SeqNumber = ?", {n}).toString(), name);
  EXPECT_EQ(servertest::scalar(cs(), "SELECT CreatedBy FROM TOVLogFolder WHERE SeqNumber = 4").toString(), "ann: Ann");
  // A second call finds all four numbers taken and writes nothing.
  EXPECT_EQ(tree.AddStandardFolders(&o, cs(), 0, "ann", "Ann"), 0);
  // The new folder must not collide with the numbers 1 to 4 that were just written explicitly,
  // even where the identity was set back to 1.
  EXPECT_GT(folder("Next"), 4);
}

TEST_P(LogServer, SearchesLookInTheObjectTheUserAndTheChanges) {
  const std::int32_t f = folder("Searched");
  entry(f, "Procedure 7", "<td>Name</td><td>old value</td>");
  entry(f, "Other", "nothing");
  TOVSLog::Logs logs;
  EXPECT_EQ(logs.Search(f, "View_Log2Year", cs(), {}, "old VALUE").RecordCount(), 0) << "outside the list's two years";
  // Moves every entry to yesterday, so the same search that found nothing before now has them in
  // range.
  servertest::scalar(cs(), "UPDATE TOVLog SET OperationDate = ?", {QDateTime::currentDateTime().addDays(-1)});
  // "old VALUE" finds "old value" in Changes, whatever the case.
  EXPECT_EQ(logs.Search(f, "View_Log2Year", cs(), {}, "old VALUE").value("ObjectString").toString(), "Procedure 7");
  // The text occurs only in OperatedBy, which both entries share, hence 2.
  EXPECT_EQ(logs.Search(f, "View_Log2Year", cs(), {}, "ann - ").RecordCount(), 2);
  EXPECT_EQ(application.Search(cs(), "procedure", {}, false, false).RecordCount(), 1);
  const auto range = server::ModifiedRange::fromClause(" AND (Modified >= '2000-01-01' AND Modified <= '2001-01-01')");
  // The clause speaks of Modified, but for the log the range applies to OperationDate; yesterday
  // lies outside 2000 to 2001, so the match found above drops out.
  EXPECT_EQ(application.Search(cs(), "procedure", range, false, false).RecordCount(), 0);
}

TEST_P(LogServer, AnEntryIsCopiedWithItsOperationNameDeletedAndNotified) {
  entry(1, "today's", "x");
  // Has no WHERE and so must run before "old" is inserted, which thereby keeps its date in 2021.
  servertest::scalar(cs(), "UPDATE TOVLog SET OperationDate = ?", {QDateTime::currentDateTime()});
  entry(1, "old", "x");
  Object o(cs(), 44);
  ado::Recordset recent = application.GetNotifications(&o);
  ASSERT_EQ(recent.RecordCount(), 1);
  EXPECT_EQ(recent.value("ObjectString").toString(), "today's");

  TOVSLog::Log log;
  const std::int32_t seq = recent.value("SeqNumber").toInt();
  ado::Recordset copy = log.CopyRecordset(log.GetRecordset(seq, cs()));
  // OperationName is appended after the fields of the source, so it is the last one.
  EXPECT_EQ(copy.Fields().Item(copy.Fields().Count() - 1).Name(), "OperationName");
  EXPECT_EQ(copy.value("ObjectString").toString(), "today's");
  // No entry has this number. The copy is still an open recordset with its fields, only without a
  // row.
  ado::Recordset none = log.CopyRecordset(log.GetRecordset(9999, cs()));
  EXPECT_TRUE(none.isOpen());
  EXPECT_EQ(none.RecordCount(), 0);
  log.Delete(seq, cs());
  // Two entries less the deleted one; a log row about the deletion would make it 2.
  EXPECT_EQ(servertest::count(cs(), "TOVLog"), 1);
}

// Tests written with TEST_P do not run until their fixture is instantiated.
SORVANI_INSTANTIATE_ENGINES(LogServer);

}  // namespace
