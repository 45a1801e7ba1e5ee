// The display-only entries of a document's bag, after the document schema's rows.
#include "client/TOVCDocument/policy.h"

namespace TOVCDocument {

// Builds the extra schema rows from pairs of a name and a type number. The last two values, 0 and
// 2, are the same for each row, so a new entry needs only its pair: {"ReadDate", 135} becomes the
// row ReadDate, 135, 0, 2.
client::SchemaList Policy::displayOnly() {
  client::SchemaList rows;
  const std::pair<const char*, std::int32_t> entries[] = {
      {"AttachmentImage", 3},        {"ReadStatusImage", 3},        {"ReadDate", 135},
      {"TOVUser", 3},                {"Document", 3},               {"DocumentActions", 3},
      {"DocumentComments", 3},       {"DocumentApprovers", 3},      {"DocumentReferences", 3},
      {"DocumentWords", 3},          {"DocumentActionsExist", 11},  {"DocumentCommentsExist", 11},
      {"DocumentApproversExist", 11}, {"DocumentReferencesExist", 11}, {"StatusReady", 3},
      {"Image", 3},                  {"StageText", 129}};
  for (const auto& [name, type] : entries) rows.push_back({QString::fromLatin1(name), type, 0, 2});
  return rows;
}

}  // namespace TOVCDocument
