// The error numbers of the data layer and how they are raised.
#include "platform/ado/errors.h"

namespace ado::err {
namespace {

// The numbers that engines produce are raised as provider errors (vbObjectError + n).
bool isProviderNumber(std::int32_t n) {
  switch (n) {
    case Locked: case RequiredValue: case PermissionDenied: case SyntaxError: case ValueDoesNotFit:
    case RowDeleted: case IntegrityViolation: case RowChanged: case LogonFailed:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool is(const com::Error& e, std::int32_t n) {
  if (e.number() == n) return true;
  return n > 0 && n <= 0xFFFF && e.number() == com::vbObjectError + n;
}

com::Error make(std::int32_t n, const QString& description) {
  const std::int32_t number = isProviderNumber(n) ? com::vbObjectError + n : n;
  return com::Error(number, description, QStringLiteral("ado"));
}

void raise(std::int32_t n, const QString& description) { throw make(n, description); }

}  // namespace ado::err
