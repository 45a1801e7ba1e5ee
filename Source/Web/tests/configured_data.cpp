// The data database of an installation's current configuration.
#include "Source/Web/tests/configured_data.h"

#include "platform/ado/connection.h"
#include "platform/schema/installation.h"
#include "platform/settings/machine.h"

namespace webtest {

// Settles the name first, because the connection string and the data folder are both built from
// it. A current configuration that is named but does not exist counts as none, which leaves
// Standard.
ConfiguredData configuredData(const QString& prefix) {
  ConfiguredData d{QStringLiteral("Standard"), {}, {}};
  bool server = false;
  const settings::Machine machine;
  if (const QString current = machine.currentConfig(); !current.isEmpty() && machine.exists(current)) {
    const settings::Configuration c = machine.configuration(current);
    if (!c.database().isEmpty()) d.name = c.database();
    server = c.sqlServer();
    if (server)
      d.connectionString =
          ado::ConnectionInfo::onServer(c.sqlServerName(), d.name, c.sqlServerUserName(), c.sqlServerUserPassword()).toString();
  }
  // Covers a missing configuration as well as one without a server; the folder below comes from
  // the prefix either way.
  if (!server) d.connectionString = schema::dataConnectionString(prefix, d.name);
  d.folder = schema::dataFolder(prefix, d.name);
  return d;
}

}  // namespace webtest
