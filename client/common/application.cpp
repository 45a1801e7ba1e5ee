// The entry object's views.
#include "client/common/application.h"

namespace client {

// Builds the view list at the first call and returns the same one until Quit drops it.
TOVCView::Views& ApplicationBase::Views() {
  if (views_) return *views_;
  loadSchemas();
  auto views = std::make_unique<TOVCView::Views>();
  const ClientValues v = values();
  views->setConnectionString(v.appConnectionString());
  views->setProgramFolder(ProgramFolder());
  views->setCurrentUser(v.currentUser());
  std::int32_t programFolder = 0, user = 0;
  views->Populate(programFolder, user, true, false, maxViews());
  // Stored last, so an exception above leaves views_ empty and the next call starts over.
  views_ = std::move(views);
  return *views_;
}

}  // namespace client
