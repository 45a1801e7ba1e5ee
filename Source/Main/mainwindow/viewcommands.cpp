// The view commands of the main window: the dialogs that shape the current list view, each
// followed by the view loaded again.
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/commandsteps.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/mainwindow/dispatch.h"

using commands::attempt;

void frmMain::mprocShowFields() {
  if (listPage_) attempt([&] { listPage_->mprocShowFields(); });
}

void frmMain::mprocDefineViews() {
  if (listPage_) attempt([&] { listPage_->mprocDefineViews(); });
}

void frmMain::mprocFormatColumns() {
  if (listPage_) attempt([&] { listPage_->mprocFormatColumns(); });
}

// The grid shows the new look at once; the view is not loaded again.
void frmMain::mprocFormatView() {
  if (listPage_) attempt([&] { listPage_->mprocFormatView(this); });
}

// The views of the list: shown fields, defining and formatting.
std::span<const MainCommand> viewCommands() {
  static const MainCommand table[] = {
      {"ShowFields", "mprocShowFields", [](frmMain& w) { w.mprocShowFields(); }},
      {"DefineViews", "mprocDefineViews", [](frmMain& w) { w.mprocDefineViews(); }},
      {"FormatColumns", "mprocFormatColumns", [](frmMain& w) { w.mprocFormatColumns(); }},
      {"FormatView", "mprocFormatView", [](frmMain& w) { w.mprocFormatView(); }},
  };
  return table;
}
