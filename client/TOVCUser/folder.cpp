// The user folders' late-bound members.
#include "client/TOVCUser/folder.h"

#include "platform/com/registry.h"

namespace TOVCUser {

COM_REGISTER_CLASS("TOVCUser.Folder", TOVCUser::Folder);
COM_REGISTER_CLASS("TOVCUser.Folders", TOVCUser::Folders);

QObject* Folders::Add(const QString& Name) {
  QString unique = Name;
  auto f = add(unique);
  f->setParent(this);
  return f.release();
}

QObject* Folders::FindFolder(std::int32_t lSeqNumber) {
  auto f = findFolder(lSeqNumber);
  if (!f) return nullptr;
  f->setParent(this);
  return f.release();
}

}  // namespace TOVCUser
