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
  // 55 and 56 are both registration folders; 52, a row of a handbook's reading list, is the
  // handbook's entry of a document (text 252 is a column title, "Submitted by").
  const std::int32_t text = type == 55 || type == 56 ? 219 : type == 52 ? 224 : 200 + type;
  return textOrNumber(v, text, type);
}

}  // namespace TOVCLog
