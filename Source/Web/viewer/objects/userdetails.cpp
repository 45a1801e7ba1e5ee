// TOVMain's employee details page: one user as an employee card, read-only, or the own card
// with the form that changes the own name, address, phones, contact and description. The
// portrait comes from the portrait handler; no file is written.
#include <optional>

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/form.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/reports.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/common/members/TOVCUser/User.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
namespace User = members::TOVCUser::User;

namespace {

constexpr std::uint8_t kUsersModule = 2;

// A "who" stamp ("Id: name", or "Id - name" as approvers and the log write it): the Id and the
// name; nullopt for a text of neither form.
std::optional<std::pair<QString, QString>> stampOf(const QString& text) {
  for (const QString& separator : {u": "_s, u" - "_s}) {
    const qsizetype at = text.indexOf(separator);
    if (at > 0) return std::make_pair(text.left(at), text.mid(at + separator.size()));
  }
  return std::nullopt;
}

// The address a web link of the card goes to: http and https as they are, an address without a
// scheme with "http://" in front; "" for any other scheme, which is shown as text.
QString webTarget(const QString& value) {
  if (value.startsWith(u"http://"_s, Qt::CaseInsensitive) || value.startsWith(u"https://"_s, Qt::CaseInsensitive))
    return value;
  const qsizetype colon = value.indexOf(u':');
  const qsizetype slash = value.indexOf(u'/');
  if (colon >= 0 && (slash < 0 || colon < slash)) return {};
  return u"http://"_s + value;
}

}  // namespace

Html DetailPages::ShowUserDetails(bool editMode) {
  const std::optional<std::int32_t> seq = recordNumberOf(msSeqNumber);
  const auto stamp = seq ? std::nullopt : stampOf(msSeqNumber);
  if (!seq && !stamp) return m.neutralPage();
  m.entryObjects.SetupUsers();
  const std::unique_ptr<QObject> o = m.gofuncCreateObject(QLatin1String(User::kProgId), {});
  QObject* user = need(o);
  // The stamp's Id and name go to the component as values; it looks the user up by them.
  com::put(user, User::SeqNumber, seq.value_or(0));
  if (stamp) {
    com::put(user, User::Id, stamp->first);
    com::put(user, User::Name, stamp->second);
  }
  const ado::Recordset rs = com::call(user, User::GetRecordset).value<ado::Recordset>();
  const std::int32_t number = rs.Eof() ? 0 : com::longOf(rs.value(u"SeqNumber"_s));
  if (number <= 0 || (seq && number != *seq)) return m.neutralPage();
  // The own card is always there; another user's as far as the user may read the user's folder.
  const bool own = session().get(sv::Online) && number == session().get(sv::UserNo);
  if (!own && !m.mayRead(kUsersModule, com::longOf(rs.value(u"Folder"_s)))) return m.neutralPage();
  const bool edit = editMode && own;

  const QString format = ctx_.application()->text(u"DateFormat"_s);
  const auto value = [&](const char* c) { return com::textOf(rs.value(QString::fromLatin1(c))); };
  const auto date = [&](const char* c) {
    const com::Variant v = rs.value(QString::fromLatin1(c));
    return com::isBlank(v) ? QString() : Main::gfuncFormatDate(com::toDate(v), format);
  };
  // A post whose save was refused is shown again as it was typed.
  const bool refill = edit && rq_.ownDetailsRefused;
  const auto field = [&](const char* c, std::int16_t label, bool editable) {
    const ado::Field f = rs.Fields().Item(QString::fromLatin1(c));
    if (refill && editable)
      return Form::gfuncInputRow(f.Name(), m.GetFormElementValue(f.Name()), text(label), u"text"_s, true,
                                 com::toInteger(com::Variant(f.DefinedSize())));
    return Form::gfuncFieldTextInputRow(f, text(label), editable);
  };
  const auto row = [&](const QString& v, std::int16_t label) {
    return Form::gfuncInputRow({}, v, text(label), u"text"_s, false, 0);
  };

  // The edit box holds the chosen description as stored; the card shows it sanitised or as text.
  const bool html = ctx_.application()->flag(u"HTMLFormat"_s) &&
                    !value("Description").startsWith(u"{\\rtf"_s, Qt::CaseInsensitive);
  const QString chosen = refill ? m.GetFormElementValue(u"Description"_s) : value(html ? "Description" : "DescriptionText");
  Html shown = describedAs(rs, DescriptionRule::HtmlOrRtf, u"Description"_s, u"DescriptionText"_s);
  if (shown.isEmpty()) shown = Html::text(text(550));

  const QString mail = value("Email");
  const Html mailRow = Reports::isMailAddress(mail) ? Form::gfuncMailLinkRow(rs.Fields().Item(u"Email"_s), text(183))
                                                    : row(mail, 183);
  const QString web = value("WebAddress");
  const QString target = web.isEmpty() ? QString() : webTarget(web);
  const Html webRow = target.isEmpty() ? row(web, 143) : Form::gfuncLinkRow(web, text(143), target);

  // After the save the card shows what was saved.
  const QString action =
      edit ? web::Link(u"Online"_s, u"UDU"_s).append(Main::gfuncWebPageParam(u"UD"_s)).toString() : QString();
  const QString name = value("Name");
  Html page = Html::lit("\r\n<!-- Start Employee Details -->\r\n<h1>") + text(489).replace(u'%', name) +
              Html::lit("</h1>") + ShowSection(text(87)) +
              Form::gfuncBeginForm(u"EmployeeDetails"_s, action, false, edit ? ctx_.csrfToken() : QString()) +
              Form::gfuncFormCaption(value("Id") + u" "_s + name) + Html::lit("<tr><td><table>");
  page += Form::gfuncBeginFormGroup(text(23)) + field("Id", 9, false) + field("Name", 8, edit) + Form::gfuncEndFormGroup();
  page += Form::gfuncBeginFormGroup(text(548)) +
          Form::gfuncCheckBoxRow(u"EmployeeOrNot"_s, text(34), com::toBool(rs.value(u"EmployeeOrNot"_s)), false) +
          row(date("HireDate"), 488) + row(date("EndDate"), 299) + Form::gfuncEndFormGroup();
  page += Form::gfuncBeginFormGroup(text(549)) + field("Address", 248, edit) + field("Phone", 141, edit) +
          field("MobilePhone", 251, edit) + field("Contact", 300, edit) + mailRow + webRow + row(date("BirthDate"), 298) +
          Form::gfuncEndFormGroup();
  if (edit) {
    page += Form::gfuncBeginFormGroup(text(10)) +
            Form::gfuncTextAreaRow(chosen, u"Description"_s, text(10), true, 15, Form::kLongTextLength) +
            Form::gfuncEndFormGroup() + Form::gfuncFormButtonRow(text(810), false);
    session().set(sv::Update, true);
  }
  page += Html::lit("</table></td><td valign=\"top\">");
  if (portraitServed(rs))
    page += Html::lit("<img width=\"120\" height=\"150\"") +
            Html::attr(u"src"_s, u"picture?user="_s + QString::number(number)) + Html::attr(u"alt"_s, name) +
            Html::lit(">");
  page += Html::lit("</td></tr></table></form>");
  if (!edit) page += ShowSection(text(10)) + Html::lit("<div class=\"description\">") + shown + Html::lit("</div>");
  return page + Html::lit("\r\n<!-- End Employee Details -->\r\n");
}

}  // namespace TOVViewer
