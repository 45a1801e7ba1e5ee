// Fuzz target: the structured list query, built by a caller and run by a server. Each byte of the
// input is one step of the caller's building (a group around what it has, an In query over it, a
// further condition, a sort key, a limit ...); the query is then run on a small SQLite table. A
// query deeper than the limit is refused as it is built, so none is ever copied, released or
// written deeper than that.
#include "fuzz/driver.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "server/common/query.h"
#include "server/common/template/querysql.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

using server::Condition;
using server::Op;
using server::Query;

const QString& connectionString() {
  static QTemporaryDir dir;
  static const QString cs = [] {
    const QString s = QStringLiteral("Provider=SQLite;Data Source=") + QDir(dir.path()).filePath(QStringLiteral("query.db"));
    ado::Connection c(s);
    c.Execute(QStringLiteral("CREATE TABLE Rows (SeqNumber INTEGER PRIMARY KEY, Id TEXT, Created TIMESTAMP, Password TEXT)"));
    c.Execute(QStringLiteral("INSERT INTO Rows (SeqNumber, Id, Created) VALUES (1, 'kept', '2024-01-02 03:04:05'), (2, 'Ærø', NULL)"));
    c.Close();
    return s;
  }();
  return cs;
}

const server::ListShapes& shapes() {
  static const server::ListShapes s = {{QStringLiteral("Rows"), QStringLiteral("SELECT * FROM Rows")}};
  return s;
}

Query onRows() { return Query::shape(u"Rows"); }

// One step of the building; false when the caller's building was refused.
bool step(char b, Condition& c, Query& q) {
  try {
    switch (b) {
      case '(': c = Condition::all({c}); break;
      case '|': c = Condition::any({c, Condition::test(u"Id", Op::Contains, QStringLiteral("%_'"))}); break;
      case '&': c = Condition::all({c, Condition::test(u"SeqNumber", Op::Greater, 0)}); break;
      case 'I': c = Condition::in(u"SeqNumber", onRows().select({QStringLiteral("SeqNumber")}).where(c)); break;
      case 'n': c = Condition::test(u"Created", Op::IsNull); break;
      case 'N': c = Condition::test(u"Id", Op::Equal); break;               // a comparison with Null
      case 'p': c = Condition::test(u"Password", Op::Equal, QStringLiteral("x")); break;  // a secret column
      case '?': c = Condition::test(u"Missing", Op::Equal, 1); break;       // no such column
      case 'e': c = Condition::all({}); break;                              // an empty group
      case 'w': q.where(c); break;
      case 's': q.orderBy(u"Id", true); break;
      case 'l': q.limit(1); break;
      case '0': q.limit(0); break;
      case 'c': q.count(u"Number"); break;
      default: break;
    }
  } catch (const com::Error& e) {
    if (e.code() != 5) std::abort();
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Condition c = Condition::test(u"Id", Op::Equal, QStringLiteral("kept"));
  Query q = onRows();
  for (std::size_t i = 0; i < size; ++i)
    if (!step(static_cast<char>(data[i]), c, q)) break;
  q.where(c);
  if (c.nesting > server::kMaxQueryNesting || q.nesting() > server::kMaxQueryNesting) std::abort();
  const Query copy = q;  // a copy walks every level
  try {
    server::runQuery(copy, shapes(), connectionString());
  } catch (const com::Error&) {
  }
  return 0;
}

namespace fuzz {

std::vector<std::string> seeds() {
  // The last one nests 40,000 levels: refused at the ninth.
  return {"(w&sl", "I|(Iw", "nwc", "(((((((I", "pN?e0", std::string(40000, '(')};
}

std::vector<std::string> dictionary() { return {"(", "|", "&", "I", "w", "n", "N", "p", "?", "e", "s", "l", "0", "c"}; }

}  // namespace fuzz
