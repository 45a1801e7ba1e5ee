// ADO's data type codes and field attributes, as the fields of every recordset and the
// columns of every table carry them.
#pragma once

#include <QString>

namespace ado {

enum DataTypeEnum : int {
  adEmpty = 0,
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDate = 7,
  adBSTR = 8,
  adBoolean = 11,
  adVariant = 12,
  adDecimal = 14,
  adTinyInt = 16,
  adUnsignedTinyInt = 17,
  adBigInt = 20,
  adGUID = 72,
  adBinary = 128,
  adChar = 129,
  adWChar = 130,
  adNumeric = 131,
  adDBDate = 133,
  adDBTime = 134,
  adDBTimeStamp = 135,
  adVarChar = 200,
  adLongVarChar = 201,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adVarBinary = 204,
  adLongVarBinary = 205,
};

enum FieldAttributeEnum : int {
  adFldMayDefer = 0x2,
  adFldUpdatable = 0x4,
  adFldUnknownUpdatable = 0x8,
  adFldFixed = 0x10,
  adFldIsNullable = 0x20,
  adFldMayBeNull = 0x40,
  adFldLong = 0x80,
  adFldRowID = 0x100,
  adFldKeyColumn = 0x8000,
};

// An ADO type code and defined size, as the catalogue and the recordsets report them.
struct TypeInfo {
  int type = adVarWChar;
  int size = 0;
  int precision = 0;
  int scale = 0;
};
// From an SQLite declared type (platform/adox/catalog.h lists the names adox writes; other
// names are read by SQLite's affinity rules: ...INT... adInteger, ...CHAR/TEXT... adLongVarWChar,
// BLOB adLongVarBinary, REAL/FLOA/DOUB adDouble, else adNumeric).
TypeInfo typeFromSqlite(const QString& declaredType);
// From PostgreSQL's information_schema data_type (e.g. "integer", "character varying"), the
// domain name when the column's type is a domain (ado_boolean, ado_byte, ...) and
// character_maximum_length (0 when none).
TypeInfo typeFromPostgres(const QString& dataType, const QString& domainName, int charMaxLength,
                          int numericPrecision = 0, int numericScale = 0);
// The fixed byte size ADO reports for a type without a length (4 for adInteger, ...), 0 for
// the variable-length ones.
int fixedSize(int type);
// True for the text types (129, 130, 200-203, 8) and the binary types (128, 204, 205).
bool isTextType(int type);
bool isBinaryType(int type);
bool isLongType(int type);  // memo and long binary

}  // namespace ado
