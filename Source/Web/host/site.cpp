// Path resolution inside the web root.
#include "Source/Web/host/site.h"

#include <QFileInfo>
#include <filesystem>

namespace web {

// Turns names relative to the web root into full file paths, and file names into content types.
// The constructor resolves the root's links and strips trailing slashes once; path() depends on
// that form when it compares prefixes.
Site::Site(QString webRoot) {
  std::error_code ec;
  const auto canonical = std::filesystem::weakly_canonical(std::filesystem::path(webRoot.toStdString()), ec);
  root_ = ec ? webRoot : QString::fromStdString(canonical.string());
  while (root_.size() > 1 && root_.endsWith(u'/')) root_.chop(1);
}

QString Site::path(const QString& relative) const {
  QString rel = relative;
  rel.replace(u'\\', u'/');
  if (rel.contains(QChar(u'\0'))) return {};
  // Tested before resolving, which would fold "scripts/../x" into "x" and hide the segment.
  for (QStringView segment : QStringView(rel).split(u'/', Qt::SkipEmptyParts))
    if (segment == u"." || segment == u"..") return {};
  std::error_code ec;
  const auto full = std::filesystem::weakly_canonical(std::filesystem::path((root_ + u'/' + rel).toStdString()), ec);
  if (ec) return {};
  const QString result = QString::fromStdString(full.string());
  // Stops a link that leads out of the root. The added slash matters: with the root "/srv/web",
  // the path "/srv/web2/a" would pass a bare prefix test.
  if (!result.startsWith(root_ + u'/')) return {};
  return result;
}

QString Site::contentType(const QString& fileName) {
  // suffix() takes the text after the last dot, so "menus.min.JS" gives "js".
  const QString ext = QFileInfo(fileName).suffix().toLower();
  if (ext == u"css") return QStringLiteral("text/css; charset=utf-8");
  if (ext == u"js") return QStringLiteral("text/javascript; charset=utf-8");
  if (ext == u"ico") return QStringLiteral("image/x-icon");
  if (ext == u"gif") return QStringLiteral("image/gif");
  if (ext == u"jpg") return QStringLiteral("image/jpeg");
  if (ext == u"png") return QStringLiteral("image/png");
  if (ext == u"htm") return QStringLiteral("text/html; charset=utf-8");
  return {};
}

}  // namespace web
