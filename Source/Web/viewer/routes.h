// The viewer's one route table: every name a request of the viewer is answered by, the tags of
// the page templates, the named events of a link or post and the page codes of the workspace,
// each with the page that answers it.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

#include "Source/Web/host/html.h"
#include "Source/Web/host/webclass.h"

namespace TOVViewer {

class TOVMain;
struct ViewerRequest;

// A page as the routes know it: what it builds (the workspace of a page code, or the contents of
// a template's tag) and what a post to it does before anything is built (an event's action and
// the record number it leaves in the request). Either may be absent.
struct Page {
  web::Html (*build)(TOVMain& m, ViewerRequest& rq) = nullptr;
  void (*act)(TOVMain& m, ViewerRequest& rq, const QString& name) = nullptr;
};

enum class RouteKind : std::uint8_t { Tag, Event, PageCode };

// The web items a route answers on.
enum RouteItems : std::uint8_t {
  OfflineItem = 1,
  OnlineItem = 2,
  PrinterItem = 4,
  LoggedOnItems = OnlineItem | PrinterItem,
  TemplateItems = OfflineItem | OnlineItem,
  AllItems = OfflineItem | OnlineItem | PrinterItem,
};

// The events that check a password: only a posted form acts on them, a failure shows the page
// again with the reason, and the record number follows the event's name in it.
enum class Guard : std::uint8_t { None, SignOff, Approval };

struct Route {
  RouteKind kind;
  const char* name;
  std::uint8_t items;
  Page page;
  // A guarded event is found where its name holds the route's name (letter case ignored); any
  // other route by its whole name.
  Guard guard = Guard::None;
};

// The route of that kind and name on the item; nullptr when there is none.
const Route* findRoute(RouteKind kind, QStringView name, web::Item item);
// The page code's route that builds a page on the item; nullptr for any other code.
const Route* pageRoute(QStringView code, web::Item item);

}  // namespace TOVViewer
