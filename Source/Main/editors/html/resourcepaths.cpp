/*
 * Swaps the stored "resources\" prefix for a file: address when HTML is shown and back when it is
 * stored; both directions need the same address from resourcesUrl, or the paths are not turned
 * back.
 */
#include "Source/Main/editors/html/resourcepaths.h"

#include <QDir>
#include <QUrl>

namespace editors {

namespace {
const QString kStored = QStringLiteral("resources\\");
}

QString resourcesUrl(const QString& resourcesFolder) {
  if (resourcesFolder.trimmed().isEmpty()) return {};
  QString url = QUrl::fromLocalFile(QDir::cleanPath(resourcesFolder)).toString(QUrl::FullyEncoded);
  if (!url.endsWith(u'/')) url += u'/';
  return url;
}

QString showResources(const QString& stored, const QString& url) {
  if (url.isEmpty()) return stored;
  QString out;
  out.reserve(stored.size());
  qsizetype from = 0;
  for (qsizetype at = stored.indexOf(kStored); at >= 0; at = stored.indexOf(kStored, at + kStored.size())) {
    // "xresources\" and ".../resources\" name other folders.
    const QChar before = at > 0 ? stored.at(at - 1) : QChar();
    // A skipped match stays in the text, as from does not move: in "resources\a.png" the quote
    // before it allows the swap, in my_resources\a.png the "_" prevents it.
    if (at > 0 && (before.isLetterOrNumber() || QStringView(u"_-./\\:").contains(before))) continue;
    out += QStringView(stored).sliced(from, at - from);
    out += url;
    from = at + kStored.size();
  }
  out += QStringView(stored).sliced(from);
  return out;
}

QString storeResources(const QString& shown, const QString& url) {
  QString out = shown;
  return url.isEmpty() ? out : out.replace(url, kStored);
}

}  // namespace editors
