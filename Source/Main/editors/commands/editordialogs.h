// The dialogs of the HTML form designer that the editor command layer and the HTML editor open.
// They live in a layer above (editors/designer): the program fills one `EditorDialogs` with them
// and passes it in (`GPROC::gprocSetEditorDialogs`) before a window opens.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "Source/Main/editors/surface/htmlelement.h"

class QObject;
class QWidget;

namespace editors {

class HtmlSurface;

enum class EditorDialogKind : std::uint8_t {
  InsertTable,        // the tool "InsertTable"
  InsertHTML,         // the tool "HTML"
  InsertField,        // the HTML editor's mprocShowFields ("InsertField")
  TableProperties,    // the tool "TableProperties"
  CellProperties,     // the tool "CellProperties"
  PictureProperties,  // the HTML editor's mprocShowProperties on a picture
  ElementProperties,  // the same on a form field or a system field
  WordList,           // the tool "Wordlist"
  DocumentList,       // the tool "Documentlist"
};
inline constexpr std::size_t kEditorDialogKinds = 9;

// The inputs a dialog is given.
struct EditorDialogCall {
  QString tool;  // the tool that opens it
  QWidget* window = nullptr;
  HtmlSurface* editor = nullptr;
  HtmlElement element;        // the table or the cell, for the properties dialogs
  QObject* object = nullptr;  // the window's object, for the object link dialogs
  // The window's form mode, for the insert-field dialog.
  bool isDynamicForm = false;
  std::uint8_t isText = 0;
};
using EditorDialog = std::function<void(const EditorDialogCall&)>;

class EditorDialogs {
 public:
  // An empty function takes the dialog away again.
  void set(EditorDialogKind kind, EditorDialog dialog) { dialogs_[index(kind)] = std::move(dialog); }
  bool has(EditorDialogKind kind) const { return static_cast<bool>(dialogs_[index(kind)]); }
  // Opens the dialog of that kind; false when there is none.
  bool open(EditorDialogKind kind, const EditorDialogCall& call) const {
    const EditorDialog& dialog = dialogs_[index(kind)];
    if (!dialog) return false;
    dialog(call);
    return true;
  }

 private:
  static std::size_t index(EditorDialogKind kind) { return static_cast<std::size_t>(kind); }
  std::array<EditorDialog, kEditorDialogKinds> dialogs_;
};

}  // namespace editors
