// The route table and its look-up. The table is TOVMain's friend: a page of it calls TOVMain's
// members by their own names, public or not.
#include "Source/Web/viewer/routes.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Source/Web/host/response.h"
#include "Source/Web/viewer/entries.h"
#include "Source/Web/viewer/freshness.h"
#include "Source/Web/viewer/leftpanel.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/ownsettings.h"
#include "Source/Web/viewer/postedactions.h"
#include "Source/Web/viewer/registrations/registrations.h"
#include "Source/Web/viewer/rightpanel.h"
#include "Source/Web/viewer/sitepages.h"
#include "Source/Web/viewer/tovmain.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
using web::Item;

struct Routes {
  static const Route kTable[];
};

namespace {

template <typename Member>
struct OwnerOf;
template <typename Owner>
struct OwnerOf<Html (Owner::*)()> {
  using type = Owner;
};

// A page that only builds: the member with the request's own values, of TOVMain or of a part
// made over it.
template <auto member>
Html built(TOVMain& m, ViewerRequest&) {
  using Owner = typename OwnerOf<decltype(member)>::type;
  if constexpr (std::is_same_v<Owner, TOVMain>) {
    return (m.*member)();
  } else {
    Owner part(m);
    return (part.*member)();
  }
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
    {RouteKind::Tag, "Stylesheet", AllItems, {built<&SitePages::BuildStyleSheetTag>}},
    {RouteKind::Tag, "WorkSpace", OfflineItem, {built<&M::BuildOffLineWorkspace>}},
    {RouteKind::Tag, "WorkSpace", LoggedOnItems, {[](M& m, R& rq) { return m.BuildWorkspace(online(rq)); }}},
    {RouteKind::Tag, "LeftPanel", OfflineItem, {[](M&, R&) { return Html(); }}},
    {RouteKind::Tag, "LeftPanel", OnlineItem, {built<&LeftPanel::BuildMenu>}},
    {RouteKind::Tag, "TopMenu", TemplateItems, {[](M& m, R& rq) { return SitePages(m).BuildHorizontalMenu(online(rq)); }}},
    {RouteKind::Tag, "ACMenu", OnlineItem, {built<&LeftPanel::BuildACMenu>}},
    {RouteKind::Tag, "RightPanel", TemplateItems, {[](M& m, R& rq) { return RightPanel(m).BuildRightPanel(online(rq)); }}},
    {RouteKind::Tag, "TopImages", TemplateItems, {built<&SitePages::ShowTopImages>}},
    {RouteKind::Tag, "RightImage", TemplateItems, {built<&SitePages::ShowRightImage>}},

    // ---- The named events of a logged-on page. The saves act on a posted form only (the host
    // has checked its token); their address opened as a link shows the page.
    {RouteKind::Event, "SAU", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       if (m.ctx_.request.isPost()) OwnSettings(m).UpdateAdminSetup();
       rq.seqNumber.clear();
     }}},
    // A completed save (and Cancel) go back to the page before the form, its message along.
    {RouteKind::Event, "REGSAVE", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       if (m.ctx_.request.refusedBodyBytes > 0) RegistrationPages(m).refuseLargeRegistrationPost();
       if (m.ctx_.request.isPost()) {
         const bool back = RegistrationPages(m).SaveRegistration();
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
       if (m.ctx_.request.isPost()) OwnSettings(m).UpdateUserSetup(true);
       rq.seqNumber.clear();
     }}},
    // The user whose details page was shown; the page after the post shows that card.
    {RouteKind::Event, "UDU", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       rq.seqNumber = m.session().get(sv::SeqNumber);
       if (m.ctx_.request.isPost()) PostedActions(m).UpdateUserDetail();
     }}},
    {RouteKind::Event, "CLCA", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       m.rq_.kept->menus.forget(m.keptKey("menu"));
       m.entryObjects.forgetEntries();
       rq.seqNumber.clear();
     }}},
    // The events that check the password; a link with one shows its page and checks nothing.
    {RouteKind::Event, "SignOff", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString& name) {
       rq.seqNumber = name.mid(8);  // what a failure shows again
       if (!m.ctx_.request.isPost() || !PostedActions(m).passwordConfirmed(true)) return;
       if (m.ctx_.application()->flag(u"RequiredReading"_s)) PostedActions(m).SignDocumentRead();
       m.log(u"--------  HandleOnlineUserEvent End SignOff ------\n"_s);
     }}, Guard::SignOff},
    {RouteKind::Event, "ApprovedDynamic", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString& name) {
       rq.seqNumber = name.mid(16);
       if (!m.ctx_.request.isPost() || !PostedActions(m).passwordConfirmed(false)) return;
       PostedActions(m).ApproveDynamicRegistration();
       rq.seqNumber = QString::number(m.url().GetRegistrationFolderFromURL());
     }}, Guard::Approval},

    // ---- The page codes that act: only a posted form acts; a link with such a code shows
    // the page that follows and changes nothing.
    {RouteKind::PageCode, "ATF", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       if (m.ctx_.request.isPost()) PostedActions(m).AddToMyFavorites();
       rq.webPage = u"MF"_s;
     }}},
    {RouteKind::PageCode, "RFF", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       if (m.ctx_.request.isPost()) PostedActions(m).RemoveFromMyFavorites();
       rq.webPage = u"MF"_s;
     }}},
    {RouteKind::PageCode, "DELD", LoggedOnItems, {nullptr, [](M& m, R& rq, const QString&) {
       if (m.ctx_.request.isPost()) PostedActions(m).DeleteDraftRegistration();
       rq.seqNumber = QString::number(m.url().GetRegistrationFolderFromURL());
       rq.webPage = u"DREGL"_s;
     }}},

    // ---- The page codes with a page of their own; any other code of a logged-on page is an
    // object list, of the Offline item the log-on page.
    {RouteKind::PageCode, "AboutJX", AllItems, {built<&SitePages::ShowAboutPage>}},
    {RouteKind::PageCode, "ND", AllItems, {built<&DetailPages::ShowNewsDetails>}},
    {RouteKind::PageCode, "Help", OfflineItem, {built<&SitePages::ShowOffLineHelpPage>}},
    {RouteKind::PageCode, "Help", LoggedOnItems, {built<&SitePages::ShowOnLineHelpPage>}},
    {RouteKind::PageCode, "OP", OfflineItem, {built<&SitePages::ShowOfflinePage>}},
    {RouteKind::PageCode, "NL", OfflineItem, {built<&SitePages::ShowOfflinePage>}},
    {RouteKind::PageCode, "NS", OfflineItem, {built<&SitePages::ShowOfflinePage>}},
    {RouteKind::PageCode, "NL", LoggedOnItems, {built<&SitePages::ShowStartPage>}},
    {RouteKind::PageCode, "NS", LoggedOnItems, {built<&SitePages::ShowStartPage>}},
    {RouteKind::PageCode, "DA", LoggedOnItems, {built<&DetailPages::ShowDocumentFile>}},
    {RouteKind::PageCode, "DD", LoggedOnItems, {built<&DetailPages::ShowDocumentDetails>}},
    {RouteKind::PageCode, "NDC", LoggedOnItems, {built<&PostedActions::ShowNewComment>}},
    {RouteKind::PageCode, "UD", LoggedOnItems, {[](M& m, R&) { return DetailPages(m).ShowUserDetails(false); }}},
    {RouteKind::PageCode, "UDE", LoggedOnItems, {[](M& m, R&) { return DetailPages(m).ShowUserDetails(true); }}},
    {RouteKind::PageCode, "WD", LoggedOnItems, {built<&DetailPages::ShowWordDetails>}},
    {RouteKind::PageCode, "RD", LoggedOnItems, {built<&DetailPages::ShowRoleDetails>}},
    {RouteKind::PageCode, "QD", LoggedOnItems, {built<&DetailPages::ShowQualificationDetails>}},
    {RouteKind::PageCode, "RQD", LoggedOnItems, {built<&DetailPages::ShowRequirementDetails>}},
    {RouteKind::PageCode, "CC", LoggedOnItems, {built<&DetailPages::ShowCommentDetails>}},
    {RouteKind::PageCode, "MAD", LoggedOnItems, {built<&DetailPages::ShowActionDetails>}},
    {RouteKind::PageCode, "MP", LoggedOnItems, {built<&OwnSettings::ShowUserSetup>}},
    {RouteKind::PageCode, "SA", LoggedOnItems, {built<&OwnSettings::ShowAdminSetup>}},
    {RouteKind::PageCode, "SDR", LoggedOnItems, {built<&PostedActions::ShowSignDocRead>}},
    {RouteKind::PageCode, "FORL", LoggedOnItems, {built<&RegistrationListPage::ListRegistrations>}},
    {RouteKind::PageCode, "DREGL", LoggedOnItems, {built<&RegistrationListPage::ListRegistrations>}},
    {RouteKind::PageCode, "REGL", LoggedOnItems, {built<&RegistrationListPage::ListRegistrations>}},
    {RouteKind::PageCode, "AWREGL", LoggedOnItems, {built<&RegistrationListPage::ListRegistrations>}},
    {RouteKind::PageCode, "AREGL", LoggedOnItems, {built<&RegistrationListPage::ListRegistrations>}},
    {RouteKind::PageCode, "ALLREGL", LoggedOnItems, {built<&RegistrationListPage::ListRegistrations>}},
    {RouteKind::PageCode, "MRREGL", LoggedOnItems, {built<&RegistrationListPage::ListRegistrations>}},
    {RouteKind::PageCode, "RREGL", LoggedOnItems, {built<&RegistrationListPage::ListRegistrations>}},
    {RouteKind::PageCode, "ADYREGL", LoggedOnItems, {built<&RegistrationListPage::ListRegistrations>}},
    {RouteKind::PageCode, "REGSCH", LoggedOnItems, {built<&RegistrationListPage::ListRegistrations>}},
};

namespace {

// The unguarded routes by kind and lower-case name, and in the table's order within each: the
// first whose items hold the request's is the one a walk of the table would find.
struct NamedRoute {
  RouteKind kind;
  std::string name;  // lower case
  const Route* route;
};

bool before(const NamedRoute& a, RouteKind kind, std::string_view name) {
  return a.kind != kind ? a.kind < kind : std::string_view(a.name) < name;
}

const std::vector<NamedRoute>& namedRoutes() {
  static const std::vector<NamedRoute> index = [] {
    std::vector<NamedRoute> v;
    for (const Route& r : std::span<const Route>(Routes::kTable)) {
      if (r.guard != Guard::None) continue;
      std::string name = r.name;
      for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
      v.push_back({r.kind, std::move(name), &r});
    }
    std::stable_sort(v.begin(), v.end(), [](const NamedRoute& a, const NamedRoute& b) { return before(a, b.kind, b.name); });
    return v;
  }();
  return index;
}

// The guarded routes, in the table's order.
const std::vector<const Route*>& guardedRoutes() {
  static const std::vector<const Route*> guarded = [] {
    std::vector<const Route*> v;
    for (const Route& r : std::span<const Route>(Routes::kTable))
      if (r.guard != Guard::None) v.push_back(&r);
    return v;
  }();
  return guarded;
}

// The unguarded route of that kind and name on the item, found in the index; false when the name
// is not ASCII (Qt's case folding may match it to an ASCII name: the table is walked).
bool indexedRoute(RouteKind kind, QStringView name, std::uint8_t bit, const Route*& found) {
  char lower[64];
  if (name.size() > qsizetype(sizeof lower)) return false;
  for (qsizetype i = 0; i < name.size(); ++i) {
    char16_t c = name[i].unicode();
    if (c >= 0x80) return false;
    if (c >= 'A' && c <= 'Z') c += 32;
    lower[i] = char(c);
  }
  const std::string_view key(lower, std::size_t(name.size()));
  const std::vector<NamedRoute>& index = namedRoutes();
  auto it = std::lower_bound(index.begin(), index.end(), key,
                             [kind](const NamedRoute& a, std::string_view k) { return before(a, kind, k); });
  found = nullptr;
  for (; it != index.end() && it->kind == kind && it->name == key; ++it)
    if (it->route->items & bit) {
      found = it->route;
      break;
    }
  return true;
}

}  // namespace

const Route* findRoute(RouteKind kind, QStringView name, Item item) {
  const std::uint8_t bit = itemBit(item);
  const std::span<const Route> routes = Routes::kTable;
  const Route* found = nullptr;
  if (indexedRoute(kind, name, bit, found)) {
    if (found) return found;
  } else {
    for (const Route& r : routes)
      if (r.kind == kind && (r.items & bit) && r.guard == Guard::None && sameName(name, r.name)) return &r;
  }
  for (const Route* r : guardedRoutes())
    if (r->kind == kind && (r->items & bit) && name.contains(QLatin1String(r->name), Qt::CaseInsensitive)) return r;
  return nullptr;
}

const Route* pageRoute(QStringView code, Item item) {
  const Route* r = findRoute(RouteKind::PageCode, code, item);
  return r && r->page.build ? r : nullptr;
}

}  // namespace TOVViewer
