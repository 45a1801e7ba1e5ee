// The built-in HTML editor: a modal window with a design surface, its source and a preview, in
// three modes (a document's HTML file, a registration form's, or a mail text of a workflow
// step). Callers load it, set the mode, then its object, and show it modally; loading resets
// the mode. Every clicked tool goes to the editor command layer, which calls back this window's
// members as its EditorHost.
#pragma once

#include "Source/Main/editors/commands/editorhost.h"
#include "Source/Main/editors/commands/textfind.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QPrinter;

class CommandBar;
class ToolTip;
class QColorDialog;
class QComboBox;
class QFrame;
class QLabel;
class QStatusBar;
class QTabWidget;
class QTreeWidget;
class QWebEngineProfile;
class QWebEngineView;
namespace html {
class Node;
}
namespace editors {
class HtmlSurface;
class RichTextBox;
namespace detail {
class FolderGate;
class SurfacePage;
}  // namespace detail
}  // namespace editors

class frmHTMLEditor : public QDialog, public editors::EditorHost, public editors::FindHost {
  Q_OBJECT
 public:
  explicit frmHTMLEditor(QWidget* parent = nullptr);
  ~frmHTMLEditor() override;

  // The mode, write-only as callers use it. IsText takes 0 (none), 1 approval, 2 rejection,
  // 3 confirmation and 4 closing text; another value raises 380 and changes nothing.
  Q_INVOKABLE void setIsText(int value);
  Q_INVOKABLE void setIsForm(bool value) { isForm_ = value; }
  Q_INVOKABLE void setIsDynamicForm(bool value) { isDynamicForm_ = value; }

  Q_INVOKABLE void mprocSetObject(QObject* oObject) { moObject_ = oObject; }
  Q_INVOKABLE QObject* mofuncGetObject() override { return moObject_; }
  // The colour dialog of the command layer.
  QColorDialog* mprocCommonDialog() override;
  QWidget* hostWindow() override { return this; }
  editors::HostMembers hostMembers() const override;
  Q_INVOKABLE void Form_Resize();
  // The bands and icon of the editor program (the TOVProgram row of type 11 with its popup band).
  Q_INVOKABLE void mprocSetupProgram();
  // Opens the insert-field dialog on the design surface, with the window's object and form mode.
  Q_INVOKABLE void mprocShowFields() override;
  // The properties dialog of the selected picture, form field or system field.
  Q_INVOKABLE void mprocShowProperties() override;
  // Writes the text into the named pane of the status band.
  Q_INVOKABLE void mprocSetStatusText(const QString& text, const QString& pane);

  // Loads the file into the design surface (its "resources\" sources shown from the installation's
  // resources folder); with bSetFileName it becomes the save target. A missing file gives an
  // empty document; one that cannot be read or is not text is reported and opened read-only.
  Q_INVOKABLE void mprocSetFileName(const QString& sFileName, bool bSetFileName = true);
  // The step whose mail text of the current IsText (set first) is edited, and loads that text.
  Q_INVOKABLE void mprocSetWorkflowStep(QObject* oStep);
  // Stores the design document in the step or the file; on failure once more from the snapshot
  // of the last display change. A failure of both is reported and leaves the changes unsaved.
  Q_INVOKABLE void mprocSaveDocument() override;
  // The close request: asks to save a changed document. False when the user cancels (or the
  // save he asked for failed) and the window stays; true when it was closed.
  Q_INVOKABLE bool mbfuncExit();
  // Replaces the design document with the shipped default text of the step text being edited.
  Q_INVOKABLE void mprocInsertDefaultText() override;
  // The format lists: each acts only once the surface is ready and its command is available.
  Q_INVOKABLE void mprocSetFont(const QString& sFont);
  Q_INVOKABLE void mprocSetFontSize(int iSize);
  Q_INVOKABLE void mprocSetStyle(const QString& sStyle);
  // Copies a chosen picture into the current database's documents folder and inserts it.
  Q_INVOKABLE void mprocInsertPicture() override;
  // The print dialog, then the document on the printer chosen there.
  Q_INVOKABLE void mprocPrintDocument() override;
  // A document opened for reading: nothing is saved and closing never asks.
  Q_INVOKABLE void setReadOnly(bool value);

  // The source view and its find, which the find dialog asks as its FindHost; there is no
  // replace in the source view.
  Q_INVOKABLE int mifuncMultiLineSelection() override;
  Q_INVOKABLE bool mbfuncFindText() override;
  // The design document's body as the source view's RTF.
  Q_INVOKABLE QString msfuncSourceRTF() const;
  Q_INVOKABLE void mprocUpdatePositionInfo();
  // The whole document's HTML in a file of a private folder, opened in the user's text editor
  // ($VISUAL, $EDITOR, else the desktop's program for it); changes made there stay there.
  Q_INVOKABLE void mprocShowSource() override;
  editors::RichTextBox* sourceBox() const { return rtbSource_; }
  bool isReadOnly() const { return readOnly_; }
  bool isForm() const { return isForm_; }
  bool isDynamicForm() const { return isDynamicForm_; }
  QString fileName() const { return msFileName_; }

  // The form check: the design body against the fields of the folder's data structure and the
  // form's workflow, its findings in the results panel under the surface (formcheck.cpp).
  enum EntryKind { MissingField = 1, UnusedField = 2, NoTable = 3, FewSteps = 4, DuplicateField = 5 };
  // An element of the design body as the check found it: the n-th (from 0) of its tag and id.
  struct FormElement {
    QString tag, id;
    int ordinal = 0;
  };
  Q_INVOKABLE void mprocCheckForm() override;
  void AddEntry(EntryKind kind, const FormElement* element, const QString& fieldName);
  Q_INVOKABLE void mprocInitializeListView();
  Q_INVOKABLE void DisplayNumberOfErrors();
  // The preview of a form for a step (0 all steps) as the forms engine prepares it, with the
  // band "HTMLEditorPreview" shown (formpreview.cpp).
  Q_INVOKABLE void mprocShowPreview(int lStep) override;
  QWebEngineView* preview() const { return htmlPreview_; }
  QTreeWidget* validationResults() const { return lvwValidationResults_; }
  QLabel* errorListHeader() const { return lblErrorList_; }
  QFrame* noRecordsNotice() const { return frNoRecords_; }

  // The "FontSize" tool's text as a size: its leading number, rounded; 0 when there is none.
  static int leadingNumber(const QString& text);

  CommandBar* commandBar() const { return abEditor_; }
  editors::HtmlSurface* designSurface() const { return htmlEditor_; }
  bool isInitialized() const { return mbInitialized_; }
  bool isModified() const { return mbModified_; }
  QString toolBars() const { return msToolBars_; }
  QString menuBar() const { return msMenuBar_; }

  // The tools of the editor program's bands whose members or dialogs are not there yet: they
  // stay locked disabled. Every other tool of those bands runs.
  static QStringList notBuiltTools();

 protected:
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Escape does not close the editor: only Exit and the close box do.
  void keyPressEvent(QKeyEvent* e) override;
  // Every way of closing asks through mbfuncExit.
  void closeEvent(QCloseEvent* e) override;
  void done(int result) override;

 private:
  void firstPaint();
  void toolClick(class QAction* tool);
  void tabClick(int tab);
  void displayChanged();
  void buildStatusBar();
  void setModeTool(const QString& name, bool on);
  void listChange(class QAction* tool);
  void showContextMenu();
  void contextMenuAction(int index);
  // The body as it stands now; false (with a message) when the page does not answer.
  bool currentBody(QString& body);
  bool saveDocument();
  void storeText(const QString& text, bool whole);
  void loadDocument(const QString& html);
  void watchInput();
  void showSourceTab();
  // The edited source into the design document; false (with a message, the design kept) when
  // it is not well formed.
  bool takeSourceBack();
  // The form check's walks (formcheck.cpp).
  static bool mbfuncFieldInDataStructure(const QStringList& fields, const QString& name);
  void mprocCheckFormElements(const html::Node& node, const QStringList& fields, const std::vector<html::Node>& all);
  void mprocFindFieldElement(const html::Node& node, const QString& name);
  static bool mbfuncFormHasTable(const html::Node& node);
  void validationDoubleClick();
  void closeValidationResults();
  bool mbFieldFound_ = false;
  // The band "PreviewStep" anew: "All steps" and the form's workflow steps.
  void rebuildPreviewSteps();
  void showInPreview(const QString& body);

  CommandBar* abEditor_ = nullptr;
  QFrame* frFormContainer_ = nullptr;
  QTabWidget* tabEditor_ = nullptr;
  editors::HtmlSurface* htmlEditor_ = nullptr;
  editors::RichTextBox* rtbSource_ = nullptr;
  QWebEngineView* htmlPreview_ = nullptr;
  // The preview fetches only files of the design surface's folders and goes nowhere.
  std::unique_ptr<editors::detail::FolderGate> previewGate_;
  QWebEngineProfile* previewProfile_ = nullptr;
  editors::detail::SurfacePage* previewPage_ = nullptr;
  QFrame* frValidationResults_ = nullptr;
  QLabel* lblErrorList_ = nullptr;
  QLabel* lblClose_ = nullptr;
  QTreeWidget* lvwValidationResults_ = nullptr;
  QFrame* frNoRecords_ = nullptr;
  QLabel* lblNoRecords_ = nullptr;
  QComboBox* cboFonts_ = nullptr;
  QColorDialog* codFile_ = nullptr;
  QStatusBar* statusBar_ = nullptr;

  QString msToolBars_, msMenuBar_, msFileName_, msSnapshot_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<ToolTip> moToolTip_;
  bool readOnly_ = false;
  bool keepHead_ = false;     // the file was a whole document: its HEAD is saved with it
  bool loading_ = false;      // a document set is on its way to the page
  bool touched_ = false;      // the user acted on the document since it was set
  bool previewShown_ = false; // the preview has shown a form (or the document) once
  QString previewFailure_;    // the status line of the last step the engine could not prepare
  bool closing_ = false;
  bool mbCanPosition_ = false, mbPositioned_ = false, mbInTable_ = false;
  int miBaseLastItem_ = 6, miPositionItems_ = 0, miTableItems_ = 0;
  QPointer<QObject> moObject_, moWorkflowStep_;
  bool mbDocumentReady_ = false;
  bool mbInitialized_ = false;
  bool mbModified_ = false;
  bool sourceEdited_ = false, fillingSource_ = false, sourceWatched_ = false;
  int miIndentStep_ = 2;
  std::uint8_t isText_ = 0;
  bool isForm_ = false, isDynamicForm_ = false;
  bool keepModified_ = false;  // the next first paint comes from the source tab
  int shownTab_ = 0;
};
