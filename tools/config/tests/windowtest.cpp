// Modal dialogs answered from timers, screenshots, and the main of the test programs.
#include "tools/config/tests/windowtest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <list>
#include <utility>

namespace windowtest {
namespace {

// Answers a test's dialogs from 10 ms timers, because a modal dialog's exec() holds up the test's
// own code until the dialog closes. Handlers given to onModal wait in one list, and a shared timer
// looks there for the name of the active modal dialog. MessageBoxes has a timer of its own, so it
// can answer a box that opens while a handler is still running.
struct Waiting {
  QString name;
  std::function<void(QWidget*)> act;
};

std::list<Waiting>& waiting() {
  static std::list<Waiting> w;
  return w;
}

// One timer serves the waiting handlers; a handler runs once, outside any other.
void serveWaiting() {
  static QTimer* timer = nullptr;
  static bool running = false;
  if (timer) return;
  timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [] {
    if (running) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    for (auto it = waiting().begin(); it != waiting().end(); ++it) {
      if (it->name != modal->objectName()) continue;
      // The handler is moved out and its entry erased before the call, because the handler may
      // itself add to the list. Two handlers of one name run in the order they were given, one per
      // tick.
      auto act = std::move(it->act);
      waiting().erase(it);
      running = true;
      act(modal);
      running = false;
      return;
    }
  });
  timer->start();
}

}  // namespace

MessageBoxes::MessageBoxes() : timer_(new QTimer) {
  timer_->setInterval(10);
  QObject::connect(timer_, &QTimer::timeout, [this] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible() || box->property("answered").toBool()) continue;
      // Marked before the click, so that a box still visible at the next tick is not recorded
      // twice.
      box->setProperty("answered", true);
      texts << box->text();
      titles << box->windowTitle();
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      if (ok) ok->click();
      else box->reject();
    }
  });
  timer_->start();
}

MessageBoxes::~MessageBoxes() { delete timer_; }

void onModal(const QString& name, std::function<void(QWidget*)> act) {
  serveWaiting();
  waiting().push_back({name, std::move(act)});
}

QString saveScreenshot(QWidget* w, const QString& name) {
  const QString dir = QStringLiteral(SORVANI_SCREENSHOT_DIR);
  QDir().mkpath(dir);
  const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
  w->grab().save(path);
  return path;
}

}  // namespace windowtest

int main(int argc, char** argv) {
  // QApplication comes first: it takes Qt's own options out of argc and argv before GoogleTest
  // reads the rest.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
