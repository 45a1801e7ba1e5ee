// The navigation pane: a page per program group (Entry 8 has none), each listing its programs
// until the folder trees take their place.
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QScrollArea>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/program.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "platform/com/error.h"

namespace {
constexpr int px(int twips) { return twips / 15; }

// The group pages start at the pane's width of 3900 twips; the user may resize the pane.
class NavigationGroups : public QToolBox {
 public:
  using QToolBox::QToolBox;
  QSize sizeHint() const override { return {px(3900), QToolBox::sizeHint().height()}; }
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
  const QString path = TOV::G.ResourcesPath + QLatin1String(file);
  return QFileInfo(path).isFile() ? QIcon(path) : QIcon();
}

// The page of one group: its programs by name and icon, the program in each item's data.
QWidget* programList(const TOV::ProgramGroup& group, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QStringLiteral("Form"));
  list->setProperty("toolId", group.Number);
  list->setIconSize(QSize(16, 16));
  list->setFrameShape(QFrame::NoFrame);
  for (const auto& program : group.Programs()) {
    if (!program) continue;
    auto* item = new QListWidgetItem(QIcon(IconStore::instance().pictureOrBuiltIn(program->Icon, true)), program->Name, list);
    item->setData(Qt::UserRole, program->ProgramId);
  }
  return list;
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
    addDockWidget(Qt::LeftDockWidgetArea, navPane_);
  }
  while (groups_->count() > 0) {
    QWidget* page = groups_->widget(0);
    groups_->removeItem(0);
    delete page;
  }
  mfrmCurrentFolders = nullptr;
  for (const auto& group : TOV::G.ProgramGroups) {
    if (!group || group->Entry == 8) continue;
    QWidget* page = programList(*group, groups_);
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
      } catch (const com::Error&) {
      }
    }
    if (!mfrmCurrentFolders) mfrmCurrentFolders = page;
  }
}
