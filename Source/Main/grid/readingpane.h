// The reading pane below the list: the selected object's identity, dates, status, description
// and attachment, and whether the user has read it. Stored HTML is shown inert.
#pragma once

#include <QTextBrowser>
#include <QWidget>
#include <cstdint>

#include "Source/Main/core/obj.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QToolButton;

// Shows HTML with no scripts, no links followed and nothing loaded from outside.
class SafeTextBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit SafeTextBrowser(QWidget* parent = nullptr);
  // Stored HTML without its script and style-sheet blocks.
  void setStoredHtml(const QString& html);
  // A stored rich text as its reader reads it: RTF as its formatted text, HTML (a whole page, or
  // any markup when `markup` says the text was written as HTML) inert, and any other text as
  // the plain text it is, its lines kept and a typed tag shown as typed.
  void setStoredText(const QString& text, bool markup);
  // A rich-text property of the object as its writer wrote it: the property's default line when
  // it is empty; with the HTML format on, HTML (a text written as RTF before: its plain twin);
  // with it off, RTF or plain text (a page written before: its plain twin).
  void setStoredProperty(const TOV::Obj& object, const QString& property, const QString& stored);
  QVariant loadResource(int type, const QUrl& name) override;
};

class frPreview : public QWidget {
  Q_OBJECT
 public:
  explicit frPreview(QWidget* parent = nullptr);
  // Fills the pane from the object of the one selected row (nothing selected or several:
  // only the description is emptied).
  void mprocUpdateReadingPane(const TOV::Obj& object, std::uint8_t program, int selectedRows = 1);
  // The attachment's text, for the command that opens the selected rows' files.
  QString attachmentText() const;
  // The document type the large picture stands for ("0", "1", "2"; empty for other objects).
  QString shownDocumentType() const { return documentType_; }

 signals:
  // A click on the attachment's picture or text (with some text shown).
  void attachmentClicked();
  // A click on the large picture of a form or data structure: the tool it runs.
  void toolRequested(const QString& tool);

 private:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showPicture(const TOV::Obj& object, bool document, std::uint8_t program);

  QFormLayout* form_;
  QLabel* value_[8];
  QLabel* status_;
  QLabel* read_;
  QWidget* attachmentRow_;
  QToolButton* imgAttachment_;
  QLineEdit* attachment_;
  QToolButton* picDocumentIcon_;
  SafeTextBrowser* html_;
  QString documentType_;
  std::uint8_t program_ = 0;
};
