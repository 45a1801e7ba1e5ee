// The main window's help commands: the maker's web pages and the documents of the help folder.
#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/mainwindow/dispatch.h"

// These members let the command table and Qt's meta-object system reach the free functions of the
// same names. The GPROC qualifier is essential: without it each call would find the member itself
// and recurse without end.
void frmMain::gprocOpenWebDocumentation() { GPROC::gprocOpenWebDocumentation(); }
void frmMain::gprocShowHelp() { GPROC::gprocShowHelp(); }
void frmMain::gprocOpenHomePage() { GPROC::gprocOpenHomePage(); }
void frmMain::gprocOpenWhatsNew() { GPROC::gprocOpenWhatsNew(); }
void frmMain::gprocOpenRegistrationScenario() { GPROC::gprocOpenRegistrationScenario(); }

// Needs the command bar to exist, as abMain_ is used unchecked once the address turns out to be
// empty.
void frmMain::mprocLockUnconfiguredWebHelp() {
  // Nothing opens an address that no setting gave.
  if (!GPROC::gfuncWebSiteAddress().isEmpty()) return;
  // The "%1" in the text is replaced by what gfuncWebSiteSetting returns, so the status tip can
  // point to the setting concerned.
  const QString help = GFUNC::gfuncGetText(1945).replace(QStringLiteral("%1"), GPROC::gfuncWebSiteSetting());
  // Just these three tools are locked; "WhatsNew" and "RegistrationScenario" keep their state.
  for (const char* name : {"Contents", "ProductHelp", "MakerWeb"}) {
    abMain_->lockDisabled(QLatin1String(name));
    // The lock goes by name, while the tip needs the action itself, which may be null.
    if (QAction* t = abMain_->tool(QLatin1String(name))) t->setStatusTip(help);
  }
}

// Help and the maker's pages.
std::span<const MainCommand> helpCommands() {
  static const MainCommand table[] = {
      {"Contents", "gprocOpenWebDocumentation", [](frmMain& w) { w.gprocOpenWebDocumentation(); }},
      {"ProductHelp", "gprocShowHelp", [](frmMain& w) { w.gprocShowHelp(); }},
      {"WhatsNew", "gprocOpenWhatsNew", [](frmMain& w) { w.gprocOpenWhatsNew(); }},
      {"RegistrationScenario", "gprocOpenRegistrationScenario", [](frmMain& w) { w.gprocOpenRegistrationScenario(); }},
      {"MakerWeb", "gprocOpenHomePage", [](frmMain& w) { w.gprocOpenHomePage(); }},
  };
  // The span refers to the static table, so callers may keep it.
  return table;
}
