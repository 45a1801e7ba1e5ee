/*
 * Reads and writes the rows of a registration data table with SQL assembled at run time. A Table
 * fixes its checked name and its columns when it is constructed, and its methods build their
 * statements on these, with row values passed as parameters. No transaction is opened here, so
 * locking, taking, inserting and updating a row hold together only inside a transaction of the
 * caller. The free functions at the end work on a connection without a Table.
 */
#include "client/TOVCDataAnalysis/rowstore.h"

#include <QLoggingCategory>
#include <QStringList>

#include "platform/com/error.h"
#include "server/common/registration.h"

namespace TOVCDataAnalysis::rows {

using namespace Qt::StringLiterals;

namespace {
// Off unless asked for (QT_LOGGING_RULES): the look-ups that find no file column are expected.
Q_LOGGING_CATEGORY(lcRowStore, "sorvani.TOVCDataAnalysis.rows", QtInfoMsg)
}  // namespace

// The connection is kept by reference and must outlive the table. The condition 1 = 0 fetches no
// rows, only the description of the columns.
Table::Table(ado::Connection& c, const QString& name) : c_(c), quoted_(server::registration::checkedTable(c, name)) {
  ado::Recordset rs;
  rs.Open(u"SELECT * FROM "_s + quoted_ + u" WHERE 1 = 0"_s, c_, ado::adOpenStatic, ado::adLockReadOnly);
  const ado::Fields fields = rs.Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    const ado::Field f = fields.Item(i);
    // The size before the push is the position the column is about to get. Should two names differ
    // only in case, the first keeps the entry.
    index_.emplace(f.Name().toUpper(), columns_.size());
    columns_.push_back({f.Name(), f.Type(), f.DefinedSize()});
  }
}

const Column* Table::find(const QString& name) const {
  const auto it = index_.find(name.toUpper());
  return it == index_.end() ? nullptr : &columns_[it->second];
}

QString Table::key() const { return c_.dialect().quote(u"SeqNumber"_s); }

// The lock key is a hash of the table's name. Call this inside a transaction and before highest():
// otherwise two posts can read the same highest number, say 7, and both count on from it.
void Table::lockNumbering() {
  if (c_.isServer()) c_.ExecuteScalar(u"SELECT pg_advisory_xact_lock(hashtext(?))"_s, {quoted_});
}

// Test and change are one UPDATE, so the affected count tells who got the row. If two posts take
// active row 42, the first gets count 1 and true, the second finds JXActive 0 and gets false. A
// draft stays active, so it can be taken until its JXActive or JXDraft is cleared.
bool Table::take(std::int32_t seq, bool draft) {
  const qint64 taken =
      draft ? c_.Execute(u"UPDATE %1 SET JXActive = 1 WHERE %2 = ? AND JXActive <> 0 AND JXDraft <> 0"_s.arg(quoted_, key()),
                         {seq})
            : c_.Execute(u"UPDATE %1 SET JXActive = 0 WHERE %2 = ? AND JXActive <> 0"_s.arg(quoted_, key()), {seq});
  return taken == 1;
}

ado::Recordset Table::row(std::int32_t seq) {
  ado::Recordset rs;
  rs.Open(u"SELECT * FROM %1 WHERE %2 = ?"_s.arg(quoted_, key()), c_, ado::adOpenStatic, ado::adLockReadOnly, {seq});
  return rs;
}

// Names, marks and values are filled in one pass, which keeps each value under its own column. The
// row must hold at least one value.
std::int32_t Table::insert(const RowValues& row) {
  QStringList names, marks;
  ado::Params values;
  for (const auto& [upper, named] : row.all()) {
    names << c_.dialect().quote(named.first);
    marks << u"?"_s;
    values.add(named.second);
  }
  const std::int32_t n = com::longOf(c_.ExecuteScalar(
      u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(quoted_, names.join(u", "_s), marks.join(u", "_s)) + c_.dialect().returning(key()),
      values));
  if (n <= 0) throw com::Error::runtime(3021, u"The new row of the registration has no number"_s);
  return n;
}

void Table::update(const RowValues& row, std::int32_t seq) {
  // Without values the SET list would be empty and the statement invalid.
  if (row.empty()) return;
  QStringList names;
  ado::Params values;
  for (const auto& [upper, named] : row.all()) {
    names << c_.dialect().quote(named.first) + u" = ?"_s;
    values.add(named.second);
  }
  // Added last because the key's mark in the WHERE clause follows those of the SET list.
  values.add(seq);
  c_.Execute(u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(quoted_, names.join(u", "_s), key()), values);
}

qint64 Table::otherWorkflowRows(std::int32_t parent, std::int32_t row) {
  return qint64(com::toDouble(
      c_.ExecuteScalar(u"SELECT COUNT(*) FROM %1 WHERE JXParent = ? AND %2 <> ?"_s.arg(quoted_, key()), {parent, row})));
}

com::Variant Table::highest(const Column& col) {
  return c_.ExecuteScalar(u"SELECT MAX(%1) FROM %2"_s.arg(c_.dialect().quote(col.name), quoted_));
}

// MAX picks the highest SeqNumber should several rows be approved, and COALESCE turns no match
// into 0 instead of Null.
std::int32_t Table::approvedRow(const com::Variant& parent) {
  return com::longOf(c_.ExecuteScalar(
      u"SELECT COALESCE(MAX(%2), 0) FROM %1 WHERE JXParent = ? AND JXDynamicApproved <> 0"_s.arg(quoted_, key()), {parent}));
}

// Clears the flag on all rows of the workflow, so a newly approved row must be marked after this
// call, not before.
void Table::withdrawDynamicApproval(const com::Variant& parent) {
  c_.Execute(u"UPDATE %1 SET JXDynamicApproved = 0 WHERE JXParent = ? AND JXDynamicApproved <> 0"_s.arg(quoted_), {parent});
}

std::vector<std::int32_t> dataStructures(ado::Connection& c, std::int32_t folder) {
  ado::Recordset rs;
  rs.Open(u"SELECT SeqNumber FROM TOVDocument WHERE Folder = ? AND DocumentType = 2 ORDER BY SeqNumber DESC"_s, c,
          ado::adOpenStatic, ado::adLockReadOnly, {folder});
  std::vector<std::int32_t> out;
  for (; !rs.Eof(); rs.MoveNext()) out.push_back(com::longOf(rs.value(0)));
  return out;
}

// An empty vector means the file column exists but no row names the file, unlike nullopt. For
// element "Photo" both "Photo" and "PhotoORG" must pass the check. Errors of the row query itself
// are raised, not turned into nullopt.
std::optional<std::vector<std::int32_t>> rowsNaming(ado::Connection& c, const QString& table, const QString& element,
                                                    const QString& file) {
  QString column;
  try {
    column = server::registration::checkedColumn(c, table, element);
    server::registration::checkedColumn(c, table, element + u"ORG"_s);
  } catch (const com::Error& e) {
    // Not a file field of a registration table: no row names the file there.
    qCDebug(lcRowStore).noquote() << "no file column" << element << "in" << table << ":" << e.description();
    return std::nullopt;
  }
  ado::Recordset rs;
  rs.Open(u"SELECT SeqNumber FROM %1 WHERE %2 = ?"_s.arg(server::registration::checkedTable(c, table), column), c,
          ado::adOpenStatic, ado::adLockReadOnly, {file});
  std::vector<std::int32_t> out;
  for (; !rs.Eof(); rs.MoveNext()) out.push_back(com::longOf(rs.value(0)));
  return out;
}

}  // namespace TOVCDataAnalysis::rows
