// Files that are removed only once the transaction that removed their rows has committed: a
// failed step leaves both rows and files as they were.
#pragma once

#include <QString>
#include <QStringList>

namespace server {

class FileRemovals {
 public:
  void add(const QString& path) { paths_.append(path); }
  bool empty() const { return paths_.isEmpty(); }
  const QStringList& paths() const { return paths_; }
  // After the commit: removes every file queued (read-only or not; a missing one is no error),
  // then raises the first failure, if any, so that one locked file does not keep the others.
  void run();

 private:
  QStringList paths_;
};

}  // namespace server
