// TOVCField.Folder and TOVCField.Folders.
#include "client/TOVCField/folder.h"

#include "platform/com/registry.h"

namespace TOVCField {

COM_REGISTER_CLASS("TOVCField.Folder", Folder);
COM_REGISTER_CLASS("TOVCField.Folders", Folders);

}  // namespace TOVCField
