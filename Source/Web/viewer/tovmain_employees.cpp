// TOVMain's employee lists (a user folder and the employee search) with their object views and
// the picture gallery: the family's titles, columns and cells in the object list frame.
#include "Source/Web/viewer/objectlist.h"
#include "Source/Web/viewer/tovmain.h"

namespace TOVViewer {

web::Html TOVMain::ListEmployees(ObjectList& list, ListStep) {
  list.unavailable = true;  // not in this version yet: an empty workspace
  return {};
}

}  // namespace TOVViewer
