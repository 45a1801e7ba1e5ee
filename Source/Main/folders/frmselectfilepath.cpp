// The path chooser: mount points stand for the drives, the directory tree shows the chosen
// directory's ancestors and its sub-directories.
#include "Source/Main/folders/frmselectfilepath.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/dialogs/okcancel.h"

namespace {
// Holds the item's full path, because the visible text is just the last path component below the
// top item.
constexpr int kPathRole = Qt::UserRole;
}  // namespace

// One string shared by all dialogs for the life of the process. It is handed out by reference, so
// Dir_Change stores through the same call that the constructor reads with.
QString& frmSelectFilePath::lastDirectory() {
  static QString last;
  return last;
}

bool frmSelectFilePath::IsUNCName(const QString& path) {
  static const QString separators = QStringLiteral("\\\\//\\");
  return path.size() > 1 && separators.contains(path.at(0)) && separators.contains(path.at(1));
}

std::optional<QString> frmSelectFilePath::GetUNCShareName(const QString& path) {
  if (!IsUNCName(path)) return std::nullopt;
  // The search starts at 2 to skip the leading pair. For "\\srv\data\x" it finds the separator at
  // 5, then the next at 10, and the first 10 characters give "\\srv\data".
  const qsizetype afterServer = path.indexOf(u'\\', 2);
  if (afterServer < 0) return std::nullopt;
  const qsizetype afterShare = path.indexOf(u'\\', afterServer + 1);
  return afterShare < 0 ? path : path.left(afterShare);
}

frmSelectFilePath::frmSelectFilePath(QWidget* parent)
    : QDialog(parent),
      lblPath_(new QLabel(this)),
      Drive_(new QComboBox(this)),
      directory_(new QTreeWidget(this)),
      cmdOK_(nullptr),
      cmdCancel_(nullptr) {
  setObjectName(QStringLiteral("frmSelectFilePath"));
  setWindowTitle(GFUNC::gfuncGetText(768));
  lblPath_->setObjectName(QStringLiteral("lblPath"));
  lblPath_->setWordWrap(true);
  lblPath_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Drive_->setObjectName(QStringLiteral("Drive"));
  directory_->setObjectName(QStringLiteral("directory"));
  directory_->setHeaderHidden(true);
  directory_->setIndentation(14);
  const GPROC::OkCancel row = GPROC::okCancelButtons(this, &frmSelectFilePath::cmdOK_Click, &frmSelectFilePath::cmdCancel_Click);
  QDialogButtonBox* buttons = row.box;
  cmdOK_ = row.ok;
  cmdCancel_ = row.cancel;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblPath_);
  layout->addWidget(directory_, 1);
  layout->addWidget(Drive_);
  layout->addWidget(buttons);
  resize(360, 420);

  fillDrives();
  QString start = lastDirectory();
  // The remembered directory may have been removed or become unreadable since it was stored, so it
  // is tested again.
  if (start.isEmpty() || !listable(start)) start = QDir::currentPath();
  path_ = QFileInfo(start).canonicalFilePath();
  if (path_.isEmpty()) path_ = QDir::rootPath();
  // Set before the user can choose anything, so that a first refused drive has a good one to
  // return to.
  lastDrive_ = driveOf(path_);
  selectDrive(lastDrive_);
  fillDirectory();
  lblPath_->setText(path_);
  // The item is rebuilt by the change: it is done once the click has returned.
  connect(directory_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // The path is copied out now because fillDirectory clears the tree, which deletes the item
    // before a later use could read it.
    const QString target = item->data(0, kPathRole).toString();
    QMetaObject::invokeMethod(this, [this, target] { Dir_Change(target); }, Qt::QueuedConnection);
  });
  connect(Drive_, &QComboBox::currentIndexChanged, this, [this] { Drive_Change(); });
}

// The mounted file systems that are directories, the root first.
void frmSelectFilePath::fillDrives() {
  QStringList roots{QDir::rootPath()};
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && QFileInfo(v.rootPath()).isDir() && !roots.contains(v.rootPath())) roots << v.rootPath();
  // Sorting starts after the first entry, which keeps the root on top.
  std::sort(roots.begin() + 1, roots.end());
  // Clearing and refilling move the current index, which must not count as a choice by the user.
  const QSignalBlocker quiet(Drive_);
  Drive_->clear();
  for (const QString& r : roots) Drive_->addItem(r, r);
}

QString frmSelectFilePath::driveOf(const QString& directory) {
  const QString root = QStorageInfo(directory).rootPath();
  return root.isEmpty() ? QDir::rootPath() : root;
}

void frmSelectFilePath::selectDrive(const QString& root) {
  const QSignalBlocker quiet(Drive_);
  // A file system mounted after the list was filled is missing here, so it is appended at the end,
  // outside the sorted order.
  int i = Drive_->findData(root);
  if (i < 0) {
    Drive_->addItem(root, root);
    i = Drive_->count() - 1;
  }
  Drive_->setCurrentIndex(i);
}

bool frmSelectFilePath::listable(const QString& directory) {
  const QFileInfo info(directory);
  if (!info.isDir() || !info.isReadable()) return false;
  QDir d(directory);
  d.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  // An empty listing of a directory that is there still reads; a failed one gives no entries
  // and a directory that no longer opens.
  (void)d.entryList();
  return d.isReadable() && d.exists();
}

// The ancestors from the drive's root down to the path, each opened, and the path's
// sub-directories below it.
void frmSelectFilePath::fillDirectory() {
  directory_->clear();
  const QString root = driveOf(path_);
  QStringList chain;
  for (QString p = path_; !p.isEmpty(); p = QFileInfo(p).absolutePath()) {
    chain.prepend(p);
    // The parent of the root is the root again, so the loop would not end without this stop. With
    // the drive /media/usb, the path /media/usb/a gives the chain /media/usb, /media/usb/a.
    if (p == root || p == QDir::rootPath()) break;
  }
  QTreeWidgetItem* parent = nullptr;
  const QIcon picture(GFUNC::gfuncImageListPicture(1, true));
  for (const QString& p : chain) {
    const QString name = parent ? QFileInfo(p).fileName() : p;
    auto* item = parent ? new QTreeWidgetItem(parent, QStringList{name}) : new QTreeWidgetItem(directory_, QStringList{name});
    item->setData(0, kPathRole, p);
    item->setIcon(0, picture);
    if (parent) parent->setExpanded(true);
    parent = item;
  }
  // An empty path gives an empty chain, and then there is no item to hang sub-directories on.
  if (!parent) return;
  QDir d(path_);
  // One level is read, without hidden directories. Deeper levels appear when a click makes a
  // sub-directory the new path and the tree is rebuilt.
  for (const QString& sub : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QTreeWidgetItem(parent, QStringList{sub});
    item->setData(0, kPathRole, d.filePath(sub));
    item->setIcon(0, picture);
  }
  parent->setExpanded(true);
  // Making the item current does not emit itemClicked, so the rebuild does not start another
  // Dir_Change.
  directory_->setCurrentItem(parent);
  directory_->scrollToItem(parent);
}

bool frmSelectFilePath::CheckDrive(const QString& drive, const QString&) {
  // A UNC name is tested at its share: "\\srv\data\x" tests "\\srv\data". Where no share can be
  // cut out, the name is tested as given.
  const std::optional<QString> share = IsUNCName(drive) ? GetUNCShareName(drive) : std::nullopt;
  const QString listed = IsUNCName(drive) ? share.value_or(drive) : drive;
  if (listable(listed)) return true;
  GFUNC::gfuncMessageBox(QStringLiteral("Drive not ready"), GFUNC::Ok, {}, GFUNC::Error);
  return false;
}

void frmSelectFilePath::Drive_Change() {
  // A call arriving while a change is still being handled, message box included, is dropped. The
  // flag must be cleared on both branches below.
  if (inDriveChange_) return;
  inDriveChange_ = true;
  const QString drive = Drive_->currentData().toString();
  if (CheckDrive(drive)) {
    lastDrive_ = drive;
    Dir_Change(drive);
  } else {
    selectDrive(lastDrive_);
  }
  inDriveChange_ = false;
}

bool frmSelectFilePath::Dir_Change(const QString& target) {
  if (inDirChange_) return false;
  inDirChange_ = true;
  bool moved = false;
  // Resolving links first means that a click on a link leads to its real place, with that place's
  // ancestors and drive shown. The result is empty when the target does not exist.
  const QString resolved = QFileInfo(target).canonicalFilePath();
  if (!resolved.isEmpty() && listable(resolved)) {
    path_ = resolved;
    // Remembered on each successful move rather than on OK, so browsing that ends in Cancel still
    // sets the next starting place.
    lastDirectory() = resolved;
    // The drive list follows with its signals blocked; otherwise Drive_Change would run and send
    // the tree to the drive's root.
    selectDrive(driveOf(resolved));
    lblPath_->setText(resolved);
    moved = true;
  } else {
    GFUNC::gfuncMessageBox(QStringLiteral("Drive not ready"), GFUNC::Ok, {}, GFUNC::Error);
  }
  // Moved or not, the list shows the place it holds (a vanished directory leaves it).
  fillDirectory();
  inDirChange_ = false;
  return moved;
}

void frmSelectFilePath::cmdOK_Click() {
  // Copied before accept() so that the answer is in place when exec() returns.
  selectedPath_ = path_;
  accept();
}

void frmSelectFilePath::cmdCancel_Click() { reject(); }

void frmSelectFilePath::reject() {
  // Drops the answer of an earlier OK when the same dialog is opened again and then cancelled.
  selectedPath_.clear();
  QDialog::reject();
}
