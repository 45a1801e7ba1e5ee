// What one worker thread of the HTTP server keeps between the requests it serves: made in the
// worker's loop, handed to each request it serves through the web::Context, and gone with the
// thread. The host's part is typed; the web class keeps its own in a slot that it fills on first
// use.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace web {

// A place that an owner keeps for a layer above it, filled on first use with that layer's
// object (one type per slot, derived from Slot::Held).
class Slot {
 public:
  struct Held {
    virtual ~Held() = default;
  };
  template <typename T>
  T& get() {
    if (!held_) held_ = std::make_unique<T>();
    return static_cast<T&>(*held_);
  }

 private:
  std::unique_ptr<Held> held_;
};

// The cookie tokens that a thread hashed last, with their hashes (sessionstore.h, tokenHash).
struct TokenHashes {
  struct Entry {
    std::size_t key = 0;
    QString token;
    QString hash;
  };
  std::array<Entry, 256> entries;
};

struct Worker : Slot::Held {
  // The viewer requests this worker began: what a request reads ahead for the pages is theirs
  // only while the count stands.
  std::uint64_t serial = 0;
  // The request's http::Head::received: a reading of shared state begun after it may serve the
  // request. 0: not known, and every reading is made anew.
  std::int64_t received = 0;
  TokenHashes hashes;
  // The web class's own.
  Slot webClass;
};

}  // namespace web
