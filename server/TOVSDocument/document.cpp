// TOVSDocument.Document: document members that later work builds; each raises a clear error until then.
#include "server/TOVSDocument/document.h"

#include "platform/com/registry.h"
#include "server/common/notimplemented.h"

namespace TOVSDocument {

COM_REGISTER_CLASS("TOVSDocument.Document", Document);

}  // namespace TOVSDocument
