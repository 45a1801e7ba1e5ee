// The last wall of the event loop, and the editor dialogs the program passes in.
#include "Source/Main/program/tovapplication.h"

#include <QTimer>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/editors/commands/editortool.h"
#include "Source/Main/editors/designer/editordialogs.h"

TOVApplication::TOVApplication(int& argc, char** argv) : QApplication(argc, argv) {
  designer::gprocAddEditorDialogs(editorDialogs_);
  GPROC::gprocSetEditorDialogs(&editorDialogs_);
}

TOVApplication::~TOVApplication() { GPROC::gprocSetEditorDialogs(nullptr); }

bool TOVApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    const QString message = GFUNC::gfuncLogCurrentFailure(
        QStringLiteral("Event %1 of %2").arg(static_cast<int>(event->type())).arg(QString::fromLatin1(receiver->metaObject()->className())));
    if (wallMessagePending_) return false;
    wallMessagePending_ = true;
    // Shown once the failed event has returned: a modal box inside a paint or a key handler
    // would run a second event loop in the middle of it.
    QTimer::singleShot(0, this, [this, message] {
      GFUNC::gfuncMessageBox(message, GFUNC::Ok, {}, GFUNC::Error);
      wallMessagePending_ = false;
    });
    return false;
  }
}
