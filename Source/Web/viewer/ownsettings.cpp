// The settings pages: the user's own settings (database, language, theme and password)
// and the site settings of an administrator. Every posted value is checked before anything
// changes: a database is a name of the catalogue, a language a row of the language table, a
// theme one of the site's style sheets, a date format one of the list; a refused post changes
// nothing. The site's values are stored in the application's row and then replace the
// Application values whole, so that no session sees half of them.
#include "Source/Web/viewer/ownsettings.h"

#include <QDateTime>
#include <cmath>

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/form.h"
#include "Source/Web/viewer/freshness.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/common/members/TOVCApplication/Application.h"
#include "client/common/members/TOVCUser/Application.h"
#include "client/common/members/TOVCUser/User.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
namespace App = members::TOVCApplication::Application;
namespace UserApp = members::TOVCUser::Application;
namespace User = members::TOVCUser::User;

namespace {

constexpr std::int16_t kTextPassword = 249;
constexpr std::int16_t kTextNewPassword = 375;
constexpr std::int16_t kTextConfirmPassword = 376;
constexpr std::int16_t kTextNotConfirmed = 377;
constexpr std::int16_t kTextPasswordChanged = 378;
constexpr std::int16_t kTextPasswordNotChanged = 379;
constexpr std::int16_t kTextIncorrectPassword = 381;
constexpr std::int16_t kTextNews = 434;
constexpr std::int16_t kTextSiteSetup = 508;
constexpr std::int16_t kTextNewsPerPage = 509;
constexpr std::int16_t kTextOk = 510;
constexpr std::int16_t kTextUserSetup = 522;
constexpr std::int16_t kTextContents = 563;
constexpr std::int16_t kTextAppearance = 564;
constexpr std::int16_t kTextCurrentPassword = 698;
constexpr std::int16_t kTextOfflinePage = 773;
// The viewer's own.
constexpr std::int16_t kTextEmptyPassword = 1730;
constexpr std::int16_t kTextUnknownLanguage = 1731;
constexpr std::int16_t kTextUnknownTheme = 1732;
constexpr std::int16_t kTextUnknownDateFormat = 1733;
constexpr std::int16_t kTextNewsPerPageTooLarge = 1734;
constexpr std::int16_t kTextLogonWait = 1602;

// The module switches of the site page, in the page's order, with their labels: each is the
// Application's member of that name, its value and its check box.
struct Switch {
  members::Member member;
  std::int16_t label;
};
constexpr Switch kSwitches[] = {
    {App::ShowDocuments, 597},    {App::ShowHandbooks, 599},      {App::ShowEmployees, 598},
    {App::ShowRoles, 699},        {App::ShowQualifications, 730}, {App::ShowWordlist, 712},
    {App::ShowRequirements, 729}, {App::ShowRegistrations, 1077}};

// A check box counts as set when it posted "on" in any case.
bool ticked(const QString& posted) { return posted.compare(u"on", Qt::CaseInsensitive) == 0; }

// "NewsPerPage": a number above 0 rounded to the nearest whole number, halves to the even one;
// a number not above 0, or no number, 0; nullopt for a number beyond 16 bits.
std::optional<std::int16_t> newsPerPageOf(const QString& posted) {
  bool ok = false;
  const double d = posted.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(d) || d <= 0) return std::int16_t(0);
  const double n = std::nearbyint(d);
  if (n > 32767) return std::nullopt;
  return std::int16_t(n);
}

Html refusal(const QString& reason) { return Main::gfuncErrorParagraph(reason); }

}  // namespace

namespace {

// The session's theme; without one, the style sheet that the pages link.
QString currentTheme(const TOVMain& t) {
  const QString css = t.session().get(sv::CSSName);
  return css.isEmpty() ? u"tov"_s : css;
}

}  // namespace

// ---------------------------------------------------------------- the user's own settings

Html OwnSettings::ShowUserSetup() {
  const qint32 lang = qint32(session().get(sv::LanguageId));
  const auto app = ctx_.application();
  const QString action = web::Link(u"Online"_s, u"MPU"_s).append(Main::gfuncWebPageParam(u"MP"_s)).toString();
  const auto password = [&](const char* name, std::int16_t label) {
    return Form::gfuncInputRow(QString::fromLatin1(name), {}, text(label), u"password"_s, true, Form::kPasswordLength);
  };
  return Html::lit("\r\n<!-- Start User Setup -->\r\n") +
         Form::gfuncBeginForm(u"UserSetup"_s, action, true, ctx_.csrfToken()) +
         Form::gfuncFormCaption(text(kTextUserSetup)) + Form::gfuncBeginFormGroup(text(kTextContents)) +
         Form::gfuncDatabaseRow(session().get(sv::DatabaseName), lang, app->text(u"DatabasesConnectionString"_s),
                                ctx_.com) +
         Form::gfuncLanguageRow(session().get(sv::LanguageName), lang, app->text(u"ConnectionString"_s),
                                ctx_.com) +
         Form::gfuncEndFormGroup() + Form::gfuncBeginFormGroup(text(kTextAppearance)) +
         Form::gfuncStyleSheetRow(currentTheme(m), lang, ctx_.site.root()) + Form::gfuncEndFormGroup() +
         Form::gfuncBeginFormGroup(text(kTextPassword)) + password("OldPassword", kTextCurrentPassword) +
         password("NewPassword", kTextNewPassword) + password("ConfirmPassword", kTextConfirmPassword) +
         Form::gfuncEndFormGroup() + Form::gfuncFormButtonCellRow(text(kTextOk), true) + Form::gfuncEndForm() +
         Html::lit("\r\n<!-- End User Setup -->\r\n");
}


// The posted database, language and theme, each one the site offers; nullopt with the message
// set when one is not. The database is the catalogue's spelling of the name, the language the
// language table's.
std::optional<OwnSettings::Checked> OwnSettings::checked() {
  Checked c;
  try {
    c.database = m.databaseOfCatalogue(m.GetFormElementValue(u"Database"_s));
  } catch (const com::Error& e) {
    m.msMessage = refusal(e.description());
    return std::nullopt;
  }
  const QString language = m.GetFormElementValue(u"Language"_s);
  std::unique_ptr<QObject> o = m.gofuncCreateObject(QLatin1String(App::kProgId), {});
  com::put(need(o), App::AppConnectionString, ctx_.application()->text(u"ConnectionString"_s));
  for (ado::Recordset rs = com::call(o.get(), App::GetLanguages).value<ado::Recordset>(); !rs.Eof(); rs.MoveNext()) {
    const QString name = com::textOf(rs.value(u"Name"_s));
    if (name.compare(language, Qt::CaseInsensitive) == 0) c.language = name;
  }
  if (c.language.isEmpty()) {
    m.msMessage = refusal(m.text(kTextUnknownLanguage).replace(u"%1"_s, language.left(50)));
    return std::nullopt;
  }
  c.theme = m.GetFormElementValue(u"CSS"_s);
  if (!c.theme.isEmpty() && !Form::gfuncStyleSheets(ctx_.site.root()).contains(c.theme)) {
    m.msMessage = refusal(m.text(kTextUnknownTheme).replace(u"%1"_s, c.theme.left(50)));
    return std::nullopt;
  }
  return c;
}

// Stores the checked settings as the user's and sets the session up again from them. The
// session's copies of the site's module switches and date format come back from the site.
void OwnSettings::apply(const Checked& c) {
  m.session().set(sv::CSSName, c.theme);
  m.session().set(sv::LanguageName, c.language);
  m.session().set(sv::DatabaseName, c.database);
  m.session().set(sv::Menu, QString());
  m.gprocUpdateSession();
}

void OwnSettings::UpdateUserSetup(bool updatePassword) {
  const std::optional<OwnSettings::Checked> settings = checked();
  if (!settings) return;
  const QString oldPassword = m.GetFormElementValue(u"OldPassword"_s);
  const QString newPassword = m.GetFormElementValue(u"NewPassword"_s);
  const QString confirmed = m.GetFormElementValue(u"ConfirmPassword"_s);
  if (!updatePassword || (oldPassword.isEmpty() && newPassword.isEmpty() && confirmed.isEmpty()))
    return apply(*settings);
  const auto notChanged = [this](const QString& reason) {
    msMessage = Main::gfuncErrorParagraph(Html::text(reason) + Html::lit("<br><br>") + text(kTextPasswordNotChanged));
  };
  // The current password is checked as at log-on, and counts towards its waits.
  try {
    m.gbfuncAuthenticateUser(session().get(sv::UserId), oldPassword, session().get(sv::DatabaseName), false);
  } catch (const com::Error& e) {
    return notChanged(e.code() == kTextLogonWait ? e.description() : text(kTextIncorrectPassword));
  }
  if (newPassword != confirmed) return notChanged(text(kTextNotConfirmed));
  if (newPassword.isEmpty()) return notChanged(text(kTextEmptyPassword));
  if (newPassword == oldPassword) return apply(*settings);
  bool changed = false;
  try {
    changed = mbfuncChangePassword(session().get(sv::UserId), confirmed);
  } catch (const com::Error& e) {
    // The user component's refusal (a value it requires, a row changed meanwhile).
    return notChanged(e.description());
  }
  if (!changed) {
    msMessage = Main::gfuncErrorParagraph(text(kTextPasswordNotChanged));
    return;
  }
  apply(*settings);
  msMessage = Main::gfuncInformationParagraph(text(kTextPasswordChanged));
}

bool OwnSettings::mbfuncChangePassword(const QString&, const QString& sNewPassword) {
  const auto app = ctx_.application();
  std::unique_ptr<QObject> o = m.gofuncCreateObject(QLatin1String(UserApp::kProgId), {});
  QObject* users = need(o);
  com::put(users, UserApp::ConnectionString, session().get(sv::ConnectionString));
  com::put(users, UserApp::AppConnectionString, app->text(u"ConnectionString"_s));
  com::put(users, UserApp::ApplicationsConnectionString, app->text(u"ApplicationsConnectionString"_s));
  com::put(users, UserApp::LanguageId, qint16(session().get(sv::LanguageId)));
  com::put(users, UserApp::SQLServer, session().get(sv::SQLServer));
  QObject* user = com::toObject(com::call(users, UserApp::FindUser, {qint32(session().get(sv::UserNo))}));
  if (!user) return false;
  // The user component stores it as a hash; the session keeps no copy.
  com::put(user, User::PassWord, sNewPassword);
  com::put(user, User::PassWordDate, com::now());
  com::call(user, User::Save);
  return true;
}

// ---------------------------------------------------------------- the site settings

Html OwnSettings::ShowAdminSetup() {
  if (!session().get(sv::Admin)) return m.neutralPage();
  const qint32 lang = qint32(session().get(sv::LanguageId));
  const auto app = ctx_.application();
  const QString action = web::Link(u"Online"_s, u"SAU"_s).append(Main::gfuncWebPageParam(u"SA"_s)).toString();
  Html page =
      Html::lit("\r\n<!-- Start Site Setup -->\r\n") +
      Form::gfuncBeginForm(u"SiteAdmin"_s, action, true, ctx_.csrfToken()) +
      Form::gfuncFormCaption(text(kTextSiteSetup)) + Form::gfuncBeginFormGroup(text(kTextContents)) +
      Form::gfuncDatabaseRow(session().get(sv::DatabaseName), lang, app->text(u"DatabasesConnectionString"_s),
                             ctx_.com) +
      Form::gfuncLanguageRow(session().get(sv::LanguageName), lang, app->text(u"ConnectionString"_s), ctx_.com) +
      Form::gfuncDateFormatRow(app->text(u"DateFormat"_s), lang) +
      Form::gfuncCheckBoxRow(u"ShowOfflinePage"_s, text(kTextOfflinePage), app->flag(u"ShowOfflinePage"_s), true);
  // The site's switches as they stand (the session's copies are taken from them).
  for (const Switch& s : kSwitches)
    page += Form::gfuncCheckBoxRow(s.member.text(), text(s.label), app->flag(s.member.text()), true);
  page +=
      Form::gfuncEndFormGroup() + Form::gfuncBeginFormGroup(text(kTextAppearance)) +
      Form::gfuncStyleSheetRow(currentTheme(m), lang, ctx_.site.root()) + Form::gfuncEndFormGroup() +
      Form::gfuncBeginFormGroup(text(kTextNews)) +
      Form::gfuncInputRow(u"NewsPerPage"_s, app->text(u"NewsPerPage"_s), text(kTextNewsPerPage), u"text"_s, true, 5) +
      Form::gfuncEndFormGroup() + Form::gfuncFormButtonCellRow(text(kTextOk), true) + Form::gfuncEndForm() +
      Html::lit("\r\n<!-- End Site Setup -->\r\n");
  return page;
}

void OwnSettings::UpdateAdminSetup() {
  if (!session().get(sv::Admin)) return;
  const std::optional<OwnSettings::Checked> own = checked();
  if (!own) return;
  const QString dateFormat = m.GetFormElementValue(u"DateFormat"_s);
  if (!Form::gfuncIsDateFormat(dateFormat)) {
    msMessage = refusal(text(kTextUnknownDateFormat).replace(u"%1"_s, dateFormat.left(20)));
    return;
  }
  const QString postedNews = m.GetFormElementValue(u"NewsPerPage"_s);
  const std::optional<std::int16_t> newsPerPage = newsPerPageOf(postedNews);
  if (!newsPerPage) {
    msMessage = refusal(text(kTextNewsPerPageTooLarge).replace(u"%1"_s, postedNews.left(20)));
    return;
  }
  // The new snapshot, whole; it replaces the one in use only once it is stored.
  web::Application next = *ctx_.application();
  next.set(u"CSSName"_s, own->theme);
  next.set(u"LanguageName"_s, own->language);
  for (const Switch& s : kSwitches)
    next.set(s.member.text(), ticked(m.GetFormElementValue(s.member.text())));
  next.set(u"ShowOfflinePage"_s, ticked(m.GetFormElementValue(u"ShowOfflinePage"_s)));
  next.set(u"DateFormat"_s, dateFormat);
  next.set(u"NewsPerPage"_s, *newsPerPage);
  next.set(u"DatabaseName"_s, own->database);
  // The data folder follows the database, so that new sessions find the database's files.
  next.set(u"Location"_s, next.text(u"DataPath"_s) + own->database);
  try {
    gprocUpdateApplication(next);
  } catch (const std::exception& e) {
    m.actionFailed("UpdateAdminSetup", e);
    return;
  }
  // What was built and kept under the old settings is not used under these; every process
  // sets its Application up again from the row, whose counter moved.
  next.set(u"JXGeneration"_s, rq_.kept->nextApplicationGeneration());
  ctx_.replaceApplication(std::move(next));
  // The administrator's own database, language and theme, from the same post.
  apply(*own);
}

// Stores the site's values of `next` in the application's row (the settings this page does not
// edit are written back as loaded) and gives `next` the language's offset. The site's language
// is kept in the row; the configuration is left as it is.
void OwnSettings::gprocUpdateApplication(web::Application& next) {
  const auto app = ctx_.application();
  std::unique_ptr<QObject> o = m.gofuncCreateObject(QLatin1String(App::kProgId), {});
  QObject* a = need(o);
  com::put(a, App::AppConnectionString, app->text(u"ConnectionString"_s));
  com::put(a, App::ApplicationsConnectionString, app->text(u"ApplicationsConnectionString"_s));
  com::put(a, App::Name, app->text(u"Name"_s));
  com::put(a, App::Number, qint32(app->number(u"Number"_s)));
  com::call(a, App::ApplicationInfo);
  com::put(a, App::ShowOfflinePage, next.flag(u"ShowOfflinePage"_s));
  com::put(a, App::NewsPerPage, qint16(next.number(u"NewsPerPage"_s)));
  com::put(a, App::CSSName, next.text(u"CSSName"_s));
  com::put(a, App::DateFormat, next.text(u"DateFormat"_s));
  for (const Switch& s : kSwitches) com::put(a, s.member, next.flag(s.member.text()));
  com::put(a, App::SQLServer, session().get(sv::SQLServer));
  com::put(a, App::ViewerStartupDatabase, next.text(u"DatabaseName"_s));
  com::put(a, App::LanguageName, next.text(u"LanguageName"_s));
  next.set(u"LanguageId"_s, com::call(a, App::GetLanguageId, {next.text(u"LanguageName"_s)}).toInt());
  com::call(a, App::UpdateApplicationInfo);
}

}  // namespace TOVViewer
