// The document component's policy on the client template: its servers, its classes, its
// schemas and the display-only entries of a document's bag.
#pragma once

#include "client/common/schema.h"
#include "client/TOVCDocument/settings.h"
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/documents.h"

namespace TOVCDocument {

class Document;
class Documents;

struct Policy {
  static constexpr const char* component = kComponent;
  static constexpr std::uint8_t module = 17;
  using ServerEntity = TOVSDocument::Document;
  using ServerCollection = TOVSDocument::Documents;
  using Entity = Document;
  using Collection = Documents;
  static client::SchemaSource entitySchema() {
    return client::SchemaSource::table(QStringLiteral("TOVDocument"), {client::folderNameRow()});
  }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVDocumentFolder"));
  }
  static constexpr std::int16_t entityObjectId = 16, folderObjectId = 15;
  // Values the list views deliver or the lists work out, never written to the row.
  static client::SchemaList displayOnly();
};

}  // namespace TOVCDocument
