// A search text read as a date the way a user of a language writes one.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace TOVCNews {

// The day that `text` names in the date order of the language offset's locale (Danish, Estonian,
// French, German and Spanish day first; English month first), with "-", "." or "/" between the
// parts and a two- or four-digit year, or as yyyy-MM-dd; nothing when it is no valid date.
std::optional<QDate> searchDate(const QString& text, int languageId);

}  // namespace TOVCNews
