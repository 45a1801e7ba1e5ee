#include "Source/Main/editors/commands/editortool.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTabBar>
#include <QTextDocument>
#include <QTime>
#include <optional>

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
#include "platform/com/variant.h"

namespace m = editors::hostmembers;
namespace t = editors::targetmembers;
using editors::HtmlSurface;

namespace {

// The editing commands of the surface: those that follow the HTML mode (with their text-target
// form below) and those that need the surface whatever the mode.
struct SurfaceCommand {
  int id;
  int option;
  bool followsMode;
};
const QHash<QString, SurfaceCommand>& surfaceCommands() {
  using namespace editors;
  static const QHash<QString, SurfaceCommand> table = {
      {QStringLiteral("Delete"), {DECMD_DELETE, 2, true}},
      {QStringLiteral("Bold"), {DECMD_BOLD, 2, true}},
      {QStringLiteral("Italic"), {DECMD_ITALIC, 2, true}},
      {QStringLiteral("Underline"), {DECMD_UNDERLINE, 2, true}},
      {QStringLiteral("Bullets"), {DECMD_UNORDERLIST, 2, true}},
      {QStringLiteral("LeftAlign"), {DECMD_JUSTIFYLEFT, 2, true}},
      {QStringLiteral("CenterAlign"), {DECMD_JUSTIFYCENTER, 2, true}},
      {QStringLiteral("RightAlign"), {DECMD_JUSTIFYRIGHT, 2, true}},
      {QStringLiteral("IncreaseIndent"), {DECMD_INDENT, 2, true}},
      {QStringLiteral("DecreaseIndent"), {DECMD_OUTDENT, 2, true}},
      {QStringLiteral("SelectAll"), {DECMD_SELECTALL, 2, true}},
      {QStringLiteral("Copy"), {DECMD_COPY, 0, true}},
      {QStringLiteral("Cut"), {DECMD_CUT, 0, true}},
      {QStringLiteral("Paste"), {DECMD_PASTE, 0, true}},
      {QStringLiteral("NumberedList"), {DECMD_ORDERLIST, 2, false}},
      {QStringLiteral("FindText"), {DECMD_FINDTEXT, 0, false}},
      {QStringLiteral("FontProperties"), {DECMD_FONT, 1, false}},
      {QStringLiteral("Hyperlink"), {DECMD_HYPERLINK, 0, false}},
      {QStringLiteral("DeleteCol"), {DECMD_DELETECOLS, 0, false}},
      {QStringLiteral("DeleteCell"), {DECMD_DELETECELLS, 0, false}},
      {QStringLiteral("DeleteRow"), {DECMD_DELETEROWS, 0, false}},
      {QStringLiteral("InsertCol"), {DECMD_INSERTCOL, 0, false}},
      {QStringLiteral("InsertCell"), {DECMD_INSERTCELL, 0, false}},
      {QStringLiteral("InsertRow"), {DECMD_INSERTROW, 0, false}},
      {QStringLiteral("MergeCells"), {DECMD_MERGECELLS, 0, false}},
      {QStringLiteral("SplitCell"), {DECMD_SPLITCELL, 0, false}},
  };
  return table;
}

// The tools that call a member of the window, with that member.
const QHash<QString, QStringView>& windowMemberTools() {
  static const QHash<QString, QStringView> table = {
      {QStringLiteral("SaveAndNew"), m::mbfuncSave},
      {QStringLiteral("Close"), m::mbfuncSave},
      {QStringLiteral("SaveAndClose"), m::mbfuncSave},
      {QStringLiteral("Print"), m::mprocPrintDocument},
      {QStringLiteral("Save"), m::mprocSaveDocument},
      {QStringLiteral("Check"), m::mprocCheckForm},
      {QStringLiteral("Source"), m::mprocShowSource},
      {QStringLiteral("HTMLProperties"), m::mprocShowProperties},
      {QStringLiteral("InsertField"), m::mprocShowFields},
      {QStringLiteral("InsertPicture"), m::mprocInsertPicture},
      {QStringLiteral("InsertDefaultText"), m::mprocInsertDefaultText},
      {QStringLiteral("BackColor"), m::mprocCommonDialog},
      {QStringLiteral("ForeColor"), m::mprocCommonDialog},
      {QStringLiteral("InsertObject"), m::oleDocumentObject},
  };
  return table;
}

// The tools that need nothing of the window.
bool isFreeTool(const QString& name) {
  static const QStringList free = {QStringLiteral("About"), QStringLiteral("MakerWeb"), QStringLiteral("TipOfToday"),
                                   QStringLiteral("Exit"),  QStringLiteral("Borders"),  QStringLiteral("DocDetails"),
                                   QStringLiteral("InsertFile"), QStringLiteral("Date"), QStringLiteral("Time")};
  return free.contains(name);
}

// "PreviewStep" and the number of a workflow step (0 for all steps), else nothing.
std::optional<std::int32_t> previewStep(const QString& name) {
  static const QString prefix = QStringLiteral("PreviewStep");
  const QStringView digits = QStringView(name).mid(prefix.size());
  if (!name.startsWith(prefix) || digits.isEmpty() || digits.size() > 9) return std::nullopt;
  for (const QChar c : digits)
    if (c < u'0' || c > u'9') return std::nullopt;
  return digits.toInt();
}

QHash<QString, GPROC::EditorDialog>& editorDialogs() {
  static QHash<QString, GPROC::EditorDialog> dialogs;
  return dialogs;
}

bool isDialogTool(const QString& name) {
  static const QStringList tools = {QStringLiteral("TableProperties"), QStringLiteral("CellProperties"),
                                    QStringLiteral("Wordlist"),        QStringLiteral("Documentlist"),
                                    QStringLiteral("HTML"),            QStringLiteral("InsertTable")};
  return tools.contains(name);
}

// The control of the window that holds the focus, as the window's active control: an HTML
// surface whole (its page's widgets are its own), else the focus widget itself.
QWidget* activeControl(QWidget* window) {
  QWidget* focus = window->focusWidget();
  if (!focus || (focus != window && !window->isAncestorOf(focus))) return nullptr;
  for (QWidget* w = focus; w && w != window; w = w->parentWidget())
    if (qobject_cast<HtmlSurface*>(w)) return w;
  return focus;
}

void resetPointer() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Unloading the window: a dialog ends with the answer given, another window closes.
void unload(QWidget* window, bool saved) {
  if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->done(saved ? QDialog::Accepted : QDialog::Rejected);
  } else {
    window->close();
  }
}

void toggle(QObject* target, QStringView property) {
  const com::Variant v = com::get(target, property, com::Match::Exact);
  com::put(target, property, com::isNull(v) ? true : !com::boolOf(v), com::Match::Exact);
}

// The colour dialog of the window, from black; nothing when the user cancels it.
std::optional<QString> chooseColor(QWidget* window) {
  QObject* dialog = com::toObject(com::call(window, m::mprocCommonDialog, {}, com::Match::Exact));
  auto* colors = qobject_cast<QColorDialog*>(dialog);
  if (!colors) throw com::Error::runtime(438, QStringLiteral("Object doesn't support this property or method"));
  colors->setCurrentColor(Qt::black);
  if (colors->exec() != QDialog::Accepted) return std::nullopt;
  const QColor c = colors->selectedColor();
  return GFUNC::gfuncColorToHTML(static_cast<std::int64_t>(c.red()) | (c.green() << 8) | (c.blue() << 16));
}

void runTextCommand(const QString& name, QObject* target) {
  if (name == u"Delete") {
    com::put(target, t::SelText, QString(), com::Match::Exact);
  } else if (name == u"Bold") {
    toggle(target, t::SelBold);
  } else if (name == u"Italic") {
    toggle(target, t::SelItalic);
  } else if (name == u"Underline") {
    toggle(target, t::SelUnderline);
  } else if (name == u"Bullets") {
    toggle(target, t::SelBullet);
  } else if (name == u"LeftAlign") {
    com::put(target, t::SelAlignment, 0, com::Match::Exact);
  } else if (name == u"CenterAlign") {
    com::put(target, t::SelAlignment, 2, com::Match::Exact);
  } else if (name == u"RightAlign") {
    com::put(target, t::SelAlignment, 1, com::Match::Exact);
  } else if (name == u"IncreaseIndent" || name == u"DecreaseIndent") {
    // A mixed indent stays Null, which the target refuses (94), as the rich-text box does.
    const com::Variant indent = com::get(target, t::SelIndent, com::Match::Exact);
    const int step = name == u"IncreaseIndent" ? 500 : -500;
    com::put(target, t::SelIndent, com::isNull(indent) ? com::Null() : QVariant(com::longOf(indent) + step),
             com::Match::Exact);
  } else if (name == u"SelectAll") {
    com::put(target, t::SelStart, 0, com::Match::Exact);
    com::put(target, t::SelLength, com::textOf(com::get(target, t::Text, com::Match::Exact)).size(), com::Match::Exact);
  } else if (name == u"Copy" || name == u"Cut") {
    QApplication::clipboard()->setText(com::textOf(com::get(target, t::SelText, com::Match::Exact)));
    if (name == u"Cut") com::put(target, t::SelText, QString(), com::Match::Exact);
  } else if (name == u"Paste") {
    com::put(target, t::SelText, QApplication::clipboard()->text(), com::Match::Exact);
  }
}

}  // namespace

namespace GPROC {

void gprocRunEditorTool(QAction* tool, QWidget* window, QObject* owner, bool htmlMode, std::int16_t& cancel,
                        QWidget* control) {
  if (!tool || !window) return;
  const QString name = tool->objectName();

  QWidget* active = activeControl(window);
  QWidget* target = nullptr;
  if (active && !qobject_cast<QTabBar*>(active)) target = control ? control : active;
  auto* surface = qobject_cast<HtmlSurface*>(target);

  // Table A: the window and the program.
  if (name == u"SaveAndNew") {
    if (com::call(window, m::mbfuncSave, {}, com::Match::Exact).toBool()) {
      com::call(owner, m::mprocAddObject, {}, com::Match::Exact);
      unload(window, true);
    }
    return;
  }
  if (name == u"Close" || name == u"SaveAndClose") {
    if (com::call(window, m::mbfuncSave, {}, com::Match::Exact).toBool()) {
      unload(window, true);
    } else {
      cancel = 1;
    }
    return;
  }
  if (const auto step = previewStep(name)) {
    QVariantList args{QVariant::fromValue(*step)};
    com::call(window, m::mprocShowPreview, args, com::Match::Exact);
    return;
  }
  if (name == u"About") {
    frmAbout about(window);
    about.exec();
    return;
  }
  if (name == u"ProductHelp") return;
  if (name == u"MakerWeb") {
    GPROC::gprocOpenHomePage();
    return;
  }
  if (name == u"TipOfToday") {
    frmTip tip(window);
    tip.exec();
    return;
  }
  if (name == u"Exit") {
    unload(window, false);
    return;
  }
  if (name == u"Print" || name == u"Save") {
    resetPointer();
    com::call(window, name == u"Print" ? m::mprocPrintDocument : m::mprocSaveDocument, {}, com::Match::Exact);
    return;
  }
  if (name == u"Check") {
    com::call(window, m::mprocCheckForm, {}, com::Match::Exact);
    return;
  }

  // Tables B and C: the editing commands of the surface, and their text-target forms.
  if (const auto found = surfaceCommands().constFind(name); found != surfaceCommands().constEnd()) {
    if (found->followsMode && !htmlMode) {
      if (target) runTextCommand(name, target);
    } else if (surface) {
      surface->command(found->id, found->option);
    }
    return;
  }
  if (name == u"Borders" || name == u"DocDetails") {
    if (!surface) return;
    const bool borders = name == u"Borders";
    const bool on = !(borders ? surface->showBorders() : surface->showDetails());
    if (borders) {
      surface->setShowBorders(on);
    } else {
      surface->setShowDetails(on);
    }
    tool->setCheckable(true);
    tool->setChecked(on);
    return;
  }
  if (name == u"BackColor" || name == u"ForeColor") {
    if (!surface) return;
    // A cancelled colour dialog changes nothing.
    if (const auto color = chooseColor(window))
      surface->command(name == u"BackColor" ? editors::DECMD_SETBACKCOLOR : editors::DECMD_SETFORECOLOR,
                       editors::OLECMDEXECOPT_DONTPROMPTUSER, *color);
    return;
  }
  if (isDialogTool(name)) {
    if (!surface) return;
    EditorDialogCall call{name, window, surface, {}, nullptr};
    if (name == u"TableProperties") call.element = GFUNC::gfuncParentTable(gfuncSelectedHTMLElement(surface));
    if (name == u"CellProperties") call.element = GFUNC::gfuncParentTableCell(gfuncSelectedHTMLElement(surface));
    if (name == u"Wordlist" || name == u"Documentlist")
      call.object = com::toObject(com::call(window, m::mofuncGetObject, {}, com::Match::Exact));
    const EditorDialog dialog = editorDialogs().value(name);
    if (dialog) dialog(call);
    return;
  }
  if (const auto member = windowMemberTools().constFind(name); member != windowMemberTools().constEnd()) {
    if (name == u"InsertObject") {
      // No stand-in exists for embedded objects: the window offers no container, and asking
      // for it raises to the caller.
      if (qobject_cast<editors::RichTextBox*>(target)) com::get(window, *member, com::Match::Exact);
      return;
    }
    if (surface) com::call(window, *member, {}, com::Match::Exact);
    return;
  }

  // Table D: the text commands.
  if (name == u"InsertFile") {
    if (auto* box = qobject_cast<editors::RichTextBox*>(target)) {
      resetPointer();
      GFUNC::gprocOpenTextFile(box, window);
    }
    return;
  }
  if (name == u"Date" || name == u"Time") {
    if (!target) return;
    const QLocale locale = QLocale::system();
    const QString text = name == u"Date" ? locale.toString(QDate::currentDate(), QLocale::ShortFormat)
                                         : locale.toString(QTime::currentTime(), QLocale::LongFormat);
    com::put(target, t::SelText, text, com::Match::Exact);
  }
}

editors::HtmlElement gfuncSelectedHTMLElement(const HtmlSurface* editor) {
  if (!editor || !editor->isReady()) return {};
  return editor->selectedElement();
}

bool gfuncEditorToolRuns(const QString& name, const QObject* window) {
  if (surfaceCommands().contains(name) || isFreeTool(name)) return true;
  if (name == u"SaveAndNew" || name == u"Close" || name == u"SaveAndClose" || previewStep(name)) {
    return window && com::has(window, previewStep(name) ? m::mprocShowPreview : m::mbfuncSave, com::Match::Exact);
  }
  if (isDialogTool(name)) return static_cast<bool>(editorDialogs().value(name));
  if (const auto member = windowMemberTools().constFind(name); member != windowMemberTools().constEnd())
    return window && com::has(window, *member, com::Match::Exact);
  return false;
}

bool gfuncOpenEditorDialog(const EditorDialogCall& call) {
  const EditorDialog dialog = editorDialogs().value(call.tool);
  if (!dialog) return false;
  dialog(call);
  return true;
}

void gprocSetEditorDialog(const QString& tool, EditorDialog dialog) {
  if (dialog) {
    editorDialogs().insert(tool, std::move(dialog));
  } else {
    editorDialogs().remove(tool);
  }
}

}  // namespace GPROC
