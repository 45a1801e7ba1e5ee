// Printing, preview and workbook export of a list grid; see gridoutput.h.
#include "Source/Main/grid/gridoutput.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <numeric>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/grid/frmpreview.h"
#include "platform/ado/types.h"

namespace GFUNC {

namespace {

// Takes the text out of a list grid or a tree widget and prints it, previews it or writes it to an
// xlsx workbook. sourceOf finds the model, view and rows, shownColumns the columns, and
// gfuncGridText copies captions, widths and cell texts into a GridText, the input of both the page
// renderer and the workbook writer. Printing and preview take the selected rows when several are
// selected; the export takes all that are shown. The page layout is kept on the widget as its
// "pageLayout" property, which page set-up, print and preview share.
constexpr int kPageMarginTwips = 1152;  // the distance of the header and footer from the paper's edge
constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;

// The model columns a view shows as text, in the order of its header.
std::vector<int> shownColumns(const QTreeView& view, const grid::ObjectGrid* g) {
  const QHeaderView* header = view.header();
  std::vector<int> out;
  for (int visual = 0; visual < header->count(); ++visual) {
    // The header may have been rearranged, so the visual position is turned into the model's
    // column; the output then follows the order on screen.
    const int logical = header->logicalIndex(visual);
    if (logical < 0 || header->isSectionHidden(logical)) continue;
    // A list grid's icon columns have no text to print and are left out, as are sections beyond
    // the layout's columns. A tree widget keeps all its visible sections.
    if (g) {
      const auto& columns = g->model()->layout().columns;
      if (logical >= static_cast<int>(columns.size()) ||
          columns[static_cast<size_t>(logical)].columnType == grid::IconColumn)
        continue;
    }
    out.push_back(logical);
  }
  return out;
}

// The rows of the text, as model rows of `model`: the list grid's records, or the tree
// widget's top-level lines in the order shown.
struct Source {
  const grid::ObjectGrid* grid = nullptr;  // when the rows are a list grid's
  const QAbstractItemModel* model = nullptr;
  const QTreeView* view = nullptr;
  // The role that yields the raw value behind a cell, as opposed to its display text; only the
  // Boolean handling reads it.
  int valueRole = 0;
  std::vector<int> rows;  // -1 for a row that is no object (a group row)
};

// Any other widget, or a null one, leaves model null, which the caller must test before using view
// or rows.
Source sourceOf(const QWidget* w, bool selectedOnly) {
  Source s;
  if (const auto* g = qobject_cast<const grid::ObjectGrid*>(w)) {
    s.grid = g;
    s.model = g->model();
    s.view = g->table();
    s.valueRole = grid::SortValueRole;
    std::vector<int> records;
    if (selectedOnly) {
      records = g->selectedRecords();
    } else {
      for (int row = 1; row <= g->rowCount(); ++row) records.push_back(g->recordAt(row));
    }
    // Records count from 1 and model rows from 0, so record 5 is model row 4. A group row's record
    // of 0 becomes the -1 that gfuncGridText skips.
    for (int record : records) s.rows.push_back(record - 1);
  } else if (const auto* t = qobject_cast<const QTreeWidget*>(w)) {
    s.model = t->model();
    s.view = t;
    s.valueRole = Qt::UserRole + 1;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = t->topLevelItem(i);
      // Only top-level lines are taken, never their children, and hidden ones are left out even
      // when selected.
      if (!item->isHidden() && (!selectedOnly || item->isSelected())) s.rows.push_back(i);
    }
  }
  return s;
}

bool booleanColumn(const Source& s, int column) {
  // A list grid's rows say what each column holds: a Boolean column is one whatever its values
  // arrive as (0 and 1 from some engines and views).
  if (s.grid) {
    const auto& columns = s.grid->model()->layout().columns;
    const grid::RowSource* rows = s.grid->model()->source();
    // Without a row source or a declared type for the key, the decision falls to the scan of the
    // values below.
    if (rows && column >= 0 && column < static_cast<int>(columns.size()))
      if (const std::optional<int> type = rows->declaredType(columns[static_cast<size_t>(column)].key))
        return *type == ado::adBoolean;
  }
  // The column counts as Boolean when it has at least one value and all its values are Bool; a
  // column of nulls alone does not. The scan covers the model's rows and not just those chosen, so
  // a selection prints its column the same way as the full list.
  bool any = false;
  for (int r = 0; r < s.model->rowCount(); ++r) {
    const QVariant v = s.model->data(s.model->index(r, column), s.valueRole);
    if (v.isNull() || !v.isValid()) continue;
    if (v.typeId() != QMetaType::Bool) return false;
    any = true;
  }
  return any;
}

QString cellOf(const Source& s, int row, int column, bool boolean) {
  const QModelIndex i = s.model->index(row, column);
  if (boolean) {
    const QVariant v = s.model->data(i, s.valueRole);
    // A Boolean that is null stays empty and is not shown as False.
    if (v.isNull() || !v.isValid()) return {};
    return gfuncGetText(v.toBool() ? 486 : 487);
  }
  return s.model->data(i, Qt::DisplayRole).toString();
}

QFont pageFont(int points, bool bold) {
  QFont f(QStringLiteral("Sans Serif"));
  f.setPointSize(points);
  f.setBold(bold);
  return f;
}

QString organisation() {
  const QString name = TOV::applicationSettings().Name;
  return name.isEmpty() ? TOV::installation().ApplicationName : name;
}

QPageLayout defaultLayout() {
  // 1152 twips are 0.8 inch, so each margin is 20.32 mm.
  const double mm = kPageMarginTwips / kTwipsPerMillimetre;
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(mm, mm, mm, mm),
                     QPageLayout::Millimeter);
}

// The rows a print or preview of the grid takes: the selected ones when several are.
GridText rowsToPrint(const QWidget* g) { return gfuncGridText(g, gfuncGridMultiSelected(g)); }

void showFailure(const QString& what) { gfuncMessageBox(what, Ok, {}, Error); }

}  // namespace

GridText gfuncGridText(const QWidget* g, bool selectedOnly) {
  const Source source = sourceOf(g, selectedOnly);
  GridText out;
  if (!source.model) return out;
  const std::vector<int> columns = shownColumns(*source.view, qobject_cast<const grid::ObjectGrid*>(g));
  for (int c : columns) {
    out.captions.append(source.model->headerData(c, Qt::Horizontal).toString());
    // These are pixels on screen, used later only as shares of the page width. The minimum of 1
    // keeps a collapsed column in the division.
    out.widths.push_back(std::max(1, source.view->header()->sectionSize(c)));
    out.boolean.push_back(booleanColumn(source, c));
  }
  for (int row : source.rows) {
    if (row < 0) continue;  // a group row
    QStringList cells;
    // out.boolean runs parallel to columns, so the same index serves both.
    for (size_t i = 0; i < columns.size(); ++i) cells.append(cellOf(source, row, columns[i], out.boolean[i]));
    out.rows.push_back(cells);
  }
  return out;
}

// The header gets one line or two: the subtitle and view caption share the second, as in "Open
// (All)", and it is left out when both are empty.
PageTitles gfuncPageTitles(const QString& title, const QString& subtitle, const QString& viewCaption,
                           const QDate& today) {
  PageTitles t;
  t.header.append(title);
  QString second = subtitle;
  if (!viewCaption.isEmpty()) second += QStringLiteral(" (") + viewCaption + u')';
  if (!second.isEmpty()) t.header.append(second);
  t.footerLeft = organisation();
  t.footerRight = QLocale().toString(today, QLocale::LongFormat);
  return t;
}

int gfuncRenderGridPages(QPagedPaintDevice& device, const GridText& text, const PageTitles& titles) {
  QPainter p(&device);
  // 0 is returned only when painting cannot start; gprocPrintGrid reports that as a failure. An
  // empty list still gives one page with its captions.
  if (!p.isActive()) return 0;
  const QRect area(0, 0, device.width(), device.height());
  const QFont headerFont = pageFont(14, true), footerFont = pageFont(10, false);
  const QFont captionFont = pageFont(9, true), rowFont = pageFont(9, false);
  p.setFont(headerFont);
  // Metrics are read from the painter after each setFont, so they are in the device's own
  // resolution. Reading them before the font is set would measure the wrong font.
  const int headerHeight = p.fontMetrics().lineSpacing() * static_cast<int>(titles.header.size());
  p.setFont(footerFont);
  const int footerHeight = p.fontMetrics().lineSpacing();
  p.setFont(rowFont);
  const int rowHeight = p.fontMetrics().lineSpacing() * 13 / 10;
  const int gap = rowHeight / 2;
  const int bodyTop = area.top() + headerHeight + gap;
  const int bodyBottom = area.bottom() - footerHeight - gap;
  // One row height is taken off for the caption row. A body of 1000 with rows of 40 holds 25, so
  // 24 records. The minimum of 1 prevents a division by zero below on very small pages.
  const int perPage = std::max(1, (bodyBottom - bodyTop) / rowHeight - 1);
  // Rounds up: 50 rows at 24 a page are (50 + 23) / 24 = 3 pages.
  const int pages = std::max(1, static_cast<int>((text.rows.size() + perPage - 1) / perPage));

  // Columns share the page's width as they share the grid's.
  const double total = std::max(1.0, static_cast<double>(std::accumulate(text.widths.begin(), text.widths.end(), 0)));
  std::vector<QRect> cells;
  double x = area.left();
  for (int w : text.widths) {
    // Widths of 100 and 300 on a page 800 wide become 200 and 600. x stays a double so that the
    // rounding of one column does not shift those after it.
    const double width = area.width() * w / total;
    cells.emplace_back(static_cast<int>(x), 0, static_cast<int>(width), rowHeight);
    x += width;
  }
  auto drawRow = [&](const QStringList& values, int y) {
    for (size_t c = 0; c < cells.size() && c < static_cast<size_t>(values.size()); ++c) {
      const QRect r = cells[c].translated(0, y).adjusted(2, 0, -2, 0);
      // simplified folds line breaks and runs of blanks into single blanks, because each record
      // has just one line; what does not fit ends in an ellipsis.
      p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                 p.fontMetrics().elidedText(values[static_cast<int>(c)].simplified(), Qt::ElideRight, r.width()));
    }
  };

  for (int page = 0; page < pages; ++page) {
    // A new page is begun before each page but the first, so no blank page follows the last.
    if (page > 0) static_cast<QPagedPaintDevice&>(device).newPage();
    p.setFont(headerFont);
    p.drawText(QRect(area.left(), area.top(), area.width(), headerHeight), Qt::AlignHCenter | Qt::AlignTop,
               titles.header.join(u'\n'));
    p.setFont(captionFont);
    drawRow(text.captions, bodyTop);
    p.drawLine(area.left(), bodyTop + rowHeight, area.right(), bodyTop + rowHeight);
    p.setFont(rowFont);
    // With 24 rows a page, page index 1 starts at row 24 and ends with row 47. Its first record is
    // drawn one row height below the captions.
    const size_t first = static_cast<size_t>(page) * static_cast<size_t>(perPage);
    for (size_t r = first; r < text.rows.size() && r < first + static_cast<size_t>(perPage); ++r)
      drawRow(text.rows[r], bodyTop + rowHeight * static_cast<int>(r - first + 1));
    p.setFont(footerFont);
    const QRect footer(area.left(), area.bottom() - footerHeight, area.width(), footerHeight);
    p.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, titles.footerLeft);
    p.drawText(footer, Qt::AlignRight | Qt::AlignBottom, titles.footerRight);
  }
  return pages;
}

bool gfuncGridMultiSelected(const QWidget* w) {
  // A single selected row does not count, so printing then takes the whole list.
  if (const auto* g = qobject_cast<const grid::ObjectGrid*>(w)) return g->multiSelect() && g->selectedRows().size() > 1;
  if (const auto* t = qobject_cast<const QTreeWidget*>(w))
    return t->selectionMode() != QAbstractItemView::SingleSelection &&
           t->selectionMode() != QAbstractItemView::NoSelection && t->selectedItems().size() > 1;
  return false;
}

QPageLayout gfuncGridPageLayout(const QWidget* g) {
  const QVariant stored = g ? g->property("pageLayout") : QVariant();
  // A widget that has no layout stored yet, or a null one, gets the default A4 portrait.
  return stored.canConvert<QPageLayout>() ? stored.value<QPageLayout>() : defaultLayout();
}

void gprocGridPageSetup(QWidget* g, QWidget* owner) {
  if (!g) return;
  // This printer only carries the layout into the dialog and back; nothing is printed. A cancelled
  // dialog leaves the stored layout as it was.
  QPrinter printer;
  printer.setPageLayout(gfuncGridPageLayout(g));
  QPageSetupDialog dialog(&printer, owner);
  if (dialog.exec() == QDialog::Accepted) g->setProperty("pageLayout", QVariant::fromValue(printer.pageLayout()));
}

void gprocPrintGrid(QWidget* g, const QString& title, const QString& subtitle) {
  if (!g) return;
  QPrinter printer;
  printer.setPageLayout(gfuncGridPageLayout(g));
  printer.setDocName(title);
  QPrintDialog dialog(&printer, g->window());
  if (dialog.exec() != QDialog::Accepted) return;
  if (gfuncRenderGridPages(printer, rowsToPrint(g), gfuncPageTitles(title, subtitle, {})) == 0)
    showFailure(gfuncGetText(4350));
}

void gprocPreviewGrid(QWidget* g, const QString& title, const QString& subtitle, const QString& viewCaption) {
  if (!g) return;
  // The text is copied once, before the dialog opens, so each repaint and a print from the preview
  // show the same rows.
  const GridText text = rowsToPrint(g);
  const PageTitles titles = gfuncPageTitles(title, subtitle, viewCaption);
  frmPreview preview(g->window());
  preview.setPageLayout(gfuncGridPageLayout(g));
  // The renderer captures text and titles by reference. They are declared before preview and so
  // outlive it; the renderer must not be kept beyond this function.
  preview.setRenderer([&](QPrinter* printer) { gfuncRenderGridPages(*printer, text, titles); });
  preview.exec();
  // The layout is stored however the dialog was closed, so a page set-up made in the preview also
  // applies to the next print.
  g->setProperty("pageLayout", QVariant::fromValue(preview.pageLayout()));
}

QString gfuncWriteGridWorkbook(const QString& path, const GridText& text, const QString& title,
                               const QString& subtitle) {
  lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
  if (!book) return gfuncGetText(4351).arg(QDir::toNativeSeparators(path));
  // properties.title points into this buffer, so it needs a name and must live until the
  // properties are set.
  QByteArray caption = gfuncGetText(1002).toUtf8();
  lxw_doc_properties properties{};
  properties.title = caption.data();
  workbook_set_properties(book, &properties);
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* big = workbook_add_format(book);
  format_set_font_size(big, 18);
  format_set_bold(big);
  lxw_format* medium = workbook_add_format(book);
  format_set_font_size(medium, 12);
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);

  // Each value is written as a string, so numbers and dates arrive in the workbook as the text the
  // grid shows.
  auto put = [&](int row, int column, const QString& value, lxw_format* format) {
    worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                           value.toUtf8().constData(), format);
  };
  put(0, 0, QStringLiteral("Sorvani Rarodevidi"), big);
  put(1, 0, gfuncGetText(422) + QStringLiteral(": ") + title, medium);
  if (subtitle.isEmpty())
    worksheet_write_blank(sheet, 2, 0, medium);
  else
    put(2, 0, gfuncGetText(225) + u':' + subtitle, medium);
  // Rows count from 0: the title block fills 0 to 2, row 3 stays empty, the captions stand in row
  // 4 and the records start at 5.
  worksheet_set_row(sheet, 4, LXW_DEF_ROW_HEIGHT, bold);

  // Columns are as wide as their longest text (the title block excepted).
  std::vector<qsizetype> widths(static_cast<size_t>(text.captions.size()), 0);
  auto measure = [&](size_t c, const QString& v) { widths[c] = std::max(widths[c], v.size()); };
  for (int c = 0; c < text.captions.size(); ++c) {
    put(4, c, text.captions[c], bold);
    measure(static_cast<size_t>(c), text.captions[c]);
  }
  for (size_t r = 0; r < text.rows.size(); ++r) {
    const QStringList& cells = text.rows[r];
    // Cells beyond the captions are dropped, since widths has one entry for each caption and
    // measure would index past its end.
    for (int c = 0; c < cells.size() && c < text.captions.size(); ++c) {
      // A line break inside a value stays in its cell's one row.
      QString value = cells[c];
      value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
      put(static_cast<int>(r) + 5, c, value, nullptr);
      measure(static_cast<size_t>(c), value);
    }
  }
  // Two characters are added as padding and the width is capped at 80: a longest text of 10 gives
  // 12, one of 100 gives 80.
  for (size_t c = 0; c < widths.size(); ++c)
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                         std::min<double>(80.0, static_cast<double>(widths[c]) + 2.0), nullptr);
  // Closing is what writes the file, so an unwritable path shows up here. It also frees the
  // workbook, even on failure, so book, sheet and the formats must not be used afterwards.
  const lxw_error result = workbook_close(book);
  if (result != LXW_NO_ERROR)
    return gfuncGetText(4351).arg(QDir::toNativeSeparators(path)) + u'\n' + QString::fromUtf8(lxw_strerror(result));
  return {};
}

void gprocExportToExcel(QWidget* g, const QString& title, const QString& subtitle) {
  if (!g) return;
  QTemporaryFile file(QDir::temp().filePath(QStringLiteral("Sorvani-XXXXXX.xlsx")));
  file.setAutoRemove(false);  // the spreadsheet program reads it after this returns
  if (!file.open()) {
    // The template is named because a temporary file has no real name until it has been opened.
    showFailure(gfuncGetText(4351).arg(QDir::toNativeSeparators(file.fileTemplate())));
    return;
  }
  const QString path = file.fileName();
  // Opening served to reserve a unique name; the workbook library then writes to that path itself.
  file.close();
  const QString error = gfuncWriteGridWorkbook(path, gfuncGridText(g, false), title, subtitle);
  if (!error.isEmpty()) {
    // Automatic removal is off, so a failed export must delete its file by hand.
    QFile::remove(path);
    showFailure(error);
    return;
  }
  // When opening fails the workbook is kept, and the message gives its path so that the user can
  // open it.
  if (!GPROC::openUrl(QUrl::fromLocalFile(path))) {
    showFailure(gfuncGetText(4352).arg(QDir::toNativeSeparators(path)));
    return;
  }
  // The opener may show nothing (no spreadsheet program): the user learns where the file is.
  gfuncMessageBox(gfuncGetText(4960).arg(QDir::toNativeSeparators(path)), Ok, {}, Information);
}

}  // namespace GFUNC
