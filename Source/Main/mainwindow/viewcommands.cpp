// The view commands of the main window: the dialogs that shape the current list view, each
// followed by the view loaded again.
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/commandsteps.h"
#include "Source/Main/mainwindow/frmmain.h"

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
