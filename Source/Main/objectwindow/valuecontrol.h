// The one mapping from a stored value to the control that edits it in the object window: one
// control per edit type, an empty state that means Null for dates and numbers, the length a
// text field takes from its column, and the value read back from the control.
#pragma once

#include <QDateTime>
#include <QLineEdit>
#include <QVariant>
#include <functional>
#include <optional>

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
  // Why what the control holds cannot be taken, naming the field by its caption; empty when it
  // can (no such function: always).
  std::function<QString(const QString& caption)> refusal;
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

// A date and time box: the date is typed as text (or picked in the calendar that its button or
// F4 opens) and shown in the locale's short form, the date alone at midnight. It reads as the
// date typed, exactly, or Null when empty; a text that is no date of the calendar (31.02.2026,
// a word) is kept as typed and never replaced by another date: `holdsDate` tells it, and the
// window refuses to save it. The clear button inside the box, or Delete or Backspace over the
// whole text, empties it.
class NullableDateEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit NullableDateEdit(QWidget* parent = nullptr);
  bool isNull() const;
  // A date, or Null for an invalid or Null value.
  void setValue(const QVariant& v);
  void setDateTime(const QDateTime& dt);
  // What the box holds: Null when empty, the date typed, or the text itself when it is no date.
  QVariant value() const;
  QDateTime dateTime() const;
  QDate date() const { return dateTime().date(); }
  // Empty, or a text that reads as a date.
  bool holdsDate() const;
  // The format the box shows dates in, and the forms typed dates are read in besides it.
  QString displayFormat() const { return format_; }
  static std::optional<QDateTime> readDate(const QString& text);
  void clear();
  // Opens the calendar below the box, at the date it holds (today when it holds none).
  void showCalendar();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void showClearButton();
  QString format_;
  QString shownText_;  // the text of the date last set, which reads back as that date exactly
  QDateTime shown_;
  QAction* clearAction_ = nullptr;
  QAction* calendarAction_ = nullptr;
};

}  // namespace objectwindow
