// The define-views dialog: the views of the current module in their order, the details of the
// selected one, moving a view up or down (written at once) and restoring the module's defaults.
#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>
#include <cstdint>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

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
  Q_INVOKABLE void lvwViews_ItemClick(QTreeWidgetItem* item);

  QTreeWidget* lvwViews() const { return lvwViews_; }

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
  QString columnCaptions(const ViewRow& row) const;
  QString captionText(const QVariant& caption) const;
  bool registration() const { return programId_ == 60; }

  QTreeWidget* lvwViews_;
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
};

}  // namespace lists
