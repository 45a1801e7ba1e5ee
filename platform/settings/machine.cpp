// The machine settings: top-level values and the configurations.
#include "platform/settings/machine.h"

#include <QDir>
#include <QMutex>

#include "platform/settings/errors.h"
#include "platform/settings/location.h"
#include "platform/text/languages.h"

namespace settings {

// Reads and writes the machine settings through one Scope, where the empty group name stands for
// the top level and each configuration is a group. Activating, opening and removing a
// configuration first resolve the given name to its stored spelling, and that lookup also raises
// the error for an unknown one. The functions at the end choose the installation folder: the one
// declared for the running program, else the stored InstallDir.
Machine::Machine() : scope_(machineFile()) {}
Machine::Machine(const QString& valuesFile) : scope_(valuesFile) {}

QString Machine::value(const QString& name) const { return scope_.read(QString(), name); }
void Machine::setValue(const QString& name, const QString& text) { scope_.write(QString(), name, text); }

QString Machine::currentConfig() const { return value(QStringLiteral("CurrentConfig")); }

void Machine::setCurrentConfig(const QString& name) {
  setValue(QStringLiteral("CurrentConfig"), storedName(name));
}

std::int32_t Machine::configLanguage() const { return numberOr(value(QStringLiteral("ConfigLanguage")), text::English); }

void Machine::setConfigLanguage(std::int32_t languageOffset) {
  if (!text::isLanguageOffset(languageOffset))
    raise(kInvalidArgument, QStringLiteral("%1 is not a language offset").arg(languageOffset));
  setValue(QStringLiteral("ConfigLanguage"), QString::number(languageOffset));
}

std::int32_t Machine::webApplication() const { return numberOr(value(QStringLiteral("WebApplication")), 0); }
void Machine::setWebApplication(std::int32_t index) { setValue(QStringLiteral("WebApplication"), QString::number(index)); }
QString Machine::installDir() const { return value(QStringLiteral("InstallDir")); }
void Machine::setInstallDir(const QString& folder) { setValue(QStringLiteral("InstallDir"), folder); }

QStringList Machine::configurations() const { return scope_.groups(); }
bool Machine::exists(const QString& name) const { return !scope_.findGroup(name).isEmpty(); }

QString Machine::storedName(const QString& name) const {
  const QString stored = scope_.findGroup(name);
  if (stored.isEmpty()) raiseUnknownConfiguration(name, scope_.valuesFile());
  return stored;
}

Configuration Machine::configuration(const QString& name) const { return Configuration(scope_, storedName(name)); }

Configuration Machine::current() const {
  const QString name = currentConfig();
  // Tested before the lookup so that the message says nothing is active, not that a configuration
  // named '' is missing.
  if (name.isEmpty())
    raise(kUnknownConfiguration,
          QStringLiteral("No configuration is active (CurrentConfig is not set in %1)").arg(scope_.valuesFile()));
  return configuration(name);
}

// A configuration is a group of the values file; it is written with all its values empty so
// that the group exists (an INI file keeps no empty group).
Configuration Machine::create(const QString& name) {
  // QSettings takes "/" as a group separator, so "a/b" would become a group b inside a and never
  // be listed under its own name. Registry key paths split at both characters.
  if (name.trimmed().isEmpty() || name.contains(u'/') || name.contains(u'\\'))
    raise(kInvalidArgument, QStringLiteral("'%1' is not a configuration name").arg(name));
  if (exists(name)) raise(kConfigurationExists, QStringLiteral("Configuration '%1' exists already").arg(name));
  for (const QString& v : Configuration::valueNames()) scope_.write(name, v, QString());
  return Configuration(scope_, name);
}

// removeGroup does not report a group that is absent; the lookup is what makes an unknown name an
// error.
void Machine::remove(const QString& name) { scope_.removeGroup(storedName(name)); }

namespace {
QMutex& runningMutex() {
  static QMutex m;
  return m;
}
QString& running() {
  static QString folder;
  return folder;
}
}  // namespace

void setRunningInstallation(const QString& folder) {
  const QMutexLocker lock(&runningMutex());
  running() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString installationFolder() {
  {
    const QMutexLocker lock(&runningMutex());
    if (!running().isEmpty()) return running();
  }
  // Reached with the mutex released, so reading the file holds up no other thread.
  return Machine().installDir();
}

}  // namespace settings
