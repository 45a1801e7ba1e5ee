// The web class TOVMain: request cycle, set-up, log-on and the Offline pages.
#include "Source/Web/viewer/tovmain.h"

#include <QStringBuilder>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <semaphore>
#include <sys/stat.h>

#include "Source/Web/host/link.h"
#include "Source/Web/host/templatewriter.h"
#include "Source/Web/viewer/entries.h"
#include "Source/Web/viewer/form.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/menus.h"
#include "Source/Web/viewer/routes.h"
#include "client/common/errortext.h"
#include "client/common/members/TOVCApplication/Application.h"
#include "client/common/members/TOVCApplication/UserSettings.h"
#include "client/common/members/TOVCPermission/Permission.h"
#include "client/common/members/TOVCUser/Application.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "platform/schema/installation.h"
#include "platform/schema/schema.h"
#include "platform/security/password.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"
#include "platform/text/stringtable.h"
#include "Source/Web/viewer/requestlog.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
namespace App = members::TOVCApplication::Application;
namespace UserSettings = members::TOVCApplication::UserSettings;
namespace UserApp = members::TOVCUser::Application;
namespace Permission = members::TOVCPermission::Permission;
using web::Html;
using web::Item;
using web::Link;

namespace {

// Texts of the viewer's own beyond the classic text numbers.
constexpr std::int16_t kTextSessionExpired = 1600;
constexpr std::int16_t kTextPartFailed = 1601;
constexpr std::int16_t kTextLogonWait = 1602;
constexpr std::int16_t kTextUnknownDatabase = 1603;
constexpr std::int16_t kTextFormRefused = 1604;
constexpr std::int16_t kTextSetupFailed = 1607;

constexpr std::int32_t kNoSuchUser = 1028;
constexpr std::int32_t kWrongPassword = 1027;
constexpr std::int32_t kFormerEmployee = 1026;

const QString kOffline = QStringLiteral("Offline");
const QString kOnline = QStringLiteral("Online");

QString s(const char* latin1) { return QString::fromLatin1(latin1); }

}  // namespace

QObject* need(const std::unique_ptr<QObject>& o) { return need(o.get()); }

QObject* need(QObject* o) {
  if (!o) throw com::Error::runtime(91, QStringLiteral("Object variable or With block variable not set"));
  return o;
}

// The session values that carry a message to the next page (after a redirect, or left after the
// workspace was built): its text and whether it is an error. Never markup: the paragraph is
// made again from the text.
const QString kPendingText = QStringLiteral("JXPendingText");
const QString kPendingError = QStringLiteral("JXPendingError");
// A warning that follows the message in a paragraph of its own (a saved registration whose mail
// could not be sent).
const QString kPendingWarning = QStringLiteral("JXPendingWarning");

TOVMain::TOVMain(web::Context& context) : ctx_(context) {
  rq_.ownKept = std::make_unique<ViewerKept>();
  rq_.kept = rq_.ownKept.get();
}

TOVMain::TOVMain(web::Context& context, ViewerKept& kept) : ctx_(context) { rq_.kept = &kept; }

// A message that a refused post or an earlier request left for this page, in the session's
// language (after the set-up).
void TOVMain::takePendingMessage() {
  const QString refusal = ctx_.session.text(web::kRefusalValue);
  if (!refusal.isEmpty()) {
    ctx_.session.remove(web::kRefusalValue);
    message(Main::gfuncGetText(refusal == u"expired"_s ? kTextSessionExpired : kTextFormRefused,
                               session().get(sv::LanguageId)),
            false);
  }
  const QString pending = ctx_.session.text(kPendingText);
  if (pending.isEmpty()) return;
  message(pending, ctx_.session.flag(kPendingError), ctx_.session.text(kPendingWarning));
  // Taken: written so, so that another process of a shared store does not show it again.
  ctx_.session.set(kPendingText, QString());
  ctx_.session.remove(kPendingError);
  ctx_.session.remove(kPendingWarning);
}
TOVMain::~TOVMain() {
  try {
    entryObjects.keepEntries();
  } catch (const std::exception& e) {
    // What could not be kept is made again by the next request.
    qWarning("tovweb: the entry objects of the request were not kept: %s", e.what());
  } catch (...) {
    qWarning("tovweb: the entry objects of the request were not kept: an unknown failure");
  }
}

Q_LOGGING_CATEGORY(lcRequest, "sorvani.web.request", QtInfoMsg)

void TOVMain::logFailure(const QString& details) const {
  qWarning("tovweb: %s", qPrintable(details));
  try {
    log(details);
  } catch (const com::Error& e) {
    qWarning("tovweb: the debug log could not be written: %s", qPrintable(e.description()));
  }
}

void TOVMain::log(const QString& message) const {
  Main::gprocWriteLog(rq_.kept->debugLog, message, ctx_.sessionNumber());
}
bool TOVMain::logging() const { return rq_.kept->debugLog.on(); }

QString TOVMain::configValue(const QString& valueName) const {
  // Each configuration file is read again only when it has changed.
  using File = ViewerKept::ConfigFile;
  std::mutex& mutex = rq_.kept->configMutex;
  QHash<QString, File>& files = rq_.kept->configFiles;
  const QString path = settings::machineFile();
  const QDateTime modified = QFileInfo(path).lastModified();
  const QString key = ctx_.settings.configuration + u'\n' + valueName;
  {
    std::lock_guard lock(mutex);
    File& f = files[path];
    if (f.modified != modified) f = File{modified, {}};
    if (auto it = f.values.constFind(key); it != f.values.cend()) return *it;
  }
  QString value;
  try {
    settings::Machine m;
    QString name = ctx_.settings.configuration;
    if (name.isEmpty()) name = m.currentConfig();
    if (!name.isEmpty() && m.exists(name)) value = m.configuration(name).value(valueName);
  } catch (const com::Error& e) {
    qWarning("tovweb: the configuration value %s could not be read, none is used: %s", qPrintable(valueName),
             qPrintable(e.description()));
    return {};
  }
  std::lock_guard lock(mutex);
  File& f = files[path];
  if (f.modified == modified) f.values.insert(key, value);
  return value;
}

web::Rights TOVMain::rights() {
  entryObjects.setupOnce(entryObjects.goDocumentApplication, &EntryObjects::SetupDocuments);
  return web::Rights(ctx_, &rq_.counters, rq_.kept);
}

QString TOVMain::formToken() const { return rq_.keeping ? QStringLiteral("@JXTOKEN@") : ctx_.csrfToken(); }

const QString& TOVMain::userKey() const {
  // The user's part is the same for every key of the request (the user does not change while a
  // page is built).
  if (rq_.userKey.isEmpty()) {
    const ViewerSession s = TOVMain::session();
    rq_.userKey = u'|' % s.get(sv::ConnectionString) % u'|' % s.text(sv::UserNo) % u'|' % s.text(sv::LanguageId) % u'|' %
               ctx_.application()->text(u"JXGeneration"_s) % u'|';
  }
  return rq_.userKey;
}


// ---------------------------------------------------------------- events

void TOVMain::WebClass_BeginRequest() {
  log(QStringLiteral("WebClass_BeginRequest 1"));
  StartWeb();
}

void TOVMain::StartWeb() {
  if (ctx_.application()->number(u"Number"_s) == 0) gprocSetupApplication(QStringLiteral("Sorvani"));
  else if (ctx_.application()->contains(u"JXDebugMode"_s))
    rq_.kept->debugLog.set(ctx_.application()->flag(u"JXDebugMode"_s), ctx_.application()->text(u"JXLogFile"_s));
  if (session().get(sv::ConnectionString).isEmpty()) gprocSetupSession({}, true);
  restoreServerConnection();
  // What a logged-on user's pages keep between requests is taken only under these counters.
  // The site's settings changed (here, in another process or on the desktop) when theirs
  // moved: they are read again (for every request while it cannot be read).
  const auto app = ctx_.application();
  const Freshness fresh = readFreshness(*rq_.kept, ctx_.worker(),
                                        session().get(sv::Online) ? session().get(sv::ConnectionString) : QString(),
                                        app->text(u"ConnectionString"_s), app->text(u"ApplicationsConnectionString"_s));
  rq_.counters = fresh.counters;
  if (!fresh.settings || *fresh.settings != app->number(u"JXSettingsCounter"_s)) {
    gprocSetupApplication(QStringLiteral("Sorvani"));
    rq_.counters.sound = false;  // the kept parts of the old settings do not count
  }
  setupComponents();
  takePendingMessage();
  // A session that had expired is gone: the visitor logs on again, told why.
  if (ctx_.sessionExpired() && msMessage.isEmpty())
    message(Main::gfuncGetText(kTextSessionExpired, session().get(sv::LanguageId)), false);
  const QString language = url().GetLanguageFromURL();
  if (language.isEmpty()) return;
  std::unique_ptr<QObject> o = gofuncCreateObject(QLatin1String(App::kProgId), {});
  com::put(need(o), App::AppConnectionString, ctx_.application()->text(u"ConnectionString"_s));
  com::put(o.get(), App::ApplicationsConnectionString, ctx_.application()->text(u"ApplicationsConnectionString"_s));
  com::put(o.get(), App::SQLServer, session().get(sv::SQLServer));
  session().set(sv::LanguageId, com::call(o.get(), App::GetLanguageId, {language}).toInt());
  session().set(sv::LanguageName, language);
  setupComponents();
}

void TOVMain::WebClass_Start() {
  log(QStringLiteral("WebClass_Start 1"));
  session().set(sv::Update, false);
  const auto app = ctx_.application();
  if (app->number(u"ViewerNavigationStyle"_s) == 1) session().set(sv::ModuleId, 27);
  if (app->flag(u"ShowOfflinePage"_s)) msWebPage = QStringLiteral("OP");
  if (ctx_.sessionExpired()) msWebPage = QStringLiteral("LP");
  // A visit to the site's address by a logged-on session shows its Online page.
  if (session().get(sv::Online)) {
    msWebPage = QStringLiteral("NL");
    ctx_.nextItem = Item::Online;
    return;
  }
  CheckForUnifiedLogin();
}

void TOVMain::Respond(Item item) {
  switch (item) {
    case Item::Offline: return Offline_Respond();
    case Item::Online: return Online_Respond();
    case Item::PrinterFriendly: return PrinterFriendly_Respond();
    case Item::None: break;
  }
}

void TOVMain::UserEvent(Item item, const QString& eventName) {
  switch (item) {
    case Item::Offline: return Offline_UserEvent(eventName);
    case Item::Online: return Online_UserEvent(eventName);
    case Item::PrinterFriendly: return PrinterFriendly_UserEvent(eventName);
    case Item::None: break;
  }
}

void TOVMain::Offline_Respond() {
  // A logged-on session stays logged on: only a posted log-off ends it. Its Offline address
  // leads to the same page of the Online item.
  if (session().get(sv::Online)) return redirectToOnline();
  session().set(sv::Online, false);
  writeTemplate(Item::Offline);
}

void TOVMain::Online_Respond() {
  if (session().get(sv::Online)) {
    ctx_.response.clear();
    writeTemplate(Item::Online);
    return;
  }
  if (CheckForUnifiedLogin()) writeTemplate(Item::Online);
  else redirectToLogon();
}

void TOVMain::PrinterFriendly_Respond() {
  if (!session().get(sv::Online) && !CheckForUnifiedLogin()) return redirectToLogon();
  log(QStringLiteral("App PrinterFriendly_Respond. Start"));
  ctx_.response.clear();
  writeTemplate(Item::PrinterFriendly);
  log(QStringLiteral("App PrinterFriendly_Respond. End"));
}

void TOVMain::Offline_UserEvent(const QString& EventName) {
  msWebPage = url().GetWebPageFromURL();
  msSeqNumber = EventName;
  const bool posted = ctx_.request.isPost();
  const bool online = session().get(sv::Online);
  if (EventName.compare(u"Logon", Qt::CaseInsensitive) != 0) {
    // Log-off only by a posted form (the host has checked its token): a link cannot end a
    // session. After it the browser asks for the Offline page itself.
    if (posted && online) {
      gprocLogoff();
      return redirect(u"default.asp?WCI=Offline&WCE=0"_s + (msWebPage.isEmpty() ? QString() : Main::gfuncWebPageParam(msWebPage)));
    }
    if (online) return redirectToOnline();
    ctx_.nextItem = Item::Offline;
    return;
  }
  // The log-on form's own address, opened as a page, shows the form.
  if (!posted) {
    if (online) return redirectToOnline();
    msWebPage = QStringLiteral("LP");
    ctx_.nextItem = Item::Offline;
    return;
  }
  // A session that is logged on already goes on to the Online page.
  if (online) return redirect(u"default.asp?WCI=Online&WCE=0&WP=NL"_s);
  try {
    const QString userId = GetFormElementValue(QStringLiteral("UserName"));
    const QString password = GetFormElementValue(QStringLiteral("PassWord"));
    const QString database = GetFormElementValue(QStringLiteral("Database"));
    gbfuncAuthenticateUser(userId, password, database, true);
    if (password.isEmpty()) message(Main::gfuncGetText(1196, session().get(sv::LanguageId)), false);
    session().set(sv::Online, true);
    ctx_.renewSession();
    // The first page is asked for by the browser, so that reloading it posts nothing again.
    redirect(u"default.asp?WCI=Online&WCE=0&WP=NL"_s);
  } catch (const com::Error& e) {
    failLogon(e.description());
  }
}

void TOVMain::failLogon(const QString& description) {
  msWebPage = QStringLiteral("LP");
  session().set(sv::Online, false);
  ctx_.nextItem = Item::Offline;
  message(description, true);
}

void TOVMain::message(const QString& text, bool error, const QString& warning) {
  // A "<br>" of the text (the string table's own line breaks) stays a line break; all else is text.
  static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
  Html lines;
  const QStringList parts = text.split(lineBreak);
  for (qsizetype i = 0; i < parts.size(); ++i) lines += (i ? Html::lit("<br>") : Html()) + parts.at(i);
  msMessage = error ? Main::gfuncErrorParagraph(lines) : Main::gfuncInformationParagraph(lines);
  if (!warning.isEmpty()) msMessage += Main::gfuncErrorParagraph(warning);
  rq_.messageText.text = text;
  rq_.messageText.error = error;
  rq_.messageText.warning = warning;
}

void TOVMain::redirect(const QString& target) {
  ctx_.nextItem = Item::None;
  ctx_.response.redirect(target, 303);
  // A message of this request is shown on the page the browser asks for next.
  if (!msMessage.isEmpty() && !rq_.messageText.text.isEmpty()) {
    ctx_.session.set(kPendingText, rq_.messageText.text);
    ctx_.session.set(kPendingError, rq_.messageText.error);
    if (!rq_.messageText.warning.isEmpty()) ctx_.session.set(kPendingWarning, rq_.messageText.warning);
  }
  msMessage.clear();
}

void TOVMain::redirectToLogon() { redirect(u"default.asp?WCI=Offline&WCE=0&WP=LP"_s); }

void TOVMain::redirectToOnline() {
  const QString page = url().GetWebPageFromURL();
  const auto is = [&](const char* code) { return page.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; };
  const QString kept = is("Help") || is("AboutJX") ? page : QStringLiteral("NL");
  redirect(u"default.asp?WCI=Online&WCE=0"_s + Main::gfuncWebPageParam(kept));
}

void TOVMain::Online_UserEvent(const QString& EventName) { HandleOnlineUserEvent(EventName, true); }

void TOVMain::PrinterFriendly_UserEvent(const QString& EventName) {
  log(QStringLiteral("PrinterFriendly_UserEvent. EventName = ") + EventName);
  HandleOnlineUserEvent(EventName, false);
}

// ---------------------------------------------------------------- templates and tags

namespace {

// The templates belong to the installation: each is read and split once per process.
std::shared_ptr<const web::TemplateWriter::Parsed> parsedTemplate(ViewerKept& kept, const web::Site& site,
                                                                   const QString& name) {
  std::lock_guard lock(kept.templatesMutex);
  auto& slot = kept.templates[site.root() + u'/' + name];
  if (!slot) {
    const QString path = site.path(name);
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
      throw com::Error::runtime(53, QStringLiteral("The page template %1 is missing").arg(name));
    slot = std::make_shared<const web::TemplateWriter::Parsed>(web::TemplateWriter::parse(QString::fromUtf8(f.readAll())));
  }
  return slot;
}

}  // namespace

void TOVMain::writeTemplate(Item item) {
  const QString name = item == Item::Online    ? QStringLiteral("online1.htm")
                       : item == Item::Offline ? QStringLiteral("offline1.htm")
                                               : QStringLiteral("printerfriendly1.htm");
  rq_.workspaceBuilt = false;
  rq_.item = item;
  web::TemplateWriter::Written page = web::TemplateWriter::writeParts(
      parsedTemplate(*rq_.kept, ctx_.site, name),
      [&](const QString& tag, const Html& contents) {
        if (item == Item::Online) return Online_ProcessTag(tag, contents);
        if (item == Item::Offline) return Offline_ProcessTag(tag, contents);
        return PrinterFriendly_ProcessTag(tag, contents);
      },
      {QStringLiteral("WorkSpace")});
  ctx_.response.writeParts(std::move(page.parts), std::move(page.owners));
}

web::Html TOVMain::Offline_ProcessTag(const QString& TagName, const Html&) {
  if (const Route* tag = findRoute(RouteKind::Tag, TagName, Item::Offline)) return tag->page.build(*this, rq_);
  return Html::lit("Something is definetely wrong");
}

web::Html TOVMain::Online_ProcessTag(const QString& TagName, const Html& TagContents) {
  try {
    if (const Route* tag = findRoute(RouteKind::Tag, TagName, Item::Online)) return tag->page.build(*this, rq_);
    return Html::lit("Something is definetely wrong! TagName = ") + TagName +
           Html::lit("<br>Please contact Sorvani Support (") + ctx_.settings.supportAddress + Html::lit(")");
  } catch (const std::exception& e) {
    // The user sees a neutral message with a reference; the details go to the log only.
    const QString reference = QString::number(QRandomGenerator::global()->bounded(100000, 999999));
    const auto* ce = dynamic_cast<const com::Error*>(&e);
    const QString details = QStringLiteral("In method ProcessTag, TagName '%1' could not be processed (reference %2). "
                                           "Error message: %3; Error source: %4; msSeqNumber: %5")
                                .arg(TagName, reference, ce ? ce->description() : QString::fromUtf8(e.what()),
                                     ce ? ce->source() : QString(), msSeqNumber);
    logFailure(details);
    const QString shown = Main::gfuncGetText(kTextPartFailed, session().get(sv::LanguageId)).replace(u"%1"_s, reference);
    message(shown, true);
    // The workspace is built first; a later tag's message waits for the next one.
    if (rq_.workspaceBuilt) {
      ctx_.session.set(kPendingText, shown);
      ctx_.session.set(kPendingError, true);
      msMessage.clear();
    }
    return TagContents;
  }
}

web::Html TOVMain::PrinterFriendly_ProcessTag(const QString& TagName, const Html& TagContents) {
  log(QStringLiteral("App PrinterFriendly_ProcessTag. TagName = ") + TagName);
  Html out = TagContents;
  if (const Route* tag = findRoute(RouteKind::Tag, TagName, Item::PrinterFriendly)) out = tag->page.build(*this, rq_);
  log(QStringLiteral("App PrinterFriendly_ProcessTag. End"));
  return out;
}

// ---------------------------------------------------------------- small members

web::Html ShowSection(const QString& sCaption) {
  return Html::lit("<br><br><table border=\"0\" cellspacing=\"0\" width=\"100%\"><tr><td width=\"100%\">"
                   "<h2 class=\"headline\">") +
         sCaption + Html::lit("</h2></td></tr></table><br>");
}

web::Html ShowHeading(const QString& sTitle) {
  return Html::lit("<hr><table width=\"100%\"><tr><td><b>") + sTitle + Html::lit("</b></td></tr></table>");
}

QString TOVMain::GetFormElementValue(const QString& sName) const { return ctx_.request.form.value(sName); }

std::unique_ptr<QObject> TOVMain::gofuncCreateObject(const QString& sProgId, const QString& sContext) {
  if (!sContext.isEmpty()) log(QStringLiteral("CONTEXT: ") + sContext);
  log(QStringLiteral("Before creating object with ProgId: ") + sProgId);
  try {
    std::unique_ptr<QObject> o = com::create(sProgId, ctx_.com);
    log(QStringLiteral("Object created!"));
    return o;
  } catch (const com::Error&) {
    log(QStringLiteral("Failed creating object with ProgId: ") + sProgId);
    return nullptr;
  }
}

// ---------------------------------------------------------------- set-up

void TOVMain::gprocSetupApplication(const QString& sAppName) {
  const QString prefix = ctx_.settings.installation;
  const bool debug = Main::debugSwitchOf(configValue(QStringLiteral("Advanced")));
  const QString logFile = debug ? Main::debugLogFileIn(prefix) : QString();
  rq_.kept->debugLog.set(debug, logFile);
  log(QStringLiteral("=====  Start of gprocSetupApplication  ===================\n") +
      QDateTime::currentDateTime().toString(Qt::ISODate) + QStringLiteral("\n========================================"));
  log(QStringLiteral("gprocSetupApplication 1"));
  QString language = configValue(QStringLiteral("Language"));
  if (language.isEmpty()) language = QStringLiteral("da");

  web::Application a;
  a.set(u"JXDebugMode"_s, debug);
  a.set(u"JXLogFile"_s, logFile);
  const QString appCs = schema::systemConnectionString(prefix, schema::Kind::Appl);
  const QString databasesCs = schema::systemConnectionString(prefix, schema::Kind::Databases);
  const QString applicationsCs = schema::systemConnectionString(prefix, schema::Kind::Applications);
  // The settings as of this counter: a change after it sets the Application up again.
  a.set(u"JXSettingsCounter"_s, readFreshness(*rq_.kept, ctx_.worker(), {}, appCs, applicationsCs).settings.value_or(-1));
  a.set(u"JXGeneration"_s, rq_.kept->nextApplicationGeneration());
  log(QStringLiteral("gprocSetupApplication 2"));
  std::unique_ptr<QObject> o = gofuncCreateObject(QLatin1String(App::kProgId), {});
  QObject* app = need(o);
  com::put(app, App::AppConnectionString, appCs);
  com::put(app, App::DatabasesConnectionString, databasesCs);
  com::put(app, App::ApplicationsConnectionString, applicationsCs);
  com::put(app, App::Name, sAppName);
  log(QStringLiteral("gprocSetupApplication 3"));
  com::call(app, App::ApplicationInfo);
  log(QStringLiteral("App Connectionstring: ") + appCs);
  const auto setting = [&](const members::Member& m) { return com::get(app, m); };
  a.set(u"Number"_s, setting(App::Number).toInt());
  a.set(u"Name"_s, setting(App::Name).toString());
  a.set(u"ConnectionString"_s, appCs);
  a.set(u"DatabasesConnectionString"_s, databasesCs);
  a.set(u"ApplicationsConnectionString"_s, applicationsCs);
  a.set(u"NewsPerPage"_s, setting(App::NewsPerPage).toInt());
  a.set(u"ResourcesPath"_s, prefix + QStringLiteral("/resources/"));
  a.set(u"DataPath"_s, prefix + QStringLiteral("/data/"));
  QString database = setting(App::ViewerStartupDatabase).toString();
  if (database.isEmpty()) database = QStringLiteral("test");
  a.set(u"DatabaseName"_s, database);
  // Location follows DatabaseName whenever that is set.
  a.set(u"Location"_s, prefix + QStringLiteral("/data/") + database);
  log(QStringLiteral("gprocSetupApplication 3.1"));
  // The site settings page keeps the site's language in the application's row.
  if (const QString site = setting(App::LanguageName).toString(); !site.isEmpty()) language = site;
  a.set(u"LanguageId"_s, com::call(app, App::GetLanguageId, {language}).toInt());
  a.set(u"LanguageName"_s, language);
  a.set(u"CSSName"_s, setting(App::CSSName).toString());
  for (const members::Member& m : {App::ShowDocuments, App::ShowEmployees, App::ShowHandbooks, App::ShowRoles,
                                   App::ShowWordlist, App::ShowRegistrations, App::ShowQualifications,
                                   App::ShowRequirements})
    a.set(m.text(), setting(m).toBool());
  log(QStringLiteral("gprocSetupApplication 3.2"));
  a.set(u"DateFormat"_s, setting(App::DateFormat).toString());
  for (const members::Member& m :
       {App::ShowOfflinePage, App::UseDefaultTopImage, App::OpenDocumentsInNewWindow, App::HTMLFormat,
        App::OpenHTMLDocumentsInNewWindow, App::ShowHTMLDocumentsInWorkspace, App::CacheObjects, App::AdvancedApproval,
        App::LogOperations, App::RequiredReading, App::SecureDocuments, App::NotifyWhenCommentAdded})
    a.set(m.text(), setting(m).toBool());
  a.set(u"OfflinePageNewsFolder"_s, setting(App::OfflinePageNewsFolder).toInt());
  a.set(u"TopImage"_s, setting(App::TopImage).toString());
  a.set(u"DaysAsNew"_s, setting(App::DaysAsNew).toInt());
  log(QStringLiteral("gprocSetupApplication 3.3"));
  // The mail settings, handed to the document component; they live in this process's memory
  // only (the Application values are never stored or written to a page or log).
  a.set(u"MailSystem"_s, setting(App::MailSystem).toInt());
  a.set(u"ProfilePassword"_s, setting(App::ProfilePassword).toString());
  a.set(u"ProfileName"_s, setting(App::ProfileName).toString());
  a.set(u"IPAddress"_s, setting(App::IPAddress).toString());
  a.set(u"Port"_s, setting(App::Port).toInt());
  a.set(u"From"_s, setting(App::From).toString());
  a.set(u"SMTPUseSSL"_s, setting(App::SMTPUseSSL).toBool());
  a.set(u"SMTPAuthentication"_s, setting(App::SMTPAuthentication).toBool());
  a.set(u"SMTPUserName"_s, setting(App::SMTPUserName).toString());
  a.set(u"SMTPUserPassword"_s, setting(App::SMTPUserPassword).toString());
  log(QStringLiteral("gprocSetupApplication 3.3a"));
  a.set(u"ViewerNavigationStyle"_s, setting(App::ViewerNavigationStyle).toInt());
  log(QStringLiteral("gprocSetupApplication 3.4"));
  a.set(u"TreeMenu"_s, setting(App::ViewerVerticalMenuStyle).toInt() != 0);
  ctx_.replaceApplication(std::move(a));
  log(QStringLiteral("gprocSetupApplication 4"));
  log(QStringLiteral("=====  End of gprocSetupApplication  ================="));
}

namespace {

// The data database's connection: the database file in its folder, or the server database of
// that name with the configuration's server and account (the start command when it is a
// connection string of this system).
QString dataConnection(bool server, const QString& prefix, const QString& database,
                       const std::function<QString(const QString&)>& config) {
  if (!server) return schema::dataConnectionString(prefix, database);
  const QString startCommand = config(QStringLiteral("StartCommand"));
  if (!startCommand.isEmpty()) {
    try {
      ado::ConnectionInfo info = ado::ConnectionInfo::parse(startCommand);
      info.database = database;
      return info.toString();
    } catch (const com::Error& e) {
      // Not a connection string of this system: the configuration's server settings name it.
      qWarning("tovweb: the start command is no connection string (%s); the server settings are used",
               qPrintable(e.description()));
    }
  }
  return ado::ConnectionInfo::onServer(config(QStringLiteral("SQLServerName")), database,
                                      config(QStringLiteral("SQLServerUserName")),
                                      config(QStringLiteral("SQLServerUserPassword")))
      .toString();
}

}  // namespace

// The catalogue's spelling of a posted database name; raises when the catalogue has none of
// that name. The name is used as a key only, never as a path or connection-string piece.
QString TOVMain::databaseOfCatalogue(const QString& name) {
  std::unique_ptr<QObject> o = gofuncCreateObject(QLatin1String(App::kProgId), {});
  com::put(need(o), App::DatabasesConnectionString, ctx_.application()->text(u"DatabasesConnectionString"_s));
  ado::Recordset rs = com::call(o.get(), App::GetDatabases).value<ado::Recordset>();
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString n = com::textOf(rs.value(QStringLiteral("Name")));
    if (n.compare(name, Qt::CaseInsensitive) == 0 && schema::isValidDatabaseName(n)) return n;
  }
  QString text = Main::gfuncGetText(kTextUnknownDatabase, session().get(sv::LanguageId));
  throw com::Error::object(kTextUnknownDatabase, text.replace(u"%1"_s, name.left(100)));
}

void TOVMain::gprocSetupSession(const QString& sDatabaseName, bool bChangeLanguage) {
  log(QStringLiteral("=====  Start of gprocSetupSession  ===================\n") +
      QDateTime::currentDateTime().toString(Qt::ISODate) + QStringLiteral("\n========================================"));
  const auto app = ctx_.application();
  const ViewerSession session = TOVMain::session();
  const QString dataPath = app->text(u"DataPath"_s);
  const QString chosen = sDatabaseName.isEmpty() ? QString() : databaseOfCatalogue(sDatabaseName);
  if (session.get(sv::Online)) {
    log(QStringLiteral("User '%' online").replace(u'%', session.get(sv::UserId)));
    std::unique_ptr<QObject> o = gofuncCreateObject(QLatin1String(UserSettings::kProgId), {});
    QObject* us = need(o);
    com::put(us, UserSettings::AppConnectionString, app->text(u"ConnectionString"_s));
    com::put(us, UserSettings::ApplicationsConnectionString, app->text(u"ApplicationsConnectionString"_s));
    com::put(us, UserSettings::DatabasesConnectionString, app->text(u"DatabasesConnectionString"_s));
    com::put(us, UserSettings::TOVUser, qint32(session.get(sv::UserNo)));
    com::call(us, UserSettings::LoadUserSettings);
    if (!chosen.isEmpty()) com::put(us, UserSettings::DatabaseName, chosen);
    com::call(us, UserSettings::UpdateUserSettings);
    const QString stored = com::textOf(com::get(us, UserSettings::DatabaseName));
    if (com::longOf(com::get(us, UserSettings::Database)) > 0 && schema::isValidDatabaseName(stored)) {
      session.set(sv::DatabaseName, stored);
      session.set(sv::Location, dataPath + stored);
    }
    if (bChangeLanguage && com::longOf(com::get(us, UserSettings::Language)) > 0) {
      session.set(sv::LanguageId, com::longOf(com::get(us, UserSettings::LanguageId)));
      session.set(sv::LanguageName, com::textOf(com::get(us, UserSettings::LanguageName)));
    }
    const QString css = com::textOf(com::get(us, UserSettings::CSSName));
    if (!css.isEmpty()) session.set(sv::CSSName, css);
  } else {
    log(QStringLiteral("User not online"));
    if (!chosen.isEmpty()) {
      session.set(sv::Location, dataPath + chosen);
      session.set(sv::DatabaseName, chosen);
    } else {
      for (const char* name : {"LanguageId", "LanguageName", "DatabaseName", "Location", "CSSName"})
        session.values().set(s(name), app->value(s(name)));
    }
  }
  for (const char* name : {"ShowDocuments", "ShowEmployees", "ShowHandbooks", "ShowRoles", "ShowWordlist",
                           "ShowRegistrations", "ShowQualifications", "ShowRequirements", "DateFormat"})
    session.values().set(s(name), app->value(s(name)));
  const bool server = configValue(QStringLiteral("SQLServer")) == u"1";
  const QString database = session.get(sv::DatabaseName);
  session.set(sv::ConnectionString,
              dataConnection(server, ctx_.settings.installation, database,
                             [this](const QString& n) { return configValue(n); }));
  session.set(sv::SQLServer, server);
  setupComponents();
  log(QStringLiteral("=====  End of gprocSetupSession  ==================="));
}

// The store keeps a session's server connection without its password: it is built again from
// the configuration for every request. The last one built is kept by the thread with the state of
// the configuration file it was read from (one look at the file a request), and built again
// whenever the file has changed since.
void TOVMain::restoreServerConnection() {
  const QString database = session().get(sv::DatabaseName);
  if (!session().get(sv::SQLServer) || database.isEmpty()) return;
  using Built = ThreadKept::ServerConnection;
  Built& last = threadKept(ctx_.worker()).serverConnection;
  const QString file = settings::machineFile();
  struct stat now{};
  if (::stat(QFile::encodeName(file).constData(), &now) != 0) now = {};
  const bool same = last.size >= 0 && last.file == file && last.installation == ctx_.settings.installation &&
                    last.configuration == ctx_.settings.configuration && last.database == database &&
                    last.seconds == now.st_mtim.tv_sec && last.nanoseconds == now.st_mtim.tv_nsec &&
                    last.size == now.st_size && last.inode == now.st_ino;
  if (!same) {
    last = Built{file, ctx_.settings.installation, ctx_.settings.configuration, database,
                 dataConnection(true, ctx_.settings.installation, database, [this](const QString& n) { return configValue(n); }),
                 now.st_mtim.tv_sec, now.st_mtim.tv_nsec, static_cast<std::int64_t>(now.st_size),
                 static_cast<std::uint64_t>(now.st_ino)};
  }
  session().set(sv::ConnectionString, last.connection);
}

void TOVMain::setupComponents() {
  const auto app = ctx_.application();
  const ViewerSession session = TOVMain::session();
  com::LogonValues v;
  v.connectionString = session.get(sv::ConnectionString);
  v.applConnectionString = app->text(u"ConnectionString"_s);
  v.databasesConnectionString = app->text(u"DatabasesConnectionString"_s);
  v.applicationsConnectionString = app->text(u"ApplicationsConnectionString"_s);
  v.dataPath = session.get(sv::Location) + u'/' + QLatin1String(schema::kDocumentsFolder);
  if (session.get(sv::Online) || session.get(sv::UserNo) != 0) {
    v.currentUserNumber = qint32(session.get(sv::UserNo));
    v.currentUserId = session.get(sv::UserId);
    v.currentUserName = session.get(sv::UserName);
  }
  v.languageId = qint32(session.get(sv::LanguageId));
  v.logOperations = app->flag(u"LogOperations"_s);
  v.sqlServer = session.get(sv::SQLServer);
  v.viewer = true;
  ctx_.com.setAll(v);
}

void TOVMain::gprocUpdateSession() {
  const auto app = ctx_.application();
  std::unique_ptr<QObject> o = gofuncCreateObject(QLatin1String(UserSettings::kProgId), {});
  QObject* us = need(o);
  com::put(us, UserSettings::AppConnectionString, app->text(u"ConnectionString"_s));
  com::put(us, UserSettings::ApplicationsConnectionString, app->text(u"ApplicationsConnectionString"_s));
  com::put(us, UserSettings::DatabasesConnectionString, app->text(u"DatabasesConnectionString"_s));
  com::put(us, UserSettings::TOVUser, qint32(session().get(sv::UserNo)));
  com::call(us, UserSettings::LoadUserSettings);
  com::put(us, UserSettings::DatabaseName, session().get(sv::DatabaseName));
  com::put(us, UserSettings::LanguageName, session().get(sv::LanguageName));
  com::put(us, UserSettings::CSSName, session().get(sv::CSSName));
  com::call(us, UserSettings::UpdateUserSettings);
  gprocSetupSession(session().get(sv::DatabaseName), true);
}

// ---------------------------------------------------------------- log-on

web::Html TOVMain::ShowLogonPage() {
  const qint32 lang = qint32(session().get(sv::LanguageId));
  const auto t = [lang](std::int16_t n) { return Main::gfuncGetText(n, lang); };
  const QString action = Link(kOffline, QStringLiteral("Logon")).append(Main::gfuncWebPageParam(QStringLiteral("NL"))).toString();
  Html page = msMessage;
  msMessage.clear();
  page += Html::lit("<h1>") + t(511) + Html::lit("</h1><h3>") + t(512) + Html::lit("</h3><p>") + t(513) +
          Html::lit("<b> ") + t(512) + Html::lit("</b></p>");
  page += Form::gfuncBeginForm(QStringLiteral("TOVLogon"), action, false, ctx_.csrfToken());
  page += Form::gfuncFormCaption(t(512));
  page += Form::gfuncBeginFormContainer();
  page += Form::gfuncInputRow(QStringLiteral("Username"), {}, t(380), QStringLiteral("text"), true, 10);
  page += Form::gfuncInputRow(QStringLiteral("PassWord"), {}, t(249), QStringLiteral("password"), true, 10);
  page += Form::gfuncDatabaseRow(session().get(sv::DatabaseName), lang,
                                 ctx_.application()->text(u"DatabasesConnectionString"_s), ctx_.com);
  page += Form::gfuncNextFormColumn();
  page += Form::gfuncLogonButtonRow(lang);
  page += Form::gfuncEndFormContainer();
  page += Form::gfuncEndForm();
  page += Html::lit("<br><br><p><b>") + t(514) + Html::lit("</b></p><p>") + t(515) + Html::lit("</p><p>") + t(516) +
          Html::lit("</p>");
  QString notice = ctx_.settings.logonNotice;
  notice.replace(u"%1"_s, QString::number(QDate::currentDate().year()));
  page += Html::lit("<p><small><a href=\"default.asp\">") + notice + Html::lit("</a></small></p>");
  page += Html::lit("<table width=\"100%\" cellpadding=\"0\" cellspacing=\"4\"><tr><td align=\"left\" valign=\"middle\">") +
          Html::lit("<img src=\"") + Main::gfuncResourcePath(QStringLiteral("ie.gif")) + Html::lit("\"") +
          Html::attr(QStringLiteral("title"), t(630)) + Html::lit(" width=\"87\" height=\"30\" border=\"0\" alt=\"\">") +
          Html::lit("</td><td nowrap width=\"100%\"><small>") + t(629) + Html::lit("</small></td></tr></table><p></p>");
  return page;
}

namespace {

// A hash of no one's password: an unknown user id costs a check as long as a known one does, so
// that the time of the answer tells nothing either.
const QString& dummyHash() {
  static const QString hash = security::hashPassword(QString::number(QRandomGenerator::system()->generate64()));
  return hash;
}

// One of the password checks that may run at once.
struct CheckSlot {
  explicit CheckSlot(std::counting_semaphore<64>& checks) : checks(checks) { checks.acquire(); }
  ~CheckSlot() { checks.release(); }
  std::counting_semaphore<64>& checks;
  CheckSlot(const CheckSlot&) = delete;
  CheckSlot& operator=(const CheckSlot&) = delete;
};

bool isLogonRefusal(std::int32_t code) { return code == kNoSuchUser || code == kWrongPassword || code == kFormerEmployee; }

}  // namespace

// A failure of the data layer (a database that cannot be opened) shows a neutral text; its
// description, which may name a file, goes to the log.
[[noreturn]] void TOVMain::setupFailed(const com::Error& e) {
  logFailure(u"the session could not be set up: "_s + e.description());
  throw com::Error::object(kTextSetupFailed, Main::gfuncGetText(kTextSetupFailed, session().get(sv::LanguageId)));
}

bool TOVMain::gbfuncAuthenticateUser(const QString& sUserId, const QString& sPassword, const QString& sDatabaseName,
                                     bool bSetupSession) {
  // Repeated guesses wait: no password is checked while this user id has failed too often, from
  // this address or from all of them. Another user is never held up by them.
  if (ctx_.logonThrottled(sUserId))
    throw com::Error::object(kTextLogonWait, Main::gfuncGetText(kTextLogonWait, session().get(sv::LanguageId)));
  std::unique_ptr<QObject> o;
  try {
    if (bSetupSession) {
      try {
        gprocSetupSession(sDatabaseName, true);
      } catch (const com::Error& e) {
        if (e.code() == kTextUnknownDatabase) throw;
        setupFailed(e);
      }
    }
    o = gofuncCreateObject(QLatin1String(UserApp::kProgId), {});
    QObject* user = need(o);
    com::put(user, UserApp::ConnectionString, session().get(sv::ConnectionString));
    com::put(user, UserApp::LanguageId, qint16(session().get(sv::LanguageId)));
    com::put(user, UserApp::SQLServer, session().get(sv::SQLServer));
    {
      const CheckSlot slot(rq_.kept->passwordChecks);
      try {
        com::call(user, UserApp::AuthenticateUser, {sUserId, sPassword});
      } catch (const com::Error& e) {
        if (e.code() == kNoSuchUser) security::verifyPassword(dummyHash(), sPassword);
        throw;
      }
    }
    session().set(sv::UserNo, com::longOf(com::get(user, UserApp::CurrentUser)));
    session().set(sv::UserName, com::textOf(com::get(user, UserApp::CurrentUserName)));
    session().set(sv::UserId, com::textOf(com::get(user, UserApp::CurrentUserId)));
    o.reset();
    if (bSetupSession) {
      try {
        UpdateUserInfo();
      } catch (const com::Error& e) {
        setupFailed(e);
      }
    }
    return true;
  } catch (const com::Error& e) {
    o.reset();
    const std::int32_t code = e.code();
    if (isLogonRefusal(code)) ctx_.logonFailed(sUserId);
    // A wrong password reads as an unknown user, so that no one can probe for user ids.
    if (code == kWrongPassword)
      throw com::Error::object(kNoSuchUser,
                               client::errorText(client::ClientValues(ctx_.com, QStringLiteral("TOVCUser")), kNoSuchUser),
                               QString());
    if (isLogonRefusal(code) || code == kTextUnknownDatabase || code == kTextSetupFailed || code == kTextLogonWait)
      throw com::Error(e.number(), e.description(), QString());
    // Anything else is the data layer's (a database that cannot be read): neutral to the user.
    setupFailed(e);
  }
}

bool TOVMain::CheckForUnifiedLogin() {
  if (session().get(sv::Online)) return true;
  const QString account = ctx_.request.remoteUser;
  if (account.isEmpty()) {
    session().set(sv::Online, false);
    ctx_.nextItem = Item::Offline;
    return false;
  }
  try {
    // The whole principal ("DOMAIN\name", "name@REALM" or a plain account name) is matched,
    // with the group and employee checks of the password log-on.
    std::unique_ptr<QObject> o = gofuncCreateObject(QLatin1String(UserApp::kProgId), {});
    QObject* user = need(o);
    const auto app = ctx_.application();
    com::put(user, UserApp::ConnectionString, session().get(sv::ConnectionString));
    com::put(user, UserApp::AppConnectionString, app->text(u"ConnectionString"_s));
    com::put(user, UserApp::ApplicationsConnectionString, app->text(u"ApplicationsConnectionString"_s));
    com::put(user, UserApp::SQLServer, session().get(sv::SQLServer));
    if (!com::call(user, UserApp::UserExists, {account}).toBool()) {
      session().set(sv::Online, false);
      ctx_.nextItem = Item::Offline;
      return false;
    }
    session().set(sv::UserNo, com::longOf(com::get(user, UserApp::CurrentUser)));
    session().set(sv::UserName, com::textOf(com::get(user, UserApp::CurrentUserName)));
    session().set(sv::UserId, com::textOf(com::get(user, UserApp::CurrentUserId)));
    o.reset();
    UpdateUserInfo();
    msWebPage = QStringLiteral("NL");
    session().set(sv::Online, true);
    ctx_.renewSession();
    ctx_.nextItem = Item::Online;
    return true;
  } catch (const com::Error& e) {
    if (isLogonRefusal(e.code())) {
      failLogon(e.description());
    } else {
      try {
        setupFailed(e);
      } catch (const com::Error& neutral) {
        failLogon(neutral.description());
      }
    }
    return false;
  }
}

void TOVMain::UpdateUserInfo() {
  {
    std::unique_ptr<QObject> o = gofuncCreateObject(QLatin1String(Permission::kProgId), {});
    QObject* permission = need(o);
    com::put(permission, Permission::ConnectionString, session().get(sv::ConnectionString));
    com::put(permission, Permission::CurrentUser, qint32(session().get(sv::UserNo)));
    session().set(sv::Admin, com::call(permission, Permission::IsAdmin).toBool());
  }
  gprocSetupSession(session().get(sv::DatabaseName), true);
}

void TOVMain::gprocLogoff() {
  if (!session().get(sv::Online)) return;
  session().set(sv::ModuleId, 27);
  log(QStringLiteral("\n^^^^^^ User ") + session().get(sv::UserId) + QStringLiteral(" logged off:^^^^^^"));
  ctx_.endSession();
  setupComponents();
}

// ---------------------------------------------------------------- pages

web::Html TOVMain::BuildOffLineWorkspace() {
  rq_.workspaceBuilt = true;
  if (const Route* page = pageRoute(msWebPage, Item::Offline)) return page->page.build(*this, rq_);
  return ShowLogonPage();
}

}  // namespace TOVViewer
