// The registry of named queries and the resolver of stored-procedure commands.
#include "platform/schema/namedquery.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <mutex>

#include "platform/ado/errors.h"
#include "platform/schema/jsonfile.h"
#include "platform/schema/schema.h"

namespace schema {

using ado::Command;
using ado::Connection;
using ado::Dialect;
using ado::Engine;
using ado::Parameter;
using ado::Recordset;
namespace err = ado::err;

namespace {

using schema::detail::badFile;

// Keeps a registry of named SQL queries read from the schema folder and turns a name into a
// statement for SQLite or PostgreSQL. Each file is read whole, then linked: its SQL is scanned for
// the names of other queries and for placeholders, and mismatches raise at load. The links drive a
// depth-first ordering, which serves the circle check, the creation order of views and the WITH
// clause of a composed statement. Queries reach callers through runNamedQuery or through the
// resolver installed in the data layer, both using the one registry that is loaded on first use.
bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identPart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Calls f(token, isPlaceholder) for every identifier and every :placeholder of an SQL text,
// outside quoted literals and names.
template <typename F>
void scanSql(const QString& sql, F&& f) {
  const qsizetype n = sql.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
      // A doubled quote stands for one quote inside the literal, so 'it''s :x' is skipped as a
      // whole and :x is not taken for a placeholder.
      for (++i; i < n; ++i) {
        if (sql[i] != c) continue;
        if (i + 1 < n && sql[i + 1] == c) { ++i; continue; }
        break;
      }
      continue;
    }
    // PostgreSQL's cast operator: both colons are skipped, so in x::int the word int is seen as an
    // identifier, not as a placeholder.
    if (c == u':' && i + 1 < n && sql[i + 1] == u':') { ++i; continue; }
    const bool placeholder = c == u':' && i + 1 < n && identStart(sql[i + 1]);
    // A letter that follows a letter, digit or underscore does not start an identifier, so 1abc
    // yields no token.
    if (!placeholder && !(identStart(c) && (i == 0 || !identPart(sql[i - 1])))) continue;
    const qsizetype start = placeholder ? i + 1 : i;
    qsizetype j = start;
    while (j < n && identPart(sql[j])) ++j;
    f(sql.mid(start, j - start), placeholder);
    // Stops on the token's last character because the loop steps on by itself: for ":id" at 3, j
    // ends at 6, i becomes 5 and the scan resumes at 6.
    i = j - 1;
  }
}

QString key(const QString& name) { return name.toLower(); }

}  // namespace

struct NamedQueries::Data {
  // Owns the queries. They are held by pointer so that their addresses, which byName and callers
  // keep, stay the same when the vector grows.
  std::vector<std::unique_ptr<NamedQuery>> queries;  // in file order
  QHash<QString, const NamedQuery*> byName;          // lower-case name

  void readFile(const QString& path);
  void link(const QString& path, const QString& database);
  void order(const NamedQuery* q, std::vector<const NamedQuery*>& out, QSet<const NamedQuery*>& done,
             QSet<const NamedQuery*>& busy, bool viewsOnly) const;
};

void NamedQueries::Data::readFile(const QString& path) {
  const QJsonObject root = schema::detail::readJsonObject(path);
  const QString database = root.value(u"database").toString();
  if (database.isEmpty()) badFile(path, QStringLiteral("names no database"));
  for (const QJsonValue& v : root.value(u"queries").toArray()) {
    const QJsonObject o = v.toObject();
    auto q = std::make_unique<NamedQuery>();
    q->name = o.value(u"name").toString();
    q->database = database;
    q->comment = o.value(u"comment").toString();
    q->sqlite = schema::detail::joinedText(o.value(u"sqlite"));
    q->postgresql = schema::detail::joinedText(o.value(u"postgresql"));
    if (q->name.isEmpty()) badFile(path, QStringLiteral("a query has no name"));
    // Both texts are required, since the engine is known only when a statement is asked for.
    if (q->sqlite.trimmed().isEmpty() || q->postgresql.trimmed().isEmpty())
      badFile(path, QStringLiteral("%1 lacks its text for an engine").arg(q->name));
    for (const QJsonValue& pv : o.value(u"parameters").toArray()) {
      const QJsonObject po = pv.toObject();
      Parameter p;
      p.name = po.value(u"name").toString();
      p.type = po.value(u"type").toInt(ado::adInteger);
      p.size = po.value(u"size").toInt(0);
      if (p.name.isEmpty()) badFile(path, QStringLiteral("a parameter of %1 has no name").arg(q->name));
      q->parameters.push_back(p);
    }
    // byName spans the files of all databases, so a name must be unique across the whole folder,
    // whatever its letter case.
    if (byName.contains(key(q->name))) badFile(path, QStringLiteral("the query %1 stands twice").arg(q->name));
    // The address is taken before the move below, which leaves q empty.
    byName.insert(key(q->name), q.get());
    queries.push_back(std::move(q));
  }
  // Linking waits until the whole file is in, so a query may read one that stands further down.
  link(path, database);
}

// Finds what each query of the file reads and checks its placeholders against its parameters.
void NamedQueries::Data::link(const QString& path, const QString& database) {
  for (auto& q : queries) {
    if (q->database != database || !q->reads.isEmpty()) continue;
    QSet<QString> seen;
    // The reads of both engines' texts are merged into one list; a query named in both is entered
    // once.
    for (Engine e : {Engine::SQLite, Engine::PostgreSQL}) {
      scanSql(q->text(e), [&](const QString& token, bool placeholder) {
        if (placeholder) return;
        const NamedQuery* other = byName.value(key(token));
        // Table names, columns and keywords match no query and drop out here. So does the query's
        // own name, which is therefore not counted as a circle.
        if (!other || other == q.get() || other->database != database || seen.contains(key(token))) return;
        seen.insert(key(token));
        q->reads << other->name;
      });
    }
  }
  for (auto& q : queries) {
    if (q->database != database) continue;
    std::vector<const NamedQuery*> inner;
    QSet<const NamedQuery*> done, busy;
    order(q.get(), inner, done, busy, false);
    // order() takes a query out of busy only when everything it reads is finished. If A reads B
    // and B reads A, the walk from A meets A still busy, backs out, and A remains in the set.
    if (busy.contains(q.get())) badFile(path, QStringLiteral("%1 reads itself through other queries").arg(q->name));
    QSet<QString> declared, used;
    for (const Parameter& p : q->parameters) {
      if (declared.contains(key(p.name))) badFile(path, QStringLiteral("%1 declares the parameter %2 twice").arg(q->name, p.name));
      declared.insert(key(p.name));
    }
    // inner ends with q itself, so its own text is checked along with those it reads.
    for (const NamedQuery* r : inner) {
      // A view stands in the database without parameters, so nothing could supply the values the
      // inner query needs.
      if (q->isView() && !r->isView())
        badFile(path, QStringLiteral("%1 takes no parameters but reads %2, which does").arg(q->name, r->name));
      // Another view is read by name and its text is not pasted in, so it adds no placeholders. A
      // parameterised query is pasted in: if q reads r and r uses :from, q must declare from as
      // well.
      if (r->isView() && r != q.get()) continue;
      for (Engine e : {Engine::SQLite, Engine::PostgreSQL})
        scanSql(r->text(e), [&](const QString& token, bool placeholder) {
          if (!placeholder) return;
          if (!declared.contains(key(token)))
            badFile(path, QStringLiteral("%1 uses :%2, which it does not declare").arg(q->name, token));
          used.insert(key(token));
        });
    }
    for (const Parameter& p : q->parameters)
      if (!used.contains(key(p.name)))
        badFile(path, QStringLiteral("%1 declares %2 but does not use it").arg(q->name, p.name));
  }
}

// Depth-first: what q reads comes before q. viewsOnly follows only views (the order in which
// they are created); otherwise every query is followed (statement() keeps those with parameters).
void NamedQueries::Data::order(const NamedQuery* q, std::vector<const NamedQuery*>& out, QSet<const NamedQuery*>& done,
                               QSet<const NamedQuery*>& busy, bool viewsOnly) const {
  // A query reached by two paths is listed once. If q reads a and b, and b reads a, the result is
  // a, b, q.
  if (done.contains(q) || busy.contains(q)) return;
  busy.insert(q);
  for (const QString& r : q->reads) {
    // Not null: reads holds only names that link() found in byName.
    const NamedQuery* other = byName.value(key(r));
    if (viewsOnly && !other->isView()) continue;
    order(other, out, done, busy, viewsOnly);
    if (busy.contains(other)) return;  // a circle: leave q busy so the caller reports it
  }
  busy.remove(q);
  done.insert(q);
  out.push_back(q);
}

NamedQueries::NamedQueries() : d_(std::make_unique<Data>()) {}
NamedQueries::~NamedQueries() = default;
NamedQueries::NamedQueries(NamedQueries&&) noexcept = default;
NamedQueries& NamedQueries::operator=(NamedQueries&&) noexcept = default;

NamedQueries NamedQueries::load(const QString& schemaDir) {
  NamedQueries r;
  const QDir dir(schemaDir);
  // Sorted by name, so the files load in the same order wherever the folder lies.
  const QStringList files = dir.entryList({QStringLiteral("*.queries.json")}, QDir::Files, QDir::Name);
  if (files.isEmpty()) badFile(dir.filePath(QStringLiteral("*.queries.json")), QStringLiteral("no query files found"));
  for (const QString& f : files) r.d_->readFile(dir.filePath(f));
  return r;
}

const NamedQueries& NamedQueries::instance() {
  // A function-local static is initialised once even when threads arrive together. If load raises,
  // it stays uninitialised and the next call tries again.
  static const NamedQueries registry = load(schema::schemaDir());
  return registry;
}

const NamedQuery* NamedQueries::find(const QString& name) const { return d_->byName.value(key(name)); }

const NamedQuery& NamedQueries::get(const QString& name) const {
  const NamedQuery* q = find(name);
  if (!q) err::raise(err::ItemNotFound, QStringLiteral("There is no stored query named '%1'").arg(name.left(100)));
  return *q;
}

std::vector<const NamedQuery*> NamedQueries::queries(const QString& database) const {
  std::vector<const NamedQuery*> out;
  for (const auto& q : d_->queries)
    if (q->database.compare(database, Qt::CaseInsensitive) == 0) out.push_back(q.get());
  return out;
}

std::vector<const NamedQuery*> NamedQueries::views(const QString& database) const {
  std::vector<const NamedQuery*> out;
  // done is shared by the whole loop, so a view already placed because another reads it is not
  // listed again.
  QSet<const NamedQuery*> done, busy;
  for (const NamedQuery* q : queries(database))
    if (q->isView()) d_->order(q, out, done, busy, true);
  return out;
}

QString NamedQueries::statement(const QString& name, Engine engine) const {
  const NamedQuery& q = get(name);
  const Dialect& dialect = Dialect::forEngine(engine);
  // A view is selected by its name, so it must already exist in the database that the statement
  // runs on.
  if (q.isView()) return QStringLiteral("SELECT * FROM ") + dialect.quote(q.name);
  std::vector<const NamedQuery*> inner;
  QSet<const NamedQuery*> done, busy;
  d_->order(&q, inner, done, busy, false);
  QStringList ctes;
  // Parameterised queries become WITH entries in the order found, since PostgreSQL lets a plain
  // WITH entry refer only to those before it. For q reading p the text is "WITH p AS (...)"
  // followed by q's own. Views are left out because the database holds them.
  for (const NamedQuery* r : inner)
    if (r != &q && !r->isView()) ctes << QStringLiteral("%1 AS (\n%2\n)").arg(r->name, r->text(engine));
  if (ctes.isEmpty()) return q.text(engine);
  return QStringLiteral("WITH ") + ctes.join(QStringLiteral(",\n")) + u'\n' + q.text(engine);
}

void installNamedQueries() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The registry is reached inside the lambda, at call time, so installing it reads no file. An
    // unknown name raises from get() and does not come back as an empty optional.
    ado::setStoredQueryResolver([](const Connection& c, const QString& name) -> std::optional<QString> {
      return NamedQueries::instance().statement(name, c.engine());
    });
  });
}

namespace {

// Every process that loads this library resolves stored queries through the registry, with no
// call of its own; the query files are read on the first query, not here. A resolver that a test
// sets later stays in force, since later installNamedQueries() calls do nothing.
[[maybe_unused]] const bool gInstalledOnLoad = (installNamedQueries(), true);

}  // namespace

Recordset runNamedQuery(const Connection& c, const QString& name, const std::vector<com::Variant>& values) {
  const NamedQuery& q = NamedQueries::instance().get(name);
  // Values are matched to parameters by position, so the counts must agree; this also keeps the
  // index in the loop below within the declared parameters.
  if (values.size() != q.parameters.size()) {
    QStringList names;
    for (const Parameter& p : q.parameters) names << p.name;
    err::raise(err::InvalidArgument, QStringLiteral("The stored query %1 takes %2 parameter(s) (%3), %4 given")
                                         .arg(q.name).arg(q.parameters.size()).arg(names.join(QStringLiteral(", ")))
                                         .arg(values.size()));
  }
  Command cmd;
  cmd.setActiveConnection(c);
  cmd.setCommandText(NamedQueries::instance().statement(name, c.engine()));
  // The name has been resolved to SQL above, so the command is marked as text and not as a stored
  // procedure.
  cmd.setCommandType(ado::adCmdText);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Parameter& p = q.parameters[i];
    cmd.appendParameter(p.name, p.type, p.direction, p.size, values[i]);
  }
  Recordset rs;
  rs.Open(cmd, ado::adOpenStatic, ado::adLockReadOnly);
  return rs;
}

}  // namespace schema
