// The viewer's notes on requests it answers with a stated fallback (an address value that is no
// number, a setting that cannot be read): off unless asked for, with
// QT_LOGGING_RULES="sorvani.web.request.debug=true".
#pragma once

#include <QLoggingCategory>

namespace TOVViewer {
Q_DECLARE_LOGGING_CATEGORY(lcRequest)
}  // namespace TOVViewer
