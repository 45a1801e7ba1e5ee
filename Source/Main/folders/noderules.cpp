// The settings pages, folder tool tips and the drop rules of the folder panel.
#include "Source/Main/folders/noderules.h"

#include <algorithm>
#include <array>

namespace GFUNC {

// Each list is built on first use and lives until the program ends, so callers may keep the
// reference. Unknown programs all get the same empty list.
const std::vector<SettingsNode>& settingsNodes(std::uint8_t programId) {
  static const std::vector<SettingsNode> master{
      {"MASTERGENERALSETUP", 23, 137}, {"MASTERMAILSETUP", 1401, 136}, {"MASTERSTARTUPSETUP", 445, 147}};
  static const std::vector<SettingsNode> viewer{
      {"VIEWERGENERALSETUP", 23, 137},    {"VIEWERWEBSITESETUP", 853, 142},       {"VIEWERCONTENTSSETUP", 563, 143},
      {"VIEWERMODULESSETUP", 731, 139},   {"VIEWERSTARTPAGESSETUP", 1372, 169},   {"VIEWERNEWSSETUP", 434, 144},
      {"VIEWERNAVIGATIONSETUP", 1183, 141}, {"VIEWERCACHESETUP", 807, 138}};
  // "Templates" has its own number: the shared table uses 1620 for a module's name.
  static const std::vector<SettingsNode> documents{
      {"DOCUMENTSGENERALSETUP", 23, 137},          {"DOCUMENTSADVANCEDAPPROVALSETUP", 811, 146},
      {"DOCUMENTSREQUIREDREADINGSETUP", 900, 145}, {"DOCUMENTSTEMPLATES", 1960, 167},
      {"DOCUMENTSWARNINGSSETUP", 1344, 140},       {"DOCUMENTSNOTIFICATIONSSETUP", 1345, 137}};
  static const std::vector<SettingsNode> none;
  switch (programId) {
    case 31: return master;
    case 28: return viewer;
    case 30: return documents;
    default: return none;
  }
}

QString gfuncFolderToolTip(const QString& description) {
  QString text = description;
  // Done before the length test, since each line break shrinks from two characters to one and can
  // bring a text below the limit.
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  // A text of 255 characters stays whole; one of 256 becomes 252 plus three dots, again 255.
  if (text.size() >= 256) text = text.left(252) + QStringLiteral("...");
  return text;
}

bool gfuncFoldersMovable(std::uint8_t programId) {
  static constexpr std::array<std::uint8_t, 8> kMovable{2, 5, 11, 14, 17, 25, 27, 40};
  return std::find(kMovable.begin(), kMovable.end(), programId) != kMovable.end();
}

bool gfuncFolderDropAccepted(const FolderDrop& d) {
  if (!gfuncFoldersMovable(d.program) || !d.draggedIsFolder || d.targetIsDraggedOrParent) return false;
  if (d.program != d.targetProgram) return false;
  // Both levels must reach 3: levels 3 and 4 pass, while 4 and 2 are refused whichever side the 2
  // is on.
  if (d.draggedLevel < kMoveLevel || d.targetLevel < kMoveLevel) return false;
  // In module 17 the root is no target at all, and a folder of type 1 cannot go onto one of type
  // 0.
  if (d.program == 17 && (d.targetIsRoot || d.draggedType != d.targetType)) return false;
  return true;
}

}  // namespace GFUNC
