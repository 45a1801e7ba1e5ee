// The command bar over a QMainWindow: tools, menu bars in a column above the tool bands, tool
// bands docked at the top in priority order, popup menus.
#include "Source/Main/commandbar/commandbar.h"

#include <QChildEvent>
#include <QComboBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "platform/com/error.h"

namespace {

// Two tools of one caption in a menu (the folder tools of two kinds, the user tools of a group
// and of a handbook) read as one entry: while the menu is open only the first enabled one of
// them shows (the first one when none is enabled). The tools hidden, to be shown again when the
// menu closes.
QList<QPointer<QAction>> hideTwins(QMenu* menu) {
  QList<QPointer<QAction>> hidden;
  QHash<QString, QAction*> kept;
  const QList<QAction*> entries = menu->actions();
  for (QAction* a : entries) {
    if (a->isSeparator() || !a->isVisible() || a->menu()) continue;
    const QString caption = QString(a->text()).remove(u'&');
    QAction*& first = kept[caption];
    if (!first || (!first->isEnabled() && a->isEnabled())) first = a;
  }
  for (QAction* a : entries) {
    if (a->isSeparator() || !a->isVisible() || a->menu()) continue;
    if (kept.value(QString(a->text()).remove(u'&')) == a) continue;
    a->setVisible(false);
    hidden << a;
  }
  return hidden;
}

void showAgain(QList<QPointer<QAction>>& hidden) {
  for (const QPointer<QAction>& a : hidden)
    if (a) a->setVisible(true);
  hidden.clear();
}

}  // namespace

// --- ListTool ---

QWidget* ListTool::createWidget(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(objectName());
  combo->setFixedWidth(width_);
  combo->addItems(items_);
  combo->setPlaceholderText(shownText_);
  combo->setCurrentIndex(index_);
  connect(combo, &QComboBox::activated, this, [this](int i) {
    setListIndex(i);
    emit chosen();
  });
  return combo;
}

void ListTool::sync() {
  for (QWidget* w : createdWidgets()) {
    auto* combo = qobject_cast<QComboBox*>(w);
    if (!combo) continue;
    const QSignalBlocker block(combo);
    if (combo->count() != items_.size()) {
      combo->clear();
      combo->addItems(items_);
    }
    combo->setPlaceholderText(shownText_);
    combo->setCurrentIndex(index_);
  }
}

void ListTool::clearList() {
  items_.clear();
  shownText_.clear();
  index_ = -1;
  sync();
}

void ListTool::addItem(const QString& text) {
  items_.append(text);
  sync();
}

void ListTool::addItems(const QStringList& texts) {
  items_.append(texts);
  sync();
}

void ListTool::setListIndex(int index) {
  index_ = index >= 0 && index < items_.size() ? index : -1;
  shownText_.clear();
  sync();
}

void ListTool::setListText(const QString& text) {
  index_ = items_.indexOf(text);
  shownText_ = index_ < 0 ? text : QString();
  sync();
}

// --- CommandBar ---

CommandBar::CommandBar(QMainWindow* window) : QObject(window), window_(window) {
  menuArea_ = new QWidget(window);
  menuArea_->setObjectName(QStringLiteral("menuBands"));
  auto* column = new QVBoxLayout(menuArea_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  window->setMenuWidget(menuArea_);
  // The window's menu of tool bands lists every band, those never shown too.
  window->installEventFilter(this);
}

CommandBar::~CommandBar() = default;

QAction* CommandBar::addTool(int id, const QString& name, int kind) {
  if (tools_.contains(name))
    throw com::Error::runtime(35602, QStringLiteral("Key is not unique in collection: %1").arg(name));
  QAction* a = kind == 2 ? new ListTool(this) : new QAction(this);
  a->setObjectName(name);
  a->setProperty("toolId", id);
  a->setProperty("controlType", kind);
  if (auto* list = qobject_cast<ListTool*>(a))
    connect(list, &ListTool::chosen, this, [this, a] { emit listChange(a); });
  else
    connect(a, &QAction::triggered, this, [this, a] { emit toolClick(a); });
  connect(a, &QAction::hovered, this, [this, a] { emit toolHover(a); });
  a->installEventFilter(this);
  tools_.insert(name, a);
  toolOrder_.append(a);
  openers_.reset();
  return a;
}

void CommandBar::removeTool(const QString& name) {
  QAction* a = tools_.take(name);
  if (!a) return;
  toolOrder_.removeOne(a);
  openers_.reset();
  for (Band& b : bands_) b.tools.removeAll(name);
  delete a;
}

QList<QAction*> CommandBar::tools() const { return toolOrder_; }

void CommandBar::lockDisabled(const QString& name) {
  locked_.insert(name);
  if (QAction* a = tool(name)) a->setEnabled(false);
}

void CommandBar::setToolEnabled(QAction* t, bool enabled) { t->setEnabled(enabled && !locked_.contains(t->objectName())); }

void CommandBar::setToolChecked(const QString& name, bool checked) {
  QAction* a = tool(name);
  if (!a) return;
  a->setCheckable(true);
  a->setChecked(checked);
}

CommandBar::Band& CommandBar::addBand(const QString& name, int type, const QString& caption) {
  if (bands_.contains(name))
    throw com::Error::runtime(35602, QStringLiteral("Key is not unique in collection: %1").arg(name));
  Band b;
  b.name = name;
  b.caption = caption;
  b.type = type;
  if (type == ToolBand) {
    dockOrder_.append(name);
  } else if (type == MenuBand) {
    // Its menu bar is made when it is first shown.
  } else {
    b.menu = new QMenu(caption, window_);
    b.menu->setObjectName(name);
    b.visible = true;
    auto hidden = std::make_shared<QList<QPointer<QAction>>>();
    connect(b.menu, &QMenu::aboutToShow, this, [this, name, hidden] {
      bool cancel = false;
      emit popupOpening(name, cancel);
      Band* opened = band(name);
      if (cancel && opened && opened->menu) QMetaObject::invokeMethod(opened->menu, &QMenu::close, Qt::QueuedConnection);
      else if (opened && opened->menu) *hidden = hideTwins(opened->menu);
    });
    connect(b.menu, &QMenu::aboutToHide, this, [hidden] { showAgain(*hidden); });
  }
  bandOrder_.append(name);
  Band& stored = bands_.insert(name, b).value();
  attachSubBands(stored);
  return stored;
}

// A window shows one or two of its bands: a tool bar or menu bar costs more to make than the
// rest of a band, so each is made when first wanted.
void CommandBar::makeWidget(Band& b) {
  if (b.type == ToolBand && !b.toolBar) {
    auto* toolBar = new QToolBar(b.caption, window_);
    toolBar->setObjectName(b.name);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setToolButtonStyle(buttonStyle_);
    // Docked before the band that follows it in the area, as the bands stand there when each is
    // docked as it is added and the shown ones again in their order.
    QToolBar* before = nullptr;
    for (qsizetype i = dockOrder_.indexOf(b.name) + 1; i > 0 && i < dockOrder_.size() && !before; ++i)
      if (const Band* next = band(dockOrder_.at(i))) before = next->toolBar;
    if (before)
      window_->insertToolBar(before, toolBar);
    else
      window_->addToolBar(Qt::TopToolBarArea, toolBar);
    toolBar->installEventFilter(this);
    toolBar->hide();
    b.toolBar = toolBar;
    // Shown by any way (the window's own menu of tool bands too), it has its buttons.
    connect(toolBar, &QToolBar::visibilityChanged, this, [this, name = b.name](bool shown) {
      if (Band* own = band(name); own && shown) fillToolBand(*own);
    });
  } else if (b.type == MenuBand && !b.menuBar) {
    auto* menuBar = new QMenuBar(menuArea_);
    menuBar->setObjectName(b.name);
    menuBar->setNativeMenuBar(false);
    // In the column in the bands' order.
    int at = 0;
    for (const QString& name : std::as_const(bandOrder_)) {
      if (name == b.name) break;
      if (const Band* other = band(name); other->menuBar) ++at;
    }
    static_cast<QVBoxLayout*>(menuArea_->layout())->insertWidget(at, menuBar);
    menuBar->hide();
    for (const QString& name : std::as_const(b.tools))
      if (QAction* a = tool(name)) menuBar->addAction(a);
    b.menuBar = menuBar;
  }
}

void CommandBar::makeBands() {
  bool made = false;
  for (const QString& name : std::as_const(bandOrder_)) {
    Band& b = bands_[name];
    if ((b.type == ToolBand && b.toolBar) || (b.type == MenuBand && b.menuBar) || b.type == PopupBand) continue;
    makeWidget(b);
    made = true;
  }
  if (!made) return;
  // The window's menu of tool bands lists its tool bars in the order they are its children: the
  // bands' order, as when each was made with its band.
  for (const QString& name : std::as_const(bandOrder_))
    if (QToolBar* toolBar = bands_[name].toolBar) toolBar->raise();
}

void CommandBar::setToolButtonStyle(Qt::ToolButtonStyle style) {
  buttonStyle_ = style;
  for (const Band& b : std::as_const(bands_))
    if (b.toolBar) b.toolBar->setToolButtonStyle(style);
}

// The buttons of a tool band are watched as the band makes them, so that their own tool tips
// can give way to the balloon tips; the tools, for a change of the properties that may name the
// band they open.
bool CommandBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    // The window makes its menu of tool bands from the tool bars it has.
    if (event->type() == QEvent::ContextMenu && window_->contextMenuPolicy() == Qt::DefaultContextMenu) makeBands();
    return false;
  }
  if (event->type() == QEvent::DynamicPropertyChange) {
    openers_.reset();
    return false;
  }
  if (event->type() == QEvent::ChildAdded)
    if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) child->installEventFilter(this);
  return event->type() == QEvent::ToolTip && !ownToolTips_ && watched->parent() && qobject_cast<QToolBar*>(watched->parent());
}

// Tools loaded before the bands name their sub-band; it is attached once the band exists. A
// tool band shows such a tool as a split button: the button part runs the band's default tool,
// the arrow opens the band.
void CommandBar::attachSubBands(const Band& b) {
  if (!b.menu) return;
  for (QAction* a : openers().value(b.name)) {
    a->setMenu(b.menu);
    for (const Band& other : std::as_const(bands_))
      if (other.toolBar && other.tools.contains(a->objectName())) makeSplitButton(other.toolBar, a);
  }
}

const QHash<QString, QList<QAction*>>& CommandBar::openers() {
  if (!openers_) {
    openers_.emplace();
    for (QAction* a : std::as_const(toolOrder_))
      if (const QString sub = a->property("subBand").toString(); !sub.isEmpty()) (*openers_)[sub].append(a);
  }
  return *openers_;
}

void CommandBar::fillToolBand(Band& b) {
  if (!b.toolBar || b.filled) return;
  b.filled = true;
  for (const QString& name : std::as_const(b.tools)) {
    QAction* a = tool(name);
    if (!a) continue;
    b.toolBar->addAction(a);
    makeSplitButton(b.toolBar, a);
  }
}

void CommandBar::makeSplitButton(QToolBar* toolBar, QAction* tool) {
  if (!tool->menu()) return;
  if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(tool)))
    button->setPopupMode(QToolButton::MenuButtonPopup);
}

QAction* CommandBar::defaultTool(QAction* t) const {
  if (!t) return nullptr;
  const QString sub = t->property("subBand").toString();
  if (sub.isEmpty()) return t;
  const auto it = bands_.find(sub);
  if (it == bands_.end()) return nullptr;
  QAction* first = nullptr;
  for (const QString& name : it->tools) {
    QAction* a = tool(name);
    if (!a || !a->isEnabled() || !a->isVisible() || !a->property("subBand").toString().isEmpty()) continue;
    if (a->property("default").toBool()) return a;
    if (!first) first = a;
  }
  return first;
}

CommandBar::Band* CommandBar::band(const QString& name) {
  auto it = bands_.find(name);
  return it == bands_.end() ? nullptr : &it.value();
}

void CommandBar::appendTool(const QString& bandName, const QString& toolName) {
  Band* b = band(bandName);
  QAction* a = tool(toolName);
  if (!b || !a)
    throw com::Error::runtime(35601, QStringLiteral("Element not found: %1 in %2").arg(toolName, bandName));
  b->tools.append(toolName);
  if (b->toolBar && b->filled) {
    b->toolBar->addAction(a);
    makeSplitButton(b->toolBar, a);
  }
  if (b->menuBar) b->menuBar->addAction(a);
  if (b->menu) b->menu->addAction(a);
}

void CommandBar::removeBandTools(const QString& bandName) {
  Band* b = band(bandName);
  if (!b) return;
  for (const QString& name : std::as_const(b->tools)) {
    QAction* a = tool(name);
    if (!a) continue;
    if (b->toolBar) b->toolBar->removeAction(a);
    if (b->menuBar) b->menuBar->removeAction(a);
    if (b->menu) b->menu->removeAction(a);
  }
  b->tools.clear();
}

void CommandBar::setBandVisible(const QString& bandName, bool visible) {
  Band* b = band(bandName);
  if (!b) return;
  b->visible = visible;
  if (visible) {
    makeWidget(*b);
    fillToolBand(*b);
  }
  if (b->toolBar) b->toolBar->setVisible(visible);
  if (b->menuBar) b->menuBar->setVisible(visible);
}

bool CommandBar::isBandVisible(const QString& bandName) const {
  auto it = bands_.find(bandName);
  return it != bands_.end() && it->visible;
}

void CommandBar::setBandPriority(const QString& bandName, int priority) {
  if (Band* b = band(bandName)) b->priority = priority;
}

void CommandBar::recalcLayout() {
  QList<Band*> shown;
  for (const QString& name : std::as_const(bandOrder_)) {
    Band* b = band(name);
    if (b->toolBar && b->visible) shown.append(b);
  }
  std::stable_sort(shown.begin(), shown.end(), [](const Band* l, const Band* r) { return l->priority < r->priority; });
  // Re-docking in order only when the order differs, so that a redraw does not flicker.
  QStringList order;
  for (const Band* b : shown) order.append(b->name);
  if (order == dockedOrder_) return;
  dockedOrder_ = order;
  for (Band* b : shown) {
    dockOrder_.removeOne(b->name);
    dockOrder_.append(b->name);
    window_->removeToolBar(b->toolBar);
    if (b->newRow && b != shown.first()) window_->addToolBarBreak(Qt::TopToolBarArea);
    window_->addToolBar(Qt::TopToolBarArea, b->toolBar);
    b->toolBar->show();
  }
}

void CommandBar::showPopup(const QString& bandName, const QPoint& at) {
  Band* b = band(bandName);
  if (!b || !b->menu) return;
  bool cancel = false;
  emit popupOpening(bandName, cancel);
  if (cancel) return;
  const QSignalBlocker block(b->menu);  // the opening was announced above
  QList<QPointer<QAction>> hidden = hideTwins(b->menu);
  b->menu->exec(at);
  showAgain(hidden);
}

void CommandBar::clear() {
  // The tools first: a tool that opens a band's menu must not outlive it.
  qDeleteAll(toolOrder_);
  toolOrder_.clear();
  tools_.clear();
  openers_.reset();
  for (const QString& name : std::as_const(bandOrder_)) {
    Band& b = bands_[name];
    delete b.toolBar.data();
    delete b.menuBar.data();
    delete b.menu.data();
  }
  bands_.clear();
  bandOrder_.clear();
  dockedOrder_.clear();
  dockOrder_.clear();
}
