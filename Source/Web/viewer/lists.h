// Module Lists of the web viewer: the builders of the news list (its table, one row group per
// news item, the link to the next page). They return HTML and read nothing of the request; the
// headline, the folder name and the text are written as text.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

#include "Source/Web/host/html.h"

namespace ado {
class Recordset;
}

namespace TOVViewer::Lists {

// The longest text a row shows whole; a longer one is cut to three characters less and "...".
inline constexpr int kNewsTextLength = 250;

web::Html gfuncBeginNewsList();
web::Html gfuncEndNewsList();
// The three table rows of the news item on which `rs` stands: the icon, the headline linking to
// `sLink` (black when bRead), the folder, number and date in small print with the "new" mark
// while fewer than iDaysAsNew day boundaries lie between its Modified and now, and its text,
// blue while unread.
web::Html gfuncNewsRow(const ado::Recordset& rs, const QString& sIcon, const QString& sLink, const QString& sDateFormat,
                       std::int16_t iDaysAsNew, bool bRead);
web::Html gfuncMoreNewsLink(const QString& sText, const QString& sLink);

// The number of day boundaries (midnights) from `from` to `to`: 0 on the same day.
qint64 dayBoundaries(const QDateTime& from, const QDateTime& to);

}  // namespace TOVViewer::Lists
