// What the relationship editor's lists show, read as the user sees them (row by row in the
// shown order), and the clicks on their rows and marks.
#pragma once

#include <QHeaderView>
#include <QList>
#include <QStringList>
#include <QTest>

#include "Source/Main/folders/frmrelations.h"
#include "Source/Main/grid/objectgrid.h"

namespace relationlists {

inline QModelIndex cell(const grid::ObjectGrid* list, int row, const QString& key) {
  return list->model()->index(list->recordAt(row) - 1, list->model()->columnOf(key));
}

// The texts of one of the fields' columns (from 0), top to bottom.
inline QStringList texts(const grid::ObjectGrid* list, int column = 0) {
  QStringList out;
  for (int r = 1; r <= list->rowCount(); ++r) out << cell(list, r, QStringLiteral("C%1").arg(column)).data().toString();
  return out;
}

inline QStringList headers(const grid::ObjectGrid* list) {
  QStringList out;
  const auto& columns = list->model()->layout().columns;
  for (int c = 0; c < static_cast<int>(columns.size()); ++c)
    if (columns[static_cast<std::size_t>(c)].key.startsWith(QLatin1Char('C')))
      out << list->model()->headerData(c, Qt::Horizontal).toString();
  return out;
}

inline QString keyAt(const grid::ObjectGrid* list, int row) {
  return list->model()->source()->value(list->recordAt(row), QStringLiteral("Key")).value_or(QVariant()).toString();
}

inline int imageAt(const grid::ObjectGrid* list, int row) {
  return cell(list, row, QStringLiteral("Image")).data(grid::SortValueRole).toInt();
}

// The check marks shown, top to bottom.
inline QList<bool> marks(const grid::ObjectGrid* list) {
  QList<bool> out;
  for (int r = 1; r <= list->rowCount(); ++r)
    out << (cell(list, r, QStringLiteral("Mark")).data(Qt::CheckStateRole).toInt() == Qt::Checked);
  return out;
}

inline QStringList selectedTexts(const grid::ObjectGrid* list) {
  QStringList out;
  for (int r : list->selectedRows()) out << cell(list, r, QStringLiteral("C0")).data().toString();
  return out;
}

// Selects the rows whose first text is one of the names.
inline void select(grid::ObjectGrid* list, const QStringList& names) {
  list->table()->clearSelection();
  const QStringList shown = texts(list);
  for (int r = 1; r <= shown.size(); ++r)
    if (names.contains(shown[r - 1])) list->selectRow(r);
}

inline void selectAll(grid::ObjectGrid* list) {
  list->table()->setFocus();
  list->table()->selectAll();
}

// A click on the mark of a row, as the user ticks or clears it.
inline void clickMark(grid::ObjectGrid* list, int row) {
  const QModelIndex at = list->viewIndexOfRow(row).siblingAtColumn(frmRelations::markColumn(list));
  list->table()->scrollTo(at);
  QTest::mouseClick(list->table()->viewport(), Qt::LeftButton, {}, list->table()->visualRect(at).center());
}

// A click on the header of one of the fields' columns.
inline void clickHeader(grid::ObjectGrid* list, int column) {
  QHeaderView* header = list->table()->header();
  const int section = list->model()->columnOf(QStringLiteral("C%1").arg(column));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(section) + 5, 5));
}

}  // namespace relationlists
