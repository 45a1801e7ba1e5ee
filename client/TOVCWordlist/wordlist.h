// The word-list module (8): Wordlist and Wordlists, the word-list folders and the entry object
// with the module's global search, on the reference-data template.
#pragma once

#include "client/common/reference.h"
#include "server/TOVSWordlist/classes.h"

namespace TOVCWordlist {

class Wordlist;
class Wordlists;
class Folder;
class Folders;

struct Policy {
  static constexpr const char* component = "TOVCWordlist";
  static constexpr std::uint8_t module = 8;
  using ServerApplication = TOVSWordlist::Application;
  using ServerEntity = TOVSWordlist::Wordlist;
  using ServerCollection = TOVSWordlist::Wordlists;
  using ServerFolder = TOVSWordlist::Folder;
  using ServerFolders = TOVSWordlist::Folders;
  using Entity = Wordlist;
  using Collection = Wordlists;
  using Folder = TOVCWordlist::Folder;
  using Folders = TOVCWordlist::Folders;
  static client::SchemaSource entitySchema() { return client::SchemaSource::table(QStringLiteral("TOVWordlist")); }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVWordlistFolder"));
  }
  static constexpr std::int16_t entityObjectId = 7, folderObjectId = 9;
  static void check(client::BusinessObject& e) { client::checkRecord<Policy>(e); }
};

class Application : public client::SearchApplication<Policy> {
  Q_OBJECT
 public:
  using client::SearchApplication<Policy>::SearchApplication;
};

class Wordlist : public client::ReferenceEntity<Policy> {
  Q_OBJECT
  Q_PROPERTY(QString AppConnectionString READ AppConnectionString)
 public:
  using client::ReferenceEntity<Policy>::ReferenceEntity;
  QString AppConnectionString() const { return values().appConnectionString(); }
};

class Wordlists : public client::ReferenceCollection<Policy> {
  Q_OBJECT
 public:
  using client::ReferenceCollection<Policy>::ReferenceCollection;
};

class Folder : public client::ReferenceFolder<Policy> {
  Q_OBJECT
 public:
  using client::ReferenceFolder<Policy>::ReferenceFolder;
};

class Folders : public client::ReferenceFolders<Policy> {
  Q_OBJECT
 public:
  using client::ReferenceFolders<Policy>::ReferenceFolders;
};

}  // namespace TOVCWordlist
