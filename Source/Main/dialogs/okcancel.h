// The OK and Cancel buttons a dialog ends with, made one way for every window.
#pragma once

#include <QObject>
#include <QPushButton>

class QDialogButtonBox;
class QHBoxLayout;
class QString;
class QWidget;

namespace GPROC {

struct OkCancel {
  QDialogButtonBox* box;
  QPushButton* ok;
  QPushButton* cancel;
};

// A button box on parent with OK (text 66, "cmdOK", the default) and Cancel (text 67,
// "cmdCancel"); the caller may add further buttons.
OkCancel okCancelButtons(QWidget* parent);

// The same, their clicks connected to the window's handlers (members or callables), which run
// only while the window lives.
template <class Window, class OnOk, class OnCancel>
OkCancel okCancelButtons(Window* window, OnOk onOk, OnCancel onCancel) {
  const OkCancel buttons = okCancelButtons(window);
  QObject::connect(buttons.ok, &QPushButton::clicked, window, onOk);
  QObject::connect(buttons.cancel, &QPushButton::clicked, window, onCancel);
  return buttons;
}

// A row of two plain buttons at the right, for a dialog that lays out its own foot: the default
// one (okText, named okName) and Cancel (cancelText, "cmdCancel"). The caller adds the layout
// and connects the clicks.
struct ButtonRow {
  QHBoxLayout* layout;
  QPushButton* ok;
  QPushButton* cancel;
};
ButtonRow buttonRow(QWidget* parent, const QString& okText, const QString& okName, const QString& cancelText);

}  // namespace GPROC
