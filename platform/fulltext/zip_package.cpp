// The zip package reader on libzip. Sizes are counted as the bytes come out of the
// decompressor, never taken from the headers, which a zip bomb can fake.
#include "platform/fulltext/zip_package.h"

#include <QFile>
#include <zip.h>

namespace fulltext::detail {
namespace {

using Reason = Extraction::Reason;

// The signature of an OLE compound file, in which Office keeps an encrypted package.
constexpr char kCompoundFile[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// The first eight bytes, enough to compare with the signature. A file that cannot be opened gives
// an empty array, which matches nothing, so the caller falls back on libzip's error code.
QByteArray head(const Input& in) {
  if (!in.isFile()) return in.bytes.left(8);
  QFile f(in.path);
  return f.open(QIODevice::ReadOnly) ? f.read(8) : QByteArray();
}

// The message belongs to the error object, so it is copied into a QString before zip_error_fini
// releases it.
QString zipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

// The signature is tested before the code: libzip sees a compound file as just another file that
// is not a zip, and it would otherwise be reported as Damaged.
void reportOpenFailure(const Input& in, int code, TextCollector& out) {
  if (head(in) == QByteArray(kCompoundFile, 8)) {
    out.problem(Reason::Encrypted, QStringLiteral("the file is password-protected (an encrypted Office package)"));
  } else if (code == ZIP_ER_OPEN || code == ZIP_ER_NOENT || code == ZIP_ER_READ) {
    out.problem(Reason::Unreadable, QStringLiteral("cannot read the file: ") + zipErrorText(code));
  } else {
    out.problem(Reason::Damaged, QStringLiteral("the file is not a readable zip package: ") + zipErrorText(code));
  }
}

}  // namespace

// Both branches leave either an open archive or an error code, so one check at the end reports the
// failure for files and memory alike.
ZipPackage::ZipPackage(const Input& in, const Limits& limits, TextCollector& out)
    : limits_(limits), out_(out) {
  int code = ZIP_ER_OK;
  if (in.isFile()) {
    archive_ = zip_open(QFile::encodeName(in.path).constData(), ZIP_RDONLY, &code);
  } else {
    bytes_ = in.bytes;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: it belongs to bytes_, which must stay unchanged
    // as long as the archive is open.
    zip_source_t* source = zip_source_buffer_create(bytes_.constData(), static_cast<zip_uint64_t>(bytes_.size()), 0, &error);
    if (source) {
      archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
      // An opened archive owns its source; after a failed open the source is still ours to free.
      if (!archive_) zip_source_free(source);
    }
    code = zip_error_code_zip(&error);
    zip_error_fini(&error);
  }
  if (!archive_) reportOpenFailure(in, code, out);
}

ZipPackage::~ZipPackage() {
  // Closes without writing anything back. The members are destroyed after this body, so bytes_
  // outlives the archive that reads from it.
  if (archive_) zip_discard(archive_);
}

QStringList ZipPackage::names() const {
  QStringList list;
  if (!archive_) return list;
  const zip_int64_t n = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    if (const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS))
      list.append(QString::fromUtf8(name));
  }
  return list;
}

bool ZipPackage::contains(const QString& name) const {
  return archive_ && zip_name_locate(archive_, name.toUtf8().constData(), 0) >= 0;
}

std::optional<QByteArray> ZipPackage::read(const QString& name) {
  if (!archive_) return std::nullopt;
  const zip_int64_t index = zip_name_locate(archive_, name.toUtf8().constData(), 0);
  if (index < 0) return std::nullopt;
  zip_stat_t st;
  zip_stat_init(&st);
  // Encryption is checked before the part is opened, so that it is reported as such. The method
  // field means something only when its bit in valid is set.
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
      (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
    out_.problem(Reason::Encrypted, QStringLiteral("the part %1 is password-protected").arg(name));
    return std::nullopt;
  }
  // What this part may still take: the entry limit or the rest of the package's allowance,
  // whichever is smaller. With limits of 50 and 100 and 80 bytes already read, room is 20.
  const qint64 room = std::min(limits_.maxEntryBytes, limits_.maxPackageBytes - readSoFar_);
  if (room <= 0) {
    out_.problem(Reason::TooLarge, QStringLiteral("the package holds more than %1 bytes of text parts").arg(limits_.maxPackageBytes));
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (!file) {
    const int code = zip_error_code_zip(zip_get_error(archive_));
    out_.problem(code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD ? Reason::Encrypted : Reason::Damaged,
                 QStringLiteral("cannot read the part %1: %2").arg(name, zipErrorText(code)));
    return std::nullopt;
  }
  QByteArray data;
  char chunk[64 * 1024];
  for (;;) {
    const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
    // The loop is left rather than the method, so the file is still closed and the bytes before
    // the damage are kept.
    if (n < 0) {
      out_.problem(Reason::Damaged, QStringLiteral("the part %1 is damaged: %2")
                                        .arg(name, QString::fromUtf8(zip_file_strerror(file))));
      break;
    }
    if (n == 0) break;
    // Checked before appending, so data never exceeds room. With room 100 and 90 bytes held, a
    // chunk of 30 adds only 10; a part of exactly 100 bytes passes without a report.
    if (data.size() + n > room) {
      data.append(chunk, static_cast<qsizetype>(room - data.size()));
      out_.problem(Reason::TooLarge, QStringLiteral("the part %1 is larger than %2 bytes; only its beginning is read")
                                         .arg(name).arg(room));
      break;
    }
    data.append(chunk, static_cast<qsizetype>(n));
  }
  zip_fclose(file);
  // Counts the bytes delivered, cut or damaged parts included; reading the same part twice counts
  // it twice.
  readSoFar_ += data.size();
  if (data.isEmpty() && out_.hasProblem()) return std::nullopt;
  return data;
}

}  // namespace fulltext::detail
