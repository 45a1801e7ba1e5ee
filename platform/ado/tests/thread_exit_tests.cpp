// A thread's pooled connections are closed when the thread ends. A thread can end while the
// program exits, after QtSql's own registry of connections is gone (a worker pool owned by an
// object that outlives it): its connections must still close, and the exit stay clean.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

#include "platform/ado/connection.h"
#include "platform/testing/fixtures.h"

namespace {

// A thread held until the exit destroys this object, which is made before any connection (and
// so before QtSql's registry): it is destroyed after the registry, and only then lets its
// thread end.
struct LateThread {
  std::mutex m;
  std::condition_variable cv;
  bool go = false;
  std::thread t;
  ~LateThread() {
    {
      std::lock_guard<std::mutex> lock(m);
      go = true;
    }
    cv.notify_all();
    if (t.joinable()) t.join();
  }
};

LateThread& lateThread() {
  static LateThread late;
  return late;
}

class ThreadExit : public fixture::EngineTest {
 protected:
  // The death test runs in a fresh process of this program, where this comes before the
  // fixture's database.
  ThreadExit() {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    lateThread();
  }
};

TEST_P(ThreadExit, APooledConnectionOfAThreadEndingAfterTheRegistryCloses) {
  const QString cs = connectionString();
  EXPECT_EXIT(
      {
        LateThread& late = lateThread();
        std::promise<void> opened;
        late.t = std::thread([&late, &opened, cs] {
          {
            ado::Connection c(cs);
            c.Execute("CREATE TABLE Kept (N INTEGER)");
          }  // back to this thread's pool, open
          opened.set_value();
          std::unique_lock<std::mutex> lock(late.m);
          late.cv.wait(lock, [&late] { return late.go; });
        });
        opened.get_future().wait();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

SORVANI_INSTANTIATE_ENGINES(ThreadExit);

}  // namespace
