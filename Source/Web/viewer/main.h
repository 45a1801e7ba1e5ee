// Module Main of the web viewer: the link parameter builders and the text, date, path and
// debug-log helpers.
#pragma once

#include <QString>

namespace TOVViewer::Main {

}  // namespace TOVViewer::Main
