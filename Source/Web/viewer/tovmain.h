// The web class TOVMain: the events of the request cycle and the three web items (Offline,
// Online, PrinterFriendly), the application and session set-up, log-on, Windows log-on by the
// trusted proxy's user and log-off, the workspace and the Online dispatcher, and what the
// request's parts share (the log, the message, the rights, the kept keys). The pages and panels
// are parts made over it (part.h). One instance serves one request; what outlives it is in the
// web session.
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
#include "Source/Web/viewer/entries.h"
#include "Source/Web/viewer/freshness.h"
#include "Source/Web/viewer/request.h"
#include "Source/Web/viewer/rights.h"
#include "Source/Web/viewer/session.h"
#include "Source/Web/viewer/urlparameters.h"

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

 public:
  // The entry objects of this request's set-up (entries.h), goDocumentApplication ... by their
  // classic names.
  EntryObjects entryObjects{*this};

 private:
  // The route table and the parts reach the request object and the context.
  friend struct Routes;
  friend class EntryObjects;
  friend class ViewerPart;

 public:
  // `kept`: what the process keeps, the factory's (without it the request keeps its own).
  TOVMain(web::Context& context, ViewerKept& kept);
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

  // The page address's parameters by their classic readers (urlparameters.h).
  UrlParameters url() const { return UrlParameters(ctx_.request); }

  // ---- The workspace and the Online dispatcher.
  web::Html BuildWorkspace(bool bOnlineWebItem);
  web::Html BuildOffLineWorkspace();
  void HandleOnlineUserEvent(const QString& EventName, bool bOnlineWebItem);

  // The request's values by their own names: the record number (the event name), the page code
  // and the message for the next workspace or log-on page.
  QString& msSeqNumber = rq_.seqNumber;
  QString& msWebPage = rq_.webPage;
  web::Html& msMessage = rq_.message;

  // ---- What the request's parts use.
  // The component values of the web session from its Session and Application values.
  void setupComponents();
  // A value of the configuration in use ("" when it or the value is missing).
  QString configValue(const QString& valueName) const;
  // The catalogue's spelling of a posted database name; raises when the catalogue has none.
  QString databaseOfCatalogue(const QString& name);
  void log(const QString& message) const;
  // A message put together only when the debug log is on.
  template <typename A, typename B>
  void log(const QStringBuilder<A, B>& message) const {
    if (logging()) log(QString(message));
  }
  bool logging() const;
  // A failure's details to the server's log and the debug log (which may fail itself).
  void logFailure(const QString& details) const;
  // The message for the next workspace or log-on page, as a paragraph of the text.
  void message(const QString& text, bool error, const QString& warning = {});
  // A 303 to an address of the viewer; this request's message goes with the session.
  void redirect(const QString& target);
  // The user's rights over this request's counters. Every module's tree starts below a folder
  // of the document component, so that component is set up first (a session's first page may
  // ask for rights before anything else has set it up).
  web::Rights rights();

  // An action that failed: the details to the log, the user told "Error in <action>: " and the
  // component's own reason, or a neutral text with the log's reference.
  void actionFailed(const char* action, const std::exception& e);
  // After a change made in this request: the counters read again, so that no part of the page
  // kept from before the change is used.
  void refreshCounters();
  // The text of that number in the session's language.
  QString text(std::int16_t number) const;

  // ---- The detail pages' pattern (objects/details.cpp).
  web::Html neutralPage() const;
  bool mayRead(std::uint8_t module, std::int32_t folder);
  // The document when it is valid and the user may read its folder; `owner` holds it.
  bool mayReadDocument(std::int32_t seqNumber, std::unique_ptr<QObject>& owner, QObject*& doc);

  // ---- What is kept between requests (freshness.h).
  // The form token of this session; while a page part is built to be kept, a mark that the
  // part's user takes in place of his own token.
  QString formToken() const;
  // "kind|data connection|user|language|site settings|": the beginning of every key of what is
  // kept for the user (a kind's values of one user are forgotten by it), with `more` after it,
  // the key made in one allocation.
  template <typename More = QStringView>
  QString keptKey(const char* kind, const More& more = {}) const {
    return QLatin1String(kind) % userKey() % more;
  }
  const QString& userKey() const;

 private:
  void writeTemplate(web::Item item);
  void restoreServerConnection();
  void failLogon(const QString& description);
  [[noreturn]] void setupFailed(const com::Error& e);
  void takePendingMessage();
  // An Online address without a logged-on session leads to the log-on page.
  void redirectToLogon();
  // An Offline address of a logged-on session leads to the same page of the Online item.
  void redirectToOnline();

  web::Context& ctx_;
};

// The page's section caption and the right panel's block heading.
web::Html ShowSection(const QString& sCaption);
web::Html ShowHeading(const QString& sTitle);
// A record number of the event name: a positive 32-bit decimal, nothing else.
std::optional<std::int32_t> recordNumberOf(const QString& text);

// A member call on an object that could not be made fails as VB's call on Nothing does (91).
QObject* need(const std::unique_ptr<QObject>& o);
QObject* need(QObject* o);

}  // namespace TOVViewer
