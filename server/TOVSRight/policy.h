// What the rights module gives the server template: memberships as its entity (never storing
// the member's Id and name, never a user twice in a group) and the user groups as its folder
// tree. Groups are not deleted by the template: see Folder::Delete.
#pragma once

#include "server/common/template/entity.h"
#include "server/common/template/folder.h"

namespace TOVSRight {

inline constexpr int ModuleNumber = 26;

struct Policy {
  static const server::EntitySpec& entity();
  static const server::FolderSpec& folder();
  // Refuses 70 for a user who is no administrator, 1008 for a user already in the group, and
  // 1025 for a move that would take the last member out of an administrators' group.
  static void beforeSave(QObject* o);
};

}  // namespace TOVSRight
