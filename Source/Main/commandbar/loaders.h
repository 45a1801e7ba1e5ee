// Tools and bands of a command bar from TOVTool, TOVShortCutKey and TOVBand of the application
// database, and the show and hide of bands by "-" lists of band numbers.
#pragma once

#include <QPixmap>
#include <QString>

#include "Source/Main/commandbar/commandbar.h"

namespace GPROC {

// Empties the bar, then makes one tool per TOVTool row. A row that cannot become a tool is
// skipped with a line in the trace log; the rest load.
void gprocLoadTools(CommandBar& bar, bool bEnabledAsStored, bool bVisibleAsStored);
// Makes the bands of TOVBand (those of that HTMLFormat by Priority, or every band by Priority
// and SeqNumber) and puts into each the tools it names, up to the first empty item.
void gprocLoadBands(CommandBar& bar, bool bHTMLFormat, bool bAll);
// One band by number: shows or hides it; a tool band also takes the position Priority + 1.
void gprocShowMenuBand(CommandBar& bar, const QString& band, bool bVisible, bool bHTMLFormat, bool bAll);
void gprocShowToolbarBand(CommandBar& bar, const QString& band, bool bVisible, bool bHTMLFormat, bool bAll);
// Every number of a "-" list, in order, up to the first empty item.
void gprocShowMenuBands(CommandBar& bar, const QString& sBands, bool bVisible, bool bHTMLFormat, bool bAll);
void gprocShowToolbarBands(CommandBar& bar, const QString& sBands, bool bVisible, bool bHTMLFormat, bool bAll);
// The check marks of "CardView" and "TableView" for mode 1 or 0; another mode sets none.
void gprocSetCardView(CommandBar& bar, int mode);
// Bitmap n of the program (resources/pictures/bitmaps/<n>.png); null when it has none.
QPixmap gfuncResPicture(int n);
// The check marks of "LargeIcons", "SmallIcons", "List" and "Details" for style 0 to 3; another
// style sets none (the caller sets the list's display mode in every case).
void gprocSetListViewStyle(CommandBar& bar, int style);
// The items of a "," or "-" list up to the first empty one.
QStringList gfuncListItems(const QString& list, QChar delimiter);

}  // namespace GPROC
