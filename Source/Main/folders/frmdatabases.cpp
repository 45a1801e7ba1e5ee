// The database list: the catalogue's non-system databases in a grid, the chosen one opened
// after a log-on to it.
#include "Source/Main/folders/frmdatabases.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/dialogs/frmauthenticate.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"

using GFUNC::gfuncGetText;

namespace {

constexpr int kIconWidth = 22;  // the icon column: room for one small icon

QIcon smallIcon(int n) { return QIcon(IconStore::instance().pictureOrBuiltIn(n, true)); }

}  // namespace

frmDatabases::frmDatabases(QWidget* parent)
    : QDialog(parent), grdDatabases_(new QTreeWidget(this)), cmdSelect_(new QPushButton(gfuncGetText(320), this)) {
  setObjectName(QStringLiteral("frmDatabases"));
  setWindowTitle(gfuncGetText(308));
  GPROC::gprocSetFormIcon(this, 64, false);
  grdDatabases_->setObjectName(QStringLiteral("grdDatabases"));
  grdDatabases_->setRootIsDecorated(false);
  grdDatabases_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdDatabases_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdDatabases_->header()->setSectionsMovable(false);
  grdDatabases_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grdDatabases_->setColumnCount(0);
  cmdSelect_->setObjectName(QStringLiteral("cmdSelect"));
  cmdSelect_->setDefault(true);
  connect(cmdSelect_, &QPushButton::clicked, this, &frmDatabases::mprocSelectDatabase);
  connect(grdDatabases_, &QTreeWidget::itemDoubleClicked, this, [this] { mprocSelectDatabase(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdSelect_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grdDatabases_, 1);
  layout->addLayout(buttons);
  resize(360, 320);
}

void frmDatabases::mprocSetCurrentDB(const QString& sDatabase) { current_ = sDatabase; }

int frmDatabases::column(const QString& name) const { return static_cast<int>(keys_.indexOf(name)); }

void frmDatabases::mprocAddColumn(const QString& name, const QString& caption, int position, int width, int, int) {
  const int at = std::clamp(position, 0, static_cast<int>(keys_.size()));
  keys_.insert(at, name);
  QTreeWidgetItem* header = grdDatabases_->headerItem();
  QStringList captions;
  for (int i = 0; i < grdDatabases_->columnCount(); ++i) captions << header->text(i);
  captions.insert(at, caption);
  grdDatabases_->setColumnCount(static_cast<int>(keys_.size()));
  grdDatabases_->setHeaderLabels(captions);
  if (width > 0) grdDatabases_->setColumnWidth(at, width);
}

void frmDatabases::mprocAddIconColumn(const QString& name, int icon, int headerIcon, int position) {
  mprocAddColumn(name, QString(), position, kIconWidth);
  const int c = column(name);
  grdDatabases_->headerItem()->setIcon(c, smallIcon(headerIcon));
  grdDatabases_->headerItem()->setData(c, Qt::UserRole, icon);
}

void frmDatabases::mprocUpdateColumn(const QString& name, const QString& caption, int position, int width, int, int,
                                     const QString& toolTip, int headerIcon) {
  int c = column(name);
  if (c < 0) return;
  QTreeWidgetItem* header = grdDatabases_->headerItem();
  header->setText(c, caption);
  header->setToolTip(c, toolTip.isEmpty() ? caption : toolTip);
  if (width > 0) grdDatabases_->setColumnWidth(c, width);
  if (headerIcon > 0) header->setIcon(c, smallIcon(headerIcon));
  if (position > 0 && position != c) grdDatabases_->header()->moveSection(grdDatabases_->header()->visualIndex(c), position);
}

void frmDatabases::mprocHideColumn(const QString& name) {
  if (const int c = column(name); c >= 0) grdDatabases_->setColumnHidden(c, true);
}

void frmDatabases::mprocPopulateGrid() {
  grdDatabases_->clear();
  grdDatabases_->setColumnCount(0);
  keys_.clear();
  ado::Recordset rs;
  try {
    rs.Open(QStringLiteral("SELECT SeqNumber,Folder,Name, SystemDB FROM TOVDatabase WHERE SystemDB=0 ORDER BY Name"),
            TOV::installation().DatabasesConnectionString, ado::adOpenKeyset, ado::adLockOptimistic);
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    return;
  }
  for (const char* field : {"SeqNumber", "Folder", "Name", "SystemDB"}) mprocAddColumn(QLatin1String(field), QLatin1String(field), 99, 0);
  mprocAddIconColumn(QStringLiteral("Image"), 64, 48, 0);
  const int nameWidth = std::max(0, grdDatabases_->viewport()->width() - kIconWidth);
  mprocUpdateColumn(QStringLiteral("Name"), gfuncGetText(8), 0, nameWidth, 0, 0, QString(), 0);
  for (const char* hidden : {"SeqNumber", "Folder", "SystemDB"}) mprocHideColumn(QLatin1String(hidden));
  // The name takes the grid's width whatever the window's, so no row needs scrolling sideways.
  grdDatabases_->header()->setStretchLastSection(false);
  grdDatabases_->header()->setSectionResizeMode(column(QStringLiteral("Name")), QHeaderView::Stretch);
  grdDatabases_->header()->setSectionResizeMode(column(QStringLiteral("Image")), QHeaderView::Fixed);
  const int icon = grdDatabases_->headerItem()->data(column(QStringLiteral("Image")), Qt::UserRole).toInt();
  QTreeWidgetItem* start = nullptr;
  for (; !rs.Eof(); rs.MoveNext()) {
    auto* row = new QTreeWidgetItem(grdDatabases_);
    row->setIcon(column(QStringLiteral("Image")), smallIcon(icon));
    for (const char* field : {"SeqNumber", "Folder", "Name", "SystemDB"})
      row->setText(column(QLatin1String(field)), rs.value(QLatin1String(field)).toString());
    if (!start && row->text(column(QStringLiteral("Name"))) == current_) start = row;
  }
  rs.Close();
  if (!start) start = grdDatabases_->topLevelItem(0);
  grdDatabases_->setCurrentItem(start);
}

void frmDatabases::mprocSelectDatabase() {
  QTreeWidgetItem* row = grdDatabases_->currentItem();
  if (!row) return;
  const QString chosen = row->text(column(QStringLiteral("Name")));
  if (chosen == current_) {
    accept();
    return;
  }
  frmAuthenticate logOn(this);
  logOn.setDatabaseName(chosen);
  logOn.ChangeUser(true);
  // A successful log-on has set the session up for the chosen database, with the language
  // from the user's settings.
  if (logOn.exec() != QDialog::Accepted) return;
  accept();
}

void frmDatabases::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (painted_) return;
  painted_ = true;
  mprocPopulateGrid();
}
