// The change counters and the process's kept values.
#include "Source/Web/viewer/freshness.h"

#include <QHash>
#include <QSet>
#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <unordered_map>

#include "Source/Web/host/host.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;

namespace {

// The rows of the data database's counters, in the order of Counters::Kind.
constexpr const char* kDataCounters[] = {"Folders", "Rights", "Users", "News", "Documents", "Records", "Views"};

// A damaged counter is logged once, until it is sound again.
void report(const QString& connection, bool sound, const QString& why) {
  static std::mutex mutex;
  static QSet<QString> reported;
  std::lock_guard lock(mutex);
  if (sound) {
    reported.remove(connection);
    return;
  }
  if (reported.contains(connection)) return;
  reported.insert(connection);
  qWarning("tovweb: the change counters cannot be read (%s); nothing is kept between requests until they can",
           qPrintable(why));
}

// The connections this thread reads counters on, kept open with the system databases attached
// (one statement reads them all); one that failed is opened again next time.
struct Held {
  std::unique_ptr<ado::Connection> c;
  bool attached = false;  // the SQLite data database with appl and apps attached
};

Held& held(const QString& key) {
  // A few per thread: one process serves one installation, a test process many in turn.
  thread_local std::list<std::pair<QString, Held>> connections;
  for (auto it = connections.begin(); it != connections.end(); ++it)
    if (it->first == key) {
      connections.splice(connections.begin(), connections, it);
      return connections.front().second;
    }
  if (connections.size() >= 6) connections.pop_back();
  connections.emplace_front(key, Held{});
  return connections.front().second;
}

// "Name=Value,..." into the counters; the names it knows are marked in `seen`.
void take(const QString& text, Counters& c, std::optional<qint64>& settings, unsigned& seen) {
  for (QStringView pair : QStringView(text).split(u',', Qt::SkipEmptyParts)) {
    const qsizetype eq = pair.indexOf(u'=');
    if (eq <= 0) continue;
    bool ok = false;
    const qint64 value = pair.mid(eq + 1).toLongLong(&ok);
    if (!ok) continue;
    const QStringView name = pair.left(eq);
    if (name == u"Settings") {
      settings = value;
      continue;
    }
    if (name == u"ApplViews") {
      c.values[7] = value;
      seen |= Counters::ApplViews;
      continue;
    }
    for (std::size_t i = 0; i < std::size(kDataCounters); ++i)
      if (name.compare(QLatin1String(kDataCounters[i]), Qt::CaseInsensitive) == 0) {
        c.values[i] = value;
        seen |= 1u << i;
      }
  }
}

QString fileOf(const QString& connection) {
  // Asked for every request: the answer is kept.
  thread_local QHash<QString, QString> files;
  if (auto it = files.constFind(connection); it != files.cend()) return *it;
  const ado::ConnectionInfo info = ado::ConnectionInfo::parse(connection);
  const QString file = info.engine == ado::Engine::SQLite ? info.file : QString();
  if (files.size() > 64) files.clear();
  files.insert(connection, file);
  return file;
}

QString scalarText(ado::Connection& c, const QString& sql) {
  const com::Variant v = c.ExecuteScalar(sql);
  return com::isNull(v) || com::isEmpty(v) ? QString() : com::textOf(v);
}

// The statement on `c`, on a kept connection that is dropped when it fails.
QString onHeld(const QString& key, const QString& connection, const QStringList& attach, const QString& sql) {
  Held& h = held(key);
  try {
    if (!h.c) {
      h.c = std::make_unique<ado::Connection>(connection);
      for (const QString& a : attach) {
        const qsizetype at = a.indexOf(u'=');
        h.c->Execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(a.left(at)), {a.mid(at + 1)});
      }
    }
    return scalarText(*h.c, sql);
  } catch (...) {
    h.c.reset();
    throw;
  }
}

// The server's counters, all rows of the data database in one statement.
const QString kServerCounters = QStringLiteral("SELECT string_agg(Name || '=' || Value, ',') FROM TOVChangeCounter");

// What the host's check of a shared session read of the server's counters, for the same
// request's first reading.
struct Ahead {
  bool set = false;
  std::uint64_t serial = 0;
  QString data;
  QString text;
};
thread_local Ahead ahead;

bool readAhead(const QString& data) { return ahead.set && ahead.serial == web::requestSerial() && ahead.data == data; }

QString serverCounters(const QString& data) {
  if (readAhead(data)) {
    ahead.set = false;
    return std::move(ahead.text);
  }
  return onHeld(u"server|"_s + data, data, {}, kServerCounters);
}

}  // namespace

bool Counters::same(const Counters& other, unsigned mask) const {
  if (!sound || !other.sound) return false;
  for (std::size_t i = 0; i < values.size(); ++i)
    if ((mask & (1u << i)) && values[i] != other.values[i]) return false;
  return true;
}

namespace {

Freshness readNow(const QString& data, const QString& appl, const QString& applications) {
  Freshness f;
  unsigned seen = 0;
  QString why;
  try {
    const QString settings = QStringLiteral("SELECT 'Settings' AS n, Value AS v FROM %1.TOVChangeCounter WHERE Name = 'Settings'");
    const QString applViews = QStringLiteral("SELECT 'ApplViews' AS n, Value AS v FROM %1.TOVChangeCounter WHERE Name = 'Views'");
    const QString joined = QStringLiteral("SELECT group_concat(n || '=' || v, ',') FROM (%1)");
    if (data.isEmpty()) {
      take(onHeld(u"apps|"_s + applications, applications, {}, joined.arg(settings.arg(u"main"_s))), f.counters,
           f.settings, seen);
    } else {
      const QString dataFile = fileOf(data);
      const QStringList system{u"appl="_s + fileOf(appl), u"apps="_s + fileOf(applications)};
      const QString own = QStringLiteral("SELECT Name AS n, Value AS v FROM main.TOVChangeCounter");
      if (!dataFile.isEmpty()) {
        take(onHeld(u"data|"_s + data, data, system,
                    joined.arg(own + u" UNION ALL "_s + applViews.arg(u"appl"_s) + u" UNION ALL "_s + settings.arg(u"apps"_s))),
             f.counters, f.settings, seen);
      } else {
        take(serverCounters(data), f.counters, f.settings, seen);
        take(onHeld(u"system|"_s + appl, appl, {system.at(1)},
                    joined.arg(applViews.arg(u"main"_s) + u" UNION ALL "_s + settings.arg(u"apps"_s))),
             f.counters, f.settings, seen);
      }
      f.counters.sound = seen == Counters::All;
      if (!f.counters.sound) why = QStringLiteral("a counter row is missing or holds no number");
    }
    if (!f.settings) why = QStringLiteral("the row Settings of the applications database is missing or holds no number");
  } catch (const com::Error& e) {
    why = e.description();
    f.counters.sound = false;
  }
  report(data.isEmpty() ? applications : data, why.isEmpty(), why);
  return f;
}

// Requests that come while the counters are being read wait for the next reading, which starts
// after they came, and share it: one thread reads for all of them, so a request never takes a
// reading older than itself, and the readings do not crowd one another.
struct Gate {
  std::mutex mutex;
  std::condition_variable done;
  bool reading = false;
  quint64 started = 0;   // readings begun
  quint64 finished = 0;  // readings ended
  Freshness last;
};

Gate& gateOf(const QString& key) {
  static std::mutex mutex;
  static std::unordered_map<QString, std::unique_ptr<Gate>> gates;
  // Each thread remembers the gates it found (they live as long as the process).
  thread_local QHash<QString, Gate*> known;
  if (Gate* g = known.value(key)) return *g;
  std::lock_guard lock(mutex);
  auto& g = gates[key];
  if (!g) g = std::make_unique<Gate>();
  if (known.size() > 64) known.clear();
  known.insert(key, g.get());
  return *g;
}

}  // namespace

Freshness readFreshness(const QString& data, const QString& appl, const QString& applications) {
  // What this request read at its start is newer than the request: no reading is shared then.
  if (readAhead(data)) return readNow(data, appl, applications);
  Gate& g = gateOf(data + u'\n' + appl + u'\n' + applications);
  std::unique_lock lock(g.mutex);
  // The reading that serves this request is the first one to start from now on.
  const quint64 mine = g.started + 1;
  while (g.finished < mine) {
    if (!g.reading && g.started < mine) {
      g.reading = true;
      ++g.started;
      lock.unlock();
      Freshness f;
      try {
        f = readNow(data, appl, applications);
      } catch (...) {
        f = Freshness{};
      }
      lock.lock();
      g.last = f;
      g.finished = g.started;
      g.reading = false;
      g.done.notify_all();
      break;
    }
    g.done.wait(lock);
  }
  return g.last;
}

std::optional<qint64> readSessionMark(const QString& data) {
  ahead.set = false;
  if (data.isEmpty() || !fileOf(data).isEmpty()) return std::nullopt;
  QString text;
  try {
    text = onHeld(u"server|"_s + data, data, {}, kServerCounters);
  } catch (const com::Error&) {
    return std::nullopt;
  }
  ahead = Ahead{true, web::requestSerial(), data, text};
  for (QStringView pair : QStringView(text).split(u',', Qt::SkipEmptyParts))
    if (pair.startsWith(u"Sessions=")) {
      bool ok = false;
      const qint64 value = pair.mid(9).toLongLong(&ok);
      if (ok) return value;
    }
  return std::nullopt;
}

void moveSessionMark(const QString& data) {
  if (data.isEmpty() || !fileOf(data).isEmpty()) return;
  ado::Connection(data).Execute(QStringLiteral("UPDATE TOVChangeCounter SET Value = Value + 1 WHERE Name = 'Sessions'"));
}

QDateTime nextValidFrom(const QString& dataConnection, const QDateTime& now) {
  const com::Variant v = ado::Connection(dataConnection)
                             .ExecuteScalar(QStringLiteral("SELECT MIN(ValidFrom) FROM TOVDocument WHERE Stage = 2 AND ValidFrom > ?"),
                                            {now});
  return com::isNull(v) || com::isEmpty(v) ? QDateTime() : com::toDate(v);
}

Kept<web::Html>& keptMenus() {
  static Kept<web::Html> kept(16 << 20);
  return kept;
}

Kept<QHash<std::int32_t, std::int32_t>>& keptLevels() {
  static Kept<QHash<std::int32_t, std::int32_t>> kept(8 << 20);
  return kept;
}

Kept<std::shared_ptr<const KeptPart>>& keptLists() {
  static Kept<std::shared_ptr<const KeptPart>> kept(48 << 20);
  return kept;
}

Kept<std::shared_ptr<const KeptPart>>& keptParts() {
  static Kept<std::shared_ptr<const KeptPart>> kept(8 << 20);
  return kept;
}

std::shared_ptr<const KeptPart> KeptPart::of(const web::Html& html, const QByteArray& mark) {
  auto part = std::make_shared<KeptPart>();
  const QByteArray& bytes = html.toUtf8();
  qsizetype at = 0;
  if (!mark.isEmpty())
    for (qsizetype i; (i = bytes.indexOf(mark, at)) >= 0; at = i + mark.size()) part->pieces.push_back(bytes.mid(at, i - at));
  part->pieces.push_back(bytes.mid(at));
  part->bytes = bytes.size();
  return part;
}

web::Html KeptPart::with(const QByteArray& token) const {
  QByteArray out;
  out.reserve(bytes + qsizetype(pieces.size()) * token.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += token;
    out += pieces[i];
  }
  return web::Html::trustedUtf8(std::move(out));
}

Kept<KeptCount>& keptCounts() {
  static Kept<KeptCount> kept(4 << 20);
  return kept;
}

namespace {
std::atomic<qint64> generation{1};
}  // namespace

qint64 applicationGeneration() { return generation.load(); }
qint64 nextApplicationGeneration() { return ++generation; }

}  // namespace TOVViewer
