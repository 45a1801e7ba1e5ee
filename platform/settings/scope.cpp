// A settings scope over QSettings INI files.
#include "platform/settings/scope.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <mutex>

#include "platform/com/error.h"
#include "platform/settings/errors.h"
#include "platform/settings/location.h"

namespace settings {
namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

[[noreturn]] void fileError(const QString& file, const QString& what) {
  raise(kFileError, QStringLiteral("Settings file %1 %2").arg(file, what));
}

// Files found malformed, as they were then (time and size). QSettings parses a file once per
// process and reports the fault only to the first reader, so later readers are told here.
struct Malformed {
  std::mutex mutex;
  QHash<QString, QPair<QDateTime, qint64>> files;
};
Malformed& malformed() {
  static Malformed m;
  return m;
}

void check(const QSettings& s, const QString& file, const char* doing) {
  const QFileInfo info(file);
  const QPair<QDateTime, qint64> state(info.lastModified(), info.size());
  {
    Malformed& m = malformed();
    const std::lock_guard lock(m.mutex);
    if (s.status() == QSettings::FormatError) m.files.insert(file, state);
    else if (const auto it = m.files.constFind(file); it != m.files.cend() && *it != state) m.files.erase(it);
    if (m.files.contains(file)) fileError(file, QStringLiteral("is not a valid INI file"));
  }
  if (s.status() == QSettings::AccessError) fileError(file, QStringLiteral("cannot be %1").arg(QLatin1String(doing)));
  // A file with content of which nothing reads as a setting is another kind of file (one
  // written by hand in another format, say): it is not taken for an empty store and written over.
  if (s.allKeys().isEmpty() && info.size() > 0) {
    QFile f(file);
    if (f.open(QIODevice::ReadOnly) && !f.readAll().trimmed().isEmpty()) fileError(file, QStringLiteral("is not a valid INI file"));
  }
}

// The stored spelling of `name` in the current group, or `name` itself when there is none.
QString storedKey(const QSettings& s, const QString& name) {
  for (const QString& key : s.childKeys())
    if (key.compare(name, Qt::CaseInsensitive) == 0) return key;
  return name;
}

// QSettings reads an unquoted value with commas as a list (a hand-edited file); the registry
// knows only the text.
QString textOf(const QVariant& v) {
  if (v.metaType().id() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
  return v.toString();
}

// The passwords file exists with owner-only rights before any value is written to it; QSettings
// replaces the file through a temporary one that takes over the existing file's rights.
void makeOwnerOnly(const QString& file) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile f(file);
  if (!f.exists() && !f.open(QIODevice::WriteOnly, kOwnerOnly)) fileError(file, QStringLiteral("cannot be created"));
  f.close();
  if (!QFile::setPermissions(file, kOwnerOnly)) fileError(file, QStringLiteral("cannot be made private"));
}

}  // namespace

void raise(int number, const QString& description) {
  throw com::Error(number, description, QStringLiteral("settings"));
}

void raiseUnknownConfiguration(const QString& name, const QString& file) {
  raise(kUnknownConfiguration, QStringLiteral("Configuration '%1' does not exist in %2").arg(name, file));
}

int numberOr(const QString& text, int otherwise) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return ok ? n : otherwise;
}

Scope::Scope(QString valuesFile) : valuesFile_(std::move(valuesFile)), passwordsFile_(passwordsFileOf(valuesFile_)) {}

bool Scope::isPassword(const QString& name) { return name.contains(QStringLiteral("password"), Qt::CaseInsensitive); }

const QString& Scope::fileFor(const QString& name) const { return isPassword(name) ? passwordsFile_ : valuesFile_; }

QString Scope::read(const QString& group, const QString& name) const {
  const QString& file = fileFor(name);
  QSettings s(file, QSettings::IniFormat);
  check(s, file, "read");
  s.beginGroup(group);
  return textOf(s.value(storedKey(s, name)));
}

void Scope::write(const QString& group, const QString& name, const QString& text) {
  if (name.trimmed().isEmpty()) raise(kInvalidArgument, QStringLiteral("A setting needs a name"));
  const QString& file = fileFor(name);
  if (isPassword(name)) makeOwnerOnly(file);
  {
    QSettings s(file, QSettings::IniFormat);
    check(s, file, "read");
    s.beginGroup(group);
    s.setValue(storedKey(s, name), text);
    s.endGroup();
    s.sync();
    check(s, file, "written");
  }
  if (isPassword(name) && !QFile::setPermissions(file, kOwnerOnly)) fileError(file, QStringLiteral("cannot be made private"));
}

QStringList Scope::groups() const {
  QSettings s(valuesFile_, QSettings::IniFormat);
  check(s, valuesFile_, "read");
  return s.childGroups();
}

QString Scope::findGroup(const QString& group) const {
  for (const QString& g : groups())
    if (g.compare(group, Qt::CaseInsensitive) == 0) return g;
  return {};
}

void Scope::removeGroup(const QString& group) {
  for (const QString& file : {valuesFile_, passwordsFile_}) {
    if (!QFile::exists(file)) continue;
    QSettings s(file, QSettings::IniFormat);
    s.remove(group);
    s.sync();
    check(s, file, "written");
  }
}

}  // namespace settings
