// The rich-text target: the selection's formats read over every fragment and block it touches,
// and written to all of them.
#include "Source/Main/editors/richtextbox.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <cmath>
#include <functional>

#include "Source/Main/editors/textselection.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace editors {

namespace {

namespace ts = textselection;

// Twips a pixel of the document (the windows' 96 dots an inch).
constexpr double kTwipsPerPixel = 15.0;
// Both setters that use this number raise it before any format is merged, so a refused value
// leaves the selection as it was.
constexpr std::int32_t kInvalidPropertyValue = 380;

// One value when every fragment of the selection gives the same, Null when they differ; the
// format typed next when nothing is selected.
QVariant charState(const QTextEdit& box, const std::function<QVariant(const QTextCharFormat&)>& read) {
  const QTextCursor c = box.textCursor();
  // At a bare caret the widget's current format is read, not the text's, so a format just set
  // there reads back before anything is typed.
  if (!c.hasSelection()) return read(box.currentCharFormat());
  const int start = c.selectionStart(), end = c.selectionEnd();
  QVariant first;
  bool seen = false;
  // A paragraph that begins exactly where the selection ends is left out: none of its characters
  // are selected.
  for (QTextBlock b = box.document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      // Fragments are taken as half-open ranges. With 5 to 8 selected, a fragment at 2 of length 3
      // ends at 5 and is skipped, while one starting at 7 counts.
      if (f.position() + f.length() <= start || f.position() >= end) continue;
      const QVariant v = read(f.charFormat());
      if (!seen) {
        first = v;
        seen = true;
      } else if (v != first) {
        return com::Null();
      }
    }
  }
  // No fragment was met, for example when only the break between two empty paragraphs is selected;
  // the cursor's own format answers then.
  return seen ? first : read(c.charFormat());
}

// The same over the paragraphs the selection touches.
QVariant blockState(const QTextEdit& box, const std::function<QVariant(const QTextBlock&)>& read) {
  const QTextCursor c = box.textCursor();
  // The paragraph holding the selection's end counts in full, even when the selection stops at its
  // first position; charState leaves that one out. With nothing selected, start and end give the
  // caret's paragraph.
  const QTextBlock last = box.document()->findBlock(c.selectionEnd());
  QVariant first;
  bool seen = false;
  for (QTextBlock b = box.document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
    const QVariant v = read(b);
    if (!seen) {
      first = v;
      seen = true;
    } else if (v != first) {
      return com::Null();
    }
    // Tested after the reading, so that the last paragraph is compared too.
    if (b == last) break;
  }
  return first;
}

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  setTabChangesFocus(false);
}

QVariant RichTextBox::SelBold() const {
  // Any weight from DemiBold up reads as bold, while setSelBold writes just Bold or Normal.
  return charState(*this, [](const QTextCharFormat& f) { return QVariant(f.fontWeight() >= QFont::DemiBold); });
}

QVariant RichTextBox::SelItalic() const {
  return charState(*this, [](const QTextCharFormat& f) { return QVariant(f.fontItalic()); });
}

QVariant RichTextBox::SelUnderline() const {
  return charState(*this, [](const QTextCharFormat& f) { return QVariant(f.fontUnderline()); });
}

QVariant RichTextBox::SelFontName() const {
  const QString fallback = document()->defaultFont().family();
  return charState(*this, [&](const QTextCharFormat& f) {
    // Text that names no family reads as the document's default, so it does not count as mixed
    // beside text that names that same family outright.
    const QStringList families = f.fontFamilies().toStringList();
    return QVariant(families.isEmpty() || families.first().isEmpty() ? fallback : families.first());
  });
}

QVariant RichTextBox::SelFontSize() const {
  const double fallback = document()->defaultFont().pointSizeF();
  return charState(*this, [&](const QTextCharFormat& f) {
    // Qt gives 0 for a size that is not set; the default size stands in for it, as the default
    // family does in SelFontName.
    const double size = f.fontPointSize() > 0 ? f.fontPointSize() : fallback;
    return QVariant(size);
  });
}

QVariant RichTextBox::SelBullet() const {
  return blockState(*this, [](const QTextBlock& b) { return QVariant(b.textList() != nullptr); });
}

QVariant RichTextBox::SelAlignment() const {
  return blockState(*this, [](const QTextBlock& b) {
    // Justified text matches neither test below and reads as 0, like left-aligned text.
    const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) return QVariant(2);
    if (a & (Qt::AlignRight | Qt::AlignTrailing)) return QVariant(1);
    return QVariant(0);
  });
}

QVariant RichTextBox::SelIndent() const {
  return blockState(*this, [](const QTextBlock& b) {
    // Rounded to whole twips: a margin of 37.8 pixels reads as 567.
    return QVariant(static_cast<int>(std::lround(b.blockFormat().leftMargin() * kTwipsPerPixel)));
  });
}

void RichTextBox::setSelBold(const QVariant& v) {
  // The format holds this one property, so merging it leaves the family, size and other attributes
  // of a mixed selection alone. The setters below work the same way.
  QTextCharFormat f;
  f.setFontWeight(com::toBool(v) ? QFont::Bold : QFont::Normal);
  mergeCurrentCharFormat(f);
}

void RichTextBox::setSelItalic(const QVariant& v) {
  QTextCharFormat f;
  f.setFontItalic(com::toBool(v));
  mergeCurrentCharFormat(f);
}

void RichTextBox::setSelUnderline(const QVariant& v) {
  QTextCharFormat f;
  f.setFontUnderline(com::toBool(v));
  mergeCurrentCharFormat(f);
}

void RichTextBox::setSelFontName(const QVariant& v) {
  QTextCharFormat f;
  f.setFontFamilies(QStringList{com::toText(v)});
  mergeCurrentCharFormat(f);
}

void RichTextBox::setSelFontSize(const QVariant& v) {
  const double size = com::toDouble(v);
  if (size <= 0) throw com::Error::runtime(kInvalidPropertyValue, tr("Invalid property value"));
  QTextCharFormat f;
  f.setFontPointSize(size);
  mergeCurrentCharFormat(f);
}

void RichTextBox::setSelBullet(const QVariant& v) {
  // Converted before the edit block opens, so that a value that raises an error cannot leave the
  // block open.
  const bool on = com::toBool(v);
  QTextCursor c = textCursor();
  // One edit block makes the change to several paragraphs a single undo step.
  c.beginEditBlock();
  if (on) {
    if (!c.currentList()) c.createList(QTextListFormat::ListDisc);
  } else {
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
      if (QTextList* list = b.textList()) {
        list->remove(b);
        QTextCursor bc(b);
        // Read after the removal: a copy taken earlier would still carry the list membership and
        // put it back. QTextList::remove also adds the list's indent to the paragraph, which the 0
        // below takes away; the left margin, which SelIndent uses, stays.
        QTextBlockFormat plain = b.blockFormat();
        plain.setIndent(0);
        bc.setBlockFormat(plain);
      }
      if (b == last) break;
    }
  }
  c.endEditBlock();
}

void RichTextBox::setSelAlignment(const QVariant& v) {
  switch (com::toInteger(v)) {
    case 0:
      // AlignAbsolute keeps left and right as they are in right-to-left paragraphs, where Qt would
      // otherwise swap them.
      setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
      return;
    case 1:
      setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
      return;
    case 2:
      setAlignment(Qt::AlignHCenter);
      return;
    default:
      throw com::Error::runtime(kInvalidPropertyValue, tr("Invalid property value"));
  }
}

void RichTextBox::setSelIndent(const QVariant& v) {
  QTextBlockFormat f;
  // The division is in floating point, so 100 twips become about 6.67 pixels and still read back
  // as 100.
  f.setLeftMargin(std::max(0, com::toLong(v)) / kTwipsPerPixel);
  textCursor().mergeBlockFormat(f);
}

int RichTextBox::SelStart() const { return ts::selStart(textCursor()); }
int RichTextBox::SelLength() const { return ts::selLength(textCursor()); }
QString RichTextBox::SelText() const { return ts::selText(textCursor()); }
QString RichTextBox::Text() const { return toPlainText(); }
// textCursor() gives a copy, so the changed cursor has to be set on the box again to take effect.
void RichTextBox::setSelStart(int start) { setTextCursor(ts::atStart(textCursor(), start)); }
void RichTextBox::setSelLength(int length) { setTextCursor(ts::withLength(textCursor(), length)); }
void RichTextBox::setSelText(const QString& text) { setTextCursor(ts::replaced(textCursor(), text)); }
// setPlainText also clears the undo history, so this replacement cannot be undone.
void RichTextBox::setTextValue(const QString& text) { setPlainText(text); }

QMimeData* RichTextBox::createMimeDataFromSelection() const {
  // Built here rather than by QTextEdit, which would add the formatted text as well; the caller
  // takes ownership.
  auto* data = new QMimeData;
  data->setText(SelText());
  return data;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void RichTextBox::insertFromMimeData(const QMimeData* source) {
  // Pasted and dropped text both arrive here and go through setSelText, so they bring no formats
  // of their own.
  if (source->hasText()) setSelText(source->text());
}

}  // namespace editors
