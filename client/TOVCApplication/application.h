// TOVCApplication.Application: the system settings of one named application (its row of
// TOVApplication in the applications database), read and written by the TOVSApplication server
// through this object's members, and the lists of languages and databases.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "client/TOVCApplication/settings.h"
#include "platform/ado/recordset.h"
#include "platform/com/object.h"

namespace TOVCApplication {

class Application : public com::Object {
  Q_OBJECT
  TOVC_SHARED_SETTINGS
  Q_PROPERTY(QString TOVVersion READ TOVVersion)
  Q_PROPERTY(std::int16_t ObjectId READ ObjectId)
  Q_PROPERTY(bool LogOperations READ LogOperations WRITE setLogOperations)
  Q_PROPERTY(bool SQLServer READ SQLServer WRITE setSQLServer)
  TOVC_SETTING(std::int32_t, Port)  // 32-bit: a port above 32767 is a port
  TOVC_SETTING(std::int16_t, NewsPerPage)
  TOVC_SETTING(std::int16_t, DaysAsNew)
  TOVC_SETTING(std::int16_t, WebSessionTimeout)
  TOVC_SETTING(std::int16_t, RecordsPerPage)
  TOVC_SETTING(bool, AdvancedApproval)
  TOVC_SETTING(bool, MailReaders)
  TOVC_SETTING(bool, MailApprovers)
  TOVC_SETTING(bool, MailApproversWhenReadyForSystemApproval)
  TOVC_SETTING(bool, DontAllowNonEmployeesToBeApprovers)
  TOVC_SETTING(bool, SecureDocuments)
  TOVC_SETTING(bool, WarnIfValidFromIsBeforeToday)
  TOVC_SETTING(bool, WarnIfValidFromIsBeforeApproved)
  TOVC_SETTING(bool, SendToHistoric)
  TOVC_SETTING(bool, NotifyWhenCommentAdded)
  TOVC_SETTING(bool, NotifyWhenApprovalStopped)
  TOVC_SETTING(bool, TransferActions)
  TOVC_SETTING(bool, NotifyWhenResponseAdded)
  TOVC_SETTING(bool, RequiredReading)
  TOVC_SETTING(std::uint8_t, MailSystem)  // 0 Outlook, 1 Simple MAPI, other SMTP
  TOVC_SETTING(QString, ProfilePassword)
  TOVC_SETTING(QString, ProfileName)
  TOVC_SETTING(QString, IPAddress)
  TOVC_SETTING(QString, From)
  TOVC_SETTING(bool, NotifyReaders)
  TOVC_SETTING(bool, SMTPUseSSL)
  TOVC_SETTING(bool, SMTPAuthentication)
  TOVC_SETTING(QString, SMTPUserName)
  TOVC_SETTING(QString, SMTPUserPassword)
  TOVC_SETTING(bool, NotifyApprovers)
  TOVC_SETTING(bool, CacheObjects)
  TOVC_SETTING(bool, ShowQualifications)
  TOVC_SETTING(bool, PromptForUpgrade)
  TOVC_SETTING(bool, GDPREnabled)  // in memory only
  TOVC_SETTING(bool, AllowClearLog)
  TOVC_SETTING(bool, AllowClearRegistrations)
  TOVC_SETTING(bool, HideBirthdays)
  TOVC_SETTING(bool, HideAnniversaries)
  TOVC_SETTING(bool, OpenHTMLDocumentsInNewWindow)
  TOVC_SETTING(bool, ShowHTMLDocumentsInWorkspace)
  TOVC_SETTING(bool, UseJXEHTMLEditor)
  TOVC_SETTING(bool, UseJXERTFEditor)
  TOVC_SETTING(bool, OpenDocumentsInNewWindow)
  TOVC_SETTING(bool, UseDefaultTopImage)
  TOVC_SETTING(QString, TopImage)
  TOVC_SETTING(bool, ShowOfflinePage)
  TOVC_SETTING(std::int32_t, OfflinePageNewsFolder)
  TOVC_SETTING(bool, ShowOnlyIncludedModulesInAsTiles)
  TOVC_SETTING(bool, ShowRequirements)
  TOVC_SETTING(bool, ShowWordlist)
  TOVC_SETTING(bool, ShowViews)
  TOVC_SETTING(bool, ShowDocuments)
  TOVC_SETTING(bool, HTMLFormat)
  TOVC_SETTING(bool, ShowHandbooks)
  TOVC_SETTING(bool, ShowRoles)
  TOVC_SETTING(bool, ShowRegistrations)
  TOVC_SETTING(bool, ShowEmployees)
  TOVC_SETTING(bool, WebReadAccess)
  TOVC_SETTING(bool, WebWriteAccess)
  TOVC_SETTING(bool, WebAllowAnonymous)
  TOVC_SETTING(QString, Name)  // the application's name, the key of its row
  TOVC_SETTING(QString, ViewerStartupDatabase)
  TOVC_SETTING(QString, WebSiteName)
  TOVC_SETTING(QString, WebServer)
  TOVC_SETTING(QString, WebDirectory)
  TOVC_SETTING(std::uint8_t, ViewerNavigationStyle)
  TOVC_SETTING(std::uint8_t, ViewerVerticalMenuStyle)
  TOVC_SETTING_AS(QString, CSSName, "Application.CSSName")
  TOVC_SETTING(QString, DateFormat)
  // The web site's language; empty: the configuration's. Kept apart from the user's LanguageName.
  TOVC_SETTING_AS(QString, LanguageName, "Application.LanguageName")
  TOVC_SETTING_AS(std::int32_t, Number, "Application.Number")  // read, never written back
  TOVC_SETTING(std::int16_t, Icon)                             // read, never written back
  TOVC_SETTING(std::uint8_t, ScrambleEmployeeDataYears)        // in memory only

 public:
  explicit Application(com::Session& session, QObject* parent = nullptr) : com::Object(session, parent) {}

  QString TOVVersion() const { return QStringLiteral("4.02"); }
  std::int16_t ObjectId() const { return 50; }
  bool LogOperations() const { return values().logOperations(); }
  void setLogOperations(bool b) { values().setLogOperations(b); }
  bool SQLServer() const { return values().sqlServer(); }
  void setSQLServer(bool b) { values().setSqlServer(b); }

  // The settings of the application Name from its row; nothing changes when it has none.
  Q_INVOKABLE void ApplicationInfo();
  // The settings into the row of the application Name; no row is made when it has none.
  Q_INVOKABLE void UpdateApplicationInfo();
  // The Id (language offset) of the language of that name; 0 when there is none.
  Q_INVOKABLE std::int16_t GetLanguageId(const QString& sLanguageName);
  Q_INVOKABLE ado::Recordset GetDatabases(bool inclSystemDB = false);
  Q_INVOKABLE ado::Recordset GetLanguages();

  // Appends "<date and time> - <sText>" as one UTF-8 line to debug.txt in the installation's
  // logs folder and gives the caller that line back in sText. The session's settings passwords
  // are masked in it.
  Q_INVOKABLE void AddDebugInfoToFile(QString& sText);
};

}  // namespace TOVCApplication
