// Placing the pictures of an imported registration form.
#include "server/TOVSDocument/importpictures.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/ado/stream.h"
#include "server/common/filenames.h"

namespace TOVSDocument {
namespace {

QString bareName(const QString& name) {
  const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  return name.mid(slash + 1);
}

bool isDocumentFileName(const QString& name, const ado::Connection& t) {
  static const QRegularExpression systemName(QStringLiteral("^TOV[0-9]+\\."), QRegularExpression::CaseInsensitiveOption);
  if (systemName.match(name).hasMatch()) return true;
  const QString sql = QStringLiteral("SELECT 1 FROM TOVDocument WHERE %1")
                          .arg(t.dialect().equalsNoCase(QStringLiteral("DocumentFile"), QStringLiteral("?")));
  return !com::isEmpty(ado::Connection(t).ExecuteScalar(sql, {name}));
}

}  // namespace

void PicturePlan::add(const QString& stored, const QByteArray& bytes) {
  const QString name = bareName(stored);
  if (!server::isBareFileName(name) || name == u"." || placed_.contains(name)) return;
  const QString final = fits(name, bytes) ? name : freshName(name, bytes);
  placed_.insert(name);
  if (final != name) renamed_.insert(name, final);
  taken_.insert(final);
  const QString p = server::fileInFolder(path_, final);
  if (!QFileInfo::exists(p)) writes_.push_back({p, bytes});
}

// Not a document file's name, and free or holding these very bytes already.
bool PicturePlan::fits(const QString& name, const QByteArray& bytes) const {
  if (taken_.contains(name) || isDocumentFileName(name, t_)) return false;
  const QString p = server::fileInFolder(path_, name);
  return !QFileInfo::exists(p) || ado::Stream::readFile(p) == bytes;
}

QString PicturePlan::freshName(const QString& name, const QByteArray& bytes) const {
  const QFileInfo fi(name);
  const QString suffix = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
  for (int k = 1;; ++k) {
    const QString candidate = QStringLiteral("%1-%2%3").arg(fi.completeBaseName()).arg(k).arg(suffix);
    if (fits(candidate, bytes)) return candidate;
  }
}

}  // namespace TOVSDocument
