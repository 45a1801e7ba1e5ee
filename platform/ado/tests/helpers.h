// Helpers of the data layer's tests: a table of every column type made through the catalogue,
// and expectations on errors.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/ado/connection.h"
#include "platform/ado/errors.h"
#include "platform/ado/recordset.h"
#include "platform/adox/catalog.h"
#include "platform/testing/fixtures.h"

namespace adotest {

inline adox::ColumnDef col(const QString& name, int type, int size = 0, bool nullable = true, QVariant dflt = {},
                           bool autoinc = false) {
  adox::ColumnDef c;
  c.name = name;
  c.type = type;
  c.size = size;
  c.nullable = nullable;
  c.defaultValue = dflt;
  c.autoIncrement = autoinc;
  return c;
}

inline adox::ColumnDef seq() { return col(QStringLiteral("SeqNumber"), ado::adInteger, 0, false, {}, true); }

// People(SeqNumber, Name, Folder, Active, Modified, Amount, Note): the rows of most tests.
inline adox::TableDef peopleTable(const QString& name = QStringLiteral("People")) {
  adox::TableDef t;
  t.name = name;
  t.columns = {seq(),
               col(QStringLiteral("Name"), ado::adVarWChar, 50),
               col(QStringLiteral("Folder"), ado::adInteger),
               col(QStringLiteral("Active"), ado::adBoolean, 0, false, false),
               col(QStringLiteral("Modified"), ado::adDate),
               col(QStringLiteral("Amount"), ado::adCurrency),
               col(QStringLiteral("Note"), ado::adLongVarWChar)};
  return t;
}

// The error number (in the layer's plain form) that fn raises, or 0; the description into *text.
inline int errorOf(const std::function<void()>& fn, QString* text = nullptr) {
  try {
    fn();
  } catch (const com::Error& e) {
    if (text) *text = e.description();
    return e.code();
  } catch (const std::exception& e) {
    if (text) *text = QString::fromUtf8(e.what());
    return -1;
  }
  return 0;
}

inline QDateTime dt(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}

}  // namespace adotest
