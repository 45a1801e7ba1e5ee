// Hand-off to the local mail system: PROGRAM -t -i, the mail on its standard input.
#pragma once

#include <memory>

#include "platform/mail/mail.h"
#include "platform/mail/transport.h"

namespace mail {

std::unique_ptr<Transport> makeSendmailTransport(const Settings& settings);

}  // namespace mail
