// The pieces of the registration form page (RegistrationPages): the form element that posts to "REGSAVE",
// the button panel of each view, and the client scripts (calendar, today's date, the required
// and numeric checks). The page allows scripts from the site's resources only, so the scripts
// are files; the buttons and the designed form's date helpers get their handlers from them.
#include <QJsonDocument>
#include <QJsonObject>

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/form.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/registrations/registrations.h"
#include "Source/Web/viewer/tovmain.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;

namespace {

constexpr std::int16_t kTextCancel = 67;
constexpr std::int16_t kTextBack = 145;
constexpr std::int16_t kTextApprove = 219;
constexpr std::int16_t kTextSave = 810;
constexpr std::int16_t kTextReject = 819;
constexpr std::int16_t kTextSaveAsDraft = 1020;
constexpr std::int16_t kTextSubmit = 1030;
constexpr std::int16_t kTextRequiredMissing = 1046;
constexpr std::int16_t kTextNotANumber = 1194;

// The calendar's language by the session's language offset.
QString calendarLanguage(qint64 offset) {
  switch (offset) {
    case 0: return u"da"_s;
    case 10000: return u"et"_s;
    case 15000: return u"fr"_s;
    case 20000: return u"de"_s;
    case 25000: return u"es"_s;
    default: return u"en"_s;
  }
}

Html scriptTag(const QString& file) {
  return Html::lit("\r\n<script") + Html::attr(u"src"_s, Main::gfuncResourcePath(u"scripts/"_s + file));
}

// A stored viewer address: the back link leads nowhere else.
QString viewerAddress(const QString& stored) {
  if (stored.startsWith(u"/default.asp?"_s) || stored.startsWith(u"default.asp?"_s)) return stored;
  return {};
}

}  // namespace

Html RegistrationPages::BuildRegistrationFormElement() {
  // The checks run in registration.js; the browser's own checks would stop the post first.
  return Html::lit("<form id=\"RegistrationForm\" method=\"POST\" enctype=\"multipart/form-data\" novalidate") +
         Html::attr(u"action"_s, web::Link(u"Online"_s, u"REGSAVE"_s).toString()) + Html::lit(">") +
         Form::gfuncTokenField(formToken()) +
         // The mark of this showing of the form: the save takes the post only while it is the
         // registration last opened in the session.
         Html::lit("<input type=\"hidden\" name=\"JXContext\"") +
         Html::attr(u"value"_s, session().get(sv::RegistrationContext)) + Html::lit(">");
}

Html RegistrationPages::BuildRegistrationButtonPanel(std::int16_t iView, std::int32_t lStep) {
  if (iView == regkind::Mine)
    return Html::lit("<br><hr><p align=\"right\"><a") +
           Html::attr(u"href"_s, viewerAddress(session().get(sv::PreviousURL))) + Html::lit(">") +
           text(kTextBack).remove(u'&') + Html::lit("</a></p>");
  struct Button {
    std::int16_t caption;
    bool plain;  // the text as it stands, else without "&"
    const char* name;
  };
  std::vector<Button> buttons;
  const Button cancel{kTextCancel, false, "JXCancel"};
  const Button reject{kTextReject, false, "JXReject"};
  const Button approve{kTextApprove, true, "JXApprove"};
  const Button send{kTextSubmit, true, "JXSend"};
  switch (iView) {
    case regkind::Forms:
    case regkind::MyDrafts: buttons = {cancel, {kTextSaveAsDraft, true, "JXSaveAsDraft"}, send}; break;
    case regkind::AwaitingMe: buttons = {cancel, reject, approve}; break;
    case regkind::Rejected: buttons = lStep == 1 ? std::vector<Button>{cancel, send} : std::vector<Button>{cancel, reject, approve}; break;
    case regkind::Dynamic: buttons = {cancel, {kTextSave, true, "JXCreateDynamic"}}; break;
    default: return {};
  }
  Html h = Html::lit("<br><hr><table border=\"0\" width=\"100%\" id=\"regpanel\"><tr><td align=\"center\">"
                     "<input type=\"hidden\" value=\"\" name=\"JXCancelled\" id=\"JXCancelled\">&nbsp;");
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Button& b = buttons[i];
    QString caption = text(b.caption);
    if (!b.plain) caption.remove(u'&');
    // The Cancel button sets JXCancelled, every other button empties it (registration.js).
    h += Html::lit("<input type=\"submit\"") + Html::attr(u"value"_s, caption) +
         Html::attr(u"name"_s, QString::fromLatin1(b.name)) + Html::lit(">") +
         (i + 1 < buttons.size() ? Html::lit("&nbsp;") : Html::lit("</td>"));
  }
  return h + Html::lit("</tr></table></form>");
}

Html RegistrationPages::BuildCalendarScript() {
  return scriptTag(u"calendar.js"_s) +
         Html::attr(u"data-language"_s, calendarLanguage(session().get(sv::LanguageId))) +
         Html::lit("></script>");
}

Html RegistrationPages::BuildInsertTodayScript() { return scriptTag(u"registration.js"_s) + Html::lit("></script>"); }

// The texts of the checks' alerts, as data the script reads (a data block runs nothing).
Html RegistrationPages::BuildValidationScript() {
  QJsonObject texts{{u"required"_s, text(kTextRequiredMissing)}, {u"numeric"_s, text(kTextNotANumber)}};
  RegistrationPages(m).addUploadLimits(texts);
  QString json = QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact));
  json.replace(u'<', u"\\u003c"_s).replace(u'>', u"\\u003e"_s).replace(u'&', u"\\u0026"_s);
  return Html::lit("\r\n<script type=\"application/json\" id=\"JXValidationTexts\">") + Html::trusted(json) +
         Html::lit("</script>");
}

}  // namespace TOVViewer
