// The handbook components' test fixture.
#include "client/TOVCHandbookDocument/tests/handbookfixture.h"

#include "platform/com/registry.h"
#include "server/common/template/testing/datafixture.h"

namespace handbooktest {

// Stores the handbooks, documents, readers and copies that the tests work on, then opens the three
// modules' entry objects over them. SetUp runs in a fixed order because the insert helpers return
// row numbers that later calls need: handbooks and documents come before entries, and queries and
// views before the entry objects. The list helpers return unfilled lists, which a test fills
// through the matching entry object. The fixed kStamp lets tests compare stored times exactly.
const QDateTime HandbookTest::kStamp(QDate(2020, 1, 1), QTime(8, 0));

void HandbookTest::SetUp() {
  ClientTest::SetUp();
  // Without a database nothing is stored: the row numbers stay 0 and the three entry objects stay
  // null.
  if (!db().available()) return;
  top = addHandbook(QStringLiteral("Quality"), 0);
  middle = addHandbook(QStringLiteral("Procedures"), top);
  bottom = addHandbook(QStringLiteral("Cleaning"), middle);
  spare = addHandbook(QStringLiteral("Spare"), 0);
  document = addDocument(QStringLiteral("QM-01"), 0);
  form = addDocument(QStringLiteral("RF-01"), 1);
  structure = addDocument(QStringLiteral("DS-01"), 2);
  loose = addDocument(QStringLiteral("LO-01"), 0).historic;
  // The middle handbook holds all three; the bottom one the form; the top one the structure twice.
  addEntry(middle, document.historic, 1);
  // An entry stores the historic row's number, which is the Parent of all the document's versions.
  // The queries below join on it, so a valid row's number here would match no version.
  addEntry(middle, form.historic, 2);
  addEntry(middle, structure.historic, 3);
  addEntry(bottom, form.historic, 1);
  addEntry(top, structure.historic, 1);
  // The same document at a second position gives the tests a list with two rows for one document.
  addEntry(top, structure.historic, 2);
  readerA = addReader(QStringLiteral("ra"), middle);
  readerB = addReader(QStringLiteral("rb"), middle);
  readerC = addReader(QStringLiteral("rc"), middle);
  // addReader would create a new user, so readerA's second handbook is linked directly.
  servertest::insert(cs(), QStringLiteral("TOVHandbookUser"), {{"Folder", top}, {"TOVUser", readerA}});
  // The marks are uneven on purpose of contrast: readerA has read two documents, readerB one and
  // readerC none. They are set on the valid rows, not on the documents' numbers.
  markRead(document.valid, readerA);
  markRead(form.valid, readerA);
  markRead(document.valid, readerB);
  copyOne = addCopy(middle, QStringLiteral("C1"), QStringLiteral("Copy one"));
  copyTwo = addCopy(middle, QStringLiteral("C2"), QStringLiteral("Copy two"));
  addQueries();
  // The first argument is the module: 22 serves docApp, 50 userApp and 25 copyApp. The third is
  // the position that tests pass to setCurrentView.
  addView(22, userNumber(), 1, QStringLiteral("Entries"), QStringLiteral("View_HandbookDoc"));
  addView(22, userNumber(), 2, QStringLiteral("Versions"), QStringLiteral("Test_EntryVersions"));
  addView(22, userNumber(), 3, QStringLiteral("Valid versions"), QStringLiteral("Test_ValidEntryVersions"));
  addParmView(22, 4, QStringLiteral("View_HandbookValidDoc"), QStringLiteral("Number"), QStringLiteral("UserNumber"));
  addParmView(22, 5, QStringLiteral("View_HandbookValidDoc"), QStringLiteral("USERNUMBER"), QString());
  addView(50, userNumber(), 1, QStringLiteral("Status"), QStringLiteral("View_DocUserHandbookStatus"));
  addView(50, userNumber(), 2, QStringLiteral("Extra"), QStringLiteral("Test_StatusWithExtra"));
  addView(25, userNumber(), 1, QStringLiteral("Copies"), QStringLiteral("View_HandbookCopies"));
  addView(25, userNumber(), 2, QStringLiteral("Twice"), QStringLiteral("Test_CopiesTwice"));
  docApp = com::createAs<TOVCHandbookDocument::Application>(QStringLiteral("TOVCHandbookDocument.Application"), session());
  userApp = com::createAs<TOVCHandbookUser::Application>(QStringLiteral("TOVCHandbookUser.Application"), session());
  copyApp = com::createAs<TOVCHandbook::Application>(QStringLiteral("TOVCHandbook.Application"), session());
  // Called only after the last view row is stored, so that the views inserted above can be among
  // those found.
  docApp->Views();
  userApp->Views();
  copyApp->Views();
}

void HandbookTest::addQueries() {
  // Every version row of each document of the handbook, as entries.
  const QString versions = QStringLiteral(
      "SELECT TOVHandbookDocument.SeqNumber AS HandBookDocSeqNumber, TOVDocument.SeqNumber, TOVHandbookDocument.Document,"
      " TOVHandbookDocument.Folder, TOVHandbookDocument.Position, TOVDocument.Id, TOVDocument.Name, TOVDocument.Version,"
      " TOVDocument.Issue, TOVDocument.Stage, TOVDocument.DocumentType FROM TOVHandbookDocument"
      " INNER JOIN TOVDocument ON TOVDocument.Parent = TOVHandbookDocument.Document"
      " WHERE TOVHandbookDocument.Folder = :Number ORDER BY TOVDocument.SeqNumber");
  servertest::addQuery(QStringLiteral("Test_EntryVersions"), versions);
  // The same SQL under a second name, so that tests can tell what depends on the view from what
  // depends on the rows.
  servertest::addQuery(QStringLiteral("Test_ValidEntryVersions"), versions);
  servertest::addQuery(QStringLiteral("Test_StatusWithExtra"),
                       QStringLiteral("SELECT SeqNumber AS HandbookDocSeqNumber, Folder, 1 AS NoStatusColumn"
                                      " FROM TOVHandbookDocument WHERE Folder = :Number"));
  // UNION ALL keeps duplicates where UNION would merge them. Two copies give four rows, and the
  // sort puts equal ones next to each other, so the second row already repeats the first.
  servertest::addQuery(QStringLiteral("Test_CopiesTwice"),
                       QStringLiteral("SELECT * FROM TOVHandbookCopy WHERE Folder = :Number UNION ALL"
                                      " SELECT * FROM TOVHandbookCopy WHERE Folder = :Number ORDER BY SeqNumber"));
}

std::int32_t HandbookTest::addHandbook(const QString& name, std::int32_t parent) {
  return servertest::insert(cs(), QStringLiteral("TOVHandbookFolder"),
                            {{"Folder", parent}, {"Name", name}, {"Modified", kStamp}, {"Created", kStamp}});
}

Versions HandbookTest::addDocument(const QString& id, std::int32_t documentType) {
  const QDateTime now = QDateTime::currentDateTime();
  Versions v;
  // The first row is added with parent 0 and becomes its own parent; the other three take its
  // number. Dates count from now, so the rows keep their roles whenever the tests run: valid and
  // future are both stage 2 and differ in that one began 3 days ago and the other begins in 30.
  v.historic = addRow(0, id, documentType, 4, 1, now.addDays(-30));
  v.valid = addRow(v.historic, id, documentType, 2, 2, now.addDays(-3));
  v.future = addRow(v.historic, id, documentType, 2, 3, now.addDays(30));
  v.draft = addRow(v.historic, id, documentType, 1, 4, QDateTime());
  return v;
}

std::int32_t HandbookTest::addRow(std::int32_t parent, const QString& id, std::int32_t documentType, std::int32_t stage,
                                  std::int32_t version, const QDateTime& validFrom) {
  // An invalid date, as the draft has, is stored as NULL.
  const std::int32_t seq = servertest::insert(cs(), QStringLiteral("TOVDocument"),
                                              {{"Folder", 1},
                                               {"Id", id},
                                               {"Name", QStringLiteral("Document ") + id},
                                               {"Stage", stage},
                                               {"Version", version},
                                               {"Issue", 0},
                                               {"DocumentType", documentType},
                                               {"ValidFrom", validFrom.isValid() ? QVariant(validFrom) : QVariant()}});
  // Parent is set in a second step because a first version must point to itself, and its number is
  // known only after the insert. For example, parent 0 with new row 12 stores 12, and parent 12
  // with new row 13 also stores 12.
  servertest::scalar(cs(), QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"),
                     {parent ? parent : seq, seq});
  return seq;
}

std::int32_t HandbookTest::addEntry(std::int32_t handbook, std::int32_t doc, std::int32_t position) {
  return servertest::insert(cs(), QStringLiteral("TOVHandbookDocument"),
                            {{"Folder", handbook}, {"Document", doc}, {"Position", position}, {"Modified", kStamp},
                             {"Created", kStamp}});
}

std::int32_t HandbookTest::addReader(const QString& id, std::int32_t handbook) {
  const std::int32_t user = servertest::insert(cs(), QStringLiteral("TOVUser"),
                                               {{"Folder", 0}, {"Id", id}, {"Name", QStringLiteral("Reader ") + id}});
  servertest::insert(cs(), QStringLiteral("TOVHandbookUser"), {{"Folder", handbook}, {"TOVUser", user}});
  return user;
}

// Takes a version's row number, not an entry's, so one mark serves a document in several
// handbooks.
void HandbookTest::markRead(std::int32_t row, std::int32_t reader) {
  servertest::link(cs(), QStringLiteral("TOVHandbookDocumentUser"),
                   {{"Document", row}, {"TOVUser", reader}, {"ReadDate", kStamp}});
}

std::int32_t HandbookTest::addCopy(std::int32_t handbook, const QString& id, const QString& name) {
  return servertest::insert(cs(), QStringLiteral("TOVHandbookCopy"),
                            {{"Folder", handbook}, {"Id", id}, {"Name", name}, {"Modified", kStamp}, {"Created", kStamp}});
}

void HandbookTest::addParmView(int module, int position, const QString& objectSql, const QString& parm1,
                               const QString& parm2) {
  // Written through applCs(), not the cs() that holds the handbook rows. Adding parm1 to Name
  // keeps views 4 and 5 apart, although they share one query.
  servertest::insert(applCs(), QStringLiteral("TOVView"),
                     {{"ProgramFolder", module},
                      {"TOVUser", userNumber()},
                      {"ViewPosition", position},
                      {"Name", objectSql + parm1},
                      {"Caption", objectSql},
                      {"Viewer", false},
                      {"ObjectSQL", objectSql},
                      {"Parameter1", parm1},
                      {"Parameter2", parm2}});
}

// Each call makes a new list that the caller owns. It knows its handbook but holds no entries
// until View is called.
std::unique_ptr<TOVCHandbookDocument::HandbookDocuments> HandbookTest::entries(std::int32_t handbook) {
  auto list = std::make_unique<TOVCHandbookDocument::HandbookDocuments>(session());
  list->setFolder(handbook);
  return list;
}

std::unique_ptr<TOVCHandbookUser::HandbookUsers> HandbookTest::readers(std::int32_t handbook) {
  auto list = std::make_unique<TOVCHandbookUser::HandbookUsers>(session());
  list->setFolder(handbook);
  return list;
}

std::unique_ptr<TOVCHandbook::HandbookCopys> HandbookTest::copies(std::int32_t handbook) {
  auto list = std::make_unique<TOVCHandbook::HandbookCopys>(session());
  list->setFolder(handbook);
  return list;
}

}  // namespace handbooktest
