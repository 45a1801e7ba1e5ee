// The client components' error texts and the rules by which they raise their own codes and pass
// on the errors of their servers: one table of database mappings, one text lookup.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "client/common/values.h"
#include "platform/com/error.h"

namespace client {

// The text of an own code (1000 to 9999; text number code - 1000) in the component's language.
// A language offset that is no language, or a text missing in it, gives English for that text
// alone; LanguageId never changes. Raises the string table's 326 when English lacks it too.
QString errorText(const ClientValues& v, std::int32_t code);
// The same, or nothing when the string table has no text for the code.
std::optional<QString> errorTextIfAny(const ClientValues& v, std::int32_t code);

// Rule A: a check before any server call raises vbObjectError + code with its text.
[[noreturn]] void raiseOwn(const ClientValues& v, std::int32_t code);
// The same, the text followed by what was refused in brackets.
[[noreturn]] void raiseOwn(const ClientValues& v, std::int32_t code, const QString& detail);

// How a guarded call passes on a failure. Database numbers first become codes by `mappings`;
// a number in the object range gives its code. A code from 1000 to 9999 that has a text is
// raised with that text, as vbObjectError + code or, in the plain form, as the bare code. Every
// other error is raised again unchanged, number and description kept.
struct ErrorRule {
  std::vector<std::pair<std::int32_t, std::int32_t>> mappings;
  bool plainForm = false;
  // A plain number that a server passed on (its error less vbObjectError) and that is no own code
  // with a text goes back to the caller in the object range, as the database raised it: a caller
  // that tests for the database's number (0x80040E21, a value that does not fit) finds it.
  bool restoreServerNumbers = false;

  ErrorRule with(std::int32_t number, std::int32_t code) const;
};

namespace rules {
ErrorRule save();          // 3219 -> 1003, 3361 -> 1004, 3631 -> 1008
ErrorRule folderSave();    // the same and 3617 -> 1029
ErrorRule folderDelete();  // the plain form, no mapping
ErrorRule textsOnly();     // no mapping: own codes get their texts
}  // namespace rules

// The error that `rule` makes of `e`.
com::Error translate(const ClientValues& v, const ErrorRule& rule, const com::Error& e);

// Runs f; a com::Error it raises is passed on by `rule`.
template <typename F>
decltype(auto) guarded(const ClientValues& v, const ErrorRule& rule, F&& f) {
  try {
    return std::forward<F>(f)();
  } catch (const com::Error& e) {
    throw translate(v, rule, e);
  }
}

}  // namespace client
