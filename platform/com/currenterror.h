// The failure being handled, whatever its type, as an Error: for the one line that a catch
// block writes about what it gave up.
#pragma once

#include <QString>
#include <exception>

#include "platform/com/error.h"

namespace com {

// Call it inside a catch block only. A failure that is no std::exception becomes error 51
// (VB's "Internal error").
inline Error currentError() {
  try {
    throw;
  } catch (const Error& e) {
    return e;
  } catch (const std::exception& e) {
    return Error(51, QString::fromLocal8Bit(e.what()));
  } catch (...) {
    return Error(51, QStringLiteral("a failure that is no exception"));
  }
}

}  // namespace com
