// TOVSField.Fields.
#include "server/TOVSField/fields.h"

#include "platform/com/registry.h"

namespace TOVSField {

// Registers the ProgID; list and search are inherited from server::ListCollection.
COM_REGISTER_CLASS("TOVSField.Fields", Fields);

}  // namespace TOVSField
