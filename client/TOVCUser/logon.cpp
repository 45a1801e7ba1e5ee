// The log-on check's error rule, on 64-bit arithmetic so that the ranges are plain to read.
#include "client/TOVCUser/logon.h"

#include <limits>

#include "client/common/errortext.h"

namespace TOVCUser {
namespace {

// Renumbers a log-on failure in 64-bit steps: first the code above vbObjectError is split off and
// tried as a business code, then the plain number is shifted by vbObjectError.
constexpr std::int32_t kResourceNotFound = 326;

bool fits(qint64 n) {
  return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

com::Error logOnError(const client::ClientValues& v, const com::Error& e) {
  const qint64 n = e.number();
  const qint64 code = n > com::vbObjectError ? n - com::vbObjectError : 0;
  // With vbObjectError at -2147221504, an incoming 300000 gives 2147521504, past the 32-bit
  // maximum, so it ends here as 6.
  if (!fits(code)) return com::Error(com::vb::Overflow, e.description(), v.component());
  if (code >= 1000 && code <= 9999) {
    if (const auto text = client::errorTextIfAny(v, static_cast<std::int32_t>(code)))
      return com::Error::object(static_cast<std::int32_t>(code), *text, v.component());
    return com::Error(kResourceNotFound, e.description(), v.component());
  }
  const qint64 raised = n + com::vbObjectError;
  // 0x80004005 has code 0 and falls below the 32-bit minimum once shifted.
  if (!fits(raised)) return com::Error(com::vb::Overflow, e.description(), v.component());
  return com::Error(static_cast<std::int32_t>(raised), e.description(), e.source());
}

}  // namespace TOVCUser
