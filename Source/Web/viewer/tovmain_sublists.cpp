// TOVMain's comments and approvers of a document and the user's document actions: the family's
// titles, columns and cells in the object list frame.
#include "Source/Web/viewer/objectlist.h"
#include "Source/Web/viewer/tovmain.h"

namespace TOVViewer {

web::Html TOVMain::ListDocumentActivity(ObjectList& list, ListStep) {
  list.unavailable = true;  // not in this version yet: an empty workspace
  return {};
}

}  // namespace TOVViewer
