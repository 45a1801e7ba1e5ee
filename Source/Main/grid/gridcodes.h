// The one mapping of the grid codes stored in TOVView and TOVViewField onto the list grid:
// column types, alignments, edit and sort types, grid lines, condition operators, selection
// style and widths. The view loaders use it now and the view dialogs use it to write back.
#pragma once

#include <QColor>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <Qt>

#include "Source/Main/core/twips.h"

namespace grid {

// TOVViewField.ColumnType: 0 text, 1 icon (no value, a picture), 3 icon with text.
enum ColumnType : int { TextColumn = 0, IconColumn = 1, IconTextColumn = 3 };
// Types 1 and 3 are built alike as narrow centred columns.
bool isNarrowColumn(int columnType);
// Only a pure icon column shows no value.
bool showsValue(int columnType);

// Alignment as the column format dialog stores it (0 left, 1 right, 2 centred) and as the
// grid numbers it (0 left, 1 centred, 2 right): the two exchange 1 and 2.
enum GridAlignment : int { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };
int gridAlignmentFromStored(int stored);
int storedAlignmentFromGrid(int gridCode);
Qt::Alignment qtAlignment(int gridCode);

// EditType: 0 no edit in the cell; any other code edits the cell as text.
bool isEditable(int editType);

// SortType: 0 by the value's own kind, 1 by the text shown (case-blind), 2 by the stored value
// (numbers, dates, icon numbers).
enum SortType : int { SortAuto = 0, SortText = 1, SortValue = 2 };
bool sortLess(const QVariant& a, const QVariant& b, int sortType);
// The same as below zero, zero or above for less, equal, greater: one comparison for both ways.
int sortCompare(const QVariant& a, const QVariant& b, int sortType);

// Gridlines: 0 none; any other stored number (the table's default is -1) shows them.
bool showsGridLines(int gridlines);

// FullRowSelect compared with True: selection style 0 whole row, 1 cell.
enum SelectionStyle : int { SelectRow = 0, SelectCell = 1 };
int selectionStyle(const QVariant& fullRowSelect);

// Format-condition operators as stored in TOVViewField.Operator.
enum Operator : int {
  OpEqual = 0, OpNotEqual = 1, OpGreater = 2, OpGreaterOrEqual = 3, OpLess = 4, OpLessOrEqual = 5,
  OpBetween = 6, OpNotBetween = 7, OpContains = 8, OpNotContains = 9, OpBeginsWith = 10, OpEndsWith = 11
};
// Whether value satisfies the condition; an unknown operator never holds.
bool conditionHolds(int op, const QVariant& value, const QVariant& v1, const QVariant& v2);

// Widths: characters at 120 twips each; icon columns by three size classes; 15 twips a pixel.
int widthToTwips(int characters);
int iconWidthTwips(int storedWidth);
using GFUNC::twipsToPixels;
// A stored character width the grid takes; outside 1 to 255 the column keeps the default width.
bool isUsableWidth(int characters);

// The drag text of one object row: "Object" followed by its record number in decimal digits.
// Any other text (extra characters, signs, blanks) is no object drag.
QString objectDragText(std::int32_t seqNumber);
std::optional<std::int32_t> objectFromDragText(const QString& text);

// The one text of a stored value wherever the desktop shows it (cells, cards, the reading pane,
// the object window's shown-only fields): Null and Empty as the empty text, dates in the
// locale's short form (a date without a time of day as the date alone), numbers with the
// locale's separators, everything else as its own text.
QString displayText(const QVariant& v);
// The locale's short date format with the year in four digits, and the short time after it
// when withTime: the format of displayText and of the object window's date boxes.
QString dateFormat(bool withTime);
// The text of a list cell: the Status of a document list as its status text, any other value
// as displayText. `program` is the program whose objects are listed (0: not known).
QString cellText(const QString& key, const QVariant& v, int program);

// Colours are stored as 32-bit numbers with red in the lowest byte.
QColor colourFromStored(const QVariant& stored);
// The colour number as a view row stores it (0x00BBGGRR).
qint32 storedFromColour(const QColor& colour);

}  // namespace grid
