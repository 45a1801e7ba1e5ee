// The statement of the comment rows.
#include "server/TOVSDocument/commentquery.h"

#include "platform/ado/connection.h"

namespace TOVSDocument {

// Builds the text of one SELECT and runs nothing: the engine read from the connection string
// decides how the name columns are concatenated, and the row's key stays a "?" for the caller to
// bind. `column` is pasted in as it stands, so it must be a fixed column name.
QString commentRowsSql(const QString& connectionString, const char* column) {
  const ado::Dialect& d = ado::Dialect::forEngine(ado::ConnectionInfo::parse(connectionString).engine);
  const auto idName = [&](const char* user) {
    const QString u = QLatin1String(user);
    return d.concat({u + QStringLiteral(".Id"), QStringLiteral("' - '"), u + QStringLiteral(".Name")});
  };
  // Quoted aliases keep their spelling on both engines.
  return QStringLiteral(
             "SELECT TOVDocumentComment.Comment, %1 AS \"CommentUserIdName\", TOVDocumentComment.CommentDate, "
             "TOVDocumentComment.Response, TOVDocumentComment.ResponsePreview, TOVDocumentComment.ResponseDate, "
             "%2 AS \"ResponserIdName\", TOVDocumentComment.SeqNumber, TOVDocumentComment.Document, "
             "TOVDocumentComment.CommentPreview, TOVDocumentComment.TOVUser, TOVDocumentComment.Responser "
             "FROM (TOVDocumentComment LEFT JOIN TOVUser ON TOVDocumentComment.TOVUser = TOVUser.SeqNumber) "
             "LEFT JOIN TOVUser AS TOVUser_1 ON TOVDocumentComment.Responser = TOVUser_1.SeqNumber "
             "WHERE TOVDocumentComment.%3 = ?")
      .arg(idName("TOVUser"), idName("TOVUser_1"), QLatin1String(column));
}

}  // namespace TOVSDocument
