// A part of one request's pages (the left and right panels, the search forms, the site's own
// pages ...): made on the spot over the request's TOVMain, it reaches the request object and the
// context through it, and the viewer's classic names over them, so that a member that moved out
// of TOVMain reads as it did there.
#pragma once

#include <QString>
#include <cstdint>

#include "Source/Web/host/html.h"
#include "Source/Web/viewer/request.h"
#include "Source/Web/viewer/session.h"
#include "Source/Web/viewer/urlparameters.h"

namespace web {
class Context;
}

namespace TOVViewer {

class TOVMain;

class ViewerPart {
 public:
  explicit ViewerPart(TOVMain& main);

 protected:
  ViewerSession session() const;
  QString text(std::int16_t number) const;
  QString formToken() const;
  UrlParameters url() const;

  TOVMain& m;
  ViewerRequest& rq_;
  web::Context& ctx_;
  QString& msSeqNumber;
  QString& msWebPage;
  web::Html& msMessage;
};

}  // namespace TOVViewer
