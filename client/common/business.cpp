// The common members of the client business objects.
#include "client/common/business.h"

namespace client {

BusinessObject::BusinessObject(com::Session& session, const char* component, const char* list, QObject* parent)
    : com::Object(session, parent),
      component_(QString::fromLatin1(component)),
      bag_(session, component_, QString::fromLatin1(list)) {}

}  // namespace client
