// The right panel (the user box, the page's search form, the global links and the registration
// list's links and tasks).
#include "Source/Web/viewer/rightpanel.h"

#include <QStringBuilder>
#include <QDateTime>
#include <QStringList>
#include <functional>

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/searchforms.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/common/members/TOVCDocument/ApplicationValid.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
namespace Valid = members::TOVCDocument::ApplicationValid;
using web::Html;
using web::Link;

namespace {

// The address of a global link: the Online item with event name 0 and the page code appended as
// the web page parameter, so the links to MF, MMRD and MAC differ only in that code.
QString onlineLink(const char* page) {
  return Link(QStringLiteral("Online"), QStringLiteral("0")).append(Main::gfuncWebPageParam(QLatin1String(page))).toString();
}

}  // namespace

// The logged-on user's panel is kept by what it shows: the user, the page's search form as the
// request filled it, the counts of the links.
Html RightPanel::BuildRightPanel(bool bOnline) {
  // Without a logged-on user, or when the request's counters are not sound, the panel is built
  // afresh and not kept.
  if (!bOnline || !rq_.counters.sound) return freshRightPanel(bOnline);
  const ViewerSession s = session();
  const bool reading = ctx_.application()->flag(u"RequiredReading"_s);
  // Whatever the panel comes to show must also be in this key, or the panel of one state is served
  // for another. The unread count goes in only when required reading is on, so nothing is counted
  // for a row that is not shown. The rows ask for the same counts again while the panel is built.
  const QString key = m.keptKey("panel", s.get(sv::UserId) % u'|' % s.get(sv::DatabaseName) % u'|' % msWebPage % u'|' %
                      msSeqNumber % u'|' % s.get(sv::SF) % u'|' % m.GetFormElementValue(u"SSF"_s) % u'|' %
                      m.GetFormElementValue(u"SA"_s) % u'|' % (reading ? QString::number(unreadDocuments()) : QString()) %
                      u'|' % QString::number(openActions()) % u'|' % registrationLinksKey());
  // A hit is written with this request's own token, since the kept panel holds only a mark in its
  // place.
  if (auto kept = rq_.kept->parts.find(key, rq_.counters)) return (*kept)->with(ctx_.csrfToken().toLatin1());
  // From here until the flag is cleared the token is written as a mark; a real one would be kept
  // and handed to other requests.
  rq_.keeping = true;
  Html panel;
  try {
    panel = freshRightPanel(true);
  } catch (...) {
    // Cleared on failure too, or parts built later in this request would carry the mark instead of
    // the token.
    rq_.keeping = false;
    throw;
  }
  rq_.keeping = false;
  const std::shared_ptr<const KeptPart> part = KeptPart::of(panel, QByteArrayLiteral("@JXTOKEN@"));
  // No counter is named here, because the counts and links are in the key: when the open actions
  // go from 3 to 4, the next request asks for another key.
  rq_.kept->parts.keep(key, rq_.counters, 0, part, part->bytes);
  return part->with(ctx_.csrfToken().toLatin1());
}

// The panel without keeping, for the requests that cannot use a kept one and for a key not found.
// The search form is shown in either case; the user box, links and tasks only to a logged-on user.
Html RightPanel::freshRightPanel(bool bOnline) {
  Html panel = bOnline ? ShowUserInfo() : Html();
  panel += SearchForms(m).ShowSearchForm();
  if (bOnline) panel += ShowLinks() + ShowLocalLinks() + ShowTasks();
  return panel;
}

// What the registration list of this request left for the panel, as part of the kept panel's key.
QString RightPanel::registrationLinksKey() const {
  // Empty under the same test that leaves both ShowLocalLinks and ShowTasks empty, so pages
  // without these blocks do not differ in this part of the key.
  if (!rq_.links.firstStepUser && !rq_.links.approverStepUser) return {};
  // Empty links keep their place between the separators, so a page with only the drafts link set
  // does not get the key of one with only its neighbour set. A link or caption added to the panel
  // has to be added here as well.
  return QStringList{rq_.links.firstStepUser ? u"1"_s : u"0"_s, rq_.links.approverStepUser ? u"1"_s : u"0"_s, rq_.links.newRegistration,
                     rq_.links.mine, rq_.links.drafts, rq_.links.rejected, rq_.links.awaitingApproval, rq_.links.approvedByMe,
                     rq_.links.rejectedByMe, rq_.links.completed, rq_.links.dynamic, rq_.awaitingApprovalCaption, rq_.rejectedCaption}
      .join(u'\x1f');
}

Html RightPanel::ShowUserInfo() {
  return Html::lit("<table width=\"100%\"><tr><td><b>") + text(322) + Html::lit("</b></td><td width=\"100%\">") +
         session().get(sv::UserId) + Html::lit("</td></tr><tr><td><b>") + text(254) +
         Html::lit("</b></td><td width=\"100%\">") + session().get(sv::DatabaseName) +
         Html::lit("</td></tr></table>");
}

namespace {

// One entry of a link block: the title tells where it leads.
Html linkRow(const Html& caption, const QString& title, const QString& link) {
  // The caption is already Html, so a caller can pass bold markup through; title and address are
  // plain strings and go in by way of Html::attr.
  return Html::lit("<tr><td width=\"100%\"><a") + Html::attr(u"title"_s, title) +
         Html::attr(u"href"_s, link) + Html::lit(">") + caption + Html::lit("</a></td></tr>");
}

}  // namespace

Html RightPanel::ShowLinks() {
  return ShowHeading(u"Global links"_s) + Html::lit("<table width=\"100%\" cellspacing=\"4\">") + msfuncMyFavoritesRow() +
         ShowMustReadLinks() + ShowMyActionsLinks() + Html::lit("</table>");
}

// ---------------------------------------------------------------- the registration links

// A row of the registration links: shown only when the list set its link.
namespace {
// The row comes as a function, so that it is built only when there is a link to put in it.
Html whenLinked(const QString& link, const std::function<Html()>& row) { return link.isEmpty() ? Html() : row(); }
}  // namespace

// The link is not tested here or in the drafts row: both rely on the list setting their links
// whenever it sets firstStepUser, the condition under which ShowLocalLinks adds them.
Html RightPanel::msfuncMyRegistrationsRow() { return linkRow(Html::text(text(1055)), text(1298), rq_.links.mine); }
Html RightPanel::msfuncMyDraftsRow() { return linkRow(Html::text(text(1023)), text(1299), rq_.links.drafts); }
Html RightPanel::msfuncRejectedRow() {
  return whenLinked(rq_.links.rejected, [&] { return linkRow(Html::text(rq_.rejectedCaption), text(1300), rq_.links.rejected); });
}
Html RightPanel::msfuncAwaitingApprovalRow() {
  return whenLinked(rq_.links.awaitingApproval,
                    [&] { return linkRow(Html::text(rq_.awaitingApprovalCaption), text(1301), rq_.links.awaitingApproval); });
}
Html RightPanel::msfuncApprovedByMeRow() { return linkRow(Html::text(text(1105)), text(1302), rq_.links.approvedByMe); }
Html RightPanel::msfuncRejectedByMeRow() { return linkRow(Html::text(text(1116)), text(1303), rq_.links.rejectedByMe); }
Html RightPanel::msfuncCompletedRow() {
  return whenLinked(rq_.links.completed, [&] { return linkRow(Html::text(text(1118)), text(1304), rq_.links.completed); });
}
Html RightPanel::msfuncDynamicRow() {
  return whenLinked(rq_.links.dynamic, [&] { return linkRow(Html::text(text(1181)), text(1304), rq_.links.dynamic); });
}
Html RightPanel::msfuncNewRegistrationRow() {
  return whenLinked(rq_.links.newRegistration,
                    [&] { return linkRow(Html::text(text(1296)), text(1297), rq_.links.newRegistration); });
}

Html RightPanel::ShowLocalLinks() {
  // With neither step right the whole block is left out, even if the rejected, completed or
  // dynamic link is set.
  if (!rq_.links.firstStepUser && !rq_.links.approverStepUser) return {};
  Html h = ShowHeading(u"Links"_s) + Html::lit("<table width=\"100%\" cellspacing=\"4\">");
  // A user with only the approver right gets no rows here and starts with the rejected one; a user
  // with both rights gets these two first, then rejected, then the three approver rows.
  if (rq_.links.firstStepUser) h += msfuncMyRegistrationsRow() + msfuncMyDraftsRow();
  h += msfuncRejectedRow();
  if (rq_.links.approverStepUser) h += msfuncAwaitingApprovalRow() + msfuncApprovedByMeRow() + msfuncRejectedByMeRow();
  return h + msfuncCompletedRow() + msfuncDynamicRow() + Html::lit("</table>");
}

Html RightPanel::ShowTasks() {
  if (!rq_.links.firstStepUser) return {};
  return ShowHeading(u"Tasks"_s) + Html::lit("<table width=\"100%\" cellspacing=\"4\">") + msfuncNewRegistrationRow() +
         Html::lit("</table>");
}

Html RightPanel::msfuncMyFavoritesRow() { return linkRow(Html::text(text(895)), text(907), onlineLink("MF")); }

// The counts of the links are kept for the user while the documents (and the users and roles
// that documents are to be read by) stand, and no longer than until the moment they change of
// themselves: an approved document that becomes valid, an action whose date comes.
qint64 RightPanel::unreadDocuments() {
  const QString key = m.keptKey("unread");
  if (std::optional<KeptCount> kept = rq_.kept->counts.find(key, rq_.counters)) return kept->count;
  // Copied before the counting, so that the entry is filed under the counters as they stood when
  // the count began.
  const Counters before = rq_.counters;
  // Also taken before the count: a document that becomes valid while the count runs still lies
  // after this moment, so it can end the entry.
  const QDateTime now = QDateTime::currentDateTime();
  // The document object must be set up before it is asked; setupOnce spares the work when another
  // part of the request has done it.
  m.entryObjects.setupOnce(m.entryObjects.goDocumentApplication, &EntryObjects::SetupDocuments);
  const qint64 unread = com::call(need(m.entryObjects.goDocumentApplication), Valid::NumberOfUnreadDocuments).toLongLong();
  rq_.kept->counts.keep(key, before, Counters::Documents | Counters::Users | Counters::Records | Counters::Rights,
                    KeptCount{unread}, 64, nextValidFrom(session().get(sv::ConnectionString), now));
  return unread;
}

qint64 RightPanel::openActions() {
  const QString key = m.keptKey("actions");
  if (std::optional<KeptCount> kept = rq_.kept->counts.find(key, rq_.counters)) return kept->count;
  const Counters before = rq_.counters;
  m.entryObjects.setupOnce(m.entryObjects.goDocumentApplication, &EntryObjects::SetupDocuments);
  QObject* documents = need(m.entryObjects.goDocumentApplication);
  const qint64 open = com::call(documents, Valid::GetNumberOfActionsAfter, {QDateTime::currentDateTime()}).toLongLong();
  // The count is of the actions dated after now: it changes when the first of them comes.
  QDateTime until;
  // With no open action there is no date to wait for and the end stays unset. Otherwise the first
  // row's date is taken as the end, which relies on that row being the earliest.
  if (open > 0) {
    ado::Recordset after = com::call(documents, Valid::ViewAllActionsAfter).value<ado::Recordset>();
    if (!after.Eof()) until = com::toDate(after.value(u"ActionDate"_s));
  }
  // A count above 0 without a usable date is returned but not kept, because nothing would tell
  // when it goes stale; the next call counts again.
  if (open == 0 || until.isValid())
    rq_.kept->counts.keep(key, before, Counters::Documents | Counters::Users, KeptCount{open}, 64, until);
  return open;
}

Html RightPanel::ShowMustReadLinks() {
  if (!ctx_.application()->flag(u"RequiredReading"_s)) return {};
  const qint64 unread = unreadDocuments();
  Html caption = Html::text(text(894));
  // With 3 unread documents the caption turns bold and ends in (3); with 0 it stays plain and
  // shows no number.
  if (unread > 0) caption = Html::lit("<b>") + caption + u" ("_s + QString::number(unread) + Html::lit(")</b>");
  return linkRow(caption, text(908), onlineLink("MMRD"));
}

Html RightPanel::ShowMyActionsLinks() {
  const qint64 open = openActions();
  QString label = text(1393);
  // The count replaces %1 in the label, and a label without that mark stays as it is. Unlike the
  // unread count, a 0 is written too.
  label.replace(u"%1"_s, QString::number(open), Qt::CaseInsensitive);
  Html caption = Html::text(label);
  if (open > 0) caption = Html::lit("<b>") + caption + Html::lit("</b>");
  return linkRow(caption, text(1371), onlineLink("MAC"));
}

}  // namespace TOVViewer
