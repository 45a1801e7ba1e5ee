// The recordsets that the template members open and build: one row for reading or saving, a
// disconnected list, the in-memory search result with its extra fields, the copy of a row by
// position, and the blanking of secret columns (password hashes) in what goes to a caller: the
// column keeps its place, its value is always Null.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/ado/recordset.h"

namespace server {

// The columns of TOVUser that no recordset hands out: the password hash.
const QStringList& userSecretColumns();
// What the lists of the users linked to a record leave out: the secrets, and the picture, which
// a list never shows.
const QStringList& linkedUserLeftOut();

// One field that a search result carries after the table's columns (FolderName and the like).
struct ResultField {
  QString name;
  int type = 0;
  int size = 0;
  int attributes = -1;
};

// The FolderName field of every search result: type 202, size 100, attributes 102.
ResultField folderNameField();
// A whole-number marker of a result (RoleUsers and the like): type 3, size 4, attributes 118.
ResultField markerField(const QString& name);

// At most one row of `sql`, keyset, optimistic locking: disconnected (client side) when
// bDisconnect is true, else connected and updatable for a save.
ado::Recordset openRow(const QString& sql, const ado::Params& params, const QString& connectionString,
                       bool bDisconnect);
// Every row of `sql`, client side, read-only, disconnected.
ado::Recordset openList(const QString& sql, const ado::Params& params, const QString& connectionString);

// The result recordset of a collection, built in memory: one field per column of `table` in the
// table's order (text as type 8, other types kept, with size and attributes), followed by
// `extra`; open and empty.
ado::Recordset buildResult(const QString& connectionString, const QString& table,
                           const std::vector<ResultField>& extra);

// The same, shaped on the fields of `source` instead of a table.
ado::Recordset buildResultLike(const ado::Recordset& source, const std::vector<ResultField>& extra);

// Appends the current row of src to dst, value by position; a field of src named in `secret`
// is copied as Null. Nothing when src is at EOF.
void copyByPosition(const ado::Recordset& src, ado::Recordset& dst, const QStringList& secret);

// rs itself when none of its `secret` fields holds a value; otherwise a disconnected copy of
// its rows (those its filter lets through, in its order) with those fields Null. Secrets never
// leave a server, not even as a field's original value. Either stands on the row rs stood on
// (on the first row when rs stood on none), so a list handed back on its last row stays there.
ado::Recordset blankSecrets(ado::Recordset rs, const QStringList& secret);

// Moves to the first row when there is one; returns rs.
ado::Recordset atFirstRow(ado::Recordset rs);

}  // namespace server
