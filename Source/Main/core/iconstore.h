// The pictures of the program: built-in pictures by number (resources/pictures/icons/<n>.png,
// else a drawn stand-in), and the shared image lists of the main window, filled from TOVIcon
// so that picture k of a list is icon number k.
#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <vector>

class IconStore {
 public:
  static IconStore& instance();

  // The built-in icon n (the large 32 px and small 16 px forms in one QIcon).
  QIcon builtIn(int n) const;
  // Reads TOVIcon (Id above 0, in Id order) from the application database: the small form of
  // an icon is replaced by the file 30600+Id.ico of the resources folder when it exists.
  void mprocLoadIcons(const QString& appConnectionString, const QString& resourcesPath);
  // Reads TOVBitmap (Id above 0, in Id order): bitmap k of the 16 px list is bitmap number k
  // (resources/pictures/bitmaps/<n>.png, else a stand-in), keyed by its Name.
  void mprocLoadBitmaps(const QString& appConnectionString);
  QPixmap bitmap(int k) const { return bitmaps_.value(k); }
  int bitmapIndex(const QString& name) const { return bitmapNames_.value(name, -1); }
  bool loaded() const { return loaded_; }
  // Picture k of the large or small list; a null pixmap when there is none.
  QPixmap picture(int k, bool small) const;
  // The Id of the icon of that name (exact), -1 when none.
  int gfuncGetIconIndex(const QString& name) const;
  // Slots of the name table: MAX(Id) and the row count, whichever is larger, plus slot 0.
  int nameTableSize() const { return static_cast<int>(names_.size()); }
  // A picture for windows that show an icon number whether or not the lists hold it.
  QPixmap pictureOrBuiltIn(int k, bool small) const;

 private:
  std::vector<QString> names_;
  static QIcon makeBuiltIn(int n);
  QHash<int, QIcon> large_, small_;
  mutable QHash<int, QIcon> builtIns_;  // each made once: a grid asks for them per painted cell
  QHash<int, QPixmap> bitmaps_;
  QHash<QString, int> bitmapNames_;
  bool loaded_ = false;
};
