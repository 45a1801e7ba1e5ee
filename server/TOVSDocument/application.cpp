// TOVSDocument.Application: the module's counts, lists and global search.
#include "server/TOVSDocument/application.h"

#include "platform/com/registry.h"

namespace TOVSDocument {

COM_REGISTER_CLASS("TOVSDocument.Application", Application);

}  // namespace TOVSDocument
