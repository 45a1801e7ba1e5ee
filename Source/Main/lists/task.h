// One card of the task panel: the kind, the three lines, the tooltip and the link that a
// double-click opens. Data only.
#pragma once

#include <QString>
#include <cstdint>

namespace lists {

struct Task {
  // 0 birthday, 1 document action, 2 document that becomes valid, 3 work anniversary.
  std::int32_t TaskType = 0;
  bool Recurring = false;
  bool HighImportance = false;
  QString Link;
  QString Title;
  QString Text1;
  QString Text2;
  QString ToolTipTitle;
  QString ToolTipText;
};

}  // namespace lists
