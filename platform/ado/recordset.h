// ADO's Recordset: rows held on the client with ordered, typed fields; the kinds the components use
// (forward-only, static, keyset, disconnected, built in memory), edits written back with bound
// statements, and ADO's Filter, Sort and Find on the held rows.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/field.h"
#include "platform/ado/types.h"
#include "platform/com/variant.h"

namespace ado {

class Command;

enum CursorTypeEnum {
  adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3
};
enum LockTypeEnum {
  adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3,
  adLockBatchOptimistic = 4
};
enum CursorLocationEnum { adUseServer = 2, adUseClient = 3 };
enum EditModeEnum { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2, adEditDelete = 4 };
enum PositionEnum { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };
enum SearchDirectionEnum { adSearchBackward = -1, adSearchForward = 1 };
enum BookmarkEnum { adBookmarkCurrent = 0, adBookmarkFirst = 1, adBookmarkLast = 2 };
enum FilterGroupEnum { adFilterNone = 0 };
// Which columns the WHERE of an optimistic UPDATE compares with their values as read.
enum UpdateCriteriaEnum {
  adCriteriaKey = 0,       // the key columns only
  adCriteriaAllCols = 1,   // every column of the table that the recordset read
  adCriteriaUpdCols = 2,   // the key and the changed columns (ADO's default)
};

// A Recordset is a handle with shared state: copies refer to the same recordset (same rows, same
// current row), as COM references do, so passing one between tiers costs a pointer copy. Clone()
// gives a second, independent current row (and no filter) over the same rows. A default-
// constructed Recordset is a new, closed recordset ("New ADODB.Recordset"). It belongs to one
// thread at a time.
//
// Every kind holds its rows on the client once opened (at most MaxRecords of them); the cursor
// type does not restrict moves. The kinds differ in what they may do:
//   - adLockReadOnly (the default): no edits (err::NotUpdatable);
//   - adLockOptimistic / adLockPessimistic on an open connection: AddNew/Update/Delete are written
//     at once (INSERT ... RETURNING, UPDATE/DELETE with an optimistic WHERE, see Update());
//   - adLockBatchOptimistic, or any updatable recordset after disconnect(): edits stay in memory
//     until UpdateBatch() on a connection;
//   - built in memory (Fields().Append, then Open()): edits stay in memory.
// Rows keep the source's column order (SELECT * gives the table's order).
class Recordset {
 public:
  Recordset();
  ~Recordset();
  Recordset(const Recordset&) = default;
  Recordset& operator=(const Recordset&) = default;

  // --- Properties set before Open ---
  void setCursorLocation(int location);
  int CursorLocation() const;
  void setCursorType(int type);
  int CursorType() const;
  void setLockType(int type);
  int LockType() const;
  void setMaxRecords(int n);  // 0: all rows
  int MaxRecords() const;
  void setUpdateCriteria(int criteria);  // UpdateCriteriaEnum, default adCriteriaUpdCols
  void setActiveConnection(const Connection& c);
  void setActiveConnection(const QString& connectionString);  // a connection of its own

  // --- Opening ---
  // Runs `source` (a SELECT, or a bare table name, which reads "SELECT * FROM name") on c with
  // the bound values. cursorType/lockType -1 keep the properties set before. Sort and Filter set
  // before Open apply once the rows are read. Raises err::ObjectOpen when open, the engine's
  // mapped error (with the statement) otherwise; on error the recordset stays closed.
  void Open(const QString& source, const Connection& c, int cursorType = adOpenUnspecified,
            int lockType = adLockUnspecified, const Params& params = {});
  // The same on a connection of its own, opened from the string; it lives as long as the
  // recordset stays connected.
  void Open(const QString& source, const QString& connectionString, int cursorType = adOpenUnspecified,
            int lockType = adLockUnspecified, const Params& params = {});
  // Runs the command (text or stored query, with its parameters) on its connection.
  void Open(const Command& command, int cursorType = adOpenUnspecified, int lockType = adLockUnspecified);
  // Runs the prepared statement on c as the first form runs its text (connection.h,
  // PreparedStatement: on PostgreSQL by its name; MaxRecords keeps the first rows read). Requery
  // runs it so again.
  void Open(const PreparedStatement& statement, const Connection& c, int cursorType = adOpenUnspecified,
            int lockType = adLockUnspecified, const Params& params = {});
  // Opens a recordset built in memory from the appended fields, without rows.
  void Open();
  void Close();
  bool isOpen() const;
  int State() const { return isOpen() ? adStateOpen : adStateClosed; }
  // Reads the rows again with the same source and values; the filter and sort stay.
  void Requery();
  // ActiveConnection = Nothing: the rows stay, and so do edits (kept in memory from now on).
  void disconnect();
  bool isConnected() const;
  Connection ActiveConnection() const;  // a closed Connection when disconnected
  QString Source() const;

  // --- Fields ---
  ado::Fields Fields() const;
  Field operator[](int index) const;
  Field operator[](const QString& name) const;
  // Shorthands for Fields().Item(name).Value() and .setValue(v).
  com::Variant value(const QString& name) const;
  com::Variant value(int index) const;
  // Fields().Item(index).valueRef(): the held value without a copy, for a caller that only reads it.
  const com::Variant& valueRef(int index) const;
  // The held values of the current row in field order, as valueRef reads them, without a copy;
  // empty when there is no current row (BOF, EOF, a deleted row, closed). For a caller that reads
  // many fields of each row.
  std::span<const com::Variant> currentValues() const;
  // A hint that field `index` of the row of `bookmark` (as Bookmark gives it) is read soon: its
  // memory, and with `deep` a text's characters, are fetched ahead. Nothing for a row or a field
  // that is not there. For a caller that walks many rows, a few rows ahead of the one it reads.
  void prefetch(int bookmark, int index, bool deep = false) const;
  // The held value of field `index` in the row of `bookmark` without moving to it, as valueRef
  // reads it there, whatever the filter; nullptr when the recordset is closed, the row is
  // deleted or not there, or the field is not there (a move to the row says why).
  const com::Variant* cellAt(int bookmark, int index) const;
  // The held values of the row of `bookmark`, one per field in the fields' order, as cellAt reads
  // them; nullptr where cellAt gives nullptr for every field. For a caller that reads several
  // fields of each row.
  const com::Variant* rowAt(int bookmark) const;
  // The bookmarks of every row from the first to the last, in the order MoveFirst and MoveNext
  // reach them (sort, filter and deletes as they stand), without a move; none when closed.
  std::vector<int> Bookmarks() const;
  void setValue(const QString& name, const com::Variant& v);
  void setValue(int index, const com::Variant& v);
  // Whether field `index` would hold `v` as it stands (setValue and AppendValues keep it without
  // a conversion); false when the recordset is closed or has no such field.
  bool holdsAsItStands(int index, const com::Variant& v) const;
  // The same for the values of `source` in its rows of `bookmarks`: each pair names a field of
  // source and the field of this recordset that would hold its value. False when either
  // recordset is closed or a row or field is not there.
  bool holdsAsTheyStand(const Recordset& source, std::span<const int> bookmarks,
                        std::span<const std::pair<int, int>> fields) const;

  // --- Position ---
  // ADO's BOF and EOF (EOF is a C macro, hence the spelling).
  bool Bof() const;
  bool Eof() const;
  void MoveFirst();
  void MoveLast();
  void MoveNext();      // raises err::NoCurrentRecord when already at EOF
  void MovePrevious();  // raises err::NoCurrentRecord when already at BOF
  // Moves n rows from the current row (or from the bookmark start), stopping at BOF or EOF.
  void Move(int n, const com::Variant& start = com::Variant());
  // A move with an edit in progress stores it first (Update), as ADO does.
  int RecordCount() const;           // rows that the filter lets through (all that were read)
  int AbsolutePosition() const;      // 1-based, or adPosBOF / adPosEOF / adPosUnknown
  void setAbsolutePosition(int position);
  // The current row's bookmark: stable across Sort, Filter and Clone of this recordset.
  com::Variant Bookmark() const;
  void setBookmark(const com::Variant& bookmark);  // raises err::InvalidArgument when unknown

  // --- Editing ---
  // Adds a row at the end and makes it current; its fields hold Empty. With fields/values, sets
  // them and stores the row at once.
  void AddNew();
  void AddNew(const QStringList& fieldNames, const QVariantList& values);
  // AddNew with fields set from the current row of `source`, each pair naming (source field,
  // field of this recordset), then Update: a value already of the field's type and form is copied
  // as it stands, any other converted as setValue converts it. Raises as those do (and
  // err::NoCurrentRecord when source has no current row); a row that fails is not added.
  void AddCopy(const Recordset& source, const std::vector<std::pair<int, int>>& fields);
  // Every row of `source` that its view holds, in that order, added as AddCopy adds each one, and
  // source closed afterwards (also when a row fails: the rows before it stay added). In a
  // recordset built in memory the rows go in at once; when no other handle or clone reads the
  // source's rows, their values are moved over rather than copied. Raises as AddCopy does, and
  // err::InvalidArgument for a source that shares this recordset's rows.
  void AppendRows(Recordset& source, const std::vector<std::pair<int, int>>& fields);
  // The same for the rows of `source` at `bookmarks` (its Bookmark() values), in that order,
  // whatever its view holds; values are moved only when, besides, no bookmark stands twice.
  // Raises err::InvalidArgument, before any row is added, for a bookmark that is no row of source.
  void AppendRows(Recordset& source, std::span<const int> bookmarks, const std::vector<std::pair<int, int>>& fields);
  // A row added at the end, one value per field in the fields' order (nullptr: Empty), each
  // stored as setValue stores it, and the row stored at once: AddNew, setValue of every value
  // given, Update, in one step, for a caller that fills many rows from values it holds. Raises as
  // those do, and err::InvalidArgument for a count of values other than the fields'; a row that
  // fails is not added.
  void AppendValues(std::span<const com::Variant* const> values);
  // Stores the edit of the current row. A new row is inserted with the fields that were given a
  // value (the others take their defaults) and read back whole, so an auto-increment SeqNumber,
  // defaults and stored forms are in the fields afterwards. A changed row is written with
  //   UPDATE t SET changed... WHERE <key = as read> AND <criteria columns IS NOT DISTINCT FROM as read>
  // and when no row was written, raises err::RowDeleted (3619) when the key no longer exists
  // and err::RowChanged (3640) when it exists with other values: the servers turn these into
  // 1005 and 1006. Engine errors are mapped (duplicate key 3631, Null in a required column 3361,
  // too long 3617); after an error the edit stays pending (CancelUpdate discards it).
  void Update();
  void CancelUpdate();
  // Deletes the current row (at once when connected and not batch: DELETE ... WHERE key; raises
  // err::RowDeleted when it was already gone). The row leaves the view; the position stays on
  // it until a move (reading its fields raises err::NoCurrentRecord).
  void Delete();
  // Writes every pending insert, change and delete to the active connection (batch mode and
  // disconnected recordsets that were given a connection again), in row order.
  void UpdateBatch();
  int EditMode() const;

  // --- Sort, Filter, Find ---
  // "Col [ASC|DESC], Col2 [ASC|DESC]": a stable sort of the rows that are held, text without
  // regard to case, Null first ascending. Empty string: the order as read. Raises
  // err::InvalidArgument for a malformed text and err::ItemNotFound naming an unknown column;
  // the previous sort then stays. After a sort the first row is current.
  void setSort(const QString& sort);
  QString Sort() const;
  // ADO's filter criteria:
  //   criteria := term { (AND | OR) term }      AND binds tighter than OR
  //   term     := "(" criteria ")" | NOT term | Field op value | Field [NOT] LIKE 'pattern'
  //               | Field IS [NOT] Null
  //   op       := = <> != < > <= >=
  //   value    := 'text' or "text" (the quote doubled inside: 'O''Brien') | #date# (yyyy-MM-dd
  //               [HH:mm[:ss]], MM/dd/yyyy [HH:mm[:ss]], MM-dd-yyyy, dd.MM.yyyy) | number | Null
  //               | True | False
  //   Field    := a name, or [a name]
  // Keywords in any case. A value is converted to the field's type as ADO does ('5' for a
  // number field, '2024-02-01' for a date field, 1/0 for a Boolean field).
  // LIKE takes * or % for any run of characters (anywhere in the pattern); every other
  // character, _ included, stands for itself. Text compares without regard to case, folding
  // all six languages' letters.
  // Null: "Field = Null" / "Field IS Null" keep Null values only (never Empty), "Field <> Null"
  // the others. Any other comparison with a Null field is unknown, NOT of unknown stays unknown
  // (SQL's three values), and only rows whose criteria are true pass (so LIKE '%%' keeps every
  // row whose field holds a value).
  // Empty string (or adFilterNone) shows all rows again. Raises err::InvalidArgument with the
  // position of the error for a malformed text and err::ItemNotFound naming an unknown column;
  // the previous filter then stays. After a filter the first row that passes is current.
  void setFilter(const QString& criteria);
  void setFilter(FilterGroupEnum none);
  QString Filter() const;
  // Moves to the next row (from the current one, or from start, after skipRecords) where the
  // single comparison `criteria` holds ("Name = 'x'", "SeqNumber > 5", "Id LIKE 'a*'"); at EOF
  // (BOF backwards) when none does. Returns whether a row was found.
  bool Find(const QString& criteria, int skipRecords = 0, int direction = adSearchForward,
            const com::Variant& start = com::Variant());

  Recordset Clone(int lockType = adLockUnspecified) const;

 private:
  // Open of source's text, or of the prepared statement `prepared` (its number, 0 none).
  void open(const QString& source, const Connection& c, int cursorType, int lockType, const Params& params,
            quint64 prepared);
  std::shared_ptr<struct RecordsetImpl> impl_;
  friend struct RecordsetImpl;
};

}  // namespace ado
