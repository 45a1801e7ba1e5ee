// The word-list module (8): Wordlist and Wordlists, the word-list folders and the entry object
// with the module's global search, on the reference-data template.
#pragma once

#include "client/common/classes.h"
#include "client/common/reference.h"
#include "server/TOVSWordlist/classes.h"

namespace TOVCWordlist {

// Fits the shared reference-data templates to word lists: Policy carries the server types, schema
// tables and ids, and each class after it is a thin shell over a template that takes Policy. The
// classes are declared ahead because Policy names them, while their own bases need Policy first.
class Wordlist;
class Wordlists;
class Folder;
class Folders;

struct Policy : client::Servers<TOVSWordlist::Wordlist, TOVSWordlist::Wordlists,
                                TOVSWordlist::Folder, TOVSWordlist::Folders>,
                client::Classes<Wordlist, Wordlists, Folder, Folders> {
  // client::Application finds the session values and schemas by this name, so a bag must be given
  // the same one to find its lists.
  static constexpr const char* component = "TOVCWordlist";
  static constexpr std::uint8_t module = 8;
  using ServerApplication = TOVSWordlist::Application;
  static client::SchemaSource entitySchema() { return client::SchemaSource::table(QStringLiteral("TOVWordlist")); }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVWordlistFolder"));
  }
  static constexpr std::int16_t entityObjectId = 7, folderObjectId = 9;
  static void check(client::BusinessObject& e) { client::checkRecord<Policy>(e); }
};

// Qt's moc does not support Q_OBJECT in a class template, so each template gets a concrete
// subclass here to carry the meta-object; the inherited constructors keep the template's
// signatures.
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
