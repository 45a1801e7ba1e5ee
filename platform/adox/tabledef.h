// The definition of a table as the schema description gives it and the catalogue reads it
// back: columns in their order with ADO type codes and sizes, keys and indexes.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/ado/types.h"

namespace adox {

struct ColumnDef {
  QString name;
  int type = ado::adVarWChar;  // an ado::DataTypeEnum code
  int size = 0;                // defined size in characters for text, 0 where the type has none
  bool nullable = true;
  bool autoIncrement = false;
  QVariant defaultValue;       // invalid: no default
};

struct IndexDef {
  QString name;
  QStringList columns;
  bool unique = false;
  bool primaryKey = false;
};

struct TableDef {
  QString name;
  std::vector<ColumnDef> columns;
  std::vector<IndexDef> indexes;

  const ColumnDef* column(const QString& columnName) const {
    for (const auto& c : columns)
      if (c.name.compare(columnName, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
  }
};

// A full-text table: one entry per row of another table, keyed by that row's number, with
// `stored` columns kept beside the entry and not searched, and `text` holding the words that are.
// SQLite: an FTS5 table whose rowid is the key; PostgreSQL: a table keyed by `key` whose `text`
// is a tsvector under a GIN index.
struct FullTextDef {
  QString name;
  QString key;
  std::vector<ColumnDef> stored;
  QString text;
};

}  // namespace adox
