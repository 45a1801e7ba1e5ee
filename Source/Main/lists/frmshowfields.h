// The show-fields dialog: which columns of one list view are shown, and in which order.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QListWidget;
class QPushButton;

namespace lists {

class frmShowFields : public QDialog {
  Q_OBJECT
 public:
  explicit frmShowFields(QWidget* parent = nullptr);

  // Set by the opener before the dialog shows: the view whose column rows are edited and its module.
  std::int32_t ViewNumber = 0;
  std::uint8_t ProgramId = 0;

  // Fills the shown list (true) or the available list (false) from the view's column rows.
  Q_INVOKABLE void mprocPopulateFieldList(bool shown);
  // Moves the selected names of `source` to the end of `target`, the last selected first.
  void mprocAddFields(QListWidget* source, QListWidget* target);
  Q_INVOKABLE bool mbfuncFieldInList(const QString& name) const;
  // True when the name is shown, `position` then its place there; when only available, false
  // with its place in the available list; otherwise false and `position` untouched.
  bool mbfuncFieldInView(const QString& name, std::int16_t& position) const;
  // True when the dialog may close: nothing changed, or the shown order was saved.
  Q_INVOKABLE bool mbfuncSaveFieldList();
  void mprocMoveSelected(int step);

  QListWidget* lstAvailableFields() const { return available_; }
  QListWidget* lstShowFields() const { return shown_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void updateMoveButtons();
  QListWidget* available_;
  QListWidget* shown_;
  QPushButton* cmdMoveUp_;
  QPushButton* cmdMoveDown_;
  bool filled_ = false;
  bool changed_ = false;
};

}  // namespace lists
