// The navigation pane: a page per program group (Entry 8 has none), each hosting the folder
// panel of its programs.
#include <QDir>
#include <QFileInfo>
#include <QScrollArea>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/program.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "platform/com/error.h"

namespace {
using GFUNC::twipsToPixels;

// The group pages start at the pane's width of 3900 twips; the user may resize the pane.
class NavigationGroups : public QToolBox {
 public:
  using QToolBox::QToolBox;
  QSize sizeHint() const override { return {twipsToPixels(3900), QToolBox::sizeHint().height()}; }
};

QIcon groupPicture(std::uint8_t entry) {
  const char* file = nullptr;
  switch (entry) {
    case 1: file = "documents.ico"; break;
    case 3: file = "basicrecords.ico"; break;
    case 4: file = "books.ico"; break;
    case 5: file = "useradmin.ico"; break;
    case 6: file = "administration.ico"; break;
    default: return {};
  }
  const QString path = TOV::installation().ResourcesPath + QLatin1String(file);
  return QFileInfo(path).isFile() ? QIcon(path) : QIcon();
}

}  // namespace

void frmMain::mprocSetupNavigationPanel() {
  if (!navPane_) {
    navPane_ = new QDockWidget(this);
    navPane_->setObjectName(QStringLiteral("navPane"));
    navPane_->setFeatures(QDockWidget::NoDockWidgetFeatures);
    navPane_->setTitleBarWidget(new QWidget(navPane_));
    groups_ = new NavigationGroups(navPane_);
    groups_->setObjectName(QStringLiteral("navPaneGroups"));
    navPane_->setWidget(groups_);
    // Wide enough for the group captions and the program names whatever the list page takes.
    navPane_->setMinimumWidth(160);
    addDockWidget(Qt::LeftDockWidgetArea, navPane_);
  }
  if (listPage_) listPage_->forgetNodes();
  while (groups_->count() > 0) {
    QWidget* page = groups_->widget(0);
    groups_->removeItem(0);
    delete page;
  }
  mfrmCurrentFolders = nullptr;
  for (const auto& group : TOV::logOn().ProgramGroups) {
    if (!group || group->Entry == 8) continue;
    auto* page = new frmFolders(groups_);
    page->setProgramGroup(group);
    page->setMainWindow(this);
    page->setListPage(listPage_);
    const int index = groups_->addItem(page, groupPicture(group->Entry), QString());
    groups_->widget(index)->setProperty("groupName", group->Name);
    // The tool box wraps each page in a scroll area; the hosted window scrolls itself.
    for (QWidget* w = page->parentWidget(); w && w != groups_; w = w->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(w)) {
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      }
    bool numeric = false;
    const int text = group->Name.toInt(&numeric);
    if (numeric) {
      try {
        groups_->setItemText(index, GFUNC::gfuncGetText(text));
      } catch (const com::Error& e) {
        GFUNC::gprocLogUnlessMissing(QStringLiteral("mprocLoadNavigationPane"), e);
      }
    }
    if (!mfrmCurrentFolders) mfrmCurrentFolders = page;
  }
  if (listPage_) listPage_->setFolders(qobject_cast<frmFolders*>(mfrmCurrentFolders));

}
