// Each member asks a TOVSActivity server object made for the one call, passing this object.
#include "client/TOVCActivity/application.h"

#include "platform/com/registry.h"
#include "server/TOVSActivity/application.h"

namespace TOVCActivity {

using Server = TOVSActivity::Application;

// No count is kept between calls, so each call asks the server again. The temporary server lives
// until the call returns, and the values it needs are read from this object.
std::int32_t Application::GetNumberOfUsers() { return Server().GetNumberOfUsers(this); }
std::int32_t Application::GetNumberOfRoles() { return Server().GetNumberOfRoles(this); }
std::int32_t Application::GetNumberOfRequirements() { return Server().GetNumberOfRequirements(this); }
std::int32_t Application::GetNumberOfQualifications() { return Server().GetNumberOfQualifications(this); }
std::int32_t Application::GetNumberOfHandbooks() { return Server().GetNumberOfHandbooks(this); }
std::int32_t Application::GetNumberOfRegistrations() { return Server().GetNumberOfRegistrations(this); }
std::int32_t Application::GetNumberOfNews() { return Server().GetNumberOfNews(this); }
std::int32_t Application::GetNumberOfDocuments() { return Server().GetNumberOfDocuments(this); }

ado::Recordset Application::GetDocuments(const QDateTime& d) { return Server().GetDocuments(this, d); }
ado::Recordset Application::GetActions(const QDateTime& d) { return Server().GetActions(this, d); }

// The switch is read on each call, so a change made through another object of the session takes
// effect at once. An empty optional means hidden, which differs from a recordset without rows.
std::optional<ado::Recordset> Application::GetWorkAnniversaries(const QDateTime& d) {
  if (HideAnniversaries()) return std::nullopt;
  return Server().GetWorkAnniversaries(this, d);
}

std::optional<ado::Recordset> Application::GetBirthDays(const QDateTime& d) {
  if (HideBirthdays()) return std::nullopt;
  return Server().GetBirthDays(this, d);
}

// The hide switches are not tested here, unlike in the two day lists. With dStart on 29 January
// 2024, an activity on 10 February comes back as 12.
TOVSActivity::DayList Application::GetMonthActivities(const QDateTime& dStart, const QDateTime& dEnd) {
  return Server().GetMonthActivities(this, dStart, dEnd);
}

COM_REGISTER_CLASS("TOVCActivity.Application", TOVCActivity::Application);

}  // namespace TOVCActivity
