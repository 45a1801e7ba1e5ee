// The command guard: a failure is logged and shown, and the window carries on.
#include "Source/Main/core/errorguard.h"

#include <exception>

#include "Source/Main/core/gfunc.h"
#include "platform/com/error.h"

namespace GFUNC {

namespace {

struct Failure {
  std::int32_t number = 0;
  QString description;
  QString source;
};

// The failure being handled (inside a catch block), whatever its type.
Failure currentFailure() {
  try {
    throw;
  } catch (const com::Error& e) {
    return {e.number(), e.description(), e.source()};
  } catch (const std::exception& e) {
    return {0, QString::fromUtf8(e.what()), {}};
  } catch (...) {
    return Failure{0, QStringLiteral("Unknown failure"), {}};
  }
}

void writeFailure(const QString& where, const Failure& f) {
  QString line = where + QStringLiteral(": error ") + QString::number(f.number) + QStringLiteral(": ") + f.description;
  if (!f.source.isEmpty()) line += QStringLiteral(" (") + f.source + u')';
  gprocWriteLog(line);
}

void showFailure(const Failure& f) { gfuncMessageBox(gfuncErrorMessage(f.number, f.description), Ok, {}, Error); }

}  // namespace

QString gfuncErrorMessage(std::int32_t number, const QString& description) {
  return description + QStringLiteral("\n\n") + gfuncGetText(1880).arg(number);
}

bool gfuncRunCommand(const QString& where, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (...) {
    const Failure f = currentFailure();
    writeFailure(where, f);
    showFailure(f);
    return false;
  }
}

void gprocReportError(const QString& where, const com::Error& e, bool show) {
  const Failure f{e.number(), e.description(), e.source()};
  writeFailure(where, f);
  if (show) showFailure(f);
}

bool gfuncIsMissing(const com::Error& e) {
  // 438: no such member; 91: no such property in a bag (or no object); 94: a Null read as a value.
  return e.number() == com::vb::NotSupported || e.number() == 91 || e.number() == com::vb::InvalidUseOfNull;
}

void gprocLogUnlessMissing(const QString& where, const com::Error& e) {
  if (!gfuncIsMissing(e)) gprocReportError(where, e, false);
}

QString gfuncLogCurrentFailure(const QString& where) {
  const Failure f = currentFailure();
  writeFailure(where, f);
  return gfuncErrorMessage(f.number, f.description);
}

}  // namespace GFUNC
