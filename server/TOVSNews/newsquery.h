// The lists of news items that the news client asks for, as typed values: the server builds the
// statement and binds every value, so no SQL text passes between the tiers.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/ado/recordset.h"

namespace TOVSNews {

struct NewsQuery {
  std::int32_t folder = 0;                  // the folder whose items are listed
  std::optional<QDateTime> modifiedBefore;  // only items modified before this
  bool currentOnly = true;                  // only items whose Expires is after today 00:00, or Null
  std::optional<std::int32_t> language;     // only items of this language offset
  int top = 0;                              // at most this many items; 0: all
  QString searchText;                       // contained in Headline or DescriptionText (literally)
  bool matchCase = false;
};

// Today at 00:00: an item counts as current while its Expires is later, or Null.
QDateTime startOfToday();

// The items of the query with their folder's name (the columns of TOVNews, then FolderName),
// newest first, disconnected.
ado::Recordset newsItems(const NewsQuery& q, const QString& connectionString);

}  // namespace TOVSNews
