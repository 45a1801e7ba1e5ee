// The registration component's policy on the client template: module 60, registrations (rows of
// a registration data table) as its entity, the registration folders of TOVDocumentFolder as
// its read-only folder tree, and what its classes share.
#pragma once

#include <QObject>
#include <QString>

#include "client/common/classes.h"
#include "client/common/schema.h"
#include "client/common/values.h"
#include "server/TOVSDataAnalysis/folder.h"
#include "server/TOVSDataAnalysis/folders.h"
#include "server/common/query.h"

namespace TOVCDataAnalysis {

class Registration;
class Registrations;
class Folder;
class Folders;

inline constexpr const char* kComponent = "TOVCDataAnalysis";

struct Policy : client::Classes<Registration, Registrations, Folder, Folders> {
  static constexpr const char* component = kComponent;
  static constexpr std::uint8_t module = 60;
  using ServerFolder = TOVSDataAnalysis::Folder;
  using ServerFolders = TOVSDataAnalysis::Folders;
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVDocumentFolder"));
  }
  static constexpr std::int16_t entityObjectId = 63, folderObjectId = 62;
};

client::ClientValues valuesOf(com::Session& session);

// A display text of the component's string table (350 "Draft") in the session's language.
QString displayText(const client::ClientValues& v, int number);

// The view in use of an entry object (Views read without reloading, at CurrentView), or
// nothing when it has none; and its ObjectSQL, empty then.
QObject* currentView(QObject* cApplication);
QString currentObjectSql(QObject* cApplication);

// The table that a view's text names for reading or deleting one row: from the first "[" through
// the first "]" when both stand in that order, the whole text otherwise (the server checks it).
QString rowTable(const QString& objectSql);

// What a list runs for a view's ObjectSQL: the bare table name, or one of the statements our
// views store, as the table and a query on it. Any other text is refused with 5 saying why,
// before anything runs.
struct ListSource {
  QString table;
  server::Query query;  // empty: every row of the table
};
ListSource listSource(const QString& objectSql);

}  // namespace TOVCDataAnalysis
