// The handbook copies component's policy on the client template: module 25, the copies of a
// handbook (the columns of TOVHandbookCopy) and the handbook tree as its folders.
#pragma once

#include "client/common/classes.h"
#include "client/common/schema.h"
#include "client/common/values.h"
#include "platform/ado/recordset.h"
#include "server/TOVSHandbook/classes.h"

namespace TOVCHandbook {

class HandbookCopy;
class HandbookCopys;
class Folder;
class Folders;

struct Policy : client::Classes<HandbookCopy, HandbookCopys, Folder, Folders> {
  static constexpr const char* component = "TOVCHandbook";
  static constexpr std::uint8_t module = 25;
  using ServerEntity = TOVSHandbook::HandbookCopy;
  using ServerFolder = TOVSHandbook::Folder;
  using ServerFolders = TOVSHandbook::Folders;
  static client::SchemaSource entitySchema() { return client::SchemaSource::table(QStringLiteral("TOVHandbookCopy")); }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVHandbookFolder"));
  }
  static constexpr std::int16_t entityObjectId = 27, folderObjectId = 26;
  static constexpr std::int32_t requiredCode = 1004, folderNameCode = 1004;

  // The lists: their failures reach the caller, and a copy or a handbook listed twice is the
  // collection's duplicate-key error (457).
  static constexpr bool skipsHeldKeys = false, strictFields = false, foldersRefuseHeldKeys = true;
  static bool keeps(const ado::Recordset&) { return true; }
  static QString key(HandbookCopy& e);
  static void decorate(HandbookCopy&, const QString&) {}
  static ado::Recordset serverView(std::int32_t folder, const QString& query, const client::ClientValues& v,
                                   std::int32_t user, const QString& sort);
};

}  // namespace TOVCHandbook
