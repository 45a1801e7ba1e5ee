// The site's own pages of a request (the start page, the offline page, help and about) and the
// template's tags around the workspace (the style sheet, the horizontal menu, the print bar and
// the images).
#pragma once

#include "Source/Web/host/html.h"
#include "Source/Web/viewer/part.h"

namespace TOVViewer {

class SitePages : public ViewerPart {
 public:
  using ViewerPart::ViewerPart;
  web::Html BuildStyleSheetTag();
  web::Html ShowStartPage();
  web::Html ShowOfflinePage();
  // The news block of the start page ("NL", "NS"): the newest items of the folder that
  // msSeqNumber names (offline the public folder) in the session's language, page by page, or
  // what the search found.
  web::Html ListNews();
  web::Html BuildHorizontalMenu(bool bOnline);
  web::Html freshHorizontalMenu(bool bOnline);
  web::Html BuildPrinterFriendlyLink();
  web::Html printBar();
  web::Html ShowOnLineHelpPage();
  web::Html ShowOffLineHelpPage();
  web::Html ShowAboutPage();
  web::Html ShowTopImages();
  web::Html ShowRightImage();
};

}  // namespace TOVViewer
