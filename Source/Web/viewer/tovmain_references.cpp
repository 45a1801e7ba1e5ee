// TOVMain's role, qualification, word-list and requirement lists, their searches and the relation
// lists of roles and qualifications: the family's titles, columns and cells in the object list frame.
#include "Source/Web/viewer/objectlist.h"
#include "Source/Web/viewer/tovmain.h"

namespace TOVViewer {

web::Html TOVMain::ListReferenceData(ObjectList& list, ListStep) {
  list.unavailable = true;  // not in this version yet: an empty workspace
  return {};
}

}  // namespace TOVViewer
