// The data database of an installation's current configuration, as tovweb finds it, for the
// fixture programs of the browser tests: they fill the database that the test laid out, on
// either engine.
#pragma once

#include <QString>

namespace webtest {

// Its name (the configuration's Database, Standard when it names none or there is no current
// configuration), its connection (the file in its data folder, or the database of that name on
// the configured server when SQLServer is 1) and its data folder.
struct ConfiguredData {
  QString name, connectionString, folder;
};
ConfiguredData configuredData(const QString& prefix);

}  // namespace webtest
