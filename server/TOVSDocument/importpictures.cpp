// Placing the pictures of an imported registration form.
#include "server/TOVSDocument/importpictures.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/ado/stream.h"
#include "platform/com/error.h"
#include "server/common/filenames.h"

namespace TOVSDocument {
namespace {

// VB's "Bad file name or number".
constexpr std::int32_t kBadFileName = 52;

bool isDocumentFileName(const QString& name, const ado::Connection& t) {
  static const QRegularExpression systemName(QStringLiteral("^TOV[0-9]+\\."), QRegularExpression::CaseInsensitiveOption);
  if (systemName.match(name).hasMatch()) return true;
  const QString sql = QStringLiteral("SELECT 1 FROM TOVDocument WHERE %1")
                          .arg(t.dialect().equalsNoCase(QStringLiteral("DocumentFile"), QStringLiteral("?")));
  return !com::isEmpty(ado::Connection(t).ExecuteScalar(sql, {name}));
}

}  // namespace

void PicturePlan::add(const QString& name, const QByteArray& bytes) {
  // A name with a folder in it was not written by an export: the file is refused as a whole.
  if (!server::isBareFileName(name))
    throw com::Error(kBadFileName, QStringLiteral("The export file names the picture \"%1\", which is not a plain file name")
                                       .arg(name));
  if (placed_.contains(name)) return;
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
