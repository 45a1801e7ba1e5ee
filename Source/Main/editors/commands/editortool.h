// The editor command layer: the one procedure that runs a clicked tool of an editing window (the
// object window, the HTML editor) on that window, its owner and the editing control. Window
// commands call the members of the window's EditorHost, so any window offering the members a
// tool needs can host it; editing commands go to the HTML edit surface in HTML mode, else to the
// selection properties of a text target (editors::RichTextBox, editors::TextBox). Each tool is a
// row of a table: the window's and the program's commands, the surface's editing commands with
// their text-target forms, and the designer's dialogs (see editordialogs.h).
//
// Nothing here catches errors: a member the window does not offer (438), a format on a plain
// text box (438), a dialog's failure reach the caller, which shows them.
#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>

#include "Source/Main/editors/commands/editordialogs.h"
#include "Source/Main/editors/commands/editorhost.h"
#include "Source/Main/editors/surface/htmlelement.h"

class QAction;
class QObject;
class QWidget;
namespace editors {
class HtmlSurface;
}

namespace editors::targetmembers {
// The selection properties of a text target.
inline constexpr QStringView SelText = u"SelText";
inline constexpr QStringView SelBold = u"SelBold";
inline constexpr QStringView SelItalic = u"SelItalic";
inline constexpr QStringView SelUnderline = u"SelUnderline";
inline constexpr QStringView SelBullet = u"SelBullet";
inline constexpr QStringView SelAlignment = u"SelAlignment";
inline constexpr QStringView SelIndent = u"SelIndent";
inline constexpr QStringView SelStart = u"SelStart";
inline constexpr QStringView SelLength = u"SelLength";
inline constexpr QStringView Text = u"Text";
}  // namespace editors::targetmembers

namespace GPROC {

// Runs the tool whose name is tool->objectName() (exactly; any other name does nothing).
// host: the window hosting the tool; owner: the window that opened it, or none; htmlMode:
// editing commands go to the HTML surface; cancel: set to 1 when a close must be refused, else
// left; control: the editing control to act on, else the window's active control.
// The target is chosen first: none when the window has no active control or a tab bar holds
// the focus, else `control` or the active control.
void gprocRunEditorTool(QAction* tool, editors::EditorHost* host, editors::EditorOwner* owner, bool htmlMode,
                        std::int16_t& cancel, QWidget* control = nullptr);

// The element at the surface's selection: the control of a control selection, else the element
// holding the start of the selection; null without a surface or before its page is ready.
editors::HtmlElement gfuncSelectedHTMLElement(const editors::HtmlSurface* editor);

// Whether the layer can run the tool on that window: a name of its tables whose window member
// the host offers, or whose dialog is in place. "ProductHelp" does nothing here and counts as
// not run. The answer of a window bar's runs test.
bool gfuncEditorToolRuns(const QString& name, const editors::EditorHost* host);

// The designer's dialogs the layer opens: the program passes its own in at its start, before a
// window opens (a test may pass others for a while, and then the program's back). Null: none.
void gprocSetEditorDialogs(const editors::EditorDialogs* dialogs);
const editors::EditorDialogs* gfuncEditorDialogs();
// Opens the dialog of that kind; false when there is none. For a window whose member opens a
// dialog of a layer above it (the HTML editor's insert-field and properties dialogs).
bool gfuncOpenEditorDialog(editors::EditorDialogKind kind, const editors::EditorDialogCall& call);

}  // namespace GPROC
