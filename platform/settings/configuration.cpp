// The values of one configuration.
#include "platform/settings/configuration.h"

#include "platform/settings/errors.h"

namespace settings {

const QStringList& Configuration::valueNames() {
  static const QStringList names = {
      QStringLiteral("User"),          QStringLiteral("AltSystemDir"),      QStringLiteral("Language"),
      QStringLiteral("Database"),      QStringLiteral("StartCommand"),      QStringLiteral("StartMessage"),
      QStringLiteral("ServerDir"),     QStringLiteral("Advanced"),          QStringLiteral("UINavigationStyle"),
      QStringLiteral("ThisUser"),      QStringLiteral("RunAsUserName"),     QStringLiteral("RunAsUserPassword"),
      QStringLiteral("SQLServer"),     QStringLiteral("SQLServerName"),     QStringLiteral("SQLServerUserName"),
      QStringLiteral("SQLServerUserPassword"), QStringLiteral("AlertServiceInterval")};
  return names;
}

// Runs before each read and write, because the handle holds only a scope and a name and the group
// can be deleted meanwhile. Without it, a deleted configuration would be hard to tell from one
// whose values are missing.
void Configuration::checkExists() const {
  if (scope_.findGroup(name_).isEmpty()) raiseUnknownConfiguration(name_, scope_.valuesFile());
}

QString Configuration::value(const QString& valueName) const {
  checkExists();
  return scope_.read(name_, valueName);
}

void Configuration::setValue(const QString& valueName, const QString& text) {
  checkExists();
  scope_.write(name_, valueName, text);
}

// Goes through value, so the typed readers also raise for a deleted configuration instead of
// returning their default.
std::int32_t Configuration::number(const QString& valueName, std::int32_t otherwise) const {
  return numberOr(value(valueName), otherwise);
}

// A stored "da" and a missing language look the same here; value("Language") tells them apart.
QString Configuration::language() const {
  const QString v = value(QStringLiteral("Language"));
  return v.isEmpty() ? QStringLiteral("da") : v;
}

std::int32_t Configuration::uiNavigationStyle() const { return number(QStringLiteral("UINavigationStyle"), 0); }
void Configuration::setUiNavigationStyle(std::int32_t v) { setValue(QStringLiteral("UINavigationStyle"), QString::number(v)); }
// Only the number 1 means true; a missing value reads as 0, and a stored 2 is false as well.
// sqlServer follows the same rule.
bool Configuration::thisUser() const { return number(QStringLiteral("ThisUser"), 0) == 1; }
void Configuration::setThisUser(bool v) { setValue(QStringLiteral("ThisUser"), QString::number(v ? 1 : 0)); }
bool Configuration::sqlServer() const { return number(QStringLiteral("SQLServer"), 0) == 1; }
void Configuration::setSqlServer(bool v) { setValue(QStringLiteral("SQLServer"), QString::number(v ? 1 : 0)); }
std::int32_t Configuration::alertServiceInterval() const { return number(QStringLiteral("AlertServiceInterval"), 15); }

void Configuration::setAlertServiceInterval(std::int32_t minutes) {
  // Checked before the write, so a refused 0 or -5 leaves the stored interval as it was. The limit
  // belongs to this setter; setValue accepts any text under the same name.
  if (minutes <= 0) raise(kInvalidArgument, QStringLiteral("The alert service interval must be a whole number above 0"));
  setValue(QStringLiteral("AlertServiceInterval"), QString::number(minutes));
}

}  // namespace settings
