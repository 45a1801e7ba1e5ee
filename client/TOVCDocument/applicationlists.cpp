// The draft module's start-page counts and lists and the module search, as list queries that
// the data server turns into SQL with every value bound; dates are compared as dates on both
// engines.
#include <QRegularExpression>

#include "client/TOVCDocument/application.h"
#include "client/TOVCDocument/listhelpers.h"
#include "server/TOVSDocument/application.h"
#include "server/TOVSDocument/document.h"
#include "server/common/template/modifiedrange.h"
#include "server/common/query.h"

namespace TOVCDocument {
namespace {

using namespace listing;

// The documents in approval on which `user` is an approver who has not answered; an answer that
// is Null counts as none, for the count and the lists alike.
Query awaitingApproval(std::int32_t user) {
  // Yields document numbers only, for the membership test below. Null needs its own condition,
  // because in SQL a comparison of Null with 0 is not true and such approvers would drop out.
  Query approvers = Query::shape(u"DocumentApprovers")
                        .select({QStringLiteral("Document")})
                        .where(is(u"TOVUser", Op::Equal, user))
                        .where(Condition::any({is(u"ApproveStatus", Op::Equal, 0), is(u"ApproveStatus", Op::IsNull)}));
  // Membership and not a join: a user with two open approver rows on one document still gets that
  // document once, so counts and lists agree.
  return Query::shape(u"Documents").where(Condition::in(u"SeqNumber", approvers)).where(is(u"Status", Op::Equal, 3));
}

// SeqNumber must stay first: GetMyMissingApprovalBeforeDateFrom removes the first entry to leave
// it out.
const QStringList kApprovalColumns = {"SeqNumber", "Id", "Name", "Modified", "Created", "ModifiedBy", "CreatedBy",
                                      "Version", "Stage", "Status", "DescriptionText", "FolderName"};

// Sets no condition on Completed or on dates; the callers add their own date bounds, order and
// limit.
Query actionsOf(std::int32_t user) { return Query::shape(u"DocumentActions").where(is(u"ActionResp", Op::Equal, user)); }

// Rows of a stage changed after d, every version and issue row once.
Query changedAfter(std::int32_t stage, const QDateTime& d) {
  // Goes by the row's present stage and its Modified date. The bound is strict, so a row changed
  // exactly at d is left out.
  return Query::shape(u"Documents").where(is(u"Stage", Op::Equal, stage)).where(is(u"Modified", Op::Greater, d));
}

// The number of rows of q, counted by the database.
std::int32_t countOf(QObject* o, Query q) {
  // q is a copy, so turning it into a count leaves the caller's query as it was.
  return TOVSDocument::Application().GetNumberOfDocumentsFrom(o, q.count(u"NumberOfDocuments"));
}

}  // namespace

ado::Recordset DocumentApplication::searchStage(std::int32_t stage, const QString& sSearchText,
                                                const QString& sModifiedSearchClause, bool bMatchCase,
                                                bool& bSearchAttachments, bool bSQLServer, bool bUserRelationSearch,
                                                std::int16_t iSearchContext) {
  // With no list of record numbers, search falls back to the stage as its first condition.
  return search(nullptr, stage, sSearchText, sModifiedSearchClause, bMatchCase, bSearchAttachments, bSQLServer,
                bUserRelationSearch, iSearchContext);
}

// Builds one query in steps: the base rows, the date range, then the user's documents for contexts
// 1, 2, 4 and 5. The server gets that query together with the search text. `among` is read only
// during the call, so the caller may pass the address of a local query.
ado::Recordset DocumentApplication::search(const Query* among, std::int32_t stage, const QString& sSearchText,
                                           const QString& sModifiedSearchClause, bool bMatchCase,
                                           bool& bSearchAttachments, bool bSQLServer, bool bUserRelationSearch,
                                           std::int16_t iSearchContext) {
  // Parsed before anything else, so a refused clause leaves bSearchAttachments untouched.
  const server::ModifiedRange range = server::ModifiedRange::fromClause(sModifiedSearchClause);
  Query q = Query::shape(u"Documents");
  // A given list wins and the stage number is then ignored; the conditions below narrow either
  // choice.
  q.where(among ? Condition::in(u"SeqNumber", *among) : is(u"Stage", Op::Equal, stage));
  // Both bounds are inclusive, and a missing one leaves its side open: with only `from` set, all
  // rows from that moment on pass.
  if (range.from) q.where(is(u"Modified", Op::GreaterOrEqual, *range.from));
  if (range.to) q.where(is(u"Modified", Op::LessOrEqual, *range.to));
  // The list of documents a user takes part in, by context: approver, workflow step, action,
  // comment.
  const struct {
    // The value of iSearchContext that picks this entry; the other fields name the shape to query,
    // its column with the document number and its column with the user number. Actions keep their
    // user in ActionResp, the others in TOVUser.
    std::int16_t context;
    const char16_t* shape;
    const char16_t* document;
    const char16_t* user;
  } relations[] = {{1, u"DocumentApprovers", u"Document", u"TOVUser"},
                   {2, u"WorkflowStepUsers", u"Document", u"TOVUser"},
                   {4, u"DocumentActions", u"Document", u"ActionResp"},
                   {5, u"DocumentComments", u"Document", u"TOVUser"}};
  // The contexts differ, so at most one entry applies. Context 0 matches none and adds no
  // condition.
  for (const auto& r : relations) {
    if (r.context != iSearchContext) continue;
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    // In these contexts the search text is a user number. The pattern admits an optional sign and
    // digits, so " 42 " passes after trimming, while "4.2" and an empty text fail.
    bool ok = whole.match(sSearchText.trimmed()).hasMatch();
    // toInt clears ok again when the digits don't fit 32 bits: "3000000000" passes the pattern but
    // is refused here.
    const std::int32_t user = ok ? sSearchText.trimmed().toInt(&ok) : 0;
    if (!ok)
      throw com::Error::runtime(com::vb::InvalidProcedureCall,
                                QStringLiteral("'%1' is not a user's record number").arg(sSearchText));
    // Changed only once the number is accepted, so a refused text leaves the caller's switch
    // alone. The server call below gets the changed value too.
    bSearchAttachments = false;
    // Joins the stage or list condition, so the result is the user's documents within those rows.
    // A user with several comments on one document still finds it once.
    q.where(Condition::in(u"SeqNumber", Query::shape(r.shape)
                                            .select({QString::fromUtf16(r.document)})
                                            .where(is(r.user, Op::Equal, user))));
  }
  // Context 3, for example, ends here with error 5. The numbers repeat those of the relations
  // table, so a new entry there must be added here as well, or its context raises.
  if (iSearchContext != 0 && iSearchContext != 1 && iSearchContext != 2 && iSearchContext != 4 && iSearchContext != 5)
    throw com::Error::runtime(com::vb::InvalidProcedureCall,
                              QStringLiteral("Search context %1 has no list").arg(iSearchContext));
  const client::ClientValues v = values();
  TOVSDocument::Application server;
  // The search text goes along even when it was read as a user number above; iSearchContext tells
  // the server which kind of search it is.
  ado::Recordset rs = server.Search(v.connectionString(), sSearchText, q, v.documentPath(), bMatchCase, bSQLServer,
                                    bSearchAttachments, bUserRelationSearch, iSearchContext);
  // MoveFirst on an empty ADO recordset is an error, so the cursor is moved only when there are
  // rows.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

ado::Recordset ApplicationDraft::GetMyMissingApprovalBeforeDateFrom(const QDateTime& dFromDate) {
  // A copy, since the shared list also serves MyMissingApprovalBefore and MyMissingApprovalAfter.
  QStringList columns = kApprovalColumns;
  // Drops SeqNumber, which leaves eleven of the twelve columns.
  columns.removeFirst();
  return TOVSDocument::Document().MyMissingApprovalDocuments(awaitingApproval(CurrentUser())
                                                                 .select(columns)
                                                                 .where(is(u"Modified", Op::Greater, dFromDate))
                                                                 .orderBy(u"Modified", true)
                                                                 .limit(1),
                                                             ConnectionString());
}

std::int32_t ApplicationDraft::GetNumberOfMissingApprovals() {
  // The name given to count and the column firstNumber reads must be the same. No date bound
  // applies, so this covers the Before and After lists together.
  return firstNumber(TOVSDocument::Document().MyMissingApprovalDocuments(
                         awaitingApproval(CurrentUser()).count(u"NoOfDocuments"), ConnectionString()),
                     QStringLiteral("NoOfDocuments"));
}

// Strictly before dateFrom, while MyMissingApprovalAfter includes that moment. A document changed
// exactly at dateFrom therefore shows in one of the two lists and not in both.
ado::Recordset ApplicationDraft::MyMissingApprovalBefore(const QDateTime& dateFrom, std::int16_t iMaxRecords) {
  return TOVSDocument::Document().MyMissingApprovalDocuments(awaitingApproval(CurrentUser())
                                                                 .select(kApprovalColumns)
                                                                 .where(is(u"Modified", Op::Less, dateFrom))
                                                                 .orderBy(u"Modified", true)
                                                                 .limit(limitOf(iMaxRecords)),
                                                             ConnectionString());
}

// The counterpart of MyMissingApprovalBefore, with the same columns and order; the bound includes
// dateFrom itself.
ado::Recordset ApplicationDraft::MyMissingApprovalAfter(const QDateTime& dateFrom, std::int16_t iMaxRecords) {
  return TOVSDocument::Document().MyMissingApprovalDocuments(awaitingApproval(CurrentUser())
                                                                 .select(kApprovalColumns)
                                                                 .where(is(u"Modified", Op::GreaterOrEqual, dateFrom))
                                                                 .orderBy(u"Modified", true)
                                                                 .limit(limitOf(iMaxRecords)),
                                                             ConnectionString());
}

// Counts from dFromDate on, even where that lies in the past. ViewAllActionsAfter also leaves out
// actions dated before the present moment, so this number can exceed the rows listed there.
std::int32_t ApplicationDraft::GetNumberOfActionsAfter(const QDateTime& dFromDate) {
  return firstNumber(TOVSDocument::Application().ViewAllActions(
                         actionsOf(CurrentUser()).where(is(u"ActionDate", Op::Greater, dFromDate)).count(u"NoOfActions"),
                         ConnectionString()),
                     QStringLiteral("NoOfActions"));
}

// Gives one action at most, dated strictly before dFromDate, and an empty recordset when there is
// none.
ado::Recordset ApplicationDraft::GetActionBeforeDateFrom(const QDateTime& dFromDate) {
  return TOVSDocument::Application().ViewAllActions(
      actionsOf(CurrentUser()).where(is(u"ActionDate", Op::Less, dFromDate)).orderBy(u"ActionDate", true).limit(1),
      ConnectionString());
}

// Lists a window from now up to and including dFromDate. If it is noon on the 5th and dFromDate is
// noon on the 7th, an action of the 4th is left out and one at noon on the 7th is in. A dFromDate
// in the past leaves the window empty.
ado::Recordset ApplicationDraft::ViewAllActionsBefore(const QDateTime& dFromDate, std::int16_t iMaxRecords) {
  return TOVSDocument::Application().ViewAllActions(actionsOf(CurrentUser())
                                                        .where(is(u"ActionDate", Op::LessOrEqual, dFromDate))
                                                        .where(is(u"ActionDate", Op::GreaterOrEqual, QDateTime::currentDateTime()))
                                                        .orderBy(u"ActionDate")
                                                        .limit(limitOf(iMaxRecords)),
                                                    ConnectionString());
}

// Both lower bounds apply, so the later one decides: with a dFromDate in the past the list starts
// at the present moment. An action exactly at a future dFromDate belongs to ViewAllActionsBefore
// and not to this list.
ado::Recordset ApplicationDraft::ViewAllActionsAfter(const QDateTime& dFromDate, std::int16_t iMaxRecords) {
  return TOVSDocument::Application().ViewAllActions(actionsOf(CurrentUser())
                                                        .where(is(u"ActionDate", Op::Greater, dFromDate))
                                                        .where(is(u"ActionDate", Op::GreaterOrEqual, QDateTime::currentDateTime()))
                                                        .orderBy(u"ActionDate")
                                                        .limit(limitOf(iMaxRecords)),
                                                    ConnectionString());
}

ado::Recordset ApplicationDraft::GetSystemFields() { return TOVSDocument::Application().GetSystemFields(this); }
// This and the three counts below pass the object itself and not a list query, so their conditions
// are the server's and aren't set here.
std::int32_t ApplicationDraft::GetNumberOfHistoric() { return TOVSDocument::Application().GetNumberOfHistoric(this); }
std::int32_t ApplicationDraft::GetNumberOfApproved() { return TOVSDocument::Application().GetNumberOfApproved(this); }
std::int32_t ApplicationDraft::GetNumberOfDrafts() { return TOVSDocument::Application().GetNumberOfDrafts(this); }
std::int32_t ApplicationDraft::GetNumberOfDocuments() { return TOVSDocument::Application().GetNumberOfDocuments(this); }

std::int32_t ApplicationDraft::GetNumberOfDocumentsApproved(const QDateTime& dAfterDate) {
  // 2 is the stage that ApplicationApproved searches.
  return countOf(this, changedAfter(2, dAfterDate));
}

std::int32_t ApplicationDraft::GetNumberOfDocumentsSentToHistoric(const QDateTime& dAfterDate) {
  // 4 is the stage that ApplicationHistoric searches.
  return countOf(this, changedAfter(4, dAfterDate));
}

std::int32_t ApplicationDraft::GetNumberOfDocumentsSentToApproval(const QDateTime& dAfterDate) {
  // Stage 1 is the one ApplicationDraft searches, and Status 3 is the same test awaitingApproval
  // makes. A row that has since moved to another stage or status is no longer counted.
  return countOf(this, changedAfter(1, dAfterDate).where(is(u"Status", Op::Equal, 3)));
}

// Every sign-off of a handbook document read after the date, by all users.
std::int32_t ApplicationDraft::GetNumberOfSignOffsForReading(const QDateTime& dAfterDate) {
  // A sign-off without a ReadDate drops out by itself, because a Null is never greater than a
  // date.
  return countOf(this, Query::shape(u"HandbookSignOffs")
                           .where(is(u"Document", Op::IsNotNull))
                           .where(is(u"ReadDate", Op::Greater, dAfterDate)));
}

std::int32_t ApplicationDraft::GetNumberOfDocumentsCreated(const QDateTime& dAfterDate) {
  // A document counts by its first row, the one that is its own Parent.
  const Query firstRows = Query::shape(u"Documents").select({QStringLiteral("Parent")});
  // A row counts when its number occurs as a Parent. With rows 10 and 11 that both have Parent 10,
  // the list holds only 10, so row 10 counts and the later row 11 does not. Created must be
  // strictly after the date.
  return countOf(this, Query::shape(u"Documents")
                           .where(is(u"Created", Op::Greater, dAfterDate))
                           .where(Condition::in(u"SeqNumber", firstRows)));
}

}  // namespace TOVCDocument
