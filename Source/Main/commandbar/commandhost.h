// The main window as the list page, the folder panels and its dialogs reach it: its command bar, its dispatcher, its tool
// states, its status panes and the module switch. The sibling widgets hold it typed, so that a
// renamed member breaks the build instead of turning a call off, and its errors reach them.
#pragma once

class CommandBar;
class QObject;
class QString;
class QWidget;

class CommandHost {
 public:
  // The window's own command bar (its tools, bands and popups); null before it is loaded.
  virtual CommandBar* commandBar() const = 0;
  virtual void mprocRunTool(const QString& sToolName) = 0;
  virtual bool isToolEnabled(const QString& sToolName) const = 0;
  // The tools for a tool list at the user's level; folder is the folder object of the node
  // chosen, or nothing.
  virtual void mprocSetToolStates(const QString& toolList, bool several, QObject* folder, bool allObjects) = 0;
  // Raises com::Error 5 when no pane has that name.
  virtual void UpdateStatusBarText(const QString& helpText, const QString& toolName) = 0;
  virtual void mprocModuleNodeClick(int programId, const QString& nodeText) = 0;
  virtual void mprocDisplayPermission(bool bIsModule) = 0;
  virtual void mprocDocumentOpen(bool bReadOnly, bool bForm) = 0;
  // Edits the label of the current folder node in place and stores it as the folder's name.
  virtual void mprocRename() = 0;
  // Styles the visible labels and frames of the window after the list page was set up.
  virtual void mprocSetOutlookFormStyle(QWidget* form) = 0;
  // The reading pane of the list page: shown or not (the format-view dialog's option).
  virtual bool mbfuncGetReadingPane() const = 0;
  virtual void mprocSetReadingPane(bool on) = 0;
  // Whether the page shown may be left: a page with edits not saved asks first (save, throw
  // them away, or stay); false to stay.
  virtual bool mbfuncMayLeavePage() { return true; }

 protected:
  ~CommandHost() = default;
};
