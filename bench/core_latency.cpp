// The round trip of one cache line between each pair of this machine's cores: two threads, each
// pinned to its core, hand a counter back and forth; the matrix gives half a round trip in ns.
// Benchmarks whose threads share memory (a list read on a worker while the window builds, the
// web server's workers) run slower on cores that do not share a cache: on a virtual machine
// whose cores the host spreads over its sockets most pairs can take 300-400 ns where cores of
// one cache take 50-100, and which pairs are near can change while the machine runs. Pin such a
// benchmark to a near set found just before it, and say so beside its figures.
// Run: build/bin/core_latency [ROUNDS]   (default 20,000 hand-overs a pair)
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

bool pin(int core) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(core, &set);
  return pthread_setaffinity_np(pthread_self(), sizeof set, &set) == 0;
}

// Half a round trip between `a` and `b`, in ns; -1 when either cannot be used.
double handOver(int a, int b, int rounds) {
  alignas(64) std::atomic<int> turn{0};
  std::atomic<bool> failed{false};
  std::thread other([&] {
    if (!pin(b)) failed = true;
    for (int i = 0; i < rounds && !failed; ++i) {
      while (turn.load(std::memory_order_acquire) != 2 * i + 1)
        if (failed) return;
      turn.store(2 * i + 2, std::memory_order_release);
    }
  });
  if (!pin(a)) failed = true;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds && !failed; ++i) {
    turn.store(2 * i + 1, std::memory_order_release);
    while (turn.load(std::memory_order_acquire) != 2 * i + 2)
      if (failed) break;
  }
  const auto end = std::chrono::steady_clock::now();
  other.join();
  if (failed) return -1;
  return std::chrono::duration<double, std::nano>(end - start).count() / rounds / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(100, std::atoi(argv[1])) : 20000;
  const int cores = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  std::vector<std::vector<double>> ns(cores, std::vector<double>(cores, 0));
  std::printf("    ");
  for (int b = 0; b < cores; ++b) std::printf("%5d", b);
  std::printf("\n");
  for (int a = 0; a < cores; ++a) {
    std::printf("%3d ", a);
    for (int b = 0; b < cores; ++b) {
      if (a == b) {
        std::printf("    -");
        continue;
      }
      ns[a][b] = handOver(a, b, rounds);
      std::printf("%5.0f", ns[a][b]);
      std::fflush(stdout);
    }
    std::printf("\n");
  }
  // The near pairs, both ways under 150 ns.
  std::printf("near pairs (< 150 ns both ways):");
  for (int a = 0; a < cores; ++a)
    for (int b = a + 1; b < cores; ++b)
      if (ns[a][b] >= 0 && ns[b][a] >= 0 && ns[a][b] < 150 && ns[b][a] < 150) std::printf(" %d-%d", a, b);
  std::printf("\n");
  return 0;
}
