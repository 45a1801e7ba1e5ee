// Loads the list of a folder off the UI thread: a fresh collection of the folder's class is made
// on the loader's worker thread, its View reads the rows and the grid's snapshot is taken there;
// the rows come back to the UI thread whole, or not at all when the load was cancelled or failed.
// Rows that the grid reads in place come as soon as View has read them, with the first screen
// of their sort order; the whole order follows from the worker. A list asked for by its first
// screen sends the first rows of its order as soon as they are read, and the whole list after them.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QVariantList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "Source/Main/grid/rowsource.h"

namespace grid {

class ListLoader : public QObject {
  Q_OBJECT
 public:
  struct Request {
    QString progId;             // the collection's class
    std::int32_t folder = 0;    // its Folder
    QVariantList viewArguments; // what its View is called with (the entry object first)
    QStringList keys;           // the snapshot's properties
    int sortColumn = -1;        // the grid's sorted column and the key and sort type it ranks by
    int sortKey = -1;
    int sortType = 0;
    bool descending = false;
    // The list's first screen of rows (kFirstScreen, in the list's own order) is read beside the
    // whole list, on a thread of its own, and sent by `firstRowsLoaded` when it comes before
    // the whole list. Only a folder's collection whose list statement takes the cap
    // (ado::FirstRows) is read so; of any other nothing is sent before the whole list.
    bool firstScreen = false;
    // A list that is not a folder's collection: read by this on the worker instead of View
    // (it is told whether the load was cancelled, and counts the rows it has so far).
    std::function<std::shared_ptr<RowSource>(const std::atomic_bool& cancelled, std::atomic_int& done)> read;
  };
  struct Result {
    std::shared_ptr<RowSource> source;
    std::optional<Snapshot> snapshot;
    bool failed = false;
    int errorNumber = 0;
    QString errorText;
  };

  // More rows than a screen of the grid shows.
  static constexpr int kFirstScreen = 200;

  // With `worker`, the loads run on that pool instead of a worker of the loader's own.
  explicit ListLoader(QObject* parent = nullptr, QThreadPool* worker = nullptr);
  // One worker kept for the program's run, for the loaders of windows that come and go: a load
  // in the next window finds its thread's connections open and its memory in use already.
  static QThreadPool* sharedWorker();
  // Cancels what still runs and waits for the worker: the objects it made must not outlive it.
  ~ListLoader() override;

  // How long start() waits for the rows before it lets the load run on (-1: until they are
  // there, as the tests of the windows want it; 0: not at all).
  static void setWait(int milliseconds);
  static int wait();

  // The class a collection can be made of again by ProgID (its class name with "." for "::"),
  // or empty when no component registers it so.
  static QString progIdOf(const QObject* collection);

  // Starts a load, cancelling the one that runs. True when the rows came within the wait (the
  // signal `loaded` or `failed` has then been sent already; `firstRowsLoaded` may have been
  // sent when only the first rows came). A caller with other work to do on
  // the UI thread meanwhile starts with a wait of 0 and then waits by finish().
  bool start(const Request& request) { return start(request, wait()); }
  bool start(const Request& request, int waitMs);
  // Waits up to `milliseconds` (-1: until they are there) for the rows of the load that runs,
  // as start() waits. True when they came (or no load runs). Within a wait of so many
  // milliseconds the first rows of a list asked for by its first screen are taken when they
  // come first (false is then returned: the load runs on).
  bool finish(int milliseconds);
  // Waits what is left of the wait that start() would have waited, once `spentMs` of it went to
  // other work after a start with a wait of 0 (-1: until the rows are there).
  bool finishWait(int spentMs);
  void cancel();
  // Rows that the worker read are freed off the UI thread too: their last share is dropped on a
  // thread of their own once the loader has paused, so that freeing a long list holds up
  // neither the UI thread nor the next load.
  void dispose(std::shared_ptr<RowSource> rows);
  bool busy() const { return static_cast<bool>(job_); }
  // Frees the dropped rows that wait, and returns when the worker has nothing left to do and
  // the freeing is over: for a caller that measures or tests one load by itself.
  void settle();
  // The rows read so far and the rows listed (0 while the View runs).
  std::pair<int, int> progress() const;

 signals:
  // The receiver may take the rows out of the result (a long list's snapshot is not copied).
  void loaded(const std::shared_ptr<grid::ListLoader::Result>& result);
  // The first screen of rows of a list asked for so, in the list's order, while the rest is read;
  // `loaded` (or `failed`, `cancelled`) follows.
  void firstRowsLoaded(const std::shared_ptr<grid::ListLoader::Result>& result);
  void failed(int number, const QString& description);
  void cancelled();
  // The whole ascending order of the rows last loaded, when they came with their first screen of it.
  void ranked(int column, const std::vector<int>& rank);

 private:
  struct Job {
    Request request;
    std::atomic_bool cancelled{false};
    std::atomic_int done{0}, total{0};
    std::mutex mutex;
    std::condition_variable finished;
    bool ready = false;
    bool delivered = false;
    Result result;
    bool firstKept = false;       // the first screen's read is over (`first` holds what it read)
    bool firstReady = false;      // ... and it read the first rows of a longer list
    bool firstDelivered = false;
    Result first;
    std::vector<QVariant> sortValues;  // what the whole order is made of after the delivery
  };
  void run(const std::shared_ptr<Job>& job, QThread* home);
  void runFirst(const std::shared_ptr<Job>& job, QThread* home);
  // The rows of the job's request, at most `firstRows` of them when more than 0; `partial` tells
  // whether they may be only the first of the list.
  static Result read(const std::shared_ptr<Job>& job, QThread* home, int firstRows, bool& partial);
  void deliverFirst(const std::shared_ptr<Job>& job);
  // The rest of a job whose rows were delivered with their first screen of ranks.
  void rankRest(const std::shared_ptr<Job>& job);
  void deliver(const std::shared_ptr<Job>& job);
  void free(std::shared_ptr<RowSource> rows);
  void freeWhenIdle();

  QThreadPool ownPool_;
  QThreadPool& pool_;  // ownPool_ or a shared worker
  QThreadPool disposal_;
  QThreadPool firstPool_;  // the first screens' reads (one thread, kept with its connections)
  std::shared_ptr<Job> job_;
  std::shared_ptr<Job> ranking_;  // delivered, its whole order still to come
  std::vector<std::shared_ptr<RowSource>> waiting_;  // to be freed when the loader is idle
  QTimer* idle_;
};

}  // namespace grid
