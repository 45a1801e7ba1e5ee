// The find dialog of the built-in editors. It holds no search of its own: it hands the search
// text, the replace text and the options to its editor window and asks it to find or replace,
// through the window's FindHost (mprocSetSearchText, mprocSetReplaceText, mprocSetMatchWord,
// mprocSetMatchCase, mprocSearchWholeFile, mifuncMultiLineSelection, mbfuncFindText,
// mbfuncReplaceText, mprocReplaceAllText).
#pragma once

#include <QDialog>

#include "Source/Main/editors/commands/textfind.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;

class frmFindText : public QDialog {
  Q_OBJECT
 public:
  explicit frmFindText(QWidget* parent = nullptr);
  ~frmFindText() override;

  // The replace form (true) or the find form.
  Q_INVOKABLE void mprocSetupDialog(bool bReplaceStyle);
  // The editor window; it outlives the dialog, which it opens modally.
  void mprocSetEditor(editors::FindHost* oEditor) { moEditor_ = oEditor; }
  editors::FindHost* editor() const { return moEditor_; }
  bool isReplaceStyle() const { return replaceStyle_; }

  // The scope buttons of the open find dialog, as its editor derives them from its selection:
  // the selected text (true) or the whole text. Nothing without an open dialog.
  static void setScope(bool selectedText);
  static frmFindText* openDialog();

 protected:
  void changeEvent(QEvent* e) override;

 private:
  // The five calls the buttons start with; false when the search box is empty.
  bool handOver(bool withReplace);
  void findNext();
  // Replaces the next match (false) or all of them; an editor that does not replace says so.
  void replace(bool all);

  QLabel *lblFindWhat_, *lblReplaceWith_, *lblNotice_;
  QComboBox *cboFindWhat_, *cboReplaceWith_;
  QGroupBox* fr3Search_;
  QRadioButton *optCurrentFile_, *optSelectedText_;
  QCheckBox *chkWholeWord_, *chkMatchCase_;
  QPushButton *cmdFindNext_, *cmdCancel_, *cmdReplace_, *cmdReplaceAll_, *cmdReplaceStyle_, *cmdHelp_;
  editors::FindHost* moEditor_ = nullptr;
  bool replaceStyle_ = false;
};

namespace GFUNC {
// Opens the find dialog modally over an editor window for its text box, seeded with the selected
// text (its first line when it spans lines). Nothing when the box holds no text.
void gprocShowFindDialog(bool bReplaceStyle, QTextEdit* box, editors::FindHost* editor, QWidget* editorWindow);
}  // namespace GFUNC
