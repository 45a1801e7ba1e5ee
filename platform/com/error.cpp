// The error type of every component.
#include "platform/com/error.h"

namespace com {

Error::Error(std::int32_t number, QString description, QString source)
    : number_(number), description_(std::move(description)), source_(std::move(source)) {
  // Built once here, so that what() only hands out a stored pointer and can stay noexcept. It
  // reads the members, since the parameters have been moved from. Number 13 gives "Type mismatch
  // (13)"; the source is not part of the text.
  what_ = QStringLiteral("%1 (%2)").arg(description_).arg(number_).toStdString();
}

Error Error::object(std::int32_t code, QString description, QString source) {
  return Error(vbObjectError + code, std::move(description), std::move(source));
}

Error Error::runtime(std::int32_t number, QString description) {
  // A number that the table below does not know leaves the description empty.
  if (description.isEmpty()) description = runtimeDescription(number);
  return Error(number, std::move(description));
}

bool Error::isObjectError() const {
  // Both bounds are negative as signed numbers: the range runs from -2147221504 to -2147155969.
  const auto n = static_cast<std::int64_t>(number_);
  return n >= vbObjectError && n <= static_cast<std::int64_t>(vbObjectError) + 0xFFFF;
}

// -2147220499 gives 1005, while 13 lies outside the range and stays 13.
std::int32_t Error::code() const { return isObjectError() ? number_ - vbObjectError : number_; }

// Calling it on an error that is already plain changes nothing, because a code from 0 to 0xFFFF is
// outside the object range.
Error Error::plain() const { return Error(code(), description_, source_); }

Error Error::withSource(QString source) const { return Error(number_, description_, std::move(source)); }

QString runtimeDescription(std::int32_t number) {
  switch (number) {
    case vb::InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case vb::Overflow: return QStringLiteral("Overflow");
    case vb::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case vb::TypeMismatch: return QStringLiteral("Type mismatch");
    case vb::InvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    case vb::CannotCreateObject: return QStringLiteral("ActiveX component can't create object");
    case vb::NotSupported: return QStringLiteral("Object doesn't support this property or method");
    case vb::WrongArguments: return QStringLiteral("Wrong number of arguments or invalid property assignment");
    case vb::DuplicateKey: return QStringLiteral("This key is already associated with an element of this collection");
    default: return {};
  }
}

}  // namespace com
