/*
 * Ties a page part to one TOVMain, sharing its state by reference and forwarding the helper calls
 * to it.
 */
#include "Source/Web/viewer/part.h"

#include "Source/Web/viewer/tovmain.h"

namespace TOVViewer {

// Nothing is copied: assigning msMessage in a part changes main's own, so main must outlive the
// part.
ViewerPart::ViewerPart(TOVMain& main)
    : m(main), rq_(main.rq_), ctx_(main.ctx_), msSeqNumber(main.msSeqNumber), msWebPage(main.msWebPage),
      msMessage(main.msMessage) {}

ViewerSession ViewerPart::session() const { return m.session(); }
QString ViewerPart::text(std::int16_t number) const { return m.text(number); }
QString ViewerPart::formToken() const { return m.formToken(); }
UrlParameters ViewerPart::url() const { return m.url(); }

}  // namespace TOVViewer
