// The list page of the main window: the page header, the grid under the module's current view,
// the reading pane of fixed height below it in a splitter, the empty-folder notice and the
// task panel at the right. It lists the folder of the node the folder panel opens, and holds
// the list commands (refresh, up one level, expand and collapse, card and table view,
// favourites, select all and invert selection), the view dialogs and the grid's events.
// The page composes three units: ListViews (the view menu, the chosen view and its layout),
// FolderListing (the folder's rows read on the loader's worker thread; Esc cancels) and
// ListSearch (the search box and the find within the list).
// Ownership: the page owns the units and holds the nodes it works on; the listing holds the
// listed collection and its folder's tag while their rows are shown (see FolderListing).
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QWidget>
#include <memory>
#include <vector>

#include "Source/Main/commandbar/commandhost.h"
#include "Source/Main/core/program.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/lists/folderlisting.h"
#include "Source/Main/grid/listloader.h"
#include "Source/Main/lists/listsearch.h"
#include "Source/Main/lists/listviews.h"
#include "Source/Main/lists/taskpanel.h"
#include "Source/Main/folders/folderlist.h"
#include "Source/Main/lists/viewloader.h"

class frmFolders;
class frPreview;

namespace lists {

class ListPage : public QWidget, public FolderList {
  Q_OBJECT
 public:
  // `mainWindow` is the window whose status panes and dispatcher the page uses (none: every
  // tool counts as enabled and a tool request only goes out as toolRequested).
  explicit ListPage(CommandHost* mainWindow, QWidget* parent = nullptr);

  grid::ObjectGrid* grid() const { return grid_; }
  void setFolders(frmFolders* folders) { folders_ = folders; }
  // The folder panels are rebuilt: no node of theirs stays current or loaded.
  void forgetNodes() {
    mnCurrentNode_ = loadedNode_ = moObject_ = nullptr;
    folders_ = nullptr;
  }
  frmFolders* folders() const { return folders_; }
  const std::shared_ptr<TOV::Program>& currentProgram() const { return program_; }
  QTreeWidgetItem* currentNode() const override { return mnCurrentNode_; }
  // The node the commands work on.
  QTreeWidgetItem* objectNode() const override { return moObject_; }
  int permission() const { return mbUserPermissions_; }
  bool allObjects() const { return views_->allObjects(); }
  // The load of a folder's list that runs on the worker (Esc cancels it), and the cancel.
  grid::ListLoader* loader() const { return listing_->loader(); }
  bool loading() const { return listing_->busy(); }
  void cancelLoad();
  bool showReadingPane() const { return views_->showReadingPane(); }
  const std::vector<ViewEntry>& views() const { return views_->entries(); }
  // The folder object of the tree node whose list is shown; null when none.
  QObject* currentFolder() const;
  int currentViewIndex() const { return views_->current(); }
  QString statusText() const { return status_; }
  // The reading pane within its border.
  QWidget* readingPane() const { return lblPreview_; }
  frPreview* previewPane() const { return frPreview_; }
  QWidget* noRecordsNotice() const { return frNoRecords_; }
  TaskPanel* taskPanel() const { return frTaskPanel_; }
  QLineEdit* searchBox() const { return search_->box(); }
  bool searchActive() const { return search_->active(); }
  int searchRow() const { return search_->row(); }
  // The colour behind the grid outside the search (the window's background).
  QColor windowBackColor() const { return search_->backColor(); }

  // The folder panel's node click: makes the node current, switches to its program when it is
  // another, and lists the folder's objects unless the node is the one loaded.
  void openNode(QTreeWidgetItem* node, const std::shared_ptr<TOV::Program>& program) override;

  Q_INVOKABLE void mprocSetupOutlookForm();
  Q_INVOKABLE void mprocSetDefaultView() { views_->chooseDefault(); }
  // Picks entry `index` (from 0) of the view list and loads it.
  Q_INVOKABLE void selectView(int index);
  Q_INVOKABLE void mprocLoadView(bool changeView);
  Q_INVOKABLE void mprocUpdateColumns(QObject* folder);
  Q_INVOKABLE void mprocResizeWidths() override;
  Q_INVOKABLE void mprocResizeHeights() override;
  Q_INVOKABLE void mprocRefresh(bool refreshGrid);
  Q_INVOKABLE void mprocRefreshRoot() override;
  // A node whose folder was renamed: when it is the one listed, the header and the status bar
  // name it as the tree does.
  void mprocNodeRenamed(QTreeWidgetItem* node) override;
  Q_INVOKABLE void mprocCollapseRootNode(QTreeWidgetItem* node);
  Q_INVOKABLE void mprocGoUp();
  Q_INVOKABLE void mprocExpandCurrentNode() { setNodeExpanded(true); }
  Q_INVOKABLE void mprocCollapseCurrentNode() { setNodeExpanded(false); }
  Q_INVOKABLE void mprocExpandAll();
  Q_INVOKABLE void mprocCollapseAll();
  Q_INVOKABLE void mprocSetCardView(int mode);
  Q_INVOKABLE void mprocAddToRemoveFromFavorites();
  Q_INVOKABLE void mprocSelectAllItems();
  Q_INVOKABLE void mprocInvertSelection();
  Q_INVOKABLE bool mbfuncGetReadingPane() const { return views_->showReadingPane(); }
  Q_INVOKABLE void mprocSetReadingPane(bool on) { views_->setShowReadingPane(on); }
  // The registration program's view of the current registration folder: the views of its data
  // structure (shared by every user) lay out the grid before its registrations are listed.
  Q_INVOKABLE void mprocLoadRegistrationView();
  // The filter text the registration folders of the main tree are listed with; empty: none. A
  // filter belongs to the data structure whose view it was built on (by default the one listed
  // last) and applies only to the folders listed under that data structure.
  QString RegistrationFilter() const { return views_->registrationFilter(); }
  void setRegistrationFilter(const QString& filter) { setRegistrationFilter(filter, views_->dataStructure()); }
  void setRegistrationFilter(const QString& filter, std::int32_t dataStructure) {
    views_->setRegistrationFilter(filter, dataStructure);
  }
  // The data structure whose registrations are listed (0: none).
  std::int32_t dataStructure() const { return views_->dataStructure(); }
  // The filter dialog on the current view of the folder's valid data structure; Cancel keeps the
  // filter in force. The list is listed again with the new filter.
  Q_INVOKABLE void mprocAddFilter();
  // The column dialogs on the current view; the view is loaded again after OK.
  Q_INVOKABLE void mprocShowFields();
  Q_INVOKABLE void mprocFormatColumns();
  // The format-view dialog on the grid; `form` keeps the reading pane's state.
  void mprocFormatView(CommandHost* form);
  // The define-views dialog on the module's views (a registration folder's data structure's).
  Q_INVOKABLE void mprocDefineViews();
  Q_INVOKABLE void mprocRemoveFilter();
  // The data structure chosen among the folder's approved ones (0: the folder's valid one), and
  // the reload of the current node under it.
  std::int32_t mlSelectedRegistration = 0;
  void loadPreviousRegistration(std::int32_t dataStructure);
  // The search box (see ListSearch): search mode on, off, and the next row that a column matches.
  Q_INVOKABLE void mprocBeginSearch(bool focus);
  Q_INVOKABLE void mprocEndSearch(bool force);
  Q_INVOKABLE void mprocFindNext();

  // The tool list of the current row's object type (the program's first object type when the
  // row's type is none of the program's, or no row is current).
  Q_INVOKABLE void mprocSetObjectTools();
  // A click on the reading pane's attachment: the selected rows' files opened for reading.
  Q_INVOKABLE void mprocOpenAttachment();
  QString objectTools() const { return msObjectTools_; }

  // Whether dropped data can become a new document of the current folder.
  bool mbfuncCanDropFiles(const QMimeData* data) const;
  // "Object" and the record number of the one selected document, else empty.
  QString dragText() const;

 signals:
  // A tool the page runs through the dispatcher ("Open", "ViewRegistration").
  void toolRequested(const QString& tool);
  void permissionChanged(int level);
  // The view list was filled again (its captions are views()), or another entry was loaded.
  void viewListChanged();
  void currentViewChanged(int index);
  void searchActiveChanged(bool active);

 private:
  std::pair<std::uint8_t, std::int32_t> currentViewOfFolder(bool selectedStructure) const;
  void buildPage();
  // The page's panes, each with its controls.
  QFrame* buildHeader(QWidget* page);
  QSplitter* buildList(QWidget* page);
  QFrame* buildReadingPane();
  void connectGrid();
  void drawHeader();
  void listNode(QTreeWidgetItem* node);
  void showMissingComponent(QTreeWidgetItem* node);
  void setStatus(const QString& text);
  void showInPane(const QString& text, const QString& pane);
  void setNodeExpanded(bool expanded);
  void expandNodes(QTreeWidgetItem* node, bool expanded);
  void onSelectionChanged();
  void onDoubleClick();
  void onEnter();
  void selectionDone();
  // The main window's tools for this tool list at the user's level (no tree node).
  void setToolStates(const QString& toolList, bool several, bool allObjects);
  bool toolEnabled(const QString& tool) const;
  void onDrop(const QMimeData* data);
  void updateReadingPane();
  void runTool(const QString& tool);
  void openNewDocument(QObject* document);
  QString selectionText(int selected, bool multiple) const;

  CommandHost* main_;
  frmFolders* folders_ = nullptr;
  std::shared_ptr<TOV::Program> program_;
  // The nodes are held by key: a refill of the tree deletes the items, never these references.
  GFUNC::NodeRef mnCurrentNode_;
  GFUNC::NodeRef loadedNode_;  // the node whose list is loaded (none: reload)
  GFUNC::NodeRef moObject_;
  int mbUserPermissions_ = 0;
  QString msObjectTools_;
  QString status_;
  bool mbRegistrationViewChanged_ = false;
  bool mbLoadingPreviousRegistration_ = false;

  QLabel* picProgram_;
  QLabel* lblTitle_;
  QLabel* lblSubtitle_;
  QLabel* ssFilterApplied_;
  ListSearch* search_;
  FolderListing* listing_;
  ListViews* views_;
  grid::ObjectGrid* grid_;
  QFrame* frNoRecords_;
  QSplitter* split_;
  QFrame* lblPreview_;  // the reading pane's border
  frPreview* frPreview_;
  TaskPanel* frTaskPanel_;
};

}  // namespace lists
