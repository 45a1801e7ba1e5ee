// The registration post's upload.
#include "Source/Web/host/upload.h"

#include <QFile>
#include <QRegularExpression>

#include "platform/com/error.h"

namespace web {

namespace {

// Takes the files of a multipart post from the parsed request to the disk. The constructor copies
// the fields and the places of the file parts, check() holds them against limits read from the
// settings, and SaveAs() copies one part's byte range out of the request's body file. SaveAs()
// tests no limit itself, so check() has to come first. The file bytes are not read before
// SaveAs(), so the body file must still exist then.
std::uint64_t positive(const QString& text, std::uint64_t otherwise) {
  bool ok = false;
  const qulonglong n = text.trimmed().toULongLong(&ok);
  return ok && n > 0 ? n : otherwise;
}

}  // namespace

UploadLimits UploadLimits::fromSettings(const std::function<QString(const QString&)>& value) {
  UploadLimits l;
  // A value that is missing, zero or not a number keeps the default that l already holds.
  l.maxFileBytes = positive(value(QStringLiteral("WebUploadMaxFileBytes")), l.maxFileBytes);
  l.maxTotalBytes = positive(value(QStringLiteral("WebUploadMaxTotalBytes")), l.maxTotalBytes);
  // Capped at 1000 before the cast, so a huge setting cannot overflow int: 5000 becomes 1000.
  l.maxFiles = int(std::min<std::uint64_t>(positive(value(QStringLiteral("WebUploadMaxFiles")), l.maxFiles), 1000));
  // "pdf png jpg", "pdf,png;jpg" or ".pdf .png": letters and digits only.
  QStringList extensions;
  static const QRegularExpression split(QStringLiteral("[\\s,;]+"));
  static const QRegularExpression plain(QStringLiteral("^[a-z0-9]{1,10}$"));
  for (QString e : value(QStringLiteral("WebUploadExtensions")).split(split, Qt::SkipEmptyParts)) {
    e = e.toLower();
    // Only one leading dot goes: ".PDF" becomes "pdf", but ".tar.gz" becomes "tar.gz", which the
    // pattern drops.
    if (e.startsWith(u'.')) e.remove(0, 1);
    if (plain.match(e).hasMatch() && !extensions.contains(e)) extensions << e;
  }
  // A setting without one usable entry leaves the default list in place.
  if (!extensions.isEmpty()) l.extensions = extensions;
  return l;
}

bool Upload::isElementName(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
  return pattern.match(name).hasMatch();
}

QString Upload::bareName(const QString& uploaded) {
  QString name = uploaded;
  // Both separators count, as a browser may send a full path from either kind of system:
  // "C:\docs\a.pdf" gives "a.pdf". Without a separator both searches give -1 and the name stays
  // whole.
  const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  if (cut >= 0) name = name.mid(cut + 1);
  QString out;
  for (QChar c : name)
    if (c.unicode() >= 0x20 && c.unicode() != 0x7f && c.category() != QChar::Other_Control) out += c;
  // Cutting at 255 can take the extension off a very long name, which check() may then refuse.
  return out.left(255).trimmed();
}

Upload::Upload(const Request& request) {
  multipart_ = request.bodyFile.size() > 0 || !request.files.empty() || !request.bodyProblem.isEmpty() ||
               request.headers.value(u"Content-Type").startsWith(u"multipart/form-data", Qt::CaseInsensitive);
  if (!multipart_) return;
  problem_ = request.bodyProblem;
  // After a body that could not be read, only multipart_ and problem_ are set; form_ and files_
  // stay empty.
  if (!problem_.isEmpty()) return;
  form_ = request.form;
  bodyFile_ = request.bodyFile;
  for (const UploadedPart& part : request.files) {
    File f;
    f.Name = part.name;
    f.FileName = bareName(part.fileName);
    // "a.tar.gz" gives "gz"; a name without a dot, or ending in one, gives an empty extension,
    // which check() refuses.
    const qsizetype dot = f.FileName.lastIndexOf(u'.');
    f.FileExt = dot >= 0 ? f.FileName.mid(dot + 1).toLower() : QString();
    // A file field left empty is posted with an empty name and no bytes.
    f.IsMissing = part.fileName.isEmpty() && part.size == 0;
    f.size = part.size;
    f.offset = part.offset;
    files_.push_back(f);
  }
}

// Returns the first refusal in post order; faults of a single file come before the count and the
// total. Sizes and counts equal to their limit pass.
std::optional<Upload::Refusal> Upload::check(const UploadLimits& limits, const QSet<QString>& fileElements) const {
  std::uint64_t total = 0;
  int count = 0;
  for (const File& f : files_) {
    if (f.IsMissing) continue;
    // The name is looked up in upper case, so fileElements must hold upper-case names.
    if (!isElementName(f.Name) || !fileElements.contains(f.Name.toUpper())) return Refusal{Refusal::Element, f.Name};
    if (f.FileExt.isEmpty() || !limits.extensions.contains(f.FileExt)) return Refusal{Refusal::Extension, f.FileName};
    if (f.size > limits.maxFileBytes) return Refusal{Refusal::FileTooLarge, f.FileName};
    total += f.size;
    ++count;
  }
  if (count > limits.maxFiles) return Refusal{Refusal::TooManyFiles, {}};
  if (total > limits.maxTotalBytes) return Refusal{Refusal::TotalTooLarge, {}};
  return std::nullopt;
}

void Upload::SaveAs(const File& file, const QString& path) const {
  // Always throws, so the code after a call to it is not reached.
  const auto fail = [&](const QString& why) {
    throw com::Error::runtime(75, QStringLiteral("The file '%1' cannot be stored: %2").arg(file.FileName, why));
  };
  if (bodyFile_.isEmpty()) fail(QStringLiteral("the post has no body file"));
  QFile in(bodyFile_);
  if (!in.open(QIODevice::ReadOnly) || !in.seek(qint64(file.offset))) fail(in.errorString());
  QFile out(path);
  // NewOnly makes the open fail when the path exists, so a stored file is never overwritten, nor
  // removed by the clean-up below.
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) fail(out.errorString());
  out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  std::uint64_t left = file.size;
  QByteArray block(64 * 1024, Qt::Uninitialized);
  while (left > 0) {
    // A file of 150000 bytes is copied as 65536, 65536 and 18928. Reading is bounded by the part's
    // size, as other parts may follow in the body file.
    const qint64 want = qint64(std::min<std::uint64_t>(left, std::uint64_t(block.size())));
    const qint64 n = in.read(block.data(), want);
    if (n <= 0 || out.write(block.constData(), n) != n) {
      // The reason is read before remove(), which resets the file's error.
      const QString why = n <= 0 ? QStringLiteral("the body ends early") : out.errorString();
      out.remove();
      fail(why);
    }
    left -= std::uint64_t(n);
  }
  // Writes are buffered, so a full disk may show only here; the incomplete file is then removed.
  if (!out.flush()) {
    out.remove();
    fail(out.errorString());
  }
}

}  // namespace web
