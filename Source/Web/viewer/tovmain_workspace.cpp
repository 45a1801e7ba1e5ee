// TOVMain's workspace of the Online and PrinterFriendly items: the pending message or the print
// bar, then the page that the page code names.
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/postedactions.h"
#include "Source/Web/viewer/routes.h"
#include "Source/Web/viewer/sitepages.h"
#include "Source/Web/viewer/tovmain.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;

Html TOVMain::BuildWorkspace(bool bOnlineWebItem) {
  rq_.workspaceBuilt = true;
  // A comment posted from its form is saved before the list of the page, and before the
  // message of the page is taken.
  const web::Item item = bOnlineWebItem ? web::Item::Online : web::Item::PrinterFriendly;
  if (!pageRoute(msWebPage, item) && session().get(sv::Update)) PostedActions(*this).UpdateNewComment();
  // The answers of the registration page that stand alone.
  if (msWebPage.compare(u"DA"_s, Qt::CaseInsensitive) == 0) {
    if (!rq_.filePage) rq_.filePage = DetailPages(*this).documentFilePage();
    if (rq_.filePage->alone) return rq_.filePage->html;
  }
  Html prefix;
  if (!msMessage.isEmpty()) {
    prefix = msMessage;  // a whole paragraph already
    msMessage.clear();
  } else if (bOnlineWebItem) {
    prefix = SitePages(*this).BuildPrinterFriendlyLink();
  }
  if (const Route* page = pageRoute(msWebPage, item)) return prefix + page->page.build(*this, rq_);
  // A comment whose save was refused shows its form again.
  if (rq_.refusedComment) return prefix + PostedActions(*this).ShowNewComment();
  return prefix + ObjectListFrame(*this).ListObjects();
}

}  // namespace TOVViewer
