// The document folder on the folder template: the document component's policy with its folder
// servers and classes, and the one table of what a document folder does differently.
#pragma once

#include <cstdint>

#include "client/TOVCDocument/policy.h"
#include "client/common/errortext.h"
#include "server/TOVSDocument/folder.h"
#include "server/TOVSDocument/folders.h"

namespace TOVCDocument {

class Folder;
class Folders;

struct FolderPolicy : Policy {
  // The document server deletes a folder of either tree without being told the module.
  struct ServerFolder : TOVSDocument::Folder {
    using TOVSDocument::Folder::Delete;
    void Delete(QObject* o, const QString& cs, std::uint8_t) { TOVSDocument::Folder::Delete(o, cs); }
  };
  using ServerFolders = TOVSDocument::Folders;
  using Folder = TOVCDocument::Folder;
  using Folders = TOVCDocument::Folders;

  static constexpr std::int16_t folderObjectId = 18;
  // A duplicate name is "A Folder by that name already exists" under both database numbers,
  // in a save and in an import.
  static client::ErrorRule folderSaveRule() { return client::rules::folderSave().with(3631, 1029); }
  static constexpr std::int32_t rootDeleteCode = 1035;

  // The registration switches: property name and the bag column that holds it. On a root they
  // all read False.
  struct Switch {
    const char* property;
    const char* column;
  };
  static constexpr Switch switches[] = {{"ShowInViewer", "ShowInViewer"}, {"AllowGrouping", "AllowGrouping"},
                                        {"AllowReorder", "AllowReorder"}, {"AltColor", "AltColor"},
                                        {"RegistrationEnabled", "Enabled"}};

  // The tree icons of a typed folder (FolderType 1, other typed) by the module that shows it and
  // the folder's state; an untyped folder has the template's icon.
  struct Icons {
    std::int16_t registration, other;
  };
  static constexpr std::uint8_t validModule = 21;
  static constexpr Icons iconOutsideValidModule{100, 123};
  static constexpr Icons iconRoot{100, 100};
  static constexpr Icons iconDisabled{111, 127};
  static constexpr Icons iconShown{100, 123};
  static constexpr Icons iconHidden{124, 126};
};

}  // namespace TOVCDocument
