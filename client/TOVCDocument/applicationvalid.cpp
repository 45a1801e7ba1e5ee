// The valid module's own lists and counts: required reading, favourites, open actions, the
// search of the documents in force, clearing the read marks, and the statistics. Every list is a
// bound list query; the day series are grouped here, the same way on both engines.
#include <QMap>

#include "client/TOVCDocument/application.h"
#include "client/TOVCDocument/listhelpers.h"
#include "client/common/errortext.h"
#include "server/TOVSDocument/application.h"
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/folder.h"
#include "server/TOVSPermission/permission.h"

namespace TOVCDocument {
namespace {

using namespace listing;

const QString kNotRead = QStringLiteral("View_DocUserAllHandbooksNotRead");

Query unread() { return Query::named(kNotRead); }

Query openActionsOf(std::int32_t user) {
  return Query::shape(u"DocumentActions")
      .where(is(u"ActionResp", Op::Equal, user))
      .where(Condition::any({is(u"Completed", Op::IsNull), is(u"Completed", Op::Equal, 0)}));
}

QDateTime now() { return com::wholeSeconds(QDateTime::currentDateTime()); }

// Rows per day of `column`, in day order, from the rows `q` lists.
ado::Recordset perDay(const ado::Recordset& rows, const QString& column, const QStringList& totals,
                      const std::function<int(const ado::Recordset&)>& which) {
  QMap<QDate, QVector<std::int32_t>> days;
  ado::Recordset rs = rows;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QDate day = com::toDate(rs.value(column)).date();
    auto& counts = days[day];
    counts.resize(totals.size());
    const int i = which(rs);
    if (i >= 0) ++counts[i];
  }
  ado::Recordset out;
  out.setCursorLocation(ado::adUseClient);
  out.Fields().Append(QStringLiteral("Date"), ado::adDBTimeStamp, 0);
  for (const QString& t : totals) out.Fields().Append(t, ado::adInteger, 0);
  out.Open();
  for (auto it = days.cbegin(); it != days.cend(); ++it) {
    out.AddNew();
    out.setValue(QStringLiteral("Date"), QDateTime(it.key(), QTime(0, 0)));
    for (int i = 0; i < totals.size(); ++i) out.setValue(totals[i], it.value()[i]);
    out.Update();
  }
  if (out.RecordCount() > 0) out.MoveFirst();
  return out;
}

}  // namespace

ado::Recordset ApplicationValid::Search(const QString& sSearchText, const QString& sModifiedSearchClause,
                                        bool bMatchCase, bool& bSearchAttachments, bool bSQLServer,
                                        bool bUserRelationSearch, std::int16_t iSearchContext) {
  const Query valid = Query::named(u"GetAll_Valid_Documents").select({QStringLiteral("MaxOfSeqNumber")});
  return search(&valid, 0, sSearchText, sModifiedSearchClause, bMatchCase, bSearchAttachments, bSQLServer,
                bUserRelationSearch, iSearchContext);
}

std::int32_t ApplicationValid::NumberOfUnreadDocuments() {
  return TOVSDocument::Document().NumberOfUnreadDocuments(CurrentUser(), QStringLiteral("View_DocUserAllHandbooksNotReadSimple"),
                                                          ConnectionString());
}

ado::Recordset ApplicationValid::MyUnreadDocuments(const QString& sort) {
  return TOVSDocument::Document().MyUnreadDocuments(CurrentUser(), unread(), ConnectionString(), sort, true);
}

ado::Recordset ApplicationValid::MyUnreadDocumentsAfter(const QDateTime& dateFrom, std::int16_t iMaxRecords) {
  return TOVSDocument::Document().MyUnreadDocuments(
      CurrentUser(),
      unread().where(is(u"Modified", Op::GreaterOrEqual, dateFrom)).orderBy(u"Modified", true).limit(limitOf(iMaxRecords)),
      ConnectionString(), {}, false);
}

ado::Recordset ApplicationValid::MyUnreadDocumentsBefore(const QDateTime& dateFrom, std::int16_t iMaxRecords) {
  return TOVSDocument::Document().MyUnreadDocuments(
      CurrentUser(), unread().where(is(u"Modified", Op::Less, dateFrom)).orderBy(u"Modified", true).limit(limitOf(iMaxRecords)),
      ConnectionString(), {}, false);
}

ado::Recordset ApplicationValid::GetMyUnreadDocumentBeforeDateFrom(const QDateTime& dFromDate) {
  return TOVSDocument::Document().MyUnreadDocuments(
      CurrentUser(), unread().where(is(u"Modified", Op::Greater, dFromDate)).orderBy(u"Modified", true).limit(1),
      ConnectionString(), {}, false);
}

std::int32_t ApplicationValid::GetNumberOfUnreadDocumentsBefore(const QDateTime& dFromDate) {
  return firstNumber(TOVSDocument::Document().MyUnreadDocuments(
                         CurrentUser(), unread().where(is(u"Modified", Op::Less, dFromDate)).count(u"NoOfDocuments"),
                         ConnectionString(), {}, false),
                     QStringLiteral("NoOfDocuments"));
}

ado::Recordset ApplicationValid::MyFavorites(const QString& sort) {
  return TOVSDocument::Document().MyFavorites(CurrentUser(), QStringLiteral("View_MyFavorites"), ConnectionString(), sort);
}

std::int32_t ApplicationValid::GetNumberOfMyFavorites() { return MyFavorites().RecordCount(); }

ado::Recordset ApplicationValid::ViewAllActions() {
  return TOVSDocument::Application().ViewAllActions(openActionsOf(CurrentUser()).orderBy(u"ActionDate"), ConnectionString());
}

ado::Recordset ApplicationValid::ViewAllActionsAfter() {
  return TOVSDocument::Application().ViewAllActions(
      openActionsOf(CurrentUser()).where(is(u"ActionDate", Op::GreaterOrEqual, now())).orderBy(u"ActionDate"),
      ConnectionString());
}

ado::Recordset ApplicationValid::ViewAllActionsBefore() {
  return TOVSDocument::Application().ViewAllActions(
      openActionsOf(CurrentUser()).where(is(u"ActionDate", Op::Less, now())).orderBy(u"ActionDate"), ConnectionString());
}

std::int32_t ApplicationValid::GetNumberOfActions() {
  return firstNumber(TOVSDocument::Application().ViewAllActions(openActionsOf(CurrentUser()).count(u"NoOfActions"),
                                                                ConnectionString()),
                     QStringLiteral("NoOfActions"));
}

std::int32_t ApplicationValid::GetNumberOfActionsAfter(const QDateTime& dFromDate) {
  return firstNumber(
      TOVSDocument::Application().ViewAllActions(
          openActionsOf(CurrentUser()).where(is(u"ActionDate", Op::Greater, dFromDate)).count(u"NoOfActions"),
          ConnectionString()),
      QStringLiteral("NoOfActions"));
}

void ApplicationValid::ClearReadStatus() {
  const client::ClientValues v = values();
  if (!TOVSPermission::Permission().IsAdmin(v.connectionString(), v.currentUser()))
    throw com::Error::runtime(70, QStringLiteral("Only an administrator can clear the read marks of every user"));
  TOVSDocument::Folder server;
  client::guarded(v, client::rules::save().with(3617, 1029), [&] { server.ClearReadStatus(this); });
}

std::int32_t ApplicationValid::GetDocumentsCount() {
  return firstNumber(TOVSDocument::Application().GetDocuments(Query::shape(u"Documents").count(u"Total"), ConnectionString()),
                     QStringLiteral("Total"));
}

std::int32_t ApplicationValid::GetDocumentsStageCount(std::int16_t iStage) {
  return firstNumber(TOVSDocument::Application().GetDocuments(
                         Query::shape(u"Documents").where(is(u"Stage", Op::Equal, iStage)).count(u"Total"), ConnectionString()),
                     QStringLiteral("Total"));
}

std::int32_t ApplicationValid::GetDocumentsAttachmentTypeCount(std::int16_t iType) {
  return firstNumber(TOVSDocument::Application().GetDocuments(
                         Query::shape(u"Documents").where(is(u"DocumentIcon", Op::Equal, iType)).count(u"Total"),
                         ConnectionString()),
                     QStringLiteral("Total"));
}

ado::Recordset ApplicationValid::GetDocumentsCreated(const QDateTime& dFromDate) {
  // A document counts by its first row, the one that is its own Parent.
  const Query firstRows = Query::shape(u"Documents").select({QStringLiteral("Parent")});
  const ado::Recordset rows = TOVSDocument::Application().GetDocuments(Query::shape(u"Documents")
                                                                           .select({QStringLiteral("Created")})
                                                                           .where(is(u"Created", Op::Greater, dFromDate))
                                                                           .where(Condition::in(u"SeqNumber", firstRows)),
                                                                       ConnectionString());
  return perDay(rows, QStringLiteral("Created"), {QStringLiteral("Total")}, [](const ado::Recordset&) { return 0; });
}

ado::Recordset ApplicationValid::GetDocumentsActivities(const QDateTime& dFromDate) {
  const ado::Recordset rows = TOVSDocument::Application().GetDocuments(
      Query::shape(u"Documents").select({QStringLiteral("Modified"), QStringLiteral("Stage")}).where(is(u"Modified", Op::Greater, dFromDate)),
      ConnectionString());
  return perDay(rows, QStringLiteral("Modified"),
                {QStringLiteral("Drafts"), QStringLiteral("Approved"), QStringLiteral("Historic")},
                [](const ado::Recordset& rs) {
                  switch (com::toLong(rs.value(QStringLiteral("Stage")))) {
                    case 1: return 0;
                    case 2: return 1;
                    case 4: return 2;
                    default: return -1;
                  }
                });
}

namespace {
ado::Recordset modifiedPerDay(const QString& cs, Query q, const QDateTime& d) {
  const ado::Recordset rows = TOVSDocument::Application().GetDocuments(
      q.select({QStringLiteral("Modified")}).where(is(u"Modified", Op::Greater, d)), cs);
  return perDay(rows, QStringLiteral("Modified"), {QStringLiteral("Total")}, [](const ado::Recordset&) { return 0; });
}
}  // namespace

ado::Recordset ApplicationValid::GetDocumentsApproved(const QDateTime& dFromDate) {
  return modifiedPerDay(ConnectionString(), Query::shape(u"Documents").where(is(u"Stage", Op::Equal, 2)), dFromDate);
}

ado::Recordset ApplicationValid::GetDocumentsSentToHistoric(const QDateTime& dFromDate) {
  return modifiedPerDay(ConnectionString(), Query::shape(u"Documents").where(is(u"Stage", Op::Equal, 4)), dFromDate);
}

ado::Recordset ApplicationValid::GetDocumentsSentToApproval(const QDateTime& dFromDate) {
  return modifiedPerDay(ConnectionString(),
                        Query::shape(u"Documents").where(is(u"Stage", Op::Equal, 1)).where(is(u"Status", Op::Equal, 3)),
                        dFromDate);
}

}  // namespace TOVCDocument
