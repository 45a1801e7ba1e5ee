// Writing and running the SQL of list queries. The source becomes a derived table `q` whose
// columns are read first (a statement that returns no row), so that every name of the query is
// checked against what the source really gives; values are bound as :qv1, :qv2 ... beside the
// named query's own parameters.
#include "server/common/template/querysql.h"

#include <algorithm>

#include "platform/ado/dialect.h"
#include "platform/ado/types.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/schema/namedquery.h"
#include "server/common/template/rows.h"

namespace server {
namespace {

// Writes one SELECT for a list query and runs it. runQuery() gives readOnlyList() a function that
// creates a Writer; the Writer wraps the source as the derived table q, reads its columns, then
// writes the select list, conditions, order and limit against them. Values are collected in the
// Writer while the text is written, so params() is complete only once statement() has returned.
// What breaks a rule leaves through refuse() as an exception, before the list itself is opened.
[[noreturn]] void refuse(const QString& why) {
  throw com::Error::runtime(com::vb::InvalidProcedureCall, QStringLiteral("The list query was refused: ") + why);
}

bool isTextType(int type) {
  switch (type) {
    case ado::adBSTR: case ado::adChar: case ado::adWChar: case ado::adVarChar: case ado::adLongVarChar:
    case ado::adVarWChar: case ado::adLongVarWChar:
      return true;
    default:
      return false;
  }
}

bool isDateType(int type) { return type == ado::adDate || type == ado::adDBDate || type == ado::adDBTimeStamp; }

// Judges by the first six characters after trimming, so text that opens with a comment or a
// parenthesis does not count. WITH is shorter than six letters, hence the prefix test: "WITH a AS
// ..." gives the head "WITH A".
bool isRowQuery(const QString& sql) {
  const QString head = sql.trimmed().left(6).toUpper();
  return head == u"SELECT" || head.startsWith(u"WITH");
}

struct Column {
  QString name;
  int type = 0;
};

// A source as a derived table: its SQL, the parameters that SQL takes, and its columns.
struct Source {
  QString sql;
  std::vector<std::pair<QString, com::Variant>> params;
  std::vector<Column> columns;

  // Finds a column without regard to case and returns it as the source spells it; callers quote
  // that spelling, not the text of the query. secretAllowed is true for the column list and false
  // for conditions and sort keys, because the rows that match, or their order, would tell
  // something about a value even when it is blanked in the result.
  const Column& column(const QString& name, bool secretAllowed) const {
    for (const Column& c : columns) {
      if (c.name.compare(name, Qt::CaseInsensitive) != 0) continue;
      if (!secretAllowed && isSecretColumn(c.name)) refuse(QStringLiteral("the column %1 cannot be tested or sorted on").arg(name));
      return c;
    }
    refuse(QStringLiteral("the list has no column \"%1\"").arg(name));
  }
};

class Writer {
 public:
  Writer(const ado::Connection& c, const ListShapes& shapes) : c_(c), d_(c.dialect()), shapes_(shapes) {}

  QString statement(const Query& q, const QueryRun& run) {
    // The source comes first because everything after it is checked against its columns. Numbers
    // then follow the order of writing: with two compared values, one value in run.extra and a
    // limit, these become qv1, qv2, qv3 and qv4.
    const Source s = source(q, run.user, true);
    QString sql = select(q, s);
    QStringList where = conditions(q, s);
    // Both sides arrive closed: condition() puts a group in parentheses and positionalToNamed()
    // does the same for the extra condition, so an OR inside either cannot widen the joined WHERE.
    if (!run.extra.empty()) where << positionalToNamed(run.extra);
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    QStringList order;
    for (const SortKey& k : q.sortKeys()) {
      const Column& col = s.column(k.column, false);
      const QString expr = QStringLiteral("q.") + d_.quote(col.name);
      order << (isTextType(col.type) ? d_.orderNoCase(expr) : expr) + (k.descending ? QStringLiteral(" DESC") : QString());
    }
    if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    if (const std::optional<int> n = q.rowLimit()) {
      if (*n < 1) refuse(QStringLiteral("a limit must be 1 or more"));
      sql += QStringLiteral(" LIMIT ") + bind(*n);
    }
    return sql;
  }

  ado::Params params() const {
    ado::Params p;
    for (const auto& [name, v] : sourceParams_) p.bind(name, v);
    for (const auto& [name, v] : values_) p.bind(name, v);
    return p;
  }

 private:
  QString bind(const QVariant& v) {
    // The name is taken before the value is appended, since the size of values_ is the counter:
    // with two values held, the third becomes qv3 and ":qv3" goes into the text.
    const QString name = QStringLiteral("qv%1").arg(values_.size() + 1);
    values_.emplace_back(name, v);
    return u':' + name;
  }

  // The member's own condition, written with `?`, in the named form of this statement.
  QString positionalToNamed(const SqlCondition& extra) {
    QString out;
    int next = 0;
    bool quoted = false;
    for (const QChar ch : extra.sql) {
      // A doubled quote flips the flag twice, so the question mark in 'it''s ?' stays literal
      // text, while the one in "a = ?" takes the next entry of extra.params.
      if (ch == u'\'') quoted = !quoted;
      if (ch == u'?' && !quoted) {
        out += bind(extra.params.value(next++));
        continue;
      }
      out += ch;
    }
    return u'(' + out + u')';
  }

  // Resolves the query's name to SQL, from the registry or from shapes_, and reads its columns.
  // This happens for the query of an In condition as well, so each nested source costs one more
  // describing statement. outer is false for such a query.
  Source source(const Query& q, std::int32_t user, bool outer) {
    Source s;
    if (q.source() == Query::Source::Named) {
      named(q, user, outer, s);
    } else {
      const auto it = std::find_if(shapes_.begin(), shapes_.end(), [&](const ListShape& shape) {
        return shape.name.compare(q.name(), Qt::CaseInsensitive) == 0;
      });
      if (it == shapes_.end()) refuse(QStringLiteral("there is no list \"%1\"").arg(q.name()));
      if (!q.parameters().empty()) refuse(QStringLiteral("the list %1 takes no parameters").arg(it->name));
      s.sql = it->sql;
    }
    describe(s);
    return s;
  }

  void named(const Query& q, std::int32_t user, bool outer, Source& s) {
    const schema::NamedQueries& registry = schema::NamedQueries::instance();
    const schema::NamedQuery* nq = registry.find(q.name());
    // A stored statement that is not a row query gets the same refusal as a name that does not
    // exist.
    if (!nq || !isRowQuery(nq->text(c_.engine())))
      refuse(QStringLiteral("there is no list query named \"%1\"").arg(q.name()));
    for (const auto& [name, value] : q.parameters()) {
      const bool declared = std::any_of(nq->parameters.begin(), nq->parameters.end(), [&](const ado::Parameter& p) {
        return p.name.compare(name, Qt::CaseInsensitive) == 0;
      });
      if (!declared) refuse(QStringLiteral("the query %1 has no parameter %2").arg(nq->name, name));
    }
    // Bound by name in one statement: a query with parameters stands only at the top.
    if (!outer && !nq->parameters.empty())
      refuse(QStringLiteral("the query %1 takes parameters and cannot give the values of a condition").arg(nq->name));
    // Each declared parameter must end up with a value: the caller's own comes first, UserNumber
    // falls back to a user other than 0, and anything else is refused. The declared spelling of
    // the name is bound, not the caller's.
    for (const ado::Parameter& p : nq->parameters) {
      const auto given = std::find_if(q.parameters().begin(), q.parameters().end(), [&](const auto& v) {
        return v.first.compare(p.name, Qt::CaseInsensitive) == 0;
      });
      if (given != q.parameters().end()) {
        s.params.emplace_back(p.name, given->second);
      } else if (p.name.compare(QLatin1String("UserNumber"), Qt::CaseInsensitive) == 0 && user != 0) {
        s.params.emplace_back(p.name, user);
      } else {
        refuse(QStringLiteral("the query %1 needs the parameter %2").arg(nq->name, p.name));
      }
    }
    s.sql = registry.statement(nq->name, c_.engine());
    // s.params serves describe(), which runs the source alone; sourceParams_ keeps the same pairs
    // for the final statement.
    for (const auto& p : s.params) sourceParams_.push_back(p);
  }

  // The columns of the source, from a statement that returns none of its rows.
  void describe(Source& s) {
    ado::Params p;
    // The source's SQL still holds its placeholders here, so they need their values although no
    // row can come back.
    for (const auto& [name, v] : s.params) p.bind(name, v);
    ado::Recordset rs;
    rs.setCursorLocation(ado::adUseClient);
    rs.Open(QStringLiteral("SELECT * FROM (") + s.sql + QStringLiteral(") q WHERE 1 = 0"), c_, ado::adOpenStatic,
            ado::adLockReadOnly, p);
    for (const ado::Field f : rs.Fields()) s.columns.push_back({f.Name(), f.Type()});
    rs.Close();
  }

  QString select(const Query& q, const Source& s) {
    QString what;
    // A count alias takes precedence: the query's column list is then neither written nor checked.
    // The alias matches no column of the source, so it has to pass as an identifier before it is
    // quoted into the text.
    if (!q.countAlias().isEmpty()) {
      if (!ado::Dialect::isValidIdentifier(q.countAlias())) refuse(QStringLiteral("\"%1\" is not a name").arg(q.countAlias()));
      what = QStringLiteral("COUNT(*) AS ") + d_.quote(q.countAlias());
    } else if (q.columns().isEmpty()) {
      what = QStringLiteral("q.*");
    } else {
      QStringList cols;
      for (const QString& name : q.columns()) cols << QStringLiteral("q.") + d_.quote(s.column(name, true).name);
      what = cols.join(QStringLiteral(", "));
    }
    return QStringLiteral("SELECT ") + what + QStringLiteral(" FROM (") + s.sql + QStringLiteral(") q");
  }

  QStringList conditions(const Query& q, const Source& s) {
    QStringList out;
    for (const Condition& c : q.conditions()) out << condition(c, s);
    return out;
  }

  // One more level of a group or an In query while it is written.
  struct Nesting {
    // A reference to the Writer's depth_, so the level is given back when the function holding it
    // returns: groups side by side do not add up, only those inside one another. An In condition
    // inside one group reaches depth 2. When the constructor refuses, its destructor does not run
    // and the count stays raised, but the exception also ends the work of that Writer.
    int& depth;
    explicit Nesting(int& d) : depth(d) {
      if (++depth > kMaxQueryNesting)
        refuse(QStringLiteral("groups of conditions and In queries are nested deeper than %1 levels").arg(kMaxQueryNesting));
    }
    ~Nesting() { --depth; }
  };

  // Groups recurse: their parts are written first, then joined and closed in parentheses, so that
  // a group stands as one term in whatever contains it. A test writes the column's quoted name
  // into the text and sends its value through bind().
  QString condition(const Condition& c, const Source& s) {
    if (c.kind != Condition::Kind::Test) {
      const Nesting level(depth_);
      if (c.parts.empty()) refuse(QStringLiteral("a group of conditions is empty"));
      QStringList parts;
      for (const Condition& p : c.parts) parts << condition(p, s);
      return u'(' + parts.join(c.kind == Condition::Kind::All ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + u')';
    }
    const Column& col = s.column(c.column, false);
    const QString expr = QStringLiteral("q.") + d_.quote(col.name);
    const bool blank = com::isNull(c.value) || com::isEmpty(c.value);
    // These three do not use c.value, so they are handled before the check that refuses a blank
    // one; after it, an IsNull test without a value would be refused.
    switch (c.op) {
      case Op::IsNull: return expr + QStringLiteral(" IS NULL");
      case Op::IsNotNull: return expr + QStringLiteral(" IS NOT NULL");
      case Op::In: return expr + QStringLiteral(" IN (") + oneColumn(c) + u')';
      default: break;
    }
    if (blank) refuse(QStringLiteral("the condition on %1 compares with Null; test IsNull instead").arg(col.name));
    // Equality ignores case only when value and column are both text. A number against a text
    // column, or text against a number column, is compared with plain = or <>.
    const bool text = c.value.typeId() == QMetaType::QString && isTextType(col.type);
    switch (c.op) {
      case Op::Equal: return text ? d_.equalsNoCase(expr, bind(c.value)) : expr + QStringLiteral(" = ") + bind(c.value);
      case Op::NotEqual:
        return text ? QStringLiteral("NOT (") + d_.equalsNoCase(expr, bind(c.value)) + u')'
                    : expr + QStringLiteral(" <> ") + bind(c.value);
      case Op::Less: return expr + QStringLiteral(" < ") + bind(c.value);
      case Op::LessOrEqual: return expr + QStringLiteral(" <= ") + bind(c.value);
      case Op::Greater: return expr + QStringLiteral(" > ") + bind(c.value);
      case Op::GreaterOrEqual: return expr + QStringLiteral(" >= ") + bind(c.value);
      case Op::Contains: {
        // LIKE works on text, so dates and other types are converted first, and the value is taken
        // as text whatever its type: the number 12 is looked for as "12".
        const QString target = isTextType(col.type) ? expr : isDateType(col.type) ? d_.asDateText(expr) : d_.asText(expr);
        return d_.like(target, bind(ado::Dialect::likePattern(c.value.toString(), true, true)), false);
      }
      default: break;
    }
    refuse(QStringLiteral("the condition on %1 has an unknown operator").arg(col.name));
  }

  // The values of an In condition: the one column of its query, written in this statement.
  QString oneColumn(const Condition& c) {
    const Nesting level(depth_);
    if (!c.subquery) refuse(QStringLiteral("the condition on %1 has no query").arg(c.column));
    const Query& q = *c.subquery;
    // An empty column list, which select() would write as q.*, is refused even when the source has
    // just one column.
    if (q.columns().size() != 1 || !q.countAlias().isEmpty() || q.rowLimit() || !q.sortKeys().empty())
      refuse(QStringLiteral("the query of the condition on %1 must give exactly one column").arg(c.column));
    // User 0 has no effect here, since with outer false a named query that declares parameters is
    // refused. The inner table is called q too; SQL takes the nearest q, so the inner conditions
    // test the inner source. Their values go into the same values_, and the numbering runs on.
    const Source s = source(q, 0, false);
    QString sql = select(q, s);
    const QStringList where = conditions(q, s);
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return sql;
  }

  const ado::Connection& c_;
  const ado::Dialect& d_;
  const ListShapes& shapes_;
  std::vector<std::pair<QString, com::Variant>> sourceParams_;
  // Kept apart from sourceParams_ because bind() numbers by the size of this list.
  std::vector<std::pair<QString, com::Variant>> values_;
  int depth_ = 0;
};

}  // namespace

bool isSecretColumn(const QString& name) { return name.contains(QLatin1String("password"), Qt::CaseInsensitive); }

ado::Recordset blankSecretColumns(ado::Recordset rs) {
  if (!rs.isOpen()) return rs;
  QStringList secret;
  for (const ado::Field f : rs.Fields())
    if (isSecretColumn(f.Name())) secret << f.Name();
  return secret.isEmpty() ? rs : blankSecrets(rs, secret);
}

ado::Recordset readOnlyList(const QString& connectionString,
                            const std::function<void(const ado::Connection&, ado::Recordset&)>& open) {
  ado::Connection c(connectionString);
  ado::Recordset rs;
  {
    ado::ReadOnlyScope readOnly(c);
    // Must be set before the rows are opened: only a client-side recordset keeps its rows once
    // disconnect() has cut it from the connection. The block ends the read-only scope while c
    // still exists.
    rs.setCursorLocation(ado::adUseClient);
    open(c, rs);
    rs.disconnect();
  }
  return blankSecretColumns(rs);
}

ado::Recordset runQuery(const Query& q, const ListShapes& shapes, const QString& connectionString,
                        const QueryRun& run) {
  return readOnlyList(connectionString, [&](const ado::Connection& c, ado::Recordset& rs) {
    Writer w(c, shapes);
    // Written in a step of its own because C++ does not fix the order in which arguments are
    // evaluated: with statement() inside the Open call, params() could run before any value was
    // bound.
    const QString sql = w.statement(q, run);
    rs.Open(sql, c, ado::adOpenUnspecified, ado::adLockUnspecified, w.params());
  });
}

}  // namespace server
