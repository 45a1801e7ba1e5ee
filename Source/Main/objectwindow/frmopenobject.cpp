// The object window, laid out from TOVObjectView, TOVObjectViewFieldGroup and TOVObjectViewField.
#include "Source/Main/objectwindow/frmopenobject.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QColorDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/commandtable.h"
#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/editors/commands/editortool.h"
#include "Source/Main/editors/commands/editortoolstates.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/objectwindow/layout.h"
#include "Source/Main/objectwindow/valuecontrol.h"
#include "client/common/members/TOVCProperty/TOVProperties.h"
#include "client/common/members/TOVCProperty/TOVProperty.h"
#include "client/common/members/template.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

using GFUNC::gfuncGetText;

// One control of the window: where its value comes from, what the object holds of it as far
// as the window knows (shown first, then each value the window wrote), how to read it.
struct frmOpenObject::Field {
  QString name;
  QWidget* control = nullptr;
  QVariant original;
  std::function<QVariant()> value;
  bool writable = false;
  QString caption;  // its label, which a refusal names
  int limit = 0;    // the characters its text takes; 0 for no limit
  std::function<QString(const QString&)> refusal;  // why what it holds cannot be taken; empty when it can
  bool changed() const { return writable && !objectwindow::sameValue(value(), original); }
};

namespace {

namespace Property = members::TOVCProperty::TOVProperty;

// The HTML editors' format and table bands.
constexpr const char* kHtmlBands = "48-49";
// The rich-text editors' format band.
constexpr const char* kRtfBand = "44";

// The object type of an operation-log entry.
constexpr int kLogEntry = 44;

// The bag entry of that name, or nothing.
TOV::Obj bagItem(const TOV::Obj& object, const QString& name) {
  if (!com::has(object.get(), members::object::TOVProperties)) return {};
  TOV::Obj bag = object.owned(object.get(members::object::TOVProperties));
  return bag.isNothing() ? TOV::Obj() : bag.owned(bag.call(members::TOVCProperty::TOVProperties::Item, {name}));
}

bool known(const TOV::Obj& object, const QString& name) {
  return !bagItem(object, name).isNothing() || com::has(object.get(), name);
}

QVariant read(const TOV::Obj& object, const QString& name) {
  TOV::Obj item = bagItem(object, name);
  return item.isNothing() ? QVariant(object.get(name)) : QVariant(item.get(Property::Value));
}

// The bag entry's type and size; a property outside the bag tells neither.
objectwindow::FieldInfo infoOf(const TOV::Obj& object, const QString& name) {
  TOV::Obj item = bagItem(object, name);
  objectwindow::FieldInfo info;
  if (item.isNothing()) return info;
  info.tovType = item.get(Property::TovType).toInt();
  if (com::has(item.get(), Property::DefinedSize)) info.definedSize = item.get(Property::DefinedSize).toInt();
  return info;
}

void write(const TOV::Obj& object, const QString& name, const QVariant& v) {
  TOV::Obj item = bagItem(object, name);
  if (item.isNothing())
    object.put(name, v);
  else
    item.put(Property::Value, v);
}

// A one-line box is as wide as the layout's display width in characters; wide fields, many
// lines and tick boxes take the page's width.
void sizeToDisplayWidth(QWidget* control, std::int16_t editType, int displayWidth) {
  if (editType == objectwindow::EditMultiLine || editType == objectwindow::EditBoolean || editType == objectwindow::EditChanges)
    return;
  if (displayWidth <= 0 || displayWidth >= 50) return;
  const QFontMetrics metrics = control->fontMetrics();
  int width = metrics.averageCharWidth() * std::max(displayWidth, 8) + 24;
  // Never narrower than what it shows now (a date in the locale's form may be longer).
  if (auto* box = qobject_cast<QLineEdit*>(control)) width = std::max(width, metrics.horizontalAdvance(box->text()) + 24);
  // A date box shows its longest date beside its clear button and its calendar button.
  if (auto* date = qobject_cast<objectwindow::NullableDateEdit*>(control))
    width = std::max(width, metrics.horizontalAdvance(QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)),
                                                                          date->displayFormat())) + 64);
  width = std::max(width, control->sizeHint().width());
  control->setMinimumWidth(width);
  control->setMaximumWidth(width);
}

}  // namespace

frmOpenObject::frmOpenObject(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmOpenObject"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("tabObject"));
  abProperties_ = GPROC::gfuncHostCommandBar(this, tabs_, QStringLiteral("abProperties"));
  cboFonts_ = new QComboBox(this);
  cboFonts_->setObjectName(QStringLiteral("cboFonts"));
  cboFonts_->setVisible(false);
  connect(abProperties_, &CommandBar::toolClick, this, [this](QAction* t) { mprocRunTool(t->objectName()); });
  connect(abProperties_, &CommandBar::listChange, this, &frmOpenObject::fontListChanged);
  // The font lists act on the rich-text memo the user is in, or was in last. The popup menus
  // of the HTML memos are on while one has the focus.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (auto* rich = qobject_cast<editors::RichTextBox*>(now); rich && isAncestorOf(rich)) activeRich_ = rich;
    editors::HtmlSurface* from = memoSurfaceOf(old);
    editors::HtmlSurface* to = memoSurfaceOf(now);
    if (from != to) setPopupMenus(to != nullptr);
  });
  resize(640, 480);
}

// The children give up the focus as they go, after this window is gone as an frmOpenObject.
frmOpenObject::~frmOpenObject() { disconnect(focusWatch_); }

void frmOpenObject::mprocSetObject(const TOV::Obj& object) {
  object_ = object;
  fields_.clear();
  unsaved_ = false;
  tabs_->clear();
  locked_ = false;
  if (object_.isNothing()) return;
  // An operation-log entry is written by the log alone: it is shown, never saved.
  locked_ = object_.get(members::object::ObjectId).toInt() == kLogEntry;
  buildLayout();
  buildBar();
  setToolStates();
  refreshCaption();
}

void frmOpenObject::buildLayout() {
  const auto objectId = static_cast<std::int16_t>(object_.get(members::object::ObjectId).toInt());
  const objectwindow::ObjectLayout layout = objectwindow::loadLayout(objectId, false, 0);
  captionText_ = layout.caption;
  // The object's view names its bands; without a list of its own it gets the object bands.
  layoutBands_ = {layout.menuBar.isEmpty() ? QStringLiteral("32") : layout.menuBar,
                  layout.toolBars.isEmpty() ? QStringLiteral("34") : layout.toolBars};
  htmlFormat_ = TOV::applicationSettings().HTMLFormat;
  for (const objectwindow::FieldGroup& group : layout.groups) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    for (const objectwindow::LayoutField& f : group.fields) addField(page, form, f);
    tabs_->addTab(page, group.caption ? gfuncGetText(group.caption) : gfuncGetText(1770));
  }
}

void frmOpenObject::addField(QWidget* page, QFormLayout* form, const objectwindow::LayoutField& lf) {
  auto* label = new QLabel(lf.caption ? gfuncGetText(lf.caption) : lf.name, page);
  QVariant v;
  bool readable = known(object_, lf.name);
  try {
    if (readable) v = read(object_, lf.name);
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("frmOpenObject::addField"), e);
    readable = false;  // a property the object declares but holds no value for
  }
  if (!readable) {
    // A layout row that names no property of the object is shown inert and says so.
    auto* box = new QLineEdit(gfuncGetText(1771).arg(lf.name), page);
    box->setObjectName(QStringLiteral("txt") + lf.name);
    box->setEnabled(false);
    form->addRow(label, box);
    return;
  }
  const bool shownOnly = lf.editType == objectwindow::EditReadOnly || lf.editType == objectwindow::EditChanges;
  Field f{lf.name, nullptr, {}, {}, !shownOnly && !readOnly()};
  objectwindow::FieldInfo info = infoOf(object_, lf.name);
  const QString twin = GFUNC::gfuncCompanionProperty(lf.name);
  info.plainTwin = twin != lf.name && known(object_, twin);
  f.caption = label->text();
  f.limit = objectwindow::textLimit(info);
  objectwindow::ValueControl c = objectwindow::makeValueControl(lf.editType, v, info, f.writable, page, htmlFormat_);
  // The HTML memos bring the format and table bands of the HTML editors.
  if (auto* surface = qobject_cast<editors::HtmlSurface*>(c.widget); surface && htmlFormat_ && f.writable) {
    if (!layoutBands_.toolBands.contains(QLatin1String(kHtmlBands)))
      layoutBands_.toolBands += QLatin1Char('-') + QLatin1String(kHtmlBands);
    followSurface(surface);
  }
  // An RTF memo, with the HTML format off, brings the rich-text band "Format", whose tools follow
  // its selection.
  if (auto* rich = qobject_cast<editors::RichTextBox*>(c.widget); rich && !htmlFormat_ && f.writable) {
    if (!layoutBands_.toolBands.split(u'-').contains(QLatin1String(kRtfBand)))
      layoutBands_.toolBands += QLatin1Char('-') + QLatin1String(kRtfBand);
    connect(rich, &QTextEdit::cursorPositionChanged, this, [this, rich] {
      if (!barLoaded_ || !rich->isVisible()) return;
      activeRich_ = rich;
      try {
        GPROC::gprocUpdateRTFEditorTools(rich, *abProperties_);
      } catch (const com::Error& e) {
        // A bar without the band shows no formats; another failure is logged.
        GFUNC::gprocLogUnlessMissing(QStringLiteral("frmOpenObject::followRich"), e);
      }
    });
  }
  f.control = c.widget;
  f.value = std::move(c.value);
  f.refusal = std::move(c.refusal);
  // What the control reads back at first, so that an untouched control is never "changed".
  f.original = f.value();
  f.control->setObjectName(QStringLiteral("txt") + lf.name);
  label->setBuddy(f.control);
  sizeToDisplayWidth(f.control, lf.editType, lf.displayWidth);
  if (!f.writable) {
    // Shown only: on the window's own background, so the user sees he cannot type there.
    QPalette shown = f.control->palette();
    shown.setColor(QPalette::Base, shown.color(QPalette::Window));
    f.control->setPalette(shown);
  }
  form->addRow(label, f.control);
  fields_.push_back(std::move(f));
}

editors::HtmlSurface* frmOpenObject::memoSurfaceOf(QWidget* w) const {
  if (!w || !isAncestorOf(w)) return nullptr;
  for (; w && w != this; w = w->parentWidget())
    if (auto* surface = qobject_cast<editors::HtmlSurface*>(w)) return surface->property(kMemo).toBool() ? surface : nullptr;
  return nullptr;
}

void frmOpenObject::setPopupMenus(bool enable) {
  if (!barLoaded_) return;
  try {
    GPROC::gprocSetEditorPopupMenus(*abProperties_, enable);
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmOpenObject: the memos' popup menus stay as they were: ") + e.description());
  }
}

// The right click on an HTML memo: the edit tools, then the insert and format menus, and the
// table menu when the caret is in a table; the tools run as the bar's do.
void frmOpenObject::showMemoMenu(editors::HtmlSurface* surface, const QPoint& at) {
  setPopupMenus(true);
  const auto menuOf = [this](const char* band) -> QMenu* {
    CommandBar::Band* b = abProperties_->band(QLatin1String(band));
    return b ? b->menu.data() : nullptr;
  };
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("mnuMemo"));
  if (QMenu* edit = menuOf("HTMLOpenObjectEdit")) menu.addActions(edit->actions());
  const std::pair<const char*, const char*> subMenus[] = {
      {"HTMLOpenObjectInsert", "HTMLInsert"}, {"HTMLEditorFormat", "HTMLFormatMenu"}, {"HTMLTableMenu", "Table"}};
  bool separated = false;
  for (const auto& [band, opener] : subMenus) {
    QMenu* sub = menuOf(band);
    if (!sub || sub->isEmpty()) continue;
    if (QLatin1String(band) == u"HTMLTableMenu" && surface->queryStatus(editors::DECMD_INSERTROW) < editors::DECMDF_ENABLED) continue;
    if (!separated) menu.addSeparator();
    separated = true;
    QAction* open = menu.addMenu(sub);
    if (QAction* tool = abProperties_->tool(QLatin1String(opener))) open->setText(tool->text());
  }
  if (menu.isEmpty()) return;
  menu.exec(surface->mapToGlobal(at));
}

void frmOpenObject::followSurface(editors::HtmlSurface* surface) {
  surface->setProperty(kMemo, true);
  connect(surface, &editors::HtmlSurface::showContextMenu, this,
          [this, surface](int x, int y) { showMemoMenu(surface, QPoint(x, y)); });
  // The bar is loaded once per window, so its lists are filled once, by the first memo ready.
  connect(surface, &editors::HtmlSurface::documentComplete, this, [this, surface] {
    if (formatListsFilled_ || !barLoaded_) return;
    formatListsFilled_ = true;
    GPROC::gprocPopulateBlockFormats(*abProperties_, surface, cboFonts_);
  });
  // A memo of an object shown before (its page kept by the tabs) is no longer the user's.
  connect(surface, &editors::HtmlSurface::displayChanged, this, [this, surface] {
    if (barLoaded_ && surface->isVisible()) GPROC::gprocUpdateHTMLSurfaceTools(surface, *abProperties_, formatListsFilled_);
  });
}

namespace {

// Save stays the window's own: the editor command layer's "Save" is the HTML editor's. Close,
// "Save and close" and "Save and new" go through the layer.
const WindowCommand<frmOpenObject> kCommands[] = {
    {"Save", "mbfuncSave", [](frmOpenObject& w) { w.mbfuncSave(); }},
};

// Tools of the window's own bands without a command: printing is the editor windows'.
const char* const kNotBuilt[] = {"Print"};

// The tools of the editor command layer that work on the selection of a text control.
const QStringList kEditingTools = {
    QStringLiteral("Delete"),   QStringLiteral("Bold"),        QStringLiteral("Italic"),
    QStringLiteral("Underline"), QStringLiteral("Bullets"),    QStringLiteral("LeftAlign"),
    QStringLiteral("CenterAlign"), QStringLiteral("RightAlign"), QStringLiteral("IncreaseIndent"),
    QStringLiteral("DecreaseIndent"), QStringLiteral("SelectAll"), QStringLiteral("Copy"),
    QStringLiteral("Cut"),      QStringLiteral("Paste"),       QStringLiteral("Date"),
    QStringLiteral("Time"),     QStringLiteral("InsertFile")};

// The rich-text font lists of the band "Format", on the memo they act on; false when the text
// chosen is no font or size and the memo is left as it was.
const ListCommand<editors::RichTextBox, bool> kFontLists[] = {
    {"Font",
     [](editors::RichTextBox& rich, const QString& text) {
       if (text.trimmed().isEmpty()) return false;
       rich.setSelFontName(text);
       return true;
     }},
    {"FontSize",
     [](editors::RichTextBox& rich, const QString& text) {
       bool ok = false;
       const double size = text.toDouble(&ok);
       if (!ok || size <= 0 || size > 1638) return false;
       rich.setSelFontSize(static_cast<int>(std::lround(size)));
       return true;
     }},
};

bool runsTool(const QString& name) { return findCommand(kCommands, name) != nullptr; }

// Tools of the editor command layer this window leaves to its own commands or keeps locked.
bool ownOrLocked(const QString& name) {
  return runsTool(name) || toolNames(kNotBuilt).contains(name);
}

}  // namespace

// The tools are the same for every object, so the bar is loaded once, with the object's first
// set-up; the bands follow the object's view.
void frmOpenObject::buildBar() {
  if (!barLoaded_) {
    GPROC::gprocLoadWindowBar(*abProperties_, true, [this](const QString& name) {
      if (!htmlFormat_ && findCommand(kFontLists, name)) return true;
      return runsTool(name) || (!ownOrLocked(name) && GPROC::gfuncEditorToolRuns(name, this));
    });
    // Save and "Save and close" share a picture: the few tools of these bands show their captions too.
    abProperties_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The HTML editors' many format and table tools take a row of their own below the window's.
    for (const char* html : {"HTMLFormat", "HTMLTableToolbar"})
      if (CommandBar::Band* band = abProperties_->band(QLatin1String(html))) band->newRow = true;
  }
  barLoaded_ = true;
  GPROC::gprocShowWindowBands(*abProperties_, shownBands_, layoutBands_, true);
  // An object whose memos are rich text gets the rich-text font lists, once per window.
  if (!htmlFormat_ && !fontListsFilled_ && layoutBands_.toolBands.split(u'-').contains(QLatin1String(kRtfBand))) {
    try {
      GPROC::gprocPopulateFontLists(*abProperties_);
      fontListsFilled_ = true;
    } catch (const com::Error& e) {
      GFUNC::gprocLogUnlessMissing(QStringLiteral("frmOpenObject::buildBar"), e);
    }
  }
}

void frmOpenObject::fontListChanged(QAction* tool) {
  auto* list = qobject_cast<ListTool*>(tool);
  editors::RichTextBox* rich = activeRich_;
  if (!list || !rich || htmlFormat_ || rich->isReadOnly()) return;
  const auto* c = findCommand(kFontLists, tool->objectName());
  if (!c || !c->take(*rich, list->listText())) return;
  rich->setFocus();
  GPROC::gprocUpdateRTFEditorTools(rich, *abProperties_);
}

void frmOpenObject::setToolStates() {
  // Saving needs the edit level; a new object after saving needs a window that opened this one
  // and adds objects (the main window, a sub-list).
  for (const char* saving : {"Save", "SaveAndClose"})
    if (QAction* t = abProperties_->tool(QLatin1String(saving))) abProperties_->setToolEnabled(t, !readOnly());
  if (QAction* t = abProperties_->tool(QStringLiteral("SaveAndNew")))
    abProperties_->setToolEnabled(t, !readOnly() && owner_ && owner_->addsObjects());
  if (QAction* t = abProperties_->tool(QStringLiteral("Close"))) abProperties_->setToolEnabled(t, true);
}

void frmOpenObject::mprocRunTool(const QString& name) {
  // A failing command is shown and logged, and the window stays open with what it holds.
  GFUNC::gfuncRunCommand(name, [&] { runTool(name); });
}

void frmOpenObject::runTool(const QString& name) {
  QAction* tool = abProperties_->tool(name);
  if (!tool || !tool->isEnabled()) return;
  if (const WindowCommand<frmOpenObject>* c = findCommand(kCommands, name)) {
    if (c->run) c->run(*this);
    return;
  }
  if (ownOrLocked(name)) return;
  // Nothing to save counts as saved: an untouched or read-only window closes at once.
  if (name == u"Close" && !hasChanges()) {
    QDialog::reject();
    return;
  }
  // The editing commands need a control with a selection: a single-line box has none, and
  // they leave it alone.
  QWidget* focus = focusWidget();
  editors::HtmlSurface* html = nullptr;
  for (QWidget* w = focus; w && w != this; w = w->parentWidget())
    if ((html = qobject_cast<editors::HtmlSurface*>(w))) break;
  if (focus && !html && !com::has(focus, editors::targetmembers::SelText, com::Match::Exact) &&
      kEditingTools.contains(name))
    return;
  // A refused save of "Close", "Save and close" or "Save and new" leaves the window open, with
  // the edits and the message of the refusal.
  std::int16_t cancel = 0;
  GPROC::gprocRunEditorTool(tool, this, owner_, htmlFormat_, cancel, htmlFormat_ ? html : nullptr);
}

QStringList frmOpenObject::commandTools() {
  return ::commandTools(kCommands) + QStringList{QStringLiteral("SaveAndClose"), QStringLiteral("SaveAndNew"), QStringLiteral("Close")};
}
QStringList frmOpenObject::notBuiltTools() { return toolNames(kNotBuilt); }

bool frmOpenObject::hasChanges() const {
  if (readOnly() || object_.isNothing()) return false;
  if (unsaved_) return true;
  for (const Field& f : fields_)
    if (f.changed()) return true;
  return false;
}

// The close box and Esc come here: changes that are not saved are saved as "Save and close"
// saves, thrown away or kept open as the user answers.
void frmOpenObject::reject() {
  if (hasChanges()) {
    switch (GFUNC::gfuncMessageBox(gfuncGetText(75), GFUNC::YesNoCancel, {}, GFUNC::Question, 0)) {
      case 1:
        mprocRunTool(QStringLiteral("SaveAndClose"));
        return;
      case -1:
        break;
      default:
        return;
    }
  }
  QDialog::reject();
}

void frmOpenObject::refreshCaption() {
  const QString name =
      com::has(object_.get(), members::object::ToString) ? object_.get(members::object::ToString).toString() : QString();
  const QString caption = captionText_ ? gfuncGetText(captionText_) : QStringLiteral("%1");
  setWindowTitle(caption.contains(QLatin1String("%1")) ? caption.arg(name) : QString(caption).replace(QLatin1Char('%'), name));
}

bool frmOpenObject::mbfuncSave() {
  if (readOnly() || object_.isNothing()) return false;
  // A date or a number that the box cannot read is refused before anything is written, as is
  // a text longer than its field; the box keeps what was typed.
  for (const Field& f : fields_) {
    if (!f.writable || !f.refusal) continue;
    QString caption = f.caption;
    caption.remove(QLatin1Char('&'));
    if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
    const QString why = f.refusal(caption.trimmed());
    if (why.isEmpty()) continue;
    showField(f);
    GFUNC::gfuncMessageBox(why, GFUNC::Ok, {}, GFUNC::Warning);
    return false;
  }
  for (const Field& f : fields_) {
    if (!f.changed() || f.limit <= 0) continue;
    const qsizetype length = com::textOf(f.value()).size();
    if (length <= f.limit) continue;
    showField(f);
    GFUNC::gfuncMessageBox(GFUNC::tooLongText(f.caption, f.limit, static_cast<int>(length)), GFUNC::Ok, {}, GFUNC::Warning);
    return false;
  }
  try {
    // What is written is what the object holds from now on, saved or not: a later Save compares
    // with that, so a value typed back after a refusal is written again.
    for (Field& f : fields_) {
      if (!f.changed()) continue;
      const QVariant v = f.value();
      write(object_, f.name, v);
      // A rich text stored as RTF keeps its plain-text twin, which lists, searches and mails
      // read, in step.
      if (auto* rich = qobject_cast<editors::RichTextBox*>(f.control)) {
        const QString twin = GFUNC::gfuncCompanionProperty(f.name);
        if (twin != f.name && known(object_, twin)) write(object_, twin, rich->toPlainText());
      }
      f.original = v;
      unsaved_ = true;
    }
    object_.call(members::most::entry::Save);
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("mbfuncSave"), e, false);
    // The object keeps what the user typed, so a second Save after the cause is fixed works.
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    return false;
  }
  unsaved_ = false;
  refreshShown();
  refreshCaption();
  return true;
}

// After a save the fields that only show (the stamps of the Status tab among them) show what
// the object holds now.
void frmOpenObject::refreshShown() {
  for (Field& f : fields_) {
    if (f.writable) continue;
    QVariant v;
    try {
      v = read(object_, f.name);
    } catch (const com::Error& e) {
      GFUNC::gprocLogUnlessMissing(QStringLiteral("frmOpenObject::refreshShown"), e);
      continue;
    }
    if (auto* date = qobject_cast<objectwindow::NullableDateEdit*>(f.control)) date->setValue(v);
    else if (auto* box = qobject_cast<QLineEdit*>(f.control)) {
      box->setText(grid::displayText(v));
      // A box sized while it was empty grows to show its new text whole.
      const int wanted = box->fontMetrics().horizontalAdvance(box->text()) + 24;
      if (box->maximumWidth() < wanted) {
        box->setMinimumWidth(wanted);
        box->setMaximumWidth(wanted);
      }
    }
    else if (auto* tick = qobject_cast<QCheckBox*>(f.control)) tick->setChecked(com::boolOf(v));
    else continue;
    f.value = [v] { return v; };
    f.original = v;
  }
}

// The tab of the field brought forward and the field given the focus.
void frmOpenObject::showField(const Field& f) {
  for (int i = 0; i < tabs_->count(); ++i)
    if (tabs_->widget(i)->isAncestorOf(f.control)) tabs_->setCurrentIndex(i);
  f.control->setFocus();
}

QColorDialog* frmOpenObject::mprocCommonDialog() {
  if (!commonDialog_) commonDialog_ = new QColorDialog(this);
  return commonDialog_;
}

void frmOpenObject::mprocSetParent(QWidget* window) {
  caller_ = window;
  delete owner_;
  owner_ = window ? new objectwindow::LaterOwner(window, this) : nullptr;
}

namespace objectwindow {

namespace {
editors::EditorOwner* adderOf(QObject* window) { return dynamic_cast<editors::EditorOwner*>(window); }
}  // namespace

void LaterOwner::mprocAddObject() {
  QTimer::singleShot(0, owner_.data(), [owner = owner_] {
    if (editors::EditorOwner* adder = adderOf(owner.data()))
      GFUNC::gfuncRunCommand(QStringLiteral("SaveAndNew"), [&] { adder->mprocAddObject(); });
  });
}

bool LaterOwner::addsObjects() const { return adderOf(owner_.data()) != nullptr; }

}  // namespace objectwindow

namespace GPROC {

void gprocOpenObject(const TOV::Obj& object, const TOV::Obj& folder, QWidget* caller, std::int32_t permission) {
  if (object.isNothing()) return;
  frmOpenObject window(caller);
  window.mprocSetParent(caller);
  window.mprocSetFolder(folder);
  window.mprocSetPermission(permission);
  window.mprocSetObject(object);
  window.exec();
}

}  // namespace GPROC
