// TOVSDocument.Application: the document modules' counts, the lists that the client asks for as
// list queries, the system fields, and the module-wide search of documents by their text and
// by the text of their files.
#include <QSet>

#include "server/TOVSDocument/application.h"
#include "server/TOVSDocument/fileindex.h"
#include "server/TOVSDocument/listquery.h"
#include "server/TOVSDocument/searchresult.h"
#include "server/common/clientobject.h"
#include "server/common/recordsetkinds.h"
#include "server/common/template/likeclause.h"

namespace TOVSDocument {
namespace {

using server::ColumnKind;

std::int32_t countOf(const QObject* o, const QString& sql, const ado::Params& params = {}) {
  return com::longOf(server::scalar(server::textProp(o, u"ConnectionString"), sql, params));
}

std::int32_t stageCount(const QObject* o, int stage) {
  return countOf(o, QStringLiteral("SELECT COUNT(TOVDocument.Stage) FROM TOVDocument WHERE TOVDocument.Stage = ?"), {stage});
}

// The columns of the module's list that the search tests against the text, in its order (a date
// only for a text that can be part of one).
const server::SearchColumn kTextColumns[] = {
    {QStringLiteral("Name"), ColumnKind::Text},
    {QStringLiteral("Id"), ColumnKind::Text},
    {QStringLiteral("Modified"), ColumnKind::Date},
    {QStringLiteral("Created"), ColumnKind::Date},
    {QStringLiteral("DescriptionText"), ColumnKind::Text},
    {QStringLiteral("ChangesText"), ColumnKind::Text},
    {QStringLiteral("RegistrationConfirmation"), ColumnKind::Text},
    {QStringLiteral("CreatedBy"), ColumnKind::Text},
    {QStringLiteral("ModifiedBy"), ColumnKind::Text},
};
// What a user created or changed.
const server::SearchColumn kRelationColumns[] = {
    {QStringLiteral("CreatedBy"), ColumnKind::Text},
    {QStringLiteral("ModifiedBy"), ColumnKind::Text},
};

server::SqlCondition textCondition(const ado::Dialect& d, const QString& text, bool matchCase, bool relation,
                                   std::int16_t context) {
  std::vector<server::SqlCondition> likes;
  auto add = [&](const auto& columns) {
    for (const server::SearchColumn& col : columns)
      if (server::mayContain(col, text)) likes.push_back(server::gfuncLikeClause(d, col, text, matchCase));
  };
  if (!relation)
    add(kTextColumns);
  else if (context == 0)
    add(kRelationColumns);
  return server::anyOf(likes);
}

}  // namespace

ado::Recordset Application::ViewAllActions(const server::Query& sSQL, const QString& sConnectionString) {
  return lists::run(sSQL, sConnectionString);
}

ado::Recordset Application::GetDocuments(const server::Query& sSQL, const QString& sConnectionString) {
  return lists::run(sSQL, sConnectionString);
}

std::int32_t Application::GetNumberOfDocumentsFrom(QObject* oObject, const server::Query& sSQL) {
  ado::Recordset rs = lists::run(sSQL, server::textProp(oObject, u"ConnectionString"));
  const std::int32_t n = rs.Eof() ? 0 : com::longOf(rs.value(QStringLiteral("NumberOfDocuments")));
  rs.Close();
  return n;
}

std::int32_t Application::GetNumberOfHistoric(QObject* o) { return stageCount(o, 4); }
std::int32_t Application::GetNumberOfApproved(QObject* o) { return stageCount(o, 2); }
std::int32_t Application::GetNumberOfDrafts(QObject* o) { return stageCount(o, 1); }

std::int32_t Application::GetNumberOfDocuments(QObject* o) {
  // Each document once over all its versions and issues, counted by the database.
  return countOf(o, QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT TOVDocument.Parent FROM TOVDocument) p"));
}

ado::Recordset Application::GetSystemFields(QObject* o) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.setCursorType(ado::adOpenKeyset);
  rs.setLockType(ado::adLockOptimistic);
  rs.Open(QStringLiteral("SELECT * FROM TOVField WHERE SystemField <> 0"), server::textProp(o, u"ConnectionString"));
  return rs;
}

ado::Recordset Application::Search(const QString& sConnectionString, const QString& sSearchText, const server::Query& sSQL,
                                   const QString& /*sDocumentPath*/, bool bMatchCase, bool /*bSQLServer*/,
                                   bool bSearchAttachments, bool bUserRelationSearch, std::int16_t iSearchContext) {
  // The engine comes from the connection: the caller's server switch no longer picks the SQL.
  const ado::Connection c(sConnectionString);
  ado::Recordset result = searchresult::create(c, {}, {{"FolderName", ado::adVarWChar, 100, 102}});

  // The documents whose file holds the words come first, in the order of the module's list.
  QSet<std::int32_t> taken;
  if (bSearchAttachments) {
    const fileindex::Hits hits = fileindex::search(c, sSearchText, fulltext::QueryForm::AllWords);
    if (!hits.files.isEmpty()) {
      ado::Recordset rs = lists::run(sSQL, sConnectionString);
      searchresult::RowCopier copier(rs, result);
      for (; !rs.Eof(); rs.MoveNext()) {
        const std::int32_t seq = com::longOf(rs.value(QStringLiteral("SeqNumber")));
        if (!hits.contains(seq, com::textOf(rs.value(QStringLiteral("DocumentFile"))))) continue;
        copier.copy();
        taken.insert(seq);
      }
      rs.Close();
    }
  }

  const server::SqlCondition condition =
      textCondition(c.dialect(), sSearchText, bMatchCase, bUserRelationSearch, iSearchContext);
  ado::Recordset rs = lists::run(sSQL, sConnectionString, {0, condition});
  if (taken.isEmpty()) {
    searchresult::appendAll(rs, result);
    return result;
  }
  searchresult::RowCopier copier(rs, result);
  const int seqNumber = rs.Fields().indexOf(QStringLiteral("SeqNumber"));
  for (; !rs.Eof(); rs.MoveNext())
    if (!taken.contains(com::longOf(rs.valueRef(seqNumber)))) copier.copy();
  rs.Close();
  return result;
}

}  // namespace TOVSDocument
