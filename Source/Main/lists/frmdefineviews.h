// The define-views dialog: the views of the current module in their order, the details of the
// selected one, a new view of the user's own made from the selected one, renaming and changing
// the columns of the selected view, moving a view up or down (written at once) and restoring
// the module's defaults.
#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>
#include <cstdint>

class QLabel;
class QPushButton;
namespace grid {
class ObjectGrid;
}

namespace lists {

class frmDefineViews : public QDialog {
  Q_OBJECT
 public:
  explicit frmDefineViews(QWidget* parent = nullptr);

  Q_INVOKABLE void mprocSetFolder(std::int32_t folder) { folder_ = folder; }
  Q_INVOKABLE void mprocSetProgramId(std::uint8_t programId) { programId_ = programId; }
  Q_INVOKABLE void mprocSetProgramName(const QVariant& name) { programName_ = name.toString(); }
  Q_INVOKABLE void mprocInitViewList();
  Q_INVOKABLE void mprocPopulateViewList();
  // Shows the details of the view on the shown row `row` (from 1).
  Q_INVOKABLE void lvwViews_ItemClick(int row);

  grid::ObjectGrid* lvwViews() const { return lvwViews_; }
  // Whether a view was made, renamed or changed: the main window's view list is read again.
  bool viewsChanged() const { return changed_; }
  // The record number of the view made last (0: none), which the main window then shows.
  std::int32_t newView() const { return newView_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  struct ViewRow {
    std::int32_t seqNumber = 0;
    QVariant caption, name, description;
    bool filterApplied = false;
    int position = 0;
    std::int32_t owner = 0;
  };
  // True when a row of that name is listed already; a row without a name never matches.
  bool mbfuncViewExists(const std::vector<ViewRow>& rows, const ViewRow& row) const;
  void mprocCopyViewRecord(std::vector<ViewRow>& rows, const ViewRow& row) const;
  // Offset 1 moves the selected view up, -1 down; both views' positions are written.
  void mprocMoveView(int offset);
  // New..., Rename... and Modify... on the selected view (module views only).
  void cmdNew_Click();
  void cmdRename_Click();
  void cmdModify_Click();
  // The name (tag field 3) of the selected view; empty when none is selected.
  QString selectedName() const;
  void selectSeqNumber(std::int32_t seqNumber);
  QString columnCaptions(const ViewRow& row) const;
  QString captionText(const QVariant& caption) const;
  bool registration() const { return programId_ == 60; }
  // A value of the listed view behind record `record` (see mprocPopulateViewList).
  QVariant listed(int record, const char* key) const;

  grid::ObjectGrid* lvwViews_;
  QPushButton* cmdNew_;
  QPushButton* cmdRename_;
  QPushButton* cmdModify_;
  QPushButton* cmdMoveUp_;
  QPushButton* cmdMoveDown_;
  QLabel* lblNameValue_;
  QLabel* lblCaptionValue_;
  QLabel* lblFieldList_;
  QLabel* lblFilterValue_;
  QLabel* lblDescriptionText_;
  std::int32_t folder_ = 0;
  std::uint8_t programId_ = 0;
  QString programName_;
  bool painted_ = false;
  bool changed_ = false;
  std::int32_t newView_ = 0;
};

}  // namespace lists
