// Streams: whole files to and from binary columns.
#include "platform/ado/stream.h"

#include <QFile>
#include <QSaveFile>

#include "platform/ado/errors.h"

namespace ado {

void Stream::LoadFromFile(const QString& path) {
  // readFile raises before the assignment, so a file that cannot be opened or read leaves the old
  // content and position in place.
  data_ = readFile(path);
  pos_ = 0;
  open_ = true;
}

void Stream::SaveToFile(const QString& path, int options) const {
  if (options == adSaveCreateNotExist && QFile::exists(path))
    err::raise(err::FileWrite, QStringLiteral("The file '%1' exists already (adSaveCreateNotExist)").arg(path));
  writeFile(path, data_);
}

QByteArray Stream::Read(qint64 bytes) {
  // A count beyond the end is cut to what is left: with 10 bytes and the position at 8, Read(5)
  // gives 2 bytes and moves to 10.
  const qint64 n = bytes < 0 ? data_.size() - pos_ : std::min<qint64>(bytes, data_.size() - pos_);
  QByteArray out = data_.mid(pos_, n);
  pos_ += n;
  return out;
}

void Stream::Write(const QByteArray& bytes) {
  // Grow first, so that the copy stays inside the buffer; a write that ends earlier keeps the
  // bytes after it.
  if (pos_ + bytes.size() > data_.size()) data_.resize(pos_ + bytes.size());
  std::copy(bytes.begin(), bytes.end(), data_.begin() + pos_);
  pos_ += bytes.size();
  open_ = true;
}

QByteArray Stream::readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    err::raise(err::FileOpen, QStringLiteral("The file '%1' could not be opened: %2").arg(path, f.errorString()));
  QByteArray data = f.readAll();
  if (f.error() != QFile::NoError)
    err::raise(err::FileOpen, QStringLiteral("The file '%1' could not be read: %2").arg(path, f.errorString()));
  return data;
}

void Stream::writeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  // QSaveFile puts nothing under the path before commit(), so a failed open or short write leaves
  // an existing file as it was.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
    err::raise(err::FileWrite, QStringLiteral("The file '%1' could not be written: %2").arg(path, f.errorString()));
}

}  // namespace ado
