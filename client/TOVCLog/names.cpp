// Operation and object-type names of log entries.
#include "client/TOVCLog/names.h"

#include "client/common/errortext.h"

namespace TOVCLog {
namespace {

QString textOrNumber(const client::ClientValues& v, std::int32_t textNumber, std::int32_t shown) {
  return client::errorTextIfAny(v, 1000 + textNumber).value_or(QString::number(shown));
}

}  // namespace

QString operationName(const client::ClientValues& v, const com::Variant& operation) {
  if (com::isBlank(operation)) return {};
  const std::int32_t code = com::toLong(operation);
  return textOrNumber(v, 301 + code, code);
}

QString objectTypeName(const client::ClientValues& v, const com::Variant& objectType) {
  if (com::isBlank(objectType)) return {};
  const std::int32_t type = com::toLong(objectType);
  return textOrNumber(v, type == 55 || type == 56 ? 219 : 200 + type, type);
}

}  // namespace TOVCLog
