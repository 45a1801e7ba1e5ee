// The main window's own commands: the Word-template popup, the change of database, the start
// of the mail client and the word processor, and the refresh after its modal dialogs.
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/mainwindow/dispatch.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"

void frmMain::mprocPopulateTemplateMenu(const QString& bandName) {
  if (bandName != QLatin1String("NewWordDocTemplate")) return;
  abMain_->removeBandTools(bandName);
  const QPixmap picture = GPROC::gfuncResPicture(161);
  const QStringList files = QDir(TOV::installation().OfficeTemplatesPath).entryList({QStringLiteral("*.*")}, QDir::Files);
  int n = 1;
  for (const char* extension : {"dot", "dotx", "dotm"}) {
    for (const QString& file : files) {
      const int dot = file.lastIndexOf(u'.');
      if (dot < 0 || file.mid(dot + 1) != QLatin1String(extension) || file == QLatin1String("JXTemplate.dotm")) continue;
      // A name the folder listing cannot give (a separator in it) never becomes a command.
      if (file.contains(u'/') || file.contains(u'\\')) {
        GFUNC::gprocWriteLog(QStringLiteral("Template menu: %1 skipped").arg(file));
        continue;
      }
      try {
        const QString name = QStringLiteral("Template%1").arg(n);
        abMain_->removeTool(name);
        QAction* t = abMain_->addTool(4000 + n, name);
        t->setText(file);
        t->setProperty("caption", file);
        t->setData(file);
        if (!picture.isNull()) t->setIcon(QIcon(picture));
        if (const auto d = resolveTool(name, file); d && !d->built) abMain_->lockDisabled(name);
        abMain_->appendTool(bandName, name);
        ++n;
      } catch (const com::Error& e) {
        GFUNC::gprocWriteLog(QStringLiteral("Template menu: ") + e.description());
      }
    }
  }
  const CommandBar::Band* band = abMain_->band(bandName);
  if (band && band->tools.isEmpty()) abMain_->setBandVisible(bandName, false);
}

void frmMain::mprocDatabaseChanged(const QString& previousDatabase) {
  if (TOV::logOn().CurrentDatabaseName == previousDatabase) return;
  // The model, the pane and the start page are built again in every case, also while the start
  // page is shown: their folder objects belong to the database that was left.
  GPROC::gprocLoadProgramGroups();
  moCurrentProgram.reset();
  mprocSetupNavigationPanel();
  mprocConnectNavigation();
  mprocSetInitialProgram();
  mprocCollapseAll();
  mprocRefreshStartPage();
  UpdateStatusBarText(TOV::logOn().CurrentDatabaseName, QStringLiteral("Database"));
  UpdateStatusBarText(TOV::logOn().CurrentUserId, QStringLiteral("User"));
  setWindowTitle(QStringLiteral("Sorvani - ") + TOV::logOn().CurrentUserId);
}

bool frmMain::mprocShellExecute(const QString& sProgram) {
  struct Launch {
    const char* name;
    QStringList candidates;
    QStringList args;
  };
  static const Launch launches[] = {
      {"OUTLOOK.EXE", {QStringLiteral("thunderbird"), QStringLiteral("evolution")}, {}},
      {"word.exe", {QStringLiteral("libreoffice"), QStringLiteral("soffice")}, {QStringLiteral("--writer")}},
  };
  for (const Launch& l : launches) {
    if (sProgram != QLatin1String(l.name)) continue;
    for (const QString& candidate : l.candidates) {
      const QString path = QStandardPaths::findExecutable(candidate);
      if (!path.isEmpty() && QProcess::startDetached(path, l.args)) return true;
    }
    throw com::Error::runtime(429, QStringLiteral("No program found for %1").arg(sProgram));
  }
  GFUNC::gprocWriteLog(QStringLiteral("mprocShellExecute: %1 refused").arg(sProgram));
  return false;
}

int frmMain::mfuncShowModal(QDialog& dialog) {
  const int result = dialog.exec();
  mprocRefresh(true);
  return result;
}
