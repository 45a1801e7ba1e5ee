// TOVSApplication.Application: languages, databases and the settings row of one application.
#include "server/TOVSApplication/application.h"

#include <QRegularExpression>
#include <array>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/registry.h"
#include "platform/schema/namedquery.h"
#include "server/TOVSApplication/settingcolumn.h"
#include "server/common/clientobject.h"
#include "server/common/recordsetkinds.h"

namespace TOVSApplication {

COM_REGISTER_CLASS("TOVSApplication.Application", Application);

namespace {

using K = MemberType;
using N = NullRead;
using S = Save;

// The settings in the order in which ApplicationInfo assigns them.
constexpr std::array<SettingColumn, 71> kApplicationSettings{{
    {"SeqNumber", "Number", K::Long, N::Fails, S::No},
    {"NewsPerPage", "NewsPerPage", K::Integer, N::Zero, S::AsHeld},
    {"CSS", "CSSName", K::String, N::EmptyText, S::AsHeld},
    {"ShowViews", "ShowViews", K::Boolean, N::Fails, S::AsHeld},
    {"ShowDocuments", "ShowDocuments", K::Boolean, N::Fails, S::AsHeld},
    {"ShowEmployees", "ShowEmployees", K::Boolean, N::Fails, S::AsHeld},
    {"ShowHandbooks", "ShowHandbooks", K::Boolean, N::Fails, S::AsHeld},
    {"ShowRoles", "ShowRoles", K::Boolean, N::Fails, S::AsHeld},
    {"ShowQualifications", "ShowQualifications", K::Boolean, N::Fails, S::AsHeld},
    {"ShowRequirements", "ShowRequirements", K::Boolean, N::Fails, S::AsHeld},
    {"ShowWordlist", "ShowWordlist", K::Boolean, N::Fails, S::AsHeld},
    {"ShowRegistrations", "ShowRegistrations", K::Boolean, N::Fails, S::AsHeld},
    {"DateFormat", "DateFormat", K::String, N::EmptyText, S::AsHeld},
    {"HTMLFormat", "HTMLFormat", K::Boolean, N::Fails, S::AsHeld},
    {"Icon", "Icon", K::Integer, N::Fails, S::No},
    {"WebSiteName", "WebSiteName", K::String, N::EmptyText, S::AsHeld},
    {"WebServer", "WebServer", K::String, N::EmptyText, S::AsHeld},
    {"WebDirectory", "WebDirectory", K::String, N::EmptyText, S::AsHeld},
    {"WebReadAccess", "WebReadAccess", K::Boolean, N::Fails, S::AsHeld},
    {"WebWriteAccess", "WebWriteAccess", K::Boolean, N::Fails, S::AsHeld},
    {"WebAllowAnonymous", "WebAllowAnonymous", K::Boolean, N::Fails, S::AsHeld},
    {"WebSessionTimeout", "WebSessionTimeout", K::Integer, N::Zero, S::AsHeld},
    {"DaysAsNew", "DaysAsNew", K::Integer, N::Fails, S::AsHeld},
    {"RecordsPerPage", "RecordsPerPage", K::Integer, N::Fails, S::AsHeld},
    {"ShowOfflinePage", "ShowOfflinePage", K::Boolean, N::Fails, S::AsHeld},
    {"OfflinePageNewsFolder", "OfflinePageNewsFolder", K::Long, N::Zero, S::AsHeld},
    {"UseDefaultTopImage", "UseDefaultTopImage", K::Boolean, N::Fails, S::AsHeld},
    {"TopImage", "TopImage", K::String, N::EmptyText, S::AsHeld},
    {"OpenDocumentsInNewWindow", "OpenDocumentsInNewWindow", K::Boolean, N::Fails, S::AsHeld},
    {"LogOperations", "LogOperations", K::Boolean, N::Fails, S::AsHeld},
    {"AllowClearLog", "AllowClearLog", K::Boolean, N::Fails, S::AsHeld},
    {"AllowClearRegistrations", "AllowClearRegistrations", K::Boolean, N::Fails, S::AsHeld},
    {"HideAnniversaries", "HideAnniversaries", K::Boolean, N::Fails, S::AsHeld},
    {"HideBirthdays", "HideBirthdays", K::Boolean, N::Fails, S::AsHeld},
    {"OpenHTMLDocumentsInNewWindow", "OpenHTMLDocumentsInNewWindow", K::Boolean, N::Fails, S::AsHeld},
    {"ShowHTMLDocumentsInWorkspace", "ShowHTMLDocumentsInWorkspace", K::Boolean, N::Fails, S::AsHeld},
    {"CacheObjects", "CacheObjects", K::Boolean, N::Fails, S::AsHeld},
    {"UseJXEHTMLEditor", "UseJXEHTMLEditor", K::Boolean, N::Fails, S::AsHeld},
    {"UseJXERTFEditor", "UseJXERTFEditor", K::Boolean, N::Fails, S::AsHeld},
    {"AdvancedApproval", "AdvancedApproval", K::Boolean, N::Fails, S::AsHeld},
    {"NotifyApprovers", "NotifyApprovers", K::Boolean, N::Fails, S::AsHeld},
    {"MailApprovers", "MailApprovers", K::Boolean, N::Fails, S::AsHeld},
    {"MailApproversReadyForApproval", "MailApproversWhenReadyForSystemApproval", K::Boolean, N::Fails, S::AsHeld},
    {"DontAllowNonEmployeesToBeApprovers", "DontAllowNonEmployeesToBeApprovers", K::Boolean, N::Fails, S::AsHeld},
    {"NotifyReaders", "NotifyReaders", K::Boolean, N::Fails, S::AsHeld},
    {"MailReaders", "MailReaders", K::Boolean, N::Fails, S::AsHeld},
    {"RequiredReading", "RequiredReading", K::Boolean, N::Fails, S::AsHeld},
    {"ViewerStartupDatabase", "ViewerStartupDatabase", K::String, N::EmptyText, S::AsHeld},
    {"ViewerNavigationStyle", "ViewerNavigationStyle", K::Byte, N::Zero, S::AsHeld},
    {"ViewerVerticalMenuStyle", "ViewerVerticalMenuStyle", K::Byte, N::Zero, S::AsHeld},
    {"ShowOnlyIncludedModulesInAsTiles", "ShowOnlyIncludedModulesInAsTiles", K::Boolean, N::Fails, S::AsHeld},
    {"MailSystem", "MailSystem", K::Byte, N::Fails, S::AsHeld},
    {"ProfileName", "ProfileName", K::String, N::EmptyText, S::AsHeld},
    {"ProfilePassword", "ProfilePassword", K::String, N::EmptyText, S::AsHeld},
    {"PromptForUpgrade", "PromptForUpgrade", K::Boolean, N::Fails, S::AsHeld},
    {"IPAddress", "IPAddress", K::String, N::EmptyText, S::AsHeld},
    {"Port", "Port", K::Long, N::Zero, S::AsHeld},
    {"From", "From", K::String, N::EmptyText, S::AsHeld},
    {"SMTPUseSSL", "SMTPUseSSL", K::Boolean, N::Fails, S::AsHeld},
    {"SMTPAuthentication", "SMTPAuthentication", K::Boolean, N::Fails, S::AsHeld},
    {"SMTPUserName", "SMTPUserName", K::String, N::EmptyText, S::AsHeld},
    {"SMTPUserPassword", "SMTPUserPassword", K::String, N::EmptyText, S::AsHeld},
    {"SecureDocuments", "SecureDocuments", K::Boolean, N::Fails, S::AsHeld},
    {"SendToHistoric", "SendToHistoric", K::Boolean, N::Fails, S::AsHeld},
    {"TransferActions", "TransferActions", K::Boolean, N::Fails, S::AsHeld},
    {"WarnIfValidFromIsBeforeToday", "WarnIfValidFromIsBeforeToday", K::Boolean, N::Fails, S::AsHeld},
    {"WarnIfValidFromIsBeforeApproved", "WarnIfValidFromIsBeforeApproved", K::Boolean, N::Fails, S::AsHeld},
    {"NotifyWhenCommentAdded", "NotifyWhenCommentAdded", K::Boolean, N::Fails, S::AsHeld},
    {"NotifyWhenResponseAdded", "NotifyWhenResponseAdded", K::Boolean, N::Fails, S::AsHeld},
    {"NotifyWhenApprovalStopped", "NotifyWhenApprovalStopped", K::Boolean, N::Fails, S::AsHeld},
    {"LanguageName", "LanguageName", K::String, N::EmptyText, S::AsHeld},
}};

QString applicationsDatabase(const QObject* o) {
  return server::textProp(o, u"ApplicationsConnectionString");
}

// "Name = ?" as Jet compared it: without regard to letter case.
QString nameIs(const QString& connectionString) {
  return ado::Connection(connectionString).dialect().equalsNoCase(QStringLiteral("Name"), QStringLiteral("?"));
}

}  // namespace

ado::Recordset Application::GetLanguages(QObject* o) {
  return server::open(server::Kind::List, QStringLiteral("SELECT * FROM TOVLanguage"), {}, server::textProp(o, u"AppConnectionString"));
}

std::int16_t Application::GetLanguageId(QObject* o, const QString& sLanguageName) {
  const QString db = server::textProp(o, u"AppConnectionString");
  const ado::Recordset rs =
      server::open(server::Kind::ReadRow, QStringLiteral("SELECT * FROM TOVLanguage WHERE ") + nameIs(db), {sLanguageName}, db);
  if (rs.Eof()) return 0;
  return com::toInteger(rs.value(QStringLiteral("Id")));
}

ado::Recordset Application::GetDatabases(QObject* o, bool inclSystemDB) {
  const QString sql = inclSystemDB ? QStringLiteral("SELECT * FROM TOVDatabase")
                                   : QStringLiteral("SELECT * FROM TOVDatabase WHERE SystemDB = 0");
  return server::open(server::Kind::List, sql, {}, server::textProp(o, u"DatabasesConnectionString"));
}

void Application::ApplicationInfo(QObject* o) {
  const ado::Recordset rs = schema::runNamedQuery(ado::Connection(applicationsDatabase(o)),
                                                  QStringLiteral("View_ApplicationInfo"), {server::textProp(o, u"Name")});
  if (!rs.Eof()) loadSettings(o, rs, kApplicationSettings);
}

void Application::UpdateApplicationInfo(QObject* o) {
  const QString db = applicationsDatabase(o);
  // The stored query ignores trailing blanks of the name (a fixed-length text); so does the save.
  const QString name = server::textProp(o, u"Name").replace(QRegularExpression(QStringLiteral(" +$")), QString());
  ado::Recordset rs =
      server::open(server::Kind::UpdateRow, QStringLiteral("SELECT * FROM TOVApplication WHERE ") + nameIs(db), {name}, db);
  if (rs.Eof()) return;
  const auto values = savedValues(o, kApplicationSettings);
  try {
    writeColumns(rs, values);
    rs.Update();
  } catch (...) {
    rs.CancelUpdate();
    throw;
  }
}

}  // namespace TOVSApplication
