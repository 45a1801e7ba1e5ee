// The data folders of the catalogue on disk, as the catalogue's client handles them: every
// folder it creates, copies into or removes is a bare name inside the data path and never the
// data folder of a catalogued database; the size of a data database as text.
#pragma once

#include <QString>
#include <cstdint>

#include "client/common/values.h"

namespace TOVCDatabase {

// Decimal megabytes with one decimal in the language's regional form, then " MB".
QString sizeText(std::int64_t bytes, std::int32_t languageId);
// The size of database `name`: on the server engine the server's own text for it; else the
// size of its database file in its data folder, or "" when there is none. "N/A" for a name
// that is no bare name and for any failure.
QString sizeOf(const client::ClientValues& v, const QString& name);

// The path of the bare folder name `name` (for a source, a trailing "/*" or "\*" removed first
// and reported in `subfoldersOnly`) inside the session's data path. Raises 1002 for a name that
// is no bare name or a data path that is no folder, and 52 for a path that would lie outside.
QString folderInDataPath(const client::ClientValues& v, QString name, bool* subfoldersOnly = nullptr);
// The same for a folder that will be created, filled or removed: also refused (1002) when it is
// the data folder of a catalogued database, also when it is a link to one or when the
// catalogued database's folder is a link to it. `target` may be the bare name or the data path
// followed by it.
QString writableFolder(const client::ClientValues& v, const QString& target);

// Copies `source` (its subfolders only when `subfoldersOnly`) into `target`, which is created
// when missing; files there are overwritten. Raises 76 for a missing source and 75 for a
// failed copy.
void copyFolder(const QString& source, const QString& target, bool subfoldersOnly);

}  // namespace TOVCDatabase
