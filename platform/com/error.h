// The error type that every component raises, as COM components raise an HRESULT with a
// description and a source. Business codes are "vbObjectError plus a code" (signed 32-bit).
#pragma once

#include <QString>
#include <cstdint>
#include <exception>
#include <string>

namespace com {

// VB's vbObjectError: 0x80040000 as a signed 32-bit number.
inline constexpr std::int32_t vbObjectError = static_cast<std::int32_t>(0x80040000u);

// The VB run-time errors that the conversions and late binding raise.
namespace vb {
inline constexpr std::int32_t InvalidProcedureCall = 5;
inline constexpr std::int32_t Overflow = 6;
inline constexpr std::int32_t SubscriptOutOfRange = 9;
inline constexpr std::int32_t TypeMismatch = 13;
inline constexpr std::int32_t InvalidUseOfNull = 94;
inline constexpr std::int32_t CannotCreateObject = 429;
inline constexpr std::int32_t NotSupported = 438;
inline constexpr std::int32_t WrongArguments = 450;
inline constexpr std::int32_t DuplicateKey = 457;
}  // namespace vb

class Error : public std::exception {
 public:
  Error(std::int32_t number, QString description, QString source = {});

  // An error numbered vbObjectError + code, as the components raise their own codes.
  static Error object(std::int32_t code, QString description, QString source = {});
  // One of VB's own run-time errors, with VB's text for it when no description is given.
  static Error runtime(std::int32_t number, QString description = {});

  std::int32_t number() const { return number_; }
  const QString& description() const { return description_; }
  const QString& source() const { return source_; }

  // The business code: number minus vbObjectError when the number lies in the object
  // range (vbObjectError .. vbObjectError + 0xFFFF), otherwise the number itself.
  std::int32_t code() const;
  bool isObjectError() const;
  // The same error with its number lowered by vbObjectError ("re-raise the plain code").
  Error plain() const;
  Error withSource(QString source) const;

  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::int32_t number_;
  QString description_;
  QString source_;
  std::string what_;
};

// VB's own description of a run-time error number ("Type mismatch", ...), empty if unknown.
QString runtimeDescription(std::int32_t number);

}  // namespace com
