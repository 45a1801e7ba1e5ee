// The one mapping from a stored value to the control that edits it in the object window: one
// control per edit type, an empty state that means Null for dates and numbers, the length a
// text field takes from its column, and the value read back from the control.
#pragma once

#include <QDateTimeEdit>
#include <QVariant>
#include <functional>

class QAction;

namespace objectwindow {

// What the window knows of a field besides its edit type: the bag entry's ADO type and the
// column's defined size (0 when the object does not say).
struct FieldInfo {
  int tovType = 0;
  int definedSize = 0;
  bool plainTwin = false;  // the object keeps a plain-text twin of the field (a rich text's)
};

// The characters a text field of that type and size takes; 0 for no limit (long types, sizes
// not known, fields that are no text).
int textLimit(const FieldInfo& info);

// Two values that stand for the same: Null and Empty are one, anything else compares as stored.
bool sameValue(const QVariant& a, const QVariant& b);

struct ValueControl {
  QWidget* widget = nullptr;
  std::function<QVariant()> value;  // what the control holds; Null for an empty date or number
};

// The control of one field. Shown-only controls (`writable` false, or edit type 5) show the
// value's text as every list shows it. A memo is a text box, or with `htmlFormat` the HTML edit
// surface (shown only: the HTML shown inert); an untouched surface reads as the stored text.
// Without `htmlFormat`, a memo of a long text column that holds RTF or has a plain-text twin is
// a rich-text box (editors::RichTextBox) showing stored RTF with its formats and other text as
// it stands; a changed one reads as RTF. Other memos (read as plain text everywhere, or of a
// sized column that could not hold the RTF) are plain text boxes.
ValueControl makeValueControl(int editType, const QVariant& v, const FieldInfo& info, bool writable, QWidget* parent,
                              bool htmlFormat = false);

// Whether a memo's text is RTF.
bool isRtfText(const QString& text);

// A date and time box that can also hold no date: it then shows nothing and reads as Null.
// Delete or Backspace over the whole text, or the clear button inside the box, empties it;
// typing or picking a day in the calendar gives it a date again.
class NullableDateEdit : public QDateTimeEdit {
  Q_OBJECT
 public:
  explicit NullableDateEdit(QWidget* parent = nullptr);
  bool isNull() const;
  // A date, or Null for an invalid or Null value.
  void setValue(const QVariant& v);
  QVariant value() const;
  void clear() override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void stepBy(int steps) override;

 private:
  // An empty box that the user starts to fill (typing, stepping, the calendar) starts at today.
  void startFromToday();
  void showClearButton();
  QAction* clearAction_ = nullptr;
};

}  // namespace objectwindow
