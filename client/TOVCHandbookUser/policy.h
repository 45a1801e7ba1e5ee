// The required-reading component's policy on the client template: module 50, one row per entry
// of a handbook and reader of it (the fields of View_DocUserHandbookStatus), and the handbook
// tree as its folders.
#pragma once

#include "client/common/classes.h"
#include "client/common/schema.h"
#include "client/common/values.h"
#include "platform/ado/recordset.h"
#include "server/TOVSHandbookUser/folder.h"
#include "server/TOVSHandbookUser/folders.h"
#include "server/TOVSHandbookUser/handbookuser.h"

namespace TOVCHandbookUser {

class HandbookUser;
class HandbookUsers;
class Folder;
class Folders;

struct Policy : client::Classes<HandbookUser, HandbookUsers, Folder, Folders> {
  static constexpr const char* component = "TOVCHandbookUser";
  static constexpr std::uint8_t module = 50;
  using ServerEntity = TOVSHandbookUser::HandbookUser;
  using ServerFolder = TOVSHandbookUser::Folder;
  using ServerFolders = TOVSHandbookUser::Folders;
  static client::SchemaSource entitySchema() {
    return client::SchemaSource::query(QStringLiteral("View_DocUserHandbookStatus"));
  }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVHandbookFolder"));
  }
  static constexpr std::int16_t entityObjectId = 52, folderObjectId = 51;
  static constexpr std::int32_t requiredCode = 1004, folderNameCode = 1004;

  // The list: its failures reach the caller, a row of a document and reader listed already is
  // left out, and a field that the status query does not have is such a failure (91).
  static constexpr bool skipsHeldKeys = true, strictFields = true;
  static bool keeps(const ado::Recordset&) { return true; }
  // "Key" & SeqNumber & "," & UserSeqNumber: one item per document row and reader.
  static QString key(HandbookUser& e);
  static void decorate(HandbookUser&, const QString&) {}
  static ado::Recordset serverView(std::int32_t folder, const QString& query, const client::ClientValues& v,
                                   std::int32_t user, const QString& sort);
  static ado::Recordset serverSearch(std::int32_t folder, const QString& query, const client::ClientValues& v,
                                     const QString& sort, const QString& text, bool subfolders, bool attachments);
};

}  // namespace TOVCHandbookUser
