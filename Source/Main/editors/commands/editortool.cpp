/*
 * Runs a clicked tool of an editing window, found by the object name of its action.
 * gprocRunEditorTool first settles which widget the tool acts on, then tries the numbered preview
 * names and three tables in turn: window commands, editing commands and dialogs. The first match
 * ends the search, and gfuncEditorToolRuns follows the same order to tell whether a tool can run.
 * Text targets are driven through late-bound properties, the HTML surface through command numbers.
 * The dialogs come from one set shared by the whole program, which must be put in place before a
 * dialog tool can open anything.
 */
#include "Source/Main/editors/commands/editortool.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTabBar>
#include <QTextDocument>
#include <QTime>
#include <optional>

#include "Source/Main/commandbar/commandtable.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/rtfreader.h"
#include "Source/Main/dialogs/frmabout.h"
#include "Source/Main/dialogs/frmtip.h"
#include "Source/Main/dialogs/gfile.h"
#include "Source/Main/editors/commands/opentextfile.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/surface/decmd.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace t = editors::targetmembers;
using editors::EditorDialogCall;
using editors::EditorDialogKind;
using editors::EditorHost;
using editors::HostMember;
using editors::HtmlSurface;

namespace {

// A tool clicked on a window: the tool, the window, its owner and the target chosen for it.
struct ToolCall {
  // The references point to the caller's variables, so a ToolCall is good only during the run it
  // was made for and must not be stored.
  QAction& tool;
  EditorHost& host;
  editors::EditorOwner* owner;
  // Only closeSaved writes it, and only ever the value 1, so the caller has to clear it before the
  // run.
  std::int16_t& cancel;
  QWidget* target;       // none when nothing of the window has the focus
  // Null for a text target as well as for no target, so commands meant for the surface test this
  // field alone.
  HtmlSurface* surface;  // the target, when it is the HTML edit surface
};

// Qt keeps override cursors on a stack and one restore removes just the topmost, hence the loop
// until none is left.
void resetPointer() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Unloading the window: a dialog ends with the answer given, another window closes.
void unload(QWidget* window, bool saved) {
  // The saved flag matters only for a dialog, where it becomes the result that exec() returns. Any
  // other window gets an ordinary close, which its own close event may still refuse.
  if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->done(saved ? QDialog::Accepted : QDialog::Rejected);
  } else {
    window->close();
  }
}

void toggle(QObject* target, QStringView property) {
  const com::Variant v = com::get(target, property, com::Match::Exact);
  // Null stands for a selection with mixed formatting and is switched on: a half-bold selection
  // becomes bold throughout, and the next click takes the bold away.
  com::put(target, property, com::isNull(v) ? true : !com::boolOf(v), com::Match::Exact);
}

void putText(QObject* target, const QString& text) { com::put(target, t::SelText, text, com::Match::Exact); }

// A mixed indent stays Null, which the target refuses (94), as the rich-text box does.
void indent(QObject* target, int step) {
  const com::Variant now = com::get(target, t::SelIndent, com::Match::Exact);
  // The step is added to the present indent: 1000 with a step of 500 becomes 1500, and with -500
  // it becomes 500.
  com::put(target, t::SelIndent, com::isNull(now) ? com::Null() : QVariant(com::longOf(now) + step), com::Match::Exact);
}

// The alignment numbers are those the table rows pass: 0 for left, 1 for right, 2 for centre.
void align(QObject* target, int alignment) { com::put(target, t::SelAlignment, alignment, com::Match::Exact); }

void copySelection(QObject* target) {
  // The clipboard receives plain text only, so formatting is lost when a text target's selection
  // is copied or cut.
  QApplication::clipboard()->setText(com::textOf(com::get(target, t::SelText, com::Match::Exact)));
}

// The colour dialog of the window, from black; nothing when the user cancels it.
std::optional<QString> chooseColor(EditorHost& host) {
  QColorDialog* colors = host.mprocCommonDialog();
  // A window may offer the member and still have no dialog to give; the caller then sees the same
  // error as for a missing member.
  if (!colors) throw com::Error::runtime(438, QStringLiteral("Object doesn't support this property or method"));
  // Set before every showing, so that a colour chosen earlier in the same dialog does not come
  // back as the proposal.
  colors->setCurrentColor(Qt::black);
  if (colors->exec() != QDialog::Accepted) return std::nullopt;
  const QColor c = colors->selectedColor();
  // Red goes into the lowest byte, green into the next and blue into the third. Red 255, green
  // 128, blue 0 gives 255 + 128 * 256 = 33023, which the helper turns into HTML notation.
  return GFUNC::gfuncColorToHTML(static_cast<std::int64_t>(c.red()) | (c.green() << 8) | (c.blue() << 16));
}

void setColor(const ToolCall& c, int command) {
  // Tested before the dialog opens, so the user is not asked for a colour that has nowhere to go.
  if (!c.surface) return;
  // A cancelled colour dialog changes nothing.
  if (const auto color = chooseColor(c.host)) c.surface->command(command, editors::OLECMDEXECOPT_DONTPROMPTUSER, *color);
}

// Borders and details of the surface on or off; the tool shows the state.
void showOnSurface(const ToolCall& c, bool borders) {
  if (!c.surface) return;
  // The new state is the opposite of what the surface reports, not of what the tool shows, so the
  // two agree again after a click even if they had drifted apart.
  const bool on = !(borders ? c.surface->showBorders() : c.surface->showDetails());
  if (borders) {
    c.surface->setShowBorders(on);
  } else {
    c.surface->setShowDetails(on);
  }
  // An action shows a checked state only when it is checkable, so this comes before setChecked.
  c.tool.setCheckable(true);
  c.tool.setChecked(on);
}

void closeSaved(const ToolCall& c) {
  // Both closing tools come here, so "Close" also runs the window's save. When that is refused the
  // window stays open and the caller learns it through cancel.
  if (c.host.mbfuncSave()) {
    unload(c.host.hostWindow(), true);
  } else {
    c.cancel = 1;
  }
}

void stamp(const ToolCall& c, bool date) {
  if (!c.target) return;
  const QLocale locale = QLocale::system();
  // The date takes the system's short format and the time its long one. Either replaces the
  // selected text of the target.
  putText(c.target, date ? locale.toString(QDate::currentDate(), QLocale::ShortFormat)
                         : locale.toString(QTime::currentTime(), QLocale::LongFormat));
}

// A member of the window that acts with the surface as the target only.
template <void (EditorHost::*member)()>
void onSurface(const ToolCall& c) {
  // The member is a template argument so that each instance is a plain function and fits
  // EditorCommand::run, which cannot hold a lambda with captures.
  if (c.surface) (c.host.*member)();
}

// A member of the window that shows the pointer as it is (a print or save dialog).
template <void (EditorHost::*member)()>
void withPointer(const ToolCall& c) {
  resetPointer();
  (c.host.*member)();
}

// The window's and the program's commands, and the text commands: each tool with the member of
// the window it needs (None: it needs none) and what it runs (nothing: it counts as not run).
struct EditorCommand {
  const char* tool;
  // Read only by gfuncEditorToolRuns. gprocRunEditorTool does not look at it, so running a tool on
  // a window that lacks the member ends in the 438 raised by EditorHost's own version.
  HostMember needs;
  // A row without a function still counts as a match: the click does nothing and the later tables
  // are not searched.
  void (*run)(const ToolCall&);
};
// This table is searched before the other two, so a name added here hides the same name further
// down.
const EditorCommand kCommands[] = {
    {"SaveAndNew", HostMember::Save,
     [](const ToolCall& c) {
       // A refused save ends the tool with the window open. Unlike closeSaved, this leaves cancel
       // as it was.
       if (!c.host.mbfuncSave()) return;
       if (!c.owner) throw com::Error(91, QStringLiteral("Object variable not set (mprocAddObject)"));
       // The owner is asked for the next object while this window is still open; only after that
       // is it unloaded. If the owner raises an error, the window therefore stays.
       c.owner->mprocAddObject();
       unload(c.host.hostWindow(), true);
     }},
    {"Close", HostMember::Save, closeSaved},
    {"SaveAndClose", HostMember::Save, closeSaved},
    {"About", HostMember::None,
     [](const ToolCall& c) {
       frmAbout about(c.host.hostWindow());
       about.exec();
     }},
    {"ProductHelp", HostMember::None, nullptr},
    {"MakerWeb", HostMember::None, [](const ToolCall&) { GPROC::gprocOpenHomePage(); }},
    {"TipOfToday", HostMember::None,
     [](const ToolCall& c) {
       frmTip tip(c.host.hostWindow());
       tip.exec();
     }},
    {"Exit", HostMember::None, [](const ToolCall& c) { unload(c.host.hostWindow(), false); }},
    {"Print", HostMember::PrintDocument, withPointer<&EditorHost::mprocPrintDocument>},
    {"Save", HostMember::SaveDocument, withPointer<&EditorHost::mprocSaveDocument>},
    {"Check", HostMember::CheckForm, [](const ToolCall& c) { c.host.mprocCheckForm(); }},
    {"Borders", HostMember::None, [](const ToolCall& c) { showOnSurface(c, true); }},
    {"DocDetails", HostMember::None, [](const ToolCall& c) { showOnSurface(c, false); }},
    {"BackColor", HostMember::CommonDialog, [](const ToolCall& c) { setColor(c, editors::DECMD_SETBACKCOLOR); }},
    {"ForeColor", HostMember::CommonDialog, [](const ToolCall& c) { setColor(c, editors::DECMD_SETFORECOLOR); }},
    {"Source", HostMember::ShowSource, onSurface<&EditorHost::mprocShowSource>},
    {"HTMLProperties", HostMember::ShowProperties, onSurface<&EditorHost::mprocShowProperties>},
    {"InsertField", HostMember::ShowFields, onSurface<&EditorHost::mprocShowFields>},
    {"InsertPicture", HostMember::InsertPicture, onSurface<&EditorHost::mprocInsertPicture>},
    {"InsertDefaultText", HostMember::InsertDefaultText, onSurface<&EditorHost::mprocInsertDefaultText>},
    // No stand-in exists for embedded objects: the window offers no container, and asking for
    // it raises to the caller.
    {"InsertObject", HostMember::DocumentObject,
     [](const ToolCall& c) {
       if (qobject_cast<editors::RichTextBox*>(c.target)) c.host.oleDocumentObject();
     }},
    {"InsertFile", HostMember::None,
     [](const ToolCall& c) {
       // Other targets, plain text boxes included, are passed over without a message.
       if (auto* box = qobject_cast<editors::RichTextBox*>(c.target)) {
         resetPointer();
         GFUNC::gprocOpenTextFile(box, c.host.hostWindow());
       }
     }},
    {"Date", HostMember::None, [](const ToolCall& c) { stamp(c, true); }},
    {"Time", HostMember::None, [](const ToolCall& c) { stamp(c, false); }},
};

// The editing commands of the surface: those that follow the HTML mode, with their form on a
// text target, and those that need the surface whatever the mode (no text form).
struct SurfaceCommand {
  const char* tool;
  int id;
  // Handed to HtmlSurface::command unchanged, and not used when the text form runs.
  int option;
  // Null marks a command that exists on the surface only; such a command goes there even when the
  // window is not in HTML mode.
  void (*onText)(QObject* target);
};
const SurfaceCommand kSurfaceCommands[] = {
    {"Delete", editors::DECMD_DELETE, 2, [](QObject* o) { putText(o, QString()); }},
    {"Bold", editors::DECMD_BOLD, 2, [](QObject* o) { toggle(o, t::SelBold); }},
    {"Italic", editors::DECMD_ITALIC, 2, [](QObject* o) { toggle(o, t::SelItalic); }},
    {"Underline", editors::DECMD_UNDERLINE, 2, [](QObject* o) { toggle(o, t::SelUnderline); }},
    {"Bullets", editors::DECMD_UNORDERLIST, 2, [](QObject* o) { toggle(o, t::SelBullet); }},
    {"LeftAlign", editors::DECMD_JUSTIFYLEFT, 2, [](QObject* o) { align(o, 0); }},
    {"CenterAlign", editors::DECMD_JUSTIFYCENTER, 2, [](QObject* o) { align(o, 2); }},
    {"RightAlign", editors::DECMD_JUSTIFYRIGHT, 2, [](QObject* o) { align(o, 1); }},
    {"IncreaseIndent", editors::DECMD_INDENT, 2, [](QObject* o) { indent(o, 500); }},
    {"DecreaseIndent", editors::DECMD_OUTDENT, 2, [](QObject* o) { indent(o, -500); }},
    {"SelectAll", editors::DECMD_SELECTALL, 2,
     [](QObject* o) {
       // The start is set first so that the length counts from the beginning: a text of 12
       // characters gets start 0 and length 12.
       com::put(o, t::SelStart, 0, com::Match::Exact);
       com::put(o, t::SelLength, com::textOf(com::get(o, t::Text, com::Match::Exact)).size(), com::Match::Exact);
     }},
    {"Copy", editors::DECMD_COPY, 0, copySelection},
    {"Cut", editors::DECMD_CUT, 0,
     [](QObject* o) {
       // Copying has to come first, since the next step replaces the selection with nothing.
       copySelection(o);
       putText(o, QString());
     }},
    {"Paste", editors::DECMD_PASTE, 0, [](QObject* o) { putText(o, QApplication::clipboard()->text()); }},
    {"NumberedList", editors::DECMD_ORDERLIST, 2, nullptr},
    {"FindText", editors::DECMD_FINDTEXT, 0, nullptr},
    {"FontProperties", editors::DECMD_FONT, 1, nullptr},
    {"Hyperlink", editors::DECMD_HYPERLINK, 0, nullptr},
    {"DeleteCol", editors::DECMD_DELETECOLS, 0, nullptr},
    {"DeleteCell", editors::DECMD_DELETECELLS, 0, nullptr},
    {"DeleteRow", editors::DECMD_DELETEROWS, 0, nullptr},
    {"InsertCol", editors::DECMD_INSERTCOL, 0, nullptr},
    {"InsertCell", editors::DECMD_INSERTCELL, 0, nullptr},
    {"InsertRow", editors::DECMD_INSERTROW, 0, nullptr},
    {"MergeCells", editors::DECMD_MERGECELLS, 0, nullptr},
    {"SplitCell", editors::DECMD_SPLITCELL, 0, nullptr},
};

// The tools that open a designer's dialog on the surface, with what the dialog is given.
struct DialogCommand {
  const char* tool;
  EditorDialogKind dialog;
  // Called only once a surface is known to be the target, so call.editor is set by then. It may
  // ask the host for its object, which raises 438 on a window without that member.
  void (*prepare)(EditorDialogCall& call, EditorHost& host);  // nothing: the surface alone
};
const DialogCommand kDialogCommands[] = {
    {"TableProperties", EditorDialogKind::TableProperties,
     [](EditorDialogCall& call, EditorHost&) {
       // The search for the table starts at the selected element. Before the page is ready that
       // element is null, and the helper is given the null element.
       call.element = GFUNC::gfuncParentTable(GPROC::gfuncSelectedHTMLElement(call.editor));
     }},
    {"CellProperties", EditorDialogKind::CellProperties,
     [](EditorDialogCall& call, EditorHost&) {
       call.element = GFUNC::gfuncParentTableCell(GPROC::gfuncSelectedHTMLElement(call.editor));
     }},
    {"Wordlist", EditorDialogKind::WordList, [](EditorDialogCall& call, EditorHost& host) { call.object = host.mofuncGetObject(); }},
    {"Documentlist", EditorDialogKind::DocumentList,
     [](EditorDialogCall& call, EditorHost& host) { call.object = host.mofuncGetObject(); }},
    {"HTML", EditorDialogKind::InsertHTML, nullptr},
    {"InsertTable", EditorDialogKind::InsertTable, nullptr},
};

// "PreviewStep" and the number of a workflow step (0 for all steps), else nothing.
std::optional<std::int32_t> previewStep(const QString& name) {
  static const QString prefix = QStringLiteral("PreviewStep");
  const QStringView digits = QStringView(name).mid(prefix.size());
  // Nine digits at most, so the largest number, 999999999, fits into 32 bits; ten digits might
  // not. "PreviewStep12" gives 12, while the bare prefix and "PreviewStepX" give nothing and go on
  // to the tables.
  if (!name.startsWith(prefix) || digits.isEmpty() || digits.size() > 9) return std::nullopt;
  // Each character is compared with 0 to 9 because toInt would also accept a sign, as in
  // "PreviewStep-1".
  for (const QChar c : digits)
    if (c < u'0' || c > u'9') return std::nullopt;
  return digits.toInt();
}

// Returns the pointer variable itself, so the setter can assign through it. It is null until a set
// of dialogs is put in place.
const editors::EditorDialogs*& dialogsInPlace() {
  static const editors::EditorDialogs* dialogs = nullptr;
  return dialogs;
}

bool dialogInPlace(EditorDialogKind kind) { return dialogsInPlace() && dialogsInPlace()->has(kind); }

// The control of the window that holds the focus, as the window's active control: an HTML
// surface whole (its page's widgets are its own), else the focus widget itself.
QWidget* activeControl(QWidget* window) {
  // This is the focus the window remembers for itself, so it is still found when another window,
  // such as a floating bar, is the active one.
  QWidget* focus = window->focusWidget();
  if (!focus || (focus != window && !window->isAncestorOf(focus))) return nullptr;
  // The climb goes from the focus widget up to the window. When the caret is in a widget inside an
  // HTML surface, the surface is returned, which lets the later cast to HtmlSurface succeed.
  for (QWidget* w = focus; w && w != window; w = w->parentWidget())
    if (qobject_cast<HtmlSurface*>(w)) return w;
  return focus;
}

bool offers(const EditorHost* host, HostMember member) { return host && host->hostMembers().testFlag(member); }

}  // namespace

namespace editors {

// Builds the message from the window's class name and the member, with "Nothing" when the host has
// no window. It never returns, which is why the members below that have a result need no return
// statement.
void EditorHost::notOffered(const char* member) {
  const QWidget* window = hostWindow();
  throw com::Error(com::vb::NotSupported, QStringLiteral("Object doesn't support this property or method: %1.%2")
                                              .arg(QString::fromLatin1(window ? window->metaObject()->className() : "Nothing"),
                                                   QLatin1String(member)));
}

// These bodies run for whatever a window does not override. A window must override each member it
// names in hostMembers(), or its tool counts as available and then raises 438.
bool EditorHost::mbfuncSave() { notOffered("mbfuncSave"); }
void EditorHost::mprocPrintDocument() { notOffered("mprocPrintDocument"); }
void EditorHost::mprocSaveDocument() { notOffered("mprocSaveDocument"); }
void EditorHost::mprocCheckForm() { notOffered("mprocCheckForm"); }
void EditorHost::mprocShowPreview(int) { notOffered("mprocShowPreview"); }
void EditorHost::mprocInsertPicture() { notOffered("mprocInsertPicture"); }
void EditorHost::mprocInsertDefaultText() { notOffered("mprocInsertDefaultText"); }
QObject* EditorHost::mofuncGetObject() { notOffered("mofuncGetObject"); }
QColorDialog* EditorHost::mprocCommonDialog() { notOffered("mprocCommonDialog"); }
QObject* EditorHost::oleDocumentObject() { notOffered("oleDocumentObject"); }
void EditorHost::mprocShowSource() { notOffered("mprocShowSource"); }
void EditorHost::mprocShowProperties() { notOffered("mprocShowProperties"); }
void EditorHost::mprocShowFields() { notOffered("mprocShowFields"); }

}  // namespace editors

namespace GPROC {

void gprocRunEditorTool(QAction* tool, EditorHost* host, editors::EditorOwner* owner, bool htmlMode, std::int16_t& cancel,
                        QWidget* control) {
  QWidget* window = host ? host->hostWindow() : nullptr;
  if (!tool || !window) return;
  const QString name = tool->objectName();

  QWidget* active = activeControl(window);
  QWidget* target = nullptr;
  // A control passed by the caller replaces the active one but does not stand in for a missing
  // one.
  if (active && !qobject_cast<QTabBar*>(active)) target = control ? control : active;
  auto* surface = qobject_cast<HtmlSurface*>(target);

  // Tried before the tables because the step number is part of the name, so these tools cannot be
  // fixed rows.
  if (const auto step = previewStep(name)) {
    host->mprocShowPreview(*step);
    return;
  }
  if (const EditorCommand* c = findCommand(kCommands, name)) {
    if (c->run) c->run(ToolCall{*tool, *host, owner, cancel, target, surface});
    return;
  }
  if (const SurfaceCommand* c = findCommand(kSurfaceCommands, name)) {
    // With htmlMode false, "Bold" toggles SelBold on the text target, while "InsertRow" has no
    // text form and goes to the surface. With htmlMode true both need a surface, and if a text box
    // is the target nothing happens.
    if (c->onText && !htmlMode) {
      if (target) c->onText(target);
    } else if (surface) {
      surface->command(c->id, c->option);
    }
    return;
  }
  if (const DialogCommand* c = findCommand(kDialogCommands, name)) {
    if (!surface) return;
    // The form mode fields keep their defaults here, false and 0; no dialog of this table gets
    // them filled in.
    EditorDialogCall call{name, window, surface, {}, nullptr};
    if (c->prepare) c->prepare(call, *host);
    // The answer is not looked at, so without a dialog of that kind in place the click has no
    // effect.
    gfuncOpenEditorDialog(c->dialog, call);
  }
}

editors::HtmlElement gfuncSelectedHTMLElement(const HtmlSurface* editor) {
  if (!editor || !editor->isReady()) return {};
  return editor->selectedElement();
}

bool gfuncEditorToolRuns(const QString& name, const EditorHost* host) {
  // The order of the tests must stay the same as in gprocRunEditorTool, or a name would be judged
  // by another row than the one that runs it.
  if (previewStep(name)) return offers(host, HostMember::ShowPreview);
  if (const EditorCommand* c = findCommand(kCommands, name))
    return c->run && (c->needs == HostMember::None || offers(host, c->needs));
  // Editing commands and dialogs are judged without the host, so true does not promise that a
  // surface or text target has the focus at the click.
  if (findCommand(kSurfaceCommands, name)) return true;
  if (const DialogCommand* c = findCommand(kDialogCommands, name)) return dialogInPlace(c->dialog);
  return false;
}

// Only the pointer is kept. The set must outlive its use here, and be replaced or cleared with
// null before it is destroyed.
void gprocSetEditorDialogs(const editors::EditorDialogs* dialogs) { dialogsInPlace() = dialogs; }

const editors::EditorDialogs* gfuncEditorDialogs() { return dialogsInPlace(); }

bool gfuncOpenEditorDialog(EditorDialogKind kind, const EditorDialogCall& call) {
  // False covers both cases: no set in place, and a set without a function for this kind. True
  // means that the function was called, not that the user confirmed the dialog.
  return dialogsInPlace() && dialogsInPlace()->open(kind, call);
}

}  // namespace GPROC
