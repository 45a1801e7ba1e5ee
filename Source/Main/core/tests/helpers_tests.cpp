// The configuration store under its registry names, dates as the lists write them, and the
// database list of the log-in window filled from the application component.
#include <QComboBox>
#include <QFile>
#include <QLocale>

#include "Source/Main/core/changetable.h"
#include "Source/Main/core/gapi.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/dialogs/listfillers.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/frmlogin.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/schema/installation.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"

using desktoptest::Installation;

namespace {

QString fileText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What gAPI writes, platform/settings reads, and the other way round; the names of keys and
// values match without regard to letter case, as the registry's do.
TEST(Registry, ValuesGoThroughTheMachineSettings) {
  Installation inst;
  const QString standard = gAPI::configurationKey(QStringLiteral("standard"));
  gAPI::gprocSetKeyValue(standard, QStringLiteral("StartMessage"), QStringLiteral("Good morning"), gAPI::REG_SZ);
  gAPI::gprocSetKeyValue(standard, QStringLiteral("SQLServer"), 1, gAPI::REG_DWORD);
  gAPI::gprocSetKeyValue(standard, QStringLiteral("SQLServerUserPassword"), QStringLiteral("s3cret!"), gAPI::REG_SZ);
  gAPI::gprocSetKeyValue(QStringLiteral("software/orbenta solutions/SORVANI"), QStringLiteral("DanishWebSite"),
                         QStringLiteral("https://da.example.dk"), gAPI::REG_SZ);
  settings::Configuration c = inst.configuration();
  EXPECT_EQ(c.startMessage(), QStringLiteral("Good morning"));
  EXPECT_TRUE(c.sqlServer());
  EXPECT_EQ(c.sqlServerUserPassword(), QStringLiteral("s3cret!"));
  EXPECT_FALSE(fileText(settings::machineFile()).contains(QStringLiteral("s3cret")));  // the owner-only file holds it
  EXPECT_EQ(settings::Machine().value(QStringLiteral("DanishWebSite")), QStringLiteral("https://da.example.dk"));

  c.setUser(QStringLiteral("Reader"));
  EXPECT_EQ(gAPI::gfuncQueryValue(standard, QStringLiteral("user")), QStringLiteral("Reader"));
  EXPECT_EQ(gAPI::gfuncQueryValue(standard, QStringLiteral("SQLServer")), QStringLiteral("1"));
  EXPECT_EQ(gAPI::gfuncQueryValue(gAPI::baseKey(), QStringLiteral("CurrentConfig")), QStringLiteral("Standard"));
  EXPECT_EQ(TOV::configValue(QStringLiteral("StartMessage")), QStringLiteral("Good morning"));

  // A missing value leaves the variant as it was; a type the store does not take writes nothing.
  QVariant value(42);
  EXPECT_EQ(gAPI::gfuncQueryValueEx(gAPI::gfuncOpenKey(standard), QStringLiteral("AltSystemDir"), value), gAPI::ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(value, QVariant(42));
  EXPECT_EQ(gAPI::gfuncSetValueEx(gAPI::gfuncOpenKey(standard), QStringLiteral("Advanced"), 3, QStringLiteral("DEBUG")), 0);
  EXPECT_EQ(c.advanced(), QString());

  // A configuration that does not exist, or a key outside the base key: nothing read, nothing made.
  const gAPI::Key missing = gAPI::gfuncOpenKey(gAPI::configurationKey(QStringLiteral("Nowhere")));
  EXPECT_FALSE(missing.open);
  EXPECT_NE(gAPI::gfuncSetValueEx(missing, QStringLiteral("User"), gAPI::REG_SZ, QStringLiteral("x")), 0);
  EXPECT_FALSE(settings::Machine().exists(QStringLiteral("Nowhere")));
  EXPECT_FALSE(gAPI::gfuncOpenKey(QStringLiteral("Software\\Orbenta Solutions")).open);
  EXPECT_FALSE(gAPI::gfuncOpenKey(gAPI::configurationKey(QStringLiteral("Standard")) + QStringLiteral("\\Deeper")).open);
  EXPECT_EQ(gAPI::gfuncQueryValue(QStringLiteral("Software\\Other"), QStringLiteral("CurrentConfig")), QString());
}

// Month, day and year of two digits, then the time in the locale's own long form, no zone.
TEST(DatesAsText, MonthDayYearAndTheLocalesTime) {
  const QLocale before;
  const QDateTime at(QDate(2026, 3, 4), QTime(14, 5, 9));
  const struct {
    QLocale::Language language;
    QLocale::Territory territory;
    const char* text;
  } cases[] = {{QLocale::English, QLocale::UnitedStates, "03-04-26 2:05:09 PM"},
               {QLocale::Danish, QLocale::Denmark, "03-04-26 14.05.09"},
               {QLocale::German, QLocale::Germany, "03-04-26 14:05:09"}};
  for (const auto& c : cases) {
    QLocale::setDefault(QLocale(c.language, c.territory));
    EXPECT_EQ(GFUNC::gfuncFormatDateTime(at), QLatin1String(c.text)) << c.text;
  }
  QLocale::setDefault(before);
  EXPECT_EQ(GFUNC::gfuncFormatDateTime(QDateTime()), QString());
}

// The log-in window lists the catalogue's databases as the application component gives them:
// in its order, without the system databases, the configured one chosen whatever its case.
TEST(DatabaseList, TheLogInListsTheCatalogueThroughTheApplicationComponent) {
  Installation inst;
  inst.logOnAsAdmin();
  ado::Connection catalogue(schema::systemConnectionString(inst.prefix(), schema::Kind::Databases));
  for (const auto& [name, system] : {std::pair{"Quality", 0}, std::pair{"Archive", 1}})
    catalogue.Execute(QStringLiteral("INSERT INTO TOVDatabase (Folder, Id, Name, SystemDB) VALUES (1, ?, ?, ?)"),
                      {QString::fromLatin1(name), QString::fromLatin1(name), system});
  const int quality =
      catalogue.ExecuteScalar(QStringLiteral("SELECT SeqNumber FROM TOVDatabase WHERE Name = 'Quality'")).toInt();
  TOV::StateOwner::writer().installation().DefaultDatabaseName = QStringLiteral("QUALITY");
  frmLogin login;
  auto* list = login.findChild<QComboBox*>(QStringLiteral("cboDatabases"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(0), QStringLiteral("Standard"));
  EXPECT_EQ(list->itemText(1), QStringLiteral("Quality"));
  EXPECT_EQ(list->currentIndex(), 1);
  EXPECT_EQ(list->currentData().toInt(), quality);
  GFUNC::gprocPopulateDatabaseList(list, QStringLiteral("Nothing of that name"), true);
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentIndex(), -1);
}

}  // namespace

namespace {

// The change table as the operation log writes it (style block, escaped values, the blanks
// after each value), and texts that are no table.
TEST(ChangeTable, TheLogsMarkupReadsAsPlainRowsAndOneLine) {
  const QString html = QStringLiteral(
      "<html><style>th{font-size: 68%;}td{background-color: #d6dee3;}</style><body>"
      "<table border=1 width=100%><tr><th nowrap>Property</th><th>Changed from</th><th>Changed to</th></tr>"
      "<tr><td>Name</td><td>Old&nbsp;</td><td>&lt;b&gt;New&lt;/b&gt;&nbsp;</td></tr>"
      "<tr><td>Phone</td><td>&nbsp;</td><td>555&nbsp;</td></tr></table></body></html>");
  const changetable::Changes c = changetable::read(html);
  EXPECT_TRUE(c.sentence.isEmpty());
  EXPECT_EQ(c.header, (QStringList{"Property", "Changed from", "Changed to"}));
  ASSERT_EQ(c.rows.size(), 2u);
  EXPECT_EQ(c.rows[0], (QStringList{"Name", "Old", "<b>New</b>"}));
  EXPECT_EQ(c.rows[1], (QStringList{"Phone", "", "555"}));
  EXPECT_EQ(changetable::oneLine(html), QStringLiteral("Name: Old \u2192 <b>New</b>; Phone:  \u2192 555"));

  const QString sentence = QStringLiteral("<html><body>Admin - Admin logged on to <i>Standard</i></body></html>");
  EXPECT_EQ(changetable::oneLine(sentence), QStringLiteral("Admin - Admin logged on to Standard"));
  EXPECT_EQ(changetable::oneLine(QStringLiteral("plain words")), QStringLiteral("plain words"));
  EXPECT_TRUE(changetable::read(QString()).rows.empty());
}

// A reason of several lines keeps its lines (the log list shows them on one); a value stored as
// RTF, in a cell or as the whole entry, reads as the text it shows, never as its markup.
TEST(ChangeTable, LinesAreKeptAndRtfReadsAsItsText) {
  const QString reason = QStringLiteral(
      "<html><body><p>Rejected by Jane Doe:</p><p>The scope is  missing.<br>Add the\nfigures.</p></body></html>");
  EXPECT_EQ(changetable::read(reason).sentence,
            QStringLiteral("Rejected by Jane Doe:\nThe scope is missing.\nAdd the figures."));
  EXPECT_EQ(changetable::oneLine(reason), QStringLiteral("Rejected by Jane Doe: The scope is missing. Add the figures."));
  EXPECT_EQ(changetable::read(QStringLiteral("first line\n\n  second   line ")).sentence,
            QStringLiteral("first line\nsecond line"));

  const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Scope \\b and\\b0  aims\\par}");
  EXPECT_EQ(changetable::oneLine(rtf), QStringLiteral("Scope and aims"));
  const QString table = QStringLiteral(
      "<html><body><table><tr><th>Property</th><th>Changed from</th><th>Changed to</th></tr>"
      "<tr><td>Description</td><td></td><td>") + rtf + QStringLiteral("</td></tr></table></body></html>");
  const changetable::Changes c = changetable::read(table);
  ASSERT_EQ(c.rows.size(), 1u);
  EXPECT_EQ(c.rows[0], (QStringList{"Description", "", "Scope and aims"}));
}

}  // namespace
