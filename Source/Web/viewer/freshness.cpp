// The change counters and the process's kept values.
#include "Source/Web/viewer/freshness.h"

#include <QHash>
#include <QSet>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <list>
#include <memory>
#include <unordered_map>

#include "Source/Web/host/host.h"
#include "Source/Web/host/httpserver.h"
#include "platform/ado/connection.h"
#include "platform/ado/discard.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/schema/webtables.h"
#include "Source/Web/viewer/requestlog.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;

namespace {

// The rows of the data database's counters, in the order of Counters::Kind.
constexpr const char* kDataCounters[] = {"Folders", "Rights", "Users", "News", "Documents", "Records", "Views"};

// A damaged counter is logged once, until it is sound again.
struct Reported {
  std::mutex mutex;
  QSet<QString> names;
  std::atomic<bool> any{false};  // whether `names` may hold one
};

void report(Reported& r, const QString& connection, bool sound, const QString& why) {
  // Every request reports its reading: a sound one, with nothing reported, takes no lock.
  if (sound && !r.any.load(std::memory_order_acquire)) return;
  std::lock_guard lock(r.mutex);
  if (sound) {
    r.names.remove(connection);
    r.any.store(!r.names.isEmpty(), std::memory_order_release);
    return;
  }
  if (r.names.contains(connection)) return;
  r.names.insert(connection);
  r.any.store(true, std::memory_order_release);
  qWarning("tovweb: the change counters cannot be read (%s); nothing is kept between requests until they can",
           qPrintable(why));
}

// A kept connection holds the system databases attached: it is closed when it goes, never handed
// back to the pool, where the next user of the data database would find them still attached
// (its unqualified names reaching into them, and the next ATTACH of the same name failing).
struct Discarding {
  void operator()(ado::Connection* c) const {
    ado::discard(*c);
    delete c;
  }
};

// A statement's answer read into counters, from nothing: the names it knows are marked in `seen`.
struct Answer {
  Counters values;
  std::optional<qint64> settings, sessions;
  unsigned seen = 0;
};

// The connections this thread reads counters on, kept open with the system databases attached
// (one statement reads them all); one that failed is closed and opened again next time. On an SQLite
// connection the statement's answer is kept with each database's data version, which SQLite
// moves whenever a connection (of this process or any other) has committed to that file since
// this connection last looked: while none moved, the counters cannot have moved either, and the
// kept answer is the current one. The versions are read before the statement, so a commit that
// falls between the two is seen at the next reading.
struct Held {
  std::unique_ptr<ado::Connection, Discarding> c;
  std::optional<ado::DataVersions> probe;  // "main" and the attached databases, of a file
  std::vector<quint32> versions;           // what they gave before `text` was read
  QString sql;                      // the statement that `text` answers
  QString text;
  Answer answer;  // `text`, read
};

using HeldConnections = std::list<std::pair<QString, Held>>;

Held& held(HeldConnections& connections, const QString& key) {
  // A few per thread: one process serves one installation, a test process many in turn.
  for (auto it = connections.begin(); it != connections.end(); ++it)
    if (it->first == key) {
      connections.splice(connections.begin(), connections, it);
      return connections.front().second;
    }
  if (connections.size() >= 6) connections.pop_back();
  connections.emplace_front(key, Held{});
  return connections.front().second;
}

// "Name=Value,..." into an answer.
void take(const QString& text, Answer& a) {
  Counters& c = a.values;
  unsigned& seen = a.seen;
  for (QStringView pair : QStringView(text).split(u',', Qt::SkipEmptyParts)) {
    const qsizetype eq = pair.indexOf(u'=');
    if (eq <= 0) continue;
    bool ok = false;
    const qint64 value = pair.mid(eq + 1).toLongLong(&ok);
    if (!ok) continue;
    const QStringView name = pair.left(eq);
    if (name == u"Settings") {
      a.settings = value;
      continue;
    }
    if (name == u"Sessions") {
      a.sessions = value;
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
  const ado::ConnectionInfo info = ado::ConnectionInfo::parse(connection);
  return info.engine == ado::Engine::SQLite ? info.file : QString();
}

// Asked for every request: the answer is kept.
QString fileOf(QHash<QString, QString>& files, const QString& connection) {
  if (auto it = files.constFind(connection); it != files.cend()) return *it;
  const QString file = fileOf(connection);
  if (files.size() > 64) files.clear();
  files.insert(connection, file);
  return file;
}

QString scalarText(ado::Connection& c, const ado::PreparedStatement& st) {
  const com::Variant v = st.scalar(c);
  return com::isNull(v) || com::isEmpty(v) ? QString() : com::textOf(v);
}

// The statement on a kept connection that is dropped when it fails (`attach`: "name=file"),
// prepared once on it. With `sqliteFile` the answer is taken again only when a database's
// data_version moved.
Held& onHeld(HeldConnections& connections, std::vector<quint32>& versions, const QString& key, const QString& connection,
             const QStringList& attach, const ado::PreparedStatement& st, bool sqliteFile) {
  Held& h = held(connections, key);
  try {
    if (!h.c) {
      h = Held{};
      h.c.reset(new ado::Connection(connection));
      QStringList schemas{u"main"_s};
      for (const QString& a : attach) {
        const qsizetype at = a.indexOf(u'=');
        h.c->Execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(a.left(at)), {a.mid(at + 1)});
        schemas << a.left(at);
      }
      if (sqliteFile) h.probe.emplace(schemas);
    }
    versions.clear();
    if (h.probe) h.probe->read(*h.c, versions);
    const QString& sql = st.sql();
    if (!versions.empty() && versions == h.versions && sql == h.sql) return h;
    h.versions.clear();  // until the answer below is in
    QString text = scalarText(*h.c, st);
    // A server's answer as before: the counters read from it stand.
    if (sql == h.sql && text == h.text && !text.isEmpty()) {
      h.versions = versions;
      return h;
    }
    h.text = std::move(text);
    h.answer = Answer{};
    take(h.text, h.answer);
    h.sql = sql;
    h.versions = versions;
    return h;
  } catch (...) {
    h.c.reset();
    throw;
  }
}

// An answer into the counters of a reading.
void takeAnswer(const Answer& a, Counters& c, std::optional<qint64>& settings, unsigned& seen) {
  for (std::size_t i = 0; i < c.values.size(); ++i)
    if (a.seen & (1u << i)) c.values[i] = a.values.values[i];
  if (a.settings) settings = a.settings;
  seen |= a.seen;
}

// The server's counters, all rows of the data database in one statement.
const ado::PreparedStatement& serverCounters() {
  static const ado::PreparedStatement st(schema::changecounters::serverStatement());
  return st;
}

// What the host's check of a shared session read of the server's counters, for the same
// request's first reading: the counters as read from its answer.
struct Ahead {
  bool set = false;
  std::uint64_t serial = 0;
  QString data;
  Answer answer;
};

// What a thread reads for one set of connections, its statements and keys built once.
struct Plan {
  QString data, appl, applications;
  bool dataFile = false, applFile = false, applicationsFile = false;
  QString dataKey, systemKey, appsKey, serverKey;
  QStringList system;  // the system databases, attached
  std::optional<ado::PreparedStatement> dataSql, systemSql, appsSql;
};

// On a server, requests that come while the counters are being read wait for the next reading,
// which starts after they came, and share it: one thread reads for all of them, so a request
// never takes a reading older than itself, and the readings do not crowd one another.
struct Gate {
  std::mutex mutex;
  std::condition_variable done;
  bool reading = false;
  quint64 started = 0;   // readings begun
  quint64 finished = 0;  // readings ended
  Freshness last;
};

}  // namespace

// The process's side of the readings: the damaged counters reported, the gates of the servers.
struct ViewerKept::Readings {
  Reported reported;
  std::mutex mutex;
  std::unordered_map<QString, std::unique_ptr<Gate>> gates;
};

// A thread's side: its connections and plans, the gates it found, what it read ahead.
struct ThreadKept::Readings {
  HeldConnections connections;
  QHash<QString, QString> files;
  std::vector<quint32> versions;
  Ahead ahead;
  std::list<Plan> plans;
  QHash<QString, Gate*> known;  // the gates it found (they live as long as the process's object)
  const void* gatesOf = nullptr;  // that object
  QString lastData, lastKey;    // the key of the last database asked for the session mark
};

ViewerKept::ViewerKept() : readings(std::make_unique<Readings>()) {}
ViewerKept::~ViewerKept() = default;
ThreadKept::ThreadKept() : readings(std::make_unique<Readings>()) {}
ThreadKept::~ThreadKept() = default;

namespace {

using Thread = ThreadKept::Readings;

bool readAhead(const Thread& t, std::uint64_t serial, const QString& data) {
  return t.ahead.set && t.ahead.serial == serial && t.ahead.data == data;
}

// The server's counters into a reading.
void takeServer(Thread& t, std::uint64_t serial, const QString& key, const QString& data, Counters& c,
                std::optional<qint64>& settings, unsigned& seen) {
  if (readAhead(t, serial, data)) {
    t.ahead.set = false;
    takeAnswer(t.ahead.answer, c, settings, seen);
    return;
  }
  takeAnswer(onHeld(t.connections, t.versions, key, data, {}, serverCounters(), false).answer, c, settings, seen);
}

}  // namespace

bool Counters::same(const Counters& other, unsigned mask) const {
  if (!sound || !other.sound) return false;
  for (std::size_t i = 0; i < values.size(); ++i)
    if ((mask & (1u << i)) && values[i] != other.values[i]) return false;
  return true;
}

namespace {

const Plan& planOf(Thread& t, const QString& data, const QString& appl, const QString& applications) {
  std::list<Plan>& plans = t.plans;
  for (auto it = plans.begin(); it != plans.end(); ++it)
    if (it->data == data && it->appl == appl && it->applications == applications) {
      plans.splice(plans.begin(), plans, it);
      return plans.front();
    }
  if (plans.size() >= 6) plans.pop_back();
  Plan p;
  p.data = data;
  p.appl = appl;
  p.applications = applications;
  p.dataFile = !data.isEmpty() && !fileOf(t.files, data).isEmpty();
  p.applFile = !fileOf(t.files, appl).isEmpty();
  p.applicationsFile = !fileOf(t.files, applications).isEmpty();
  p.dataKey = u"data|"_s + data;
  p.systemKey = u"system|"_s + appl;
  p.appsKey = u"apps|"_s + applications;
  p.serverKey = u"server|"_s + data;
  p.system = QStringList{u"appl="_s + fileOf(t.files, appl), u"apps="_s + fileOf(t.files, applications)};
  p.appsSql.emplace(schema::changecounters::applicationsStatement());
  p.dataSql.emplace(schema::changecounters::dataFileStatement());
  p.systemSql.emplace(schema::changecounters::systemStatement());
  plans.push_front(std::move(p));
  return plans.front();
}

Freshness readNow(ViewerKept::Readings& k, Thread& t, std::uint64_t serial, const QString& data, const QString& appl,
                  const QString& applications) {
  Freshness f;
  unsigned seen = 0;
  QString why;
  try {
    const Plan& p = planOf(t, data, appl, applications);
    if (data.isEmpty()) {
      takeAnswer(onHeld(t.connections, t.versions, p.appsKey, applications, {}, *p.appsSql, p.applicationsFile).answer,
               f.counters, f.settings, seen);
    } else {
      if (p.dataFile) {
        takeAnswer(onHeld(t.connections, t.versions, p.dataKey, data, p.system, *p.dataSql, true).answer, f.counters, f.settings,
                 seen);
      } else {
        takeServer(t, serial, p.serverKey, data, f.counters, f.settings, seen);
        takeAnswer(onHeld(t.connections, t.versions, p.systemKey, appl, {p.system.at(1)}, *p.systemSql, p.applFile).answer,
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
  report(k.reported, data.isEmpty() ? applications : data, why.isEmpty(), why);
  return f;
}

Gate& gateOf(ViewerKept::Readings& k, Thread& t, const QString& key) {
  if (t.gatesOf != &k) {
    t.known.clear();
    t.gatesOf = &k;
  }
  if (Gate* g = t.known.value(key)) return *g;
  std::lock_guard lock(k.mutex);
  auto& g = k.gates[key];
  if (!g) g = std::make_unique<Gate>();
  if (t.known.size() > 64) t.known.clear();
  t.known.insert(key, g.get());
  return *g;
}

}  // namespace

Freshness readFreshness(ViewerKept& kept, web::Worker& worker, const QString& data, const QString& appl,
                        const QString& applications) {
  ViewerKept::Readings& k = *kept.readings;
  Thread& t = *threadKept(worker).readings;
  const std::uint64_t serial = worker.serial;
  // What this request read at its start is newer than the request: no reading is shared then.
  if (readAhead(t, serial, data)) return readNow(k, t, serial, data, appl, applications);
  // SQLite files tell an unchanged file from memory: each request reads for itself, which costs
  // less than waiting for another's reading.
  try {
    const Plan& p = planOf(t, data, appl, applications);
    if (data.isEmpty() ? p.applicationsFile : p.dataFile) return readNow(k, t, serial, data, appl, applications);
  } catch (const com::Error& e) {
    // readNow below says what is wrong with the connections.
    qCDebug(lcRequest).noquote() << "the change counters' plan could not be made:" << e.description();
  }
  Gate& g = gateOf(k, t, data + u'\n' + appl + u'\n' + applications);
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
        f = readNow(k, t, serial, data, appl, applications);
      } catch (const std::exception& e) {
        // Unsound counters: no kept part is used until a reading succeeds.
        qWarning("tovweb: the change counters could not be read: %s", e.what());
        f = Freshness{};
      } catch (...) {
        qWarning("tovweb: the change counters could not be read: an unknown failure");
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

namespace {

// The newest reading of a server database's counters and session mark that this process made, for
// each of the few databases it reads: a request that had come in before that reading began takes
// its answer instead of asking the server itself, for the answer is newer than the request, as if
// the request had asked. Under load a request waits a little before a thread takes it, while the
// other threads read. (A request never waits for a reading still on its way: that wait costs a
// thread as much as asking.) Which reading began later than the request is told by the system
// clock, the one the kernel stamps a request with (Worker::received); each reading also keeps how
// far that clock stood from the steady one, and a difference between then and now (the system
// clock was set meanwhile, an older reading could look newer) is held against the reading.
class LatestReadings {
 public:
  struct Moment {
    std::int64_t system = 0;
    std::int64_t offset = 0;  // the system clock less the steady one
  };
  static Moment momentNow() {
    const std::int64_t at = web::http::systemNow();
    return {at, at - std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count()};
  }

  // The newest reading of `data` when it began after `received` (0: not known; none serves).
  std::optional<Answer> take(const QString& data, std::int64_t received) {
    if (received <= 0) return std::nullopt;
    const Moment now = momentNow();
    std::lock_guard lock(mutex_);
    for (const Reading& r : readings_)
      if (r.data == data) {
        if (r.begun.system <= received + std::abs(now.offset - r.begun.offset)) return std::nullopt;
        return r.answer;
      }
    return std::nullopt;
  }

  void keep(const QString& data, const Moment& begun, const Answer& answer) {
    std::lock_guard lock(mutex_);
    for (Reading& r : readings_)
      if (r.data == data) {
        // A reading that began earlier and ended later is the older one.
        if (r.begun.system < begun.system) {
          r.begun = begun;
          r.answer = answer;
        }
        return;
      }
    // A few databases at most: the oldest goes for another.
    if (readings_.size() >= 4) readings_.erase(readings_.begin());
    readings_.push_back({data, begun, answer});
  }

 private:
  struct Reading {
    QString data;
    Moment begun;
    Answer answer;
  };
  std::mutex mutex_;
  std::vector<Reading> readings_;
};

LatestReadings& latestReadings() {
  static LatestReadings r;
  return r;
}

}  // namespace

std::optional<qint64> readSessionMark(web::Worker& worker, const QString& data) {
  Thread& t = *threadKept(worker).readings;
  t.ahead.set = false;
  if (data.isEmpty() || !fileOf(t.files, data).isEmpty()) return std::nullopt;
  const auto ahead = [&](const Answer& a) {
    t.ahead.set = true;
    t.ahead.serial = worker.serial;
    if (t.ahead.data != data) t.ahead.data = data;
    t.ahead.answer = a;
    return a.sessions;
  };
  LatestReadings& latest = latestReadings();
  if (const std::optional<Answer> a = latest.take(data, worker.received)) return ahead(*a);
  try {
    // The key of the last database asked for, kept: a request asks for the same one.
    if (t.lastData != data) {
      t.lastData = data;
      t.lastKey = u"server|"_s + data;
    }
    const LatestReadings::Moment begun = LatestReadings::momentNow();
    // The answer is read into counters only when it differs from the last one.
    const Answer& a = onHeld(t.connections, t.versions, t.lastKey, data, {}, serverCounters(), false).answer;
    latest.keep(data, begun, a);
    return ahead(a);
  } catch (const com::Error& e) {
    // Without the mark the session's row is read from the store.
    qWarning("tovweb: the session mark could not be read: %s", qPrintable(e.description()));
    return std::nullopt;
  }
}

void moveSessionMark(const QString& data) {
  if (data.isEmpty() || !fileOf(data).isEmpty()) return;
  schema::changecounters::moveSessionMark(data);
}

QDateTime nextValidFrom(const QString& dataConnection, const QDateTime& now) {
  const com::Variant v = schema::changecounters::nextValidFrom(dataConnection, now);
  return com::isNull(v) || com::isEmpty(v) ? QDateTime() : com::toDate(v);
}

std::shared_ptr<const KeptPart> KeptPart::of(const web::Html& html, const QByteArray& mark) {
  auto part = std::make_shared<KeptPart>();
  const QByteArray& bytes = html.toUtf8();
  qsizetype at = 0;
  if (!mark.isEmpty())
    for (qsizetype i; (i = bytes.indexOf(mark, at)) >= 0; at = i + mark.size()) part->pieces.push_back(bytes.mid(at, i - at));
  part->pieces.push_back(bytes.mid(at));
  part->bytes = bytes.size();
  part->views.reserve(part->pieces.size());
  for (const QByteArray& p : part->pieces) part->views.push_back(QByteArray::fromRawData(p.constData(), p.size()));
  return part;
}

web::Html KeptPart::with(const QByteArray& token) const {
  // The kept markup is lent, not copied: the page holds the part and is sent piece by piece.
  return web::Html::trustedJoin(views, token, shared_from_this());
}

}  // namespace TOVViewer
