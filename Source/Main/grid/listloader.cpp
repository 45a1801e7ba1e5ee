// The list loader's worker: View and snapshot on the worker thread, the rows handed back whole.
#include "Source/Main/grid/listloader.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <future>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/grid/proxies.h"
#include "client/common/members/template.h"
#include "platform/ado/firstrows.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/listed.h"
#include "platform/com/registry.h"

namespace grid {

namespace {
std::atomic_int gWait{25};  // well below the 100 ms that the UI thread may block
// Dropped lists wait for this long a pause of the loader before they are freed; at most this
// many lists of more than so many rows wait.
constexpr int kIdleBeforeFreeing = 1000;
constexpr int kLongListsKept = 2;
constexpr int kLongList = 5000;
}

ListLoader::ListLoader(QObject* parent, QThreadPool* worker)
    : QObject(parent), pool_(worker ? *worker : ownPool_), idle_(new QTimer(this)) {
  // One worker, kept: loads run one after the other, and its pooled connections stay open.
  ownPool_.setMaxThreadCount(1);
  ownPool_.setExpiryTimeout(-1);
  disposal_.setMaxThreadCount(1);
  firstPool_.setMaxThreadCount(1);
  firstPool_.setExpiryTimeout(-1);
  idle_->setSingleShot(true);
  idle_->setInterval(kIdleBeforeFreeing);
  connect(idle_, &QTimer::timeout, this, &ListLoader::freeWhenIdle);
}

ListLoader::~ListLoader() {
  cancel();
  // A shared worker may hold other loaders' loads: this loader's are done when those before
  // them are (the worker runs them in turn).
  if (&pool_ == &ownPool_) pool_.waitForDone();
  else settle();
  firstPool_.waitForDone();
  disposal_.waitForDone();
}

QThreadPool* ListLoader::sharedWorker() {
  // Owned by the application, so that the worker (and its thread's connections) ends with it.
  static QPointer<QThreadPool> worker;
  if (!worker) {
    worker = new QThreadPool(QCoreApplication::instance());
    worker->setMaxThreadCount(1);
    worker->setExpiryTimeout(-1);
  }
  return worker;
}

void ListLoader::setWait(int milliseconds) { gWait = milliseconds; }
int ListLoader::wait() { return gWait; }

QString ListLoader::progIdOf(const QObject* collection) {
  if (!collection) return {};
  const QString progId = QString::fromLatin1(collection->metaObject()->className()).replace(QStringLiteral("::"), QStringLiteral("."));
  return com::isRegistered(progId) ? progId : QString();
}

void ListLoader::cancel() {
  if (ranking_) ranking_->cancelled = true;
  ranking_.reset();
  if (!job_) return;
  job_->cancelled = true;
  job_.reset();
  emit cancelled();
}

void ListLoader::dispose(std::shared_ptr<RowSource> rows) {
  if (!rows) return;
  // Freed while a load reads, the rows would contend with it for the allocator: they wait until
  // the loader has been idle a while. Past a few long lists the oldest goes at once all the same.
  waiting_.push_back(std::move(rows));
  const auto isLong = [](const std::shared_ptr<RowSource>& r) { return r->count() > kLongList; };
  while (std::count_if(waiting_.begin(), waiting_.end(), isLong) > kLongListsKept) {
    const auto oldest = std::find_if(waiting_.begin(), waiting_.end(), isLong);
    free(std::move(*oldest));
    waiting_.erase(oldest);
  }
  idle_->start();
}

void ListLoader::free(std::shared_ptr<RowSource> rows) {
  disposal_.start([rows = std::move(rows)]() mutable { rows.reset(); });
}

void ListLoader::freeWhenIdle() {
  if (job_ || ranking_) {
    idle_->start();
    return;
  }
  for (auto& rows : std::exchange(waiting_, {})) free(std::move(rows));
}

void ListLoader::settle() {
  for (auto& rows : std::exchange(waiting_, {})) free(std::move(rows));
  // The worker and the first screens' thread are kept (each holds its connections, which on a
  // server are a log-on and a description of the tables each): a task of nothing behind the
  // others tells when they are done.
  for (QThreadPool* pool : {&pool_, &firstPool_}) {
    std::promise<void> done;
    pool->start([&done] { done.set_value(); });
    done.get_future().wait();
  }
  disposal_.waitForDone();
}

std::pair<int, int> ListLoader::progress() const {
  return job_ ? std::pair<int, int>(job_->done, job_->total) : std::pair<int, int>(0, 0);
}

bool ListLoader::start(const Request& request, int waitMs) {
  if (ranking_) ranking_->cancelled = true;
  ranking_.reset();
  if (job_) {
    job_->cancelled = true;
    job_.reset();
  }
  auto job = std::make_shared<Job>();
  job->request = request;
  job_ = job;
  QThread* home = thread();
  // The first screen is read on a thread of its own beside the whole list, which is not held up
  // by it; the thread and its connections are kept from one list to the next.
  if (request.firstScreen && !request.read) firstPool_.start([job, home, self = this] { self->runFirst(job, home); });
  pool_.start([job, home, self = this] {
    self->run(job, home);
    QMetaObject::invokeMethod(self, [self, job] { self->deliver(job); }, Qt::QueuedConnection);
    self->rankRest(job);
  });
  return waitMs != 0 && finish(waitMs);
}

bool ListLoader::finish(int milliseconds) {
  const std::shared_ptr<Job> job = job_;
  if (!job) return true;
  if (milliseconds == 0) return false;
  std::unique_lock lock(job->mutex);
  // A wait until the rows are there waits for the whole list; a wait of so long takes the first
  // screen when it comes first.
  const auto ready = [&] { return job->ready || (milliseconds > 0 && job->firstReady && !job->firstDelivered); };
  if (milliseconds < 0) job->finished.wait(lock, ready);
  else if (!job->finished.wait_for(lock, std::chrono::milliseconds(milliseconds), ready)) return false;
  const bool whole = job->ready;
  lock.unlock();
  if (!whole) {
    deliverFirst(job);
    return false;
  }
  deliver(job);
  return true;
}

bool ListLoader::finishWait(int spentMs) {
  const int w = wait();
  if (w < 0) return finish(-1);
  // At least a moment: rows that came meanwhile are taken at once.
  return finish(std::max(1, w - spentMs));
}

// On the worker thread: the whole list.
void ListLoader::run(const std::shared_ptr<Job>& job, QThread* home) {
  bool partial = false;
  Result result = read(job, home, 0, partial);
  std::lock_guard lock(job->mutex);
  job->result = std::move(result);
  job->ready = true;
  job->finished.notify_all();
}

// On the first screen's thread, beside the worker's read of the whole list: the first rows are
// handed to the UI thread (which drops them when the whole list came first, or when they were
// the whole list).
void ListLoader::runFirst(const std::shared_ptr<Job>& job, QThread* home) {
  bool partial = false;
  Result first = read(job, home, kFirstScreen, partial);
  {
    std::lock_guard lock(job->mutex);
    job->first = std::move(first);
    job->firstReady = partial && !job->cancelled;
    job->firstKept = true;
    if (job->firstReady) job->finished.notify_all();
  }
  QMetaObject::invokeMethod(this, [this, job] { deliverFirst(job); }, Qt::QueuedConnection);
}

// On the worker thread. The collection is made here, so that nothing of the UI thread is
// touched while View fills it; it moves to the UI thread with its objects when it is whole.
ListLoader::Result ListLoader::read(const std::shared_ptr<Job>& job, QThread* home, int firstRows, bool& partial) {
  Result result;
  partial = false;
  try {
    if (!job->cancelled) {
      const Request& r = job->request;
      TOV::Obj collection;
      std::shared_ptr<RowSource> source;
      if (r.read) {
        source = r.read(job->cancelled, job->done);
      } else {
        collection = TOV::Obj(std::shared_ptr<QObject>(com::create(r.progId, TOV::session())));
        collection.put(members::collection::Folder, r.folder);
        std::optional<ado::FirstRows> cap;
        if (firstRows > 0) cap.emplace(r.folder, firstRows);
        collection.call(members::collection::View, r.viewArguments);
        source = std::make_shared<CollectionRowSource>(collection);
        // Rows short of the cap are the whole list; a list that did not take the cap is whole.
        partial = cap && cap->taken() && source->count() >= firstRows;
      }
      if (job->cancelled || !source) {
      } else if (source->readsInPlace()) {
        // The grid reads the rows where they are held as they are shown; a long list is shown
        // from the first screen of its order, and the whole order is made after the delivery.
        result.snapshot = Snapshot::unread(r.keys, source->count());
        if (r.sortKey >= 0) {
          std::vector<QVariant> values = sortValues(*result.snapshot, r.sortKey, r.sortType, source.get());
          const bool whole = result.snapshot->rows <= ObjectSortProxy::kRankInPlace;
          result.snapshot->rank = whole ? rankValues(values, r.sortType)
                                        : firstPlaces(values, r.sortType, r.descending, kFirstScreen);
          result.snapshot->rankColumn = r.sortColumn;
          result.snapshot->rankFinal = whole;
          if (!whole && firstRows == 0) job->sortValues = std::move(values);
        }
      } else {
        result.snapshot = readSnapshot(*source, r.keys, [&job, firstRows](int done, int total) {
          if (firstRows == 0) {  // the progress is the whole list's
            job->done = done;
            job->total = total;
          }
          return !job->cancelled;
        });
        if (result.snapshot && r.sortKey >= 0) {
          result.snapshot->rank = rankRows(*result.snapshot, r.sortKey, r.sortType);
          result.snapshot->rankColumn = r.sortColumn;
        }
      }
      // Whole: the collection and the objects it holds go to the UI thread, so that what they
      // make there later (and parent to themselves) is theirs.
      if (!source) {
      } else if (const auto* listed = qobject_cast<com::ListedValues*>(collection.get())) {
        listed->moveListedTo(home);
      } else {
        source->moveObjectsTo(home);
      }
      if (QObject* c = collection.get()) c->moveToThread(home);
      result.source = std::move(source);
    }
  } catch (const com::Error& e) {
    result = Result{};
    result.failed = true;
    result.errorNumber = e.number();
    result.errorText = e.description();
  } catch (const std::exception& e) {
    result = Result{};
    result.failed = true;
    result.errorText = QString::fromLocal8Bit(e.what());
  }
  if (result.failed) partial = false;
  return result;
}

// On the worker, after the delivery: only the values taken out of the rows are used, so the UI
// thread has the rows to itself.
void ListLoader::rankRest(const std::shared_ptr<Job>& job) {
  if (job->sortValues.empty() || job->cancelled) return;
  std::vector<int> rank = rankValues(job->sortValues, job->request.sortType);
  job->sortValues.clear();
  QMetaObject::invokeMethod(
      this,
      [this, job, rank = std::move(rank)] {
        if (job != ranking_ || job->cancelled) return;
        ranking_.reset();
        emit ranked(job->request.sortColumn, rank);
      },
      Qt::QueuedConnection);
}

// On the UI thread, at most once per job and only before the whole list: the first rows of a
// job that was cancelled or replaced are dropped.
void ListLoader::deliverFirst(const std::shared_ptr<Job>& job) {
  // Rows not sent are freed here all the same: their objects live on this thread.
  Result first;
  bool late = false;
  {
    std::lock_guard lock(job->mutex);
    if (!job->firstKept || job->firstDelivered) return;
    job->firstDelivered = true;
    first = std::move(job->first);
    late = job->ready || !job->firstReady;
  }
  if (late || job != job_ || job->cancelled) return;
  emit firstRowsLoaded(std::make_shared<Result>(std::move(first)));
}

// On the UI thread, once per job: a job that was cancelled or replaced is dropped.
void ListLoader::deliver(const std::shared_ptr<Job>& job) {
  deliverFirst(job);  // dropped when it was not sent yet
  Result result;
  {
    std::lock_guard lock(job->mutex);
    if (job->delivered || !job->ready) return;
    job->delivered = true;
    result = std::move(job->result);
  }
  if (job != job_ || job->cancelled) return;
  job_.reset();
  if (!result.failed && result.snapshot && !result.snapshot->rankFinal) ranking_ = job;
  if (result.failed) emit failed(result.errorNumber, result.errorText);
  else if (!result.snapshot) emit cancelled();
  else emit loaded(std::make_shared<Result>(std::move(result)));
}

}  // namespace grid
