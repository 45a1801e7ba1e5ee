// The registry's key paths and values over the machine settings.
#include "platform/settings/registry.h"

#include <QRegularExpression>
#include <QStringList>

#include "platform/settings/machine.h"

namespace settings::registry {
namespace {

// Maps registry key paths onto the machine settings. A path goes through parse, which judges only
// its form, then find, which checks that the configuration exists and gives a Key with its stored
// name. Reading and writing take that Key and look the configuration up again, so one deleted in
// between raises an error.
const QStringList& baseParts() {
  static const QStringList parts{QStringLiteral("Software"), QStringLiteral("Orbenta Solutions"), QStringLiteral("Sorvani")};
  return parts;
}

}  // namespace

QString baseKey() { return baseParts().join(u'\\'); }
QString configurationKey(const QString& configuration) { return baseKey() + u'\\' + configuration; }

Path parse(const QString& keyPath) {
  static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
  // Empty parts are dropped, so a trailing or doubled separator does not change the key.
  const QStringList parts = keyPath.split(separators, Qt::SkipEmptyParts);
  const qsizetype n = baseParts().size();
  if (parts.size() < n || parts.size() > n + 1) return {};
  for (qsizetype i = 0; i < n; ++i)
    if (parts.at(i).compare(baseParts().at(i), Qt::CaseInsensitive) != 0) return {};
  return Path{true, parts.size() == n ? QString() : parts.last()};
}

std::optional<Key> find(const QString& keyPath) {
  const Path path = parse(keyPath);
  if (!path.valid) return std::nullopt;
  if (path.configuration.isEmpty()) return Key{};
  const Machine machine;
  // Asked first because configuration() raises for an unknown name, while here that is an ordinary
  // "no such key".
  if (!machine.exists(path.configuration)) return std::nullopt;
  return Key{machine.configuration(path.configuration).name()};
}

QString read(const Key& key, const QString& valueName) {
  const Machine machine;
  return key.configuration.isEmpty() ? machine.value(valueName) : machine.configuration(key.configuration).value(valueName);
}

std::optional<QString> storedText(std::int32_t type, const QVariant& value) {
  if (type == REG_SZ) return value.toString();
  // Only the low 32 bits are kept, read as signed: 4294967295 is stored as "-1".
  if (type == REG_DWORD) return QString::number(static_cast<std::int32_t>(value.toLongLong()));
  return std::nullopt;
}

void write(const Key& key, const QString& valueName, const QString& text) {
  Machine machine;
  if (key.configuration.isEmpty()) machine.setValue(valueName, text);
  else machine.configuration(key.configuration).setValue(valueName, text);
}

}  // namespace settings::registry
