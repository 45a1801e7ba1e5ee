// The log folders.
#include "client/TOVCLog/folder.h"

#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/TOVSPermission/permission.h"

namespace TOVCLog {

// Carries out what a log folder can do and fills an empty tree on its first listing. Record number
// 0 means not yet stored, and Delete, ClearAllEvents and Export return at once for it. Import
// leaves the folder it is called on alone and works on a new one at the top.
COM_REGISTER_CLASS("TOVCLog.Folder", Folder);
COM_REGISTER_CLASS("TOVCLog.Folders", Folders);

namespace {

bool isStandardFolder(std::int32_t n) { return n >= 1 && n <= 4; }

}  // namespace

std::int16_t Folder::Image() const {
  static constexpr std::int16_t standard[] = {89, 6, 8, 7};
  // Folder 3 reads standard[2] and shows 8. The cast is there because SeqNumber() is not const.
  const std::int32_t n = const_cast<Folder*>(this)->SeqNumber();
  return isStandardFolder(n) ? standard[n - 1] : 1;
}

void Folder::Delete() {
  if (!stored()) return;
  const client::ClientValues v = values();
  // The raise leaves Delete, so remove() is not reached for folders 1 to 4.
  if (isStandardFolder(SeqNumber())) client::guarded(v, client::rules::folderDelete(), [&] { client::raiseOwn(v, 1035); });
  remove();
}

void Folder::ClearAllEvents() {
  if (!stored()) return;
  TOVSLog::Folder().ClearAllEvents(this, Policy::module);
}

void Folder::Export(const QString& sFilePath) {
  if (!stored()) return;
  TOVSLog::Folder().Export(this, sFilePath);
}

void Folder::Import(const QString& sFilePath) {
  const client::ClientValues v = values();
  // Checked before the path is looked at, so other users get 70 whatever the file is.
  if (!TOVSPermission::Permission().IsAdmin(v.connectionString(), v.currentUser()))
    throw com::Error::runtime(70, QStringLiteral("Only an administrator can import a log file"));
  TOVSLog::Folder server;
  server.CheckImport(sFilePath);
  // Two imports in one second would share a name, which the tree does not allow.
  Folders top(session());
  auto target = add(top.getNewFolderName(com::textOf(com::now())));
  // Saved before the import, so that the entries go into a folder that has its record number and
  // no longer 0.
  target->Save();
  server.Import(target.get(), sFilePath);
}

std::unique_ptr<Folder> Folder::add(const QString& Name) {
  auto f = std::make_unique<Folder>(session());
  f->setName(Name);
  f->setParentFolder(0);
  f->setSeqNumber(0);
  return f;
}

QObject* Folder::Add(const QString& Name) { return client::toCaller(add(Name), this); }

ado::Recordset Folders::View() {
  const client::ClientValues v(session(), QString::fromLatin1(kComponent));
  // Both conditions matter: a subfolder without children adds nothing, and a second listing of the
  // top finds the four folders and writes none.
  if (folder_ == 0 && TOVSLog::Folders().NoOfFolders(0, v.connectionString()) == 0)
    TOVSLog::Folders().AddStandardFolders(this, v.connectionString(), v.currentUser(), v.currentUserId(),
                                          v.currentUserName());
  return view();
}

QObject* Folders::FindFolder(std::int32_t lSeqNumber) { return client::toCaller(findFolder(lSeqNumber), this); }

QObject* Folders::Add(const QString& Name) {
  QString name = Name;
  return client::toCaller(add(name), this);
}

}  // namespace TOVCLog
