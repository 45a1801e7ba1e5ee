// The splash window shown from before the log-in until the main window has loaded; it never
// takes input, and it steps aside while a modal window (the log-in, a message) is shown, so that
// it never covers one. One at a time, loaded and unloaded by the start-up.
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
  void followModalWindows();  // shown when asked for and no modal window is up
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool wanted_ = false;
};
