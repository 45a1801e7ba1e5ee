// The built-in rich-text editor: a modal window over one RTF file, with the editor program's bar,
// an indent ruler in millimetres, status panes and a command table of its own. Callers load it, give
// it the file (and whether it is only shown), and show it modally; the file is read at the first
// paint and written back as RTF by "Save". Every close goes through mbfuncExit.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "Source/Main/editors/commands/textfind.h"

class CommandBar;
class QAction;
class QFrame;
class QPrinter;
class QSlider;
class QStatusBar;
namespace editors {
class RichTextBox;
}

class frmEditor : public QDialog, public editors::FindHost {
  Q_OBJECT
 public:
  explicit frmEditor(QWidget* parent = nullptr);
  ~frmEditor() override;

  Q_INVOKABLE void mprocSetFileName(const QString& sFileName) { msFileName_ = sFileName; }
  Q_INVOKABLE void mprocReadOnly(bool bReadOnly) { mbReadOnly_ = bReadOnly; }
  Q_INVOKABLE void mprocSetObject(QObject* oObject) { moObject_ = oObject; }
  // Kept for the callers; nothing in the window reads it.
  Q_INVOKABLE void setIsForm(bool value) { isForm_ = value; }

  Q_INVOKABLE void mprocRunTool(const QString& sToolName);
  Q_INVOKABLE void mprocSetFont(const QString& sFont);
  Q_INVOKABLE void mprocSetFontSize(int iSize);
  Q_INVOKABLE void mprocSetupProgram();
  Q_INVOKABLE void mprocUpdateFormatToolbar();
  Q_INVOKABLE void mprocStatusbar();
  Q_INVOKABLE void mprocInitializeRuler();
  Q_INVOKABLE void mprocUpdatePositionInfo();
  // Writes the whole document as RTF to its file through a temporary file; false (after a
  // message) when the file was left as it was.
  Q_INVOKABLE bool mprocSaveDocument();
  // The close request: false keeps the window open.
  Q_INVOKABLE bool mbfuncExit();
  // Prints the document to the printer, range and copies chosen in the print dialog, page by
  // page, with the progress window; nothing when the text is empty or the dialog is cancelled.
  Q_INVOKABLE void mprocPrintDocument();
  // The printing after the dialog: pages fromPage to toPage (1-based, 0 for all), copies times.
  void printDocument(QPrinter& printer, int fromPage, int toPage, int copies);
  // The find and replace the find dialog asks of the window as its FindHost.
  Q_INVOKABLE int mifuncMultiLineSelection() override;
  Q_INVOKABLE bool mbfuncFindText() override;
  bool replacesText() const override { return true; }
  Q_INVOKABLE bool mbfuncReplaceText() override;
  Q_INVOKABLE void mprocReplaceAllText() override;
  Q_INVOKABLE void abEditor_KeyDown() {}
  Q_INVOKABLE void abEditor_KeyUp() {}
  Q_INVOKABLE void rtbEditor_KeyDown() {}

  CommandBar* commandBar() const { return abEditor_; }
  editors::RichTextBox* editor() const { return rtbEditor_; }
  QSlider* ruler() const { return sldRuler_; }
  QString fileName() const { return msFileName_; }
  QObject* documentObject() const { return moObject_; }
  bool isInitialized() const { return mbInitialized_; }
  bool isModified() const { return mbModified_; }
  bool isReadOnly() const { return mbReadOnly_; }
  QString paneText(const QString& pane) const;

  // The tools of the editor program's bands that this window does not run yet: they stay
  // locked disabled.
  static QStringList notBuiltTools();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Escape closes through the close request, as the close box does.
  void reject() override;

 private:
  void firstPaint();
  void selectionChanged();
  void rulerChanged(int value);
  void toolClick(QAction* tool);
  void mprocSetupStatusBar();
  void mprocSetStatusText(const QString& text, const QString& pane);
  void setIndentPane(int mm);
  void fitRuler();

  CommandBar* abEditor_ = nullptr;
  QFrame* frFormContainer_ = nullptr;
  QSlider* sldRuler_ = nullptr;
  editors::RichTextBox* rtbEditor_ = nullptr;
  QStatusBar* statusBar_ = nullptr;

  QString msToolBars_, msMenuBar_, msFileName_;
  QPointer<QObject> moObject_;
  bool mbInitialized_ = false;
  bool mbModified_ = false;
  bool mbReadOnly_ = false;
  bool isForm_ = false;
  QStringList lostFeatures_;  // what the file holds that a save drops; warned of once
  bool closing_ = false;      // the close request has been answered with a close
};
