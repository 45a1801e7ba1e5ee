// The small procedures that make every window look and behave alike: control colours, the
// solid background of tab pages, the command bars' style, window icons, list and tree views,
// sorting a list by a clicked column, the grid's pictures, the elapsed-time figure, the
// unread-news count and the favourite folders.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <cstdint>

class CommandBar;
class CommandHost;
class QAbstractItemView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
namespace grid {
class ObjectGrid;
}

namespace GPROC {

// The application background colour: read from the main window's bar once it is styled.
QColor& ApplicationBackColor();
// Gives the widget and its pages that colour through the palette.
void gprocSetSolidBackground(QWidget* w, const QColor& colour);
// Labels transparent ("lblHeader" white), tab widgets and frames in the application colour
// (not "frPreview" and "frNoRecords"), check boxes, option buttons and pictures in their
// container's colour; other controls unchanged.
void gprocColorFormControls(QWidget* window);
// The standard command-bar style: its own tool tips off (the balloon tips explain the tools).
void gprocInitCommandBar(CommandBar& bar);
// Icon n as the window's icon (large: the top owner's).
void gprocSetFormIcon(QWidget* window, int n, bool large);
// The shared small icons for a tree, its nodes removed.
void gprocInitTreeView(QTreeWidget* tree);
// The list view styles of the design.
enum ListViewStyle : std::int16_t { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };
// The view style and the shared icons' sizes: a QListView shows large icons, small icons or a
// list; a QTreeView is always the report, with small icons in its rows and header.
void gprocInitListView(QAbstractItemView* list, std::int16_t view);
// The picture of one column header: image index i (0-based into the small icons, so icon
// i + 1) after the text; 0 the text alone. An index with no picture shows none.
void gprocSetHeaderImage(QTreeWidget* list, int column, int imageIndex);
// A click on a column header: the list sorted by that column as text, the order reversed at
// every click (also when another column is clicked than the last time), and the "Sort
// Descending" or "Sort Ascending" icon on that header, none on the others. The column is kept
// as SortColumn(); a list starts out ascending, so its first click sorts descending.
void gprocSortListView(QTreeWidget* list, int column);
int& SortColumn();
// The stop-watch of the long loads: mode -1 (true) starts it; 0 (false) writes "Elapsed Time: "
// and the milliseconds since into the main window's pane "Statistics" (shown in debug mode);
// any other mode does nothing, as does the show without a main window. The text is not used.
void gprocElapsedTime(int mode, const QString& text = {});
// The main window whose status bar the stop-watch writes into, while it lives.
void gprocSetStatusHost(CommandHost* host);
CommandHost* gfuncStatusHost();
// The grid's pictures from the small icon list: picture n of the grid is icon number n.
void gprocCopyImages(grid::ObjectGrid& grid);
// For the news module: the node shows its folder's unread count in brackets and in bold.
void gprocShowUnreadNews(QTreeWidgetItem* node, QObject* folder, std::uint8_t module);
// For the band "Videos" about to open: its tools are removed.
void gprocRunVideosTool(CommandBar& bar, const QString& bandName);

}  // namespace GPROC
