// The small procedures that make every window look and behave alike: control colours, the
// solid background of tab pages, the command bars' style, window icons, list and tree views,
// the elapsed-time figure, the unread-news count and the favourite folders.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <cstdint>

class CommandBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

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
// Sorts by the clicked column, the order reversed on every click, the header's arrow on it.
void gprocSortListView(QTreeWidget* list, int column);
// true starts the stop-watch; false writes "Elapsed Time: <ms>" into the pane "Statistics".
void gprocElapsedTime(bool start);
// For the news module: the node shows its folder's unread count in brackets and in bold.
void gprocShowUnreadNews(QTreeWidgetItem* node, QObject* folder, std::uint8_t module);
// Adds the folder to the current user's favourites of the module once; rootImage is the
// picture of the module's node, replaced for registration folders of the document modules.
void gprocAddFavoriteFolder(std::uint8_t module, QObject* folder, int rootImage);
// For the band "Videos" about to open: its tools are removed.
void gprocRunVideosTool(CommandBar& bar, const QString& bandName);

}  // namespace GPROC
