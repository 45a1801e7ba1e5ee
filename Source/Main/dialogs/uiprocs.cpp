// The shared look-and-behave procedures of the windows.
#include "Source/Main/dialogs/uiprocs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QTabWidget>
#include <QTreeWidget>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/commandhost.h"
#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/grid/objectgrid.h"
#include "client/common/members/TOVCNews/Folder.h"
#include "client/common/members/template.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace GPROC {

namespace {
// Only the Window role of the widget's palette changes, so its other colours stay. The auto-fill
// flag is needed as well, since a plain child widget does not paint that role by itself.
void fill(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, colour);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}
}  // namespace

// The colour is read from the application palette at the first call and then kept, so a later
// palette change does not reach it. Callers get the variable itself and can assign a new colour
// for all later calls.
QColor& ApplicationBackColor() {
  static QColor colour = QApplication::palette().color(QPalette::Window);
  return colour;
}

void gprocSetSolidBackground(QWidget* w, const QColor& colour) {
  if (!w) return;
  fill(w, colour);
  if (auto* tabs = qobject_cast<QTabWidget*>(w))
    for (int i = 0; i < tabs->count(); ++i) fill(tabs->widget(i), colour);
}

void gprocColorFormControls(QWidget* window) {
  for (QWidget* c : window->findChildren<QWidget*>()) {
    // Labels are tested before frames because a QLabel is also a QFrame and would otherwise be
    // painted by the last branch.
    if (qobject_cast<QLabel*>(c)) {
      if (c->objectName() == QLatin1String("lblHeader")) fill(c, Qt::white);
      else c->setAutoFillBackground(false);
    } else if (qobject_cast<QTabWidget*>(c)) {
      gprocSetSolidBackground(c, ApplicationBackColor());
    } else if (qobject_cast<QAbstractButton*>(c) && (c->inherits("QCheckBox") || c->inherits("QRadioButton"))) {
      // The container's colour is copied as it is at this moment. A container recoloured later
      // leaves its check boxes and option buttons in the old colour.
      if (QWidget* container = c->parentWidget()) fill(c, container->palette().color(QPalette::Window));
    } else if (qobject_cast<QFrame*>(c) && !c->inherits("QAbstractScrollArea") && c->objectName() != QLatin1String("frPreview") &&
               c->objectName() != QLatin1String("frNoRecords")) {
      // Lists, trees and text areas are QFrames too, which is why scroll areas are excluded above
      // and keep their own background.
      fill(c, ApplicationBackColor());
    }
  }
}

void gprocInitCommandBar(CommandBar& bar) { bar.setOwnToolTips(false); }

void gprocSetFormIcon(QWidget* window, int n, bool large) {
  if (!window) return;
  if (large) window = window->window();
  window->setWindowIcon(QIcon(IconStore::instance().pictureOrBuiltIn(n, !large)));
}

// The tree must exist, as there is no null test here. Clearing deletes the items, so pointers to
// them held elsewhere are no longer valid afterwards.
void gprocInitTreeView(QTreeWidget* tree) {
  tree->clear();
  tree->setRootIsDecorated(true);
  tree->setIconSize(QSize(16, 16));
  tree->setIndentation(20);
}

void gprocInitListView(QAbstractItemView* list, std::int16_t view) {
  if (!list) return;
  if (auto* icons = qobject_cast<QListView*>(list)) {
    // Any style other than the two icon styles gives a list: lvwReport (3) on a QListView ends up
    // as ListMode with 16 by 16 icons.
    icons->setViewMode(view == lvwIcon || view == lvwSmallIcon ? QListView::IconMode : QListView::ListMode);
    icons->setIconSize(view == lvwIcon ? QSize(32, 32) : QSize(16, 16));
    return;
  }
  list->setIconSize(QSize(16, 16));
}

void gprocSetHeaderImage(QTreeWidget* list, int column, int imageIndex) {
  if (!list || column < 0 || column >= list->columnCount()) return;
  // Index 4 asks for picture 5. Index 0 is taken for "text alone", so picture 1 cannot be shown in
  // a header through this procedure.
  const QPixmap picture = imageIndex == 0 ? QPixmap() : GFUNC::gfuncImageListPicture(imageIndex + 1, true);
  list->headerItem()->setIcon(column, picture.isNull() ? QIcon() : QIcon(picture));
}

int& SortColumn() {
  static int column = 0;
  return column;
}

void gprocSortListView(QTreeWidget* list, int column) {
  if (!list || column < 0 || column >= list->columnCount()) return;
  // One column number is shared by all lists, while the order below is kept on each list.
  SortColumn() = column;
  // The list's own order, as its SortOrder property was.
  const char* const kOrder = "SortOrder";
  // A list without the property reads as 0, which is Qt::AscendingOrder, so the first click gives
  // descending and the second ascending.
  const auto order = list->property(kOrder).toInt() == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
  list->setProperty(kOrder, static_cast<int>(order));
  // The 1 taken off here is added again by gprocSetHeaderImage: icon 12 becomes index 11 and is
  // fetched as picture 12.
  const int arrow = GOBJECTS::gfuncIconIndex(order == Qt::DescendingOrder ? QStringLiteral("Sort Descending")
                                                                          : QStringLiteral("Sort Ascending")) - 1;
  for (int c = 0; c < list->columnCount(); ++c) gprocSetHeaderImage(list, c, c == column ? arrow : -1);
  list->sortItems(column, order);
}

namespace {
struct StopWatch {
  QElapsedTimer clock;
  // Not owned. Whoever registers the main window must set null again before it is destroyed, or
  // the next show writes through a dead pointer.
  CommandHost* host = nullptr;
};
StopWatch& stopWatch() {
  static StopWatch s;
  return s;
}
}  // namespace

void gprocSetStatusHost(CommandHost* host) { stopWatch().host = host; }
CommandHost* gfuncStatusHost() { return stopWatch().host; }

void gprocElapsedTime(int mode, const QString& /*text*/) {
  StopWatch& s = stopWatch();
  if (mode == -1) {
    s.clock.start();
  } else if (mode == 0 && s.host) {
    // Without an earlier start the figure is 0, because an invalid timer has no meaningful elapsed
    // time. Showing does not stop the clock, so repeated shows all count from the same start.
    const qint64 ms = s.clock.isValid() ? s.clock.elapsed() : 0;
    s.host->UpdateStatusBarText(QStringLiteral("Elapsed Time: ") + QString::number(ms), QStringLiteral("Statistics"));
  }
}

void gprocCopyImages(grid::ObjectGrid& grid) {
  grid.model()->setIconProvider([](int n) { return QIcon(IconStore::instance().pictureOrBuiltIn(n, true)); });
}

void gprocShowUnreadNews(QTreeWidgetItem* node, QObject* folder, std::uint8_t module) {
  if (module != 27 || !node || !folder) return;
  // The name comes from the folder and not from the node's text, so repeated calls do not pile up
  // counts. "Staff" with 3 unread becomes "Staff (3)" in bold, and with 0 it returns to plain
  // "Staff".
  const QString name = com::get(folder, members::TOVCNews::Folder::Name).toString();
  const int unread = com::call(folder, members::TOVCNews::Folder::GetNumberOfUnreadNews, {true}).toInt();
  node->setText(0, unread > 0 ? QStringLiteral("%1 (%2)").arg(name).arg(unread) : name);
  QFont f = node->font(0);
  f.setBold(unread > 0);
  node->setFont(0, f);
}

void gprocRunVideosTool(CommandBar& bar, const QString& bandName) {
  if (bandName == QLatin1String("Videos")) bar.removeBandTools(bandName);
}

}  // namespace GPROC
