// The parts the designer's properties dialogs are made of: named widgets, labelled rows and the
// OK, Cancel and Apply buttons, where OK closes only when the values could be written.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QWidget;
namespace grid {
class ListLoader;
class ObjectGrid;
class RowSource;
}

namespace designer {

template <typename W>
W* named(W* w, const char* name) {
  w->setObjectName(QLatin1String(name));
  return w;
}

// The label of text number `text` for the control, on a row of the grid; the label.
QLabel* addRow(QGridLayout* grid, int row, int text, QWidget* control, const char* labelName);

// cmdOK (the default), cmdCancel and cmdApply at the right of a row: Apply runs `save`, OK runs
// it and closes when it gives true, Cancel closes.
QHBoxLayout* okCancelApply(QDialog* dialog, std::function<bool()> save);

// A list of the dialog on the grid, named `name` (its table `name` and "Table"): its rows are
// neither edited nor dragged, and stand in the order given (the header does not sort them).
grid::ObjectGrid* orderedList(QWidget* dialog, const char* name);

// The loader of a dialog's list: the rows it reads go to `show`; when the reading fails, `show`
// gets none and the error is told in a message box.
grid::ListLoader* listLoader(QWidget* dialog, std::function<void(std::shared_ptr<grid::RowSource>)> show);

}  // namespace designer
