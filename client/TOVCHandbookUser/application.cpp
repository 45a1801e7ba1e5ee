// TOVCHandbookUser.Application.
#include "client/TOVCHandbookUser/application.h"

#include "platform/com/registry.h"
#include "platform/com/variant.h"

namespace TOVCHandbookUser {

// Registers the class under the name that com::createAs looks up, and keeps two reader switches as
// named extras in values(); a getter and its setter must use the same key.
COM_REGISTER_CLASS("TOVCHandbookUser.Application", Application);

bool Application::mailReaders() const { return com::toBool(values().extra(QStringLiteral("MailReaders"))); }
void Application::setMailReaders(bool b) { values().setExtra(QStringLiteral("MailReaders"), b); }
bool Application::notifyReaders() const { return com::toBool(values().extra(QStringLiteral("NotifyReaders"))); }
void Application::setNotifyReaders(bool b) { values().setExtra(QStringLiteral("NotifyReaders"), b); }

}  // namespace TOVCHandbookUser
