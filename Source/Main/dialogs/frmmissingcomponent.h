// The window shown when something the user interface needs fails between the log-in and the
// shown main window: it names what failed, and closing it ends the program.
#pragma once

#include <QDialog>

class frmMissingComponent : public QDialog {
  Q_OBJECT
 public:
  explicit frmMissingComponent(const QString& failure, QWidget* parent = nullptr);
  // Shows the window modally for the failure's description.
  static void showFor(const QString& failure);
};
