// The program's application object. Its notify() is the last wall: a failure that no command
// guard caught (a slot, an event handler) is logged and shown once the event has returned, and
// the program goes on.
#pragma once

#include <QApplication>

class TOVApplication : public QApplication {
  Q_OBJECT
 public:
  TOVApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  // Only one message of the wall waits or shows at a time: a handler that fails on every paint
  // must not stack up boxes. The later failures are still logged.
  bool wallMessagePending_ = false;
};
