// TOVCField.Folder and TOVCField.Folders.
#include "client/TOVCField/folder.h"

#include "platform/com/registry.h"

namespace TOVCField {

COM_REGISTER_CLASS("TOVCField.Folder", Folder);
COM_REGISTER_CLASS("TOVCField.Folders", Folders);

QObject* Folders::FindFolder(std::int32_t lSeqNumber) {
  auto f = findFolder(lSeqNumber);
  if (f) f->QObject::setParent(this);
  return f.release();
}

QObject* Folders::Add(const QString& Name) {
  QString name = Name;
  auto f = add(name);
  f->QObject::setParent(this);
  return f.release();
}

}  // namespace TOVCField
