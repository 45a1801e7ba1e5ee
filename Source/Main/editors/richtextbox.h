// The rich-text target of the editors, in place of the rich-text box: a QTextEdit whose
// selection formats are properties the editor commands read and write by name. A format the
// selection holds in part reads as Null; setting one applies it to the whole selection (or, with
// nothing selected, to what is typed next). The clipboard carries plain text only.
//
// Positions count characters from 0, each paragraph break as one; Text and SelText give breaks
// as "\n". SelIndent is in twips (15 to a pixel), SelFontSize in points, SelAlignment 0 left,
// 1 right, 2 centre.
#pragma once

#include <QTextEdit>
#include <QVariant>

namespace editors {

class RichTextBox : public QTextEdit {
  Q_OBJECT
  Q_PROPERTY(QVariant SelBold READ SelBold WRITE setSelBold)
  Q_PROPERTY(QVariant SelItalic READ SelItalic WRITE setSelItalic)
  Q_PROPERTY(QVariant SelUnderline READ SelUnderline WRITE setSelUnderline)
  Q_PROPERTY(QVariant SelBullet READ SelBullet WRITE setSelBullet)
  Q_PROPERTY(QVariant SelAlignment READ SelAlignment WRITE setSelAlignment)
  Q_PROPERTY(QVariant SelIndent READ SelIndent WRITE setSelIndent)
  Q_PROPERTY(QVariant SelFontName READ SelFontName WRITE setSelFontName)
  Q_PROPERTY(QVariant SelFontSize READ SelFontSize WRITE setSelFontSize)
  Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
  Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
  Q_PROPERTY(QString SelText READ SelText WRITE setSelText)
  Q_PROPERTY(QString Text READ Text WRITE setTextValue)

 public:
  explicit RichTextBox(QWidget* parent = nullptr);

  QVariant SelBold() const;
  QVariant SelItalic() const;
  QVariant SelUnderline() const;
  QVariant SelBullet() const;
  QVariant SelAlignment() const;
  QVariant SelIndent() const;
  QVariant SelFontName() const;
  QVariant SelFontSize() const;
  // Null is no value to set: it raises 94, as the rich-text box does.
  void setSelBold(const QVariant& v);
  void setSelItalic(const QVariant& v);
  void setSelUnderline(const QVariant& v);
  void setSelBullet(const QVariant& v);
  // 0, 1 or 2; another number raises 380 (invalid property value).
  void setSelAlignment(const QVariant& v);
  // Below 0 counts as 0.
  void setSelIndent(const QVariant& v);
  void setSelFontName(const QVariant& v);
  void setSelFontSize(const QVariant& v);

  int SelStart() const;
  int SelLength() const;
  QString SelText() const;
  QString Text() const;
  // Setting SelStart puts the caret there and selects nothing; SelLength then selects that many
  // characters from SelStart. Both are kept inside the text.
  void setSelStart(int start);
  void setSelLength(int length);
  // Replaces the selection by plain text, in the format of its start.
  void setSelText(const QString& text);
  // Replaces the whole content by plain text.
  void setTextValue(const QString& text);

 protected:
  QMimeData* createMimeDataFromSelection() const override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace editors
