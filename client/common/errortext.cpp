// Text lookup in the shared client string table, and the one table of error rules.
#include "client/common/errortext.h"

#include "platform/text/languages.h"
#include "platform/text/stringtable.h"

namespace client {
namespace {

const QString kTable = QStringLiteral("client");

int offsetOf(const ClientValues& v) {
  const auto id = v.languageId();
  return text::isLanguageOffset(id) ? id : text::English;
}

}  // namespace

std::optional<QString> errorTextIfAny(const ClientValues& v, std::int32_t code) {
  // Widened to 64 bits first, so that a code near the lowest 32-bit value cannot overflow; 1003
  // looks up text 3, and 999 gives nothing.
  const qint64 number = static_cast<qint64>(code) - 1000;
  if (number < 0 || number >= text::kBlockSize) return std::nullopt;
  try {
    return text::get(kTable, offsetOf(v), static_cast<int>(number));
  } catch (const com::Error& e) {
    // Only a missing text becomes nothing; any other lookup error leaves through translate and
    // replaces the error being translated.
    if (e.number() == text::kMissingText) return std::nullopt;
    throw;
  }
}

QString errorText(const ClientValues& v, std::int32_t code) {
  return text::get(kTable, offsetOf(v), code - 1000);
}

void raiseOwn(const ClientValues& v, std::int32_t code) {
  throw com::Error::object(code, errorText(v, code), v.component());
}

void raiseOwn(const ClientValues& v, std::int32_t code, const QString& detail) {
  throw com::Error::object(code, errorText(v, code) + QStringLiteral(" (") + detail + u')', v.component());
}

ErrorRule ErrorRule::with(std::int32_t number, std::int32_t code) const {
  // Works on a copy, so the rule it is called on keeps its own mappings.
  ErrorRule r = *this;
  r.mappings.emplace_back(number, code);
  return r;
}

namespace rules {
// restoreServerNumbers keeps its default, false, in all four rules here.
ErrorRule save() { return ErrorRule{{{3219, 1003}, {3361, 1004}, {3631, 1008}}, false}; }
ErrorRule folderSave() { return save().with(3617, 1029); }
ErrorRule folderDelete() { return ErrorRule{{}, true}; }
ErrorRule textsOnly() { return ErrorRule{}; }
}  // namespace rules

com::Error translate(const ClientValues& v, const ErrorRule& rule, const com::Error& e) {
  std::int32_t c = 0;
  // There is no early exit: if a number is listed twice, the later mapping wins.
  for (const auto& [number, code] : rule.mappings)
    if (e.number() == number) c = code;
  // A mapping goes before the error's own code; a plain number without a mapping leaves c at 0,
  // even if it lies between 1000 and 9999.
  if (c == 0 && e.isObjectError()) c = e.code();
  const auto restored = [&] {
    // With restoring on, an unmapped plain 3617 (0x0E21) goes back as 0x80040E21; numbers beyond
    // 16 bits stay as they are.
    if (!rule.restoreServerNumbers || e.isObjectError() || e.number() <= 0 || e.number() > 0xFFFF) return e;
    return com::Error::object(e.number(), e.description(), e.source());
  };
  // Also the way out for c == 0, where no code was found.
  if (c < 1000 || c > 9999) return restored();
  const auto t = errorTextIfAny(v, c);
  if (!t) return restored();
  if (rule.plainForm) return com::Error(c, *t, v.component());
  return com::Error::object(c, *t, v.component());
}

}  // namespace client
