// Command bars of dialog windows: the host and the loading shared by the object windows.
#include "Source/Main/commandbar/windowbar.h"

#include <QVBoxLayout>

#include "Source/Main/commandbar/loaders.h"

namespace GPROC {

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

void gprocLoadWindowBar(CommandBar& bar, bool bEnabledAsStored, const std::function<bool(const QString&)>& runs) {
  gprocLoadTools(bar, bEnabledAsStored, bEnabledAsStored);
  gprocLoadBands(bar, false, false);
  for (QAction* t : bar.tools())
    if (t->property("subBand").toString().isEmpty() && !runs(t->objectName())) bar.lockDisabled(t->objectName());
}

}  // namespace GPROC
