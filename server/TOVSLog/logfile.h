// The log file of a folder's export: a recordset in ADO's XML persistence format (the rowset
// schema followed by the rows as z:row attributes), so that files written by earlier versions
// import and ours open where those were read.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

namespace TOVSLog::logfile {

// The columns of a log file, in their order.
const QStringList& columns();

// One entry of a file: the values of columns(), in that order (Null where the file has none).
using Entry = std::vector<com::Variant>;

// Writes the rows of rs (whose fields are columns(), in order) to `path`; raises 75 when the
// file cannot be written.
void write(const QString& path, ado::Recordset& rs);

// The entries of the file at `path`, in file order. Raises 1002 saying why when the file is no
// log export (not XML, no rowset schema, a column missing, a value of the wrong kind), 53 when
// it cannot be read.
std::vector<Entry> read(const QString& path);

}  // namespace TOVSLog::logfile
