// The one guard of everything a user starts: whatever a command raises is shown in the message
// box with its number and description, written to jxdump.log, and the window carries on.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/com/error.h"

namespace GFUNC {

// Runs the command; false when it raised. The failure has then been shown and logged under
// `where` (the command's name), and nothing is raised further.
bool gfuncRunCommand(const QString& where, const std::function<void()>& command);

// A failure caught elsewhere: written to jxdump.log under `where`, and shown when a user acted.
void gprocReportError(const QString& where, const com::Error& e, bool show = true);
// A step whose failure only leaves its value as it was: a missing member (438) or a missing
// value passes silently, anything else is written to jxdump.log.
void gprocLogUnlessMissing(const QString& where, const com::Error& e);
bool gfuncIsMissing(const com::Error& e);

// Runs one step whose failure leaves its value unchanged: a missing member or value passes, any
// other failure is written to jxdump.log and its description kept in `failure` (the first one).
template <typename F>
void gprocLoggingErrors(const QString& where, F&& step, QString* failure = nullptr);

// The failure being handled (call it inside a catch block), written to jxdump.log under
// `where`; returns the message box's text of it, for the caller to show when it may.
QString gfuncLogCurrentFailure(const QString& where);

// The message box's text of a failure: the description, then its number.
QString gfuncErrorMessage(std::int32_t number, const QString& description);

template <typename F>
void gprocLoggingErrors(const QString& where, F&& step, QString* failure) {
  try {
    step();
  } catch (const com::Error& e) {
    gprocLogUnlessMissing(where, e);
    if (failure && failure->isEmpty() && !gfuncIsMissing(e)) *failure = e.description();
  }
}

}  // namespace GFUNC
