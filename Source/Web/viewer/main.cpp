// Module Main of the web viewer.
#include "Source/Web/viewer/main.h"

namespace TOVViewer::Main {

}  // namespace TOVViewer::Main
