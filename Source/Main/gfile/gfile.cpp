// Files and folders. The path helpers take the last path component with one rule whether the
// file exists or not, and an empty file reads as the empty text.
#include "Source/Main/gfile/gfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>

#include "platform/com/error.h"
#include "platform/fulltext/text_decoding.h"

namespace GFILE {

bool gfuncFileExists(const QString& path) { return QFileInfo(path).isFile(); }
bool gfuncFolderExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

QString gfuncReadTextFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw com::Error::runtime(53, QStringLiteral("File not found: %1").arg(path));
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) throw com::Error::runtime(57, QStringLiteral("Device I/O error: %1").arg(path));
  return fulltext::decodeTextFile(bytes);
}

bool gfuncIsText(const QString& text) {
  // Bytes no text encoding gives: NUL, and the five bytes Windows-1252 leaves unassigned.
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == 0 || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) return false;
  }
  return true;
}

void gprocWriteTextFile(const QString& path, const QString& text) {
  const auto failed = [&path] { return com::Error::runtime(75, QStringLiteral("Path/File access error: %1").arg(path)); };
  // A read-only file stays as it is: the save file would replace it.
  const QFileInfo target(path);
  if (target.exists() && (!target.isFile() || !target.isWritable())) throw failed();
  // Written beside the target and renamed over it: a failed write leaves the old file whole.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) throw failed();
}

bool gfuncMoveFile(const QString& source, const QString& destination) {
  if (source == destination) return false;
  if (!gfuncFileExists(source) || QFileInfo::exists(destination)) return false;
  return QFile::rename(source, destination);
}

namespace {
void makeWritable(const QString& path) {
  QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
}
}  // namespace

void gprocDeleteFile(const QString& path) {
  if (!gfuncFileExists(path)) return;
  makeWritable(path);
  if (!QFile::remove(path)) throw com::Error::runtime(70, QStringLiteral("Permission denied: %1").arg(path));
}

void gprocCopyFolder(const QString& source, const QString& destination) {
  std::error_code ec;
  std::filesystem::copy(source.toStdString(), destination.toStdString(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                        ec);
  if (ec) throw com::Error::runtime(76, QStringLiteral("Path not found: %1").arg(source));
}

void gprocDeleteFolder(const QString& path) {
  if (!gfuncFolderExists(path)) return;
  std::error_code ec;
  std::filesystem::remove_all(path.toStdString(), ec);
  if (ec) throw com::Error::runtime(70, QStringLiteral("Permission denied: %1").arg(path));
}

void gprocCreateFolder(const QString& path) {
  gprocDeleteFolder(path);
  if (!QDir().mkpath(path)) throw com::Error::runtime(76, QStringLiteral("Path not found: %1").arg(path));
}

std::optional<QString> gfuncUniqueFileName(const QString& name, const QString& folder, const QString& pattern) {
  for (int n = 1; n <= 1000; ++n) {
    QString candidate = pattern;
    candidate.replace(u'%', QString::number(n));
    candidate = folder + candidate + name;
    if (!gfuncFileExists(candidate)) return candidate;
  }
  return std::nullopt;
}

QString gfuncGetTempPath() { return QDir::tempPath() + u'/'; }

QString gfuncGetFileName(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QString gfuncGetLongPathName(const QString& shortPath) { return shortPath; }

// A point in a folder's name is not an extension, and a file's name has one rule whether it
// exists yet or not: both helpers look at the last path component only.
QString gfuncGetExtensionFromName(const QString& name) {
  const QString last = gfuncGetFileName(name);
  const qsizetype dot = last.lastIndexOf(u'.');
  return dot < 0 ? QString() : last.mid(dot + 1).trimmed();
}

QString gfuncGetBaseNameFromPath(const QString& path) {
  const QString last = gfuncGetFileName(path);
  const qsizetype dot = last.lastIndexOf(u'.');
  return dot <= 0 ? last : last.left(dot);
}

QString gfuncGetExtension(const QString& path) { return gfuncGetExtensionFromName(path); }
QString gfuncGetBaseName(const QString& path) { return gfuncGetBaseNameFromPath(path); }

}  // namespace GFILE
