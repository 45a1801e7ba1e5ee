// The news component's policy on the client template: its servers, its classes, the headline
// that a save requires, and the read date that the folder lists add to an item's bag.
#pragma once

#include "client/common/classes.h"
#include "client/common/schema.h"
#include "server/TOVSNews/classes.h"

namespace TOVCNews {

inline constexpr const char* kComponent = "TOVCNews";

class NewsItem;
class NewsItems;
class Folder;
class Folders;

struct Policy : client::Servers<TOVSNews::NewsItem, TOVSNews::NewsItems, TOVSNews::Folder, TOVSNews::Folders>,
                client::Classes<NewsItem, NewsItems, Folder, Folders> {
  static constexpr const char* component = kComponent;
  static constexpr std::uint8_t module = 27;
  static client::SchemaSource entitySchema() {
    return client::SchemaSource::table(QStringLiteral("TOVNews"), {client::folderNameRow()});
  }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVNewsFolder"));
  }
  static constexpr std::int16_t entityObjectId = 33, folderObjectId = 35;
  static QStringList required() { return {QStringLiteral("Headline")}; }
  static constexpr std::int32_t requiredCode = 1002;
  static constexpr std::int32_t folderNameCode = 1004;
  // Display-only: the server's save writes no user-defined entry.
  static client::SchemaList displayOnly() { return {{QStringLiteral("ReadDate"), 135, 16, 2}}; }
};

}  // namespace TOVCNews
