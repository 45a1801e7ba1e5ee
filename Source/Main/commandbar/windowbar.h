// The command bar of a dialog window: a main-window host inside the dialog carries the bar above
// the dialog's contents, and the bar is loaded from the tool and band tables like the main window's.
#pragma once

#include <QString>
#include <functional>

#include "Source/Main/commandbar/commandbar.h"

namespace GPROC {

// The bands a window shows: "-" lists of band numbers.
struct WindowBands {
  QString menuBars, toolBands;
};

// Lays the dialog out as a host of a command bar with contents below it; returns the bar.
CommandBar* gfuncHostCommandBar(QWidget* dialog, QWidget* contents, const QString& barName);
// Loads every tool, then the bands, and locks disabled each tool that neither opens a band nor
// has a procedure of the window (runs). Every band starts hidden. A failure of the tables is
// logged: the window then works without its bar. With hideIdle (a window whose tools never
// change what they run) those tools are hidden as well, and so is a tool that opens a band
// left with no tool shown: the window offers only what it does.
void gprocLoadWindowBar(CommandBar& bar, bool bEnabledAsStored, const std::function<bool(const QString&)>& runs,
                        bool hideIdle = false);
// Hides the bands shown so far, shows the wanted ones and remembers them as shown; with
// anyFormat the bands of the HTML format too.
void gprocShowWindowBands(CommandBar& bar, WindowBands& shown, const WindowBands& wanted, bool anyFormat = false);

}  // namespace GPROC
