// The insert-field dialog of the form designer ("Insert field..."): the fields a registration
// form or a workflow step's mail text may hold, the description of the selected one, and the
// insertion of its markup at the design surface's caret. It asks for the field's workflow step
// and, on a form of a dynamic workflow, whether its data is carried over as default data. It
// stays open over any number of insertions. The fields are read on the list loader and shown on
// the grid.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

#include "Source/Main/core/obj.h"

class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
namespace ado {
class Recordset;
}
namespace editors {
class HtmlSurface;
}
namespace grid {
class ListLoader;
class ObjectGrid;
class RowSource;
}

class frmPickList : public QDialog {
  Q_OBJECT
 public:
  explicit frmPickList(QWidget* parent = nullptr);
  // The loader goes first: its worker reads through the document.
  ~frmPickList() override;

  // Set by the opener in this order before the dialog is shown. IsText: 0 for a registration
  // form, 1 to 4 for a workflow step's mail text, which lists the system fields and asks nothing.
  void setIsDynamicForm(bool value) { isDynamicForm_ = value; }
  void setIsText(std::uint8_t value) { isText_ = value; }
  Q_INVOKABLE void mprocSetObject(QObject* o) { document_ = TOV::Obj::borrowed(o); }
  void mprocSetHTMLEditor(editors::HtmlSurface* e) { htmlEditor_ = e; }

  // Writes the field of the row into the form at the caret; when the form already holds an
  // element of that field, says so (text 1051) and writes nothing. Raises the writer's refusal
  // of a name and the surface's errors.
  void mprocInsertField2(const ado::Recordset& row, bool inRows, std::int32_t step, bool basicData);

  // The list: a row's keys are those of GPROC::fieldrows (the name, caption and array columns).
  grid::ObjectGrid* lvwPicklist() const { return lvwPicklist_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void mprocLoadFields();
  // The fields read, the first one chosen; the notice over the list when there are none.
  void showRows(std::shared_ptr<grid::RowSource> rows);
  void mprocInsertSelectedField();
  // The description and the type icon of the field of the record.
  void itemClick(int record);
  QVariant cell(int record, const QString& key) const;

  grid::ListLoader* loader_;
  grid::ObjectGrid* lvwPicklist_;
  QTextEdit* rtbDescription_;
  QPushButton *cmdAdd_, *cmdClose_;
  QFrame* frNoRecords_;
  QLabel* lblNoRecords_;

  TOV::Obj document_;
  editors::HtmlSurface* htmlEditor_ = nullptr;
  bool isDynamicForm_ = false;
  std::uint8_t isText_ = 0;
  bool painted_ = false;
};
