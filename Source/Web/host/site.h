// The web root (<installation>/resources/web) and the files under it: Server.MapPath, with
// every path kept inside the root, and the fixed table of the static files' content types.
#pragma once

#include <QString>

namespace web {

class Site {
 public:
  explicit Site(QString webRoot);
  const QString& root() const { return root_; }

  // The file under the root for a path relative to it ("tov.css", "scripts/menus.js"; "\" is
  // read as "/"). Empty when a segment is "." or "..", holds a NUL, or the result lies outside
  // the root once links are resolved.
  QString path(const QString& relative) const;
  // The content type of a static file by its extension (css, js, ico, gif, jpg, png, htm);
  // empty for every other file, which is not served.
  static QString contentType(const QString& fileName);

 private:
  QString root_;
};

}  // namespace web
