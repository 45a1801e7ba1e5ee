// Recordsets: rows held in one contiguous vector shared by clones, a view (the filtered and
// sorted row ids) and a position per recordset, edits written back with bound statements.
#include "platform/ado/recordset.h"

#include <QScopeGuard>
#include <algorithm>

#include "platform/ado/command.h"
#include "platform/ado/filter.h"
#include "platform/ado/internal.h"

namespace ado {
namespace detail {

// The bits combine. A loaded row deleted in batch mode becomes 4 and still waits for its DELETE,
// while a row deleted from a recordset built in memory becomes 4 + 8 = 12 and has nothing left to
// write. Either of the two high bits hides the row from reads and moves.
enum RowFlags : std::uint8_t {
  RowNew = 1,        // added, not yet in the database (batch / disconnected)
  RowModified = 2,   // changed, not yet written (batch / disconnected)
  RowDeleted = 4,    // deleted (and, when pending, to be deleted in the database)
  RowDiscarded = 8,  // an AddNew that was cancelled: never existed
};

// The rows of a recordset and of its clones.
struct Rows {
  // For a recordset built in memory this is the same object as the cursor's pending schema, not a
  // copy.
  std::shared_ptr<Schema> schema;
  CellStore cells;                       // row r, field f
  // The length of this vector is the row count, so whoever appends a row to cells must push one
  // flag too, or the two drift apart.
  std::vector<std::uint8_t> flags;       // per row
  // Keyed by row id. The first pending change of a row puts its values here, and they stay until
  // UpdateBatch has written that row.
  QHash<int, std::vector<com::Variant>> originals;  // values as read, of rows with pending batch changes
  int rowCount() const { return static_cast<int>(flags.size()); }
  int fieldCount() const { return schema ? schema->count() : 0; }
  com::Variant* row(int r) { return cells.row(r); }
  const com::Variant* row(int r) const { return cells.row(r); }
};

// The state of one recordset. Clones point to the same rows but have a view, position, filter,
// sort and pending edit of their own, so a row may be changed or deleted under a cursor that did
// not do it.
struct Cursor {
  // Properties.
  int cursorLocation = adUseServer;
  int cursorType = adOpenForwardOnly;
  int lockType = adLockReadOnly;
  int maxRecords = 0;
  int updateCriteria = adCriteriaUpdCols;
  Connection connection;  // open when connected
  // True when the connection was opened from a connection string for this recordset alone; Close
  // then lets go of it.
  bool ownConnection = false;
  QString source;
  QString sql;
  Params params;
  quint64 prepared = 0;  // the PreparedStatement that sql is, or 0
  bool fabricated = false;
  bool open = false;

  // Open without arguments makes this the schema of the new rows. Until there are rows, schema()
  // answers from it, so fields can be looked up before opening.
  std::shared_ptr<Schema> pending = std::make_shared<Schema>();  // fields appended before Open
  std::shared_ptr<Rows> rows;
  // Holds row ids, not cells. A row deleted through a clone keeps its entry here until the next
  // rebuild, which is why moves and counts also ask visible().
  std::vector<int> view;
  int pos = -1;  // index into view; -1 BOF, view.size() EOF
  bool onDeleted = false;  // the current row was deleted by this recordset; pos is the next row

  QString filterText;
  std::unique_ptr<FilterNode> filter;
  QString sortText;
  std::vector<SortKey> sort;

  int editMode = adEditNone;
  // A row id, not an index into view, so it stays right when the view changes.
  int editRow = -1;
  // The whole row as it stood before the first change of this edit; empty while a row is being
  // added.
  std::vector<com::Variant> editBackup;
  // One flag per field, set when the edit gives it a value. An immediate UPDATE sets only these
  // columns and, under adCriteriaUpdCols, also compares their old values.
  std::vector<bool> assigned;

  // --- helpers ---
  const Schema& schema() const {
    // A static object, because the function returns a reference and needs something that outlives
    // the call when there is neither rows nor pending.
    static const Schema empty;
    if (rows && rows->schema) return *rows->schema;
    return pending ? *pending : empty;
  }
  // A recordset without an open connection counts as batch whatever its lock type, so its edits
  // are kept in memory with their original values until it is connected again.
  bool batch() const { return lockType == adLockBatchOptimistic || !connection.isOpen(); }
  bool writable() const { return fabricated || lockType != adLockReadOnly; }
  void requireOpen() const {
    if (!open) err::raise(err::ObjectClosed, QStringLiteral("The recordset is closed"));
  }
  // An empty view is at BOF and EOF at once. Just after a delete neither holds, even if the view
  // is now empty, because the cursor still stands on the place of the deleted row.
  bool bof() const { return !onDeleted && (view.empty() || pos < 0); }
  bool eof() const { return !onDeleted && (view.empty() || pos >= static_cast<int>(view.size())); }
  bool visible(int r) const { return !(rows->flags[r] & (RowDeleted | RowDiscarded)); }
  // The value of field f in the current row, or nullptr when there is none (closed, BOF or EOF,
  // deleted row, no such field): the common case of a read without the checks' calls.
  const com::Variant* currentCell(int f) const {
    // The casts to unsigned turn -1 into a huge number, so one comparison rejects both BOF and
    // EOF, and likewise a negative or too large field index.
    if (!open || onDeleted || static_cast<unsigned>(pos) >= view.size() || static_cast<unsigned>(f) >= static_cast<unsigned>(rows->cells.fields()))
      return nullptr;
    const int r = view[pos];
    return visible(r) ? rows->row(r) + f : nullptr;
  }
  // Returns the row id and raises where currentCell would quietly return nullptr; callers use it
  // when the reason for a missing row has to reach the user.
  int currentRow() const {
    requireOpen();
    if (onDeleted || pos < 0 || pos >= static_cast<int>(view.size()) || !visible(view[pos]))
      err::raise(err::NoCurrentRecord, QStringLiteral("Either BOF or EOF is true, or the current record has been deleted"));
    return view[pos];
  }
  void rebuildView();
  void applySortOnly();
  void beginEdit(int r);
  void store();
  void insertRow(int r, bool deferredOk);
  void updateRow(int r, const std::vector<com::Variant>& original, const std::vector<bool>& changed);
  void deleteRow(int r, const std::vector<com::Variant>& original);
  void whereKey(const std::vector<com::Variant>& original, const std::vector<bool>* changed, QString& where, Params& p,
                bool allColumns) const;
  void checkGone(const std::vector<com::Variant>& original, const QString& what);
  // Clamps to -1..n, where the ends mean BOF and EOF: with 3 rows in the view, moveTo(7) gives 3
  // and moveTo(-4) gives -1. It also ends the state left by a delete.
  void moveTo(int p) {
    onDeleted = false;
    const int n = static_cast<int>(view.size());
    pos = p < 0 ? -1 : (p > n ? n : p);
  }
  // Steps over rows that were deleted through a clone but are still listed in this view. It walks
  // in the direction of the move, so it may run out to BOF or EOF.
  void skipInvisible(int dir) {
    const int n = static_cast<int>(view.size());
    while (pos >= 0 && pos < n && !visible(view[pos])) pos += dir;
    if (pos < -1) pos = -1;
    if (pos > n) pos = n;
  }
  // Callers run this before they change the position or the view: if the write raises, the cursor
  // still stands on the row whose edit failed.
  void finishPendingEdit() {
    if (editMode != adEditNone) store();
  }
  void load(ResultData&& data);
  void execute();
};

// Starts again from the stored rows: visible ones that pass the filter, then the sort. The
// position goes to the first row, so a caller that wants to keep its place must save a bookmark
// before.
void Cursor::rebuildView() {
  view.clear();
  const int n = rows ? rows->rowCount() : 0;
  view.reserve(n);
  for (int r = 0; r < n; ++r) {
    if (!visible(r)) continue;
    if (filter && !evaluate(*filter, rows->row(r))) continue;
    view.push_back(r);
  }
  // Only the row ids are reordered; the cells stay where they are, which keeps bookmarks and the
  // views of clones valid.
  if (!sort.empty()) sortRows(view, sort, schema(), rows->cells);
  onDeleted = false;
  pos = view.empty() ? -1 : 0;
}

void Cursor::load(ResultData&& data) {
  auto schema = std::make_shared<Schema>();
  schema->fields = std::move(data.fields);
  QString table;
  // Stays true while the fields that have a base column name the same table. Computed fields do
  // not count against it: a result of id and price * 2 from one table can still be written back.
  bool single = !schema->fields.empty();
  for (FieldInfo& f : schema->fields) {
    int a = 0;
    if (!f.baseColumn.isEmpty()) {
      // The lock type is read while loading, so it has to be set before the statement is executed.
      if (!f.autoIncrement && lockType != adLockReadOnly) a |= adFldUpdatable;
      if (table.isEmpty()) table = f.baseTable;
      else if (!sameName(table, f.baseTable)) single = false;
    } else {
      a |= adFldUnknownUpdatable;
    }
    if (f.nullable) a |= adFldIsNullable | adFldMayBeNull;
    if (isLongType(f.type)) a |= adFldLong | adFldMayDefer;
    else if (!isTextType(f.type) && !isBinaryType(f.type)) a |= adFldFixed;
    if (f.key) a |= adFldKeyColumn;
    f.attributes = a;
    if (f.size == 0) f.size = fixedSize(f.type);
  }
  // An empty table name marks the rows as not writable to a database; requireTable raises on it
  // before a statement is built.
  schema->baseTable = single ? table : QString();
  schema->index();
  auto r = std::make_shared<Rows>();
  r->schema = schema;
  r->cells = std::move(data.cells);
  // The count is taken from the cells after they were moved in, so flags and cells agree from the
  // start.
  r->flags.assign(r->cells.rows(), 0);
  // A new Rows object replaces the old one instead of refilling it. After a Requery, clones made
  // earlier therefore keep the rows they had.
  rows = std::move(r);
  // Filter and sort were checked against the fields only now known.
  filter = filterText.isEmpty() ? nullptr : parseFilter(filterText, *schema);
  sort = parseSort(sortText, *schema);
  rebuildView();
}

// Shared by the opening and by Requery. The result is collected in a local object and loaded only
// when the statement has succeeded, so a failed Requery leaves the old rows in place.
void Cursor::execute() {
  ResultData data;
  if (prepared)
    connection.state()->physical().executePrepared(prepared, sql, params, &data, maxRecords);
  else
    connection.state()->physical().execute(sql, params, &data, maxRecords);
  load(std::move(data));
}

void Cursor::beginEdit(int r) {
  // Later changes to the same row come through here as well. Returning early keeps the backup from
  // before the first change, and keeps the mode adEditAdd while a row is being added.
  if (editMode != adEditNone) return;
  editMode = adEditInProgress;
  editRow = r;
  editBackup.assign(rows->row(r), rows->row(r) + rows->fieldCount());
  assigned.assign(rows->fieldCount(), false);
}

// The WHERE that finds the row as it was read: the key columns, then (by the criteria) the
// changed or all columns compared with their values as read, Null-safe.
void Cursor::whereKey(const std::vector<com::Variant>& original, const std::vector<bool>* changed, QString& where,
                      Params& p, bool allColumns) const {
  const Schema& s = schema();
  const Dialect& d = connection.dialect();
  const bool pg = d.isServer();
  QStringList terms;
  // A key field counts only when it comes from a column of the table; a WHERE cannot name a
  // computed field.
  bool haveKey = false;
  for (int i = 0; i < s.count(); ++i)
    if (s.fields[i].key && !s.fields[i].baseColumn.isEmpty()) haveKey = true;
  // Without every key column among the fields, the row is found by all its values as read.
  if (haveKey) {
    // Checks the result against the table's full primary key. If the key is (a, b) and the query
    // selected only a, a alone could match several rows, so haveKey turns false and the comparison
    // uses every column that was read.
    const TableInfo* ti = connection.state()->physical().table(s.baseTable);
    if (ti)
      for (const ColumnInfo& c : ti->columns)
        if (c.primaryKey) {
          const int f = s.find(c.name);
          if (f < 0 || s.fields[f].baseColumn.isEmpty()) haveKey = false;
        }
  }
  for (int i = 0; i < s.count(); ++i) {
    const FieldInfo& f = s.fields[i];
    if (f.baseColumn.isEmpty()) continue;
    bool use = false;
    // With key id = 1 and a price changed from 5 to 7 under adCriteriaUpdCols, this gives id = ?
    // AND price = ? with the values 1 and 5. If someone else has changed the price meanwhile, no
    // row matches.
    if (haveKey && f.key) use = true;
    else if (!haveKey || allColumns || updateCriteria == adCriteriaAllCols) use = true;
    else if (updateCriteria == adCriteriaUpdCols && changed && (*changed)[i]) use = true;
    if (!use) continue;
    const com::Variant& v = original[i];
    if (!v.isValid()) continue;  // never read (cannot be compared)
    QString col = d.quote(f.baseColumn);
    const bool date = f.type == adDate || f.type == adDBTimeStamp || f.type == adDBDate;
    // In SQL a comparison with NULL by = is not true even for NULL, so this needs IS NULL, which
    // takes no parameter.
    if (v.isNull()) {
      terms << col + QStringLiteral(" IS NULL");
      continue;
    }
    // Dates are compared to the second: the column is reduced to whole seconds, because a stored
    // fraction would otherwise make an unchanged row look changed.
    if (date) col = pg ? QStringLiteral("date_trunc('second', %1)").arg(col) : QStringLiteral("datetime(%1)").arg(col);
    if (pg) {
      terms << col + QStringLiteral(" = ?");
    } else {
      terms << col + (date ? QStringLiteral(" = datetime(?)") : QStringLiteral(" = ?"));
    }
    // Added in the same pass as its term, so the values stand in the order of the question marks.
    p.add(v);
  }
  where = terms.isEmpty() ? QStringLiteral("1 = 1") : terms.join(QStringLiteral(" AND "));
}

// Called when an UPDATE or DELETE matched no row, to find out why. It does not return normally: it
// raises RowDeleted when the key is gone and RowChanged when the key still exists but other values
// differ.
void Cursor::checkGone(const std::vector<com::Variant>& original, const QString& what) {
  const Schema& s = schema();
  const Dialect& d = connection.dialect();
  QStringList terms;
  Params p;
  for (int i = 0; i < s.count(); ++i) {
    const FieldInfo& f = s.fields[i];
    // Only key values are compared here. The other columns are what may have changed, so including
    // them would report a changed row as deleted.
    if (!f.key || f.baseColumn.isEmpty() || !original[i].isValid() || original[i].isNull()) continue;
    terms << d.quote(f.baseColumn) + QStringLiteral(" = ?");
    p.add(original[i]);
  }
  // Without a usable key value the two cases cannot be told apart, so the message names both.
  if (terms.isEmpty())
    err::raise(err::RowChanged, QStringLiteral("The row to %1 in %2 was changed or deleted by another user since it was read")
                                    .arg(what, s.baseTable));
  const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(d.quote(s.baseTable), terms.join(QStringLiteral(" AND ")));
  ResultData data;
  connection.state()->physical().execute(sql, p, &data, 1);
  const bool exists = data.rows() > 0 && data.cells.at(0, 0).toLongLong() > 0;
  if (!exists)
    err::raise(err::RowDeleted, QStringLiteral("The row to %1 in %2 was deleted by another user since it was read").arg(what, s.baseTable));
  err::raise(err::RowChanged, QStringLiteral("The row to %1 in %2 was changed by another user since it was read").arg(what, s.baseTable));
}

// Every statement that writes a row passes through this first, since it needs one table to name.
void requireTable(const Schema& s) {
  if (s.baseTable.isEmpty())
    err::raise(err::IllegalOperation,
               QStringLiteral("The recordset's fields do not all come from one table, so its rows cannot be written back"));
}

void Cursor::insertRow(int r, bool) {
  const Schema& s = schema();
  requireTable(s);
  const Dialect& d = connection.dialect();
  QStringList cols, marks;
  Params p;
  com::Variant* row = rows->row(r);
  for (int i = 0; i < s.count(); ++i) {
    const FieldInfo& f = s.fields[i];
    if (f.baseColumn.isEmpty() || !row[i].isValid()) continue;  // Empty: the column's default
    cols << d.quote(f.baseColumn);
    marks << QStringLiteral("?");
    p.add(row[i]);
  }
  QString sql = QStringLiteral("INSERT INTO ") + d.quote(s.baseTable);
  // With no value given there is no column list to write; DEFAULT VALUES inserts a row made of the
  // column defaults alone.
  sql += cols.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                        : QStringLiteral(" (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
  // Asks for the stored row in the same statement, so a generated key arrives without a second
  // query.
  sql += d.returning(QStringLiteral("*"));
  ResultData back;
  bool deferred = false;
  connection.state()->physical().execute(sql, p, &back, 1, &deferred);
  // With a deferred statement or no returned row there is nothing to read back, and the cells keep
  // the values they were given.
  if (deferred || back.rows() == 0) return;
  // The row as stored: the new key, defaults and stored forms.
  const int n = static_cast<int>(back.fields.size());
  for (int c = 0; c < n; ++c) {
    // Matched by name, not position: the table may have more columns than the recordset, or have
    // them in another order. Columns the recordset does not hold are passed over.
    const int f = s.find(back.fields[c].name);
    if (f < 0) continue;
    row[f] = fromEngine(back.cells.at(0, c), s.fields[f].type);
  }
}

void Cursor::updateRow(int r, const std::vector<com::Variant>& original, const std::vector<bool>& changed) {
  const Schema& s = schema();
  requireTable(s);
  const Dialect& d = connection.dialect();
  QStringList sets;
  Params p;
  const com::Variant* row = rows->row(r);
  for (int i = 0; i < s.count(); ++i) {
    if (!changed[i] || s.fields[i].baseColumn.isEmpty()) continue;
    sets << d.quote(s.fields[i].baseColumn) + QStringLiteral(" = ?");
    // An Empty cell in a changed field is written as NULL. An insert differs: there it leaves the
    // column out.
    p.add(row[i].isValid() ? row[i] : com::Null());
  }
  // Nothing to set, for instance when only computed fields changed or a batch edit was changed
  // back to its old values; no statement is sent.
  if (sets.isEmpty()) return;
  QString where;
  Params wp;
  whereKey(original, &changed, where, wp, false);
  // The question marks of SET come before those of WHERE, so the values must follow in that order.
  // For a price changed from 5 to 7 on id 1 the list is 7, 1, 5.
  for (const com::Variant& v : wp.positional()) p.add(v);
  const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(d.quote(s.baseTable), sets.join(QStringLiteral(", ")), where);
  bool deferred = false;
  const qint64 n = connection.state()->physical().execute(sql, p, nullptr, 0, &deferred);
  // No matched row means that the WHERE with the values as read found nothing. For a deferred
  // statement the count says nothing yet, so it is not judged.
  if (!deferred && n == 0) checkGone(original, QStringLiteral("update"));
}

void Cursor::deleteRow(int, const std::vector<com::Variant>& original) {
  const Schema& s = schema();
  requireTable(s);
  const Dialect& d = connection.dialect();
  QString where;
  Params p;
  // There are no changed fields to pass, so with a full key adCriteriaUpdCols compares the key
  // alone: a row whose other columns were changed by someone else is still deleted.
  // adCriteriaAllCols compares them too.
  whereKey(original, nullptr, where, p, false);
  const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(d.quote(s.baseTable), where);
  bool deferred = false;
  const qint64 n = connection.state()->physical().execute(sql, p, nullptr, 0, &deferred);
  if (!deferred && n == 0) checkGone(original, QStringLiteral("delete"));
}

// Stores the edit of the current row: in the database when connected and not batch, else in
// memory (marked for UpdateBatch when the rows came from a database).
void Cursor::store() {
  if (editMode == adEditNone) return;
  const int r = editRow;
  // Recordsets built in memory are left out first, so they do not write even when a connection has
  // been set on them.
  const bool toDatabase = !fabricated && !batch();
  if (editMode == adEditAdd) {
    if (toDatabase) {
      insertRow(r, true);  // on error the edit stays pending
    } else if (!fabricated) {
      rows->flags[r] |= RowNew;
    }
  } else {
    if (toDatabase) {
      updateRow(r, editBackup, assigned);
    } else if (!fabricated) {
      // A row not yet inserted stays RowNew however often it is edited, because its later INSERT
      // takes the values current at that time.
      if (!(rows->flags[r] & RowNew)) {
        // Only the first pending edit is recorded. If a price goes from 5 to 6 and then to 7, the
        // original stays 5, which is the value the database still holds and the WHERE must find.
        if (!rows->originals.contains(r)) rows->originals.insert(r, editBackup);
        rows->flags[r] |= RowModified;
      }
    }
  }
  // Reached only when the write did not raise. After an error the mode, backup and flags are all
  // still there, so the caller can correct a value and call Update again, or call CancelUpdate.
  editMode = adEditNone;
  editRow = -1;
  editBackup.clear();
  assigned.clear();
}

}  // namespace detail

// Adds nothing to Cursor. Recordset keeps it in impl_ and hands the same shared pointer to Fields
// and Field, which use it as a Cursor and keep it alive.
struct RecordsetImpl : detail::Cursor {};

// --- Field ---

namespace {
// A Field holds just a cursor and a position, so both are checked again at each use: the schema
// may have been replaced since the Field was obtained.
const detail::FieldInfo& info(const std::shared_ptr<detail::Cursor>& c, int i) {
  if (!c) err::raise(err::ObjectClosed, QStringLiteral("The field belongs to no recordset"));
  const detail::Schema& s = c->schema();
  if (i < 0 || i >= s.count()) err::raise(err::ItemNotFound, QStringLiteral("No field at position %1").arg(i));
  return s.fields[i];
}
}  // namespace

const QString& Field::Name() const { return info(cursor_, index_).name; }
int Field::Type() const { return info(cursor_, index_).type; }
int Field::DefinedSize() const { return info(cursor_, index_).size; }
int Field::Attributes() const { return info(cursor_, index_).attributes; }
int Field::Precision() const { return info(cursor_, index_).precision; }
int Field::NumericScale() const { return info(cursor_, index_).scale; }
bool Field::isKey() const { return info(cursor_, index_).key; }
bool Field::isAutoIncrement() const { return info(cursor_, index_).autoIncrement; }
bool Field::isNullable() const { return info(cursor_, index_).nullable; }
const QString& Field::baseTable() const { return info(cursor_, index_).baseTable; }
const QString& Field::baseColumn() const { return info(cursor_, index_).baseColumn; }

// The fast path covers a normal read. When it finds no cell, the slower checks run to raise the
// fitting error: bad position, closed recordset or no current row. The reference is to the cell
// itself, so it shows later changes and must not be kept beyond the rows.
const com::Variant& Field::valueRef() const {
  if (cursor_)
    if (const com::Variant* v = cursor_->currentCell(index_)) return *v;
  info(cursor_, index_);
  const int r = cursor_->currentRow();
  return cursor_->rows->row(r)[index_];
}

com::Variant Field::Value() const { return detail::copyCell(valueRef()); }

void Field::setValue(const com::Variant& v) const {
  const detail::FieldInfo& f = info(cursor_, index_);
  detail::Cursor& c = *cursor_;
  if (!c.writable())
    err::raise(err::NotUpdatable, QStringLiteral("The recordset is read-only; the field %1 cannot be changed").arg(f.name));
  const int r = c.currentRow();
  // Converted before any edit begins, so a value that the field cannot take raises with the row
  // and edit state untouched.
  com::Variant converted = detail::toFieldType(v, f);
  // Only one row can be in edit at a time; a pending edit of another row is written first.
  if (c.editMode != adEditNone && c.editRow != r) c.store();
  c.beginEdit(r);
  c.assigned[index_] = true;
  // The shared cell changes at once, before Update, so clones see the new value too. Undoing it is
  // the work of the backup.
  c.rows->row(r)[index_] = std::move(converted);
}

com::Variant Field::OriginalValue() const {
  info(cursor_, index_);
  detail::Cursor& c = *cursor_;
  const int r = c.currentRow();
  // A row being added has no earlier value, so the answer is Empty.
  if (c.editMode == adEditAdd && c.editRow == r) return com::Variant();
  // Looked up before the edit backup, since the backup may already hold an unsent change. With 5
  // changed to 6 and stored in batch mode, then 7 being entered, the backup says 6 but the
  // original is 5.
  auto it = c.rows->originals.constFind(r);
  if (it != c.rows->originals.constEnd()) return (*it)[index_];
  if (c.editMode != adEditNone && c.editRow == r) return c.editBackup[index_];
  return c.rows->row(r)[index_];
}

// --- Fields ---

int Fields::Count() const { return cursor_ ? cursor_->schema().count() : 0; }

Field Fields::Item(int index) const {
  if (index < 0 || index >= Count())
    err::raise(err::ItemNotFound, QStringLiteral("No field at position %1 (the recordset has %2)").arg(index).arg(Count()));
  return Field(cursor_, index);
}

Field Fields::Item(const QString& name) const {
  const int i = indexOf(name);
  if (i < 0) err::raise(err::ItemNotFound, QStringLiteral("Item cannot be found in the collection: no field '%1'").arg(name));
  return Field(cursor_, i);
}

int Fields::indexOf(const QString& name) const { return cursor_ ? cursor_->schema().find(name) : -1; }

// Changes the pending schema only, which is why it is refused once the recordset is open: existing
// rows would lack a cell for the new field.
void Fields::Append(const QString& name, int type, int definedSize, int attributes) const {
  detail::Cursor& c = *cursor_;
  if (c.open) err::raise(err::ObjectOpen, QStringLiteral("Fields can be appended only before the recordset is opened"));
  if (name.isEmpty()) err::raise(err::InvalidArgument, QStringLiteral("A field needs a name"));
  if (c.pending->find(name) >= 0)
    err::raise(err::ObjectInCollection, QStringLiteral("The recordset already has a field '%1'").arg(name));
  detail::FieldInfo f;
  f.name = name;
  f.type = type;
  // A size of 0 or less asks for the fixed size of the type.
  f.size = definedSize > 0 ? definedSize : fixedSize(type);
  // -1 stands for no attributes given and yields an updatable, nullable field; any other value is
  // taken as it is, and nullable is derived from its bits.
  f.attributes = attributes == -1 ? (adFldUpdatable | adFldIsNullable | adFldMayBeNull) : attributes;
  f.nullable = (f.attributes & (adFldIsNullable | adFldMayBeNull)) != 0 || attributes == -1;
  c.pending->add(std::move(f));
}

// --- Recordset ---

Recordset::Recordset() : impl_(std::make_shared<RecordsetImpl>()) {}
Recordset::~Recordset() = default;

void Recordset::setCursorLocation(int location) { impl_->cursorLocation = location; }
int Recordset::CursorLocation() const { return impl_->cursorLocation; }
// The unspecified value leaves the earlier setting alone, so opening with default arguments does
// not undo what was set before.
void Recordset::setCursorType(int type) {
  if (type != adOpenUnspecified) impl_->cursorType = type;
}
int Recordset::CursorType() const { return impl_->cursorType; }
void Recordset::setLockType(int type) {
  if (type != adLockUnspecified) impl_->lockType = type;
}
int Recordset::LockType() const { return impl_->lockType; }
void Recordset::setMaxRecords(int n) { impl_->maxRecords = n < 0 ? 0 : n; }
int Recordset::MaxRecords() const { return impl_->maxRecords; }
void Recordset::setUpdateCriteria(int criteria) { impl_->updateCriteria = criteria; }

void Recordset::setActiveConnection(const Connection& c) {
  impl_->connection = c;
  impl_->ownConnection = false;
}

void Recordset::setActiveConnection(const QString& connectionString) {
  Connection c;
  // Opened in a local variable first: if this raises, the recordset keeps the connection it had.
  c.Open(connectionString);
  impl_->connection = c;
  impl_->ownConnection = true;
}

namespace {
// A source that is a single identifier is taken as a table name and becomes a SELECT of all its
// columns; anything else goes through unchanged as a statement.
QString sourceSql(const QString& source, const Dialect& d) {
  const QString s = source.trimmed();
  if (Dialect::isValidIdentifier(s)) return QStringLiteral("SELECT * FROM ") + d.quote(s);
  return source;
}
}  // namespace

void Recordset::Open(const QString& source, const Connection& c, int cursorType, int lockType, const Params& params) {
  open(source, c, cursorType, lockType, params, 0);
}

void Recordset::Open(const PreparedStatement& statement, const Connection& c, int cursorType, int lockType,
                     const Params& params) {
  open(statement.sql(), c, cursorType, lockType, params, statement.id());
}

void Recordset::open(const QString& source, const Connection& c, int cursorType, int lockType, const Params& params,
                     quint64 prepared) {
  RecordsetImpl& r = *impl_;
  if (r.open) err::raise(err::ObjectOpen, QStringLiteral("The recordset is already open"));
  if (!c.isOpen()) err::raise(err::InvalidConnection, QStringLiteral("The recordset's connection is not open"));
  // Both settings must be in place before execute(), as load() derives the field attributes from
  // the lock type.
  setCursorType(cursorType);
  setLockType(lockType);
  // Kept so that a failed opening can put back the connection and its ownership.
  Connection previous = r.connection;
  const bool previousOwn = r.ownConnection;
  // Opening on the connection already held keeps its ownership flag; a different one belongs to
  // the caller.
  if (r.connection != c) {
    r.connection = c;
    r.ownConnection = false;
  }
  r.source = source;
  r.sql = sourceSql(source, c.dialect());
  r.params = params;
  r.prepared = prepared;
  r.fabricated = false;
  try {
    r.execute();
  } catch (...) {
    // load() may already have put rows in place when its filter or sort fails, so they are dropped
    // as well.
    r.rows.reset();
    r.view.clear();
    r.connection = previous;
    r.ownConnection = previousOwn;
    throw;
  }
  // Set last, so a recordset whose opening failed still counts as closed and can be opened again.
  r.open = true;
}

void Recordset::Open(const QString& source, const QString& connectionString, int cursorType, int lockType,
                     const Params& params) {
  Connection c;
  c.Open(connectionString);
  Open(source, c, cursorType, lockType, params);
  // The inner Open marks the connection as the caller's; it was created in this method, so the
  // flag is set afterwards, once the opening has succeeded.
  impl_->ownConnection = true;
}

void Recordset::Open(const Command& command, int cursorType, int lockType) {
  Connection c = command.connection();
  Open(command.resolvedSql(c), c, cursorType, lockType, command.boundParams());
  // The inner Open stored the resolved SQL as the source; Source() should give the command's own
  // text.
  impl_->source = command.CommandText();
}

void Recordset::Open() {
  RecordsetImpl& r = *impl_;
  if (r.open) err::raise(err::ObjectOpen, QStringLiteral("The recordset is already open"));
  if (r.pending->fields.empty())
    err::raise(err::InvalidArgument, QStringLiteral("A recordset built in memory needs its fields appended before Open"));
  auto rows = std::make_shared<detail::Rows>();
  // Shared with pending, not copied. Append refuses to run while the recordset is open, so the
  // schema does not change under the rows.
  rows->schema = r.pending;
  rows->cells.reset(r.pending->count());
  r.rows = rows;
  // From now on edits stay in memory, the lock type no longer limits writing, and UpdateBatch has
  // nothing to send.
  r.fabricated = true;
  r.filter = r.filterText.isEmpty() ? nullptr : detail::parseFilter(r.filterText, *rows->schema);
  r.sort = detail::parseSort(r.sortText, *rows->schema);
  r.rebuildView();
  r.open = true;
}

void Recordset::Close() {
  RecordsetImpl& r = *impl_;
  // A pending edit is dropped, not stored. Call Update before Close to keep it.
  r.editMode = adEditNone;
  r.editRow = -1;
  r.rows.reset();
  r.view.clear();
  r.pos = -1;
  r.onDeleted = false;
  r.open = false;
  // A recordset built in memory keeps its field list, so it can be opened again with the same
  // fields and no rows.
  if (!r.fabricated) r.pending = std::make_shared<detail::Schema>();
  if (r.ownConnection) r.connection = Connection();
  r.ownConnection = false;
}

bool Recordset::isOpen() const { return impl_->open; }

void Recordset::Requery() {
  RecordsetImpl& r = *impl_;
  r.requireOpen();
  // There is no statement to run again for rows built in memory, so they stay as they are.
  if (r.fabricated) return;
  if (!r.connection.isOpen()) err::raise(err::InvalidConnection, QStringLiteral("Requery needs an active connection"));
  // Pending changes are given up, because the rows they belong to are about to be replaced. The
  // filter and sort texts survive and are applied to the new rows by load().
  r.editMode = adEditNone;
  r.execute();
}

// The rows stay readable. From here batch() is true, so edits collect in memory until a connection
// is set again and UpdateBatch runs.
void Recordset::disconnect() {
  RecordsetImpl& r = *impl_;
  r.connection = Connection();
  r.ownConnection = false;
}

bool Recordset::isConnected() const { return impl_->connection.isOpen(); }
Connection Recordset::ActiveConnection() const { return impl_->connection; }
QString Recordset::Source() const { return impl_->source; }

ado::Fields Recordset::Fields() const { return ado::Fields(impl_); }
Field Recordset::operator[](int index) const { return Fields().Item(index); }
Field Recordset::operator[](const QString& name) const { return Fields().Item(name); }
com::Variant Recordset::value(const QString& name) const {
  // A closed recordset passes -1 and so finds no cell; the line below then raises the error that
  // fits.
  if (const com::Variant* v = impl_->currentCell(impl_->open ? impl_->schema().find(name) : -1)) return detail::copyCell(*v);
  return Fields().Item(name).Value();
}
com::Variant Recordset::value(int index) const { return detail::copyCell(valueRef(index)); }
const com::Variant& Recordset::valueRef(int index) const {
  if (const com::Variant* v = impl_->currentCell(index)) return *v;
  return Fields().Item(index).valueRef();
}
// Gives a look at the current row's cells without copying them; the span is empty when there is no
// current row.
std::span<const com::Variant> Recordset::currentValues() const {
  const com::Variant* first = impl_->currentCell(0);
  return first ? std::span<const com::Variant>(first, static_cast<std::size_t>(impl_->rows->fieldCount()))
               : std::span<const com::Variant>();
}
void Recordset::setValue(const QString& name, const com::Variant& v) { Fields().Item(name).setValue(v); }
void Recordset::setValue(int index, const com::Variant& v) {
  // Filling the row just added, the common case of a result built in memory: straight into the
  // row, with the checks and the conversion of Field::setValue.
  RecordsetImpl& r = *impl_;
  // The fast path needs the current row to be the very row that AddNew began. Backup and edit mode
  // are already set for it, so beginEdit is not needed; anything else takes the full path through
  // Field.
  if (r.open && r.editMode == adEditAdd && r.writable() && !r.onDeleted && r.pos >= 0 &&
      r.pos < static_cast<int>(r.view.size()) && r.view[r.pos] == r.editRow && index >= 0 && index < r.rows->fieldCount()) {
    detail::storeCell(r.rows->row(r.editRow)[index], v, r.rows->schema->fields[index], r.rows->schema->fits[index]);
    r.assigned[index] = true;
    return;
  }
  Fields().Item(index).setValue(v);
}

bool Recordset::Bof() const {
  impl_->requireOpen();
  return impl_->bof();
}

bool Recordset::Eof() const {
  impl_->requireOpen();
  return impl_->eof();
}

void Recordset::MoveFirst() {
  RecordsetImpl& r = *impl_;
  r.requireOpen();
  r.finishPendingEdit();
  // In an empty view this leaves the position at 0, which still reads as both BOF and EOF.
  r.moveTo(0);
  r.skipInvisible(1);
}

void Recordset::MoveLast() {
  RecordsetImpl& r = *impl_;
  r.requireOpen();
  r.finishPendingEdit();
  r.moveTo(static_cast<int>(r.view.size()) - 1);
  r.skipInvisible(-1);
}

void Recordset::MoveNext() {
  RecordsetImpl& r = *impl_;
  r.requireOpen();
  r.finishPendingEdit();
  // After a delete the position already points to the following row, so MoveNext only clears the
  // flag. With A, B, C and B deleted, the view is A, C and the position 1 is C.
  if (r.onDeleted) {
    r.onDeleted = false;
  } else {
    if (r.eof()) err::raise(err::NoCurrentRecord, QStringLiteral("MoveNext at EOF: there is no current record"));
    ++r.pos;
  }
  r.skipInvisible(1);
}

void Recordset::MovePrevious() {
  RecordsetImpl& r = *impl_;
  r.requireOpen();
  r.finishPendingEdit();
  if (r.onDeleted) r.onDeleted = false;
  else if (r.bof()) err::raise(err::NoCurrentRecord, QStringLiteral("MovePrevious at BOF: there is no current record"));
  // Right after a delete as well: with B gone from A, B, C the position is 1, and one step back
  // gives A.
  --r.pos;
  if (r.pos < -1) r.pos = -1;
  r.skipInvisible(-1);
}

void Recordset::Move(int n, const com::Variant& start) {
  RecordsetImpl& r = *impl_;
  r.requireOpen();
  r.finishPendingEdit();
  int from = r.pos;
  if (start.isValid()) {
    setBookmark(start);
    from = r.pos;
  } else if (r.onDeleted) {
    // After a delete the position is the next row, so a forward move starts one earlier. At
    // position 1, Move(1) lands on 1 and Move(-1) lands on 0.
    from = r.pos - (n > 0 ? 1 : 0);
  } else if (n != 0 && (r.bof() && n < 0)) {
    err::raise(err::NoCurrentRecord, QStringLiteral("Move backwards at BOF"));
  } else if (n != 0 && r.eof() && n > 0) {
    err::raise(err::NoCurrentRecord, QStringLiteral("Move forwards at EOF"));
  }
  // The steps count entries of the view, and the clamp turns a move past either end into EOF or
  // BOF. Rows hidden by a clone's delete are skipped only at the landing place.
  r.moveTo(from + n);
  r.skipInvisible(n >= 0 ? 1 : -1);
}

// Counts anew at each call instead of using the view's size, because a clone can delete rows
// without touching this view.
int Recordset::RecordCount() const {
  const RecordsetImpl& r = *impl_;
  r.requireOpen();
  int n = 0;
  for (int row : r.view)
    if (r.visible(row)) ++n;
  return n;
}

int Recordset::AbsolutePosition() const {
  const RecordsetImpl& r = *impl_;
  r.requireOpen();
  if (r.view.empty()) return adPosUnknown;
  if (r.onDeleted) return adPosUnknown;
  if (r.pos < 0) return adPosBOF;
  if (r.pos >= static_cast<int>(r.view.size())) return adPosEOF;
  // Positions start at 1 and count visible rows only. If a clone has deleted the second of four
  // rows, index 2 of the view is position 2.
  int n = 0;
  for (int i = 0; i <= r.pos; ++i)
    if (r.visible(r.view[i])) ++n;
  return n;
}

void Recordset::setAbsolutePosition(int position) {
  RecordsetImpl& r = *impl_;
  r.requireOpen();
  r.finishPendingEdit();
  if (position < 1 || position > RecordCount())
    err::raise(err::InvalidArgument, QStringLiteral("AbsolutePosition %1 is outside 1..%2").arg(position).arg(RecordCount()));
  // The reverse of AbsolutePosition: walks the view until the wanted number of visible rows has
  // been counted, then moves to that index.
  int n = 0;
  for (int i = 0; i < static_cast<int>(r.view.size()); ++i)
    if (r.visible(r.view[i]) && ++n == position) {
      r.moveTo(i);
      return;
    }
}

// Reads by bookmark without moving the cursor or asking the view, so a row hidden by the filter is
// found too. Deleted or discarded rows and ids out of range give nullptr.
const com::Variant* Recordset::rowAt(int bookmark) const {
  const RecordsetImpl& r = *impl_;
  if (!r.open || !r.rows || static_cast<unsigned>(bookmark) >= static_cast<unsigned>(r.rows->rowCount()) || !r.visible(bookmark))
    return nullptr;
  return r.rows->row(bookmark);
}

const com::Variant* Recordset::cellAt(int bookmark, int index) const {
  const com::Variant* row = rowAt(bookmark);
  if (!row || static_cast<unsigned>(index) >= static_cast<unsigned>(impl_->rows->cells.fields())) return nullptr;
  return row + index;
}

bool Recordset::holdsAsItStands(int index, const com::Variant& v) const {
  const RecordsetImpl& r = *impl_;
  if (!r.open || !r.rows || index < 0 || index >= r.rows->fieldCount()) return false;
  return r.rows->schema->fits[static_cast<std::size_t>(index)].fits(v, r.rows->schema->fields[static_cast<std::size_t>(index)]);
}

namespace {
// Whether every value of the source row's fields stands as it is in the target's fields
// (field pairs: source position, target position; both checked by the caller).
bool rowFits(const com::Variant* in, const detail::Schema& to, std::span<const std::pair<int, int>> fields) {
  for (const auto& [i, j] : fields)
    if (!to.fits[static_cast<std::size_t>(j)].fits(in[i], to.fields[static_cast<std::size_t>(j)])) return false;
  return true;
}
}  // namespace

bool Recordset::holdsAsTheyStand(const Recordset& source, std::span<const int> bookmarks,
                                 std::span<const std::pair<int, int>> fields) const {
  const RecordsetImpl& r = *impl_;
  const detail::Cursor& from = *source.impl_;
  if (!r.open || !r.rows || !from.open || !from.rows) return false;
  const int nf = r.rows->fieldCount(), sourceFields = from.rows->fieldCount(), rows = from.rows->rowCount();
  // The positions are checked once before the rows, because rowFits uses them without a check.
  for (const auto& [i, j] : fields)
    if (i < 0 || i >= sourceFields || j < 0 || j >= nf) return false;
  for (const int row : bookmarks)
    if (row < 0 || row >= rows || !from.visible(row) || !rowFits(from.rows->row(row), *r.rows->schema, fields)) return false;
  return true;
}

std::vector<int> Recordset::Bookmarks() const {
  const RecordsetImpl& r = *impl_;
  std::vector<int> marks;
  if (!r.open || !r.rows) return marks;
  marks.reserve(r.view.size());
  // In view order, so the result follows the current filter and sort.
  for (const int row : r.view)
    if (r.visible(row)) marks.push_back(row);
  return marks;
}

void Recordset::prefetch(int bookmark, int index, bool deep) const {
  const RecordsetImpl& r = *impl_;
  if (!r.open || !r.rows || bookmark < 0 || bookmark >= r.rows->rowCount() || index < 0 || index >= r.rows->fieldCount()) return;
  const com::Variant* cell = r.rows->row(bookmark) + index;
  // A shallow call fetches the cell itself. A deep call must read the cell to learn where its text
  // lies, so it pays off only when the cell has been fetched before.
  if (!deep) {
    __builtin_prefetch(cell);
  } else if (cell->metaType().id() == QMetaType::QString) {
    // The header (its count of shares, which a copy changes) and the first characters.
    const auto* text = reinterpret_cast<const char*>(static_cast<const QString*>(cell->constData())->constData());
    __builtin_prefetch(text - sizeof(QArrayData));
  }
}

// The bookmark is the row id. Deleted and cancelled rows are only flagged, never taken out of the
// store, so it stays right through sorting and filtering and also works in a clone.
com::Variant Recordset::Bookmark() const { return QVariant(impl_->currentRow()); }

void Recordset::setBookmark(const com::Variant& bookmark) {
  RecordsetImpl& r = *impl_;
  r.requireOpen();
  bool ok = false;
  const int row = bookmark.toInt(&ok);
  if (ok) {
    // Rows neither sorted, filtered nor deleted stand at their own index: no search for them.
    if (row >= 0 && row < static_cast<int>(r.view.size()) && r.view[row] == row && r.visible(row)) {
      r.finishPendingEdit();
      r.moveTo(row);
      return;
    }
    // Searches the view only, so a row that the filter hides raises just like an unknown one. The
    // pending edit is stored only once the row has been found.
    for (int i = 0; i < static_cast<int>(r.view.size()); ++i)
      if (r.view[i] == row && r.visible(row)) {
        r.finishPendingEdit();
        r.moveTo(i);
        return;
      }
  }
  err::raise(err::InvalidArgument, QStringLiteral("The bookmark '%1' is not a row of this recordset").arg(bookmark.toString()));
}

void Recordset::AddNew() {
  RecordsetImpl& r = *impl_;
  r.requireOpen();
  if (!r.writable()) err::raise(err::NotUpdatable, QStringLiteral("The recordset is read-only: AddNew is not allowed"));
  r.finishPendingEdit();
  const int nf = r.rows->fieldCount();
  // Cells and flags grow together here, which keeps the new row's id equal to the old row count.
  r.rows->cells.appendRow();
  r.rows->flags.push_back(0);
  const int row = r.rows->rowCount() - 1;
  // Goes to the end of the view without regard to filter or sort; the row takes its proper place,
  // or disappears, at the next rebuild.
  r.view.push_back(row);
  r.moveTo(static_cast<int>(r.view.size()) - 1);
  r.editMode = adEditAdd;
  r.editRow = row;
  // A row being added has no earlier values to keep: its original values are empty, and a
  // cancel drops the row.
  r.editBackup.clear();
  r.assigned.assign(nf, false);
}

void Recordset::AddNew(const QStringList& fieldNames, const QVariantList& values) {
  if (fieldNames.size() != values.size())
    err::raise(err::InvalidArgument, QStringLiteral("AddNew got %1 field names and %2 values").arg(fieldNames.size()).arg(values.size()));
  // Check the names before adding the row, so that a bad name adds nothing.
  for (const QString& n : fieldNames) Fields().Item(n);
  AddNew();
  try {
    for (int i = 0; i < fieldNames.size(); ++i) setValue(fieldNames[i], values[i]);
    Update();
  } catch (...) {
    // Also runs when Update itself failed, so a row that could not be inserted does not remain
    // half added.
    CancelUpdate();
    throw;
  }
}

void Recordset::AddCopy(const Recordset& source, const std::vector<std::pair<int, int>>& fields) {
  const detail::Cursor& from = *source.impl_;
  // Read before AddNew, so a source without a current row raises before anything is added. The id
  // is kept because AddNew may move the cursor when both are the same recordset.
  const int sourceRow = from.currentRow();
  const int sourceFields = from.rows->fieldCount();
  AddNew();
  RecordsetImpl& r = *impl_;
  try {
    const int nf = r.rows->fieldCount();
    // Both pointers are taken after AddNew: if the two recordsets share their rows, appending may
    // have moved the cells.
    const com::Variant* in = from.rows->row(sourceRow);
    com::Variant* out = r.rows->row(r.editRow);
    for (const auto& [i, j] : fields) {
      if (i < 0 || i >= sourceFields || j < 0 || j >= nf)
        err::raise(err::ItemNotFound, QStringLiteral("No field at position %1 or %2 to copy").arg(i).arg(j));
      detail::storeCell(out[j], in[i], r.rows->schema->fields[j], r.rows->schema->fits[j]);
      r.assigned[j] = true;
    }
    Update();
  } catch (...) {
    CancelUpdate();
    throw;
  }
}

namespace {

// An empty recordset built in memory that is given every field of every row of a source that
// nothing else reads (the same number of fields, each into its own place; the rows all there,
// as read) takes the source's store of values itself when every value stands as it is in its
// field. False, and nothing changed, otherwise.
bool takeWholeStore(detail::Cursor& from, detail::Cursor& to, const std::vector<std::pair<int, int>>& fields) {
  const int nf = to.rows->fieldCount();
  const int rows = from.rows->rowCount();
  if (to.rows->rowCount() != 0 || from.rows->fieldCount() != nf || static_cast<int>(fields.size()) != nf) return false;
  for (int i = 0; i < nf; ++i)
    if (fields[static_cast<std::size_t>(i)] != std::pair<int, int>(i, i)) return false;
  // A filtered view, a deleted row or pending batch changes mean that the store is not exactly the
  // rows to hand over.
  if (static_cast<int>(from.view.size()) != rows || !from.rows->originals.isEmpty()) return false;
  // A sorted source is refused too, since a swap of the stores would bring the rows over in stored
  // order instead of view order.
  for (int row = 0; row < rows; ++row)
    if (from.view[static_cast<std::size_t>(row)] != row || from.rows->flags[static_cast<std::size_t>(row)] != 0) return false;
  // Checked in full before anything is touched, so a refusal leaves the source complete for the
  // slower path.
  for (int row = 0; row < rows; ++row)
    if (!rowFits(from.rows->row(row), *to.rows->schema, fields)) return false;
  // After the swap the source's flags and view still describe rows that its cells no longer hold.
  // It must not be read again; the guard of the caller closes it.
  std::swap(to.rows->cells, from.rows->cells);
  to.rows->flags.assign(static_cast<std::size_t>(rows), 0);
  to.view.resize(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) to.view[static_cast<std::size_t>(row)] = row;
  to.moveTo(rows - 1);
  return true;
}

}  // namespace

namespace {

// The rows of `from` at `marks` (visible rows, checked by the caller) appended to the recordset
// built in memory `to`, each value moved when `take` and it stands as it is in its field.
void appendRowsOf(detail::Cursor& from, detail::Cursor& to, std::span<const int> marks,
                  const std::vector<std::pair<int, int>>& fields, bool take) {
  const std::vector<detail::FieldInfo>& targets = to.rows->schema->fields;
  const std::vector<detail::CellFit>& fits = to.rows->schema->fits;
  to.rows->flags.reserve(to.rows->flags.size() + marks.size());
  to.view.reserve(to.view.size() + marks.size());
  for (const int row : marks) {
    com::Variant* in = from.rows->row(row);
    com::Variant* out = to.rows->cells.appendRow();
    // The id of the new row, taken before its flag is pushed and the count goes up.
    const int added = to.rows->rowCount();
    to.rows->flags.push_back(0);
    try {
      for (const auto& [i, j] : fields) {
        if (take && fits[j].fits(in[i], targets[j])) {
          // The bytes move; the source keeps an Empty that has nothing to free.
          std::swap(out[j].data_ptr(), in[i].data_ptr());
        } else {
          detail::storeCell(out[j], in[i], targets[j], fits[j]);
        }
      }
    } catch (...) {
      // The cells cannot be taken back, so the unfinished row is hidden by its flag and kept out
      // of the view. Rows finished before it stay added, and the cursor goes to the last of them.
      to.rows->flags.back() |= detail::RowDiscarded;
      to.moveTo(static_cast<int>(to.view.size()) - 1);
      throw;
    }
    to.view.push_back(added);
  }
  to.moveTo(static_cast<int>(to.view.size()) - 1);
}

// Checks the field pairs before the first row is appended, so a bad position adds nothing.
void checkCopiedFields(const detail::Cursor& from, const detail::Cursor& to, const std::vector<std::pair<int, int>>& fields) {
  const int nf = to.rows->fieldCount();
  const int sourceFields = from.rows->fieldCount();
  for (const auto& [i, j] : fields)
    if (i < 0 || i >= sourceFields || j < 0 || j >= nf)
      err::raise(err::ItemNotFound, QStringLiteral("No field at position %1 or %2 to copy").arg(i).arg(j));
}

// The checks that an append of rows begins with; the guard closes the source when it ends.
auto beginAppend(Recordset& source, const detail::Cursor& from, const detail::Cursor& to) {
  // Comes before the guard is made, so this one error leaves the source open; closing it would
  // also close the recordset when both are the same.
  if (from.rows && from.rows == to.rows) err::raise(err::InvalidArgument, QStringLiteral("A recordset cannot take its own rows"));
  // Runs on errors as well as on success, so from here on the source ends up closed whatever
  // happens to the append.
  auto closeSource = qScopeGuard([&source] {
    if (source.isOpen()) source.Close();
  });
  from.requireOpen();
  to.requireOpen();
  // Moving the guard out hands over its duty, so the source is closed when the caller's scope
  // ends, not when this function returns.
  return closeSource;
}

}  // namespace

void Recordset::AppendRows(Recordset& source, const std::vector<std::pair<int, int>>& fields) {
  detail::Cursor& from = *source.impl_;
  RecordsetImpl& r = *impl_;
  const auto closeSource = beginAppend(source, from, r);
  if (!r.fabricated) {
    // Rows written to a database go one by one, as AddCopy writes them.
    for (source.MoveFirst(); !source.Eof(); source.MoveNext()) AddCopy(source, fields);
    return;
  }
  r.finishPendingEdit();
  checkCopiedFields(from, r, fields);
  // Nothing else reads these rows: their values move over instead of being copied.
  const bool take = source.impl_.use_count() == 1 && from.rows.use_count() == 1;
  if (take && takeWholeStore(from, r, fields)) return;
  std::vector<int> marks;
  marks.reserve(from.view.size());
  for (const int row : from.view)
    if (from.visible(row)) marks.push_back(row);
  appendRowsOf(from, r, marks, fields, take);
}

void Recordset::AppendRows(Recordset& source, std::span<const int> bookmarks,
                           const std::vector<std::pair<int, int>>& fields) {
  detail::Cursor& from = *source.impl_;
  RecordsetImpl& r = *impl_;
  const auto closeSource = beginAppend(source, from, r);
  const int rows = from.rows->rowCount();
  // Records which rows have been named. With bookmarks 3, 5, 3 a move would empty row 3 the first
  // time and append Empty cells the second, so a repeat forces copying.
  std::vector<bool> seen(static_cast<std::size_t>(rows), false);
  bool once = true;
  // All bookmarks are checked before the first append, so a bad one adds no rows.
  for (const int row : bookmarks) {
    if (row < 0 || row >= rows || !from.visible(row))
      err::raise(err::InvalidArgument, QStringLiteral("The bookmark '%1' is not a row of the source").arg(row));
    once = once && !seen[static_cast<std::size_t>(row)];
    seen[static_cast<std::size_t>(row)] = true;
  }
  if (!r.fabricated) {
    Recordset all = source.Clone();  // a clone's view holds every row, unfiltered
    for (const int row : bookmarks) {
      all.setBookmark(QVariant(row));
      AddCopy(all, fields);
    }
    return;
  }
  r.finishPendingEdit();
  checkCopiedFields(from, r, fields);
  appendRowsOf(from, r, bookmarks, fields, once && source.impl_.use_count() == 1 && from.rows.use_count() == 1);
}

void Recordset::AppendValues(std::span<const com::Variant* const> values) {
  RecordsetImpl& r = *impl_;
  r.requireOpen();
  const int nf = r.rows->fieldCount();
  // One entry per field is required. A null entry is allowed and leaves its cell Empty.
  if (static_cast<int>(values.size()) != nf)
    err::raise(err::InvalidArgument, QStringLiteral("AppendValues got %1 values for %2 fields").arg(values.size()).arg(nf));
  // Rows meant for a database go through AddNew and Update so that they are inserted or marked as
  // new.
  if (!r.fabricated) {
    AddNew();
    try {
      for (int i = 0; i < nf; ++i)
        if (const com::Variant* v = values[static_cast<std::size_t>(i)]) setValue(i, *v);
      Update();
    } catch (...) {
      CancelUpdate();
      throw;
    }
    return;
  }
  r.finishPendingEdit();
  const std::vector<detail::FieldInfo>& fields = r.rows->schema->fields;
  const std::vector<detail::CellFit>& fits = r.rows->schema->fits;
  // Each cell is made in its place at once: a value that stands as it is copied there, any
  // other converted into an Empty cell. A row that fails keeps Empty in the cells not yet made
  // and is stored as discarded.
  com::Variant* out = r.rows->cells.rawRow();
  std::size_t made = 0;  // the cells constructed so far
  try {
    for (std::size_t i = 0; i < static_cast<std::size_t>(nf); ++i) {
      const com::Variant* v = values[i];
      if (v && fits[i].fits(*v, fields[i])) {
        detail::constructCell(out + i, *v);
        made = i + 1;
      } else {
        new (out + i) com::Variant();
        // Advanced before the conversion, which may raise: the cell already exists by then, and
        // the cleanup must not construct it a second time.
        made = i + 1;
        if (v) detail::storeCell(out[i], *v, fields[i]);
      }
    }
  } catch (...) {
    // The rest of the raw row is filled so that commitRow takes over fully constructed cells. The
    // row is then flagged as discarded and stays out of the view.
    for (; made < static_cast<std::size_t>(nf); ++made) new (out + made) com::Variant();
    r.rows->cells.commitRow();
    r.rows->flags.push_back(detail::RowDiscarded);
    throw;
  }
  r.rows->cells.commitRow();
  r.rows->flags.push_back(0);
  r.view.push_back(r.rows->rowCount() - 1);
  r.moveTo(static_cast<int>(r.view.size()) - 1);
}

void Recordset::Update() {
  RecordsetImpl& r = *impl_;
  r.requireOpen();
  // Does nothing when no edit is pending, so calling Update twice is harmless.
  r.store();
}

void Recordset::CancelUpdate() {
  RecordsetImpl& r = *impl_;
  r.requireOpen();
  if (r.editMode == adEditAdd) {
    // The row stays in the store as discarded, because removing it would shift the ids of later
    // rows and break bookmarks and clones.
    r.rows->flags[r.editRow] |= detail::RowDiscarded;
    r.view.erase(std::remove(r.view.begin(), r.view.end(), r.editRow), r.view.end());
    // Goes to the last remaining row, not to the row that was current before AddNew.
    r.moveTo(static_cast<int>(r.view.size()) - 1);
    if (r.view.empty()) r.pos = -1;
  } else if (r.editMode == adEditInProgress) {
    // Puts the whole row back, so fields changed several times in this edit return to their values
    // from before it.
    std::copy(r.editBackup.begin(), r.editBackup.end(), r.rows->row(r.editRow));
  }
  r.editMode = adEditNone;
  r.editRow = -1;
  r.editBackup.clear();
  r.assigned.clear();
}

void Recordset::Delete() {
  RecordsetImpl& r = *impl_;
  if (!r.writable()) err::raise(err::NotUpdatable, QStringLiteral("The recordset is read-only: Delete is not allowed"));
  const int row = r.currentRow();
  // The row is not in the database yet, so deleting it is the same as cancelling the add.
  if (r.editMode == adEditAdd && r.editRow == row) {
    CancelUpdate();
    return;
  }
  // Undoes the pending change first: the DELETE compares with the values as read, and edited cells
  // would not match the stored row.
  if (r.editMode != adEditNone) CancelUpdate();
  const bool toDatabase = !r.fabricated && !r.batch();
  if (toDatabase) {
    std::vector<com::Variant> original(r.rows->row(row), r.rows->row(row) + r.rows->fieldCount());
    // Runs before any flag or view change, so a failed DELETE leaves the row in place and current.
    r.deleteRow(row, original);
  } else if (!r.fabricated && !(r.rows->flags[row] & detail::RowNew)) {
    // If the row was already changed in this batch, its first originals are kept, since the cells
    // now hold values the database does not have.
    if (!r.rows->originals.contains(row))
      r.rows->originals.insert(row, std::vector<com::Variant>(r.rows->row(row), r.rows->row(row) + r.rows->fieldCount()));
  }
  r.rows->flags[row] |= detail::RowDeleted;
  // Discarded tells UpdateBatch that nothing is left to do: the row lived in memory only, has just
  // been deleted in the database, or was never inserted.
  if (r.fabricated || toDatabase || (r.rows->flags[row] & detail::RowNew)) r.rows->flags[row] |= detail::RowDiscarded;
  // The following row slides into this position; onDeleted tells the moves that it has not been
  // visited yet.
  r.view.erase(r.view.begin() + r.pos);
  r.onDeleted = true;
}

void Recordset::UpdateBatch() {
  RecordsetImpl& r = *impl_;
  r.requireOpen();
  r.finishPendingEdit();
  if (r.fabricated) return;
  if (!r.connection.isOpen()) err::raise(err::InvalidConnection, QStringLiteral("UpdateBatch needs an active connection"));
  const int nf = r.rows->fieldCount();
  // Goes through the stored rows, not the view, so changes to rows that the filter now hides are
  // written too.
  for (int row = 0; row < r.rows->rowCount(); ++row) {
    std::uint8_t& fl = r.rows->flags[row];
    // The order of the tests matters: discarded comes first, so a new row that was deleted again
    // sends nothing, and deleted comes before modified, so a changed and then deleted row sends
    // only its DELETE.
    if (fl & detail::RowDiscarded) continue;
    if (fl & detail::RowDeleted) {
      r.deleteRow(row, r.rows->originals.value(row));
      // The marks of a row are cleared right after its own statement. If a later row raises, the
      // rows before it are not sent again by the next UpdateBatch.
      fl |= detail::RowDiscarded;
      r.rows->originals.remove(row);
    } else if (fl & detail::RowNew) {
      r.insertRow(row, true);
      fl &= ~detail::RowNew;
    } else if (fl & detail::RowModified) {
      const std::vector<com::Variant> original = r.rows->originals.value(row);
      std::vector<bool> changed(nf, false);
      const com::Variant* now = r.rows->row(row);
      // Compares the values instead of remembering assignments: a price taken from 5 to 6 and back
      // to 5 counts as unchanged. Empty and Null are compared separately, so a change between them
      // and a plain value is noticed.
      for (int i = 0; i < nf; ++i)
        changed[i] = !(original[i].isValid() == now[i].isValid() && original[i].isNull() == now[i].isNull() && original[i] == now[i]);
      r.updateRow(row, original, changed);
      fl &= ~detail::RowModified;
      r.rows->originals.remove(row);
    }
  }
}

int Recordset::EditMode() const { return impl_->editMode; }

void Recordset::setSort(const QString& sort) {
  RecordsetImpl& r = *impl_;
  if (r.open) {
    // Parsed before anything else changes, so a faulty text leaves the old sort, the pending edit
    // and the position as they were.
    std::vector<detail::SortKey> keys = detail::parseSort(sort, r.schema());
    r.finishPendingEdit();
    r.sort = std::move(keys);
    r.sortText = sort;
    r.rebuildView();
    return;
  }
  if (!r.pending->fields.empty()) detail::parseSort(sort, *r.pending);  // checked now when the fields are known
  r.sortText = sort;
}

QString Recordset::Sort() const { return impl_->sortText; }

void Recordset::setFilter(const QString& criteria) {
  RecordsetImpl& r = *impl_;
  const QString c = criteria.trimmed();
  if (r.open) {
    // An empty text or "0" removes the filter. Parsing comes first, so an error keeps the old
    // filter in force.
    std::unique_ptr<detail::FilterNode> f = c.isEmpty() || c == u"0" ? nullptr : detail::parseFilter(c, r.schema());
    r.finishPendingEdit();
    r.filter = std::move(f);
    r.filterText = r.filter ? criteria : QString();
    r.rebuildView();
    return;
  }
  if (!c.isEmpty() && !r.pending->fields.empty()) detail::parseFilter(c, *r.pending);
  r.filterText = c.isEmpty() || c == u"0" ? QString() : criteria;
}

void Recordset::setFilter(FilterGroupEnum) { setFilter(QString()); }
QString Recordset::Filter() const { return impl_->filterText; }

bool Recordset::Find(const QString& criteria, int skipRecords, int direction, const com::Variant& start) {
  RecordsetImpl& r = *impl_;
  r.requireOpen();
  r.finishPendingEdit();
  std::unique_ptr<detail::FilterNode> f = detail::parseFilter(criteria, r.schema());
  if (start.isValid()) setBookmark(start);
  const int n = static_cast<int>(r.view.size());
  const int step = direction == adSearchBackward ? -1 : 1;
  // After a delete the position is already the next row: a forward search begins there, a backward
  // one at the row before it.
  int p = r.onDeleted ? (step > 0 ? r.pos : r.pos - 1) : r.pos;
  if (p < 0 && step > 0) p = 0;
  if (p >= n && step < 0) p = n - 1;
  // With skipRecords 0 the current row itself is tested, so a loop over all matches must pass 1.
  // From position 2, a skip of 1 begins at 3 going forward and at 1 going backward.
  p += skipRecords * step;
  r.onDeleted = false;
  for (; p >= 0 && p < n; p += step) {
    const int row = r.view[p];
    if (r.visible(row) && detail::evaluate(*f, r.rows->row(row))) {
      r.pos = p;
      return true;
    }
  }
  // Without a match the cursor ends at EOF or BOF, depending on the direction, and the former row
  // is no longer current.
  r.pos = step > 0 ? n : -1;
  return false;
}

Recordset Recordset::Clone(int lockType) const {
  const RecordsetImpl& r = *impl_;
  r.requireOpen();
  Recordset c;
  RecordsetImpl& k = *c.impl_;
  k.cursorLocation = r.cursorLocation;
  k.cursorType = r.cursorType;
  k.lockType = lockType == adLockUnspecified ? r.lockType : lockType;
  k.maxRecords = r.maxRecords;
  k.updateCriteria = r.updateCriteria;
  // Ownership is not passed on: ownConnection stays false in the clone, so closing the clone
  // leaves its connection handle as it is.
  k.connection = r.connection;
  k.source = r.source;
  k.sql = r.sql;
  k.params = r.params;
  k.prepared = r.prepared;
  k.fabricated = r.fabricated;
  k.pending = r.pending;
  // Shared, not copied: edits and deletes made through either one show in both. While the clone
  // holds these rows, AppendRows copies values from them instead of moving.
  k.rows = r.rows;
  k.open = true;
  // No filter or sort was copied, so the clone begins on the first of all visible rows in stored
  // order.
  k.rebuildView();
  return c;
}

}  // namespace ado
