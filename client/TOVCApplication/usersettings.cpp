// Each member asks a TOVSApplication server object made for the one call, passing this object.
#include "client/TOVCApplication/usersettings.h"

#include "platform/com/registry.h"
#include "server/TOVSApplication/usersettings.h"

namespace TOVCApplication {

void UserSettings::LoadUserSettings() { TOVSApplication::UserSettings().LoadUserSettings(this); }
void UserSettings::UpdateUserSettings() { TOVSApplication::UserSettings().UpdateUserSettings(this); }

COM_REGISTER_CLASS("TOVCApplication.UserSettings", TOVCApplication::UserSettings);

}  // namespace TOVCApplication
