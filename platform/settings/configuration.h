// One named configuration of the machine settings (a subkey of the configuration key): the
// values the configuration utility writes and the programs read at start-up.
// Every value reads as text, "" when it is missing; the typed accessors apply the readers'
// rules for missing values. A handle raises kUnknownConfiguration once its configuration has
// been deleted. Passwords are stored as given, in the owner-only file of the machine scope.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/settings/scope.h"

namespace settings {

class Configuration {
 public:
  // The value names of a configuration, in the order in which the utility writes them.
  static const QStringList& valueNames();

  const QString& name() const { return name_; }

  // Any value by name (letter case ignored), as text.
  QString value(const QString& valueName) const;
  void setValue(const QString& valueName, const QString& text);

  QString user() const { return value(QStringLiteral("User")); }
  void setUser(const QString& v) { setValue(QStringLiteral("User"), v); }
  QString altSystemDir() const { return value(QStringLiteral("AltSystemDir")); }
  void setAltSystemDir(const QString& v) { setValue(QStringLiteral("AltSystemDir"), v); }
  // The language name ("da", "en-us", "est", "fr", "de", "sp"); "da" when empty.
  QString language() const;
  void setLanguage(const QString& v) { setValue(QStringLiteral("Language"), v); }
  QString database() const { return value(QStringLiteral("Database")); }
  void setDatabase(const QString& v) { setValue(QStringLiteral("Database"), v); }
  QString startCommand() const { return value(QStringLiteral("StartCommand")); }
  void setStartCommand(const QString& v) { setValue(QStringLiteral("StartCommand"), v); }
  QString startMessage() const { return value(QStringLiteral("StartMessage")); }
  void setStartMessage(const QString& v) { setValue(QStringLiteral("StartMessage"), v); }
  QString serverDir() const { return value(QStringLiteral("ServerDir")); }
  void setServerDir(const QString& v) { setValue(QStringLiteral("ServerDir"), v); }
  QString advanced() const { return value(QStringLiteral("Advanced")); }
  void setAdvanced(const QString& v) { setValue(QStringLiteral("Advanced"), v); }
  // 0 blue, 1 silver, 2 simple explorer panel; 0 when missing or not a number.
  std::int32_t uiNavigationStyle() const;
  void setUiNavigationStyle(std::int32_t v);
  // The launcher starts the client as RunAsUserName when this is stored as 1.
  bool thisUser() const;
  void setThisUser(bool v);
  QString runAsUserName() const { return value(QStringLiteral("RunAsUserName")); }
  void setRunAsUserName(const QString& v) { setValue(QStringLiteral("RunAsUserName"), v); }
  QString runAsUserPassword() const { return value(QStringLiteral("RunAsUserPassword")); }
  void setRunAsUserPassword(const QString& v) { setValue(QStringLiteral("RunAsUserPassword"), v); }
  // The data lives on the server engine when this is stored as 1.
  bool sqlServer() const;
  void setSqlServer(bool v);
  QString sqlServerName() const { return value(QStringLiteral("SQLServerName")); }
  void setSqlServerName(const QString& v) { setValue(QStringLiteral("SQLServerName"), v); }
  QString sqlServerUserName() const { return value(QStringLiteral("SQLServerUserName")); }
  void setSqlServerUserName(const QString& v) { setValue(QStringLiteral("SQLServerUserName"), v); }
  QString sqlServerUserPassword() const { return value(QStringLiteral("SQLServerUserPassword")); }
  void setSqlServerUserPassword(const QString& v) { setValue(QStringLiteral("SQLServerUserPassword"), v); }
  // Minutes between two checks of the alert service: the stored number, 15 when it is not one.
  std::int32_t alertServiceInterval() const;
  // Raises kInvalidArgument unless the interval is above 0.
  void setAlertServiceInterval(std::int32_t minutes);

 private:
  friend class Machine;
  Configuration(Scope scope, QString name) : scope_(std::move(scope)), name_(std::move(name)) {}
  // The group as stored; raises kUnknownConfiguration when it is gone.
  void checkExists() const;
  std::int32_t number(const QString& valueName, std::int32_t otherwise) const;

  Scope scope_;
  QString name_;
};

}  // namespace settings
