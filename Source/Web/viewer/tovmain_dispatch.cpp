// TOVMain's Online dispatcher: every link and post of a logged-on page, the address history,
// the search panel's state, the named events and the page actions.

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/freshness.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/routes.h"
#include "Source/Web/viewer/postedactions.h"
#include "Source/Web/viewer/tovmain.h"
#include "platform/com/error.h"
#include "Source/Web/viewer/requestlog.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
using web::Item;

namespace {

bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

QString TOVMain::text(std::int16_t number) const {
  return Main::gfuncGetText(number, qint32(session().get(sv::LanguageId)), threadKept(ctx_.worker()).texts);
}

void TOVMain::HandleOnlineUserEvent(const QString& EventName, bool bOnlineWebItem) {
  rq_.links = {};
  log(u"HandleOnlineUserEvent 1. EventName = "_s % EventName);
  if (!session().get(sv::Online)) {
    if (!CheckForUnifiedLogin()) return redirectToLogon();
    ctx_.nextItem = Item::None;  // this handler writes the page itself
  }
  log(u"HandleOnlineUserEvent 2. EventName = "_s % EventName);
  const std::uint8_t module = url().GetModuleFromURL();
  if (module != 0) session().set(sv::ModuleId, module);
  log(u"HandleOnlineUserEvent 3. EventName = "_s % EventName);

  // The history and the page's numbers change with every page: they go to the store with the
  // session's next write, so that a page view alone writes nothing.
  session().pass(sv::PreviousPreviousURL, session().get(sv::PreviousURL));
  session().pass(sv::PreviousURL, session().get(sv::CurrentURL));
  session().pass(sv::CurrentURL, QString(ctx_.request.path % u'?' % ctx_.request.queryString));

  if (!same(EventName, "REGSAVE")) {
    const QString search = GetFormElementValue(u"SF"_s);
    const bool changed = search != session().get(sv::SF);
    if (changed && !search.isEmpty()) session().set(sv::SF, search);
    if (!changed || !search.isEmpty()) {
      // An unset box reads as False: only a change is written.
      for (const QString& box : {u"SSF"_s, u"SA"_s}) {
        const bool on = GetFormElementValue(box) == u"ON"_s;
        if (ctx_.session.flag(box) != on) ctx_.session.set(box, on);
      }
    }
  }
  log(u"HandleOnlineUserEvent. Before Select Case. EventName = "_s % EventName);

  const Item item = bOnlineWebItem ? Item::Online : Item::PrinterFriendly;
  const Route* event = findRoute(RouteKind::Event, EventName, item);
  const Guard guard = event ? event->guard : Guard::None;
  const QString guardedNumber = guard == Guard::SignOff ? EventName.mid(8) : EventName.mid(16);
  try {
    msSeqNumber = EventName;
    if (event) event->page.act(*this, rq_, EventName);
    if (rq_.answered) return;
    session().pass(sv::SeqNumber, msSeqNumber);
    msWebPage = rq_.pageAfterAction.isEmpty() ? url().GetWebPageFromURL() : rq_.pageAfterAction;
    log(u"HandleOnlineUserEvent. msWebPage = "_s % msWebPage);
    if (const Route* page = findRoute(RouteKind::PageCode, msWebPage, item); page && page->page.act)
      page->page.act(*this, rq_, msWebPage);
    // A posted form may have changed what the page shows.
    if (ctx_.request.isPost()) refreshCounters();
    session().pass(sv::SortColumn, url().GetSortColumnFromURL());
    // A document's file opens without a page: the redirect is the answer.
    if (same(msWebPage, "DA")) {
      // A file page that fails here is built again by the workspace, which shows the failure.
      try {
        rq_.filePage = DetailPages(*this).documentFilePage();
      } catch (const com::Error& e) {
        qCDebug(lcRequest).noquote() << "the file page, built again by the workspace:" << e.description();
        rq_.filePage.reset();
      }
      if (rq_.filePage && rq_.filePage->redirected) return;
    }
    log(u"HandleOnlineUserEvent. bOnlineWebItem = "_s + (bOnlineWebItem ? u"True"_s : u"False"_s));
    ctx_.response.clear();
    writeTemplate(item);
  } catch (const com::Error& e) {
    if (guard == Guard::None) throw;
    // The sign page is shown again with the reason; an approval keeps its page.
    if (guard == Guard::SignOff) {
      msWebPage = u"SDR"_s;
      msSeqNumber = guardedNumber;
      msMessage = Main::gfuncErrorParagraph(e.description());
    } else {
      if (msWebPage.isEmpty()) msWebPage = url().GetWebPageFromURL();
      msMessage = Main::gfuncErrorParagraph(Html::text(e.description()) + Html::lit("<br>") + u" (Source:"_s +
                                            e.source() + u")"_s);
    }
    session().pass(sv::SeqNumber, msSeqNumber);
    refreshCounters();
    ctx_.response.clear();
    writeTemplate(item);
  }
}

void TOVMain::refreshCounters() {
  const auto app = ctx_.application();
  rq_.counters = readFreshness(*rq_.kept, ctx_.worker(),
                              session().get(sv::Online) ? session().get(sv::ConnectionString) : QString(),
                              app->text(u"ConnectionString"_s), app->text(u"ApplicationsConnectionString"_s))
                    .counters;
}

bool PostedActions::passwordConfirmed(bool signOff) {
  if (signOff) m.log(u"--------  HandleOnlineUserEvent Start SignOff ------"_s);
  const bool right = m.gbfuncAuthenticateUser(session().get(sv::UserId), m.GetFormElementValue(u"PassWord"_s),
                                            session().get(sv::DatabaseName), false);
  if (right) session().pass(sv::SeqNumber, msSeqNumber);
  return right;
}

}  // namespace TOVViewer
