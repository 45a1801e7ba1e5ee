// What the desktop tests share: a fixture installation with its configuration "Standard", the
// driver of modal dialogs, screenshots, and the test program's main (a QApplication).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "Source/Main/program/programstate.h"
#include "platform/settings/configuration.h"
#include "platform/testing/fixtures.h"

class frmMain;

namespace desktoptest {

// An installation laid out in a temporary folder (system databases, data database
// "Standard" on SQLite, bin/tov, the version file) with its configuration in its own
// settings/ folder: CurrentConfig Standard, Database Standard, Language en-us, User Admin.
class Installation {
 public:
  explicit Installation(const QString& version = QStringLiteral("1.0.0.0"));
  ~Installation();
  const QString& prefix() const { return prefix_; }
  QString programDir() const { return prefix_ + QStringLiteral("/bin"); }
  settings::Configuration configuration() const;
  // The lines of logs/jxdump.log.
  QStringList logLines() const;
  QString appConnectionString() const;
  // The program-wide values of a run on this installation whose log-in accepted the first
  // administrator (record number 1) for the database Standard, without the log-in window.
  void logOnAsAdmin() const;
  // Back to the process's first state: program-wide values, no main window.
  static void resetProgram();

 private:
  fixture::TempDir dir_;
  QString prefix_;
};

// The data database of the run logged on moved to `connectionString` on the server, made there
// with the data schema and nothing else (for a test or benchmark of lists on the server engine).
void useServerDataDatabase(const QString& connectionString);
// A documents folder of that name in the first documents folder of the data database logged on;
// its record number.
std::int32_t addDocumentFolder(const QString& name);

// The same for the installation at `prefix` (its configuration current already), on the data
// database that the configuration names (on its server when it has SQLServer 1).
void logOnAsAdmin(const QString& prefix);

// The configuration "Standard" in the settings folder of the installation at `prefix`, as
// scripts/install.sh writes it (Database Standard, Language en-us, User Admin), made current;
// the settings are read from that folder from now on.
void writeStandardConfiguration(const QString& prefix);

// A run of the program on the installation: Admin's password typed into the log-in window, the
// tip of the day closed, the main window shown at 1280 x 760; nothing when it did not start.
frmMain* logInThroughTheWindow(const Installation& inst);

// Runs `act` on the next modal dialog whose objectName is `name`, once it is shown.
void onModal(const QString& name, std::function<void(QWidget*)> act);
// Drops every handler that is still waiting (a fixture installation does so as it comes and goes).
void cancelModalHandlers();
// Answers every message box while it lives: keeps its text and icon kind and presses the
// button of that caption ("" closes the box as its close box does).
class MessageBoxes {
 public:
  explicit MessageBoxes(QString answer = {});
  ~MessageBoxes();
  QStringList texts;
  QList<int> icons;

 private:
  QString answer_;
  class QTimer* timer_;
};

// Fills a line edit or selects a combo box entry by object name; clicks a button by name.
void setText(QWidget* dialog, const QString& name, const QString& text);
void click(QWidget* dialog, const QString& name);
// The links and files the program asks to open are kept in `into` instead of opened, until
// stopOpeningUrls, after which nothing is opened at all.
void captureOpenedUrls(QList<QUrl>& into);
void stopOpeningUrls();
// Saves the window's picture to <build>/screenshots/<name>.png; returns the path.
QString saveScreenshot(QWidget* w, const QString& name);

// A program of this name put first on PATH while the object lives: it writes its arguments, one
// to a line, then "end", into a file (a mail program or printer the commands start).
class RecordingProgram {
 public:
  explicit RecordingProgram(const QString& name);
  ~RecordingProgram();
  // The arguments of the last complete run; empty while it has not run (or not finished).
  QStringList arguments() const;
  bool ran() const;

 private:
  fixture::TempDir dir_;
  QString log_;
  QByteArray oldPath_;
};

}  // namespace desktoptest
