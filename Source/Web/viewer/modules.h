// The viewer's modules in menu order (what the left panel, the module bar and the rights ask of
// each) and the walk down a module's folder tree with the user's inherited levels.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace ado {
class Recordset;
}

namespace TOVViewer {

struct ViewerModule {
  enum class Start { Zero, RegistrationRoot, DocumentRoot };  // the folder the walk starts below
  enum class Kind { Plain, News, Registrations };

  std::uint8_t number;         // as ModuleId and MOD carry it
  std::int32_t programFolder;  // asked of the permission component
  std::int32_t folder;
  const char* toggle;          // the Application switch; null: always on (news)
  std::int16_t caption;        // left panel
  std::int16_t barCaption;     // module bar
  std::int16_t status;
  const char* icon;
  const char* page;            // page code of the module entry and of its folders
  const char* folderProgId;
  const char* applicationProgId;  // the entry object whose Views load the folder schema
  Start start;
  Kind kind;
};

const std::vector<ViewerModule>& viewerModules();
// The module of that number; null for a number that names none.
const ViewerModule* viewerModule(std::uint8_t number);

// One folder the walk offers: its row, its level and its depth below the start folder (1 for
// the start folder's own subfolders).
struct WalkedFolder {
  const ado::Recordset& rs;
  std::int32_t seqNumber;
  std::int32_t level;
  int depth;
};

class FolderWalk {
 public:
  using Make = std::function<std::unique_ptr<QObject>(const QString& progId)>;
  // `enter` returns false to leave the folder out with everything below it; `leave` follows the
  // subfolders of every folder entered.
  using Enter = std::function<bool(const WalkedFolder&)>;
  using Leave = std::function<void()>;

  // `permission`: a TOVCPermission.Permission whose ProgramFolder is set to the module's.
  FolderWalk(const ViewerModule& module, QObject* permission, Make make) : m_(module), p_(permission), make_(std::move(make)) {}

  // The subfolders of `folderIdx` at depth indentation + 1, each with the level that
  // GetPermission gives it over `parentPermission`; a level 0 leaves the folder and its
  // subtree out. A folder met a second time (a cycle in the data) is not walked again.
  void walk(std::int32_t folderIdx, int indentation, std::int32_t parentPermission, const Enter& enter,
            const Leave& leave);

 private:
  const ViewerModule& m_;
  QObject* p_;
  Make make_;
  std::set<std::int32_t> seen_;
};

// The root folder of the registration folders (true) or of the document folders (false): the
// first top-level document folder of that type; 0 when the database has none.
std::int32_t rootFolder(const FolderWalk::Make& make, bool registrations);

// The user's level on the module's entry, through the permission object (its connection and user
// set). A module entered at a folder (valid documents at 1, registrations at 2) takes that folder's
// own rights rows, the module's level standing in where they carry none: a new installation gives
// rights on the modules only, and their users see these modules.
std::int32_t moduleEntryLevel(QObject* permission, const ViewerModule& m);

}  // namespace TOVViewer
