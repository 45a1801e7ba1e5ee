// Runs a program from an argument vector (no shell), feeds it its standard input, and waits
// a bounded time; a program still running then is killed with its process group.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>

namespace mail {

struct ProcessResult {
  QString startError;          // set when the program could not be started
  bool timedOut = false;       // killed at the deadline
  bool inputComplete = false;  // the program read all of its input
  int exitCode = -1;           // when it exited normally
  int signal = 0;              // when a signal ended it
  QByteArray output;           // standard output and error, the first few kilobytes
};

ProcessResult runProcess(const QString& program, const QStringList& arguments, const QByteArray& input,
                         std::chrono::milliseconds timeout);

}  // namespace mail
