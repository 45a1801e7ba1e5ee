// Statements with bound values, and their form in an sSQL argument (a small JSON object whose
// values carry their type, so that a date stays a date and a number a number).
#include "server/TOVSDocument/boundstatement.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace TOVSDocument {
namespace {

// Assembles SELECT statements whose values stay apart from their text, and carries them through
// JSON and back. Everything rests on one rule: the n-th question mark outside quotes belongs to
// the n-th entry of the value list. A statement is built with sql, bind and where, written out by
// argument, checked and rebuilt by fromArgument, and given numbered names by namedText and
// namedParams. The steps that look into the SQL go through scan, so they agree on what is quoted.
constexpr auto kMarker = "boundStatement";

[[noreturn]] void refuse(const QString& why) {
  throw com::Error::runtime(com::vb::InvalidProcedureCall, QStringLiteral("The list statement was refused: ") + why);
}

// The order of the tests matters: doubles are caught before the general numeric branch, whose
// toLongLong would cost 2.5 its fraction. Empty and Null share one tag, so an Empty value comes
// back as Null.
QJsonObject encode(const QVariant& v) {
  QJsonObject o;
  if (com::isEmpty(v) || com::isNull(v)) {
    o[u"t"] = QStringLiteral("null");
  } else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
    o[u"t"] = QStringLiteral("date");
    o[u"v"] = com::wholeSeconds(v.toDateTime()).toString(Qt::ISODate);
  } else if (v.typeId() == QMetaType::Bool) {
    o[u"t"] = QStringLiteral("bool");
    o[u"v"] = v.toBool();
  } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
    o[u"t"] = QStringLiteral("double");
    o[u"v"] = v.toDouble();
  } else if (com::isNumericType(v)) {
    o[u"t"] = QStringLiteral("long");
    // Digits in a string keep a 64-bit number exact, where a double holds whole numbers exactly
    // only up to 2^53.
    o[u"v"] = QString::number(v.toLongLong());
  } else {
    o[u"t"] = QStringLiteral("text");
    o[u"v"] = v.toString();
  }
  return o;
}

// The tag and the JSON kind must both fit; a mismatch, an unknown tag, an invalid date or a number
// such as "12a" falls through to the refusal at the end.
QVariant decode(const QJsonValue& j) {
  const QJsonObject o = j.toObject();
  const QString t = o.value(u"t").toString();
  const QJsonValue v = o.value(u"v");
  if (t == u"null") return com::Null();
  if (t == u"text" && v.isString()) return v.toString();
  if (t == u"bool" && v.isBool()) return v.toBool();
  if (t == u"double" && v.isDouble()) return v.toDouble();
  if (t == u"long" && v.isString()) {
    bool ok = false;
    const qlonglong n = v.toString().toLongLong(&ok);
    // A number that fits 32 bits comes back as int, a larger one as 64-bit: 2147483647 is an int,
    // 2147483648 is not.
    if (ok) return n >= INT32_MIN && n <= INT32_MAX ? QVariant(static_cast<int>(n)) : QVariant(n);
  }
  if (t == u"date" && v.isString()) {
    const QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODate);
    if (d.isValid()) return d;
  }
  refuse(QStringLiteral("a value of the statement is malformed"));
}

// Calls visit(i, c) for every character of the SQL that stands outside quoted literals and
// identifiers, with the depth of parentheses it stands at.
template <typename Visit>
void scan(const QString& sql, Visit visit) {
  QChar quote;
  int depth = 0;
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar c = sql[i];
    if (!quote.isNull()) {
      // A doubled quote closes the literal and reopens it at once, so the question mark in 'it''s
      // ?' stays hidden.
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u'\'' || c == u'"') {
      quote = c;
      continue;
    }
    // The depth changes before the visit, so an opening parenthesis is reported at its inner depth
    // and a closing one at the outer depth.
    if (c == u'(') ++depth;
    if (c == u')') --depth;
    visit(i, c, depth);
  }
  if (!quote.isNull()) refuse(QStringLiteral("a quoted text does not end"));
}

// The number of placeholders; refuses a second statement and comments, which no statement of
// ours holds.
int placeholders(const QString& sql) {
  int n = 0;
  scan(sql, [&](qsizetype i, QChar c, int) {
    if (c == u'?') {
      ++n;
    } else if (c == u';') {
      // A closing semicolon followed only by white space is accepted.
      if (!sql.mid(i + 1).trimmed().isEmpty()) refuse(QStringLiteral("it holds more than one statement"));
    } else if ((c == u'-' && sql.mid(i, 2) == u"--") || (c == u'/' && sql.mid(i, 2) == u"/*")) {
      refuse(QStringLiteral("it holds a comment"));
    }
  });
  return n;
}

// Where the statement's own ORDER BY begins (outside parentheses), or its end.
qsizetype orderByAt(const QString& sql) {
  // Depth 0 skips the ORDER BY of a subquery or a window function, and the test of the character
  // before it skips a longer word that ends in "order". The two words must be one space apart.
  qsizetype at = sql.size();
  scan(sql, [&](qsizetype i, QChar c, int depth) {
    if (depth == 0 && (c == u'O' || c == u'o') && sql.mid(i, 8).compare(QLatin1String("ORDER BY"), Qt::CaseInsensitive) == 0 &&
        (i == 0 || !sql[i - 1].isLetterOrNumber()))
      at = i;
  });
  return at;
}

}  // namespace

BoundStatement& BoundStatement::sql(QStringView text) {
  text_ += text;
  return *this;
}

BoundStatement& BoundStatement::bind(const QVariant& value) {
  text_ += u'?';
  values_.append(value);
  return *this;
}

BoundStatement& BoundStatement::where(QStringView condition, const QVariantList& values) {
  const qsizetype at = orderByAt(text_);
  const QString head = text_.left(at);
  // The values of the head's placeholders stay in front of the condition's.
  int before = 0;
  scan(head, [&](qsizetype, QChar c, int) { before += c == u'?' ? 1 : 0; });
  // The parentheses keep an OR inside the condition from escaping the AND in front of it.
  const QString joined = (head.contains(QLatin1String("WHERE"), Qt::CaseSensitive) ? QStringLiteral(" AND (")
                                                                                   : QStringLiteral(" WHERE (")) +
                         condition.toString() + QStringLiteral(") ");
  text_.insert(at, joined);
  // With "WHERE Stage = ? ORDER BY Name" holding 2, a condition "Id = ?" with 7 finds one mark in
  // the head, so 7 goes in at index 1 and the values read 2, 7, as the marks do.
  for (int i = 0; i < values.size(); ++i) values_.insert(before + i, values[i]);
  return *this;
}

QString BoundStatement::argument() const {
  QJsonArray values;
  for (const QVariant& v : values_) values.append(encode(v));
  QJsonObject o;
  o[QLatin1String(kMarker)] = 1;
  o[u"sql"] = text_;
  o[u"values"] = values;
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

BoundStatement BoundStatement::fromArgument(const QString& sSQL) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(sSQL.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().contains(QLatin1String(kMarker)))
    refuse(QStringLiteral("it is plain SQL text; the statement must be built with its values bound"));
  const QJsonObject o = doc.object();
  BoundStatement s;
  s.text_ = o.value(u"sql").toString();
  const QString head = s.text_.trimmed().left(6).toUpper();
  if (head != u"SELECT" && !head.startsWith(u"WITH")) refuse(QStringLiteral("it is not a SELECT statement"));
  for (const QJsonValue& v : o.value(u"values").toArray()) s.values_.append(decode(v));
  // The count also runs the checks for comments and a second statement, so this call does more
  // than compare two numbers.
  if (placeholders(s.text_) != s.values_.size())
    refuse(QStringLiteral("its placeholders and its values do not match"));
  return s;
}

QString BoundStatement::namedText() const {
  QString out = text_;
  QList<qsizetype> marks;
  scan(text_, [&](qsizetype i, QChar c, int) {
    if (c == u'?') marks << i;
  });
  // Replacing from the last mark to the first keeps the remaining positions valid, since ":sv1" is
  // longer than the "?" it replaces.
  for (qsizetype k = marks.size(); k-- > 0;) out.replace(marks[k], 1, QStringLiteral(":sv%1").arg(k + 1));
  return out;
}

ado::Params BoundStatement::namedParams() const {
  ado::Params p;
  // The numbering starts at 1 and must match the names that namedText writes.
  for (int i = 0; i < values_.size(); ++i) p.bind(QStringLiteral("sv%1").arg(i + 1), values_[i]);
  return p;
}

}  // namespace TOVSDocument
