// The machine settings: the counterpart of HKLM "Software\Orbenta Solutions\Sorvani" with its
// top-level values and one configuration per subkey. Configuration names are free text
// without "/" or "\" and match without regard to letter case, as registry key names do.
// A Machine is a light handle on the file; each call reads or writes the file itself.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/settings/configuration.h"
#include "platform/settings/scope.h"

namespace settings {

class Machine {
 public:
  // The machine settings at settings::machineFile().
  Machine();
  // The machine settings in that file (an installation's own, settings::machineFileIn).
  explicit Machine(const QString& valuesFile);

  // The name of the active configuration; "" when none is set.
  QString currentConfig() const;
  // Raises kUnknownConfiguration unless the configuration exists.
  void setCurrentConfig(const QString& name);
  // The configuration utility's language offset; 5000 when missing or not a number.
  std::int32_t configLanguage() const;
  // Raises kInvalidArgument for anything but 0, 5000, ... 25000.
  void setConfigLanguage(std::int32_t languageOffset);
  // The web application the installation offers (0 or 1), machine-wide; 0 when missing.
  std::int32_t webApplication() const;
  void setWebApplication(std::int32_t index);
  // The installation folder (its pictures and the upgrade program's paths); the installation
  // writes it.
  QString installDir() const;
  void setInstallDir(const QString& folder);
  // Any top-level value by name (letter case ignored), as text.
  QString value(const QString& name) const;
  void setValue(const QString& name, const QString& text);

  // The configurations' names as stored, sorted by name.
  QStringList configurations() const;
  bool exists(const QString& name) const;
  // Raises kUnknownConfiguration when there is none of that name.
  Configuration configuration(const QString& name) const;
  // The configuration that CurrentConfig names; raises kUnknownConfiguration when none is set
  // or it names one that does not exist.
  Configuration current() const;
  // A new configuration with every value empty. Raises kConfigurationExists when the name is
  // taken (in any letter case), kInvalidArgument for an empty name or one with "/" or "\".
  Configuration create(const QString& name);
  // Deletes the configuration and its values; CurrentConfig is left as it is. Raises
  // kUnknownConfiguration when there is none of that name.
  void remove(const QString& name);

 private:
  // The stored spelling of the name; raises kUnknownConfiguration when there is none.
  QString storedName(const QString& name) const;

  Scope scope_;
};

// The installation folder a program works on, one rule for every program: the installation it
// runs from (the folder above its bin/), which the program declares at its start; a program
// that runs from no installation (a test, a build folder) takes the machine settings'
// InstallDir. A copied installation so works on itself, whatever the InstallDir it copied.
QString installationFolder();
// Declares the installation the running program belongs to (empty: none). Any thread may call it.
void setRunningInstallation(const QString& folder);

}  // namespace settings
