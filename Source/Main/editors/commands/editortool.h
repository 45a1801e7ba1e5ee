// The editor command layer: the one procedure that runs a clicked tool of an editing window (the
// object window, the HTML editor) on that window, its owner and the editing control. Window
// commands call the window's members by name, so any window offering the members a tool needs
// can host it; editing commands go to the HTML edit surface in HTML mode, else to the selection
// properties of a text target (editors::RichTextBox, editors::TextBox).
//
// Nothing here catches errors: a member the window lacks (438), a format on a plain text box
// (438), a dialog's failure reach the caller, which shows them.
#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>

#include "Source/Main/editors/surface/htmlelement.h"

class QAction;
class QObject;
class QWidget;
namespace editors {
class HtmlSurface;
}

namespace editors::hostmembers {
// The members a hosting window (or its owner) offers for the tools, called by name.
inline constexpr QStringView mbfuncSave = u"mbfuncSave";
inline constexpr QStringView mprocPrintDocument = u"mprocPrintDocument";
inline constexpr QStringView mprocSaveDocument = u"mprocSaveDocument";
inline constexpr QStringView mprocCheckForm = u"mprocCheckForm";
inline constexpr QStringView mprocShowPreview = u"mprocShowPreview";
inline constexpr QStringView mprocInsertPicture = u"mprocInsertPicture";
inline constexpr QStringView mprocInsertDefaultText = u"mprocInsertDefaultText";
inline constexpr QStringView mofuncGetObject = u"mofuncGetObject";
inline constexpr QStringView mprocCommonDialog = u"mprocCommonDialog";
inline constexpr QStringView oleDocumentObject = u"oleDocumentObject";
inline constexpr QStringView mprocShowSource = u"mprocShowSource";
inline constexpr QStringView mprocShowProperties = u"mprocShowProperties";
inline constexpr QStringView mprocShowFields = u"mprocShowFields";
inline constexpr QStringView mprocAddObject = u"mprocAddObject";
}  // namespace editors::hostmembers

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
// window: the window hosting the tool; owner: the window that opened it, or none; htmlMode:
// editing commands go to the HTML surface; cancel: set to 1 when a close must be refused, else
// left; control: the editing control to act on, else the window's active control.
// The target is chosen first: none when the window has no active control or a tab bar holds
// the focus, else `control` or the active control.
void gprocRunEditorTool(QAction* tool, QWidget* window, QObject* owner, bool htmlMode, std::int16_t& cancel,
                        QWidget* control = nullptr);

// The element at the surface's selection: the control of a control selection, else the element
// holding the start of the selection; null without a surface or before its page is ready.
editors::HtmlElement gfuncSelectedHTMLElement(const editors::HtmlSurface* editor);

// Whether the layer can run the tool on that window: a name of its tables whose window member
// (or dialog) exists. "ProductHelp" does nothing here and counts as not run. The answer of a
// window bar's runs test.
bool gfuncEditorToolRuns(const QString& name, const QObject* window);

// The dialogs of the HTML form designer that the layer opens ("TableProperties",
// "CellProperties", "Wordlist", "Documentlist", "HTML", "InsertTable") are put in place by the
// library that holds them. The call gets the inputs the layer hands the dialog.
struct EditorDialogCall {
  QString tool;
  QWidget* window = nullptr;
  editors::HtmlSurface* editor = nullptr;
  editors::HtmlElement element;  // the table or the cell, for the properties dialogs
  QObject* object = nullptr;     // the window's object, for the object link dialog
  // The window's form mode, for the insert-field dialog ("InsertField").
  bool isDynamicForm = false;
  std::uint8_t isText = 0;
};
using EditorDialog = std::function<void(const EditorDialogCall&)>;
// An empty function takes the dialog away again.
void gprocSetEditorDialog(const QString& tool, EditorDialog dialog);
// Opens the dialog put in place for call.tool; false when there is none. For a window whose
// member opens a dialog of a layer above it (the HTML editor's insert-field dialog).
bool gfuncOpenEditorDialog(const EditorDialogCall& call);

}  // namespace GPROC
