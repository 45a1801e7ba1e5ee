// The route table and its look-up. The table is TOVMain's friend: a page of it calls TOVMain's
// members by their own names, public or not.
#include "Source/Web/viewer/routes.h"

#include <array>
#include <span>

#include "Source/Web/host/response.h"
#include "Source/Web/viewer/entries.h"
#include "Source/Web/viewer/freshness.h"
#include "Source/Web/viewer/registrations/registrations.h"
#include "Source/Web/viewer/tovmain.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
using web::Item;

struct Routes {
  static const Route kTable[];
};

namespace {

// A page that only builds: the member with the request's own values.
template <Html (TOVMain::*member)()>
Html built(TOVMain& m, ViewerRequest&) {
  return (m.*member)();
}

bool online(const ViewerRequest& rq) { return rq.item == Item::Online; }

std::uint8_t itemBit(Item item) {
  switch (item) {
    case Item::Offline: return OfflineItem;
    case Item::Online: return OnlineItem;
    case Item::PrinterFriendly: return PrinterItem;
    case Item::None: break;
  }
  return 0;
}

}  // namespace

namespace {
using M = TOVMain;
using R = ViewerRequest;
}  // namespace

const Route Routes::kTable[] = {
    // ---- The tags of the page templates (offline1.htm, online1.htm, printerfriendly1.htm).
    {RouteKind::Tag, "Stylesheet", AllItems, {built<&M::BuildStyleSheetTag>}},
    {RouteKind::Tag, "WorkSpace", OfflineItem, {built<&M::BuildOffLineWorkspace>}},
    {RouteKind::Tag, "WorkSpace", LoggedOnItems, {[](M& m, R& rq) { return m.BuildWorkspace(online(rq)); }}},
    {RouteKind::Tag, "LeftPanel", OfflineItem, {[](M&, R&) { return Html(); }}},
    {RouteKind::Tag, "LeftPanel", OnlineItem, {built<&M::BuildMenu>}},
    {RouteKind::Tag, "TopMenu", TemplateItems, {[](M& m, R& rq) { return m.BuildHorizontalMenu(online(rq)); }}},
    {RouteKind::Tag, "ACMenu", OnlineItem, {built<&M::BuildACMenu>}},
    {RouteKind::Tag, "RightPanel", TemplateItems, {[](M& m, R& rq) { return m.BuildRightPanel(online(rq)); }}},
    {RouteKind::Tag, "TopImages", TemplateItems, {built<&M::ShowTopImages>}},
    {RouteKind::Tag, "RightImage", TemplateItems, {built<&M::ShowRightImage>}},

    // ---- The named events of a logged-on page. The saves act on a posted form only (the host
    // has checked its token); their address opened as a link shows the page.
    {RouteKind::Event, "SAU", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       if (m.ctx_.request.isPost()) m.UpdateAdminSetup();
       rq.seqNumber.clear();
     }}},
    // A completed save (and Cancel) go back to the page before the form, its message along.
    {RouteKind::Event, "REGSAVE", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       if (m.ctx_.request.refusedBodyBytes > 0) RegistrationPages(m).refuseLargeRegistrationPost();
       if (m.ctx_.request.isPost()) {
         const bool back = m.SaveRegistration();
         const QString target = back ? m.session().get(sv::PreviousPreviousURL) : rq.saveReturn;
         if (!target.isEmpty() && web::Response::isViewerRelative(target)) {
           m.redirect(target);
           rq.answered = true;
           return;
         }
       }
       rq.seqNumber.clear();
     }}},
    {RouteKind::Event, "MPU", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       if (m.ctx_.request.isPost()) m.UpdateUserSetup(true);
       rq.seqNumber.clear();
     }}},
    // The user whose details page was shown; the page after the post shows that card.
    {RouteKind::Event, "UDU", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       rq.seqNumber = m.session().get(sv::SeqNumber);
       if (m.ctx_.request.isPost()) m.UpdateUserDetail();
     }}},
    {RouteKind::Event, "CLCA", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       keptMenus().forget(m.keptKey("menu"));
       EntryObjects(m).forgetEntries();
       rq.seqNumber.clear();
     }}},
    // The events that check the password; a link with one shows its page and checks nothing.
    {RouteKind::Event, "SignOff", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString& name) {
       rq.seqNumber = name.mid(8);  // what a failure shows again
       if (!m.ctx_.request.isPost() || !m.passwordConfirmed(true)) return;
       if (m.ctx_.application()->flag(u"RequiredReading"_s)) m.SignDocumentRead();
       m.log(u"--------  HandleOnlineUserEvent End SignOff ------\n"_s);
     }}, Guard::SignOff},
    {RouteKind::Event, "ApprovedDynamic", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString& name) {
       rq.seqNumber = name.mid(16);
       if (!m.ctx_.request.isPost() || !m.passwordConfirmed(false)) return;
       m.ApproveDynamicRegistration();
       rq.seqNumber = QString::number(m.GetRegistrationFolderFromURL());
     }}, Guard::Approval},

    // ---- The page codes that act: only a posted form acts; a link with such a code shows
    // the page that follows and changes nothing.
    {RouteKind::PageCode, "ATF", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       if (m.ctx_.request.isPost()) m.AddToMyFavorites();
       rq.webPage = u"MF"_s;
     }}},
    {RouteKind::PageCode, "RFF", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       if (m.ctx_.request.isPost()) m.RemoveFromMyFavorites();
       rq.webPage = u"MF"_s;
     }}},
    {RouteKind::PageCode, "DELD", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       if (m.ctx_.request.isPost()) m.DeleteDraftRegistration();
       rq.seqNumber = QString::number(m.GetRegistrationFolderFromURL());
       rq.webPage = u"DREGL"_s;
     }}},

    // ---- The page codes with a page of their own; any other code of a logged-on page is an
    // object list, of the Offline item the log-on page.
    {RouteKind::PageCode, "AboutJX", AllItems, {built<&M::ShowAboutPage>}},
    {RouteKind::PageCode, "ND", AllItems, {built<&M::ShowNewsDetails>}},
    {RouteKind::PageCode, "Help", OfflineItem, {built<&M::ShowOffLineHelpPage>}},
    {RouteKind::PageCode, "Help", LoggedOnItems, {built<&M::ShowOnLineHelpPage>}},
    {RouteKind::PageCode, "OP", OfflineItem, {built<&M::ShowOfflinePage>}},
    {RouteKind::PageCode, "NL", OfflineItem, {built<&M::ShowOfflinePage>}},
    {RouteKind::PageCode, "NS", OfflineItem, {built<&M::ShowOfflinePage>}},
    {RouteKind::PageCode, "NL", LoggedOnItems, {built<&M::ShowStartPage>}},
    {RouteKind::PageCode, "NS", LoggedOnItems, {built<&M::ShowStartPage>}},
    {RouteKind::PageCode, "DA", LoggedOnItems, {built<&M::ShowDocumentFile>}},
    {RouteKind::PageCode, "DD", LoggedOnItems, {built<&M::ShowDocumentDetails>}},
    {RouteKind::PageCode, "NDC", LoggedOnItems, {built<&M::ShowNewComment>}},
    {RouteKind::PageCode, "UD", LoggedOnItems, {[](M& m, R&) { return m.ShowUserDetails(false); }}},
    {RouteKind::PageCode, "UDE", LoggedOnItems, {[](M& m, R&) { return m.ShowUserDetails(true); }}},
    {RouteKind::PageCode, "WD", LoggedOnItems, {built<&M::ShowWordDetails>}},
    {RouteKind::PageCode, "RD", LoggedOnItems, {built<&M::ShowRoleDetails>}},
    {RouteKind::PageCode, "QD", LoggedOnItems, {built<&M::ShowQualificationDetails>}},
    {RouteKind::PageCode, "RQD", LoggedOnItems, {built<&M::ShowRequirementDetails>}},
    {RouteKind::PageCode, "CC", LoggedOnItems, {built<&M::ShowCommentDetails>}},
    {RouteKind::PageCode, "MAD", LoggedOnItems, {built<&M::ShowActionDetails>}},
    {RouteKind::PageCode, "MP", LoggedOnItems, {built<&M::ShowUserSetup>}},
    {RouteKind::PageCode, "SA", LoggedOnItems, {built<&M::ShowAdminSetup>}},
    {RouteKind::PageCode, "SDR", LoggedOnItems, {built<&M::ShowSignDocRead>}},
    {RouteKind::PageCode, "FORL", LoggedOnItems, {built<&M::ListRegistrations>}},
    {RouteKind::PageCode, "DREGL", LoggedOnItems, {built<&M::ListRegistrations>}},
    {RouteKind::PageCode, "REGL", LoggedOnItems, {built<&M::ListRegistrations>}},
    {RouteKind::PageCode, "AWREGL", LoggedOnItems, {built<&M::ListRegistrations>}},
    {RouteKind::PageCode, "AREGL", LoggedOnItems, {built<&M::ListRegistrations>}},
    {RouteKind::PageCode, "ALLREGL", LoggedOnItems, {built<&M::ListRegistrations>}},
    {RouteKind::PageCode, "MRREGL", LoggedOnItems, {built<&M::ListRegistrations>}},
    {RouteKind::PageCode, "RREGL", LoggedOnItems, {built<&M::ListRegistrations>}},
    {RouteKind::PageCode, "ADYREGL", LoggedOnItems, {built<&M::ListRegistrations>}},
    {RouteKind::PageCode, "REGSCH", LoggedOnItems, {built<&M::ListRegistrations>}},
};

const Route* findRoute(RouteKind kind, QStringView name, Item item) {
  const std::uint8_t bit = itemBit(item);
  const std::span<const Route> routes = Routes::kTable;
  for (const Route& r : routes)
    if (r.kind == kind && (r.items & bit) && r.guard == Guard::None && sameName(name, r.name)) return &r;
  for (const Route& r : routes)
    if (r.kind == kind && (r.items & bit) && r.guard != Guard::None &&
        name.contains(QLatin1String(r.name), Qt::CaseInsensitive))
      return &r;
  return nullptr;
}

const Route* pageRoute(QStringView code, Item item) {
  const Route* r = findRoute(RouteKind::PageCode, code, item);
  return r && r->page.build ? r : nullptr;
}

}  // namespace TOVViewer
