// The document tests' fixture.
#include "client/TOVCDocument/tests/docfixture.h"

#include "platform/com/registry.h"
#include "server/common/template/testing/datafixture.h"

namespace doctest {

// Fills the database with the rows the tests share and then makes the client objects that read
// them. The order matters: folders come before the documents that carry their numbers, v1 before
// the drafts that name it as Parent, and the view rows before the Views() call on the entry
// object. addRow() and addParmView() write straight to the tables, so a test can set up stages
// that the client's own save would not be asked to produce.
void DocumentTest::SetUp() {
  ClientTest::SetUp();
  // With no database for the engine the row numbers stay 0 and draft and docs stay null, so no
  // test body may use them.
  if (!db().available()) return;
  folder = servertest::insert(cs(), QStringLiteral("TOVDocumentFolder"),
                              {{"Folder", 0}, {"Name", QStringLiteral("Procedures")}, {"FolderType", 0}});
  regFolder = servertest::insert(cs(), QStringLiteral("TOVDocumentFolder"),
                                 {{"Folder", 0}, {"Name", QStringLiteral("Incidents")}, {"FolderType", 1}});
  otherUser = servertest::insert(cs(), QStringLiteral("TOVUser"),
                                 {{"Folder", 0}, {"Id", QStringLiteral("ou")}, {"Name", QStringLiteral("Other User")}});
  v1 = addRow(folder, QStringLiteral("D1"), 1, 1, 2);
  // The empty date becomes NULL in Approved and ValidFrom. Both issues hang on v1, which makes
  // three rows with Parent v1.
  v2i1 = addRow(folder, QStringLiteral("D1"), 2, 1, 1, 0, v1, {});
  v2i2 = addRow(folder, QStringLiteral("D1"), 2, 2, 1, 0, v1, {});
  historic = addRow(folder, QStringLiteral("H1"), 1, 1, 4);
  form = addRow(regFolder, QStringLiteral("F1"), 1, 1, 1, 1, 0, {});
  structure = addRow(regFolder, QStringLiteral("S1"), 1, 1, 1, 2, 0, {});
  addParmView(17, 1, QStringLiteral("View_DraftDoc"), QStringLiteral("UserNumber"), QStringLiteral("Number"));
  addParmView(21, 1, QStringLiteral("View_ValidDoc"), QStringLiteral("UserNumber"), QStringLiteral("Number"));
  draft = com::createAs<TOVCDocument::ApplicationDraft>(QStringLiteral("TOVCDocument.ApplicationDraft"), session());
  draft->Views();
  docs = std::make_unique<TOVCDocument::Documents>(session());
  // Documents made by docs->add() take this folder, and a view with a Number parameter is filtered
  // by it.
  docs->setFolder(folder);
}

std::int32_t DocumentTest::addRow(std::int32_t f, const QString& id, std::int32_t version, std::int32_t issue,
                                  int stage, int type, std::int32_t parent, const QDateTime& validFrom) {
  const QDateTime stamp(QDate(2024, 1, 1), QTime(8, 0));
  const std::int32_t seq = servertest::insert(
      cs(), QStringLiteral("TOVDocument"),
      {{"Folder", f}, {"Id", id}, {"Name", id + QStringLiteral(" name")}, {"Version", version}, {"Issue", issue},
       {"Stage", stage}, {"Status", 0}, {"DocumentType", type}, {"Master", 0}, {"Modified", stamp},
       {"Created", stamp}, {"Approved", validFrom.isValid() ? QVariant(validFrom) : QVariant()},
       {"ValidFrom", validFrom.isValid() ? QVariant(validFrom) : QVariant()}});
  // Needs a second statement because a row's own number is known only after the insert. With
  // parent 0, row 5 gets Parent 5; with parent 3 it gets 3.
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {parent ? parent : seq, seq});
  return seq;
}

void DocumentTest::addParmView(int module, int position, const QString& query, const QString& parm1,
                               const QString& parm2) {
  // Views are stored through applCs(), not through the cs() of the documents, and belong to the
  // test's user.
  servertest::insert(applCs(), QStringLiteral("TOVView"),
                     {{"ProgramFolder", module}, {"TOVUser", userNumber()}, {"ViewPosition", position},
                      {"Name", query}, {"Caption", query}, {"Viewer", false}, {"ObjectSQL", query},
                      {"Parameter1", parm1}, {"Parameter2", parm2}});
}

std::int32_t DocumentTest::count(const QString& sqlTail, const ado::Params& p) {
  // The tail is pasted in behind FROM, so it may be a bare table name or one with a WHERE; values
  // belong in p, one for each question mark.
  return servertest::scalar(cs(), QStringLiteral("SELECT COUNT(*) FROM ") + sqlTail, p).toInt();
}

}  // namespace doctest
