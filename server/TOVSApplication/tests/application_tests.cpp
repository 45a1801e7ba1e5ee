// The application and user settings server on both engines: every setting through its column
// and back, the Null rules, the language and database look-ups, and bad input that writes nothing.
#include <QObject>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

#include "platform/com/error.h"
#include "platform/testing/fixtures.h"
#include "server/TOVSApplication/application.h"
#include "server/TOVSApplication/usersettings.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using TOVSApplication::Application;
using TOVSApplication::UserSettings;

// The client's entry object and settings object: plain stored values, by name.
std::unique_ptr<QObject> clientObject(const std::vector<std::pair<const char*, QVariant>>& members) {
  auto o = std::make_unique<QObject>();
  for (const auto& [name, value] : members) o->setProperty(name, value);
  return o;
}

QVariant member(const QObject& o, const char* name) { return o.property(name); }

// The settings members of the client's entry object, with their declared types: the object
// converts what it is given to these, and has no member of any other name.
enum class Type { Boolean, Integer, Long, Byte, String };
struct Member {
  const char* name;
  Type type;
};
const std::vector<Member>& settingMembers() {
  static const std::vector<Member> members = [] {
    std::vector<Member> m;
    for (const char* b :
         {"ShowViews", "ShowDocuments", "ShowEmployees", "ShowHandbooks", "ShowRoles", "ShowQualifications",
          "ShowRequirements", "ShowWordlist", "ShowRegistrations", "HTMLFormat", "WebReadAccess", "WebWriteAccess",
          "WebAllowAnonymous", "ShowOfflinePage", "UseDefaultTopImage", "OpenDocumentsInNewWindow", "LogOperations",
          "AllowClearLog", "AllowClearRegistrations", "HideAnniversaries", "HideBirthdays",
          "OpenHTMLDocumentsInNewWindow", "ShowHTMLDocumentsInWorkspace", "CacheObjects", "UseJXEHTMLEditor",
          "UseJXERTFEditor", "AdvancedApproval", "NotifyApprovers", "MailApprovers",
          "MailApproversWhenReadyForSystemApproval", "DontAllowNonEmployeesToBeApprovers", "NotifyReaders",
          "MailReaders", "RequiredReading", "ShowOnlyIncludedModulesInAsTiles", "PromptForUpgrade", "SMTPUseSSL",
          "SMTPAuthentication", "SecureDocuments", "SendToHistoric", "TransferActions",
          "WarnIfValidFromIsBeforeToday", "WarnIfValidFromIsBeforeApproved", "NotifyWhenCommentAdded",
          "NotifyWhenResponseAdded", "NotifyWhenApprovalStopped"})
      m.push_back({b, Type::Boolean});
    for (const char* i : {"NewsPerPage", "DaysAsNew", "WebSessionTimeout", "RecordsPerPage", "Port", "Icon"})
      m.push_back({i, Type::Integer});
    for (const char* l : {"Number", "OfflinePageNewsFolder"}) m.push_back({l, Type::Long});
    for (const char* b : {"MailSystem", "ViewerNavigationStyle", "ViewerVerticalMenuStyle"}) m.push_back({b, Type::Byte});
    for (const char* t : {"CSSName", "DateFormat", "WebSiteName", "WebServer", "WebDirectory", "TopImage",
                          "ViewerStartupDatabase", "ProfileName", "ProfilePassword", "IPAddress", "From",
                          "SMTPUserName", "SMTPUserPassword", "LanguageName"})
      m.push_back({t, Type::String});
    return m;
  }();
  return members;
}

QVariant zeroOf(Type t) {
  switch (t) {
    case Type::Boolean: return false;
    case Type::Integer: return QVariant::fromValue<short>(0);
    case Type::Long: return 0;
    case Type::Byte: return QVariant::fromValue<uchar>(0);
    case Type::String: return QString();
  }
  return {};
}

// A value of the member's type that differs from `loaded` and, for numbers and texts, from zero:
// different for every member, so that two members swapped in the mapping show.
QVariant changedValue(Type t, const QVariant& loaded, int i) {
  switch (t) {
    case Type::Boolean: return !loaded.toBool();
    case Type::Integer: return QVariant::fromValue<short>(static_cast<short>(100 + i));
    case Type::Long: return 1000 + i;
    case Type::Byte: return QVariant::fromValue<uchar>(static_cast<uchar>(3 + i));
    case Type::String: return QStringLiteral("value %1").arg(i);
  }
  return {};
}

bool neverSaved(const char* name) { return qstrcmp(name, "Number") == 0 || qstrcmp(name, "Icon") == 0; }

// The three system databases of an installation, on the engine under test.
class Settings : public fixture::EngineTest {
 protected:
  void SetUp() override {
    fixture::EngineTest::SetUp();
    if (IsSkipped()) return;
    appl_ = std::make_unique<fixture::Database>(GetParam(), QStringLiteral("appl"));
    databases_ = std::make_unique<fixture::Database>(GetParam(), QStringLiteral("dbs"));
    servertest::createDatabase(schema::Kind::Applications, applications());
    servertest::createDatabase(schema::Kind::Appl, appl());
    servertest::createDatabase(schema::Kind::Databases, databases());
  }

  const QString& applications() const { return connectionString(); }
  const QString& appl() const { return appl_->connectionString(); }
  const QString& databases() const { return databases_->connectionString(); }

  std::unique_ptr<QObject> entryObject(const QString& name = QStringLiteral("Sorvani")) {
    auto o = clientObject({{"Name", name},
                           {"ApplicationsConnectionString", applications()},
                           {"AppConnectionString", appl()},
                           {"DatabasesConnectionString", databases()}});
    for (const Member& m : settingMembers()) o->setProperty(m.name, zeroOf(m.type));
    return o;
  }
  QVariant stored(const QString& column, const QString& name = QStringLiteral("Sorvani")) const {
    return servertest::scalar(applications(), QStringLiteral("SELECT %1 FROM TOVApplication WHERE Name = ?").arg(column),
                              {name});
  }
  void store(const QString& assignments) const {
    servertest::scalar(applications(), QStringLiteral("UPDATE TOVApplication SET %1 WHERE Name = 'Sorvani'").arg(assignments));
  }

  std::unique_ptr<fixture::Database> appl_;
  std::unique_ptr<fixture::Database> databases_;
  Application server_;
};

TEST_P(Settings, EverySettingGoesThroughItsColumnAndBack) {
  // The row of a new installation loads as it is shipped.
  auto o = entryObject();
  server_.ApplicationInfo(o.get());
  EXPECT_EQ(member(*o, "Icon").toInt(), 14);
  EXPECT_EQ(member(*o, "DaysAsNew").toInt(), 14);
  EXPECT_EQ(member(*o, "RecordsPerPage").toInt(), 25);
  EXPECT_EQ(member(*o, "NewsPerPage").toInt(), 10);
  EXPECT_EQ(member(*o, "DateFormat").toString(), QStringLiteral("dd-mm-yyyy"));
  EXPECT_EQ(member(*o, "Port").toInt(), 25);
  EXPECT_GT(member(*o, "Number").toInt(), 0);

  const auto& members = settingMembers();
  std::vector<QVariant> expected;
  for (size_t i = 0; i < members.size(); ++i) {
    const Member& m = members[i];
    expected.push_back(neverSaved(m.name) ? member(*o, m.name) : changedValue(m.type, member(*o, m.name), int(i)));
    if (!neverSaved(m.name)) o->setProperty(m.name, expected.back());
  }
  o->setProperty("Icon", QVariant::fromValue<short>(99));  // never written
  server_.UpdateApplicationInfo(o.get());

  auto again = entryObject();
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].type == Type::Boolean) again->setProperty(members[i].name, !expected[i].toBool());
  server_.ApplicationInfo(again.get());
  for (size_t i = 0; i < members.size(); ++i)
    EXPECT_EQ(member(*again, members[i].name), expected[i]) << members[i].name;
  // The members whose column has another name.
  EXPECT_EQ(stored(QStringLiteral("CSS")).toString(), member(*o, "CSSName").toString());
  EXPECT_EQ(stored(QStringLiteral("MailApproversReadyForApproval")).toBool(),
            member(*o, "MailApproversWhenReadyForSystemApproval").toBool());
}

TEST_P(Settings, NullColumnsReadAsTheirDefaults) {
  store(QStringLiteral("CSS = NULL, NewsPerPage = NULL, OfflinePageNewsFolder = NULL, Port = NULL, "
                       "ViewerNavigationStyle = NULL, SMTPUserName = NULL, SMTPUserPassword = NULL, WebServer = NULL"));
  auto o = entryObject();
  server_.ApplicationInfo(o.get());
  for (const char* text : {"CSSName", "SMTPUserName", "SMTPUserPassword", "WebServer"}) {
    EXPECT_TRUE(member(*o, text).canConvert<QString>()) << text;
    EXPECT_EQ(member(*o, text).toString(), QString()) << text;
  }
  for (const char* number : {"NewsPerPage", "OfflinePageNewsFolder", "Port", "ViewerNavigationStyle"})
    EXPECT_EQ(member(*o, number).toInt(), 0) << number;
}

TEST_P(Settings, ANullThatHasNoDefaultFailsTheLoadWhereItStands) {
  store(QStringLiteral("DaysAsNew = NULL, WebSessionTimeout = 4"));
  auto o = entryObject();
  o->setProperty("WebSessionTimeout", 99);
  o->setProperty("RecordsPerPage", 99);
  try {
    server_.ApplicationInfo(o.get());
    FAIL() << "a Null DaysAsNew loaded";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vb::InvalidUseOfNull);
    EXPECT_TRUE(e.description().contains(QStringLiteral("DaysAsNew")));
  }
  EXPECT_EQ(member(*o, "WebSessionTimeout").toInt(), 4);  // row 22, before the failure
  EXPECT_EQ(member(*o, "RecordsPerPage").toInt(), 99);   // row 24, after it
}

TEST_P(Settings, AnApplicationWithoutARowIsLeftAlone) {
  auto o = entryObject(QStringLiteral("Nobody"));
  o->setProperty("Number", 77);
  o->setProperty("ShowViews", true);
  server_.ApplicationInfo(o.get());
  EXPECT_EQ(member(*o, "Number").toInt(), 77);
  EXPECT_TRUE(member(*o, "ShowViews").toBool());
  server_.UpdateApplicationInfo(o.get());
  EXPECT_EQ(servertest::count(applications(), QStringLiteral("TOVApplication")), 1);
}

TEST_P(Settings, ANameWithAQuoteIsFoundByLoadAndSave) {
  const QString name = QStringLiteral("O'Brien's site");
  servertest::insert(applications(), QStringLiteral("TOVApplication"), {{"Name", name}, {"DaysAsNew", 3}});
  auto o = entryObject(name);
  server_.ApplicationInfo(o.get());
  EXPECT_EQ(member(*o, "DaysAsNew").toInt(), 3);
  o->setProperty("DaysAsNew", QVariant::fromValue<short>(9));
  server_.UpdateApplicationInfo(o.get());
  EXPECT_EQ(stored(QStringLiteral("DaysAsNew"), name).toInt(), 9);
}

TEST_P(Settings, ASettingOfTheWrongTypeWritesNothingAndNamesNoSecret) {
  auto o = entryObject();
  server_.ApplicationInfo(o.get());
  o->setProperty("NewsPerPage", 55);
  o->setProperty("SMTPUserPassword", QStringLiteral("s3cret"));
  o->setProperty("ShowViews", QStringLiteral("perhaps"));
  try {
    server_.UpdateApplicationInfo(o.get());
    FAIL() << "a text saved as a Yes/No setting";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vb::TypeMismatch);
    EXPECT_TRUE(e.description().contains(QStringLiteral("ShowViews")));
    EXPECT_FALSE(e.description().contains(QStringLiteral("s3cret")));
  }
  EXPECT_EQ(stored(QStringLiteral("NewsPerPage")).toInt(), 10);
  EXPECT_EQ(stored(QStringLiteral("SMTPUserPassword")).toString(), QString());
}

TEST_P(Settings, LanguageOffsetsByName) {
  struct Case {
    QString name;
    int offset;
  };
  auto o = entryObject();
  for (const Case& c : {Case{QStringLiteral("en-us"), 5000}, Case{QStringLiteral("EN-US"), 5000},
                        Case{QStringLiteral("de"), 20000}, Case{QStringLiteral("da"), 0},
                        Case{QStringLiteral("klingon"), 0}, Case{QStringLiteral("o'k"), 0}})
    EXPECT_EQ(server_.GetLanguageId(o.get(), c.name), c.offset) << c.name.toStdString();
  EXPECT_EQ(server_.GetLanguages(o.get()).RecordCount(), 6);
}

TEST_P(Settings, SystemDatabasesAreListedOnlyWhenAsked) {
  servertest::insert(databases(), QStringLiteral("TOVDatabase"), {{"Name", QStringLiteral("System")}, {"SystemDB", 1}});
  auto o = entryObject();
  ado::Recordset without = server_.GetDatabases(o.get(), false);
  ASSERT_EQ(without.RecordCount(), 1);
  EXPECT_EQ(without.value(QStringLiteral("Name")).toString(), QStringLiteral("Standard"));
  EXPECT_EQ(server_.GetDatabases(o.get(), true).RecordCount(), 2);
}

SORVANI_INSTANTIATE_ENGINES(Settings);

// --- The user settings ---

class UserSettingsTest : public Settings {
 protected:
  std::unique_ptr<QObject> settingsObject(int user) {
    return clientObject({{"AppConnectionString", appl()},
                         {"DatabasesConnectionString", databases()},
                         {"TOVUser", user},
                         {"Number", 0},
                         {"Database", 0},
                         {"DatabaseName", QString()},
                         {"CSSName", QStringLiteral("kept.css")},
                         {"Language", 0},
                         {"LanguageId", 0},
                         {"LanguageName", QString()},
                         {"ShowTipOfTheDay", false},
                         {"ShowToolTip", false},
                         {"LargeButtons", true},
                         {"WarnBeforeDelete", false},
                         {"Log", true},
                         {"DontShowAlreadyLoggedOn", true},
                         {"ShowStartPage", true},
                         {"StartPageActivitityPeriod", 3},
                         {"FavoritesExpanded", true}});
  }
  int rowsOf(int user) const {
    return servertest::count(appl(), QStringLiteral("TOVUserSetting"), QStringLiteral("TOVUser = ?"), {user});
  }
  QVariant storedOf(int user, const QString& column) const {
    return servertest::scalar(appl(), QStringLiteral("SELECT %1 FROM TOVUserSetting WHERE TOVUser = ?").arg(column), {user});
  }
  UserSettings users_;
};

TEST_P(UserSettingsTest, ANewUserGetsTheFiveDefaultsAndTheFirstSaveMakesOneRow) {
  auto o = settingsObject(42);
  users_.LoadUserSettings(o.get());
  EXPECT_TRUE(member(*o, "ShowTipOfTheDay").toBool());
  EXPECT_TRUE(member(*o, "ShowToolTip").toBool());
  EXPECT_FALSE(member(*o, "LargeButtons").toBool());
  EXPECT_TRUE(member(*o, "WarnBeforeDelete").toBool());
  EXPECT_FALSE(member(*o, "Log").toBool());
  EXPECT_EQ(member(*o, "CSSName").toString(), QStringLiteral("kept.css"));
  EXPECT_EQ(member(*o, "StartPageActivitityPeriod").toInt(), 3);
  EXPECT_TRUE(member(*o, "FavoritesExpanded").toBool());

  users_.UpdateUserSettings(o.get());
  users_.UpdateUserSettings(o.get());
  EXPECT_EQ(rowsOf(42), 1);
  EXPECT_EQ(storedOf(42, QStringLiteral("CSS")).toString(), QStringLiteral("kept.css"));
  EXPECT_EQ(storedOf(42, QStringLiteral("StartPageActivitityPeriod")).toInt(), 3);
}

TEST_P(UserSettingsTest, NullsAndTheDatabaseNameOnLoad) {
  struct Case {
    QVariant database;
    QString databaseName;
  };
  const int standard = servertest::scalar(databases(), QStringLiteral("SELECT SeqNumber FROM TOVDatabase WHERE Name = 'Standard'")).toInt();
  int user = 50;
  for (const Case& c : {Case{QVariant(), QString()}, Case{999, QString()}, Case{standard, QStringLiteral("Standard")}}) {
    servertest::insert(appl(), QStringLiteral("TOVUserSetting"),
                       {{"TOVUser", ++user}, {"TOVDatabase", c.database}, {"Language", QVariant()},
                        {"StartPageActivitityPeriod", QVariant()}});
    auto o = settingsObject(user);
    users_.LoadUserSettings(o.get());
    EXPECT_EQ(member(*o, "DatabaseName").toString(), c.databaseName);
    EXPECT_EQ(member(*o, "Database").toInt(), c.database.isNull() ? 0 : c.database.toInt());
    EXPECT_EQ(member(*o, "StartPageActivitityPeriod").toInt(), 1);
    EXPECT_EQ(member(*o, "Language").toInt(), 0);
    EXPECT_EQ(member(*o, "LanguageName").toString(), QString());
    EXPECT_EQ(member(*o, "CSSName").toString(), QString());  // a Null CSS reads as empty text
  }
}

TEST_P(UserSettingsTest, LanguageAndDatabaseAreChosenByName) {
  auto o = settingsObject(60);
  o->setProperty("LanguageName", QStringLiteral("de"));
  o->setProperty("DatabaseName", QStringLiteral("standard"));
  users_.UpdateUserSettings(o.get());
  EXPECT_EQ(member(*o, "Language").toInt(), 5);  // the row's SeqNumber, not its offset
  EXPECT_EQ(member(*o, "DatabaseName").toString(), QStringLiteral("Standard"));
  EXPECT_EQ(storedOf(60, QStringLiteral("Language")).toInt(), 5);
  EXPECT_EQ(storedOf(60, QStringLiteral("TOVDatabase")).toInt(), member(*o, "Database").toInt());

  auto again = settingsObject(60);
  users_.LoadUserSettings(again.get());
  EXPECT_EQ(member(*again, "LanguageId").toInt(), 20000);
  EXPECT_EQ(member(*again, "LanguageName").toString(), QStringLiteral("de"));
  EXPECT_EQ(member(*again, "DatabaseName").toString(), QStringLiteral("Standard"));

  // An unknown language keeps the number the object holds; the offset alone is never stored.
  again->setProperty("LanguageName", QStringLiteral("klingon"));
  again->setProperty("Language", 3);
  again->setProperty("LanguageId", 25000);
  users_.UpdateUserSettings(again.get());
  EXPECT_EQ(storedOf(60, QStringLiteral("Language")).toInt(), 3);
}

TEST_P(UserSettingsTest, ASettingOfTheWrongTypeWritesNothing) {
  auto o = settingsObject(70);
  o->setProperty("LargeButtons", QStringLiteral("big"));
  try {
    users_.UpdateUserSettings(o.get());
    FAIL() << "a text saved as a Yes/No setting";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vb::TypeMismatch);
    EXPECT_TRUE(e.description().contains(QStringLiteral("LargeButtons")));
  }
  EXPECT_EQ(rowsOf(70), 0);
}

SORVANI_INSTANTIATE_ENGINES(UserSettingsTest);

}  // namespace
