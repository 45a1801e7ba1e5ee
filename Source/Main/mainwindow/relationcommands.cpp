// The main window's commands that open the rights editor and the relationship editor on the
// current node or the selected object.
#include "Source/Main/folders/frmrights.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/frmmain.h"

void frmMain::mprocPermissions() {
  QObject* group = mofuncGetCommandObject();
  if (!group) return;
  frmRights rights(this);
  rights.mprocSetObject(group);
  rights.exec();
}
