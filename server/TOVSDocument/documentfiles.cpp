// The document file procedures: hyperlink markers, extensions, and read-only copies.
#include "server/TOVSDocument/documentfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "server/common/codes.h"
#include "server/common/filenames.h"
#include "server/common/recordsetkinds.h"

namespace TOVSDocument::files {

// A marker counts wherever it stands in the text, so "see http:" in the middle of a sentence is
// enough, while "HTTP:" in capitals does not match.
bool isHyperlink(const QString& text) {
  static const char* const markers[] = {"www", "file:", "ftp:", "http:", "https:", "mailto:", "news:", "telnet:"};
  for (const char* m : markers)
    if (text.contains(QLatin1String(m), Qt::CaseSensitive)) return true;
  return false;
}

bool isAcceptableDocumentFile(const QString& documentFile) {
  return documentFile.isEmpty() || isHyperlink(documentFile) || server::isBareFileName(documentFile);
}

std::optional<QString> storedFile(const QString& documentPath, const QString& documentFile) {
  // Links are sorted out first because fileInFolder takes bare names only and would refuse an
  // address.
  if (documentFile.isEmpty() || isHyperlink(documentFile)) return std::nullopt;
  return server::fileInFolder(documentPath, documentFile);
}

QString extensionOf(const QString& path) {
  const QFileInfo fi(path);
  // suffix() is the part after the last dot, so "plan.tar.gz" gives "gz". An existing file without
  // a dot gives an empty text, not "doc".
  return fi.isFile() ? fi.suffix() : QStringLiteral("doc");
}

std::optional<FileFacts> factsOf(const QString& path) {
  const QFileInfo fi(path);
  // isFile() is also false for a folder, so a path that names one has no facts either.
  if (!fi.isFile()) return std::nullopt;
  return FileFacts{fi.size(), fi.lastModified()};
}

namespace {

[[noreturn]] void accessError(const QString& path, const QString& why) {
  throw com::Error(75, QStringLiteral("Path/File access error: %1 (%2)").arg(path, why));
}

constexpr auto kWritable =
    QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;

void makeReadOnly(const QString& path) {
  // Clears the four write bits and keeps the read and execute bits as they were.
  if (!QFile::setPermissions(path, QFile::permissions(path) & ~kWritable)) accessError(path, QStringLiteral("read-only"));
}

// A read-only file that is to be replaced is made writable first ("attributes normal").
void makeReplaceable(const QString& path) {
  if (QFileInfo::exists(path)) QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}

}  // namespace

void writeReadOnly(const QString& path, const QByteArray& bytes) {
  makeReplaceable(path);
  QSaveFile out(path);
  // Without the fallback, open fails when no temporary file can be made in the folder, instead of
  // writing straight into the target. The target therefore holds either its old content or the
  // whole new one.
  out.setDirectWriteFallback(false);
  // The target is not touched before commit. An error raised earlier destroys out, which discards
  // the temporary file.
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
    accessError(path, out.errorString());
  // This has to follow the commit, which puts a new file in place of the one whose permissions
  // were changed before.
  makeReadOnly(path);
}

void copyReadOnly(const QString& source, const QString& target) {
  QFile in(source);
  // Tested before open, so that a missing source raises 53 and not 75, and before makeReplaceable,
  // so that the target keeps its permissions.
  if (!QFileInfo(source).isFile()) throw com::Error(53, QStringLiteral("File not found: %1").arg(source));
  if (!in.open(QIODevice::ReadOnly)) accessError(source, in.errorString());
  makeReplaceable(target);
  QSaveFile out(target);
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly)) accessError(target, out.errorString());
  while (!in.atEnd()) {
    // At most 1 MiB is held at a time: a file of 2.5 MiB takes three reads.
    const QByteArray chunk = in.read(1 << 20);
    // An empty chunk alone is no failure; it ends the copy only when the file also reports an
    // error.
    if (chunk.isEmpty() && in.error() != QFileDevice::NoError) accessError(source, in.errorString());
    if (out.write(chunk) != chunk.size()) accessError(target, out.errorString());
  }
  if (!out.commit()) accessError(target, out.errorString());
  makeReadOnly(target);
}

namespace {
// The stored Stage of row seqNumber; nothing for a row not stored (yet or any more).
std::optional<std::int32_t> storedStage(const QString& connectionString, std::int32_t seqNumber) {
  // 0 is the number of a row not stored yet, so no query is needed.
  if (seqNumber == 0) return std::nullopt;
  const com::Variant stage =
      server::scalar(connectionString, QStringLiteral("SELECT Stage FROM TOVDocument WHERE SeqNumber = ?"), {seqNumber});
  if (com::isBlank(stage)) return std::nullopt;
  return com::longOf(stage);
}
}  // namespace

void refuseUnlessDraft(const QString& connectionString, std::int32_t seqNumber, std::int32_t code) {
  const std::optional<std::int32_t> stage = storedStage(connectionString, seqNumber);
  // An empty stage passes, and so does Stage 1. Stage 2 (approved) and Stage 4 (historic) both
  // raise.
  if (stage && *stage != 1) server::code::raise(code);
}

void refuseIfApproved(const QString& connectionString, std::int32_t seqNumber, std::int32_t code) {
  // An empty optional is unequal to 2, so a row not stored passes without a test of its own.
  if (storedStage(connectionString, seqNumber) == 2) server::code::raise(code);
}

}  // namespace TOVSDocument::files
