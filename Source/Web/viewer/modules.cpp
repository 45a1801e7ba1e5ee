// The viewer's module table and the folder walk.
#include "Source/Web/viewer/modules.h"

#include "client/common/members/TOVCDocument/Folder.h"
#include "client/common/members/TOVCDocument/Folders.h"
#include "client/common/members/TOVCPermission/Permission.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace TOVViewer {

using S = ViewerModule::Start;
using K = ViewerModule::Kind;
namespace Permission = members::TOVCPermission::Permission;

// The table is built on the first call and stays unchanged until the program ends, so references
// and pointers to its rows stay valid. FolderWalk depends on this, as it keeps only a reference to
// its module. The number and programFolder differ in one row: module 99 asks for its rights under
// program folder 21, at folder 2.
const std::vector<ViewerModule>& viewerModules() {
  static const std::vector<ViewerModule> modules{
      {27, 27, 0, nullptr, 434, 434, 436, "news.ico", "NL", "TOVCNews.Folder", "TOVCNews.Application", S::Zero, K::News},
      {99, 21, 2, "ShowRegistrations", 22, 22, 22, "registration.ico", "FORL", "TOVCDocument.Folder",
       "TOVCDocument.ApplicationValid", S::RegistrationRoot, K::Registrations},
      {21, 21, 1, "ShowDocuments", 425, 346, 552, "valid.ico", "DL", "TOVCDocument.Folder", "TOVCDocument.ApplicationValid", S::DocumentRoot, K::Plain},
      {22, 22, 0, "ShowHandbooks", 25, 25, 603, "handbook.ico", "HL", "TOVCHandbookDocument.Folder", "TOVCHandbookDocument.Application", S::Zero, K::Plain},
      {2, 2, 0, "ShowEmployees", 17, 17, 553, "users.ico", "UL", "TOVCUser.Folder", "TOVCUser.Application", S::Zero, K::Plain},
      {5, 5, 0, "ShowRoles", 78, 78, 700, "roles.ico", "RL", "TOVCRole.Folder", "TOVCRole.Application", S::Zero, K::Plain},
      {11, 11, 0, "ShowQualifications", 77, 77, 754, "qualifications.ico", "QL", "TOVCQualification.Folder", "TOVCQualification.Application", S::Zero,
       K::Plain},
      {8, 8, 0, "ShowWordlist", 27, 27, 713, "wordlist.ico", "WL", "TOVCWordlist.Folder", "TOVCWordlist.Application", S::Zero, K::Plain},
      {14, 14, 0, "ShowRequirements", 24, 24, 1606, "requirements.ico", "RQL", "TOVCRequirement.Folder", "TOVCRequirement.Application", S::Zero,
       K::Plain},
  };
  return modules;
}

const ViewerModule* viewerModule(std::uint8_t number) {
  for (const ViewerModule& m : viewerModules())
    if (m.number == number) return &m;
  return nullptr;
}

// Goes depth first and reports a folder before its subfolders. The set of walked folders lives as
// long as the object, so a second walk on the same FolderWalk skips what the first one covered; a
// fresh listing needs a new object.
void FolderWalk::walk(std::int32_t folderIdx, int indentation, std::int32_t parentPermission, const Enter& enter,
                      const Leave& leave) {
  if (!seen_.insert(folderIdx).second) return;
  ado::Recordset rs;
  {
    // The inner block releases the folder object before the loop, so the recursion keeps only a
    // recordset open per level.
    std::unique_ptr<QObject> folder = make_(QString::fromLatin1(m_.folderProgId));
    if (!folder) throw com::Error::runtime(91, QStringLiteral("Object variable or With block variable not set"));
    com::put(folder.get(), members::folder::SeqNumber, folderIdx);
    QObject* folders = com::get(folder.get(), members::folder::Folders).value<QObject*>();
    if (!folders) throw com::Error::runtime(91, QStringLiteral("Object variable or With block variable not set"));
    rs = com::call(folders, members::folders::View).value<ado::Recordset>();
  }
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::int32_t seq = com::longOf(rs.value(QStringLiteral("SeqNumber")));
    // Only walked folders are in the set. One that was refused by level or by `enter` is not, and
    // is asked again if it turns up under another parent.
    if (seen_.count(seq)) continue;
    // The permission object is shared with the deeper calls, which change its Folder, so it is set
    // anew for every row before the level is asked.
    com::put(p_, Permission::Folder, seq);
    const std::int32_t level = com::call(p_, Permission::GetPermission, {parentPermission}).toInt();
    if (level == 0) continue;
    const int depth = indentation + 1;
    // The WalkedFolder refers to the live recordset, which moves on afterwards; `enter` must copy
    // what it wants to keep.
    if (!enter(WalkedFolder{rs, seq, level, depth})) continue;
    // The folder's own level becomes the parent level below it: a child with level 2 at depth 1
    // has its subfolders asked with 2 at depth 2.
    walk(seq, depth, level, enter, leave);
    // Runs even when the folder had no subfolders, so each successful `enter` gets exactly one
    // `leave`.
    leave();
  }
}

std::int32_t rootFolder(const FolderWalk::Make& make, bool registrations) {
  std::unique_ptr<QObject> folder = make(QLatin1String(members::TOVCDocument::Folder::kProgId));
  if (!folder) throw com::Error::runtime(91, QStringLiteral("Object variable or With block variable not set"));
  com::put(folder.get(), members::folder::SeqNumber, 0);
  QObject* folders = com::get(folder.get(), members::folder::Folders).value<QObject*>();
  if (!folders) throw com::Error::runtime(91, QStringLiteral("Object variable or With block variable not set"));
  return com::call(folders, members::TOVCDocument::Folders::GetRegistrationFolder, {registrations}).toInt();
}

// Leaves ProgramFolder set to the module's, as a following FolderWalk expects; Folder is left at
// the last value asked.
std::int32_t moduleEntryLevel(QObject* permission, const ViewerModule& m) {
  com::put(permission, Permission::ProgramFolder, m.programFolder);
  com::put(permission, Permission::Folder, 0);
  const std::int32_t level = com::call(permission, Permission::GetPermission, {0}).toInt();
  if (m.folder == 0) return level;
  // For module 99, a level of 2 at folder 0 is handed on as the parent level when folder 2 is
  // asked. Modules with folder 0 have already returned.
  com::put(permission, Permission::Folder, m.folder);
  return com::call(permission, Permission::GetPermission, {level}).toInt();
}

}  // namespace TOVViewer
