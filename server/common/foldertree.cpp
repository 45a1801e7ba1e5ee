// The folder-tree walks as recursive queries; the order is made from the parent links here, so
// the SQL stays the same on both engines.
#include "server/common/foldertree.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "server/common/recordsetkinds.h"

namespace server::foldertree {

Chain ancestors(const QString& connectionString, const QString& table, std::int32_t start,
                const QStringList& columns) {
  QString extra;
  for (const QString& c : columns) extra += QStringLiteral(", t.") + c;
  // UNION keeps each number once, so the recursion ends on a loop.
  const QString sql = QStringLiteral(
                          "WITH RECURSIVE chain(SeqNumber) AS (SELECT CAST(? AS INTEGER) UNION "
                          "SELECT up.Folder FROM chain JOIN %1 up ON up.SeqNumber = chain.SeqNumber) "
                          "SELECT t.SeqNumber, t.Folder%2 FROM chain JOIN %1 t ON t.SeqNumber = chain.SeqNumber")
                          .arg(table, extra);
  std::unordered_map<std::int32_t, ChainRow> found;
  ado::Recordset rs = open(Kind::Walk, sql, {start}, connectionString);
  for (; !rs.Eof(); rs.MoveNext()) {
    ChainRow row{com::longOf(rs.value(0)), com::longOf(rs.value(1)), {}};
    for (int i = 0; i < columns.size(); ++i) row.values.push_back(rs.value(i + 2));
    found.emplace(row.seqNumber, std::move(row));
  }
  Chain chain;
  std::unordered_set<std::int32_t> passed;
  std::int32_t n = start;
  for (;; n = chain.rows.back().parent) {
    if (!passed.insert(n).second) {
      chain.loops = true;
      break;
    }
    const auto it = found.find(n);
    if (it == found.end()) break;
    chain.rows.push_back(it->second);
  }
  chain.end = n;
  return chain;
}

namespace {

// The recursive part that both forms share: `below` holds each folder of the subtree once.
QString belowCte(const QString& table, bool withStart, const QString& placeholder) {
  const QString seed = withStart ? QStringLiteral("SeqNumber") : QStringLiteral("Folder");
  return QStringLiteral(
             "WITH RECURSIVE below(SeqNumber, Folder) AS (SELECT SeqNumber, Folder FROM %1 WHERE %2 = %3 "
             "UNION SELECT t.SeqNumber, t.Folder FROM below JOIN %1 t ON t.Folder = below.SeqNumber) ")
      .arg(table, seed, placeholder);
}

}  // namespace

QString subtreeStatement(const QString& table, bool withStart, const QString& placeholder) {
  return belowCte(table, withStart, placeholder) + QStringLiteral("SELECT SeqNumber FROM below");
}

std::vector<std::int32_t> subtree(const QString& connectionString, const QString& table, std::int32_t start,
                                  bool withStart) {
  const QString sql = belowCte(table, withStart, QStringLiteral("?")) +
                      QStringLiteral("SELECT SeqNumber, Folder FROM below ORDER BY SeqNumber");
  std::vector<std::int32_t> roots;
  std::unordered_map<std::int32_t, std::vector<std::int32_t>> children;  // each in SeqNumber order
  // Asked at the start of every search over a subtree: prepared once per connection.
  const ado::PreparedStatement statement(sql);
  const ado::Connection c(connectionString);
  ado::Recordset rs;
  rs.Open(statement, c, ado::adOpenForwardOnly, ado::adLockReadOnly, {start});
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::int32_t n = com::longOf(rs.value(0));
    const std::int32_t parent = com::longOf(rs.value(1));
    if (withStart ? n == start : parent == start) roots.push_back(n);
    children[parent].push_back(n);
  }
  // Depth first, each folder before its subfolders; a folder met again (a loop) is not entered.
  std::vector<std::int32_t> order;
  std::unordered_set<std::int32_t> walked;
  std::vector<std::int32_t> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    const std::int32_t n = stack.back();
    stack.pop_back();
    if (!walked.insert(n).second) continue;
    order.push_back(n);
    const auto it = children.find(n);
    if (it != children.end()) stack.insert(stack.end(), it->second.rbegin(), it->second.rend());
  }
  return order;
}

}  // namespace server::foldertree
