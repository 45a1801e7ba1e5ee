// Each designer's dialog that the command layer opens, with the inputs it takes from the call.
#include "Source/Main/editors/designer/editordialogs.h"

#include <QVariant>
#include <QWidget>

#include "Source/Main/editors/commands/editordialogs.h"
#include "Source/Main/editors/designer/frmhtmlelementproperties.h"
#include "Source/Main/editors/designer/frmhtmlpictureproperties.h"
#include "Source/Main/editors/designer/frmhtmltablecellproperties.h"
#include "Source/Main/editors/designer/frminserthtml.h"
#include "Source/Main/editors/designer/frminserttabledlg.h"
#include "Source/Main/editors/designer/frmobjectview.h"
#include "Source/Main/editors/designer/frmpicklist.h"

namespace designer {

namespace {

using editors::EditorDialogCall;
using editors::EditorDialogKind;

// The documents module a window's document belongs to, when the window says; else Documents.
constexpr int kDocumentsModule = 17;

// The object link dialogs ("Wordlist", "Documentlist") of the window's object.
void openObjectView(const EditorDialogCall& call) {
  if (!call.object) return;
  frmObjectView dialog(call.window);
  dialog.mprocToolName(call.tool);
  dialog.mprocSetHTMLEditor(call.editor);
  const QVariant program = call.window ? call.window->property("ProgramId") : QVariant();
  dialog.mprocSetObject(call.object, program.isValid() ? program.toInt() : kDocumentsModule);
  dialog.exec();
}

void openTableProperties(const EditorDialogCall& call, bool isTable) {
  if (call.element.isNull()) return;
  frmHTMLTableCellProperties dialog(call.window);
  dialog.mprocSetHTMLElement(call.element);
  dialog.mprocSetTable(isTable);
  dialog.mprocSetHTMLEditor(call.editor);
  dialog.exec();
}

// The form fields the element dialog edits, each with the setter that takes it.
const struct {
  const char* tag;
  void (frmHTMLElementProperties::*set)(const editors::HtmlElement&);
} kFormElements[] = {
    {"INPUT", &frmHTMLElementProperties::mprocSetInputElement},
    {"SELECT", &frmHTMLElementProperties::mprocSetSelectElement},
    {"TEXTAREA", &frmHTMLElementProperties::mprocSetTextAreaElement},
    {"DIV", &frmHTMLElementProperties::mprocSetDivElement},
    {"SPAN", &frmHTMLElementProperties::mprocSetDivElement},
};

void openElementProperties(const EditorDialogCall& call) {
  const QString tag = call.element.tagName();
  for (const auto& kind : kFormElements) {
    if (tag != QLatin1String(kind.tag)) continue;
    frmHTMLElementProperties dialog(call.window);
    dialog.setIsDynamicForm(call.isDynamicForm);
    dialog.mprocSetObject(call.object);
    dialog.mprocSetHTMLEditor(call.editor);
    (dialog.*kind.set)(call.element);
    dialog.exec();
    return;
  }
}

const struct {
  EditorDialogKind kind;
  void (*open)(const EditorDialogCall&);
} kDialogs[] = {
    {EditorDialogKind::InsertTable,
     [](const EditorDialogCall& call) {
       frmInsertTableDlg dialog(call.window);
       dialog.mprocSetHTMLEditor(call.editor);
       dialog.exec();
     }},
    {EditorDialogKind::InsertHTML,
     [](const EditorDialogCall& call) {
       frmInsertHTML dialog(call.window);
       dialog.mprocSetHTMLEditor(call.editor);
       dialog.exec();
     }},
    // The insert-field dialog of the HTML editor, which opens it through its mprocShowFields.
    {EditorDialogKind::InsertField,
     [](const EditorDialogCall& call) {
       frmPickList dialog(call.window);
       dialog.setIsDynamicForm(call.isDynamicForm);
       dialog.setIsText(call.isText);
       dialog.mprocSetObject(call.object);
       dialog.mprocSetHTMLEditor(call.editor);
       dialog.exec();
     }},
    {EditorDialogKind::TableProperties, [](const EditorDialogCall& call) { openTableProperties(call, true); }},
    {EditorDialogKind::CellProperties, [](const EditorDialogCall& call) { openTableProperties(call, false); }},
    // The HTML editor opens these two for the selected picture or form field.
    {EditorDialogKind::PictureProperties,
     [](const EditorDialogCall& call) {
       if (call.element.tagName() != u"IMG") return;
       frmHTMLPictureProperties dialog(call.window);
       dialog.mprocSetHTMLEditor(call.editor);
       dialog.mprocSetHTMLElement(call.element);
       dialog.mprocSetObject(call.object);
       dialog.exec();
     }},
    {EditorDialogKind::ElementProperties, openElementProperties},
    {EditorDialogKind::WordList, openObjectView},
    {EditorDialogKind::DocumentList, openObjectView},
};

}  // namespace

void gprocAddEditorDialogs(editors::EditorDialogs& dialogs) {
  for (const auto& d : kDialogs) dialogs.set(d.kind, d.open);
}

}  // namespace designer
