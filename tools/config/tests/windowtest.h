// What the tests of the configuration utility and the launcher share: the answering of modal
// dialogs and message boxes, screenshots, and the test program's main (a QApplication).
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <ostream>

class QTimer;

namespace windowtest {

// Answers every message box while it lives with its OK button, keeping its text and title.
class MessageBoxes {
 public:
  MessageBoxes();
  ~MessageBoxes();
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;
  QStringList texts;
  QStringList titles;

 private:
  QTimer* timer_;
};

// Runs `act` on the next modal dialog whose objectName is `name`, once it is shown.
void onModal(const QString& name, std::function<void(QWidget*)> act);

// Saves the window's picture to <build>/screenshots/<name>.png; returns the path.
QString saveScreenshot(QWidget* w, const QString& name);

}  // namespace windowtest

// Texts as the test messages show them.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
