// A small stand-in for libFuzzer's main, for machines without its runtime: runs the target on
// given files, or for a bounded time on inputs mutated from the target's seeds and the files
// given. No coverage feedback; the mutations (cuts, repeats, splices, format words) are what
// reach the deep and damaged shapes. Same flags as libFuzzer where they exist.
#include "fuzz/driver.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string gCurrent;     // the input being run, saved when it crashes or hangs
std::string gArtifact = "fuzz-";

void save(const char* kind) {
  const std::string path = gArtifact + kind;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(gCurrent.data(), 1, gCurrent.size(), f);
  std::fclose(f);
  std::fprintf(stderr, "input saved to %s\n", path.c_str());
}

void onCrash(int sig) {
  // Not strictly signal-safe; the process is ending either way.
  save("crash");
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void onHang(int) {
  save("timeout");
  ::_exit(77);
}

void run(const std::string& input) {
  gCurrent = input;
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Mutator {
 public:
  Mutator(std::vector<std::string> corpus, std::vector<std::string> words, unsigned seed, std::size_t maxLength)
      : corpus_(std::move(corpus)), words_(std::move(words)), random_(seed), maxLength_(maxLength) {
    if (corpus_.empty()) corpus_.push_back({});
  }

  std::string next() {
    std::string s = corpus_[pick(corpus_.size())];
    const int steps = 1 + static_cast<int>(pick(8));
    for (int i = 0; i < steps; ++i) mutate(s);
    if (s.size() > maxLength_) s.resize(maxLength_);
    return s;
  }

 private:
  std::size_t pick(std::size_t n) { return n == 0 ? 0 : random_() % n; }

  void mutate(std::string& s) {
    const std::size_t at = pick(s.size() + 1);
    switch (pick(8)) {
      case 0:  // flip a bit
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1 << pick(8));
        break;
      case 1:  // a random byte
        s.insert(at, 1, static_cast<char>(pick(256)));
        break;
      case 2:  // cut a stretch out
        s.erase(at, pick(std::min<std::size_t>(s.size() - at + 1, 256)));
        break;
      case 3: {  // repeat a stretch, up to thousands of times (nesting, long lists)
        const std::size_t len = 1 + pick(std::min<std::size_t>(s.size() - at + 1, 16));
        const std::string part = s.substr(at, len);
        const std::size_t times = pick(2) ? 1 + pick(8) : 1 + pick(4000);
        std::string many;
        for (std::size_t i = 0; i < times && many.size() < maxLength_; ++i) many += part;
        s.insert(at, many);
        break;
      }
      case 4:  // a word of the format
        if (!words_.empty()) s.insert(at, words_[pick(words_.size())]);
        break;
      case 5: {  // splice in part of another input
        const std::string& other = corpus_[pick(corpus_.size())];
        const std::size_t from = pick(other.size() + 1);
        s.insert(at, other.substr(from, pick(other.size() - from + 1)));
        break;
      }
      case 6:  // cut short
        s.resize(at);
        break;
      default:  // an interesting byte
        if (!s.empty()) s[pick(s.size())] = "\0\xff\x7f\x80()<>\"'\\#[]{};=\n\t "[pick(22)];
        break;
    }
  }

  std::vector<std::string> corpus_;
  std::vector<std::string> words_;
  std::mt19937 random_;
  std::size_t maxLength_;
};

bool flag(const char* arg, const char* name, long& value) {
  const std::size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
  value = std::strtol(arg + n + 1, nullptr, 10);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long maxTime = 0, runs = -1, seed = 1, timeout = 20, maxLength = 64 * 1024;
  std::vector<std::filesystem::path> paths;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (flag(a, "-max_total_time", maxTime) || flag(a, "-runs", runs) || flag(a, "-seed", seed) ||
        flag(a, "-timeout", timeout) || flag(a, "-max_len", maxLength))
      continue;
    if (std::strncmp(a, "-artifact_prefix=", 17) == 0) {
      gArtifact = a + 17;
      continue;
    }
    if (a[0] == '-') {
      std::fprintf(stderr, "unknown flag %s\n", a);
      return 2;
    }
    paths.emplace_back(a);
  }
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, onCrash);
  std::signal(SIGALRM, onHang);

  std::vector<std::string> corpus;
  if (fuzz::seeds) corpus = fuzz::seeds();
  for (const auto& p : paths) {
    if (std::filesystem::is_directory(p)) {
      for (const auto& e : std::filesystem::directory_iterator(p))
        if (e.is_regular_file()) corpus.push_back(readFile(e.path()));
    } else {
      corpus.push_back(readFile(p));
    }
  }
  // Without a time or a number of runs: run each input once, as a reproducer does.
  if (maxTime <= 0 && runs < 0) {
    for (const std::string& input : corpus) {
      ::alarm(static_cast<unsigned>(timeout));
      run(input);
    }
    std::printf("ran %zu inputs\n", corpus.size());
    return 0;
  }
  for (const std::string& input : corpus) {
    ::alarm(static_cast<unsigned>(timeout));
    run(input);
  }
  Mutator m(corpus, fuzz::dictionary ? fuzz::dictionary() : std::vector<std::string>{}, static_cast<unsigned>(seed),
            static_cast<std::size_t>(maxLength));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(maxTime > 0 ? maxTime : 1000000);
  long done = 0;
  for (; (runs < 0 || done < runs) && std::chrono::steady_clock::now() < end; ++done) {
    ::alarm(static_cast<unsigned>(timeout));
    run(m.next());
  }
  ::alarm(0);
  std::printf("ran %ld mutated inputs from %zu seeds\n", done, corpus.size());
  return 0;
}
