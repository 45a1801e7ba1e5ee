// The main window's database and settings commands: a new database, the choice of another one
// and the user options.
#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/program.h"
#include "Source/Main/folders/frmadddatabase.h"
#include "Source/Main/folders/frmdatabases.h"
#include "Source/Main/folders/frmoptions.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/mainwindow/dispatch.h"
#include "client/common/members/template.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

void frmMain::mprocAddDatabase() {
  // The new row goes into the catalogue folder shown, the top when the databases are not.
  std::int32_t folder = 0;
  if (moCurrentProgram && moCurrentProgram->FolderProgId.startsWith(QLatin1String("TOVCDatabase.")))
    if (QObject* current = mofuncGetCommandObject()) try {
        folder = com::longOf(com::get(current, members::folder::SeqNumber));
      } catch (const com::Error& e) {
        GFUNC::gprocLogUnlessMissing(QStringLiteral("mprocAddDatabase"), e);
        folder = 0;  // a root without a number of its own
      }
  {
    frmAddDatabase dialog(this);
    dialog.mprocSetFolder(folder);
    dialog.exec();
  }
  // The databases' list shows the new row at once.
  mprocRefresh(true);
}

void frmMain::mprocSelectDatabase() {
  const QString before = TOV::logOn().CurrentDatabaseName;
  {
    frmDatabases dialog(this);
    dialog.mprocSetCurrentDB(before);
    dialog.exec();
  }
  mprocDatabaseChanged(before);
}

void frmMain::mprocShowOptions() {
  frmOptions dialog(this, this);
  dialog.exec();
}

// The databases: new, choosing, the user's options, and their transfer.
std::span<const MainCommand> databaseCommands() {
  static const MainCommand table[] = {
      {"NewDatabase", "mprocAddDatabase", [](frmMain& w) { w.mprocAddDatabase(); }},
      {"SelectDatabase", "mprocSelectDatabase", [](frmMain& w) { w.mprocSelectDatabase(); }},
      {"Database", "mprocSelectDatabase", [](frmMain& w) { w.mprocSelectDatabase(); }},
      {"Options", "mprocShowOptions", [](frmMain& w) { w.mprocShowOptions(); }},
      {"SendDatabase", "mprocSendDatabase", [](frmMain& w) { w.mprocSendDatabase(); }},
      {"DatabaseExport", "mprocExportDatabase", [](frmMain& w) { w.mprocExportDatabase(); }},
      {"DatabaseImport", "mprocImportDatabase", [](frmMain& w) { w.mprocImportDatabase(); }},
      {"EmptyHandbook", "mprocEmptyHandbook", [](frmMain& w) { w.mprocEmptyHandbook(); }},
  };
  return table;
}
