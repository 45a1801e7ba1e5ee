// The rights of the web viewer's pages over TOVCPermission.Permission.
#include "Source/Web/viewer/rights.h"

#include "Source/Web/host/webclass.h"
#include "Source/Web/viewer/freshness.h"
#include "Source/Web/viewer/modules.h"
#include "Source/Web/viewer/session.h"
#include "client/common/members/TOVCPermission/Permission.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

namespace web {

using namespace Qt::StringLiterals;
using TOVViewer::FolderWalk;
using TOVViewer::ViewerModule;
namespace Permission = members::TOVCPermission::Permission;

namespace {

// A new permission object on the request's component session, bound to the session's database and
// user, so the levels read through it are that user's. The caller owns it and must keep it alive
// for as long as a walk uses the raw pointer.
std::unique_ptr<QObject> permissionFor(Context& ctx, const ViewerModule& m) {
  std::unique_ptr<QObject> p = com::create(QLatin1String(Permission::kProgId), ctx.com);
  com::put(p.get(), Permission::ConnectionString, TOVViewer::ViewerSession(ctx.session).get(TOVViewer::sv::ConnectionString));
  com::put(p.get(), Permission::CurrentUser, qint32(TOVViewer::ViewerSession(ctx.session).get(TOVViewer::sv::UserNo)));
  return p;
}

}  // namespace

std::int32_t Rights::moduleLevel(std::uint8_t module) {
  const ViewerModule* m = TOVViewer::viewerModule(module);
  if (!m) return 0;
  // The temporary permission object lives until the end of this statement, so the raw pointer
  // holds for the call.
  return TOVViewer::moduleEntryLevel(permissionFor(ctx_, *m).get(), *m);
}

std::int32_t Rights::folderLevel(std::uint8_t module, std::int32_t folder) {
  const ViewerModule* m = TOVViewer::viewerModule(module);
  if (!m) return 0;
  // With the counters the walk of the whole tree is kept: every folder's level is in it.
  if (counters_ && counters_->sound) return folderLevels(module).value(folder, 0);
  std::unique_ptr<QObject> p = permissionFor(ctx_, *m);
  const std::int32_t level = TOVViewer::moduleEntryLevel(p.get(), *m);
  // No level on the module means none in its folders, so the tree is not read.
  if (level == 0) return 0;
  const FolderWalk::Make make = [this](const QString& progId) { return com::create(progId, ctx_.com); };
  std::int32_t start = 0;
  if (m->start != ViewerModule::Start::Zero) start = TOVViewer::rootFolder(make, m->start == ViewerModule::Start::RegistrationRoot);
  // The start folder and folder 0 take the module's level directly and need no walk.
  if (folder == 0 || folder == start) return level;
  // The module's entry object loads the folder schema its folder objects read with.
  com::get(com::create(QString::fromLatin1(m->applicationProgId), ctx_.com).get(), members::application::Views);
  // Down the tree until the folder is met; a hidden folder's subtree is never entered.
  std::int32_t found = 0;
  FolderWalk walk(*m, p.get(), make);
  walk.walk(start, 0, level,
            [&](const TOVViewer::WalkedFolder& f) {
              // Once the folder is found, any further one is turned away, so the level cannot be
              // overwritten.
              if (found != 0) return false;
              if (f.seqNumber == folder) found = f.level;
              return found == 0;
            },
            [] {});
  return found;
}

QHash<std::int32_t, std::int32_t> Rights::folderLevels(std::uint8_t module) {
  // Keeping needs the counters, a place to keep and sound counters; if one is missing, each call
  // walks the tree.
  if (!counters_ || !kept_ || !counters_->sound) return walkLevels(module);
  // The connection string is in the key because the same user number can occur in two databases.
  const QString key = u"levels|"_s + TOVViewer::ViewerSession(ctx_.session).get(TOVViewer::sv::ConnectionString) + u'|' + TOVViewer::ViewerSession(ctx_.session).text(TOVViewer::sv::UserNo) +
                      u'|' + QString::number(module);
  if (auto kept = kept_->levels.find(key, *counters_)) return *kept;
  QHash<std::int32_t, std::int32_t> levels = walkLevels(module);
  // An empty result is kept as well, so a refusal also stands until the folder or rights counters
  // move. The size is an estimate: 10 folders count as 64 + 160 = 224 bytes.
  kept_->levels.keep(key, *counters_, TOVViewer::Counters::Folders | TOVViewer::Counters::Rights, levels,
                               64 + levels.size() * 16);
  return levels;
}

QHash<std::int32_t, std::int32_t> Rights::walkLevels(std::uint8_t module) {
  QHash<std::int32_t, std::int32_t> levels;
  const ViewerModule* m = TOVViewer::viewerModule(module);
  if (!m) return levels;
  std::unique_ptr<QObject> p = permissionFor(ctx_, *m);
  const std::int32_t level = TOVViewer::moduleEntryLevel(p.get(), *m);
  // The empty table makes folderLevel's look-up fall back to 0 for whatever folder is asked.
  if (level == 0) return levels;
  const FolderWalk::Make make = [this](const QString& progId) { return com::create(progId, ctx_.com); };
  std::int32_t start = 0;
  if (m->start != ViewerModule::Start::Zero) start = TOVViewer::rootFolder(make, m->start == ViewerModule::Start::RegistrationRoot);
  // Both are entered by hand, to match what folderLevel answers without a walk. When the start is
  // folder 0, the second insert only writes the same value again.
  levels.insert(0, level);
  levels.insert(start, level);
  // Read for its effect on the folder objects, not for its value, so it has to come before the
  // walk.
  com::get(com::create(QString::fromLatin1(m->applicationProgId), ctx_.com).get(), members::application::Views);
  FolderWalk walk(*m, p.get(), make);
  walk.walk(start, 0, level,
            [&](const TOVViewer::WalkedFolder& f) {
              // Accepts each folder it is shown, unlike the visitor in folderLevel, because the
              // whole visible tree is wanted.
              levels.insert(f.seqNumber, f.level);
              return true;
            },
            [] {});
  return levels;
}

}  // namespace web
