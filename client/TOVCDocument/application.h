// The four entry objects of the document modules (draft 17, approved 19, historic 20, valid 21):
// one base with the log-in values every module has, and each class with only its own members.
#pragma once

#include <QDateTime>

#include "client/common/application.h"
#include "platform/ado/recordset.h"
#include "server/common/query.h"
#include "client/TOVCDocument/policy.h"
#include "client/TOVCDocument/settings.h"

// A module value of the component, got and let by its design name.
#define TOVC_DOC_FLAG(Name)                                     \
  bool Name() const { return settings().flag(#Name); }          \
  void set##Name(bool b) { settings().setFlag(#Name, b); }
#define TOVC_DOC_TEXT(Name)                                     \
  QString Name() const { return settings().text(#Name); }       \
  void set##Name(const QString& s) { settings().setText(#Name, s); }
// A password: let only; its get answers the empty text, so it is never handed out.
#define TOVC_DOC_SECRET(Name)                                   \
  QString Name() const { return {}; }                           \
  void set##Name(const QString& s) { settings().setText(#Name, s); }

namespace TOVCDocument {

class DocumentApplication : public client::Application<Policy> {
  Q_OBJECT
  Q_PROPERTY(bool NotifyWhenCommentAdded READ NotifyWhenCommentAdded WRITE setNotifyWhenCommentAdded)
  Q_PROPERTY(bool NotifyWhenResponseAdded READ NotifyWhenResponseAdded WRITE setNotifyWhenResponseAdded)

 public:
  explicit DocumentApplication(com::Session& session, QObject* parent = nullptr)
      : client::Application<Policy>(session, parent) {}

  Settings settings() const { return Settings(session()); }

  TOVC_DOC_FLAG(NotifyWhenCommentAdded)
  TOVC_DOC_FLAG(NotifyWhenResponseAdded)
  TOVC_DOC_FLAG(DebugMode)
  TOVC_DOC_TEXT(VersionInfo)
  TOVC_DOC_FLAG(AdvancedApproval)
  TOVC_DOC_FLAG(NotifyApprovers)
  TOVC_DOC_FLAG(MailApprovers)
  TOVC_DOC_FLAG(MailApproversWhenReadyForSystemApproval)
  TOVC_DOC_FLAG(NotifyWhenApprovalStopped)
  TOVC_DOC_FLAG(SecureDocuments)
  TOVC_DOC_FLAG(TransferActions)
  TOVC_DOC_TEXT(ProfileName)
  TOVC_DOC_SECRET(ProfilePassword)
  TOVC_DOC_TEXT(IPAddress)
  TOVC_DOC_TEXT(From)
  TOVC_DOC_FLAG(SMTPAuthentication)
  TOVC_DOC_TEXT(SMTPUserName)
  TOVC_DOC_SECRET(SMTPUserPassword)
  TOVC_DOC_FLAG(SMTPUseSSL)
  std::uint8_t MailSystem() const { return static_cast<std::uint8_t>(settings().number("MailSystem")); }
  void setMailSystem(std::uint8_t n) { settings().setNumber("MailSystem", n); }
  // 32-bit: a port above 32767 is a port.
  std::int32_t Port() const { return settings().number("Port", 25); }
  void setPort(std::int32_t n) { settings().setNumber("Port", n); }

 protected:
  // The module search over the rows of one stage (see Search of the draft, approved and
  // historic modules). A date clause of any other form than the find window's, or in contexts
  // 1, 2, 4 and 5 a user number that is not whole, raises 5 before any server call; those
  // contexts switch the file search off in the caller's variable.
  ado::Recordset searchStage(std::int32_t stage, const QString& sSearchText, const QString& sModifiedSearchClause,
                             bool bMatchCase, bool& bSearchAttachments, bool bSQLServer, bool bUserRelationSearch,
                             std::int16_t iSearchContext);
  // The same over the rows that `among` names (a one-column list of record numbers), or over
  // a stage when it is 0.
  ado::Recordset search(const server::Query* among, std::int32_t stage, const QString& sSearchText,
                        const QString& sModifiedSearchClause, bool bMatchCase, bool& bSearchAttachments,
                        bool bSQLServer, bool bUserRelationSearch, std::int16_t iSearchContext);
};

// The search of the draft, approved and historic modules, each over its stage.
#define TOVC_DOC_SEARCH(stage)                                                                              \
  Q_INVOKABLE ado::Recordset Search(const QString& sSearchText, const QString& sModifiedSearchClause, bool bMatchCase,     \
                        bool& bSearchAttachments, bool bSQLServer, bool bUserRelationSearch = false,         \
                        std::int16_t iSearchContext = 0) {                                                   \
    return searchStage(stage, sSearchText, sModifiedSearchClause, bMatchCase, bSearchAttachments, bSQLServer, \
                       bUserRelationSearch, iSearchContext);                                                 \
  }

// The modules that send the data server's notices: their mail settings, SMTP log-on and TLS
// settings and debug switch.
class MailingApplication : public DocumentApplication {
  Q_OBJECT
  Q_PROPERTY(QString SMTPUserName READ SMTPUserName WRITE setSMTPUserName)
  Q_PROPERTY(QString SMTPUserPassword READ SMTPUserPassword WRITE setSMTPUserPassword)
  Q_PROPERTY(bool SMTPUseSSL READ SMTPUseSSL WRITE setSMTPUseSSL)
  Q_PROPERTY(bool SMTPAuthentication READ SMTPAuthentication WRITE setSMTPAuthentication)
  Q_PROPERTY(std::uint8_t MailSystem READ MailSystem WRITE setMailSystem)
  Q_PROPERTY(QString IPAddress READ IPAddress WRITE setIPAddress)
  Q_PROPERTY(std::int32_t Port READ Port WRITE setPort)
  Q_PROPERTY(QString From READ From WRITE setFrom)
  Q_PROPERTY(QString ProfilePassword READ ProfilePassword WRITE setProfilePassword)
  Q_PROPERTY(QString ProfileName READ ProfileName WRITE setProfileName)
  Q_PROPERTY(bool DebugMode READ DebugMode WRITE setDebugMode)
 public:
  using DocumentApplication::DocumentApplication;
};

class ApplicationDraft : public MailingApplication {
  Q_OBJECT
  // From MailingApplication: the mail settings and the SMTP log-on and TLS settings.
  Q_PROPERTY(bool NotifyWhenApprovalStopped READ NotifyWhenApprovalStopped WRITE setNotifyWhenApprovalStopped)
  Q_PROPERTY(bool TransferActions READ TransferActions WRITE setTransferActions)
  Q_PROPERTY(bool SecureDocuments READ SecureDocuments WRITE setSecureDocuments)
  Q_PROPERTY(bool MailApprovers READ MailApprovers WRITE setMailApprovers)
  Q_PROPERTY(bool MailApproversWhenReadyForSystemApproval READ MailApproversWhenReadyForSystemApproval WRITE
                 setMailApproversWhenReadyForSystemApproval)
  Q_PROPERTY(bool NotifyApprovers READ NotifyApprovers WRITE setNotifyApprovers)
  Q_PROPERTY(bool AdvancedApproval READ AdvancedApproval WRITE setAdvancedApproval)
  Q_PROPERTY(QString VersionInfo READ VersionInfo WRITE setVersionInfo)
 public:
  using MailingApplication::MailingApplication;
  std::uint8_t ProgramFolder() const override { return 17; }
  TOVC_DOC_SEARCH(1)

  // The start page: documents awaiting the session user's approval, the user's actions, and
  // counts over every user's rows changed after a date.
  Q_INVOKABLE ado::Recordset GetMyMissingApprovalBeforeDateFrom(const QDateTime& dFromDate);
  Q_INVOKABLE ado::Recordset GetActionBeforeDateFrom(const QDateTime& dFromDate);
  Q_INVOKABLE std::int32_t GetNumberOfActionsAfter(const QDateTime& dFromDate);
  Q_INVOKABLE std::int32_t GetNumberOfMissingApprovals();
  Q_INVOKABLE ado::Recordset MyMissingApprovalBefore(const QDateTime& dateFrom, std::int16_t iMaxRecords);
  Q_INVOKABLE ado::Recordset MyMissingApprovalAfter(const QDateTime& dateFrom, std::int16_t iMaxRecords);
  Q_INVOKABLE ado::Recordset ViewAllActionsAfter(const QDateTime& dFromDate, std::int16_t iMaxRecords);
  Q_INVOKABLE ado::Recordset ViewAllActionsBefore(const QDateTime& dFromDate, std::int16_t iMaxRecords);
  Q_INVOKABLE ado::Recordset GetSystemFields();
  Q_INVOKABLE std::int32_t GetNumberOfHistoric();
  Q_INVOKABLE std::int32_t GetNumberOfDocumentsSentToApproval(const QDateTime& dAfterDate);
  Q_INVOKABLE std::int32_t GetNumberOfDocumentsSentToHistoric(const QDateTime& dAfterDate);
  Q_INVOKABLE std::int32_t GetNumberOfDocumentsApproved(const QDateTime& dAfterDate);
  Q_INVOKABLE std::int32_t GetNumberOfDocumentsCreated(const QDateTime& dAfterDate);
  Q_INVOKABLE std::int32_t GetNumberOfSignOffsForReading(const QDateTime& dAfterDate);
  Q_INVOKABLE std::int32_t GetNumberOfApproved();
  Q_INVOKABLE std::int32_t GetNumberOfDrafts();
  Q_INVOKABLE std::int32_t GetNumberOfDocuments();
};

class ApplicationApproved : public DocumentApplication {
  Q_OBJECT
 public:
  using DocumentApplication::DocumentApplication;
  std::uint8_t ProgramFolder() const override { return 19; }
  TOVC_DOC_SEARCH(2)
};

class ApplicationHistoric : public DocumentApplication {
  Q_OBJECT
 public:
  using DocumentApplication::DocumentApplication;
  std::uint8_t ProgramFolder() const override { return 20; }
  TOVC_DOC_SEARCH(4)
};

class ApplicationValid : public MailingApplication {
  Q_OBJECT
  // From MailingApplication: the SMTP log-on and TLS settings of the comments' notices, which
  // the web viewer sets.
  Q_PROPERTY(bool RequiredReading READ RequiredReading WRITE setRequiredReading)
  Q_PROPERTY(bool Favorites READ Favorites WRITE setFavorites)
  Q_PROPERTY(std::int16_t ObjectId READ ObjectId)
  Q_PROPERTY(QString ToString READ ToString)
 public:
  using MailingApplication::MailingApplication;
  std::uint8_t ProgramFolder() const override { return 21; }
  std::int16_t ObjectId() const { return 50; }
  QString ToString() const { return CurrentUserId() + QStringLiteral(" - ") + CurrentUserName(); }

  // The documents in force: the search over them, like the other modules' search.
  Q_INVOKABLE ado::Recordset Search(const QString& sSearchText, const QString& sModifiedSearchClause, bool bMatchCase,
                        bool& bSearchAttachments, bool bSQLServer, bool bUserRelationSearch = false,
                        std::int16_t iSearchContext = 0);

  // Required reading of the session's user: the documents of the user's handbooks not yet
  // signed as read (a sign-off without a date is none).
  Q_INVOKABLE std::int32_t NumberOfUnreadDocuments();
  Q_INVOKABLE std::int32_t GetNumberOfUnreadDocumentsBefore(const QDateTime& dFromDate);
  Q_INVOKABLE ado::Recordset MyUnreadDocuments(const QString& sort = {});
  Q_INVOKABLE ado::Recordset MyUnreadDocumentsAfter(const QDateTime& dateFrom, std::int16_t iMaxRecords);
  Q_INVOKABLE ado::Recordset MyUnreadDocumentsBefore(const QDateTime& dateFrom, std::int16_t iMaxRecords);
  Q_INVOKABLE ado::Recordset GetMyUnreadDocumentBeforeDateFrom(const QDateTime& dFromDate);
  // The user's favourites in force.
  Q_INVOKABLE ado::Recordset MyFavorites(const QString& sort = {});
  Q_INVOKABLE std::int32_t GetNumberOfMyFavorites();
  // The user's open actions (not completed; a Null Completed is open), earliest first.
  Q_INVOKABLE ado::Recordset ViewAllActions();
  Q_INVOKABLE ado::Recordset ViewAllActionsAfter();
  Q_INVOKABLE ado::Recordset ViewAllActionsBefore();
  Q_INVOKABLE std::int32_t GetNumberOfActions();
  Q_INVOKABLE std::int32_t GetNumberOfActionsAfter(const QDateTime& dFromDate);
  // Removes every user's read marks, sign-offs kept; only for an administrator of the session.
  Q_INVOKABLE void ClearReadStatus();

  // Statistics over every row of TOVDocument (each version and issue counts).
  Q_INVOKABLE std::int32_t GetDocumentsCount();
  Q_INVOKABLE std::int32_t GetDocumentsStageCount(std::int16_t iStage);
  Q_INVOKABLE std::int32_t GetDocumentsAttachmentTypeCount(std::int16_t iType);
  Q_INVOKABLE std::int32_t GetDocumentsCustomTemplateCount() { return GetDocumentsAttachmentTypeCount(168); }
  // Per day after dFromDate (strictly): Date and Total, or Date, Drafts, Approved, Historic.
  Q_INVOKABLE ado::Recordset GetDocumentsCreated(const QDateTime& dFromDate);
  Q_INVOKABLE ado::Recordset GetDocumentsActivities(const QDateTime& dFromDate);
  Q_INVOKABLE ado::Recordset GetDocumentsApproved(const QDateTime& dFromDate);
  Q_INVOKABLE ado::Recordset GetDocumentsSentToHistoric(const QDateTime& dFromDate);
  Q_INVOKABLE ado::Recordset GetDocumentsSentToApproval(const QDateTime& dFromDate);

  // The start page's required reading and favourites switches of this object.
  bool RequiredReading() const { return requiredReading_; }
  void setRequiredReading(bool b) { requiredReading_ = b; }
  bool Favorites() const { return favorites_; }
  void setFavorites(bool b) { favorites_ = b; }

 protected:
  // The valid module lists its first view only, unless it serves the required reading.
  std::uint8_t maxViews() const override { return requiredReading_ ? 0 : 1; }

 private:
  bool requiredReading_ = false;
  bool favorites_ = false;
};

}  // namespace TOVCDocument

#undef TOVC_DOC_FLAG
#undef TOVC_DOC_TEXT
#undef TOVC_DOC_SECRET
#undef TOVC_DOC_SEARCH
