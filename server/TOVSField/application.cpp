// TOVSField.Application.
#include "server/TOVSField/application.h"

#include "platform/com/registry.h"

namespace TOVSField {

// Registers the ProgID; the search is inherited from server::GlobalSearch, set up by Policy.
COM_REGISTER_CLASS("TOVSField.Application", Application);

}  // namespace TOVSField
