// SMTP through libcurl; one handle (and so one connection where the server keeps it) per send.
#pragma once

#include <memory>

#include "platform/mail/mail.h"
#include "platform/mail/transport.h"

namespace mail {

// Empty when the SMTP settings can be used; otherwise why not.
QString smtpSettingsProblem(const Settings& settings);

std::unique_ptr<Transport> makeSmtpTransport(const Settings& settings);

}  // namespace mail
