// What the built-in editor windows share: the editor program's bands and icon from the system
// tables, and the status band with its eight panes.
#pragma once

#include <QString>

class CommandBar;
class QStatusBar;
class QTextEdit;
class QWidget;

namespace GPROC {

// The bands of the editor program of that type (its TOVProgram row with its popup band): the
// "-" lists of its toolbars and menu bar, and its icon on the window. No row leaves them
// empty; a failure of the tables is logged under `logName`.
void gprocReadEditorProgram(QWidget* window, int programType, QString& toolBars, QString& menuBar, const QString& logName);

// The status band "HTMLEditorStatusBar" of the bar's host window: panes "Help" (the free width,
// "Ready"), "Indent", "Position", and pane1003 to pane1007 (Caps Lock, Num Lock, overtype, time,
// date), each with its tooltip. A clock keeps the overtype pane (from `overtype`), the time and
// the date; the lock panes stay empty, as the platform reports no lock state to a window.
QStatusBar* gfuncEditorStatusBar(CommandBar& bar, QTextEdit* overtype);
// Writes the text into the named pane of the band.
void gprocSetEditorStatusText(QStatusBar* band, const QString& text, const QString& pane);
// The text of the named pane; empty without one.
QString gfuncEditorStatusText(const QStatusBar* band, const QString& pane);

}  // namespace GPROC
