// The configuration store on real files in a temporary directory: round trips of machine and
// user values, the rules for missing values, the errors for unknown configurations and bad
// input, and the owner-only file of the passwords.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

#include "platform/com/error.h"
#include "platform/settings/errors.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"
#include "platform/settings/registry.h"
#include "platform/settings/user.h"
#include "platform/testing/errors.h"
#include "platform/testing/fixtures.h"

namespace {

using fixture::errorOf;

// Runs the stores against real INI files below a temporary directory, which the fixture puts in
// force before each test and takes out of force after it. Values are written through one handle
// and often read through a fresh one, and some tests look at the raw bytes and permission bits, so
// that what lies on disk is checked as well as what a handle returns. The failure cases compare
// the number of the error raised with the one expected.
mode_t modeOf(const QString& file) {
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

// A file that cannot be opened gives the same empty bytes as an empty file.
QByteArray contentOf(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& file, const QByteArray& content) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile f(file);
  // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
  // on. The macro also needs the function to return void.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(content);
}

// The directory setting is process-wide, so each test must clear it. The temporary directory is a
// member: it exists before SetUp and goes only after TearDown, so the setting does not outlast the
// folder it names.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override { settings::setDirectory(dir_.path()); }
  void TearDown() override { settings::setDirectory(QString()); }
  fixture::TempDir dir_;
};

TEST_F(Settings, ConfigurationsRoundTripThroughTheFile) {
  {
    settings::Machine m;
    m.create(QStringLiteral("(Original Configuration)"));
    // The letter outside ASCII checks that a group name survives the file's encoding and that case
    // is ignored for such letters too.
    auto c = m.create(QStringLiteral("Test Å"));
    c.setUser(QStringLiteral("Admin"));
    c.setAltSystemDir(QStringLiteral("/opt/sorvani"));
    c.setLanguage(QStringLiteral("en-us"));
    c.setDatabase(QStringLiteral("Demo"));
    // In an INI file a bare semicolon begins a comment and "=" ends a key, so this value comes
    // back whole only if it is quoted on writing.
    c.setStartCommand(QStringLiteral("Provider=PostgreSQL;Host=db;Database=demo"));
    // The comma must not turn the text into a list on reading.
    c.setStartMessage(QStringLiteral("Welcome, all of you"));
    c.setServerDir(QStringLiteral("/srv/sorvani"));
    c.setAdvanced(QStringLiteral("DEBUG"));
    c.setUiNavigationStyle(2);
    c.setThisUser(true);
    c.setRunAsUserName(QStringLiteral("office\\runner"));
    // The two passwords go to the passwords file, yet read back through the same handle as the
    // other values.
    c.setRunAsUserPassword(QStringLiteral("run-secret"));
    c.setSqlServer(true);
    c.setSqlServerName(QStringLiteral("db.local"));
    c.setSqlServerUserName(QStringLiteral("TOVMasterUser"));
    c.setSqlServerUserPassword(QStringLiteral("sql-secret"));
    c.setAlertServiceInterval(30);
    m.setCurrentConfig(QStringLiteral("test å"));  // names match without regard to case
    m.setConfigLanguage(20000);
    m.setWebApplication(1);
  }
  const settings::Machine m;  // a fresh handle reads the file
  EXPECT_EQ(m.configurations(), (QStringList{QStringLiteral("(Original Configuration)"), QStringLiteral("Test Å")}));
  EXPECT_EQ(m.currentConfig(), QStringLiteral("Test Å"));
  EXPECT_EQ(m.configLanguage(), 20000);
  EXPECT_EQ(m.webApplication(), 1);
  const auto c = m.current();
  EXPECT_EQ(c.name(), QStringLiteral("Test Å"));
  EXPECT_EQ(c.user(), QStringLiteral("Admin"));
  EXPECT_EQ(c.altSystemDir(), QStringLiteral("/opt/sorvani"));
  EXPECT_EQ(c.language(), QStringLiteral("en-us"));
  EXPECT_EQ(c.database(), QStringLiteral("Demo"));
  EXPECT_EQ(c.startCommand(), QStringLiteral("Provider=PostgreSQL;Host=db;Database=demo"));
  EXPECT_EQ(c.startMessage(), QStringLiteral("Welcome, all of you"));
  EXPECT_EQ(c.serverDir(), QStringLiteral("/srv/sorvani"));
  EXPECT_EQ(c.advanced(), QStringLiteral("DEBUG"));
  EXPECT_EQ(c.uiNavigationStyle(), 2);
  EXPECT_TRUE(c.thisUser());
  EXPECT_EQ(c.runAsUserName(), QStringLiteral("office\\runner"));
  EXPECT_EQ(c.runAsUserPassword(), QStringLiteral("run-secret"));
  EXPECT_TRUE(c.sqlServer());
  EXPECT_EQ(c.sqlServerName(), QStringLiteral("db.local"));
  EXPECT_EQ(c.sqlServerUserName(), QStringLiteral("TOVMasterUser"));
  EXPECT_EQ(c.sqlServerUserPassword(), QStringLiteral("sql-secret"));
  EXPECT_EQ(c.alertServiceInterval(), 30);
  EXPECT_EQ(c.value(QStringLiteral("sqlserver")), QStringLiteral("1"));  // a number reads as its text

  // The other configuration was created with every value empty and is untouched.
  const auto original = m.configuration(QStringLiteral("(Original Configuration)"));
  for (const QString& v : settings::Configuration::valueNames()) EXPECT_EQ(original.value(v), QString()) << v.toStdString();

  // The removal goes through a second handle and in another letter case. The older handle `m` must
  // see it at once, since it keeps no copy of the groups.
  settings::Machine writer;
  writer.remove(QStringLiteral("(ORIGINAL CONFIGURATION)"));
  EXPECT_EQ(m.configurations(), QStringList{QStringLiteral("Test Å")});
  EXPECT_EQ(m.currentConfig(), QStringLiteral("Test Å"));
}

TEST_F(Settings, MissingValuesReadByTheReadersRules) {
  // A file written by hand, with value names in another letter case.
  writeFile(settings::machineFile(),
            "[General]\nCurrentConfig=Site\n\n[Site]\nsqlserver=1\nUINavigationStyle=x\nAlertServiceInterval=soon\n"
            "thisuser=2\nStartMessage=Hello, world\n");
  // Each handle reads the file anew, so the values written by hand above are what the readers
  // meet.
  const auto c = settings::Machine().current();
  EXPECT_TRUE(c.sqlServer());
  // "x" is no number, so the reader falls back to 0; "soon" below falls back to 15 in the same
  // way.
  EXPECT_EQ(c.uiNavigationStyle(), 0);
  EXPECT_EQ(c.alertServiceInterval(), 15);
  // A stored 2 reads as false although sqlserver=1 reads as true: being non-zero is not enough for
  // a flag.
  EXPECT_FALSE(c.thisUser());
  // The file has no language for this configuration, so the default appears; a missing user has no
  // such default and reads as "".
  EXPECT_EQ(c.language(), QStringLiteral("da"));
  EXPECT_EQ(c.user(), QString());
  // QSettings splits the unquoted text at the comma into "Hello" and "world"; the scope joins them
  // again with a comma and a space.
  EXPECT_EQ(c.startMessage(), QStringLiteral("Hello, world"));
  EXPECT_EQ(settings::Machine().configLanguage(), 5000);
  EXPECT_EQ(settings::Machine().webApplication(), 0);
}

TEST_F(Settings, MachineAndUserScopesAreApart) {
  auto c = settings::Machine().create(QStringLiteral("Site"));
  c.setUser(QStringLiteral("machine-wide"));
  settings::User u;
  u.setValue(QStringLiteral("User"), QStringLiteral("mine"));
  // A name with a slash must read back under that same name.
  u.setValue(QStringLiteral("Window/Width"), QStringLiteral("800"));

  EXPECT_EQ(settings::User().value(QStringLiteral("User")), QStringLiteral("mine"));
  EXPECT_EQ(settings::User().value(QStringLiteral("Window/Width")), QStringLiteral("800"));
  EXPECT_EQ(settings::Machine().configuration(QStringLiteral("Site")).user(), QStringLiteral("machine-wide"));
  // The machine file holds User only inside the group Site, so the top level has none.
  EXPECT_EQ(settings::Machine().value(QStringLiteral("User")), QString());
  EXPECT_EQ(settings::machineFile(), dir_.file(QStringLiteral("system/Orbenta Solutions/Sorvani.ini")));
  EXPECT_EQ(settings::userFile(), dir_.file(QStringLiteral("user/Orbenta Solutions/Sorvani.ini")));
  EXPECT_TRUE(contentOf(settings::userFile()).contains("mine"));
  EXPECT_FALSE(contentOf(settings::machineFile()).contains("mine"));

  // Without an explicit directory the environment names it.
  fixture::TempDir other;
  // The explicit directory wins over the environment, so it must be cleared before the variable
  // can take effect.
  settings::setDirectory(QString());
  qputenv("SORVANI_SETTINGS_DIR", other.path().toUtf8());
  // This thread has already asked for the path under the first directory, so the path kept from
  // then must be made again.
  EXPECT_EQ(settings::machineFile(), other.file(QStringLiteral("system/Orbenta Solutions/Sorvani.ini")));
  EXPECT_FALSE(settings::Machine().exists(QStringLiteral("Site")));
  // The variable holds for the whole process and would otherwise go on naming a folder that is
  // removed when `other` goes out of scope.
  qunsetenv("SORVANI_SETTINGS_DIR");
}

TEST_F(Settings, UnknownConfigurationsAndBadInputAreErrors) {
  settings::Machine m;
  auto kept = m.create(QStringLiteral("Kept"));
  auto gone = m.create(QStringLiteral("Gone"));
  // The order of the cases matters. "no CurrentConfig" must run before the case that sets it, and
  // the last two cases need "Gone" to have been deleted by the one before them.
  const struct {
    const char* what;
    std::function<void()> call;
    int error;
  } cases[] = {
      {"no CurrentConfig", [&] { m.current(); }, settings::kUnknownConfiguration},
      {"unknown name", [&] { m.configuration(QStringLiteral("Nope")); }, settings::kUnknownConfiguration},
      {"activate unknown", [&] { m.setCurrentConfig(QStringLiteral("Nope")); }, settings::kUnknownConfiguration},
      {"remove unknown", [&] { m.remove(QStringLiteral("Nope")); }, settings::kUnknownConfiguration},
      {"create taken", [&] { m.create(QStringLiteral("KEPT")); }, settings::kConfigurationExists},
      {"empty name", [&] { m.create(QStringLiteral(" ")); }, settings::kInvalidArgument},
      {"slash", [&] { m.create(QStringLiteral("a/b")); }, settings::kInvalidArgument},
      {"backslash", [&] { m.create(QStringLiteral("a\\b")); }, settings::kInvalidArgument},
      {"interval 0", [&] { kept.setAlertServiceInterval(0); }, settings::kInvalidArgument},
      {"language 1234", [&] { m.setConfigLanguage(1234); }, settings::kInvalidArgument},
      {"empty value name", [&] { kept.setValue(QString(), QStringLiteral("x")); }, settings::kInvalidArgument},
      {"CurrentConfig deleted",
       [&] {
         // Removing a configuration leaves CurrentConfig naming it, so the last step finds a name
         // but no group. This is another way to the same error as having no name set.
         m.setCurrentConfig(QStringLiteral("Gone"));
         m.remove(QStringLiteral("Gone"));
         m.current();
       },
       settings::kUnknownConfiguration},
      {"handle after delete", [&] { gone.user(); }, settings::kUnknownConfiguration},
      {"write through handle after delete", [&] { gone.setUser(QStringLiteral("x")); }, settings::kUnknownConfiguration},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.call), c.error) << c.what;
  EXPECT_EQ(m.configurations(), QStringList{QStringLiteral("Kept")});  // the failures wrote nothing
  // The refused interval of 0 left the value empty as created, so the default of 15 still shows.
  EXPECT_EQ(kept.alertServiceInterval(), 15);
}

TEST_F(Settings, AFileThatCannotBeWrittenIsAnError) {
  // A plain file takes the name of the scope folder, so the folders below it cannot be made and
  // the first write fails.
  writeFile(dir_.file(QStringLiteral("system")), "a file where the folder should be");
  settings::Machine m;
  EXPECT_EQ(errorOf([&] { m.create(QStringLiteral("Site")); }), settings::kFileError);
}

// A file of another kind where the settings should be is an error, and is left as it is.
TEST_F(Settings, AFileThatIsNoSettingsFileIsAnErrorAndIsKept) {
  // The first content has no key=value line, the second a section header without its closing
  // bracket.
  for (const QByteArray& content : {QByteArray("{\"CurrentConfig\": \"Standard\"}\n"), QByteArray("[Standard\nUser=Admin\n")}) {
    // Both rounds use one path, and a malformed file is remembered by its time and size. The
    // contents are 30 and 21 bytes long, so the second is judged afresh even when the clock has
    // not moved on.
    writeFile(settings::machineFile(), content);
    settings::Machine m;
    EXPECT_EQ(errorOf([&] { m.currentConfig(); }), settings::kFileError) << content.constData();
    // QSettings reports a malformed file only to its first reader, so this second call checks that
    // later readers are told too. The error comes while the names are looked up, before anything
    // is written.
    EXPECT_EQ(errorOf([&] { m.create(QStringLiteral("Site")); }), settings::kFileError) << content.constData();
    EXPECT_EQ(contentOf(settings::machineFile()), content);
  }
  writeFile(settings::machineFile(), "\n  \n");  // blank: an empty store
  // Nothing is left once the white space is trimmed, so the file passes as having no settings.
  EXPECT_EQ(settings::Machine().currentConfig(), QString());
}

TEST_F(Settings, PasswordsLiveOnlyInAFileReadableByItsOwner) {
  const QString passwords = settings::passwordsFileOf(settings::machineFile());
  writeFile(passwords, "");  // left readable by others, as by hand
  // The file starts out readable by group and others (0644), so the writes below have to tighten
  // the rights of an existing file, not just create one correctly.
  QFile::setPermissions(passwords, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);

  auto c = settings::Machine().create(QStringLiteral("Site"));
  c.setSqlServerUserPassword(QStringLiteral("sql-secret"));
  c.setRunAsUserPassword(QStringLiteral("run-secret"));
  // No setter exists for this name here; the value goes to the passwords file just because its
  // name contains "password".
  c.setValue(QStringLiteral("SMTPPassword"), QStringLiteral("smtp-secret"));
  c.setUser(QStringLiteral("Admin"));
  settings::User().setValue(QStringLiteral("Mail/Password"), QStringLiteral("user-secret"));

  EXPECT_EQ(modeOf(passwords), 0600u);
  const QByteArray stored = contentOf(passwords);
  for (const char* secret : {"sql-secret", "run-secret", "smtp-secret"}) {
    EXPECT_TRUE(stored.contains(secret)) << secret;
    EXPECT_FALSE(contentOf(settings::machineFile()).contains(secret)) << secret;
  }
  // Shows that ordinary values do reach the machine file, so the absence of the secrets above is
  // not due to an empty or unreadable file.
  EXPECT_TRUE(contentOf(settings::machineFile()).contains("Admin"));
  // This file was not prepared beforehand, so here the rights of a newly created file are checked.
  EXPECT_EQ(modeOf(settings::passwordsFileOf(settings::userFile())), 0600u);
  EXPECT_FALSE(contentOf(settings::userFile()).contains("user-secret"));
  EXPECT_EQ(settings::User().value(QStringLiteral("Mail/Password")), QStringLiteral("user-secret"));
}

// The registry view: which paths name a key, and the text each registry type is stored as.
TEST_F(Settings, RegistryPathsAndTypedValues) {
  namespace registry = settings::registry;
  settings::Machine m;
  m.create(QStringLiteral("Standard"));
  // `valid` is what parse says of the form and `configuration` what find yields. "Other" is well
  // formed but does not exist, so it is valid and still gives no key.
  const struct {
    const char* path;
    bool valid;
    const char* configuration;  // of the key found; nullptr: none
  } cases[] = {
      {"Software\\Orbenta Solutions\\Sorvani", true, ""},
      {"software/orbenta solutions/SORVANI/", true, ""},
      {"Software\\Orbenta Solutions\\Sorvani\\standard", true, "Standard"},
      {"Software\\Orbenta Solutions\\Sorvani\\Other", true, nullptr},
      {"Software\\Orbenta Solutions\\Sorvani\\Standard\\Deeper", false, nullptr},
      {"Software\\Elsewhere\\Sorvani", false, nullptr},
      {"", false, nullptr},
  };
  for (const auto& c : cases) {
    const QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(registry::parse(path).valid, c.valid) << c.path;
    const auto key = registry::find(path);
    // An empty string in the table means the base key was found, a null pointer that no key was.
    ASSERT_EQ(key.has_value(), c.configuration != nullptr) << c.path;
    // The path says "standard", but the key must carry the stored spelling "Standard".
    if (key) EXPECT_EQ(key->configuration, QString::fromUtf8(c.configuration)) << c.path;
  }
  EXPECT_EQ(registry::storedText(registry::REG_SZ, QStringLiteral(" a b ")), QStringLiteral(" a b "));
  // Text that holds no number converts to 0, so an empty value is stored as a digit and not as "".
  EXPECT_EQ(registry::storedText(registry::REG_DWORD, QString()), QStringLiteral("0"));
  EXPECT_EQ(registry::storedText(registry::REG_DWORD, 15), QStringLiteral("15"));
  EXPECT_EQ(registry::storedText(registry::REG_DWORD, QStringLiteral("2")), QStringLiteral("2"));
  // Type 3 is neither of the two types that have a text form, so nothing is returned.
  EXPECT_FALSE(registry::storedText(3, QStringLiteral("x")).has_value());

  const registry::Key standard{QStringLiteral("Standard")};
  // The result can be dereferenced unchecked because REG_DWORD always yields a text.
  registry::write(standard, QStringLiteral("UINavigationStyle"), *registry::storedText(registry::REG_DWORD, 2));
  EXPECT_EQ(registry::read(standard, QStringLiteral("uinavigationstyle")), QStringLiteral("2"));
  EXPECT_EQ(registry::read(registry::Key{}, QStringLiteral("CurrentConfig")), QString());
  m.remove(QStringLiteral("Standard"));
  // A key holds only a name, so it outlives its configuration; the read looks that name up again
  // and raises.
  EXPECT_EQ(errorOf([&] { registry::read(standard, QStringLiteral("User")); }), settings::kUnknownConfiguration);
}

}  // namespace
