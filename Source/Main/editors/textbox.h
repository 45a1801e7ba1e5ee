// A plain text box as a target of the editor commands: the SelText subset of the rich-text
// target (SelStart, SelLength, SelText, Text), reached by name. It has no formats, so a format
// command on it raises 438 (no such member) to its caller.
#pragma once

#include <QPlainTextEdit>

namespace editors {

class TextBox : public QPlainTextEdit {
  Q_OBJECT
  Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
  Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
  Q_PROPERTY(QString SelText READ SelText WRITE setSelText)
  Q_PROPERTY(QString Text READ Text WRITE setTextValue)

 public:
  using QPlainTextEdit::QPlainTextEdit;

  int SelStart() const;
  int SelLength() const;
  QString SelText() const;
  QString Text() const { return toPlainText(); }
  void setSelStart(int start);
  void setSelLength(int length);
  void setSelText(const QString& text);
  void setTextValue(const QString& text) { setPlainText(text); }
};

}  // namespace editors
