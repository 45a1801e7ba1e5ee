// Reading the schema description into adox::TableDef values.
#include "platform/schema/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <map>
#include <mutex>

#include "platform/ado/types.h"
#include "platform/schema/jsonfile.h"

namespace schema {
namespace {

using detail::badFile;

struct KindInfo {
  Kind kind;
  const char* name;
  const char* file;
};
constexpr KindInfo kKinds[] = {
    {Kind::Data, "data", "tovdata.db"},
    {Kind::Appl, "tovappl", "tovappl.db"},
    {Kind::Databases, "tovdatabases", "tovdatabases.db"},
    {Kind::Applications, "tovapplications", "tovapplications.db"},
    {Kind::ExportTemplate, "jx_template", "jx_template.db"},
};

// The ADO codes a schema file may use, and whether the type needs a size.
bool knownType(int type, bool* needsSize) {
  switch (type) {
    case ado::adInteger: case ado::adSmallInt: case ado::adUnsignedTinyInt: case ado::adBoolean:
    case ado::adDate: case ado::adLongVarWChar: case ado::adLongVarBinary: case ado::adDouble:
    case ado::adCurrency: case ado::adBigInt:
      *needsSize = false;
      return true;
    case ado::adVarWChar:
      *needsSize = true;
      return true;
    default:
      return false;
  }
}

adox::ColumnDef readColumn(const QString& path, const QString& table, const QJsonObject& o) {
  adox::ColumnDef c;
  c.name = o.value(u"name").toString();
  if (c.name.isEmpty()) badFile(path, QStringLiteral("a column of %1 has no name").arg(table));
  c.type = o.value(u"type").toInt(-1);
  bool needsSize = false;
  if (!knownType(c.type, &needsSize))
    badFile(path, QStringLiteral("%1.%2 has the unknown type code %3").arg(table, c.name).arg(c.type));
  c.size = o.value(u"size").toInt(0);
  if (needsSize && c.size <= 0) badFile(path, QStringLiteral("%1.%2 is text without a size").arg(table, c.name));
  if (!needsSize && c.size != 0) badFile(path, QStringLiteral("%1.%2 has a size its type does not take").arg(table, c.name));
  if (!needsSize) c.size = ado::fixedSize(c.type);  // as the catalogue reports it (4, 8, 2147483647, ...)
  c.autoIncrement = o.value(u"autoIncrement").toBool(false);
  c.nullable = !c.autoIncrement && o.value(u"null").toBool(true);
  if (o.contains(u"default")) c.defaultValue = detail::scalar(o.value(u"default"));
  if (c.type == ado::adBoolean && c.defaultValue.isValid()) c.defaultValue = c.defaultValue.toInt() != 0;  // stored 0/1
  if (c.autoIncrement && c.type != ado::adInteger)
    badFile(path, QStringLiteral("%1.%2: only a long column can be auto-numbered").arg(table, c.name));
  return c;
}

void checkColumns(const QString& path, const adox::TableDef& t, const QStringList& cols, const QString& what) {
  if (cols.isEmpty()) badFile(path, QStringLiteral("%1 of %2 names no column").arg(what, t.name));
  for (const QString& c : cols)
    if (!t.column(c)) badFile(path, QStringLiteral("%1 of %2 names the column %3, which it does not have").arg(what, t.name, c));
}

adox::TableDef readTable(const QString& path, const QJsonObject& o) {
  adox::TableDef t;
  t.name = o.value(u"name").toString();
  QSet<QString> seen;
  QString autoColumn;
  for (const QJsonValue& v : o.value(u"columns").toArray()) {
    adox::ColumnDef c = readColumn(path, t.name, v.toObject());
    if (seen.contains(c.name.toLower())) badFile(path, QStringLiteral("%1 has the column %2 twice").arg(t.name, c.name));
    seen.insert(c.name.toLower());
    if (c.autoIncrement) {
      if (!autoColumn.isEmpty()) badFile(path, QStringLiteral("%1 has two auto-numbered columns").arg(t.name));
      autoColumn = c.name;
    }
    t.columns.push_back(std::move(c));
  }
  if (t.columns.empty()) badFile(path, QStringLiteral("the table %1 has no columns").arg(t.name));
  const QStringList pk = o.contains(u"primaryKey") ? detail::stringList(o.value(u"primaryKey"))
                         : autoColumn.isEmpty()    ? QStringList()
                                                   : QStringList{autoColumn};
  if (!autoColumn.isEmpty() && pk != QStringList{autoColumn})
    badFile(path, QStringLiteral("the key of %1 must be its auto-numbered column").arg(t.name));
  if (!pk.isEmpty()) {
    checkColumns(path, t, pk, QStringLiteral("the primary key"));
    for (const QString& c : pk)
      if (t.column(c)->nullable) badFile(path, QStringLiteral("the key column %1.%2 must not be nullable").arg(t.name, c));
    t.indexes.push_back({QStringLiteral("PrimaryKey"), pk, true, true});
  }
  for (const QJsonValue& v : o.value(u"indexes").toArray()) {
    const QJsonObject io = v.toObject();
    adox::IndexDef ix;
    ix.name = io.value(u"name").toString();
    ix.columns = detail::stringList(io.value(u"columns"));
    ix.unique = io.value(u"unique").toBool(false);
    if (ix.name.isEmpty()) badFile(path, QStringLiteral("an index of %1 has no name").arg(t.name));
    checkColumns(path, t, ix.columns, QStringLiteral("the index ") + ix.name);
    t.indexes.push_back(std::move(ix));
  }
  return t;
}

// A full-text table: "name", "key", "text" and its "stored" columns; "keyOf" names the table
// whose rows it indexes, which the file must have.
adox::FullTextDef readFullText(const QString& path, const Description& d, const QJsonObject& o) {
  adox::FullTextDef f;
  f.name = o.value(u"name").toString();
  f.key = o.value(u"key").toString();
  f.text = o.value(u"text").toString();
  if (f.name.isEmpty() || f.key.isEmpty() || f.text.isEmpty())
    badFile(path, QStringLiteral("a full-text table needs a name, a key and a text column"));
  const adox::TableDef* of = d.table(o.value(u"keyOf").toString());
  if (!of || !of->column(f.key))
    badFile(path, QStringLiteral("the full-text table %1 indexes no table with the column %2").arg(f.name, f.key));
  for (const QJsonValue& v : o.value(u"stored").toArray()) f.stored.push_back(readColumn(path, f.name, v.toObject()));
  return f;
}

// Reads one file; "sameAs" tables are resolved against the other kinds' files (and common.json).
Description readFile(const QString& dir, const QString& name, int depth = 0) {
  const QString path = QDir(dir).filePath(name + QStringLiteral(".json"));
  const QJsonObject root = detail::readJsonObject(path);
  if (root.value(u"database").toString() != name)
    badFile(path, QStringLiteral("says it describes \"%1\", not \"%2\"").arg(root.value(u"database").toString(), name));
  Description d;
  d.version = root.value(u"version").toInt(0);
  d.markers = detail::stringList(root.value(u"markers"));
  std::map<QString, Description> others;
  QSet<QString> names;
  for (const QJsonValue& v : root.value(u"tables").toArray()) {
    const QJsonObject o = v.toObject();
    adox::TableDef t;
    if (o.contains(u"sameAs")) {
      const QString from = o.value(u"sameAs").toString();
      if (depth > 2 || from == name) badFile(path, QStringLiteral("\"sameAs\": \"%1\" loops").arg(from));
      auto it = others.find(from);
      if (it == others.end()) it = others.emplace(from, readFile(dir, from, depth + 1)).first;
      const adox::TableDef* src = it->second.table(o.value(u"name").toString());
      if (!src) badFile(path, QStringLiteral("%1 is not a table of %2").arg(o.value(u"name").toString(), from));
      t = *src;
    } else {
      t = readTable(path, o);
    }
    if (t.name.isEmpty()) badFile(path, QStringLiteral("a table has no name"));
    if (names.contains(t.name.toLower())) badFile(path, QStringLiteral("the table %1 stands twice").arg(t.name));
    names.insert(t.name.toLower());
    d.tables.push_back(std::move(t));
  }
  for (const QJsonValue& v : root.value(u"fullTextTables").toArray()) {
    adox::FullTextDef f = readFullText(path, d, v.toObject());
    if (names.contains(f.name.toLower())) badFile(path, QStringLiteral("the table %1 stands twice").arg(f.name));
    names.insert(f.name.toLower());
    d.fullTextTables.push_back(std::move(f));
  }
  for (const QString& m : d.markers)
    if (!d.table(m)) badFile(path, QStringLiteral("the marker %1 is not one of its tables").arg(m));
  for (const QJsonValue& v : root.value(u"changeCounters").toArray()) {
    const QJsonObject o = v.toObject();
    ChangeCounter counter{o.value(u"name").toString(), detail::stringList(o.value(u"tables"))};
    if (counter.name.isEmpty() || counter.name.size() > 32) badFile(path, QStringLiteral("a change counter has no name"));
    if (!d.table(QString::fromLatin1(kChangeCounterTable)))
      badFile(path, QStringLiteral("change counters need the table %1").arg(QString::fromLatin1(kChangeCounterTable)));
    for (const QString& t : counter.tables)
      if (!d.table(t)) badFile(path, QStringLiteral("the change counter %1 names %2, not one of its tables").arg(counter.name, t));
    d.changeCounters.push_back(std::move(counter));
  }
  return d;
}

}  // namespace

QString kindName(Kind kind) {
  for (const KindInfo& k : kKinds)
    if (k.kind == kind) return QString::fromLatin1(k.name);
  return {};
}

std::optional<Kind> kindFromName(const QString& name) {
  for (const KindInfo& k : kKinds)
    if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) return k.kind;
  return std::nullopt;
}

QString fileName(Kind kind) {
  for (const KindInfo& k : kKinds)
    if (k.kind == kind) return QString::fromLatin1(k.file);
  return {};
}

const adox::TableDef* Description::table(const QString& name) const {
  for (const auto& t : tables)
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

QStringList Description::tableNames() const {
  QStringList out;
  for (const auto& t : tables) out << t.name;
  return out;
}

QString resourceDir() {
  const QString env = qEnvironmentVariable("SORVANI_RESOURCES");
  if (!env.isEmpty()) return env;
  if (QCoreApplication::instance()) {
    const QString installed = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../resources"));
    if (QFileInfo::exists(installed + QStringLiteral("/schema/data.json"))) return QDir(installed).canonicalPath();
  }
  return QStringLiteral(SORVANI_SOURCE_RESOURCES);
}

QString schemaDir() { return resourceDir() + QStringLiteral("/schema"); }

Description loadDescription(Kind kind, const QString& dir) {
  Description d = readFile(dir, kindName(kind));
  d.kind = kind;
  return d;
}

const Description& description(Kind kind) {
  static std::mutex mutex;
  static std::map<Kind, Description> cache;
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = cache.find(kind);
  if (it == cache.end()) it = cache.emplace(kind, loadDescription(kind, schemaDir())).first;
  return it->second;
}

}  // namespace schema
