// The handbook documents component's policy on the client template: module 22, the entries of a
// handbook (the fields of View_HandbookDoc) and the handbook tree as its folders.
#pragma once

#include "client/common/classes.h"
#include "client/common/schema.h"
#include "client/common/values.h"
#include "platform/ado/recordset.h"
#include "server/TOVSHandbookDocument/folder.h"
#include "server/TOVSHandbookDocument/folders.h"
#include "server/TOVSHandbookDocument/handbookdocument.h"

namespace TOVCHandbookDocument {

class HandbookDocument;
class HandbookDocuments;
class Folder;
class Folders;

struct Policy : client::Classes<HandbookDocument, HandbookDocuments, Folder, Folders> {
  static constexpr const char* component = "TOVCHandbookDocument";
  static constexpr std::uint8_t module = 22;
  using ServerEntity = TOVSHandbookDocument::HandbookDocument;
  using ServerFolder = TOVSHandbookDocument::Folder;
  using ServerFolders = TOVSHandbookDocument::Folders;
  static client::SchemaSource entitySchema() { return client::SchemaSource::query(QStringLiteral("View_HandbookDoc")); }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVHandbookFolder"));
  }
  static constexpr std::int16_t entityObjectId = 24, folderObjectId = 23;
  static constexpr std::int32_t requiredCode = 1004, folderNameCode = 1004;
  // The read mark, its user, the list picture and the word marker that list views deliver.
  static client::SchemaList displayOnly();

  // The list: its failures reach the caller, a document listed twice is held once, a row without
  // a document row is left out, and each entry gets its picture.
  static constexpr bool skipsHeldKeys = true, strictFields = false;
  static bool keeps(const ado::Recordset& rs);
  static QString key(HandbookDocument& e);
  static void decorate(HandbookDocument& e, const QString& query);
  static ado::Recordset serverView(std::int32_t folder, const QString& query, const client::ClientValues& v,
                                   std::int32_t user, const QString& sort);
  static ado::Recordset serverSearch(std::int32_t folder, const QString& query, const client::ClientValues& v,
                                     const QString& sort, const QString& text, bool subfolders, bool attachments);
};

// The list picture of a document row of `stage` and `documentType`; nothing for a stage
// outside 1 to 4. An approved row shows as valid in a view of valid documents.
std::optional<std::int16_t> documentPicture(std::int32_t stage, std::int32_t documentType, bool validView);

}  // namespace TOVCHandbookDocument
