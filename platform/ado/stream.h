// ADO's Stream (type binary): whole files to and from binary columns (DocumentObject, ImageObject).
//   ado::Stream s; s.LoadFromFile(path); rs.setValue("DocumentObject", s.Read());
//   ado::Stream s; s.Write(rs.value("DocumentObject").toByteArray()); s.SaveToFile(path, adSaveCreateOverWrite);
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/com/variant.h"

namespace ado {

enum StreamTypeEnum { adTypeBinary = 1, adTypeText = 2 };
enum SaveOptionsEnum { adSaveCreateNotExist = 1, adSaveCreateOverWrite = 2 };

class Stream {
 public:
  void setType(int type) { type_ = type; }
  int Type() const { return type_; }
  void Open() { open_ = true; }
  void Close() { open_ = false; data_.clear(); pos_ = 0; }
  bool isOpen() const { return open_; }

  // Replaces the content with the file's bytes; raises err::FileOpen (3002) naming the path.
  void LoadFromFile(const QString& path);
  // Writes the whole content (through a temporary file and a rename). adSaveCreateNotExist
  // refuses an existing file, and any
  // failure raises err::FileWrite (3004) naming the path.
  void SaveToFile(const QString& path, int options = adSaveCreateNotExist) const;

  QByteArray Read(qint64 bytes = -1);  // from Position; -1: the rest
  void Write(const QByteArray& bytes);  // at Position, growing the content
  qint64 Size() const { return data_.size(); }
  qint64 Position() const { return pos_; }
  void setPosition(qint64 p) { pos_ = p < 0 ? 0 : (p > data_.size() ? data_.size() : p); }
  void SetEOS() { data_.truncate(pos_); }
  const QByteArray& data() const { return data_; }

  // The same as one call each, for the common case.
  static QByteArray readFile(const QString& path);
  static void writeFile(const QString& path, const QByteArray& bytes);

 private:
  int type_ = adTypeBinary;
  bool open_ = false;
  QByteArray data_;
  qint64 pos_ = 0;
};

}  // namespace ado
