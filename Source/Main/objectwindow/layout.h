// The object layouts of the object window and the sub-lists, as the layout tables hold them.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace objectwindow {

// How a field of an object layout is edited (TOVObjectViewField.EditType).
enum EditType : std::int16_t {
  EditText = 0,
  EditMultiLine = 1,
  EditNumber = 2,
  EditDate = 3,
  EditBoolean = 4,
  EditReadOnly = 5,  // shown, never written
  EditChanges = 6,   // an operation-log entry's change table, shown as a table
};

struct LayoutField {
  QString name;
  int caption = 0;  // a text number of tov, 0 for none
  std::int16_t editType = EditText;
  int displayWidth = 0;
};

struct FieldGroup {
  int caption = 0;
  std::vector<LayoutField> fields;
};

struct ObjectLayout {
  int seqNumber = 0;  // 0: the object type has no layout
  int caption = 0;
  QString toolBars, menuBar;
  std::vector<FieldGroup> groups;
};

// The first layout of the object type that is not the viewer's: for the object window
// (objectList false) or the sub-list of that list kind (viewPosition). Visible fields only,
// groups and fields in their stored order; bound values.
ObjectLayout loadLayout(std::int16_t objectId, bool objectList, int viewPosition);

}  // namespace objectwindow
