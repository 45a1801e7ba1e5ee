// TOVCRight.Folder and TOVCRight.Folders.
#include "client/TOVCRight/group.h"

#include "client/common/caller.h"
#include "client/common/errortext.h"
#include "client/TOVCRight/access.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/TOVSRight/rights.h"

namespace TOVCRight {

// User groups as the client edits them. Save and Delete check the rules that can be told here,
// then leave the change to the base class's save() and remove(); the reading methods go straight
// to the server classes. The group's rights list is made on demand and lives as long as the group.
COM_REGISTER_CLASS("TOVCRight.Folder", Folder);
COM_REGISTER_CLASS("TOVCRight.Folders", Folders);

namespace {

constexpr std::int32_t kAdministratorFolder = 1024;
constexpr std::int32_t kTesterFolder = 1059;
constexpr std::int16_t kTesterImage = 100;

using client::toCaller;

}  // namespace

bool Folder::flag(const char* name) { return com::toBool(bag().value(QString::fromLatin1(name))); }

// The const_cast is needed because RegistrationTesters() reads through the bag with non-const
// methods. The testers' group shows image 100, other groups the base class's image.
std::int16_t Folder::Image() const {
  return const_cast<Folder*>(this)->RegistrationTesters() ? kTesterImage : client::FolderBase::Image();
}

Rights& Folder::rights() {
  if (!rights_) {
    rights_ = std::make_unique<Rights>(session());
    rights_->setFolder(SeqNumber());
  }
  return *rights_;
}

QObject* Folder::relationshipsObject() { return toCaller(relationships(), this); }

void Folder::Save() {
  const client::ClientValues v = values();
  requireRightsPermission(v);
  // A parent of 0 means a top-level group, for which there is no stored parent to look up.
  if (parentFolder() != 0) requireGroup(v, parentFolder());
  save();
}

void Folder::Delete() {
  if (SeqNumber() == 0) return;
  const client::ClientValues v = values();
  // Both flags are tested before the permission, so a user without the permission gets 1024 for an
  // administrators' group, not 70.
  if (Admin()) client::raiseOwn(v, kAdministratorFolder);
  if (RegistrationTesters()) client::raiseOwn(v, kTesterFolder);
  requireRightsPermission(v);
  remove();
}

ado::Recordset Folder::GetUserRecordset() {
  ado::Recordset rs = TOVSRight::Folder().GetUserRecordset(ConnectionString(), true);
  if (rs.RecordCount() > 0) return rs;
  // Keeps the three columns available to the caller even when there are no employees to list.
  return client::blankRecordset({{QStringLiteral("SeqNumber"), 3, 4, 0},
                                 {QStringLiteral("Id"), 202, 50, 2},
                                 {QStringLiteral("Name"), 202, 100, 2}});
}

std::int32_t Folder::Find(std::int32_t ModuleNo, std::int32_t lFolder, std::int32_t& lParentRights) {
  // The server writes lParentRights through the reference; the two-argument overload in the header
  // drops that value.
  return TOVSRight::Rights().Find(this, ModuleNo, lFolder, lParentRights);
}

}  // namespace TOVCRight
