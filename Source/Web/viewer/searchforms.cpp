// The search forms of the right panel: one per module, each posting its search text and check
// boxes back to the module's search page; and the object view selector of the employee lists.
#include "Source/Web/viewer/searchforms.h"

#include <optional>

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/form.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/tovmain.h"
#include "platform/com/error.h"
#include "Source/Web/viewer/requestlog.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
using web::Link;

namespace {

bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// A posted view selector's value as a 16-bit number; nullopt when it was not posted or is no
// such number, so that the caller takes the address's value.
std::optional<std::int16_t> postedView(const QString& posted) {
  bool ok = false;
  const int view = posted.trimmed().toInt(&ok);
  if (posted.trimmed().isEmpty() || !ok || view < -32768 || view > 32767) return std::nullopt;
  return std::int16_t(view);
}

}  // namespace

std::int16_t SearchForms::ObjectViewOfRequest() const {
  if (auto v = postedView(m.GetFormElementValue(u"ObjectViews"_s))) return *v;
  return url().GetObjectViewFromURL();
}

namespace {

// "SSF" as the request posted it: a plain link to the list shows it unchecked.
Html postedSubfoldersBox(const TOVMain& t) {
  const std::int32_t language = qint32(t.session().get(sv::LanguageId));
  return Form::gfuncSearchCheckBoxCell(same(t.GetFormElementValue(u"SSF"_s), "ON"), language, true);
}

}  // namespace

// The search form's pieces in their order; `extra` is the one further parameter of its action.
Html SearchForms::searchForm(const char* name, bool heading, const QString& page, const QString& extra,
                         std::int16_t title, const Html& boxes) {
  const QString event = same(page, "NS") ? QString() : msSeqNumber;
  const QString action = Link(u"Online"_s, event).append(Main::gfuncWebPageParam(page) + extra).toString();
  const std::int32_t language = qint32(session().get(sv::LanguageId));
  Html out = heading ? ShowHeading(text(387)) : Html();
  return out + Form::gfuncBeginPanelForm(QString::fromLatin1(name), action, formToken()) +
         Form::gfuncBeginPanelFormContainer() +
         Main::gfuncSearchBoxCell(session().get(sv::SF), text(title), language) + boxes +
         Form::gfuncEndPanelFormContainer() + Form::gfuncEndPanelForm();
}


Html SearchForms::ShowSearchDocumentForm(const QString& sSearchPage) {
  const std::int32_t language = qint32(session().get(sv::LanguageId));
  return searchForm("DocumentSearch", true, sSearchPage, {}, 498,
                    postedSubfoldersBox(m) +
                        Form::gfuncCheckBoxCell(same(m.GetFormElementValue(u"SA"_s), "ON"), language, true));
}

Html SearchForms::ShowSearchRegistrationForm(const QString& sSearchPage) {
  std::int16_t view = 0;
  if (auto posted = postedView(m.GetFormElementValue(u"RegistrationViews"_s))) {
    view = *posted;
  } else {
    try {
      view = url().GetRegistrationViewFromURL();
    } catch (const com::Error& e) {
      qCDebug(lcRequest).noquote() << "the registration view in the address:" << e.description();
      view = 0;  // an unreadable view in the address searches all kinds, as none does
    }
  }
  return searchForm("RegistrationSearch", true, sSearchPage, Main::gfuncRegistrationViewParam(view), 1173, {});
}

Html SearchForms::ShowSearchEmployeeForm() {
  std::int16_t view = 0;
  try {
    view = ObjectViewOfRequest();
  } catch (const com::Error& e) {
    qCDebug(lcRequest).noquote() << "the list's view in the address:" << e.description();
    view = 0;  // the list itself reports the unreadable view
  }
  const std::int32_t language = qint32(session().get(sv::LanguageId));
  return searchForm("EmployeeSearch", true, u"US"_s, Main::gfuncObjectViewParam(view), 497,
                    Form::gfuncSearchCheckBoxCell(session().get(sv::SSF), language, true));
}

Html SearchForms::ShowSearchRoleForm() { return searchForm("RoleSearch", false, u"RS"_s, {}, 703, postedSubfoldersBox(m)); }

Html SearchForms::ShowSearchQualificationForm() {
  return searchForm("QualificationSearch", false, u"QS"_s, {}, 759, postedSubfoldersBox(m));
}

Html SearchForms::ShowSearchRequirementForm() {
  return searchForm("RequirementSearch", false, u"RQS"_s, {}, 890, postedSubfoldersBox(m));
}

Html SearchForms::ShowSearchWordForm() { return searchForm("WordSearch", true, u"WS"_s, {}, 716, postedSubfoldersBox(m)); }

Html SearchForms::ShowSearchNewsForm() {
  const std::int32_t language = qint32(session().get(sv::LanguageId));
  return searchForm("NewsSearch", true, u"NS"_s, {}, 543, Form::gfuncSearchCheckBoxCell(true, language, false));
}

// The search form of the list that the page code names; none for other pages.
Html SearchForms::ShowSearchForm() {
  const QString& p = msWebPage;
  const auto any = [&](std::initializer_list<const char*> codes) {
    for (const char* c : codes)
      if (same(p, c)) return true;
    return false;
  };
  if (any({"DL", "DS"})) return ShowSearchDocumentForm(u"DS"_s);
  if (any({"HL", "HS"})) return ShowSearchDocumentForm(u"HS"_s);
  if (any({"DREGL", "REGL", "AWREGL", "AREGL", "ALLREGL", "MRREGL", "RREGL", "REGSCH"}))
    return ShowSearchRegistrationForm(u"REGSCH"_s);
  if (any({"UL", "US"})) return ShowSearchEmployeeForm();
  if (any({"RL", "RS"})) return ShowSearchRoleForm();
  if (any({"QL", "QS"})) return ShowSearchQualificationForm();
  if (any({"WL", "WS"})) return ShowSearchWordForm();
  if (any({"RQL", "RQS"})) return ShowSearchRequirementForm();
  if (any({"NL", "NS"})) return ShowSearchNewsForm();
  return {};
}

// ---------------------------------------------------------------- the object view selector

Html SearchForms::BuildObjectViewSelect(std::int16_t iCurrentView, const QString& sButtonImage) {
  const QString action = Link(u"Online"_s, msSeqNumber).append(Main::gfuncWebPageParam(msWebPage)).toString();
  const auto option = [&](std::int16_t value, bool selected, std::int16_t caption) {
    return Html::lit("<option") + (selected ? Html::lit(" selected") : Html()) +
           Html::attr(u"value"_s, QString::number(value)) + Html::lit(">") + text(caption) + Html::lit("</option>");
  };
  return Html::lit("<form method=\"POST\"") + Html::attr(u"action"_s, action) + Html::lit(">") +
         Form::gfuncTokenField(formToken()) +
         Html::lit("<select align=\"top\" style=\"width:260px\" size=\"1\" name=\"ObjectViews\">") +
         option(1, iCurrentView <= 1, 99) + option(2, iCurrentView == 2, 915) + option(3, iCurrentView == 3, 1192) +
         Html::lit("</select>&nbsp;") + Form::gfuncImageButton(sButtonImage, text(38).remove(u'&')) +
         Html::lit("</form>");
}

}  // namespace TOVViewer
