// TOVCDataAnalysis.Folder and TOVCDataAnalysis.Folders.
#include "client/TOVCDataAnalysis/folder.h"

#include "platform/com/registry.h"
#include "platform/com/variant.h"

namespace TOVCDataAnalysis {

// Derives a registration folder's type and picture from its stored values and hands found folders
// to script callers as owned objects.
COM_REGISTER_CLASS("TOVCDataAnalysis.Folder", Folder);
COM_REGISTER_CLASS("TOVCDataAnalysis.Folders", Folders);

std::uint8_t Folder::FolderType() {
  const QVariant v = bag().value(QStringLiteral("FolderType"));
  return com::isBlank(v) ? 0 : com::toByte(v);
}

std::int16_t Folder::Image() const {
  switch (const_cast<Folder*>(this)->FolderType()) {
    case 0: return 1;
    case 1: return 100;
    default: return 123;
  }
}

QObject* Folders::FindFolder(std::int32_t lSeqNumber) {
  auto f = findFolder(lSeqNumber);
  // Parented before release() so that the folder has an owner once the unique pointer lets go.
  if (f) f->QObject::setParent(this);
  return f.release();
}

}  // namespace TOVCDataAnalysis
