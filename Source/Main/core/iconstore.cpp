// Pictures by number and the icon lists of TOVIcon.
#include "Source/Main/core/iconstore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStyle>

#include "platform/ado/recordset.h"
#include "platform/text/resources.h"

// The store is made at the first call and shared from then on. Making it loads no picture; the
// lists stay empty until the two load methods have run, while builtIn works without them.
IconStore& IconStore::instance() {
  static IconStore store;
  return store;
}

namespace {
// A stand-in for a picture that the project has not drawn: a tile whose colour follows the
// number, so that neighbouring icons stay apart.
QIcon placeholder(int n) {
  // A new pixmap has undefined content, so it must be filled before anything is drawn on it.
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  // The hue moves on by 47 degrees a number and wraps at 360: number 1 gets 47, number 8 gets 376
  // - 360 = 16.
  const QColor fill = QColor::fromHsv((n * 47) % 360, 90, 215);
  painter.setBrush(fill);
  painter.setPen(fill.darker(140));
  painter.drawRoundedRect(QRectF(3.5, 3.5, 25, 25), 5, 5);
  painter.setBrush(QColor(255, 255, 255, 200));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(10, 9, 12, 15), 2, 2);
  return QIcon(p);
}
}  // namespace

// Looks in the cache first and makes the icon on a miss. The cache is mutable so that this const
// method can fill it, and the icon is returned by value, so later insertions don't touch what a
// caller holds. A picture file added after the first request is not picked up.
QIcon IconStore::builtIn(int n) const {
  auto it = builtIns_.constFind(n);
  if (it == builtIns_.constEnd()) it = builtIns_.insert(n, makeBuiltIn(n));
  return *it;
}

// Tries three sources in order: the numbered PNG file, a standard icon of the application's style
// for a few numbers, then the drawn tile.
QIcon IconStore::makeBuiltIn(int n) {
  const QString file = QDir(text::resourceDir()).filePath(QStringLiteral("pictures/icons/%1.png").arg(n));
  if (QFileInfo::exists(file)) return QIcon(file);
  QStyle* style = QApplication::style();
  switch (n) {
    case 6: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case 7: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case 8: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case 9: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case 10: return style->standardIcon(QStyle::SP_TrashIcon);
    case 14: return style->standardIcon(QStyle::SP_DesktopIcon);
    default: return placeholder(n);
  }
}

void IconStore::mprocLoadIcons(const QString& appConnectionString, const QString& resourcesPath) {
  names_.clear();
  large_.clear();
  small_.clear();
  ado::Recordset size;
  size.Open(QStringLiteral("SELECT COUNT(*) AS NOI, MAX(Id) AS MaxId FROM TOVIcon"), appConnectionString);
  // The table is indexed by Id, so with gaps the row count is too small: Ids 1, 2 and 9 give a
  // count of 3 but need slots up to 9. For an empty table MAX is Null, which reads as 0 and leaves
  // slot 0 alone.
  const int tableSize = std::max(size.value(QStringLiteral("NOI")).toInt(), size.value(QStringLiteral("MaxId")).toInt());
  names_.assign(static_cast<size_t>(std::max(tableSize, 0)) + 1, QString());
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT * FROM TOVIcon WHERE Id > 0 ORDER BY Id"), appConnectionString);
  for (; !rs.Eof(); rs.MoveNext()) {
    const int id = rs.value(QStringLiteral("Id")).toInt();
    names_[static_cast<size_t>(id)] = rs.value(QStringLiteral("Name")).toString();
    large_.insert(id, builtIn(id));
    // The number is joined on directly, so resourcesPath must end in its separator. Id 5 looks for
    // 30605.ico.
    const QString override = resourcesPath + QString::number(30600 + id) + QStringLiteral(".ico");
    small_.insert(id, QFileInfo::exists(override) ? QIcon(override) : builtIn(id));
  }
  // Set last, so a first load that raises partway leaves loaded() false.
  loaded_ = true;
}

void IconStore::mprocLoadBitmaps(const QString& appConnectionString) {
  bitmaps_.clear();
  bitmapNames_.clear();
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT * FROM TOVBitmap WHERE Id > 0 ORDER BY Id"), appConnectionString);
  for (; !rs.Eof(); rs.MoveNext()) {
    const int id = rs.value(QStringLiteral("Id")).toInt();
    const QString file = QDir(text::resourceDir()).filePath(QStringLiteral("pictures/bitmaps/%1.png").arg(id));
    bitmaps_.insert(id, QFileInfo::exists(file) ? QPixmap(file) : placeholder(id).pixmap(16));
    // When two rows share a name, the later one, with the higher Id, keeps it; both pictures stay
    // reachable by number.
    bitmapNames_.insert(rs.value(QStringLiteral("Name")).toString(), id);
  }
}

QPixmap IconStore::picture(int k, bool small) const {
  const auto& list = small ? small_ : large_;
  // find leaves the list unchanged for an unknown number, where a lookup that inserts would add an
  // empty icon.
  const auto it = list.find(k);
  return it == list.end() ? QPixmap() : it->pixmap(small ? 16 : 32);
}

QPixmap IconStore::pictureOrBuiltIn(int k, bool small) const {
  QPixmap p = picture(k, small);
  // The built-in icon also steps in when the list holds the number but its icon yields no picture.
  return p.isNull() ? builtIn(k).pixmap(small ? 16 : 32) : p;
}

int IconStore::gfuncGetIconIndex(const QString& name) const {
  // Slot 0 is skipped because only Ids above 0 are loaded. Of several icons with one name, the
  // lowest Id is found.
  for (size_t i = 1; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}
