// The three schema loaders and the session's lists.
#include "client/common/schema.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <atomic>
#include <memory>
#include <shared_mutex>
#include <unordered_map>

#include "platform/ado/command.h"
#include "platform/ado/errors.h"
#include "platform/ado/recordset.h"
#include "platform/ado/types.h"
#include "platform/adox/catalog.h"
#include "platform/com/error.h"

namespace client {
namespace {

// The schemas that cannot be read.
Q_LOGGING_CATEGORY(lcSchema, "sorvani.client.schema")

constexpr std::int32_t kFixed = 1;
constexpr std::int32_t kNullable = 2;

// Only the three long types are touched: a 203 column becomes 2147483647 unless realSizes is set,
// while a 202 column of 100 stays 100 in both modes.
std::int32_t sizeFor(std::int32_t type, std::int32_t size, bool realSizes) {
  const bool isLong = type == 201 || type == 203 || type == 205;
  return isLong && !realSizes ? kLongSize : size;
}

}  // namespace

PropertySchema folderNameRow() { return {QStringLiteral("FolderName"), 202, 100, kNullable}; }

SchemaSource SchemaSource::table(const QString& name, SchemaList appended) {
  return {Kind::Table, name, false, std::move(appended)};
}
SchemaSource SchemaSource::folderTable(const QString& name) { return {Kind::Table, name, true, {}}; }
SchemaSource SchemaSource::query(const QString& name) { return {Kind::Query, name, false, {}}; }

SchemaList tableSchema(const QString& cs, const QString& table, bool realSizes) {
  const adox::TableDef def = adox::Catalog(cs).tableOrThrow(table);
  SchemaList out;
  for (const auto& c : def.columns) {
    // A catalogue size of 0 is replaced by the type's fixed size before sizeFor runs, so with
    // realSizes a long column keeps whatever this line worked out.
    const int size = c.size != 0 ? c.size : ado::fixedSize(c.type);
    // The two flags add up: a nullable integer gives 3, an integer that is not nullable gives 1, a
    // nullable text gives 2.
    const std::int32_t attributes =
        (c.nullable ? kNullable : 0) | (ado::isTextType(c.type) || ado::isBinaryType(c.type) ? 0 : kFixed);
    out.push_back({c.name, c.type, sizeFor(c.type, size, realSizes), attributes});
  }
  return out;
}

namespace {

// Runs the query only to describe its fields; no row is read. Long types get kLongSize here in
// every case, and Attributes are passed on as the recordset reports them, not rebuilt from kFixed
// and kNullable as in tableSchema.
SchemaList fieldsOf(const QString& cs, const QString& query, bool numbered) {
  ado::Command cmd;
  cmd.setActiveConnection(cs);
  cmd.setCommandText(query);
  cmd.setCommandType(ado::adCmdStoredProc);
  if (numbered) {
    cmd.appendParameter(QStringLiteral("Number"), ado::adInteger);
    cmd.setParameter(QStringLiteral("Number"), -1);
  }
  const ado::Recordset rs = cmd.Execute();
  SchemaList out;
  for (const ado::Field f : rs.Fields())
    out.push_back({f.Name(), f.Type(), sizeFor(f.Type(), f.DefinedSize(), false), f.Attributes()});
  return out;
}

}  // namespace

SchemaList querySchema(const QString& cs, const QString& query) { return fieldsOf(cs, query, true); }
SchemaList viewSchema(const QString& cs, const QString& query) { return fieldsOf(cs, query, false); }

namespace {

// realSizes counts for tables only; a Query source ignores it.
SchemaList read(const QString& cs, const SchemaSource& source) {
  return source.kind == SchemaSource::Kind::Query ? querySchema(cs, source.name)
                                                  : tableSchema(cs, source.name, source.realSizes);
}

// The lists read once per process while keepLoadedSchemas is on; a failed read keeps nothing.
struct KeptSchemas {
  // Atomic so that readOrKept can test it without taking the mutex, which guards lists alone.
  std::atomic<bool> on{false};
  std::shared_mutex mutex;
  std::unordered_map<QString, SchemaList> lists;
};

KeptSchemas& kept() {
  static KeptSchemas k;
  return k;
}

SchemaList readOrKept(const QString& cs, const SchemaSource& source) {
  KeptSchemas& k = kept();
  // Relaxed order is enough because the flag publishes no data: the map is reached only under its
  // mutex.
  if (!k.on.load(std::memory_order_relaxed)) return read(cs, source);
  // The letter keeps apart lists that differ for one name: table "Abc" ends in "Tabc", the same
  // table with real sizes in "Rabc", a query in "Qabc". The appended rows are not part of the key,
  // since load adds them afterwards.
  const QString key = cs + u'\n' + (source.kind == SchemaSource::Kind::Query ? u'Q' : source.realSizes ? u'R' : u'T') +
                      source.name.toLower();
  {
    // The inner block ends the shared lock before the database is read; a hit is copied out while
    // the lock is still held.
    std::shared_lock lock(k.mutex);
    const auto it = k.lists.find(key);
    if (it != k.lists.end()) return it->second;
  }
  // Read without a lock, so a slow database does not hold up hits on other lists. Two threads may
  // both read the same source; try_emplace then keeps the first list stored, and each caller
  // returns its own.
  SchemaList rows = read(cs, source);
  std::unique_lock lock(k.mutex);
  k.lists.try_emplace(key, rows);
  return rows;
}

}  // namespace

void keepLoadedSchemas(bool keep) {
  KeptSchemas& k = kept();
  // The flag goes down before the map is emptied, so loads that start afterwards go straight to
  // the database. Emptying it means that a later switch to on reads everything anew.
  k.on.store(keep);
  if (!keep) {
    std::unique_lock lock(k.mutex);
    k.lists.clear();
  }
}

SchemaList load(const QString& cs, const SchemaSource& source) {
  SchemaList out = readOrKept(cs, source);
  // Extends the caller's own copy; the kept list stays without these rows, so sources with
  // different appended rows can share it.
  out.insert(out.end(), source.appended.begin(), source.appended.end());
  return out;
}

QString registrationTableName(const QString& tableText, std::int32_t lFolder, std::int32_t lSeqNumber) {
  if (tableText.isEmpty())
    return QStringLiteral("TOVRegistrationX%1Y%2").arg(lFolder).arg(lSeqNumber);
  const auto open = tableText.indexOf(u'[');
  const auto close = tableText.indexOf(u']');
  // "SELECT * FROM [TOVRegistrationX5Y2]" gives TOVRegistrationX5Y2. "[]" gives an empty name,
  // which gprocQueryRegistrationSchema answers with the placeholder.
  if (open >= 0 && close >= 0 && open < close) return tableText.mid(open + 1, close - open - 1);
  // The same statement in the dialect of PostgreSQL quotes the name in double quotes.
  const auto quote = tableText.indexOf(u'"');
  const auto endQuote = quote >= 0 ? tableText.indexOf(u'"', quote + 1) : -1;
  // Needs at least one character between the quotes. Without a quote both positions are -1, and -1
  // > 0 fails, so the whole text is returned.
  if (endQuote > quote + 1) return tableText.mid(quote + 1, endQuote - quote - 1);
  return tableText;
}

SchemaList registrationPlaceholder() {
  return {{QStringLiteral("Image"), 3, 0, 0},
          {QStringLiteral("Form"), 202, 110, 0},
          {QStringLiteral("SubmittedBy"), 202, 110, 0},
          {QStringLiteral("SubmittedDate"), 134, 0, 0}};
}

void gprocQueryRegistrationSchema(const QString& cs, std::int32_t lFolder, std::int32_t lSeqNumber,
                                  const QString& tableText, SchemaList& target) {
  // A name from data reaches the catalogue only when it is a registration table's name.
  static const QRegularExpression pattern(QStringLiteral("^TOVRegistrationX\\d+Y\\d+$"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QString name = registrationTableName(tableText, lFolder, lSeqNumber);
  if (!pattern.match(name).hasMatch()) {
    target = registrationPlaceholder();
    return;
  }
  try {
    // The assignment happens only once tableSchema has returned, which is why an error leaves the
    // old rows in target.
    target = tableSchema(cs, name, false);
  } catch (const com::Error& e) {
    if (e.number() == ado::err::ItemNotFound) target = registrationPlaceholder();
    else qCWarning(lcSchema).noquote() << "the schema of" << name << "is not read, the one held stays:" << e.description();
  }
}

// Cuts at the first dot only: "a.b.c" gives "b.c", and a name without a dot comes back unchanged.
QString gfuncFieldName(const QString& name) {
  const auto dot = name.indexOf(u'.');
  return dot < 0 ? name : name.mid(dot + 1);
}

void Schemas::set(const QString& list, SchemaList rows) {
  // One counter for every Schemas object of the process, so versions never coincide between
  // components or sessions. The first load gets 1, which leaves 0 to mean not loaded.
  static std::atomic<std::uint64_t> loads{0};
  auto stored = std::make_shared<const SchemaList>(std::move(rows));
  std::lock_guard lock(mutex_);
  // Drops only the map's reference to the old list; snapshots that share it keep it alive.
  lists_[list] = std::move(stored);
  versions_[list] = ++loads;
}

bool Schemas::has(const QString& list) const {
  std::lock_guard lock(mutex_);
  return lists_.count(list) != 0;
}

SchemaSnapshot Schemas::get(const QString& list) const {
  {
    std::lock_guard lock(mutex_);
    const auto it = lists_.find(list);
    // at() finds its entry because set writes both maps under one lock, so the rows and the
    // version belong to the same load.
    if (it != lists_.end()) return SchemaSnapshot(it->second, versions_.at(list));
  }
  throw com::Error::runtime(com::vb::SubscriptOutOfRange,
                            QStringLiteral("The %1 schema of %2 is not loaded: read the entry object's Views, or "
                                           "list the objects of that kind, first")
                                .arg(list, component_));
}

std::uint64_t Schemas::version(const QString& list) const {
  std::lock_guard lock(mutex_);
  const auto it = versions_.find(list);
  return it == versions_.end() ? 0 : it->second;
}

Schemas& schemas(com::Session& session, const QString& component) {
  return session.attachment<Schemas>(QStringLiteral("schemas:") + component, [&component] {
    auto s = std::make_shared<Schemas>();
    // Set before the object is handed to the session, so get can read component_ without the lock.
    s->component_ = component;
    return s;
  });
}

}  // namespace client
