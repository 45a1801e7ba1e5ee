// What the viewer keeps between requests in this process, and how it knows that it is still
// right. The databases carry change counters (TOVChangeCounter) that their triggers move in the
// transaction of every change of the tables they count, whoever makes it: this process,
// another tovweb or the desktop. A request reads them in one statement per database; a kept
// value built under other counters (or past its time) is built again. A counter row that is
// missing or damaged keeps nothing at all, and says so once in the log.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <algorithm>
#include <atomic>
#include <memory>
#include <shared_mutex>
#include <vector>
#include <mutex>
#include <map>
#include <optional>
#include <semaphore>
#include <unordered_map>

#include "Source/Web/host/html.h"
#include "Source/Web/host/templatewriter.h"
#include "Source/Web/host/worker.h"
#include "Source/Web/viewer/main.h"

namespace TOVViewer {

// The counters of the data database and of the application settings database.
struct Counters {
  enum Kind : unsigned {
    Folders = 1u << 0,
    Rights = 1u << 1,
    Users = 1u << 2,
    News = 1u << 3,
    Documents = 1u << 4,
    Records = 1u << 5,
    Views = 1u << 6,       // the data database's views
    ApplViews = 1u << 7,   // the application settings database's views and languages
    All = (1u << 8) - 1
  };
  bool sound = false;  // every row there and a number: kept values may be used
  std::array<qint64, 8> values{};

  // Whether the counters of `mask` are those of `other` (both sound).
  bool same(const Counters& other, unsigned mask) const;
};

// What a request reads first: the counters (of a logged-on session only; not sound when a row
// is missing or damaged, which is logged once until they are sound again) and the applications
// database's counter of the site's settings (nothing when it cannot be read). When the data
// database and the system databases are SQLite files of one installation this is one statement
// on a connection that the thread keeps for it, run only when a file's data_version shows that
// another connection committed to it since that connection last read (the versions, one small
// statement per file, are what a request reads otherwise); a server database adds one.
struct Freshness {
  Counters counters;
  std::optional<qint64> settings;
};
class ViewerKept;
// `kept`: the process's (its damaged counters, the server readings shared); `worker`: the
// serving thread's, whose viewer slot keeps the connections and what was read ahead.
Freshness readFreshness(ViewerKept& kept, web::Worker& worker, const QString& dataConnection,
                        const QString& applConnection, const QString& applicationsConnection);
// For a host whose sessions several processes share: the mark of web session writes (the
// counter row Sessions) of a PostgreSQL data database, read now in the statement of its
// counters, whose rest this request's first reading of the counters takes instead of asking
// the server again. Nothing for an SQLite file, when the row is missing or the server cannot be
// read. moveSessionMark moves it, after a session's row was written or removed.
std::optional<qint64> readSessionMark(web::Worker& worker, const QString& dataConnection);
void moveSessionMark(const QString& dataConnection);
// The first moment after `now` at which an approved document becomes valid: the lists of valid
// documents change then without a write. Invalid when none is waiting.
QDateTime nextValidFrom(const QString& dataConnection, const QDateTime& now);

// Values kept by key, each with the counters it was built under, the counters that matter to
// it and the moment after which it is old; the least recently used go when the kept bytes pass
// the budget.
template <typename V>
class Kept {
 public:
  explicit Kept(qsizetype budgetBytes) : budget_(budgetBytes) {}

  // Many requests look up at once; only keeping takes the lock alone.
  std::optional<V> find(const QString& key, const Counters& now) {
    if (!now.sound) return std::nullopt;
    std::shared_lock lock(mutex_);
    auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    const Entry& e = it->second;
    if (!e.built.same(now, e.mask) || (e.until != 0 && QDateTime::currentMSecsSinceEpoch() >= e.until)) return std::nullopt;
    // The use is marked with the clock of the last keeping, and only when the mark moves: every
    // thread looks up the same few values, and a count moved by each look-up (or a mark written
    // by each) would be a write to memory that all the other cores read.
    if (const quint64 t = tick_.load(std::memory_order_relaxed); e.used.load(std::memory_order_relaxed) != t)
      e.used.store(t, std::memory_order_relaxed);
    return e.value;
  }

  void keep(const QString& key, const Counters& built, unsigned mask, V value, qsizetype bytes,
            const QDateTime& until = {}) {
    if (!built.sound) return;
    std::unique_lock lock(mutex_);
    if (auto it = index_.find(key); it != index_.end()) {
      used_ -= it->second.bytes;
      index_.erase(it);
    }
    auto [it, inserted] =
        index_.try_emplace(key, built, mask, std::move(value), bytes, until.isValid() ? until.toMSecsSinceEpoch() : 0);
    it->second.used.store(++tick_, std::memory_order_relaxed);
    used_ += bytes;
    // Over the budget the least recently used go, a tenth of what is kept at a time.
    if (used_ > budget_ && index_.size() > 1) {
      std::vector<std::pair<quint64, QString>> order;
      order.reserve(index_.size());
      for (const auto& [k, e] : index_) order.emplace_back(e.used.load(std::memory_order_relaxed), k);
      const std::size_t drop = std::max<std::size_t>(1, order.size() / 10);
      std::nth_element(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(drop - 1), order.end());
      for (std::size_t i = 0; i < drop && used_ > budget_ / 10 * 9; ++i) {
        auto victim = index_.find(order[i].second);
        if (victim == index_.end() || victim->first == key) continue;
        used_ -= victim->second.bytes;
        index_.erase(victim);
      }
    }
  }

  // Drops every value whose key begins with `prefix`.
  void forget(const QString& prefix) {
    std::unique_lock lock(mutex_);
    for (auto it = index_.begin(); it != index_.end();) {
      if (it->first.startsWith(prefix)) {
        used_ -= it->second.bytes;
        it = index_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  struct Entry {
    Entry(const Counters& b, unsigned m, V v, qsizetype n, qint64 u)
        : built(b), mask(m), value(std::move(v)), bytes(n), until(u) {}
    Counters built;
    unsigned mask;
    V value;
    qsizetype bytes;
    qint64 until;  // ms since the epoch; 0: no end but the counters
    mutable std::atomic<quint64> used{0};
  };
  std::shared_mutex mutex_;
  std::unordered_map<QString, Entry> index_;
  std::atomic<quint64> tick_{0};
  qsizetype used_ = 0;
  qsizetype budget_;
};

// The process's kept values: the left menus of the users, the folder levels of a user in a
// module, the object lists of the folder pages, the counts of the right panel.
struct KeptCount {
  qint64 count = 0;
};
// A kept page part whose forms carry the session's token: its markup split where the token goes.
// Made by `of` only (always held by a shared_ptr): its pieces are lent to pages as views, each
// page holding the part.
struct KeptPart : std::enable_shared_from_this<KeptPart> {
  std::vector<QByteArray> pieces;
  std::vector<QByteArray> views;  // of the pieces' bytes: what a page takes (no shared count)
  qsizetype bytes = 0;
  static std::shared_ptr<const KeptPart> of(const web::Html& html, const QByteArray& mark);
  web::Html with(const QByteArray& token) const;
};

// What the viewer keeps in a process: one object, which the web class's factory owns and hands
// to every request's TOVMain (a request made without one has its own).
// Its locks make it one of a kind: it is neither copied nor moved.
class ViewerKept {
 public:
  ViewerKept();
  ~ViewerKept();

  Kept<web::Html> menus{16 << 20};
  Kept<QHash<std::int32_t, std::int32_t>> levels{8 << 20};
  Kept<std::shared_ptr<const KeptPart>> lists{48 << 20};
  // Small parts of every page: the top menu, the right panel.
  Kept<std::shared_ptr<const KeptPart>> parts{8 << 20};
  Kept<KeptCount> counts{4 << 20};

  // A number for each set-up of the Application values: what was built under one set of site
  // settings is not used under the next.
  qint64 nextApplicationGeneration() { return ++generation_; }

  // The values read of each configuration file (TOVMain::configValue), until it changes.
  struct ConfigFile {
    QDateTime modified;
    QHash<QString, QString> values;
  };
  std::mutex configMutex;
  QHash<QString, ConfigFile> configFiles;
  // The page templates of the installation, each read and split once.
  std::mutex templatesMutex;
  std::map<QString, std::shared_ptr<const web::TemplateWriter::Parsed>> templates;
  // Password checks that run at once: each takes tens of megabytes for a moment.
  std::counting_semaphore<64> passwordChecks{4};
  Main::DebugLog debugLog;

  struct Readings;  // freshness.cpp's
  std::unique_ptr<Readings> readings;

 private:
  std::atomic<qint64> generation_{1};
};

// What the viewer keeps in a worker thread, in the slot of its web::Worker.
class ThreadKept : public web::Slot::Held {
 public:
  ThreadKept();
  ~ThreadKept() override;

  struct Readings;  // freshness.cpp's: the connections the counters are read on, and their plans
  std::unique_ptr<Readings> readings;

  // The last server connection built from the configuration (TOVMain::restoreServerConnection),
  // with the state of the file it was read from.
  struct ServerConnection {
    QString file, installation, configuration, database, connection;
    qint64 seconds = 0, nanoseconds = 0;  // modified
    std::int64_t size = -1;
    std::uint64_t inode = 0;
  };
  ServerConnection serverConnection;
  // The top images' markup last built (SitePages::ShowTopImages), and the image it shows.
  QString topImage;
  web::Html topImages;
  // The texts looked up (Main::gfuncGetText), by language and number.
  QHash<qint64, QString> texts;
};

// The viewer's slot of the serving thread's worker.
inline ThreadKept& threadKept(web::Worker& worker) { return worker.webClass.get<ThreadKept>(); }

}  // namespace TOVViewer
