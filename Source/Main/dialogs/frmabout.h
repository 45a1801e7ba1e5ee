// The About window: title, version and build of the program, two notices and a button that
// starts the system's information tool.
#pragma once

#include <QDialog>
#include <QStringList>

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* parent = nullptr);
  // Starts the first information tool found on the search path, else shows the message that
  // none is available. True when a tool was started.
  bool StartSysInfo();
  // The programs tried, in order.
  static QStringList systemInformationTools();
};
