// The classes of TOVSWordlist: Wordlist (one word), Wordlists (the list of a folder and the search of a
// folder subtree), Folder and Folders (the folder tree) and Application (the global search).
#pragma once

#include <QObject>

#include "server/TOVSWordlist/policy.h"

namespace TOVSWordlist {

class Wordlist : public QObject, public server::Entity<Policy> {
  Q_OBJECT
 public:
  Wordlist() = default;
};

class Wordlists : public QObject, public server::ListCollection<Policy> {
  Q_OBJECT
 public:
  Wordlists() = default;
};

class Folder : public QObject, public server::Folder<Policy> {
  Q_OBJECT
 public:
  Folder() = default;

 private:
  using server::Folder<Policy>::FolderPath;  // not a member of this folder
};

class Folders : public QObject, public server::Folders<Policy> {
  Q_OBJECT
 public:
  Folders() = default;
};

class Application : public QObject, public server::GlobalSearch<Policy> {
  Q_OBJECT
 public:
  Application() = default;
};

}  // namespace TOVSWordlist
