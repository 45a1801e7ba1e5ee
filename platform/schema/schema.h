// The schema description of the system's databases (resources/schema/<kind>.json): every table
// with its columns in order, ADO types and sizes, nullability, defaults, keys and indexes, read
// into adox::TableDef values from which the adox layer makes each engine's DDL.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/adox/tabledef.h"

namespace schema {

// The five databases: the data database (one per catalogued database), the three system
// databases of an installation, and the registration export template.
enum class Kind { Data, Appl, Databases, Applications, ExportTemplate };

inline constexpr Kind kAllKinds[] = {Kind::Data, Kind::Appl, Kind::Databases, Kind::Applications,
                                     Kind::ExportTemplate};

// "data", "tovappl", "tovdatabases", "tovapplications", "jx_template": the name of the schema
// files and the value of TOVSchemaVersion.DatabaseKind.
QString kindName(Kind kind);
std::optional<Kind> kindFromName(const QString& name);  // without regard to case
// The SQLite file of the kind in an installation: "tovdata.db", "tovappl.db", "tovdatabases.db",
// "tovapplications.db", "jx_template.db" (one spelling, lower case, everywhere).
QString fileName(Kind kind);

// The table that every database carries to say what it is and how far it has been upgraded.
inline constexpr const char* kVersionTable = "TOVSchemaVersion";

// The table of the change counters, and one counter ("changeCounters"): its row of that name
// grows, in the transaction of the change, with every row added, changed or removed in one of
// its tables, so that a reader who keeps what it built from them can tell when it is old.
inline constexpr const char* kChangeCounterTable = "TOVChangeCounter";
struct ChangeCounter {
  QString name;
  QStringList tables;
};

struct Description {
  Kind kind = Kind::Data;
  int version = 0;
  // Tables whose presence marks a database of this kind that predates TOVSchemaVersion.
  QStringList markers;
  std::vector<adox::TableDef> tables;  // in the file's order
  // The engine's full-text tables ("fullTextTables"), made after the tables.
  std::vector<adox::FullTextDef> fullTextTables;
  // Counted by triggers that the database is created and upgraded with.
  std::vector<ChangeCounter> changeCounters;

  const adox::TableDef* table(const QString& name) const;  // without regard to case
  QStringList tableNames() const;
};

// The resources folder: $SORVANI_RESOURCES, else the installation's resources folder beside the
// program's bin folder, else the source tree's.
QString resourceDir();
// resourceDir() + "/schema".
QString schemaDir();

// The description of a kind, read from schemaDir() on first use and kept (thread-safe).
// Raises com::Error (ado::err::InvalidArgument) naming the file and the fault when a file is
// missing or malformed: an unknown type code, a text column without size, a duplicate column,
// an index or key naming a column that the table does not have, a "sameAs" that names no table.
const Description& description(Kind kind);
// The same from another folder, not kept (tests, tools).
Description loadDescription(Kind kind, const QString& dir);

}  // namespace schema
