// The main window's housekeeping commands: the operation log (clear, export, import), a user's
// password cleared, the database upgrade program, document files sent to the printer and the
// video pages of the help band.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/folders/frmselectfilepath.h"
#include "Source/Main/mainwindow/commandsteps.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/mainwindow/dispatch.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCHandbookDocument/HandbookDocument.h"
#include "client/common/members/TOVCLog/Folder.h"
#include "client/common/members/TOVCUser/User.h"
#include "client/common/members/template.h"
#include "platform/com/dispatch.h"

using GFUNC::gfuncGetText;
using namespace commands;

namespace {

namespace LogFolder = members::TOVCLog::Folder;
namespace Document = members::TOVCDocument::Document;

void tell(const QString& text, std::int16_t icon = GFUNC::Information) { GFUNC::gfuncMessageBox(text, GFUNC::Ok, {}, icon); }
QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// The log folder the command works on: the command object when it is one.
TOV::Obj logFolder(const frmMain& w) {
  QObject* o = w.mofuncGetCommandObject();
  if (!o || !com::has(o, LogFolder::ClearAllEvents)) return {};
  return TOV::Obj::borrowed(o);
}

// The log file of the folder in the chosen directory: the component writes it among the
// temporary files, and it is copied from there.
bool exportLog(frmMain& w, const TOV::Obj& folder) {
  frmSelectFilePath chooser(&w);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedPath().isEmpty()) return false;
  const QString name =
      safeBaseName(folder.get(members::most::entry::Name).toString()) + QStringLiteral("-") +
      QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
  const QString target = QDir(chooser.selectedPath()).filePath(name);
  if (QFileInfo::exists(target) && !confirmed(gfuncGetText(4230).arg(native(target)))) return false;
  QTemporaryDir work;
  const QString written = work.filePath(name);
  if (!work.isValid() || !attempt([&] { folder.call(LogFolder::Export, {written}); })) return false;
  // The old file goes only once the new one is there.
  const QString partial = target + QStringLiteral(".part");
  QFile::remove(partial);
  if (!QFile::copy(written, partial) || (QFileInfo::exists(target) && !QFile::remove(target)) ||
      !QFile::rename(partial, target)) {
    QFile::remove(partial);
    tell(gfuncGetText(4242).arg(native(target)), GFUNC::Error);
    return false;
  }
  tell(gfuncGetText(4357).arg(native(target)));
  return true;
}

// Hands a file to the printing system.
bool printFile(const QString& path) {
  const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
  if (!lp.isEmpty() && QProcess::startDetached(lp, {path})) return true;
  tell(gfuncGetText(4361).arg(native(path)), GFUNC::Warning);
  return false;
}

// The stored file of a document, checked to lie in the documents folder; empty after saying why.
QString documentFile(const TOV::Obj& doc) {
  const QString stored = doc.get(Document::DocumentFile).toString();
  if (stored.trimmed().isEmpty()) {
    tell(gfuncGetText(292).replace(u'%', doc.get(Document::Name).toString()), GFUNC::Warning);
    return {};
  }
  const QString path = GPROC::gfuncDocumentFilePath(stored);
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    tell(gfuncGetText(1760) + u' ' + stored, GFUNC::Warning);
    return {};
  }
  return path;
}

}  // namespace

void frmMain::mprocClearAllEvents() {
  const TOV::Obj folder = logFolder(*this);
  if (folder.isNothing()) return;
  const QString name = folder.get(members::most::entry::Name).toString();
  if (!confirmed(gfuncGetText(4356).arg(name))) return;
  // Yes exports first (and an export that does not happen keeps the entries), No clears at once.
  const std::int16_t first = GFUNC::gfuncMessageBox(gfuncGetText(4355), GFUNC::YesNoCancel, {}, GFUNC::Question);
  if (first == 0 || (first == 1 && !exportLog(*this, folder))) return;
  attempt([&] { folder.call(LogFolder::ClearAllEvents); });
  mprocRefresh(true);
}

void frmMain::mprocLogExport() {
  const TOV::Obj folder = logFolder(*this);
  if (!folder.isNothing()) exportLog(*this, folder);
}

void frmMain::mprocLogImport() {
  const TOV::Obj folder = logFolder(*this);
  if (folder.isNothing()) return;
  if (!TOV::logOn().CurrentUserIsAdmin) {
    tell(gfuncGetText(4358), GFUNC::Warning);
    return;
  }
  const QString path = chooseFile(this, gfuncGetText(4359), false);
  if (path.isEmpty()) return;
  // The component reads only files among its own; the chosen one is copied there first.
  QTemporaryDir work;
  const QString copy = work.filePath(QStringLiteral("import.log"));
  if (!work.isValid() || !QFile::copy(path, copy)) {
    tell(gfuncGetText(4242).arg(native(copy)), GFUNC::Error);
    return;
  }
  if (attempt([&] { folder.call(LogFolder::Import, {copy}); })) mprocRefreshRoot();
}

void frmMain::mprocClearUserPassword() {
  namespace User = members::TOVCUser::User;
  const std::vector<TOV::Obj> users = selectedObjects(*this);
  if (users.size() != 1 || !com::has(users.front().get(), User::PassWord)) return;
  const TOV::Obj& user = users.front();
  const QString name = user.get(members::most::entry::Name).toString();
  // The user then logs on without a password: asked first, No by default.
  if (GFUNC::gfuncMessageBox(gfuncGetText(4823).arg(name), GFUNC::YesNo, {}, GFUNC::Question, -1) != 1) return;
  if (!attempt([&] {
        user.put(User::PassWord, QString());
        user.put(User::PassWordDate, QDateTime(QDate::currentDate(), QTime(0, 0)));
        user.call(User::Save);
      }))
    return;
  tell(gfuncGetText(833).arg(name));
  mprocRefresh(true);
}

void frmMain::mprocUpgradeDatabase() {
  const QString program = QDir(TOV::installation().InstallationPath).filePath(QStringLiteral("bin/JXUpgrade"));
  if (!QFileInfo(program).isExecutable()) {
    tell(gfuncGetText(4360).arg(native(program)), GFUNC::Warning);
    return;
  }
  if (!QProcess::startDetached(program, {})) tell(gfuncGetText(4362).arg(native(program)), GFUNC::Error);
}

void frmMain::mprocDocumentPrint() {
  const std::vector<TOV::Obj> docs = selectedObjects(*this);
  if (docs.empty()) return;
  QString path;
  if (attempt([&] { path = documentFile(docs.front()); }) && !path.isEmpty()) printFile(path);
}

void frmMain::mprocPrintHandbook() {
  namespace Entry = members::TOVCHandbookDocument::HandbookDocument;
  for (const TOV::Obj& entry : selectedObjects(*this)) {
    TOV::Obj doc;
    QString path;
    if (!attempt([&] {
          doc = entry.owned(entry.get(Entry::Document));
          if (!doc.isNothing()) path = documentFile(doc);
        }))
      continue;
    if (!path.isEmpty() && !printFile(path)) break;
  }
}

void frmMain::mprocShowYouTubeVideo(const QString& sKey) {
  // A key is letters, digits, "-" and "_"; anything else would change the address.
  static const QRegularExpression key(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
  if (!key.match(sKey).hasMatch()) {
    tell(gfuncGetText(4363).arg(sKey), GFUNC::Warning);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  GPROC::openUrl(QUrl(QStringLiteral("https://www.youtube.com/watch?v=") + sKey));
  QApplication::restoreOverrideCursor();
}

// Housekeeping of the administrator, and the settings pages' Save.
std::span<const MainCommand> adminCommands() {
  static const MainCommand table[] = {
      {"ClearAllEvents", "mprocClearAllEvents", [](frmMain& w) { w.mprocClearAllEvents(); }},
      {"LogExport", "mprocLogExport", [](frmMain& w) { w.mprocLogExport(); }},
      {"LogImport", "mprocLogImport", [](frmMain& w) { w.mprocLogImport(); }},
      {"ClearUserPassword", "mprocClearUserPassword", [](frmMain& w) { w.mprocClearUserPassword(); }},
      {"DatabaseUpgrade", "mprocUpgradeDatabase", [](frmMain& w) { w.mprocUpgradeDatabase(); }},
      {"DocumentPrint", "mprocDocumentPrint", [](frmMain& w) { w.mprocDocumentPrint(); }},
      {"PrintHandbook", "mprocPrintHandbook", [](frmMain& w) { w.mprocPrintHandbook(); }},
      {"Save", "mprocSave", [](frmMain& w) { w.mprocSave(); }},
  };
  return table;
}
