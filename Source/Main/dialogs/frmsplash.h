// The splash window shown from before the log-in until the main window has loaded; it never
// takes input. One at a time, loaded and unloaded by the start-up.
#pragma once

#include <QWidget>

class frmSplash : public QWidget {
  Q_OBJECT
 public:
  static void load();
  static void show();
  static void unload();
  static frmSplash* current();

 private:
  frmSplash();
};
