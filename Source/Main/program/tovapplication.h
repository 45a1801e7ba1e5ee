// The program's application object. Its notify() is the last wall: a failure that no command
// guard caught (a slot, an event handler) is logged and shown once the event has returned, and
// the program goes on. It owns the form designer's dialogs that the editor command layer opens,
// and passes them in while it lives.
#pragma once

#include <QApplication>

#include "Source/Main/editors/commands/editordialogs.h"

class TOVApplication : public QApplication {
  Q_OBJECT
 public:
  TOVApplication(int& argc, char** argv);
  ~TOVApplication() override;
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  // Only one message of the wall waits or shows at a time: a handler that fails on every paint
  // must not stack up boxes. The later failures are still logged.
  bool wallMessagePending_ = false;
  editors::EditorDialogs editorDialogs_;
};
