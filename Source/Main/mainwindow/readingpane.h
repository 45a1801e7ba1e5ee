// The reading pane below the list: the selected object's identity, dates, status, description
// and attachment, and whether the user has read it. Stored HTML is shown inert.
#pragma once

#include <QTextBrowser>
#include <QWidget>
#include <cstdint>

#include "Source/Main/core/obj.h"

class QLabel;
class QLineEdit;

// Shows HTML with no scripts, no links followed and nothing loaded from outside.
class SafeTextBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit SafeTextBrowser(QWidget* parent = nullptr);
  // Stored HTML without its script and style-sheet blocks.
  void setStoredHtml(const QString& html);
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

 private:
  QLabel* value_[8];
  QLabel* status_;
  QLabel* read_;
  QLineEdit* attachment_;
  SafeTextBrowser* html_;
};
