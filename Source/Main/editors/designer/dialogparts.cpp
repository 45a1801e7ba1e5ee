// The parts of the designer's properties dialogs.
#include "Source/Main/editors/designer/dialogparts.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/grid/listloader.h"
#include "Source/Main/grid/objectgrid.h"
#include "platform/com/error.h"

namespace designer {

// The label becomes the control's buddy, so a mnemonic in its text moves the focus to the control.
QLabel* addRow(QGridLayout* grid, int row, int text, QWidget* control, const char* labelName) {
  auto* label = named(new QLabel(GFUNC::gfuncGetText(text)), labelName);
  label->setBuddy(control);
  grid->addWidget(label, row, 0);
  grid->addWidget(control, row, 1);
  return label;
}

// Both handlers hold their own copy of save, which must not be empty. OK closes the dialog only
// when save returns true, so a refused save leaves the input open for correction; Apply ignores
// the result and stays open. The returned row belongs to no layout yet: the caller has to add it
// to one.
QHBoxLayout* okCancelApply(QDialog* dialog, std::function<bool()> save) {
  const auto button = [dialog](const char* name, int text) {
    auto* b = named(new QPushButton(GFUNC::gfuncGetText(text), dialog), name);
    b->setFixedSize(GFUNC::twipsToPixels(1140), GFUNC::twipsToPixels(375));
    return b;
  };
  QPushButton* ok = button("cmdOK", 66);
  QPushButton* cancel = button("cmdCancel", 67);
  QPushButton* apply = button("cmdApply", 325);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, save] {
    if (save()) dialog->accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(apply, &QPushButton::clicked, dialog, [save] { save(); });
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  row->addWidget(apply);
  return row;
}

// Sorting, header clicks, dragging and in-place editing are turned off, so the rows keep the order
// the program gives them.
grid::ObjectGrid* orderedList(QWidget* dialog, const char* name) {
  auto* list = named(new grid::ObjectGrid(dialog), name);
  QTreeView* table = list->table();
  table->setObjectName(QLatin1String(name) + QStringLiteral("Table"));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setDragEnabled(false);
  table->setAcceptDrops(false);
  table->setSortingEnabled(false);
  table->header()->setSectionsClickable(false);
  return list;
}

// The dialog owns the loader and is the context of both connections, so no result reaches show
// once the dialog is gone. show must accept a null source, which stands for a failed load.
grid::ListLoader* listLoader(QWidget* dialog, std::function<void(std::shared_ptr<grid::RowSource>)> show) {
  auto* loader = new grid::ListLoader(dialog);
  QObject::connect(loader, &grid::ListLoader::loaded, dialog,
                   [show](const std::shared_ptr<grid::ListLoader::Result>& result) { show(result->source); });
  QObject::connect(loader, &grid::ListLoader::failed, dialog, [show](int number, const QString& description) {
    // The list learns of the failure before the message appears, not after the user has answered
    // it.
    show(nullptr);
    GFUNC::gfuncMessageBox(com::Error(number, description).description(), GFUNC::Ok, {}, GFUNC::Error);
  });
  return loader;
}

}  // namespace designer
