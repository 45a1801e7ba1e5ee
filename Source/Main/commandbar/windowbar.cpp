// Command bars of dialog windows: the host, the loading and the band switch shared by the
// object window and the sub-list window.
#include "Source/Main/commandbar/windowbar.h"

#include <QVBoxLayout>
#include <algorithm>

#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/core/gfunc.h"
#include "platform/com/error.h"

namespace GPROC {

namespace {

template <typename Step>
void logged(const CommandBar& bar, Step step) {
  try {
    step();
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(bar.objectName() + QStringLiteral(": ") + e.description());
  }
}

}  // namespace

CommandBar* gfuncHostCommandBar(QWidget* dialog, QWidget* contents, const QString& barName) {
  // A QMainWindow always starts as a window of its own; without the window flag it is an
  // ordinary child widget that still docks tool bars.
  auto* host = new QMainWindow(dialog);
  host->setWindowFlags(Qt::Widget);
  host->setObjectName(barName + QStringLiteral("Host"));
  host->setCentralWidget(contents);
  auto* layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(host);
  auto* bar = new CommandBar(host);
  bar->setObjectName(barName);
  // Dialogs have no balloon tips of their own: the tools show Qt's tool tips.
  bar->setOwnToolTips(true);
  return bar;
}

void gprocLoadWindowBar(CommandBar& bar, bool bEnabledAsStored, const std::function<bool(const QString&)>& runs,
                        bool hideIdle) {
  logged(bar, [&] {
    gprocLoadTools(bar, bEnabledAsStored, bEnabledAsStored);
    // Every band, those of the HTML format with them: a window shows the ones it wants.
    gprocLoadBands(bar, false, true);
  });
  for (QAction* t : bar.tools()) {
    if (!t->property("subBand").toString().isEmpty() || runs(t->objectName())) continue;
    bar.lockDisabled(t->objectName());
    if (hideIdle) t->setVisible(false);
  }
  // A menu of hidden tools opens nothing; a menu of such menus neither. A band that lists no
  // tools and that the window fills as it opens (the preview's steps) keeps its opener.
  for (bool hidden = hideIdle; hidden;) {
    hidden = false;
    for (QAction* t : bar.tools()) {
      const CommandBar::Band* band = bar.band(t->property("subBand").toString());
      if (!band || !t->isVisible() || (band->tools.isEmpty() && runs(t->objectName()))) continue;
      const bool offers = std::any_of(band->tools.cbegin(), band->tools.cend(), [&](const QString& name) {
        const QAction* a = bar.tool(name);
        return a && a != t && a->isVisible();
      });
      if (!offers) {
        t->setVisible(false);
        hidden = true;
      }
    }
  }
}

void gprocShowWindowBands(CommandBar& bar, WindowBands& shown, const WindowBands& wanted, bool anyFormat) {
  logged(bar, [&] {
    gprocShowToolbarBands(bar, shown.toolBands, false, false, anyFormat);
    gprocShowMenuBands(bar, shown.menuBars, false, false, anyFormat);
    shown = {};
    gprocShowMenuBands(bar, wanted.menuBars, true, false, anyFormat);
    gprocShowToolbarBands(bar, wanted.toolBands, true, false, anyFormat);
    shown = wanted;
  });
  bar.recalcLayout();
}

}  // namespace GPROC
