// ADO type codes from the engines' declared types, and the facts of each code.
#include "platform/ado/types.h"

#include <QRegularExpression>

namespace ado {
namespace {

// Turns declared column types into a TypeInfo. The SQLite path takes the declaration apart with
// split() and compares upper-case names; the PostgreSQL path compares lower-case names and gets
// length, precision and scale as arguments. Both end in make(), which asks fixedSize() for the
// size unless one is given. The first test that matches returns, so special cases must stay above
// general ones. Nothing is kept between calls.
constexpr int kLongSize = 2147483647;

// "NAME(a)" or "NAME(a,b)": the name in upper case without blanks and the numbers.
struct Declared {
  QString name;
  int a = 0;
  int b = 0;
};

// A number that is missing or that toInt() cannot read stays 0, and text after the closing bracket
// is dropped: "numeric(10, 2)" gives NUMERIC, 10 and 2; "INT(10) UNSIGNED" gives INT and 10.
Declared split(const QString& declared) {
  Declared d;
  const QString s = declared.trimmed().toUpper();
  const qsizetype open = s.indexOf(u'(');
  if (open < 0) {
    d.name = s.simplified();
    return d;
  }
  d.name = s.left(open).simplified();
  const qsizetype close = s.indexOf(u')', open);
  // Without a closing bracket the rest of the text is taken: "VARCHAR(50" still gives 50.
  const QString inner = s.mid(open + 1, (close < 0 ? s.size() : close) - open - 1);
  const QStringList parts = inner.split(u',');
  if (!parts.isEmpty()) d.a = parts.at(0).trimmed().toInt();
  if (parts.size() > 1) d.b = parts.at(1).trimmed().toInt();
  return d;
}

// A negative size asks for the fixed one; an explicit 0 is kept as 0.
TypeInfo make(int type, int size = -1, int precision = 0, int scale = 0) {
  TypeInfo t;
  t.type = type;
  t.size = size >= 0 ? size : fixedSize(type);
  t.precision = precision;
  t.scale = scale;
  return t;
}

}  // namespace

int fixedSize(int type) {
  switch (type) {
    case adSmallInt: return 2;
    case adInteger: return 4;
    case adSingle: return 4;
    case adDouble: return 8;
    case adCurrency: return 8;
    case adDate: case adDBTimeStamp: return 8;
    case adBoolean: return 2;
    case adTinyInt: case adUnsignedTinyInt: return 1;
    case adBigInt: return 8;
    case adGUID: return 16;
    case adDecimal: case adNumeric: return 19;
    case adLongVarWChar: case adLongVarChar: case adLongVarBinary: return kLongSize;
    // Codes not listed land here too, so a sized type such as adVarWChar needs its length passed
    // to make().
    default: return 0;
  }
}

bool isTextType(int type) {
  switch (type) {
    case adBSTR: case adChar: case adWChar: case adVarChar: case adLongVarChar: case adVarWChar:
    case adLongVarWChar:
      return true;
    default:
      return false;
  }
}

bool isBinaryType(int type) { return type == adBinary || type == adVarBinary || type == adLongVarBinary; }
bool isLongType(int type) { return type == adLongVarWChar || type == adLongVarChar || type == adLongVarBinary; }

TypeInfo typeFromSqlite(const QString& declaredType) {
  const Declared d = split(declaredType);
  const QString& n = d.name;
  if (n.isEmpty()) return make(adVariant, 0);
  // The names adox writes, and the common synonyms.
  if (n == u"INTEGER" || n == u"INT" || n == u"LONG" || n == u"MEDIUMINT" || n == u"INT4") return make(adInteger);
  if (n == u"SMALLINT" || n == u"INT2" || n == u"SHORT") return make(adSmallInt);
  if (n == u"TINYINT" || n == u"BYTE" || n == u"UNSIGNED TINYINT") return make(adUnsignedTinyInt);
  if (n == u"TINYINT SIGNED") return make(adTinyInt);
  if (n == u"BIGINT" || n == u"INT8") return make(adBigInt);
  if (n == u"BOOLEAN" || n == u"BOOL" || n == u"BIT" || n == u"YESNO" || n == u"LOGICAL") return make(adBoolean);
  if (n == u"FLOAT" || n == u"SINGLE" || n == u"FLOAT4") return make(adSingle);
  if (n == u"DOUBLE" || n == u"REAL" || n == u"DOUBLE PRECISION" || n == u"FLOAT8") return make(adDouble);
  if (n == u"CURRENCY" || n == u"MONEY") return make(adCurrency);
  // Must come before the general NUMERIC line: NUMERIC(19,4) is currency, while NUMERIC(10,2) goes
  // on to adNumeric with size 19, precision 10 and scale 2.
  if ((n == u"NUMERIC" || n == u"DECIMAL") && d.a == 19 && d.b == 4) return make(adCurrency);
  if (n == u"NUMERIC" || n == u"DECIMAL") return make(adNumeric, 19, d.a, d.b);
  if (n == u"DATETIME" || n == u"DATE" || n == u"TIMESTAMP" || n == u"TIME") return make(adDate);
  if (n == u"GUID" || n == u"UUID" || n == u"UNIQUEIDENTIFIER") return make(adGUID);
  // TEXT counts as sized only with a length: TEXT(50) gives adVarWChar of 50, plain TEXT falls
  // through to the memo names below. VARCHAR without a length is a memo as well.
  if (n == u"VARCHAR" || n == u"NVARCHAR" || n == u"VARCHAR2" || n == u"CHARACTER VARYING" || (n == u"TEXT" && d.a > 0))
    return make(d.a > 0 ? adVarWChar : adLongVarWChar, d.a > 0 ? d.a : kLongSize);
  if (n == u"CHAR" || n == u"NCHAR" || n == u"CHARACTER") return make(adWChar, d.a > 0 ? d.a : 1);
  if (n == u"TEXT" || n == u"MEMO" || n == u"CLOB" || n == u"LONGTEXT" || n == u"NTEXT") return make(adLongVarWChar);
  if (n == u"BLOB" || n == u"LONGBINARY" || n == u"IMAGE" || n == u"OLEOBJECT" || n == u"BYTEA") return make(adLongVarBinary);
  // Without a length the size is 0, which toFieldType() in values.cpp takes as no limit.
  if (n == u"VARBINARY") return make(adVarBinary, d.a);
  if (n == u"BINARY") return make(adBinary, d.a);
  // SQLite's affinity rules for anything else.
  if (n.contains(u"INT")) return make(adInteger);
  if (n.contains(u"CHAR") || n.contains(u"CLOB") || n.contains(u"TEXT"))
    return d.a > 0 ? make(adVarWChar, d.a) : make(adLongVarWChar);
  if (n.contains(u"BLOB")) return make(adLongVarBinary);
  if (n.contains(u"REAL") || n.contains(u"FLOA") || n.contains(u"DOUB")) return make(adDouble);
  return make(adNumeric, 19, d.a, d.b);
}

TypeInfo typeFromPostgres(const QString& dataType, const QString& domainName, int charMaxLength,
                          int numericPrecision, int numericScale) {
  // The domain goes first because information_schema reports a domain column's data_type as the
  // base type, which would hide the ADO type. Other domains fall through to that base type.
  const QString dom = domainName.toLower();
  if (dom == u"ado_boolean") return make(adBoolean);
  if (dom == u"ado_byte") return make(adUnsignedTinyInt);
  if (dom == u"ado_tinyint") return make(adTinyInt);
  if (dom == u"ado_currency") return make(adCurrency);
  if (dom == u"ado_varbinary") return make(adVarBinary, charMaxLength);
  const QString t = dataType.toLower();
  if (t == u"integer" || t == u"int4" || t == u"int") return make(adInteger);
  if (t == u"smallint" || t == u"int2") return make(adSmallInt);
  if (t == u"bigint" || t == u"int8") return make(adBigInt);
  if (t == u"boolean" || t == u"bool") return make(adBoolean);
  if (t == u"real" || t == u"float4") return make(adSingle);
  if (t == u"double precision" || t == u"float8") return make(adDouble);
  if (t == u"money") return make(adCurrency);
  if (t == u"numeric" || t == u"decimal") {
    if (numericPrecision == 19 && numericScale == 4) return make(adCurrency);
    return make(adNumeric, 19, numericPrecision, numericScale);
  }
  // The prefixes also take in the spellings "with time zone" and "without time zone".
  if (t.startsWith(u"timestamp") || t == u"date" || t.startsWith(u"time")) return make(adDate);
  if (t == u"uuid") return make(adGUID);
  if (t == u"character varying" || t == u"varchar")
    return charMaxLength > 0 ? make(adVarWChar, charMaxLength) : make(adLongVarWChar);
  if (t == u"character" || t == u"char" || t == u"bpchar") return make(adWChar, charMaxLength > 0 ? charMaxLength : 1);
  if (t == u"text" || t == u"name" || t == u"citext") return make(adLongVarWChar);
  if (t == u"bytea") return make(adLongVarBinary);
  // Unlike the SQLite path, which ends in adNumeric, an unknown type such as json becomes
  // adVariant, whose values toFieldType() leaves unconverted.
  return make(adVariant, 0);
}

}  // namespace ado
