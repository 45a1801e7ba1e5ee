// TOVSApplication.UserSettings: one user's settings row, with the language and the database
// chosen by name when saving and the database's name looked up when loading.
#include "server/TOVSApplication/usersettings.h"

#include <array>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/registry.h"
#include "platform/schema/namedquery.h"
#include "server/TOVSApplication/settingcolumn.h"
#include "server/common/clientobject.h"
#include "server/common/recordsetkinds.h"

namespace TOVSApplication {

COM_REGISTER_CLASS("TOVSApplication.UserSettings", UserSettings);

namespace {

using K = MemberType;
using N = NullRead;
using S = Save;

// In the order in which the load assigns them; LanguageId and LanguageName come from the query.
constexpr std::array<SettingColumn, 15> kUserSettings{{
    {"SeqNumber", "Number", K::Long, N::Fails, S::No},
    {"TOVDatabase", "Database", K::Long, N::Zero, S::AsHeld},
    {"CSS", "CSSName", K::String, N::EmptyText, S::EmptyWhenNull},
    {"Language", "Language", K::Long, N::Zero, S::AsHeld},
    {"LanguageId", "LanguageId", K::Long, N::Zero, S::No},
    {"LanguageName", "LanguageName", K::String, N::EmptyText, S::No},
    {"ShowTipOfTheDay", "ShowTipOfTheDay", K::Boolean, N::Fails, S::AsHeld},
    {"ShowToolTip", "ShowToolTip", K::Boolean, N::Fails, S::AsHeld},
    {"LargeButtons", "LargeButtons", K::Boolean, N::Fails, S::AsHeld},
    {"WarnBeforeDelete", "WarnBeforeDelete", K::Boolean, N::Fails, S::AsHeld},
    {"Log", "Log", K::Boolean, N::Fails, S::AsHeld},
    {"DontShowAlreadyLoggedOn", "DontShowAlreadyLoggedOn", K::Boolean, N::Fails, S::AsHeld},
    {"ShowStartPage", "ShowStartPage", K::Boolean, N::Fails, S::AsHeld},
    {"StartPageActivitityPeriod", "StartPageActivitityPeriod", K::Integer, N::One, S::AsHeld},
    {"FavoritesExpanded", "FavoritesExpanded", K::Boolean, N::Fails, S::AsHeld},
}};

// What a user without a row gets; every other member keeps its value.
void setNewUserDefaults(QObject* o) {
  server::setProp(o, u"ShowTipOfTheDay", true);
  server::setProp(o, u"ShowToolTip", true);
  server::setProp(o, u"LargeButtons", false);
  server::setProp(o, u"WarnBeforeDelete", true);
  server::setProp(o, u"Log", false);
}

// The row of `table` whose Name is `name` (letter case ignored, as Jet compared), disconnected.
ado::Recordset rowNamed(const QString& table, const QString& name, const QString& connectionString) {
  const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2")
                          .arg(table, ado::Connection(connectionString)
                                          .dialect()
                                          .equalsNoCase(QStringLiteral("Name"), QStringLiteral("?")));
  return server::open(server::Kind::ReadRow, sql, {name}, connectionString);
}

// The name of the catalogue's database numbered `database`, or "" when there is none.
QString msfuncGetDatabaseName(const QString& connectionString, std::int32_t database) {
  const ado::Recordset rs = server::open(server::Kind::ReadRow, QStringLiteral("SELECT * FROM TOVDatabase WHERE SeqNumber = ?"),
                                         {database}, connectionString);
  return rs.Eof() ? QString() : com::toText(rs.value(QStringLiteral("Name")));
}

// The language and the database by their names, when found: their numbers into o.
void resolveChosenNames(QObject* o) {
  const ado::Recordset language = rowNamed(QStringLiteral("TOVLanguage"), server::textProp(o, u"LanguageName"),
                                           server::textProp(o, u"AppConnectionString"));
  if (!language.Eof()) server::setProp(o, u"Language", language.value(QStringLiteral("SeqNumber")));
  const ado::Recordset database = rowNamed(QStringLiteral("TOVDatabase"), server::textProp(o, u"DatabaseName"),
                                           server::textProp(o, u"DatabasesConnectionString"));
  if (database.Eof()) return;
  server::setProp(o, u"Database", database.value(QStringLiteral("SeqNumber")));
  server::setProp(o, u"DatabaseName", database.value(QStringLiteral("Name")));
}

}  // namespace

void UserSettings::LoadUserSettings(QObject* o) {
  const ado::Recordset rs = schema::runNamedQuery(ado::Connection(server::textProp(o, u"AppConnectionString")),
                                                  QStringLiteral("View_UserSetting"), {server::longProp(o, u"TOVUser")});
  if (rs.Eof()) {
    setNewUserDefaults(o);
    return;
  }
  loadSettings(o, rs, kUserSettings);
  server::setProp(o, u"DatabaseName",
                  msfuncGetDatabaseName(server::textProp(o, u"DatabasesConnectionString"),
                                        server::longProp(o, u"Database")));
}

void UserSettings::UpdateUserSettings(QObject* o) {
  resolveChosenNames(o);
  const std::int32_t user = server::longProp(o, u"TOVUser");
  const auto values = savedValues(o, kUserSettings);
  const QString db = server::textProp(o, u"AppConnectionString");
  ado::Recordset rs;
  try {
    rs = server::open(server::Kind::UpdateRow, QStringLiteral("SELECT * FROM TOVUserSetting WHERE TOVUser = ?"), {user}, db);
    if (rs.Eof()) {
      rs.AddNew();
      rs.setValue(QStringLiteral("TOVUser"), user);
    }
    writeColumns(rs, values);
    rs.Update();
  } catch (const com::Error& e) {
    if (rs.isOpen()) rs.CancelUpdate();
    // A failure of the write leaves the server as its plain number (0x80040000 taken off).
    throw e.plain();
  }
}

}  // namespace TOVSApplication
