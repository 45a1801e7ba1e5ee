// Read-only access to the parts of a zip package (OOXML, ODF) within the size limits, with
// damage and encryption reported to the collector. Internal.
#pragma once

#include "platform/fulltext/formats.h"

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <optional>

struct zip;

namespace fulltext::detail {

class ZipPackage {
 public:
  // Opens the package; on failure isOpen() is false and the reason is with the collector
  // (an encrypted Office file is a compound file, not a zip: that is reported as Encrypted).
  ZipPackage(const Input& in, const Limits& limits, TextCollector& out);
  ~ZipPackage();
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  bool isOpen() const { return archive_ != nullptr; }
  QStringList names() const;
  bool contains(const QString& name) const;

  // The part's bytes, cut at the entry limit (reported as TooLarge); what was read before a
  // damaged stretch is returned with the damage reported. nullopt when nothing could be read.
  std::optional<QByteArray> read(const QString& name);

 private:
  zip* archive_ = nullptr;
  QByteArray bytes_;  // keeps in-memory input alive while the archive reads it
  const Limits& limits_;
  TextCollector& out_;
  qint64 readSoFar_ = 0;
};

}  // namespace fulltext::detail
