// The controls of the object window's fields and the values read back from them.
#include "Source/Main/objectwindow/valuecontrol.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QRegularExpression>
#include <QCheckBox>
#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBrowser>
#include <memory>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextCursor>
#include <QValidator>
#include <limits>
#include <optional>

#include "Source/Main/core/changetable.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/rtfreader.h"
#include "Source/Main/core/rtfwriter.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/editors/textbox.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/objectwindow/layout.h"
#include "platform/com/variant.h"

namespace objectwindow {

namespace {

// The ADO types of whole numbers with their ranges, and of numbers with decimals.
struct Range {
  qint64 low, high;
};
std::optional<Range> wholeRange(int tovType) {
  switch (tovType) {
    case 16: return Range{-128, 127};
    case 17: return Range{0, 255};
    case 2: return Range{-32768, 32767};
    case 18: return Range{0, 65535};
    case 3: return Range{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    case 19: return Range{0, std::numeric_limits<std::uint32_t>::max()};
    case 20:
    case 21: return Range{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    default: return std::nullopt;
  }
}

// The size the schemas give the long types: no limit.
constexpr int kLongSize = 2147483647;

bool isDecimalType(int tovType) {
  return tovType == 4 || tovType == 5 || tovType == 6 || tovType == 14 || tovType == 131 || tovType == 139;
}

// Refuses every keystroke that would leave the box holding no number of the field's kind: a
// whole number in the column's range, or a number with the locale's decimal point.
class NumberValidator : public QValidator {
 public:
  NumberValidator(std::optional<Range> whole, QObject* parent) : QValidator(parent), whole_(whole) {}
  State validate(QString& input, int&) const override {
    const QString t = input.trimmed();
    const bool signAllowed = !whole_ || whole_->low < 0;
    if (t.isEmpty() || (signAllowed && t == QLatin1String("-"))) return Intermediate;
    bool ok = false;
    if (whole_) {
      const qint64 n = t.toLongLong(&ok);
      return ok && n >= whole_->low && n <= whole_->high ? Acceptable : Invalid;
    }
    // A trailing decimal point is a number being typed.
    const QLocale locale;
    QString number = t;
    if (number.endsWith(locale.decimalPoint())) number.chop(locale.decimalPoint().size());
    locale.toDouble(number, &ok);
    return ok && !number.contains(locale.groupSeparator()) ? Acceptable : Invalid;
  }

 private:
  std::optional<Range> whole_;
};

// The number a box holds, typed as the field stores it; Null when it holds none.
QVariant numberOf(const QString& text, std::optional<Range> whole) {
  const QString t = text.trimmed();
  bool ok = false;
  if (whole) {
    const qint64 n = t.toLongLong(&ok);
    if (!ok) return com::Null();
    if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
      return QVariant(static_cast<std::int32_t>(n));
    return QVariant(n);
  }
  const double d = QLocale().toDouble(t, &ok);
  return ok ? QVariant(d) : com::Null();
}

// The kind of number: by the bag entry's type, else by the value held.
std::optional<Range> numberKind(const FieldInfo& info, const QVariant& v) {
  if (const auto r = wholeRange(info.tovType)) return r;
  if (isDecimalType(info.tovType)) return std::nullopt;
  switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: return std::nullopt;
    default: return wholeRange(20);
  }
}

// A number as the box shows it: digits only for whole numbers, so that it reads back the same.
QString numberText(const QVariant& v, std::optional<Range> whole) {
  if (!v.isValid() || v.isNull()) return {};
  if (whole) return QString::number(v.toLongLong());
  QLocale plain;
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  return plain.toString(v.toDouble(), 'g', 15);
}

ValueControl numberControl(const QVariant& v, const FieldInfo& info, bool writable, QWidget* parent) {
  const std::optional<Range> whole = numberKind(info, v);
  auto* box = new QLineEdit(writable ? numberText(v, whole) : grid::displayText(v), parent);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box->setReadOnly(!writable);
  if (writable) {
    box->setValidator(new NumberValidator(whole, box));
    box->setClearButtonEnabled(true);
  }
  // A box that only shows keeps the value it was given.
  if (!writable) return {box, [v] { return v; }};
  // A box left with what is no number yet ("-", a decimal point) is refused, never read as Null.
  return {box, [box, whole] { return numberOf(box->text(), whole); }, [box, whole](const QString& caption) {
            const QVariant n = numberOf(box->text(), whole);
            if (box->text().trimmed().isEmpty() || (n.isValid() && !n.isNull())) return QString();
            return GFUNC::gfuncGetText(4821).arg(caption, box->text());
          }};
}

// The change table of a log entry: its sentence, line by line in a box that scrolls, above a
// table of the changed properties, both plain text whatever the entry holds. The control takes
// the height the window gives it.
QWidget* changesControl(const QString& html, QWidget* parent) {
  const changetable::Changes changes = changetable::read(html);
  auto* box = new QWidget(parent);
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!changes.sentence.isEmpty()) {
    auto* sentence = new QPlainTextEdit(box);
    sentence->setObjectName(QStringLiteral("txtChangesSentence"));
    sentence->setReadOnly(true);
    sentence->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);  // read by keys too
    sentence->setPlainText(changes.sentence);
    sentence->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette shown = sentence->palette();
    shown.setColor(QPalette::Base, shown.color(QPalette::Window));
    sentence->setPalette(shown);
    // Beside a table the sentence keeps a few lines and scrolls; alone it takes the room.
    if (!changes.rows.empty()) {
      const int lines = std::min(4, static_cast<int>(changes.sentence.count(u'\n')) + 1);
      sentence->setMaximumHeight(sentence->fontMetrics().lineSpacing() * lines + 16);
    }
    layout->addWidget(sentence, changes.rows.empty() ? 1 : 0);
  }
  if (!changes.rows.empty()) {
    int columns = static_cast<int>(changes.header.size());
    for (const QStringList& row : changes.rows) columns = std::max(columns, static_cast<int>(row.size()));
    auto* table = new QTableWidget(static_cast<int>(changes.rows.size()), columns, box);
    table->setObjectName(QStringLiteral("tblChanges"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setHorizontalHeaderLabels(changes.header);
    for (int r = 0; r < table->rowCount(); ++r)
      for (int c = 0; c < changes.rows[static_cast<size_t>(r)].size(); ++c)
        table->setItem(r, c, new QTableWidgetItem(changes.rows[static_cast<size_t>(r)][c]));
    table->horizontalHeader()->setStretchLastSection(true);
    table->resizeColumnsToContents();
    layout->addWidget(table, 1);
  }
  if (changes.sentence.isEmpty() && changes.rows.empty()) layout->addStretch();
  return box;
}

}  // namespace

int textLimit(const FieldInfo& info) {
  switch (info.tovType) {
    case 8: case 129: case 130: case 200: case 201: case 202: case 203:
      return info.definedSize > 0 && info.definedSize < kLongSize ? info.definedSize : 0;
    default: return 0;
  }
}

bool sameValue(const QVariant& a, const QVariant& b) {
  const bool aNone = !a.isValid() || a.isNull();
  const bool bNone = !b.isValid() || b.isNull();
  if (aNone || bNone) return aNone == bNone;
  return a == b;
}

namespace {

// A memo in HTML: the edit surface, whose first body after loading is the stored text as the
// page writes it. Until the user changes that, the field reads as what was stored.
ValueControl htmlControl(const QVariant& v, bool writable, QWidget* parent) {
  if (!writable) {
    auto* shown = new QTextBrowser(parent);
    shown->setOpenLinks(false);
    shown->setHtml(com::textOf(v));
    return {shown, [v] { return v; }};
  }
  auto* surface = new editors::HtmlSurface(parent);
  surface->setMinimumHeight(120);
  struct Loaded {
    bool done = false;
    QString body;
  };
  auto loaded = std::make_shared<Loaded>();
  QPointer<editors::HtmlSurface> guard(surface);
  // The body that completes the load is the page's own, sent before any input of the user: an
  // edit, however soon, never becomes the baseline.
  QObject::connect(surface, &editors::HtmlSurface::documentComplete, surface, [guard, loaded] {
    if (!guard || loaded->done) return;
    loaded->body = guard->bodyHtml();
    loaded->done = true;
  });
  surface->setBodyHtml(com::textOf(v));
  return {surface, [guard, loaded, v] {
            if (!guard || !loaded->done) return v;
            guard->flushBody();
            const QString now = guard->bodyHtml();
            return now == loaded->body ? v : QVariant(now);
          }};
}

// A memo with the HTML format off: a rich-text box showing the stored formats, or the stored
// plain text as it stands. Until the user changes the text, the field reads as what was stored;
// a changed one reads as RTF.
ValueControl rtfControl(const QVariant& v, bool writable, QWidget* parent) {
  auto* box = new editors::RichTextBox(parent);
  box->setMinimumHeight(120);
  const QString text = com::textOf(v);
  if (isRtfText(text))
    rtf::read(text.toLatin1(), *box->document());
  else
    box->setPlainText(text);
  box->document()->clearUndoRedoStacks();
  box->document()->setModified(false);
  box->setReadOnly(!writable);
  QPointer<editors::RichTextBox> guard(box);
  return {box, [guard, v] {
            if (!guard || !guard->document()->isModified()) return v;
            return QVariant(QString::fromLatin1(rtf::write(*guard->document())));
          }};
}

}  // namespace

bool isRtfText(const QString& text) { return text.trimmed().startsWith(QLatin1String("{\\rtf")); }

ValueControl makeValueControl(int editType, const QVariant& v, const FieldInfo& info, bool writable, QWidget* parent,
                              bool htmlFormat) {
  // A text longer than its field is refused by the save, as it is typed: the boxes cut nothing.
  switch (editType) {
    case EditMultiLine: {
      if (htmlFormat) return htmlControl(v, writable, parent);
      // RTF needs a long text column, and a plain-text twin for those who read the text plain.
      if (textLimit(info) == 0 && (info.plainTwin || isRtfText(com::textOf(v)))) return rtfControl(v, writable, parent);
      auto* box = new editors::TextBox(com::textOf(v), parent);
      box->setReadOnly(!writable);
      return {box, [box] { return QVariant(box->toPlainText()); }};
    }
    case EditNumber:
      return numberControl(v, info, writable, parent);
    case EditChanges:
      return {changesControl(com::textOf(v), parent), [v] { return v; }};
    case EditDate: {
      auto* box = new NullableDateEdit(parent);
      box->setReadOnly(!writable);
      box->setValue(v);
      return {box, [box] { return box->value(); }, [box](const QString& caption) {
                if (box->holdsDate()) return QString();
                const QString example = QLocale().toString(QDateTime(QDate(2026, 12, 31), QTime(14, 30)), box->displayFormat());
                return GFUNC::gfuncGetText(4820).arg(caption, box->text(), example);
              }};
    }
    case EditBoolean: {
      auto* box = new QCheckBox(parent);
      box->setChecked(com::boolOf(v));
      box->setEnabled(writable);
      // Unticked reads as what it was (Null stays Null); a tick or a change back reads as a Boolean.
      const bool shown = box->isChecked();
      return {box, [box, v, shown] { return box->isChecked() == shown ? v : QVariant(box->isChecked()); }};
    }
    default: {
      const bool editable = writable && editType != EditReadOnly;
      auto* box = new QLineEdit(editable ? com::textOf(v) : grid::displayText(v), parent);
      box->setReadOnly(!editable);
      if (!editable) return {box, [v] { return v; }};
      return {box, [box] { return QVariant(box->text()); }};
    }
  }
}

// --- NullableDateEdit ---

namespace {

// The forms a typed date is read in, besides the box's own: the locale's, the same with seconds,
// day.month.year, the ISO form and the day with the month's name, each with or without a time.
QStringList dateForms(const QLocale& locale) {
  QStringList forms{grid::dateFormat(true), grid::dateFormat(false)};
  // A year is read with its four digits only: a two-digit year is refused, never guessed.
  const auto fullYear = [](QString form) {
    if (!form.contains(QLatin1String("yyyy"))) form.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return form;
  };
  for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
    forms << fullYear(locale.dateTimeFormat(type)) << fullYear(locale.dateFormat(type));
  }
  const QString seconds = grid::dateFormat(false) + QLatin1Char(' ') + locale.timeFormat(QLocale::LongFormat);
  forms << seconds;
  for (const char* day : {"d.M.yyyy", "yyyy-MM-dd", "d MMM yyyy", "d MMMM yyyy", "d. MMM yyyy", "d. MMMM yyyy"}) {
    const QString d = QLatin1String(day);
    forms << d << d + QStringLiteral(" H:mm") << d + QStringLiteral(" H:mm:ss");
  }
  forms << QStringLiteral("yyyy-MM-ddTHH:mm:ss") << QStringLiteral("yyyy-MM-ddTHH:mm");
  forms.removeDuplicates();
  return forms;
}

}  // namespace

std::optional<QDateTime> NullableDateEdit::readDate(const QString& text) {
  const QString t = text.simplified();
  if (t.isEmpty()) return std::nullopt;
  const QLocale locale;
  // Month names in the user's language, and in English.
  for (const QLocale& l : {locale, QLocale::c()}) {
    for (const QString& form : dateForms(locale)) {
      const QDateTime dt = l.toDateTime(t, form);
      // A year of fewer digits ("26") is no year a user means.
      if (dt.isValid() && dt.date().year() >= 1000) return dt;
    }
  }
  return std::nullopt;
}

NullableDateEdit::NullableDateEdit(QWidget* parent) : QLineEdit(parent), format_(grid::dateFormat(true)) {
  calendarAction_ = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  calendarAction_->setObjectName(QStringLiteral("pickDate"));
  clearAction_ = addAction(style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
  clearAction_->setObjectName(QStringLiteral("clearDate"));
  connect(clearAction_, &QAction::triggered, this, &NullableDateEdit::clear);
  connect(calendarAction_, &QAction::triggered, this, &NullableDateEdit::showCalendar);
  connect(this, &QLineEdit::textChanged, this, &NullableDateEdit::showClearButton);
  setPlaceholderText(QLocale().toString(QDate(2000, 12, 28), grid::dateFormat(false)).replace(QRegularExpression(QStringLiteral("\\d")), QStringLiteral("_")));
  showClearButton();
}

bool NullableDateEdit::isNull() const { return text().trimmed().isEmpty(); }

void NullableDateEdit::setValue(const QVariant& v) {
  const QDateTime dt = v.isValid() && !v.isNull() ? v.toDateTime() : QDateTime();
  setDateTime(dt);
}

void NullableDateEdit::setDateTime(const QDateTime& dt) {
  shown_ = dt.isValid() ? dt : QDateTime();
  shownText_ = shown_.isValid() ? grid::displayText(shown_) : QString();
  setText(shownText_);
  showClearButton();
}

QDateTime NullableDateEdit::dateTime() const {
  if (isNull()) return {};
  if (text() == shownText_) return shown_;
  return readDate(text()).value_or(QDateTime());
}

QVariant NullableDateEdit::value() const {
  if (isNull()) return com::Null();
  const QDateTime dt = dateTime();
  return dt.isValid() ? QVariant(dt) : QVariant(text());
}

bool NullableDateEdit::holdsDate() const { return isNull() || dateTime().isValid(); }

void NullableDateEdit::clear() {
  if (isReadOnly()) return;
  QLineEdit::clear();
}

void NullableDateEdit::showCalendar() {
  if (isReadOnly()) return;
  auto* popup = new QFrame(this, Qt::Popup);
  popup->setObjectName(QStringLiteral("dateCalendar"));
  popup->setAttribute(Qt::WA_DeleteOnClose);
  popup->setFrameShape(QFrame::Box);
  auto* calendar = new QCalendarWidget(popup);
  calendar->setObjectName(QStringLiteral("calendar"));
  auto* layout = new QVBoxLayout(popup);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(calendar);
  const QDateTime held = dateTime();
  calendar->setSelectedDate(held.isValid() ? held.date() : QDate::currentDate());
  // A day picked keeps the time of day the box holds.
  connect(calendar, &QCalendarWidget::activated, this, [this, popup, held](QDate day) {
    setDateTime(QDateTime(day, held.isValid() ? held.time() : QTime(0, 0)));
    setModified(true);
    popup->close();
    setFocus();
  });
  connect(calendar, &QCalendarWidget::clicked, calendar, &QCalendarWidget::activated);
  popup->move(mapToGlobal(QPoint(0, height())));
  popup->show();
  calendar->setFocus();
}

void NullableDateEdit::showClearButton() {
  clearAction_->setVisible(!isReadOnly() && !isNull());
  calendarAction_->setVisible(!isReadOnly());
}

void NullableDateEdit::keyPressEvent(QKeyEvent* e) {
  const bool erase = e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace;
  if (erase && !isReadOnly() && !isNull() && selectedText() == text()) {
    clear();
    return;
  }
  if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
    showCalendar();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

}  // namespace objectwindow
