// The read-only view of the program's state and the writers' access to it.
#include "Source/Main/core/state.h"

#include <cstdlib>

#include "Source/Main/core/program.h"

namespace TOV {

namespace {

// Not owned here: StateWriter::attach sets it and the owner keeps the object alive. While it is
// null, each accessor below ends the process through attached().
ProgramState* gState = nullptr;

ProgramState& attached() {
  // The program puts its state in place when its library loads: without it nothing can run.
  if (!gState) std::abort();
  return *gState;
}

}  // namespace

// The macro expands to one comparison per setting, so the name must match the member exactly,
// letter case included: "Port" finds the setting, "port" gives an invalid QVariant.
QVariant ApplicationSettings::valueOf(const QString& memberName) const {
#define TOV_SETTING_VALUE(Type, Name) \
  if (memberName == QLatin1String(#Name)) return QVariant::fromValue<Type>(Name);
  TOV_APPLICATION_SETTINGS(TOV_SETTING_VALUE)
#undef TOV_SETTING_VALUE
  return {};
}

// The result tells only whether the name is known. A value that cannot be converted to the
// setting's type still returns true and stores that type's default, such as 0 or an empty text.
bool ApplicationSettings::take(const QString& memberName, const QVariant& value) {
#define TOV_SETTING_TAKE(Type, Name)      \
  if (memberName == QLatin1String(#Name)) { \
    Name = value.value<Type>();           \
    return true;                          \
  }
  TOV_APPLICATION_SETTINGS(TOV_SETTING_TAKE)
#undef TOV_SETTING_TAKE
  return false;
}

const Installation& installation() { return attached().installation; }
const LogOn& logOn() { return attached().logOn; }
const ApplicationSettings& applicationSettings() { return attached().application; }
const UserSettings& userSettings() { return attached().user; }
const QStringList& searchHistory() { return attached().searchHistory; }
bool endRequested() { return attached().endRequested; }
com::Session& session() { return *attached().session; }

Installation& StateWriter::installation() const { return attached().installation; }
LogOn& StateWriter::logOn() const { return attached().logOn; }
ApplicationSettings& StateWriter::application() const { return attached().application; }
UserSettings& StateWriter::user() const { return attached().user; }
QStringList& StateWriter::searchHistory() const { return attached().searchHistory; }
bool& StateWriter::endRequested() const { return attached().endRequested; }
// Swaps the pointer only. References handed out earlier still point into the former state, and a
// null pointer makes the next access abort.
void StateWriter::attach(ProgramState* state) { gState = state; }

}  // namespace TOV
