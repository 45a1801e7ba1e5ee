// Running the client's list queries: stored queries through the schema's named-query registry,
// bound statements with the parameterised stored queries they read put in front of them.
#include "server/TOVSDocument/listquery.h"

#include <QSet>

#include "platform/ado/command.h"
#include "platform/schema/namedquery.h"
#include "server/TOVSDocument/boundstatement.h"

namespace TOVSDocument::lists {
namespace {

// The names of the stored queries with parameters that the text reads: Jet took their
// parameters through the outer statement, which here puts them in front as WITH queries.
QStringList parameterisedReads(const QString& text) {
  QStringList out;
  QSet<QString> seen;
  const schema::NamedQueries& registry = schema::NamedQueries::instance();
  QChar quote;
  qsizetype start = -1;
  auto word = [&](qsizetype end) {
    if (start < 0) return;
    const QString name = text.mid(start, end - start);
    start = -1;
    const schema::NamedQuery* q = registry.find(name);
    if (q && !q->isView() && !seen.contains(q->name)) {
      seen.insert(q->name);
      out << q->name;
    }
  };
  for (qsizetype i = 0; i <= text.size(); ++i) {
    const QChar c = i < text.size() ? text[i] : QChar(u' ');
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c.isLetterOrNumber() || c == u'_') {
      if (start < 0 && (i == 0 || text[i - 1] != u':')) start = i;
      continue;
    }
    word(i);
    if (c == u'\'') quote = c;
  }
  return out;
}

QString withReads(const QString& text, ado::Engine engine) {
  const QStringList reads = parameterisedReads(text);
  if (reads.isEmpty()) return text;
  QStringList ctes;
  for (const QString& r : reads)
    ctes << QStringLiteral("%1 AS (\n%2\n)").arg(r, schema::NamedQueries::instance().statement(r, engine));
  const QString body = text.trimmed();
  if (body.left(5).compare(QLatin1String("WITH "), Qt::CaseInsensitive) == 0)
    return QStringLiteral("WITH ") + ctes.join(QStringLiteral(",\n")) + QStringLiteral(",\n") + body.mid(5);
  return QStringLiteral("WITH ") + ctes.join(QStringLiteral(",\n")) + u'\n' + body;
}

ado::Recordset openStoredQuery(const Query& q, const QString& cs, ado::Recordset rs) {
  schema::installNamedQueries();
  ado::Command cmd;
  cmd.setPrepared(false);
  cmd.setActiveConnection(cs);
  cmd.setCommandText(q.sql);
  cmd.setCommandType(ado::adCmdStoredProc);
  if (q.user != 0) cmd.appendParameter(QStringLiteral("UserNumber"), ado::adInteger, ado::adParamInput, 0, q.user);
  if (q.number) cmd.appendParameter(QStringLiteral("Number"), ado::adInteger, ado::adParamInput, 0, *q.number);
  rs.Open(cmd);
  return rs;
}

ado::Recordset openStatement(const Query& q, const QString& cs, ado::Recordset rs) {
  const BoundStatement s = BoundStatement::fromArgument(q.sql);
  const ado::Connection c(cs);
  ado::Params params = s.namedParams();
  if (q.user != 0) params.bind(QStringLiteral("UserNumber"), q.user);
  if (q.number) params.bind(QStringLiteral("Number"), *q.number);
  rs.Open(withReads(s.namedText(), c.engine()), c, ado::adOpenUnspecified, ado::adLockUnspecified, params);
  return rs;
}

}  // namespace

ado::Recordset run(const Query& q, const QString& connectionString) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  if (!q.filter.isEmpty()) rs.setFilter(q.filter);
  if (!q.sort.isEmpty()) rs.setSort(q.sort);
  rs = q.source == Source::StoredQuery ? openStoredQuery(q, connectionString, rs) : openStatement(q, connectionString, rs);
  rs.disconnect();
  return rs;
}

}  // namespace TOVSDocument::lists
