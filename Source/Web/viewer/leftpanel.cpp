// The left panel (the modules the user may see and their folder trees, flat or as a tree, kept
// in this process while caching applies) and the module bar of navigation style 1.
#include "Source/Web/viewer/leftpanel.h"

#include "Source/Web/host/link.h"

#include <QStringBuilder>
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/menus.h"
#include "Source/Web/viewer/modules.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/common/members/TOVCNews/Folder.h"
#include "client/common/members/TOVCPermission/Permission.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
namespace Permission = members::TOVCPermission::Permission;
namespace NewsFolder = members::TOVCNews::Folder;
using web::Html;
using K = ViewerModule::Kind;

namespace {

// Values outside 0 to 255 become 0 instead of wrapping: a plain cast would turn 283 into 27, which
// is the number of the news module.
std::uint8_t asByte(qint64 n) { return n >= 0 && n <= 255 ? std::uint8_t(n) : 0; }

}  // namespace

// The menu is never read back from the session. It is built from the rights and folders as
// they stand, and kept in this process for the user while the counters of the folders, the
// rights and the news stand (the refresh of the top menu drops it).
web::Html LeftPanel::BuildMenu() {
  const auto app = ctx_.application();
  // The module is part of the key because, under a navigation style other than 0, the menu holds
  // that module alone. The bar between the two numbers keeps module 1 with user 23 apart from
  // module 12 with user 3.
  const QString key = m.keptKey("menu", session().text(sv::ModuleId) % u'|' % session().get(sv::UserId));
  if (std::optional<Html> kept = rq_.kept->menus.find(key, rq_.counters)) return *kept;
  // The counters are copied before the build. A change committed while the menu is being built
  // then leaves it filed under the older counters, and a request that reads the newer ones builds
  // it again.
  const Counters before = rq_.counters;
  Html menu = BuildVerticalMenu(false);
  // Only these three counters are compared on the next look-up, so a change that moves just
  // Documents or Records leaves the menu in use. News counts because the unread numbers are part
  // of the markup. When the counters are not sound, keep stores nothing and each request builds
  // its own menu.
  rq_.kept->menus.keep(key, before, Counters::Folders | Counters::Rights | Counters::News, menu, menu.size());
  return menu;
}

// rootFolder receives a maker of objects instead of an object, so whatever it needs is created
// through this request's TOVMain.
std::int32_t LeftPanel::GetFolder(bool bRegistrationFolders) {
  return rootFolder([this](const QString& progId) { return m.gofuncCreateObject(progId, {}); }, bRegistrationFolders);
}

namespace {

// A module that starts at zero is answered without creating any object. For the others, the flag
// passed to GetFolder is true only for RegistrationRoot.
std::int32_t startFolder(LeftPanel& t, const ViewerModule& m) {
  if (m.start == ViewerModule::Start::Zero) return 0;
  return t.GetFolder(m.start == ViewerModule::Start::RegistrationRoot);
}

// Registrations and valid documents open their root folder; the other modules their top level.
QString moduleLink(const ViewerModule& m, std::int32_t start, bool withModule) {
  // The folder number goes into the link even when it is 0. The left panel asks for the link
  // without the module number, the module bar with it.
  web::Link link(QStringLiteral("Online"), QString::number(start));
  if (withModule) link.append(Main::gfuncModuleParam(m.number));
  return link.append(Main::gfuncWebPageParam(QString::fromLatin1(m.page))).toString();
}

// Each call creates its own folder object and asks it for one count, so a news tree costs one such
// call per folder entered. Folder 0 is what the module's heading asks for.
std::int32_t unreadNews(TOVMain& t, std::int32_t folder) {
  std::unique_ptr<QObject> o = t.gofuncCreateObject(QLatin1String(NewsFolder::kProgId), {});
  com::put(need(o), NewsFolder::SeqNumber, folder);
  return com::call(o.get(), NewsFolder::GetNumberOfUnreadNews).toInt();
}

// The left panel's walk of one module below folderIdx, appending to the request's menu.
void traverseFolders(LeftPanel& t, TOVMain& main, std::uint8_t module, std::int32_t folderIdx, int indentation, QObject* o,
                     std::int32_t parentPermission) {
  // A module number that is not in the table adds nothing to the menu.
  const ViewerModule* m = viewerModule(module);
  if (!m) return;
  FolderWalk walk(*m, o, [&main](const QString& progId) { return main.gofuncCreateObject(progId, {}); });
  // Called for a folder before its end callback. Returning false leaves the folder out with no
  // markup written for it; returning true means that its item has been opened.
  const auto enter = [&](const WalkedFolder& f) {
    std::uint8_t mark = 0;
    QString icon;
    QString postfix;
    if (m->kind == K::News) {
      const std::int32_t unread = unreadNews(main, f.seqNumber);
      if (unread > 0) {
        mark = 2;
        postfix = QStringLiteral("(%1)").arg(unread);
      }
    } else if (m->kind == K::Registrations) {
      // "True" in any case, or exactly "1", counts as shown. Any other text, an empty one
      // included, counts as not shown.
      const bool shown = com::textOf(f.rs.value(QStringLiteral("ShowInViewer"))).compare(u"True", Qt::CaseInsensitive) == 0 ||
                         com::textOf(f.rs.value(QStringLiteral("ShowInViewer"))) == u"1";
      const std::int32_t type = com::longOf(f.rs.value(QStringLiteral("FolderType")));
      // How the two values combine: not shown with type 2 is left out; not shown with type 0
      // stays, with mark 1; shown with type 1 has neither mark nor icon; shown with type 2 gets
      // the icon and no mark; shown with any other type gets mark 1.
      if (!shown && type != 0) return false;
      if (shown && type == 2) icon = QStringLiteral("dynamic.ico");
      else if (!(shown && type == 1)) mark = 1;
    }
    const QString link = web::Link(QStringLiteral("Online"), QString::number(f.seqNumber))
                             .append(Main::gfuncWebPageParam(QString::fromLatin1(m->page)))
                             .toString();
    // The item goes straight into the member that BuildVerticalMenu is filling, so the order of
    // the walk is the order of the markup.
    t.msMenu += t.BeginVertMenuItem(f.rs, f.depth, link, mark, icon, postfix);
    return true;
  };
  walk.walk(folderIdx, indentation, parentPermission, enter, [&t] { t.msMenu += t.EndVertMenuItem(); });
}

}  // namespace

// The result grows in msMenu, which the first line starts afresh, so a second call does not append
// to the first menu. With bCacheMenu set, only the permission tests and the set-ups run, and the
// result is an empty menu frame.
web::Html LeftPanel::BuildVerticalMenu(bool bCacheMenu) {
  msMenu = BeginVertMenu();
  const auto app = ctx_.application();
  const std::uint8_t moduleId = asByte(session().get(sv::ModuleId));
  // Style 0 lists all modules, any other style only the session's. A style outside the byte range
  // also ends up as 0 here.
  const bool all = asByte(app->number(u"ViewerNavigationStyle"_s)) == 0;
  std::unique_ptr<QObject> permission = m.gofuncCreateObject(QLatin1String(Permission::kProgId), {});
  QObject* o = need(permission);
  // The connection and the user must be set before the first moduleEntryLevel. The same object
  // then serves every module and is handed on to the folder walks.
  com::put(o, Permission::ConnectionString, session().get(sv::ConnectionString));
  com::put(o, Permission::CurrentUser, qint32(session().get(sv::UserNo)));
  for (const ViewerModule& mod : viewerModules()) {
    if (!all && moduleId != mod.number) continue;
    // Level 0 means no entry for this user. Any other level is passed to the walk as the
    // permission of the parent of the top folders.
    const std::int32_t level = moduleEntryLevel(o, mod);
    if (level == 0 || (mod.toggle && !app->flag(QString::fromLatin1(mod.toggle)))) continue;
    // The set-ups come before the walk, whose folder objects work with the values they gave.
    // An entry object made earlier in this request already gave them.
    switch (mod.number) {
      case 27: m.entryObjects.setupOnce(m.entryObjects.goNewsApplication, &EntryObjects::SetupNews); break;
      case 99:
        m.entryObjects.setupOnce(m.entryObjects.goDocumentApplication, &EntryObjects::SetupDocuments);
        // This set-up takes two variables, so it is called directly, and the test for an existing
        // object does the work of setupOnce. Their values are not used here.
        if (!m.entryObjects.goDataAnalysisApplication) {
          std::int32_t folder = 0, dataStructure = 0;
          m.entryObjects.SetupDataAnalysis(folder, dataStructure);
        }
        break;
      // Modules 99, 21 and 22 share the document entry object, so in a menu of all modules the
      // first of them that is reached sets it up for the others.
      case 21: m.entryObjects.setupOnce(m.entryObjects.goDocumentApplication, &EntryObjects::SetupDocuments); break;
      case 22:
        m.entryObjects.setupOnce(m.entryObjects.goDocumentApplication, &EntryObjects::SetupDocuments);
        m.entryObjects.setupOnce(m.entryObjects.goHandbookApplication, &EntryObjects::SetupHandbooks);
        break;
      case 2: m.entryObjects.setupOnce(m.entryObjects.goUserApplication, &EntryObjects::SetupUsers); break;
      case 5: m.entryObjects.setupOnce(m.entryObjects.goRoleApplication, &EntryObjects::SetupRoles); break;
      case 11: m.entryObjects.setupOnce(m.entryObjects.goQualificationApplication, &EntryObjects::SetupQualifications); break;
      case 8: m.entryObjects.setupOnce(m.entryObjects.goWordlistApplication, &EntryObjects::SetupWordlist); break;
      case 14: m.entryObjects.setupOnce(m.entryObjects.goRequirementApplication, &EntryObjects::SetupRequirements); break;
      default: break;
    }
    if (bCacheMenu) continue;
    QString postfix;
    if (mod.kind == K::News) {
      const std::int32_t unread = unreadNews(m, 0);
      if (unread >= 1) postfix = QStringLiteral(" (%1)").arg(unread);
    }
    // The heading's link and the walk below it use the same start folder, so it is looked up once.
    const std::int32_t start = startFolder(*this, mod);
    msMenu += BeginVertMenuTopFolder(text(mod.caption), text(mod.status),
                                     moduleLink(mod, start, false), QString::fromLatin1(mod.icon), postfix);
    // The walk must run between the heading and its end, since it appends to msMenu by itself and
    // returns nothing.
    traverseFolders(*this, m, mod.number, start, 0, o, level);
    msMenu += EndVertMenuTopFolder();
  }
  msMenu += EndVertMenu();
  return msMenu;
}


// This and the methods after it fix the module number and append to msMenu as it stands: they
// neither clear it nor write the frame around it.
void LeftPanel::TraverseNewsFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission) {
  traverseFolders(*this, m, 27, folderIdx, indentation, o, parentPermission);
}
void LeftPanel::TraverseRegistrationFolders(std::int32_t folderIdx, int indentation, QObject* o,
                                          std::int32_t parentPermission) {
  traverseFolders(*this, m, 99, folderIdx, indentation, o, parentPermission);
}
void LeftPanel::TraverseDocumentFolders(std::int32_t folderIdx, int indentation, QObject* o,
                                      std::int32_t parentPermission) {
  traverseFolders(*this, m, 21, folderIdx, indentation, o, parentPermission);
}
void LeftPanel::TraverseHandbookFolders(std::int32_t folderIdx, int indentation, QObject* o,
                                      std::int32_t parentPermission) {
  traverseFolders(*this, m, 22, folderIdx, indentation, o, parentPermission);
}
void LeftPanel::TraverseEmployeeFolders(std::int32_t folderIdx, int indentation, QObject* o,
                                      std::int32_t parentPermission) {
  traverseFolders(*this, m, 2, folderIdx, indentation, o, parentPermission);
}
void LeftPanel::TraverseRoleFolders(std::int32_t folderIdx, int indentation, QObject* o, std::int32_t parentPermission) {
  traverseFolders(*this, m, 5, folderIdx, indentation, o, parentPermission);
}
void LeftPanel::TraverseQualificationFolders(std::int32_t folderIdx, int indentation, QObject* o,
                                           std::int32_t parentPermission) {
  traverseFolders(*this, m, 11, folderIdx, indentation, o, parentPermission);
}
void LeftPanel::TraverseWordlistFolders(std::int32_t folderIdx, int indentation, QObject* o,
                                      std::int32_t parentPermission) {
  traverseFolders(*this, m, 8, folderIdx, indentation, o, parentPermission);
}
void LeftPanel::TraverseRequirementsFolders(std::int32_t folderIdx, int indentation, QObject* o,
                                          std::int32_t parentPermission) {
  traverseFolders(*this, m, 14, folderIdx, indentation, o, parentPermission);
}

// ---------------------------------------------------------------- the two styles

namespace {
// Each begin and end method asks this anew. The setting has to stay the same during a build, or
// the end tags of one style would follow the items of the other.
bool treeMenu(const web::Application& app) { return app.flag(u"TreeMenu"_s); }
}  // namespace

web::Html LeftPanel::BeginVertMenu() {
  return treeMenu(*ctx_.application()) ? Menus::gfuncBeginTreeMenu() : Menus::gfuncBeginFlatMenu();
}

web::Html LeftPanel::EndVertMenu() {
  return treeMenu(*ctx_.application()) ? Menus::gfuncEndTreeMenu() : Menus::gfuncEndFlatMenu();
}

web::Html LeftPanel::BeginVertMenuTopFolder(const QString& Name, const QString& desc, const QString& sURL,
                                          const QString& sImageName, const QString& sNamePostfix) {
  return treeMenu(*ctx_.application()) ? Menus::gfuncTreeMenuTopFolder(Name, desc, sURL, sImageName, sNamePostfix)
                                       : Menus::gfuncFlatMenuTopFolder(Name, desc, sURL, sImageName, sNamePostfix);
}

web::Html LeftPanel::EndVertMenuTopFolder() {
  // The tree style closes a list and its item here; the flat style has nothing to close and adds
  // nothing.
  return treeMenu(*ctx_.application()) ? Html::lit("</ul></li>") : Html();
}

web::Html LeftPanel::BeginVertMenuItem(const ado::Recordset& rs, int indentation, const QString& sURL, std::uint8_t bMark,
                                     const QString& sImageName, const QString& sNamePostfix) {
  return treeMenu(*ctx_.application())
             ? Menus::gfuncTreeMenuItem(rs, indentation, sURL, bMark, sImageName, sNamePostfix)
             : Menus::gfuncFlatMenuItem(rs, indentation, sURL, bMark, sImageName, sNamePostfix);
}

web::Html LeftPanel::EndVertMenuItem() {
  return treeMenu(*ctx_.application()) ? Html::lit("</ul></li> <!-- EndVertMenuItem -->") : Html();
}

// ---------------------------------------------------------------- module bar

web::Html LeftPanel::BuildACMenu() {
  const auto app = ctx_.application();
  // Under style 0 the left panel already lists all modules, so the bar is empty.
  if (app->number(u"ViewerNavigationStyle"_s) == 0) return {};
  std::unique_ptr<QObject> permission = m.gofuncCreateObject(QLatin1String(Permission::kProgId), {});
  QObject* o = need(permission);
  com::put(o, Permission::ConnectionString, session().get(sv::ConnectionString));
  com::put(o, Permission::CurrentUser, qint32(session().get(sv::UserNo)));
  const std::uint8_t moduleId = asByte(session().get(sv::ModuleId));
  Html bar = Menus::gfuncBeginACMenuBar();
  for (const ViewerModule& mod : viewerModules()) {
    // The news entry is always there, without a permission test.
    if (mod.kind != K::News) {
      if (moduleEntryLevel(o, mod) == 0 || !app->flag(QString::fromLatin1(mod.toggle))) continue;
      // Added only after the tests have passed, so a module that is left out leaves no stray
      // separator.
      bar += Menus::gfuncMenuBarSeparator();
    }
    // The last argument tells whether this entry is the session's current module. The link carries
    // the module number, because the bar leads from one module to another.
    bar += Menus::gfuncACMenuBarItem(text(mod.barCaption), moduleLink(mod, startFolder(*this, mod), true),
                                     moduleId == mod.number);
  }
  return bar + Menus::gfuncEndACMenuBar() + Html::lit("<!-- END AC MENU -->");
}

}  // namespace TOVViewer
