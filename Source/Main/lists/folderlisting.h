// The list of the list page: a folder's rows read on the loader's worker thread into the grid's
// model (the grid's sort passed to the worker, the first screen of rows shown as soon as it is
// read, the read's progress in the status bar, Esc cancelling it), the notice of an empty folder or of a missing component over the grid, the
// columns hidden in a registration folder's root, and select all and invert selection.
// Ownership: the page owns the unit. The grid's row source holds the listed collection (a fresh
// one the loader made, or a share of the folder that owns it), and the unit holds the listed
// node's tag, so that the rows, their objects and their folder stay alive while they are shown.
#pragma once

#include <QFrame>
#include <QObject>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidgetItem>
#include <functional>
#include <memory>
#include <optional>

#include "Source/Main/core/program.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/grid/listloader.h"

namespace lists {

class FolderListing : public QObject {
  Q_OBJECT
 public:
  // `page` holds the Esc key's shortcut; `notice` is the frame over the grid that says a folder
  // is empty (its label "lblNoRecords"); `status` shows a line in the window's status pane.
  FolderListing(QWidget* page, grid::ObjectGrid* grid, QFrame* notice, std::function<void(const QString&)> status);

  grid::ListLoader* loader() const { return loader_; }
  bool busy() const { return loader_->busy(); }
  void cancel() { loader_->cancel(); }
  // True while rows are put into the grid (its selection events are not the user's).
  bool showingRows() const { return showing_; }
  void stopShowing() { showing_ = false; }
  // The level the grid's cells are edited at.
  void setPermission(int level) { permission_ = level; }

  // The folder of `node` listed: on the worker when its collection has a component to read it
  // with, else on this thread. `filter` is the registration filter (registration program only);
  // `allObjects`: the view lists every object, and the status line says so.
  void list(QTreeWidgetItem* node, const TOV::Program& program, const QString& filter, bool allObjects);
  // A program whose client component this installation lacks says so in place of an empty list.
  void showMissingComponent(const TOV::Program& program);
  // The listed node was renamed to `text`: the status line names it so.
  void renameListed(const QString& text);
  // The columns a registration folder's root leaves out hidden (or shown again elsewhere).
  void updateColumns(QObject* folder);
  void selectAll();
  void invertSelection();

 signals:
  // The list was not read (cancelled or failed): the folder is read again at its next click.
  void abandoned();
  // Rows of a folder are in the grid.
  void rowsShown();

 private:
  // `whole`: the rows are the whole list (else its first rows, shown while the rest is read).
  void showRows(std::shared_ptr<grid::RowSource> source, std::optional<grid::Snapshot> snapshot, bool whole = true);
  // The whole list in place of its first rows: the rows selected among them stay selected.
  void showWhole(const std::shared_ptr<grid::ListLoader::Result>& result);
  void onLoadFailed(int number, const QString& description);
  void showProgress();
  // "<folder>: N object(s)" in the status bar.
  void showCount();
  QLabel* noticeLabel() const;

  grid::ObjectGrid* grid_;
  QFrame* frNoRecords_;
  std::function<void(const QString&)> status_;
  grid::ListLoader* loader_;
  QTimer* loadProgress_;
  QShortcut* cancelKey_;
  int permission_ = 0;
  bool showing_ = false;
  // Ownership: the listed folder's tag keeps the folder, and so the collection whose objects the
  // grid shows, alive until another folder is listed, whatever happens to the tree's nodes.
  GFUNC::NodeTag listed_;
  QString listedText_;            // the listed node's text, for the status line
  QString shownKey_;              // the key of the node whose rows the grid shows
  bool shownFromWorker_ = false;  // the rows shown are a collection the loader made
  int firstShown_ = 0;            // the first rows of a list shown while the rest is read (0: none)
};

}  // namespace lists
