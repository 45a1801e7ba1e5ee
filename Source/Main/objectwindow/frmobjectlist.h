// The sub-list window: the comments, actions, approvers, earlier versions or handbooks of one
// object, laid out from the object layout tables, with the commands that act on its rows. The
// collection lists its rows on the list loader's worker, and the list grid reads them where the
// collection holds them; while they are read the status bar counts them and Esc stops the reading.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>

#include "Source/Main/commandbar/windowbar.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/editors/commands/editorhost.h"
#include "Source/Main/grid/rowsource.h"
#include "Source/Main/objectwindow/layout.h"

class QLabel;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QTimer;
class QVBoxLayout;
class SafeTextBrowser;

namespace grid {
class ListLoader;
class ObjectGrid;
struct ViewLayout;
}

// It adds objects for the object windows it opens (their "Save and new").
class frmObjectList : public QDialog, public editors::EditorOwner {
  Q_OBJECT
 public:
  // The list kinds: 2 comments, 3 actions, 4 approvers, 5 history, 6 document handbooks,
  // 7 user handbooks.
  enum Kind : std::uint8_t { Comments = 2, Actions = 3, Approvals = 4, History = 5, DocumentHandbooks = 6, UserHandbooks = 7 };

  explicit frmObjectList(QWidget* parent = nullptr);
  // The loader goes first: it waits for a read that still runs.
  ~frmObjectList() override;
  // What the opener gives before the window loads: the object whose list is shown, the
  // registration folder whose data structure's approvers are listed (the approvals of a
  // registration folder only), the user's level for the object's folder (below 3 the list is
  // read-only) and the list kind.
  void mprocSetObject(const TOV::Obj& object) { object_ = object; }
  void mprocSetFolder(const TOV::Obj& folder) { folder_ = folder; }
  void mprocSetPermission(std::int32_t level) { permission_ = level; }
  void mprocSetViewPosition(std::uint8_t kind) { kind_ = kind; }
  // The load: the view row, the bar, the tab, its columns and rows. Showing the window loads it
  // when the opener did not; a caller that wants a read-only list loads first, then sets it.
  void Form_Load();
  // The view row of the object type and list kind: the bands, the window's caption and icon.
  Q_INVOKABLE void mprocSetupProgram();
  // The tab of the view's first field group.
  Q_INVOKABLE void mprocCreatePropertyTabs();
  // The grid's columns from the fields of the first tab, then its rows.
  Q_INVOKABLE void mprocLoadView();
  // The rows of the list kind's collection, read on the loader, and the empty-list notice.
  Q_INVOKABLE void mprocPopulateView();
  // The tools of the band "Format" and "InsertFile" and "InsertObject" on or off.
  Q_INVOKABLE void mprocEnableFormatTools(bool enabled);
  // The detail pane of the list kind under the grid, and the notice as wide as the grid.
  Q_INVOKABLE void mprocResizeControls();
  // A tab change: the columns and rows again, then the layout.
  void ssProperties_Click(int previousTab);

  Q_INVOKABLE void mprocRefresh();
  Q_INVOKABLE void mprocRunTool(const QString& name);
  // The tools with a command of this window, and those of its bands without one yet.
  static QStringList commandTools();
  static QStringList notBuiltTools();
  Q_INVOKABLE void mprocApproveDoc() { sign(true); }
  Q_INVOKABLE void mprocRejectDoc() { sign(false); }
  Q_INVOKABLE void mprocStopApproval();
  Q_INVOKABLE void mprocDelete();
  // Switches the selected action's high importance. The stored value decides, not the check
  // mark, which the bar has already flipped when the command runs.
  Q_INVOKABLE void mprocSetHighImportance(bool checked);
  Q_INVOKABLE void mprocOpen();
  // A new comment (comments) or action (actions and approvers) of the object, in the object window.
  Q_INVOKABLE void mprocAddObject() override;
  // Repeats the selected action through the recurrence dialog, unless it repeats or is repeated.
  Q_INVOKABLE void mprocMakeRecurrent();
  // Opens the stored file of each selected version (history), read-only as a temporary copy.
  Q_INVOKABLE void mprocDocumentOpen(bool bReadOnly = true);
  // Compares two selected versions in the comparison window: their data texts, or the texts of
  // their attached files.
  Q_INVOKABLE void mprocCompareDocuments();
  Q_INVOKABLE void mprocCompareAttachments();
  // The labelled data lines of one version, as the comparison shows them.
  static QString msfuncGetDocumentData(const TOV::Obj& version);
  // Approvers listed to be seen only: the sign-off tools stay off and the caption says so.
  Q_INVOKABLE void mprocSetReadOnly();
  // The list printed or previewed under the list kind's title (other kinds do nothing), and the
  // page set-up both use next.
  Q_INVOKABLE void mprocPrint();
  Q_INVOKABLE void mprocPreview();
  Q_INVOKABLE void mprocPageSetup();
  // A new mail to the approvers of the selected rows (their mail address, else their name).
  Q_INVOKABLE void mprocSendMail();
  // The title and subtitle of the printed list; an empty title for a kind without one.
  std::pair<QString, QString> printTitles() const;

  int rowCount() const;
  // The list's grid, made when first asked for (the load makes it once the read has started).
  grid::ObjectGrid* grid() const;
  grid::ListLoader* loader() const { return loader_; }
  CommandBar* commandBar() const { return abObjectList_; }
  QTabWidget* tabs() const { return ssProperties_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Esc stops a reading of the rows; otherwise it closes the window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void runTool(const QString& name);  // the command itself, inside the guard
  void sign(bool approve);
  // The two selected versions of a comparison, or nothing (and why, shown) when the selection
  // does not hold exactly two.
  bool twoVersions(TOV::Obj& first, TOV::Obj& second);
  void showComparison(const QString& firstTitle, const QString& first, const QString& secondTitle, const QString& second);
  // The two halves of mprocSetupProgram: the view row, then the caption and icon it gives.
  void loadViewRow();
  void showProgram();
  // The grid's layout of the first tab's fields, which become the columns read.
  grid::ViewLayout viewLayout();
  // The rows read for a snapshot of those keys.
  void populate(const QStringList& keys);
  void makeGrid();  // the grid and the notice over it
  QLabel* notice();  // the notice of an empty list, over the grid
  void loadBar();
  void setToolStates();
  void showDetail();
  void makeDetailPane();
  void refreshNotice();
  // The rows the loader read: shown, their columns widened to their values, the place kept.
  void showRows(std::shared_ptr<grid::RowSource> rows, std::optional<grid::Snapshot> snapshot);
  void endReading(const QString& status);
  // A registration form or data structure rather than a document.
  bool isRegistration() const;
  QList<int> selectedIndexes() const;  // 1-based collection indexes, in row order
  TOV::Obj rowObject(int index) const;

  TOV::Obj object_, rows_, folder_;
  std::uint8_t kind_ = 0;
  std::int32_t permission_ = 0;
  bool loaded_ = false, readOnly_ = false;
  bool deferWait_ = false;  // while the load starts the read: the window sets up and shows meanwhile
  int place_ = 0;  // the row position selected again when the rows read come
  QString caption_;
  objectwindow::ObjectLayout layout_;  // the view row of the list, read by the set-up
  QList<int> tabRecords_;              // per tab shown: the index of its field group
  QStringList columns_;
  CommandBar* abObjectList_;
  bool barLoaded_ = false;
  GPROC::WindowBands shownBands_;
  QTabWidget* ssProperties_;
  int currentTab_ = 0;
  grid::ObjectGrid* grid_ = nullptr;
  grid::ListLoader* loader_;
  QTimer* progress_;
  QStatusBar* status_ = nullptr;
  QLabel* lblNoRecords_ = nullptr;
  // The detail pane under the grid, made for the first list kind that shows it.
  QVBoxLayout* pageLayout_;
  QLabel* lblCaption_ = nullptr;
  QPlainTextEdit* txtEditor_ = nullptr;
  SafeTextBrowser* dhtmlEditor_ = nullptr;
};
