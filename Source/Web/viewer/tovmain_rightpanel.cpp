// TOVMain's right panel (the user box and the global links), the help and about pages and the
// two image tags.
#include <QStringBuilder>
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <QDir>
#include <QFile>

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/main.h"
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

const QString kProduct = QStringLiteral("Sorvani Rarodevidi");

QString onlineLink(const char* page) {
  return Link(QStringLiteral("Online"), QStringLiteral("0")).append(Main::gfuncWebPageParam(QLatin1String(page))).toString();
}

// The installation's version file ("major.minor.0.revision") as "major.minor.revision"; empty
// when there is none.
QString installedVersion(const QString& installation) {
  QFile f(QDir(installation).filePath(u"version"_s));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QStringList parts = QString::fromUtf8(f.readAll()).trimmed().split(u'.');
  if (parts.size() < 2) return {};
  const auto part = [&](int i) { return i < parts.size() ? QString::number(parts[i].trimmed().toInt()) : u"0"_s; };
  return part(0) + u'.' + part(1) + u'.' + part(3);
}

}  // namespace

// The logged-on user's panel is kept by what it shows: the user, the page's search form as the
// request filled it, the counts of the links.
Html TOVMain::BuildRightPanel(bool bOnline) {
  if (!bOnline || !rq_.counters.sound) return freshRightPanel(bOnline);
  const ViewerSession s = TOVMain::session();
  const bool reading = ctx_.application()->flag(u"RequiredReading"_s);
  const QString key = keptKey("panel", s.get(sv::UserId) % u'|' % s.get(sv::DatabaseName) % u'|' % msWebPage % u'|' %
                      msSeqNumber % u'|' % s.get(sv::SF) % u'|' % GetFormElementValue(u"SSF"_s) % u'|' %
                      GetFormElementValue(u"SA"_s) % u'|' % (reading ? QString::number(unreadDocuments()) : QString()) %
                      u'|' % QString::number(openActions()) % u'|' % registrationLinksKey());
  if (auto kept = keptParts().find(key, rq_.counters)) return (*kept)->with(ctx_.csrfToken().toLatin1());
  rq_.keeping = true;
  Html panel;
  try {
    panel = freshRightPanel(true);
  } catch (...) {
    rq_.keeping = false;
    throw;
  }
  rq_.keeping = false;
  const std::shared_ptr<const KeptPart> part = KeptPart::of(panel, QByteArrayLiteral("@JXTOKEN@"));
  keptParts().keep(key, rq_.counters, 0, part, part->bytes);
  return part->with(ctx_.csrfToken().toLatin1());
}

Html TOVMain::freshRightPanel(bool bOnline) {
  Html panel = bOnline ? ShowUserInfo() : Html();
  panel += ShowSearchForm();
  if (bOnline) panel += ShowLinks() + ShowLocalLinks() + ShowTasks();
  return panel;
}

// What the registration list of this request left for the panel, as part of the kept panel's key.
QString TOVMain::registrationLinksKey() const {
  if (!rq_.links.firstStepUser && !rq_.links.approverStepUser) return {};
  return QStringList{rq_.links.firstStepUser ? u"1"_s : u"0"_s, rq_.links.approverStepUser ? u"1"_s : u"0"_s, rq_.links.newRegistration,
                     rq_.links.mine, rq_.links.drafts, rq_.links.rejected, rq_.links.awaitingApproval, rq_.links.approvedByMe,
                     rq_.links.rejectedByMe, rq_.links.completed, rq_.links.dynamic, msAwaitingApprovalCaption, msRejectedCaption}
      .join(u'\x1f');
}

Html TOVMain::ShowUserInfo() {
  return Html::lit("<table width=\"100%\"><tr><td><b>") + text(322) + Html::lit("</b></td><td width=\"100%\">") +
         session().get(sv::UserId) + Html::lit("</td></tr><tr><td><b>") + text(254) +
         Html::lit("</b></td><td width=\"100%\">") + session().get(sv::DatabaseName) +
         Html::lit("</td></tr></table>");
}

namespace {

// One entry of a link block: the title tells where it leads.
Html linkRow(const Html& caption, const QString& title, const QString& link) {
  return Html::lit("<tr><td width=\"100%\"><a") + Html::attr(u"title"_s, title) +
         Html::attr(u"href"_s, link) + Html::lit(">") + caption + Html::lit("</a></td></tr>");
}

}  // namespace

Html TOVMain::ShowLinks() {
  return ShowHeading(u"Global links"_s) + Html::lit("<table width=\"100%\" cellspacing=\"4\">") + msfuncMyFavoritesRow() +
         ShowMustReadLinks() + ShowMyActionsLinks() + Html::lit("</table>");
}

// ---------------------------------------------------------------- the registration links

// A row of the registration links: shown only when the list set its link.
namespace {
Html whenLinked(const QString& link, const std::function<Html()>& row) { return link.isEmpty() ? Html() : row(); }
}  // namespace

Html TOVMain::msfuncMyRegistrationsRow() { return linkRow(Html::text(text(1055)), text(1298), rq_.links.mine); }
Html TOVMain::msfuncMyDraftsRow() { return linkRow(Html::text(text(1023)), text(1299), rq_.links.drafts); }
Html TOVMain::msfuncRejectedRow() {
  return whenLinked(rq_.links.rejected, [&] { return linkRow(Html::text(msRejectedCaption), text(1300), rq_.links.rejected); });
}
Html TOVMain::msfuncAwaitingApprovalRow() {
  return whenLinked(rq_.links.awaitingApproval,
                    [&] { return linkRow(Html::text(msAwaitingApprovalCaption), text(1301), rq_.links.awaitingApproval); });
}
Html TOVMain::msfuncApprovedByMeRow() { return linkRow(Html::text(text(1105)), text(1302), rq_.links.approvedByMe); }
Html TOVMain::msfuncRejectedByMeRow() { return linkRow(Html::text(text(1116)), text(1303), rq_.links.rejectedByMe); }
Html TOVMain::msfuncCompletedRow() {
  return whenLinked(rq_.links.completed, [&] { return linkRow(Html::text(text(1118)), text(1304), rq_.links.completed); });
}
Html TOVMain::msfuncDynamicRow() {
  return whenLinked(rq_.links.dynamic, [&] { return linkRow(Html::text(text(1181)), text(1304), rq_.links.dynamic); });
}
Html TOVMain::msfuncNewRegistrationRow() {
  return whenLinked(rq_.links.newRegistration,
                    [&] { return linkRow(Html::text(text(1296)), text(1297), rq_.links.newRegistration); });
}

Html TOVMain::ShowLocalLinks() {
  if (!rq_.links.firstStepUser && !rq_.links.approverStepUser) return {};
  Html h = ShowHeading(u"Links"_s) + Html::lit("<table width=\"100%\" cellspacing=\"4\">");
  if (rq_.links.firstStepUser) h += msfuncMyRegistrationsRow() + msfuncMyDraftsRow();
  h += msfuncRejectedRow();
  if (rq_.links.approverStepUser) h += msfuncAwaitingApprovalRow() + msfuncApprovedByMeRow() + msfuncRejectedByMeRow();
  return h + msfuncCompletedRow() + msfuncDynamicRow() + Html::lit("</table>");
}

Html TOVMain::ShowTasks() {
  if (!rq_.links.firstStepUser) return {};
  return ShowHeading(u"Tasks"_s) + Html::lit("<table width=\"100%\" cellspacing=\"4\">") + msfuncNewRegistrationRow() +
         Html::lit("</table>");
}

Html TOVMain::msfuncMyFavoritesRow() { return linkRow(Html::text(text(895)), text(907), onlineLink("MF")); }

// The counts of the links are kept for the user while the documents (and the users and roles
// that documents are to be read by) stand, and no longer than until the moment they change of
// themselves: an approved document that becomes valid, an action whose date comes.
qint64 TOVMain::unreadDocuments() {
  const QString key = keptKey("unread");
  if (std::optional<KeptCount> kept = keptCounts().find(key, rq_.counters)) return kept->count;
  const Counters before = rq_.counters;
  const QDateTime now = QDateTime::currentDateTime();
  setupOnce(goDocumentApplication, &TOVMain::SetupDocuments);
  const qint64 unread = com::call(need(goDocumentApplication), Valid::NumberOfUnreadDocuments).toLongLong();
  keptCounts().keep(key, before, Counters::Documents | Counters::Users | Counters::Records | Counters::Rights,
                    KeptCount{unread}, 64, nextValidFrom(session().get(sv::ConnectionString), now));
  return unread;
}

qint64 TOVMain::openActions() {
  const QString key = keptKey("actions");
  if (std::optional<KeptCount> kept = keptCounts().find(key, rq_.counters)) return kept->count;
  const Counters before = rq_.counters;
  setupOnce(goDocumentApplication, &TOVMain::SetupDocuments);
  QObject* documents = need(goDocumentApplication);
  const qint64 open = com::call(documents, Valid::GetNumberOfActionsAfter, {QDateTime::currentDateTime()}).toLongLong();
  // The count is of the actions dated after now: it changes when the first of them comes.
  QDateTime until;
  if (open > 0) {
    ado::Recordset after = com::call(documents, Valid::ViewAllActionsAfter).value<ado::Recordset>();
    if (!after.Eof()) until = com::toDate(after.value(u"ActionDate"_s));
  }
  if (open == 0 || until.isValid())
    keptCounts().keep(key, before, Counters::Documents | Counters::Users, KeptCount{open}, 64, until);
  return open;
}

Html TOVMain::ShowMustReadLinks() {
  if (!ctx_.application()->flag(u"RequiredReading"_s)) return {};
  const qint64 unread = unreadDocuments();
  Html caption = Html::text(text(894));
  if (unread > 0) caption = Html::lit("<b>") + caption + u" ("_s + QString::number(unread) + Html::lit(")</b>");
  return linkRow(caption, text(908), onlineLink("MMRD"));
}

Html TOVMain::ShowMyActionsLinks() {
  const qint64 open = openActions();
  QString label = text(1393);
  label.replace(u"%1"_s, QString::number(open), Qt::CaseInsensitive);
  Html caption = Html::text(label);
  if (open > 0) caption = Html::lit("<b>") + caption + Html::lit("</b>");
  return linkRow(caption, text(1371), onlineLink("MAC"));
}

// ---------------------------------------------------------------- help and about

Html TOVMain::ShowOnLineHelpPage() {
  // 576 and 577 are the help's own markup in the string table.
  return Html::lit("<H1>") + text(556) + Html::lit("</H1>") + Html::trusted(text(576)) + Html::trusted(text(577));
}

Html TOVMain::ShowOffLineHelpPage() {
  Html page = Html::lit("<H1>") + text(556) + Html::lit("</H1>");
  for (std::int16_t n : {557, 558, 559}) page += Html::lit("<br><p>") + text(n) + Html::lit("</p>");
  return page;
}

Html TOVMain::ShowAboutPage() {
  Html page = Html::lit("<H1>Sorvani Rarodevidi Edition</H1><br><p>") + text(566) + Html::lit("<p><br><p>") +
              text(567) + Html::lit("<p><br>");
  const QString version = installedVersion(ctx_.settings.installation);
  if (!version.isEmpty()) page += Main::gfuncInformationParagraph(text(213) + u": "_s + version);
  return page;
}

// ---------------------------------------------------------------- images

Html TOVMain::ShowRightImage() {
  // The same markup on every page: built once.
  static const Html image = Html::lit("<A><IMG width=\"170\" height=\"70\"") + Html::attr(u"title"_s, kProduct) +
                            Html::attr(u"src"_s, Main::gfuncResourcePath(u"sorvani-logo.png"_s)) +
                            Html::lit(" border=\"0\"") + Html::attr(u"alt"_s, kProduct) + Html::lit("></A>");
  return image;
}

Html TOVMain::ShowTopImages() {
  const auto app = ctx_.application();
  // A site that names no image of its own shows the default one.
  QString top = app->flag(u"UseDefaultTopImage"_s) ? QString() : app->text(u"TopImage"_s).trimmed();
  if (top.isEmpty()) top = u"jxlogo.gif"_s;
  // The markup follows from the image alone: each thread keeps the last one it built.
  thread_local QString keptTop;
  thread_local Html kept;
  if (!kept.isEmpty() && top == keptTop) return kept;
  kept = Html::lit("<A><IMG height=\"50\"") + Html::attr(u"title"_s, kProduct) +
         Html::attr(u"src"_s, Main::gfuncResourcePath(u"sorvani-logo.png"_s)) + Html::lit(" width=\"150\" border=\"0\"") +
         Html::attr(u"alt"_s, kProduct) + Html::lit("></A><IMG height=\"50\"") + Html::attr(u"src"_s, Main::gfuncResourcePath(top)) +
         Html::lit(">");
  keptTop = top;
  return kept;
}

}  // namespace TOVViewer
