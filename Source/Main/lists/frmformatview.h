// The format-view dialog: fonts and colours of the grid's rows and headers, its options and the
// reading pane, applied to the grid on OK and stored in the user's view row.
#pragma once

#include <QDialog>
#include <cstdint>

#include "Source/Main/dialogs/gfile.h"

class CommandHost;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace grid {
class ObjectGrid;
}

namespace lists {

class frmFormatView : public QDialog {
  Q_OBJECT
 public:
  explicit frmFormatView(QWidget* parent = nullptr);

  void mprocSetGrid(grid::ObjectGrid* grid) { grid_ = grid; }
  // The window asked for and told the reading-pane state (mbfuncGetReadingPane, mprocSetReadingPane).
  void mprocSetForm(CommandHost* form) { form_ = form; }
  void mprocSetProgramId(std::uint8_t programId) { programId_ = programId; }
  void mprocSetCurrentView(std::uint8_t position) { currentView_ = position; }
  void mprocSetFolder(std::int32_t folder) { folder_ = folder; }
  void mprocSetProgramType(std::uint8_t type) { programType_ = type; }

  void mprocLoadViewSettings();
  void mprocSaveGridSettings();
  void mprocUpdateRowFontText();
  void mprocUpdateHeaderFontText();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void paintSwatch(QLabel* swatch, std::int32_t colour);
  void accepted();
  grid::ObjectGrid* grid_ = nullptr;
  CommandHost* form_ = nullptr;
  std::uint8_t programId_ = 0, currentView_ = 0, programType_ = 2;
  std::int32_t folder_ = 0;
  bool painted_ = false;
  GCMNCTRL::FontSettings rowFont_, headerFont_;
  std::int32_t backColor_ = 0, headerBackColor_ = 0;
  QLineEdit* txtRowFont_;
  QLineEdit* txtHeaderFont_;
  QLabel* ssBackColor_;
  QLabel* ssHeaderColor_;
  QCheckBox* chkSelectEntireRowGrid_;
  QCheckBox* chkGridLinesGrid_;
  QCheckBox* ckhMultiSelectGrid_;
  QCheckBox* chkShowGroupByBox_;
  QCheckBox* chkAllowNew_;
  QCheckBox* chkAllowEdit_;
  QCheckBox* chkReposColsGrid_;
  QCheckBox* chkShowReadingPane_;
};

}  // namespace lists
