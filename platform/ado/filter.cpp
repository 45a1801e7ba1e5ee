// ADO's Filter criteria and Sort text on held rows: a small tokenizer, a recursive-descent
// parser (nesting bounded, chains flat) that checks every field name against the recordset, and
// an evaluator that compares as ADO does (text without regard to case, Null matching nothing
// but "= Null").
#include "platform/ado/filter.h"

#include <algorithm>
#include <QLoggingCategory>
#include <QStringView>
#include <cmath>

namespace ado::detail {
namespace {

// The rows a criterion passes over, one line each; off unless asked for (they are many).
Q_LOGGING_CATEGORY(lcFilter, "sorvani.ado.filter", QtInfoMsg)

enum class Tok { End, LParen, RParen, Text, Date, Number, Name, Op, Comma };

// One lexical unit of a criterion or sort text. Quotes, # signs and brackets are already stripped
// from text, so kind alone tells the name [Age] from the literal 'Age'. pos is 0-based and marks
// where the token starts, for error messages.
struct Token {
  Tok kind = Tok::End;
  QString text;  // the name, literal or operator
  qsizetype pos = 0;
};

[[noreturn]] void malformed(const QString& what, const QString& criteria, qsizetype pos, const char* kind) {
  // The position is shown 1-based. what and criteria go in through one arg() call because the
  // criteria may hold % wildcards followed by digits, which a further arg() call would take for
  // markers.
  err::raise(err::InvalidArgument, QStringLiteral("Malformed %1 at position %2 (%3): \"%4\"")
                                       .arg(QLatin1String(kind)).arg(pos + 1).arg(what, criteria));
}

// Cuts the text into tokens with one token of look-ahead: peek() shows the current one and take()
// returns it and reads the next. The constructor already reads the first, so it can raise, and a
// lexical error is reported as soon as the token before it is taken. The text is held by reference
// and must outlive the lexer.
class Lexer {
 public:
  Lexer(const QString& s, const char* kind) : s_(s), kind_(kind) { advance(); }
  const Token& peek() const { return tok_; }
  Token take() {
    Token t = tok_;
    advance();
    return t;
  }
  [[noreturn]] void fail(const QString& what) const { malformed(what, s_, tok_.pos, kind_); }

 private:
  void advance() {
    const qsizetype n = s_.size();
    while (i_ < n && s_[i_].isSpace()) ++i_;
    // The token is reset to kind End before the end test, so reading past the end keeps giving
    // End, with pos at the length of the text.
    tok_ = Token{};
    tok_.pos = i_;
    if (i_ >= n) return;
    const QChar c = s_[i_];
    if (c == u'(' || c == u')' || c == u',') {
      tok_.kind = c == u'(' ? Tok::LParen : (c == u')' ? Tok::RParen : Tok::Comma);
      tok_.text = QString(c);
      ++i_;
      return;
    }
    if (c == u'\'' || c == u'"') {
      const QChar q = c;
      ++i_;
      QString text;
      while (true) {
        if (i_ >= n) malformed(QStringLiteral("a text without its closing quote"), s_, tok_.pos, kind_);
        if (s_[i_] == q) {
          // A doubled quote stands for one quote in the text: 'O''Neil' gives O'Neil. The other
          // kind of quote needs no doubling.
          if (i_ + 1 < n && s_[i_ + 1] == q) {
            text += q;
            i_ += 2;
            continue;
          }
          ++i_;
          break;
        }
        text += s_[i_++];
      }
      tok_.kind = Tok::Text;
      tok_.text = text;
      return;
    }
    // The text between the # signs is not checked here; parseFilterDate() does that once the
    // parser has accepted a value at this place.
    if (c == u'#') {
      const qsizetype end = s_.indexOf(u'#', i_ + 1);
      if (end < 0) malformed(QStringLiteral("a date without its closing #"), s_, tok_.pos, kind_);
      tok_.kind = Tok::Date;
      tok_.text = s_.mid(i_ + 1, end - i_ - 1).trimmed();
      i_ = end + 1;
      return;
    }
    if (c == u'[') {
      const qsizetype end = s_.indexOf(u']', i_ + 1);
      if (end < 0) malformed(QStringLiteral("a [name] without its closing ]"), s_, tok_.pos, kind_);
      tok_.kind = Tok::Name;
      tok_.text = s_.mid(i_ + 1, end - i_ - 1);
      i_ = end + 1;
      return;
    }
    if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
      QString op(c);
      ++i_;
      // Takes a second character for <=, >=, !=, == and <>. The parser refuses ==, and a lone ! is
      // refused just below.
      if (i_ < n && (s_[i_] == u'=' || (c == u'<' && s_[i_] == u'>'))) op += s_[i_++];
      if (op == u"!") malformed(QStringLiteral("'!'"), s_, tok_.pos, kind_);
      if (op == u"!=") op = QStringLiteral("<>");
      tok_.kind = Tok::Op;
      tok_.text = op;
      return;
    }
    // A sign belongs to the number only when a digit or a point follows directly, so -5 is one
    // token. There is no arithmetic here: 5-3 reads as the two numbers 5 and -3, which the grammar
    // then refuses.
    const bool sign = (c == u'-' || c == u'+') && i_ + 1 < n && (s_[i_ + 1].isDigit() || s_[i_ + 1] == u'.');
    if (c.isDigit() || sign || (c == u'.' && i_ + 1 < n && s_[i_ + 1].isDigit())) {
      qsizetype j = i_ + (sign ? 1 : 0);
      while (j < n && (s_[j].isDigit() || s_[j] == u'.')) ++j;
      // The exponent is taken only when a digit follows the e and its optional sign. For 1e5 that
      // gives the whole text; for 1e the scan stops before the e, and the letter test below
      // refuses it.
      if (j < n && (s_[j] == u'e' || s_[j] == u'E')) {
        qsizetype k = j + 1;
        if (k < n && (s_[k] == u'+' || s_[k] == u'-')) ++k;
        if (k < n && s_[k].isDigit()) {
          j = k;
          while (j < n && s_[j].isDigit()) ++j;
        }
      }
      tok_.kind = Tok::Number;
      tok_.text = s_.mid(i_, j - i_);
      i_ = j;
      // Refuses 12abc as a whole rather than splitting it into the number 12 and a name abc.
      if (i_ < n && (s_[i_].isLetter() || s_[i_] == u'_'))
        malformed(QStringLiteral("'%1'").arg(tok_.text + s_[i_]), s_, tok_.pos, kind_);
      return;
    }
    if (c.isLetter() || c == u'_') {
      qsizetype j = i_;
      while (j < n && (s_[j].isLetterOrNumber() || s_[j] == u'_' || s_[j] == u'.')) ++j;
      tok_.kind = Tok::Name;
      tok_.text = s_.mid(i_, j - i_);
      i_ = j;
      return;
    }
    malformed(QStringLiteral("the character '%1'").arg(c), s_, tok_.pos, kind_);
  }

  const QString& s_;
  const char* kind_;
  qsizetype i_ = 0;
  Token tok_;
};

// Keywords come out of the lexer as plain names and are recognised here, without regard to case,
// where the grammar expects them. A quoted 'and' has the kind Text and so cannot be taken for the
// connective.
bool isWord(const Token& t, const char* w) {
  return t.kind == Tok::Name && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

// The kinds of value a field compares as.
enum class Kind { Text, Number, Boolean, Date, Other };

// Chooses how literals for a field are converted. A GUID counts as text because its value is held
// as a string; binary and other remaining types become Other, whose literals stay unconverted.
Kind kindOf(int type) {
  if (isTextType(type) || type == adGUID) return Kind::Text;
  switch (type) {
    case adBoolean: return Kind::Boolean;
    case adDate: case adDBDate: case adDBTime: case adDBTimeStamp: return Kind::Date;
    case adSmallInt: case adInteger: case adSingle: case adDouble: case adCurrency: case adDecimal:
    case adTinyInt: case adUnsignedTinyInt: case adBigInt: case adNumeric:
      return Kind::Number;
    default: return Kind::Other;
  }
}

// Returns an invalid QDateTime when no form fits, and the callers turn that into an error naming
// the text. The first form that fits the whole string wins, and the separator decides the order of
// day and month: 03/04/2024 and 03-04-2024 are March 4, 03.04.2024 is April 3.
QDateTime parseFilterDate(const QString& text) {
  const QString s = text.trimmed();
  static const char* const kForms[] = {
      "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd",
      "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy HH:mm",    "MM/dd/yyyy",       "M/d/yyyy H:mm:ss",
      "M/d/yyyy",            "MM-dd-yyyy HH:mm:ss", "MM-dd-yyyy",       "dd.MM.yyyy HH:mm:ss",
      "dd.MM.yyyy",          "d.M.yyyy"};
  for (const char* f : kForms) {
    const QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f));
    if (dt.isValid()) return dt;
  }
  return {};
}

// Recursive descent from the weakest binding to the strongest: orExpr, andExpr, unary, comparison.
// So A=1 OR B=2 AND C=3 becomes an Or of A=1 and an And of the other two. The criteria and the
// schema are held by reference and must live until parse() returns; errors are raised, so no
// partial tree comes back.
class Parser {
 public:
  Parser(const QString& s, const Schema& schema) : lex_(s, "filter"), s_(s), schema_(schema) {}

  std::unique_ptr<FilterNode> parse() {
    if (lex_.peek().kind == Tok::End) lex_.fail(QStringLiteral("an empty criterion"));
    auto n = orExpr();
    // Text left over after a full criterion, such as a stray ')', is an error; otherwise the rest
    // of the filter would be ignored.
    if (lex_.peek().kind != Tok::End) lex_.fail(QStringLiteral("'%1' after a complete criterion").arg(lex_.peek().text));
    return n;
  }

 private:
  // A chain of terms joined by one connective, as one node holding them all.
  template <typename Term>
  std::unique_ptr<FilterNode> chain(FilterNode::Kind kind, const char* word, Term term) {
    auto first = (this->*term)();
    // A single term is returned without a wrapper. A=1 OR B=2 OR C=3 gives one Or node with three
    // operands, so a long chain adds neither tree depth nor recursion.
    if (!isWord(lex_.peek(), word)) return first;
    auto n = std::make_unique<FilterNode>();
    n->kind = kind;
    n->operands.push_back(std::move(first));
    while (isWord(lex_.peek(), word)) {
      lex_.take();
      n->operands.push_back((this->*term)());
    }
    return n;
  }

  std::unique_ptr<FilterNode> orExpr() { return chain(FilterNode::Or, "OR", &Parser::andExpr); }
  std::unique_ptr<FilterNode> andExpr() { return chain(FilterNode::And, "AND", &Parser::unary); }

  // One more level of parentheses or NOT, refused past the limit.
  struct Nesting {
    Parser& p;
    // Counts levels that are open at the same time: the destructor lowers the count when unary()
    // returns, so (A=1) AND (B=2) reaches depth 1, not 2. Since unary() calls itself for NOT and
    // for parentheses, the limit bounds the stack used here, in eval3() and by the tree.
    explicit Nesting(Parser& parser) : p(parser) {
      if (++p.depth_ > kMaxFilterNesting)
        p.lex_.fail(QStringLiteral("parentheses and NOT nested deeper than %1 levels").arg(kMaxFilterNesting));
    }
    ~Nesting() { --p.depth_; }
  };

  std::unique_ptr<FilterNode> unary() {
    // NOT applies to the next unary alone and so binds tighter than AND: NOT A=1 AND B=2 means
    // (NOT A=1) AND B=2.
    if (isWord(lex_.peek(), "NOT")) {
      Nesting level(*this);
      lex_.take();
      return wrapNot(unary());
    }
    if (lex_.peek().kind == Tok::LParen) {
      Nesting level(*this);
      lex_.take();
      auto n = orExpr();
      if (lex_.peek().kind != Tok::RParen) lex_.fail(QStringLiteral("a missing ')'"));
      lex_.take();
      return n;
    }
    return comparison();
  }

  std::unique_ptr<FilterNode> comparison() {
    // A copy, not a reference: take() overwrites the lexer's current token, while the name is
    // still needed for the look-up and the message.
    const Token name = lex_.peek();
    if (name.kind != Tok::Name || isWord(name, "AND") || isWord(name, "OR"))
      lex_.fail(name.kind == Tok::End ? QStringLiteral("the end where a field name was expected")
                                      : QStringLiteral("'%1' where a field name was expected").arg(name.text));
    lex_.take();
    // The name is resolved to a column index once, here, so evaluation needs no look-up by name.
    // The tree therefore fits rows laid out by this same schema.
    const int field = schema_.find(name.text);
    if (field < 0)
      err::raise(err::ItemNotFound, QStringLiteral("The filter names '%1', which is not a field of the recordset: \"%2\"")
                                        .arg(name.text, s_));
    auto n = std::make_unique<FilterNode>();
    n->field = field;
    const Kind kind = kindOf(schema_.fields[field].type);
    bool negate = false;
    if (isWord(lex_.peek(), "NOT")) {  // Field NOT LIKE 'x'
      lex_.take();
      negate = true;
      if (!isWord(lex_.peek(), "LIKE")) lex_.fail(QStringLiteral("NOT without LIKE after a field"));
    }
    if (isWord(lex_.peek(), "LIKE")) {
      lex_.take();
      const Token v = lex_.take();
      if (v.kind != Tok::Text && v.kind != Tok::Number)
        malformed(QStringLiteral("LIKE without a quoted pattern"), s_, v.pos, "filter");
      n->kind = FilterNode::Like;
      n->pattern = v.text;
      // NOT LIKE is built as Not over Like. A Null field makes the Like unknown and the Not leaves
      // it unknown, so such a row passes neither LIKE nor NOT LIKE.
      return negate ? wrapNot(std::move(n)) : std::move(n);
    }
    if (isWord(lex_.peek(), "IS")) {
      lex_.take();
      bool isNot = false;
      if (isWord(lex_.peek(), "NOT")) {
        lex_.take();
        isNot = true;
      }
      if (!isWord(lex_.peek(), "NULL")) lex_.fail(QStringLiteral("IS without Null"));
      lex_.take();
      n->kind = isNot ? FilterNode::IsNotNull : FilterNode::IsNull;
      return n;
    }
    const Token op = lex_.take();
    if (op.kind != Tok::Op) malformed(op.kind == Tok::End ? QStringLiteral("the end where an operator was expected")
                                                          : QStringLiteral("'%1' where an operator was expected").arg(op.text),
                                      s_, op.pos, "filter");
    if (op.text == u"=") n->op = FilterNode::Eq;
    else if (op.text == u"<>") n->op = FilterNode::Ne;
    else if (op.text == u"<") n->op = FilterNode::Lt;
    else if (op.text == u">") n->op = FilterNode::Gt;
    else if (op.text == u"<=" || op.text == u"=<") n->op = FilterNode::Le;
    else if (op.text == u">=" || op.text == u"=>") n->op = FilterNode::Ge;
    else malformed(QStringLiteral("the operator '%1'").arg(op.text), s_, op.pos, "filter");
    const Token v = lex_.take();
    switch (v.kind) {
      case Tok::Name:
        if (isWord(v, "NULL")) {
          // "= Null" becomes a test for Null instead of a comparison, which would be unknown for
          // every row. Null with an ordering operator has no meaning and is refused.
          if (n->op == FilterNode::Eq) n->kind = FilterNode::IsNull;
          else if (n->op == FilterNode::Ne) n->kind = FilterNode::IsNotNull;
          else malformed(QStringLiteral("Null with '%1'").arg(op.text), s_, v.pos, "filter");
          return n;
        }
        if (isWord(v, "TRUE") || isWord(v, "FALSE")) {
          n->value = literal(QVariant(isWord(v, "TRUE")), kind, v);
          break;
        }
        // malformed() does not return, so control cannot run on into the Text case.
        malformed(QStringLiteral("'%1' where a value was expected (text goes in quotes)").arg(v.text), s_, v.pos, "filter");
      case Tok::Text: n->value = literal(QVariant(v.text), kind, v); break;
      case Tok::Number: {
        bool ok = false;
        const double d = v.text.toDouble(&ok);
        if (!ok) malformed(QStringLiteral("the number '%1'").arg(v.text), s_, v.pos, "filter");
        n->value = literal(QVariant(d), kind, v);
        break;
      }
      case Tok::Date: {
        const QDateTime dt = parseFilterDate(v.text);
        if (!dt.isValid()) malformed(QStringLiteral("the date #%1#").arg(v.text), s_, v.pos, "filter");
        n->value = literal(QVariant(dt), kind, v);
        break;
      }
      default:
        malformed(v.kind == Tok::End ? QStringLiteral("the end where a value was expected")
                                     : QStringLiteral("'%1' where a value was expected").arg(v.text),
                  s_, v.pos, "filter");
    }
    n->kind = FilterNode::Compare;
    return n;
  }

  static std::unique_ptr<FilterNode> wrapNot(std::unique_ptr<FilterNode> inner) {
    auto n = std::make_unique<FilterNode>();
    n->kind = FilterNode::Not;
    n->operands.push_back(std::move(inner));
    return n;
  }

  // The literal made into what the field compares as, as ADO converts it to the field's type.
  com::Variant literal(const com::Variant& v, Kind kind, const Token& t) {
    switch (kind) {
      case Kind::Text:
        // A date literal against a text field is compared in the yyyy-MM-dd HH:mm:ss form.
        return QVariant(v.metaType().id() == QMetaType::QDateTime ? Dialect::dateText(v.toDateTime()) : com::format(v));
      case Kind::Boolean:
        if (v.metaType().id() == QMetaType::Bool) return v;
        // Any number but 0 counts as true, while quoted text must be true, false, 1, -1 or 0. So 2
        // is accepted and '2' is refused.
        if (v.metaType().id() == QMetaType::Double) return QVariant(v.toDouble() != 0.0);
        if (v.metaType().id() == QMetaType::QString) {
          const QString s = v.toString().trimmed();
          if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == u"-1" || s == u"1") return QVariant(true);
          if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s == u"0") return QVariant(false);
        }
        malformed(QStringLiteral("'%1' for a Boolean field").arg(t.text), s_, t.pos, "filter");
      case Kind::Number:
        // True becomes 1, not VB's -1, so Flag = TRUE on a number field matches a stored 1.
        if (v.metaType().id() == QMetaType::Bool) return QVariant(v.toBool() ? 1.0 : 0.0);
        if (v.metaType().id() == QMetaType::QString) {
          if (!com::isNumeric(v)) malformed(QStringLiteral("'%1' for a number field").arg(t.text), s_, t.pos, "filter");
          return QVariant(com::toDouble(v));
        }
        return v;
      case Kind::Date:
        if (v.metaType().id() == QMetaType::QString) {
          QDateTime dt = parseFilterDate(v.toString());
          if (!dt.isValid()) malformed(QStringLiteral("'%1' for a date field").arg(t.text), s_, t.pos, "filter");
          return QVariant(dt);
        }
        // A plain number is read as an OLE date, in days from 1899-12-30: 2 is 1900-01-01.
        if (v.metaType().id() == QMetaType::Double) return QVariant(com::fromOleDate(v.toDouble()));
        return v;
      default: return v;
    }
  }

  Lexer lex_;
  const QString& s_;
  const Schema& schema_;
  int depth_ = 0;
};

// Text order without regard to case, as QString::compare(..., Qt::CaseInsensitive) gives it, with
// the ASCII letters folded inline (that compare folds every character through Qt's tables).
int compareNoCase(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  const char16_t* x = reinterpret_cast<const char16_t*>(a.data());
  const char16_t* y = reinterpret_cast<const char16_t*>(b.data());
  for (qsizetype i = 0; i < n; ++i) {
    char16_t p = x[i], q = y[i];
    // Equal units need no folding, which is the usual path through a common prefix.
    if (p == q) continue;
    if (p < 128 && q < 128) {
      // Folding to lower case decides where the signs between the two alphabets sort: '_' (95)
      // comes before 'Z', which is compared as 'z' (122).
      if (p >= 'A' && p <= 'Z') p += 32;
      if (q >= 'A' && q <= 'Z') q += 32;
      if (p != q) return p < q ? -1 : 1;
      continue;
    }
    // Outside ASCII (or a surrogate): Qt's own comparison of the rest.
    const int c = QStringView(x + i, a.size() - i).compare(QStringView(y + i, b.size() - i), Qt::CaseInsensitive);
    // The rest decides the whole result, lengths included, since all units before i were found
    // equal.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // One text is a prefix of the other here, and the shorter sorts first: "Ann" before "Anna".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A number held in a variant, without the conversions' checks; false when it holds none.
inline bool plainNumber(const com::Variant& v, double& out) {
  switch (v.metaType().id()) {
    case QMetaType::Int: out = *static_cast<const int*>(v.constData()); return true;
    case QMetaType::Double: out = *static_cast<const double*>(v.constData()); return true;
    case QMetaType::LongLong: out = static_cast<double>(*static_cast<const qlonglong*>(v.constData())); return true;
    case QMetaType::Short: out = *static_cast<const short*>(v.constData()); return true;
    case QMetaType::UChar: out = *static_cast<const uchar*>(v.constData()); return true;
    case QMetaType::Float: out = *static_cast<const float*>(v.constData()); return true;
    default: return false;
  }
}

// The pointer leads into the variant itself and holds while that variant lives unchanged. Null
// means that the variant holds another type.
inline const QString* asString(const com::Variant& v) {
  return v.metaType().id() == QMetaType::QString ? static_cast<const QString*>(v.constData()) : nullptr;
}

// Turns a three-way result into the operator's answer: with c = -1, the operators Ne, Lt and Le
// hold.
bool compareHolds(FilterNode::Op op, int c) {
  switch (op) {
    case FilterNode::Eq: return c == 0;
    case FilterNode::Ne: return c != 0;
    case FilterNode::Lt: return c < 0;
    case FilterNode::Gt: return c > 0;
    case FilterNode::Le: return c <= 0;
    case FilterNode::Ge: return c >= 0;
  }
  return false;
}

}  // namespace

FilterNode::~FilterNode() {
  // Each node taken off the list has its operands moved onto it first, so no destructor here
  // ever frees more than one level.
  if (operands.empty()) return;
  std::vector<std::unique_ptr<FilterNode>> pending = std::move(operands);
  while (!pending.empty()) {
    std::unique_ptr<FilterNode> n = std::move(pending.back());
    pending.pop_back();
    for (auto& o : n->operands) pending.push_back(std::move(o));
    // The moved-from pointers are dropped so that n dies with an empty list and its destructor
    // leaves at the first test.
    n->operands.clear();
  }
}

// The tree owns copies of its patterns and values, so criteria may go away afterwards. It keeps
// column indices, however, and must be parsed again if the recordset's fields change.
std::unique_ptr<FilterNode> parseFilter(const QString& criteria, const Schema& schema) {
  Parser p(criteria, schema);
  return p.parse();
}

namespace {

// SQL's three values: a comparison with Null is unknown, NOT unknown stays unknown, and a row is
// kept only when its criteria are true.
enum Truth : std::uint8_t { False = 0, True = 1, Unknown = 2 };

Truth truth(bool b) { return b ? True : False; }

// The tree is as deep as the criterion's nesting at most (chains are one node each, nesting is
// bounded by the parser), so the recursion here is a few hundred frames at worst.
Truth eval3(const FilterNode& n, const com::Variant* row) {
  switch (n.kind) {
    case FilterNode::And:
    case FilterNode::Or: {
      // One False decides an And, one True an Or; otherwise any Unknown makes the chain unknown.
      const Truth decisive = n.kind == FilterNode::And ? False : True;
      // Starts from the value that holds when no operand objects. With A Null and B = 2, "A = 1 OR
      // B = 2" meets Unknown, goes on, and returns True at the second operand; with B = 3 it ends
      // Unknown. Stopping at the first Unknown would lose the row in the first case.
      Truth result = n.kind == FilterNode::And ? True : False;
      for (const auto& o : n.operands) {
        const Truth t = eval3(*o, row);
        if (t == decisive) return decisive;
        if (t == Unknown) result = Unknown;
      }
      return result;
    }
    case FilterNode::Not: {
      const Truth a = eval3(*n.operands.front(), row);
      return a == Unknown ? Unknown : truth(a == False);
    }
    case FilterNode::IsNull: return truth(com::isNull(row[n.field]));
    case FilterNode::IsNotNull: return truth(!com::isNull(row[n.field]));
    case FilterNode::Like: {
      const com::Variant& v = row[n.field];
      // isNull() is also true for an invalid variant, which stands for Empty. Testing isValid() as
      // well limits Unknown to a real Null; an Empty cell goes on to be matched as text.
      if (v.isNull() && v.isValid()) return Unknown;
      if (const QString* s = asString(v)) return truth(likeMatch(*s, n.pattern, true, QChar(), true));
      const QString text = v.metaType().id() == QMetaType::QDateTime ? Dialect::dateText(v.toDateTime()) : com::format(v);
      return truth(likeMatch(text, n.pattern, true, QChar(), true));
    }
    case FilterNode::Compare: {
      const com::Variant& v = row[n.field];
      if (v.isValid() && v.isNull()) return Unknown;
      const QString* a = asString(v);
      const QString* b = asString(n.value);
      // The common pairs, text with text and number with number, are settled without the general
      // comparison, because this runs for each row tested. The order matters little for the result
      // but com::compare() must come last, as it takes whatever is left.
      if (a && b) return truth(compareHolds(n.op, compareNoCase(*a, *b)));
      double x, y;
      if (plainNumber(v, x) && plainNumber(n.value, y)) return truth(compareHolds(n.op, x < y ? -1 : (x > y ? 1 : 0)));
      if (v.metaType().id() == QMetaType::Bool && n.value.metaType().id() == QMetaType::Bool)
        return truth(compareHolds(n.op, int(v.toBool()) - int(n.value.toBool())));
      try {
        const auto c = com::compare(v, n.value, true);
        // No value from com::compare() means that no order could be given, which counts as
        // Unknown, as a Null does.
        return c.has_value() ? truth(compareHolds(n.op, *c)) : Unknown;
      } catch (const com::Error& e) {
        // Values that do not compare (binary with text): no match.
        qCDebug(lcFilter).noquote() << "a value that does not compare with the criterion's does not match:"
                                    << e.description();
        // False rather than Unknown, so a NOT around this comparison becomes True. The error ends
        // here, and one odd cell does not stop the filtering of the other rows.
        return False;
      }
    }
  }
  return False;
}

}  // namespace

// row points to the first cell of one row and is indexed by field number, so it must have a cell
// for each field of the schema used in parsing. Unknown drops the row just as False does.
bool evaluate(const FilterNode& n, const com::Variant* row) { return eval3(n, row) == True; }

// Reads "Name, Age DESC" into two keys, Name ascending and Age descending, the first being the
// most significant. Blank text gives no keys, which sortRows() takes as leaving the order alone.
std::vector<SortKey> parseSort(const QString& sort, const Schema& schema) {
  std::vector<SortKey> keys;
  if (sort.trimmed().isEmpty()) return keys;
  Lexer lex(sort, "sort");
  while (true) {
    const Token name = lex.take();
    if (name.kind != Tok::Name)
      malformed(name.kind == Tok::End ? QStringLiteral("the end where a field name was expected")
                                      : QStringLiteral("'%1' where a field name was expected").arg(name.text),
                sort, name.pos, "sort");
    SortKey k;
    k.field = schema.find(name.text);
    if (k.field < 0)
      err::raise(err::ItemNotFound,
                 QStringLiteral("The sort names '%1', which is not a field of the recordset: \"%2\"").arg(name.text, sort));
    if (isWord(lex.peek(), "ASC")) {
      lex.take();
    } else if (isWord(lex.peek(), "DESC")) {
      lex.take();
      k.descending = true;
    }
    keys.push_back(k);
    // The separator is consumed before the next name, so after a trailing comma the loop finds the
    // end where a name must stand and raises.
    const Token sep = lex.take();
    if (sep.kind == Tok::End) break;
    if (sep.kind != Tok::Comma)
      malformed(QStringLiteral("'%1' where ',' or the end was expected").arg(sep.text), sort, sep.pos, "sort");
  }
  return keys;
}

namespace {

// A sort key of one cell, comparable without looking at the variant again.
struct CellKey {
  int rank = 0;  // 0 Null or Empty, 1 number or date, 2 text, 3 other
  double number = 0;
  const QString* text = nullptr;
  const com::Variant* other = nullptr;
};

// The text of the returned key points into the cell and is not folded yet; sortRows() replaces it
// with a folded copy before comparing.
CellKey keyOf(const com::Variant& v, QString& scratch) {
  CellKey k;
  if (!v.isValid() || v.isNull()) return k;
  switch (v.metaType().id()) {
    case QMetaType::QString: k.rank = 2; k.text = static_cast<const QString*>(v.constData()); return k;
    case QMetaType::Int: k.rank = 1; k.number = *static_cast<const int*>(v.constData()); return k;
    case QMetaType::Double: k.rank = 1; k.number = *static_cast<const double*>(v.constData()); return k;
    case QMetaType::Bool: k.rank = 1; k.number = v.toBool() ? 1 : 0; return k;
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      k.rank = 1;
      // The Julian day in seconds plus the seconds of the day, so noon adds 43200. A double still
      // resolves milliseconds at this size, and dates then sort by the same plain comparison as
      // numbers.
      k.number = static_cast<double>(dt.date().toJulianDay()) * 86400.0 + dt.time().msecsSinceStartOfDay() / 1000.0;
      return k;
    }
    default: break;
  }
  // Takes the numeric types not listed above; the switch spares the frequent ones this conversion.
  if (com::isNumericType(v)) {
    k.rank = 1;
    k.number = com::toDouble(v);
    return k;
  }
  Q_UNUSED(scratch);
  k.rank = 3;
  k.other = &v;
  return k;
}

int compareKeys(const CellKey& a, const CellKey& b) {
  // Kinds do not mix: ascending, Null and Empty come first, then numbers and dates, then text,
  // then the rest. Two cells of rank 0 tie and leave the decision to the next key.
  if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
  switch (a.rank) {
    case 1: return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    case 2: return QString::compare(*a.text, *b.text, Qt::CaseSensitive);  // both folded already
    case 3: {
      // Values without an order of their own, such as binary data, are compared by their formatted
      // text. This formats anew at each comparison.
      const QString x = com::format(*a.other), y = com::format(*b.other);
      return QString::compare(x, y, Qt::CaseInsensitive);
    }
    default: return 0;
  }
}

}  // namespace

// Reorders the row numbers in rows; the cells stay where they are and must not change during the
// call.
void sortRows(std::vector<int>& rows, const std::vector<SortKey>& keys, const Schema& schema, const CellStore& cells) {
  if (keys.empty() || rows.size() < 2) return;
  Q_UNUSED(schema);
  const std::size_t nk = keys.size();
  // Keys laid out per position in `rows`, then an index sort over positions.
  std::vector<CellKey> table(rows.size() * nk);
  // Text keys are folded once here, so that each of the n log n comparisons is a plain one.
  std::vector<QString> folded;
  // Needed for correctness, not just speed: keys keep pointers to elements of folded, and a
  // reallocation would leave them dangling. The size is the upper bound, reached when each key of
  // each row is text.
  folded.reserve(rows.size() * nk);
  QString scratch;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t k = 0; k < nk; ++k) {
      CellKey key = keyOf(cells.at(rows[i], keys[k].field), scratch);
      if (key.rank == 2) {
        folded.push_back(key.text->toCaseFolded());
        key.text = &folded.back();
      }
      // Keys of one row lie side by side: with 2 keys, the second key of the row at position 3 is
      // entry 3 * 2 + 1 = 7.
      table[i * nk + k] = key;
    }
  std::vector<int> order(rows.size());
  // Holds positions in rows, not row numbers, because the key table is laid out by position.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    for (std::size_t k = 0; k < nk; ++k) {
      int c = compareKeys(table[a * nk + k], table[b * nk + k]);
      // The first key that differs decides. Descending turns the test round for that key alone,
      // which also moves Null to the end.
      if (c != 0) return keys[k].descending ? c > 0 : c < 0;
    }
    // Equal on all keys must give false, as the sort requires; the stable sort then keeps such
    // rows in their earlier order, also when descending.
    return false;
  });
  std::vector<int> sorted(rows.size());
  // Built in a second vector, since writing into rows would overwrite entries still to be read.
  // Rows 7, 4, 9 with order 2, 0, 1 become 9, 7, 4.
  for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = rows[order[i]];
  rows.swap(sorted);
}

}  // namespace ado::detail
