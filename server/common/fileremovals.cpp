// Removing the files of committed deletes.
#include "server/common/fileremovals.h"

#include <optional>

#include "platform/com/error.h"
#include "server/common/filenames.h"

namespace server {

// Failures are caught inside the loop and the queue is emptied before the first is raised, so a
// second run retries nothing.
void FileRemovals::run() {
  std::optional<com::Error> first;
  for (const QString& p : paths_) {
    try {
      removeFile(p);
    } catch (const com::Error& e) {
      if (!first) first = e;
    }
  }
  paths_.clear();
  if (first) throw *first;
}

}  // namespace server
