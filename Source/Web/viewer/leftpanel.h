// The left panel of a request (the modules the user may see and their folder trees, flat or as
// a tree, kept in this process while its counters stand) and the module bar of navigation
// style 1.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "Source/Web/host/html.h"
#include "Source/Web/viewer/part.h"

namespace ado {
class Recordset;
}

namespace TOVViewer {

class LeftPanel : public ViewerPart {
 public:
  using ViewerPart::ViewerPart;
  // The left panel: the modules the user may see with their folder trees, served from the
  // session's Menu while ModuleId is 0 and CacheObjects is on.
  web::Html BuildMenu();
  // The menu; with bCacheMenu only the permission tests and set-ups run, and the result is
  // the menu's opening and closing.
  web::Html BuildVerticalMenu(bool bCacheMenu);
  // Each appends the subfolders of folderIdx (at depth indentation + 1) to msMenu; `o` is the
  // permission object with the module's ProgramFolder, parentPermission the level of folderIdx.
  void TraverseNewsFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseRegistrationFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseDocumentFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseHandbookFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseEmployeeFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseRoleFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseQualificationFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseWordlistFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  void TraverseRequirementsFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission);
  web::Html BeginVertMenu();
  web::Html EndVertMenu();
  web::Html BeginVertMenuTopFolder(const QString& Name, const QString& desc, const QString& sURL,
                                   const QString& sImageName, const QString& sNamePostfix);
  web::Html EndVertMenuTopFolder();
  web::Html BeginVertMenuItem(const ado::Recordset& rs, int indentation, const QString& sURL, std::uint8_t bMark,
                              const QString& sImageName, const QString& sNamePostfix);
  web::Html EndVertMenuItem();
  // The module bar of navigation style 1; empty in style 0.
  web::Html BuildACMenu();
  // The root registration folder (True) or document folder (False); 0 when there is none.
  std::int32_t GetFolder(bool bRegistrationFolders);

  // The request's menu while it is built.
  web::Html& msMenu = rq_.menu;
};

}  // namespace TOVViewer
