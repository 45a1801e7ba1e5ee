// A list grid taken out of the program: printed or previewed page by page with a header and a
// footer, or written into a new workbook that the default spreadsheet program opens.
#pragma once

#include <QDate>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QTreeWidget;
class QWidget;

namespace grid {
class ObjectGrid;
}

// The grids these procedures take: the main window's list grid (grid::ObjectGrid) and the
// sub-list window's grid (a QTreeWidget whose cells keep their values under Qt::UserRole + 1).
// Any other widget has no rows.

namespace GFUNC {

// The shown columns of a grid and the text of its rows, in the order the grid shows them.
struct GridText {
  QStringList captions;
  std::vector<int> widths;     // each column's share of the page (its width on the grid)
  std::vector<bool> boolean;   // a column whose values are all Booleans (or empty)
  std::vector<QStringList> rows;
};

// The rows are the selected ones when `selectedOnly`, else every row the grid shows. In a Boolean
// column True and False read as the words of the user's language.
GridText gfuncGridText(const QWidget* grid, bool selectedOnly);

// What the pages carry besides the rows: the header's lines (bold 14 point), the footer's left
// text (the organisation) and right text (the long date), both regular 10 point.
struct PageTitles {
  QStringList header;
  QString footerLeft, footerRight;
};
// The titles of a printed grid; `viewCaption` not empty adds " (view)" after the subtitle, as
// the preview shows it.
PageTitles gfuncPageTitles(const QString& title, const QString& subtitle, const QString& viewCaption,
                           const QDate& today = QDate::currentDate());

// Lays the rows out on the device's pages: the titles on every page, the column captions at the
// top of each page's rows, the columns scaled to the page's width. Returns the page count.
int gfuncRenderGridPages(QPagedPaintDevice& device, const GridText& text, const PageTitles& titles);

// True when the grid allows multiple selection and more than one row is selected.
bool gfuncGridMultiSelected(const QWidget* grid);

// The page set-up the grid's next print and preview use, and the dialog that changes it.
QPageLayout gfuncGridPageLayout(const QWidget* grid);
void gprocGridPageSetup(QWidget* grid, QWidget* owner);

// Prints the grid (the rows selected when several are) after the print dialog.
void gprocPrintGrid(QWidget* grid, const QString& title, const QString& subtitle);
// The same pages in the modal preview window, with the current view's caption in the header.
void gprocPreviewGrid(QWidget* grid, const QString& title, const QString& subtitle,
                      const QString& viewCaption = {});

// Writes the grid into the workbook at `path` under its title block; the error text, empty on
// success.
QString gfuncWriteGridWorkbook(const QString& path, const GridText& text, const QString& title,
                               const QString& subtitle);
// Writes every row of the grid to a new workbook among the temporary files and opens it with
// the default program; a failure is shown in a message box.
void gprocExportToExcel(QWidget* grid, const QString& title, const QString& subtitle);

}  // namespace GFUNC
