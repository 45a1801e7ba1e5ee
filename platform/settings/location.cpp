// The settings file locations.
#include "platform/settings/location.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <mutex>

namespace settings {
namespace {

// Works out where the settings files lie, from three sources in turn: the directory the program
// set, the environment variable, then Qt's own location for the scope. With a directory, both
// scopes share one layout below it, and only the scope folder differs. The set directory is shared
// by the whole process behind a mutex.
const QString kOrganisation = QStringLiteral("Orbenta Solutions");
const QString kApplication = QStringLiteral("Sorvani");

std::mutex& mutex() {
  static std::mutex m;
  return m;
}

QString& explicitDirectory() {
  static QString dir;
  return dir;
}

QString fileBelow(const QString& dir, const QString& scopeDir) {
  return QDir(dir).filePath(scopeDir + u'/' + kOrganisation + u'/' + kApplication + QStringLiteral(".ini"));
}

QString fileIn(const QString& scopeDir, QSettings::Scope scope) {
  const QString dir = directory();
  if (dir.isEmpty()) return QSettings(QSettings::IniFormat, scope, kOrganisation, kApplication).fileName();
  return fileBelow(dir, scopeDir);
}

}  // namespace

void setDirectory(const QString& dir) {
  const std::lock_guard lock(mutex());
  explicitDirectory() = dir;
}

QString directory() {
  {
    const std::lock_guard lock(mutex());
    // The returned copy is made before the lock is released, so a setDirectory on another thread
    // cannot change the string halfway.
    if (!explicitDirectory().isEmpty()) return explicitDirectory();
  }
  return qEnvironmentVariable("SORVANI_SETTINGS_DIR");
}

QString machineFile() {
  // Asked for on every web request: the path is made again only when the directory changed.
  thread_local QString lastDirectory, lastFile;
  const QString dir = directory();
  if (dir.isEmpty()) return fileIn(QStringLiteral("system"), QSettings::SystemScope);
  if (dir != lastDirectory || lastFile.isEmpty()) {
    lastFile = fileBelow(dir, QStringLiteral("system"));
    lastDirectory = dir;
  }
  return lastFile;
}
QString userFile() { return fileIn(QStringLiteral("user"), QSettings::UserScope); }
QString machineFileIn(const QString& dir) { return fileBelow(dir, QStringLiteral("system")); }

QString passwordsFileOf(const QString& valuesFile) {
  const QFileInfo info(valuesFile);
  // completeBaseName drops only the last suffix: "a.b.ini" gives "a.b-passwords.ini".
  return info.dir().filePath(info.completeBaseName() + QStringLiteral("-passwords.") + info.suffix());
}

}  // namespace settings
