// The web class TOVMain: the events of the request cycle and the three web items (Offline,
// Online, PrinterFriendly), the application and session set-up, log-on, Windows log-on by the
// trusted proxy's user and log-off, the page URL readers and the pages of the Offline item and
// the start page. One instance serves one request; what outlives it is in the web session.
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringBuilder>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "Source/Web/host/html.h"
#include "Source/Web/host/upload.h"
#include "Source/Web/host/webclass.h"
#include "Source/Web/viewer/freshness.h"
#include "Source/Web/viewer/request.h"
#include "Source/Web/viewer/rights.h"
#include "Source/Web/viewer/session.h"

namespace ado {
class Recordset;
}
namespace TOVCDataAnalysis {
class Registrations;
}
namespace com {
class Error;
}

namespace TOVViewer {

// `text` is `name` (ASCII) with letter case ignored, as Qt's case-blind comparison has it; ASCII
// text without Qt's folding tables.
// The first character that differs ends it (the route table is walked name by name).
inline bool sameName(QStringView text, const char* name) {
  qsizetype i = 0;
  for (; name[i]; ++i) {
    if (i >= text.size()) return false;
    char16_t a = text[i].unicode();
    char16_t b = char16_t(name[i]);
    if (a >= 0x80) return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    if (a >= 'A' && a <= 'Z') a += 32;
    if (b >= 'A' && b <= 'Z') b += 32;
    if (a != b) return false;
  }
  return i == text.size();
}

struct ViewerModule;
struct ObjectList;
enum class ListStep;
struct DetailPage;
struct RegistrationList;
struct RegistrationTitles;
struct RegistrationPage;

// Which column a detail page shows as the description: HtmlOrRtf `Description` while the site
// edits HTML and it is no RTF text, else `DescriptionText`; Qualification the same without the
// RTF test; Requirement always `Description`.
enum class DescriptionRule { HtmlOrRtf, Qualification, Requirement };

class TOVMain : public web::WebClass {
  // What this request's events, actions and pages hand each other.
  ViewerRequest rq_;
  // The route table's pages call the members by their own names.
  friend struct Routes;
  friend class RegistrationSave;
  friend class RegistrationListPage;
  friend class RegistrationPages;
  friend class ObjectListFrame;
  friend class DetailPages;
  friend class OwnSettings;
  friend class EntryObjects;
  friend class PostedActions;

 public:
  explicit TOVMain(web::Context& context);
  ~TOVMain() override;

  // ---- The host's events.
  void WebClass_BeginRequest() override;
  void WebClass_Start() override;
  void Respond(web::Item item) override;
  void UserEvent(web::Item item, const QString& eventName) override;
  // /picture?user=N: the user's stored portrait with its fixed content type, for a logged-on
  // user who may read the user's folder; 404 for anything else.
  void Picture_Respond() override;
  // /data/<database>/documents/<file>?DOC=N: the stored file of document N, for a logged-on
  // user of that database who may read the document, when <file> is the row's own file; the
  // content type by its extension, HTML sandboxed, other than the inline types as an
  // attachment. 404 for anything else.
  void Document_Respond() override;

  void Offline_Respond();
  void Online_Respond();
  void PrinterFriendly_Respond();
  void Offline_UserEvent(const QString& EventName);
  void Online_UserEvent(const QString& EventName);
  void PrinterFriendly_UserEvent(const QString& EventName);
  web::Html Offline_ProcessTag(const QString& TagName, const web::Html& TagContents);
  web::Html Online_ProcessTag(const QString& TagName, const web::Html& TagContents);
  web::Html PrinterFriendly_ProcessTag(const QString& TagName, const web::Html& TagContents);

  // ---- Request and page members.
  // The web session's values, each by its typed key.
  ViewerSession session() const { return ViewerSession(ctx_.session); }
  void StartWeb();
  QString GetSessionVariable(const QString& sName) const;
  web::Html ShowSection(const QString& sCaption) const;
  web::Html ShowHeading(const QString& sTitle) const;
  // The posted field of that name (letter case ignored); "" when the request posted none.
  QString GetFormElementValue(const QString& sName) const;

  // ---- Application and session set-up.
  void gprocSetupApplication(const QString& sAppName);
  // The component object of the ProgID in this web session, or nothing when it cannot be made.
  std::unique_ptr<QObject> gofuncCreateObject(const QString& sProgId, const QString& sContext);
  void gprocSetupSession(const QString& sDatabaseName, bool bChangeLanguage);
  void gprocUpdateSession();

  // ---- Log-on and log-off.
  web::Html ShowLogonPage();
  bool gbfuncAuthenticateUser(const QString& sUserId, const QString& sPassword, const QString& sDatabaseName,
                              bool bSetupSession);
  bool CheckForUnifiedLogin();
  void UpdateUserInfo();
  void gprocLogoff();

  // ---- Page URL parameters. A present parameter that is empty or no number raises 13, one
  // outside its type 6; a missing one reads as 0, False or "".
  QString GetWebPageFromURL() const;
  std::uint8_t GetModuleFromURL() const;
  QString GetSortColumnFromURL() const;
  QString GetFromValueFromURL() const;
  QString GetAttachedFileFromURL() const;
  bool GetRegistrationAttachmentFromURL() const;
  std::int16_t GetRegistrationViewFromURL() const;
  std::int32_t GetRegistrationFolderFromURL() const;
  std::int32_t GetRegistrationDataStructureFromURL() const;
  std::int32_t GetRegistrationSeqNumberFromURL() const;
  std::int32_t GetRegistrationParentFromURL() const;
  bool GetExportToExcelFromURL() const;
  std::int16_t GetObjectViewFromURL() const;
  std::int32_t GetDocumentForActionFromURL() const;
  QString GetLanguageFromURL() const;
  QString GetDatabaseFromURL() const;

  // ---- Pages.
  web::Html BuildWorkspace(bool bOnlineWebItem);
  web::Html BuildOffLineWorkspace();
  web::Html BuildStyleSheetTag();
  web::Html ShowStartPage();
  web::Html ShowOfflinePage();
  // The news block of the start page ("NL", "NS"): the newest items of the folder that
  // msSeqNumber names (offline the public folder) in the session's language, page by page, or
  // what the search found.
  web::Html ListNews();

  // ---- Detail pages of one object, msSeqNumber its record number (the employee page also takes
  // a "who" stamp). Each sets up its own component and asks the rights on the object's folder;
  // a record that is not there or that the user may not read gives the neutral page.
  web::Html ShowNewsDetails();
  web::Html ShowRequirementDetails();
  web::Html ShowWordDetails();
  web::Html ShowRoleDetails();
  web::Html ShowQualificationDetails();
  web::Html ShowDocumentDetails();
  // editMode: the own card with the form that saves to "UDU"; any other user's card is read-only.
  web::Html ShowUserDetails(bool editMode);
  // The action msSeqNumber of the document DOCFAC; refused when it is not the document's.
  web::Html ShowActionDetails();
  web::Html ShowCommentDetails();
  web::Html BuildHorizontalMenu(bool bOnline);
  web::Html freshHorizontalMenu(bool bOnline);

  // ---- Client component set-up. Each creates its module's entry object afresh on this request's
  // session, hands it the session's log-in values and the site's settings and keeps it for the
  // rest of the request, replacing the one made before.
  void SetupDocuments();
  void SetupNews();
  void SetupDataAnalysis(std::int32_t& lFolder, std::int32_t& lSeqNumber);
  void SetupRoles();
  void SetupQualifications();
  void SetupRequirements();
  void SetupWordlist();
  void SetupUsers();
  void SetupHandbooks();
  // The entry objects the set-up made in this request (empty until then).
  std::unique_ptr<QObject> goDocumentApplication;
  std::unique_ptr<QObject> goNewsApplication;
  std::unique_ptr<QObject> goDataAnalysisApplication;
  std::unique_ptr<QObject> goRoleApplication;
  std::unique_ptr<QObject> goQualificationApplication;
  std::unique_ptr<QObject> goRequirementApplication;
  std::unique_ptr<QObject> goWordlistApplication;
  std::unique_ptr<QObject> goUserApplication;
  std::unique_ptr<QObject> goHandbookApplication;

  // ---- The Online dispatcher, the workspace and the right panel.
  void HandleOnlineUserEvent(const QString& EventName, bool bOnlineWebItem);
  web::Html BuildPrinterFriendlyLink();
  web::Html printBar();
  web::Html BuildRightPanel(bool bOnline);
  web::Html freshRightPanel(bool bOnline);
  // The counts of the right panel's links (kept, freshness.h).
  qint64 unreadDocuments();
  qint64 openActions();
  web::Html ShowUserInfo();
  web::Html ShowLinks();
  // The search form of the list that msWebPage names (none for other pages); each form posts its
  // search text and check boxes to the module's search page.
  web::Html ShowSearchForm();
  web::Html ShowSearchDocumentForm(const QString& sSearchPage);
  web::Html ShowSearchRegistrationForm(const QString& sSearchPage);
  web::Html ShowSearchEmployeeForm();
  web::Html ShowSearchRoleForm();
  web::Html ShowSearchQualificationForm();
  web::Html ShowSearchWordForm();
  web::Html ShowSearchRequirementForm();
  web::Html ShowSearchNewsForm();
  // The employee lists' form that posts "ObjectViews" (1 simple list, 2 all users, 3 gallery)
  // back to the same page; the button shows sButtonImage.
  web::Html BuildObjectViewSelect(std::int16_t iCurrentView, const QString& sButtonImage);
  // The object view of this request: the posted "ObjectViews" when it is a number, else OBJVW.
  std::int16_t ObjectViewOfRequest() const;
  web::Html ShowMustReadLinks();
  web::Html ShowMyActionsLinks();
  web::Html ShowOnLineHelpPage();
  web::Html ShowOffLineHelpPage();
  web::Html ShowAboutPage();
  web::Html ShowTopImages();
  web::Html ShowRightImage();
  // ---- The actions that the dispatcher routes and their pages. Each acts only for the
  // session's user, on a posted form (the host has checked its token), and only on what the
  // user may read; a record that is not there or not readable is treated as missing.
  // The site settings ("SA", "SAU"): an administrator's only. Every field is checked first;
  // then the site's new values are stored in the application's row and take effect for every
  // session at once, and the administrator's own database, language and theme follow.
  web::Html ShowAdminSetup();
  void UpdateAdminSetup();
  // Stores the site's values of `next` in the application's row and gives `next` the offset
  // of its language.
  void gprocUpdateApplication(web::Application& next);
  // The user's own settings ("MP", "MPU"): database, language, theme and the password. Nothing
  // is changed unless every field is valid and a password change, when asked, succeeds.
  web::Html ShowUserSetup();
  void UpdateUserSetup(bool updatePassword);
  // Stores a new password for the session's user (sUserId plays no part); False when the user
  // is not there.
  bool mbfuncChangePassword(const QString& sUserId, const QString& sNewPassword);
  // A new comment on the document msSeqNumber ("NDC") and its save before the comments list.
  web::Html ShowNewComment();
  void UpdateNewComment();
  // The form that signs the document msSeqNumber as read with the password ("SDR").
  web::Html ShowSignDocRead();
  // The "DA" page of a document's file: the file opened (a redirect to the download address or
  // to a hyperlink stored in the row) or an HTML document shown in the workspace.
  web::Html ShowDocumentFile();
  // The post of a registration form ("REGSAVE"); True only after "JXCreateDynamic". A completed
  // save sends the browser back to the page before the form with its message; a refused one
  // shows why, and nothing of it is written.
  bool SaveRegistration();
  // The workflow mails of a saved registration: the anchor that opens it in the view, the HTML
  // body of a step's text for a user, and the hand-over of one mail to the user component.
  QString BuildRegistrationLink(std::int16_t iView, std::int32_t lRow, std::int32_t lFolder, std::int32_t lDataStructure,
                                std::int32_t lForm);
  QString BuildRegistrationMailBody(QObject* oForm, QObject* oUser, const QString& sText, const QString& sLink);
  void MailUser(QObject* oUser, const QString& sMessage, const QString& sCopy);
  void UpdateUserDetail();
  void SignDocumentRead();
  void ApproveDynamicRegistration();
  void AddToMyFavorites();
  void RemoveFromMyFavorites();
  void DeleteDraftRegistration();
  // The captions of the awaiting-approval and rejected links, with their counts.
  QString msAwaitingApprovalCaption, msRejectedCaption;

  // ---- Registrations (registrations/lists.cpp): the lists of a registration folder, and what
  // the registration pages share.
  // The workspace of the registration folder msSeqNumber: its forms, one list of its rows by
  // view kind, or a search; it sets the task links of the right panel.
  web::Html ListRegistrations();
  // The current row of source into a new row of target (the same columns), every value but
  // SeqNumber; an approver-notify column (JXNotifyApprover, or a field that extends it) holding a
  // negated user number gets the number itself, and -999 (all approvers) stays. Nothing at EOF.
  void CopyRegistrationRow(ado::Recordset& source, ado::Recordset& target, QObject* form);
  // Whether the rows have a column of that name (letter case ignored).
  static bool FieldExists(const ado::Recordset& rs, const QString& sName);
  // The number of rows of the list kind in the registration folder msSeqNumber for the session's
  // user (steps: the user's steps after the first, for kind 4); 0 without the folder or rows.
  std::int32_t GetRegistrationCount(std::int16_t iRegistrationView, const QString& sSteps);
  // Whether the session's user approves step lStep of the form (directly or through a group).
  bool IsUserApprover(QObject* oForm, std::int32_t lStep);
  // ---- The registration form page's pieces (registrations/form.cpp).
  web::Html BuildRegistrationFormElement();
  web::Html BuildRegistrationButtonPanel(std::int16_t iView, std::int32_t lStep);
  web::Html BuildCalendarScript();
  web::Html BuildInsertTodayScript();
  web::Html BuildValidationScript();
  // The right panel's blocks of the registration list's links and tasks; empty on other pages.
  web::Html ShowLocalLinks();
  web::Html ShowTasks();

  // ---- Object lists: the frame (objects/lists.cpp) and its families, each called by the frame
  // once per step of the list. The frame's result is the whole workspace of a list page.
  web::Html ListObjects();
  // Valid and handbook documents, their searches, favourites, documents to read, references.
  web::Html ListDocuments(ObjectList& list, ListStep step);
  // Employees and their search, with the object views and the picture gallery.
  web::Html ListEmployees(ObjectList& list, ListStep step);
  // Roles, qualifications, word lists and requirements, their searches and relation lists.
  web::Html ListReferenceData(ObjectList& list, ListStep step);
  // The comments and approvers of a document and the user's document actions.
  web::Html ListDocumentActivity(ObjectList& list, ListStep step);

  // ---- The left panel and the module bar.
  // The left panel: the modules the user may see with their folder trees, served from the
  // session's Menu while ModuleId is 0 and CacheObjects is on.
  web::Html BuildMenu();
  // The menu; with bCacheMenu only the permission tests and set-ups run, and the result is
  // the menu's opening and closing.
  web::Html BuildVerticalMenu(bool bCacheMenu);
  // Each appends the subfolders of folderIdx (at depth indentation + 1) to msMenu; `o` is the
  // permission object with the module's ProgramFolder, parentPermission the level of folderIdx.
  void TraverseNewsFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseRegistrationFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseDocumentFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseHandbookFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseEmployeeFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseRoleFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseQualificationFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseWordlistFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseRequirementsFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  web::Html BeginVertMenu();
  web::Html EndVertMenu();
  web::Html BeginVertMenuTopFolder(const QString& Name, const QString& desc, const QString& sURL,
                                   const QString& sImageName, const QString& sNamePostfix);
  web::Html EndVertMenuTopFolder();
  web::Html BeginVertMenuItem(const ado::Recordset& rs, int indentation, const QString& sURL, std::uint8_t bMark,
                              const QString& sImageName, const QString& sNamePostfix);
  web::Html EndVertMenuItem();
  // The module bar of navigation style 1; empty in style 0.
  web::Html BuildACMenu();
  // The root registration folder (True) or document folder (False); 0 when there is none.
  std::int32_t GetFolder(bool bRegistrationFolders);
  // The request's values by their own names: the left panel's menu, the record number (the
  // event name), the page code and the message for the next workspace or log-on page.
  web::Html& msMenu = rq_.menu;
  QString& msSeqNumber = rq_.seqNumber;
  QString& msWebPage = rq_.webPage;
  web::Html& msMessage = rq_.message;

 private:
  void writeTemplate(web::Item item);
  void log(const QString& message) const;
  // A message put together only when the debug log is on.
  template <typename A, typename B>
  void log(const QStringBuilder<A, B>& message) const {
    if (logging()) log(QString(message));
  }
  bool logging() const;
  // A failure's details to the server's log and the debug log (which may fail itself).
  void logFailure(const QString& details) const;
  // The component values of the web session from its Session and Application values.
  void setupComponents();
  void restoreServerConnection();
  // A value of the configuration in use ("" when it or the value is missing).
  QString configValue(const QString& valueName) const;
  QString databaseOfCatalogue(const QString& name);
  void failLogon(const QString& description);
  [[noreturn]] void setupFailed(const com::Error& e);
  void takePendingMessage();
  // The message for the next workspace or log-on page, as a paragraph of the text.
  void message(const QString& text, bool error, const QString& warning = {});
  // A 303 to an address of the viewer; this request's message goes with the session.
  void redirect(const QString& target);
  // An Online address without a logged-on session leads to the log-on page.
  void redirectToLogon();
  // An Offline address of a logged-on session leads to the same page of the Online item.
  void redirectToOnline();

  // The set-up, unless this request made its entry object already.
  void setupOnce(const std::unique_ptr<QObject>& slot, void (TOVMain::*setup)());
  // The user's rights over this request's counters. Every module's tree starts below a folder
  // of the document component, so that component is set up first (a session's first page may
  // ask for rights before anything else has set it up).
  web::Rights rights();

  // ---- The Online dispatcher, the workspace and the right panel (private).
  // The password of a posted form for the password events (the sign-off when signOff); the
  // record number passes with the session once it is right.
  bool passwordConfirmed(bool signOff);
  // An action that failed: the details to the log, the user told "Error in <action>: " and the
  // component's own reason, or a neutral text with the log's reference.
  void actionFailed(const char* action, const std::exception& e);
  // After a change made in this request: the counters read again, so that no part of the page
  // kept from before the change is used.
  void refreshCounters();
  using FilePage = TOVViewer::FilePage;
  FilePage documentFilePage();
  web::Html msfuncMyFavoritesRow();
  web::Html searchForm(const char* name, bool heading, const QString& page, const QString& extra, std::int16_t title,
                       const web::Html& boxes);
  QString text(std::int16_t number) const;



  // ---- The registration lists (private).
  // data/<database>/Attachments/<file>: a registration's attached file for a user to whom one
  // of the rows that name it is shown; false for any other address under data/.
  bool attachmentRespond();
  QString registrationLinksKey() const;
  web::Html msfuncMyRegistrationsRow();
  web::Html msfuncMyDraftsRow();
  web::Html msfuncRejectedRow();
  web::Html msfuncAwaitingApprovalRow();
  web::Html msfuncApprovedByMeRow();
  web::Html msfuncRejectedByMeRow();
  web::Html msfuncCompletedRow();
  web::Html msfuncDynamicRow();
  web::Html msfuncNewRegistrationRow();

  // ---- The detail pages' pattern (objects/details.cpp).
  // A record number of the event name: a positive 32-bit decimal, nothing else.
  static std::optional<std::int32_t> recordNumberOf(const QString& text);
  web::Html neutralPage() const;
  bool mayRead(std::uint8_t module, std::int32_t folder);
  // The document when it is valid and the user may read its folder; `owner` holds it.
  bool mayReadDocument(std::int32_t seqNumber, std::unique_ptr<QObject>& owner, QObject*& doc);

  // ---- What is kept between requests (freshness.h).
  // The form token of this session; while a page part is built to be kept, a mark that the
  // part's user takes in place of his own token.
  QString formToken() const;
  // "kind|data connection|user|language|site settings|": the beginning of every key of what is
  // kept for the user (a kind's values of one user are forgotten by it).
  QString keptKey(const char* kind) const;
  // The same with `more` after it, the key made in one allocation.
  template <typename More>
  QString keptKey(const char* kind, const More& more) const {
    return QLatin1String(kind) % userKey() % more;
  }
  const QString& userKey() const;

  web::Context& ctx_;
};

// A member call on an object that could not be made fails as VB's call on Nothing does (91).
QObject* need(const std::unique_ptr<QObject>& o);
QObject* need(QObject* o);

}  // namespace TOVViewer
