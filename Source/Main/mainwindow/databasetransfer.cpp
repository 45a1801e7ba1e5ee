// The main window's commands that move a database's data folder out to a chosen place or in from
// one, mail its data file to support, and empty the handbook. Names pass the database-name rule
// and every path stays inside the data folder.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "Source/Main/core/gapi.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/dialogs/mailing.h"
#include "Source/Main/folders/frmselectfilepath.h"
#include "Source/Main/mainwindow/commandsteps.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "client/common/members/TOVCHandbookDocument/Folder.h"
#include "client/common/members/template.h"
#include "platform/com/dispatch.h"
#include "platform/schema/installation.h"

using GFUNC::gfuncGetText;
using namespace commands;

namespace {

// The machine setting naming where support receives databases sent for inspection.
constexpr char kSupportMailAddress[] = "SupportMailAddress";

void tell(const QString& text, std::int16_t icon = GFUNC::Information) { GFUNC::gfuncMessageBox(text, GFUNC::Ok, {}, icon); }
QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// The name of the one selected database, checked; empty after saying why.
QString selectedDatabase(const frmMain& w) {
  const std::vector<TOV::Obj> rows = selectedObjects(w);
  if (rows.size() != 1) return {};
  const QString name = rows.front().get(members::most::entry::Name).toString();
  if (!schema::isValidDatabaseName(name)) {
    tell(gfuncGetText(4365).arg(name), GFUNC::Warning);
    return {};
  }
  return name;
}

QString dataFolderOf(const QString& name) { return QDir(TOV::installation().DataPath).filePath(name); }

// The chosen directory of the path chooser, empty when cancelled.
QString chosenDirectory(frmMain& w) {
  frmSelectFilePath chooser(&w);
  if (chooser.exec() != QDialog::Accepted) return {};
  return chooser.selectedPath();
}

// Puts the folder `fresh` in the place of `target` (after asking when one is there): the old
// one goes only once the new one has its name.
bool replaceFolder(const QString& fresh, const QString& target) {
  const QString old = target + QStringLiteral(".replaced");
  if (QFileInfo::exists(target)) {
    if (!confirmed(gfuncGetText(4368).arg(native(target)))) return false;
    QDir(old).removeRecursively();
    if (!QDir().rename(target, old)) {
      tell(gfuncGetText(4242).arg(native(target)), GFUNC::Error);
      return false;
    }
  }
  if (!QDir().rename(fresh, target)) {
    QDir().rename(old, target);
    tell(gfuncGetText(4242).arg(native(target)), GFUNC::Error);
    return false;
  }
  QDir(old).removeRecursively();
  return true;
}

// Copies a folder tree to `to` (which must not exist yet) under a temporary name, then puts
// it in place; a link anywhere in the tree refuses the whole copy.
bool copyFolderInto(const QString& from, const QString& to) {
  const QString error = commands::copyFolderTree(from, to + QStringLiteral(".copying"));
  if (!error.isEmpty()) {
    QDir(to + QStringLiteral(".copying")).removeRecursively();
    tell(error, GFUNC::Error);
    return false;
  }
  if (replaceFolder(to + QStringLiteral(".copying"), to)) return true;
  QDir(to + QStringLiteral(".copying")).removeRecursively();
  return false;
}

}  // namespace

namespace commands {

QString copyFolderTree(const QString& from, const QString& to) {
  const QFileInfo root(from);
  if (!root.isDir() || root.isSymLink()) return gfuncGetText(4366).arg(native(from));
  for (QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
       it.hasNext();) {
    const QFileInfo entry(it.next());
    if (entry.isSymLink()) return gfuncGetText(4367).arg(native(entry.filePath()));
  }
  if (!QDir().mkpath(to)) return gfuncGetText(4242).arg(native(to));
  for (QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QFileInfo entry(it.next());
    const QString target = QDir(to).filePath(QDir(from).relativeFilePath(entry.filePath()));
    const bool ok = entry.isDir() ? QDir().mkpath(target) : QFile::copy(entry.filePath(), target);
    if (!ok) return gfuncGetText(4242).arg(native(target));
  }
  return {};
}

}  // namespace commands

void frmMain::mprocExportDatabase() {
  const QString name = selectedDatabase(*this);
  if (name.isEmpty()) return;
  const QString place = chosenDirectory(*this);
  if (place.isEmpty()) return;
  const QString target = QDir(place).filePath(name);
  const QString from = QFileInfo(dataFolderOf(name)).canonicalFilePath();
  const QString into = QFileInfo(place).canonicalFilePath();
  if (!from.isEmpty() && (into == from || into.startsWith(from + u'/'))) {
    tell(gfuncGetText(4373).arg(native(place)), GFUNC::Warning);
    return;
  }
  if (copyFolderInto(dataFolderOf(name), target)) tell(gfuncGetText(4369).arg(name, native(target)));
}

void frmMain::mprocImportDatabase() {
  const QString source = chosenDirectory(*this);
  if (source.isEmpty()) return;
  // The folder chosen is the database's folder; its name is the database's.
  const QString name = QFileInfo(QDir::cleanPath(source)).fileName();
  if (!schema::isValidDatabaseName(name)) {
    tell(gfuncGetText(4365).arg(name), GFUNC::Warning);
    return;
  }
  if (QDir::cleanPath(QFileInfo(source).canonicalFilePath()) == QDir::cleanPath(QFileInfo(dataFolderOf(name)).canonicalFilePath()))
    return;
  if (copyFolderInto(source, dataFolderOf(name))) {
    tell(gfuncGetText(4370).arg(name));
    mprocRefresh(true);
  }
}

void frmMain::mprocSendDatabase() {
  const QString name = selectedDatabase(*this);
  if (name.isEmpty()) return;
  const QString file = QDir(dataFolderOf(name))
                           .filePath(QLatin1String(schema::kDatabaseFolder) + u'/' + schema::fileName(schema::Kind::Data));
  if (!QFileInfo(file).isFile()) {
    tell(gfuncGetText(4371).arg(name), GFUNC::Warning);
    return;
  }
  const QString address = gAPI::gfuncQueryValue(gAPI::baseKey(), QLatin1String(kSupportMailAddress)).trimmed();
  // Handed to the mail program as an argument: never one that reads as an option.
  if (address.isEmpty() || address.startsWith(u'-') || !address.contains(u'@')) {
    tell(gfuncGetText(4374).arg(QLatin1String(kSupportMailAddress)), GFUNC::Warning);
    return;
  }
  // The file holds every record of the database, the users' among them.
  if (GFUNC::gfuncMessageBox(gfuncGetText(4372).arg(name), GFUNC::YesNo, {}, GFUNC::Warning) != 1) return;
  GFUNC::gfuncStartMailProgram({QStringLiteral("--utf8"), QStringLiteral("--subject"),
                                QStringLiteral("Sorvani database ") + name, QStringLiteral("--attach"), file,
                                address});
}

void frmMain::mprocEmptyHandbook() {
  namespace Handbook = members::TOVCHandbookDocument::Folder;
  QObject* folder = mofuncGetCommandObject();
  if (!folder || !com::has(folder, Handbook::EmptyFolder)) return;
  const QString name = com::get(folder, members::most::entry::Name).toString();
  if (!confirmed(gfuncGetText(4364).arg(name))) return;
  attempt([&] { com::call(folder, Handbook::EmptyFolder); });
  mprocRefresh(true);
}
