// The network message: no messenger service exists here, so nothing is ever delivered and
// the outcome says why, for the caller's log row.
#include "platform/mail/mail.h"

namespace mail {

Outcome sendNetMessage(const NetSendRecord& record) {
  if (record.targetName.isEmpty()) return {record.targetName, false, QStringLiteral("no network account")};
  return {record.targetName, false, QStringLiteral("network messages are not available on this system")};
}

}  // namespace mail
