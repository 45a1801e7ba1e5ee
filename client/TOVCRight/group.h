// TOVCRight.Folder and TOVCRight.Folders: the user groups, the folder tree of module 26. A group
// holds its members (Objects), its subgroups (Folders) and its rights (Rights); the
// administrators' and registration testers' groups are never deleted, and their flags are
// never written from here.
#pragma once

#include <memory>

#include "client/common/folder.h"
#include "client/common/folders.h"
#include "client/common/reference.h"
#include "client/TOVCRight/membership.h"
#include "client/TOVCRight/policy.h"
#include "client/TOVCRight/right.h"

namespace TOVCRight {

class Folder : public client::Folder<Policy> {
  Q_OBJECT
  // From client::FolderBase: Folder, Name, Description, ModifiedBy, CreatedBy.
  Q_PROPERTY(bool Admin READ Admin WRITE setAdmin)
  Q_PROPERTY(bool RegistrationTesters READ RegistrationTesters)
  Q_PROPERTY(QDateTime Modified READ Modified WRITE setModified)
  Q_PROPERTY(QDateTime Created READ Created WRITE setCreated)
  Q_PROPERTY(QObject* Rights READ rightsObject)
  Q_PROPERTY(QObject* Relationships READ relationshipsObject)

 public:
  using client::Folder<Policy>::Folder;

  bool Admin() { return flag("Admin"); }
  void setAdmin(bool b) { set("Admin", b); }
  bool RegistrationTesters() { return flag("RegistrationTesters"); }
  QDateTime Modified() { return stamp("Modified"); }
  void setModified(const QDateTime& d) { set("Modified", d); }
  QDateTime Created() { return stamp("Created"); }
  void setCreated(const QDateTime& d) { set("Created", d); }

  std::int16_t Image() const override;

  // The group's rights, made on the first read with this group's record number and kept.
  Rights& rights();
  QObject* rightsObject() { return &rights(); }
  // A new list of the relation kinds of a group on every read, owned by the caller.
  std::unique_ptr<TOVCRelationship::Relationships> relationships() { return client::relationshipsOf(*this); }
  QObject* relationshipsObject();

  // Needs the permission for module 26 and a parent that is a stored group (or 0); an empty
  // name is refused (1002).
  Q_INVOKABLE void Save();
  // Nothing for a group never stored; 1024 for an administrators' group and 1059 for the
  // testers' (object errors, before any server call); the server's 1007 in the plain form.
  Q_INVOKABLE void Delete();
  // The current employees (SeqNumber, Id, Name by Id); one blank row when there is none.
  Q_INVOKABLE ado::Recordset GetUserRecordset();
  // The level this group holds on folder lFolder (0: the module itself) of ModuleNo; -1 when
  // none is stored, and then lParentRights becomes -1 as well.
  Q_INVOKABLE std::int32_t Find(std::int32_t ModuleNo, std::int32_t lFolder, std::int32_t& lParentRights);
  Q_INVOKABLE std::int32_t Find(std::int32_t ModuleNo, std::int32_t lFolder) {
    std::int32_t parentRights = 0;
    return Find(ModuleNo, lFolder, parentRights);
  }

 private:
  bool flag(const char* name);
  std::unique_ptr<Rights> rights_;
};

class Folders : public client::RecordFolders<Policy> {
  Q_OBJECT
  // From client::RecordFoldersBase: View, FindFolder, Add, GetNewFolderName.
 public:
  using client::RecordFolders<Policy>::RecordFolders;
};

}  // namespace TOVCRight
