// Text extraction from the document files the system stores, for the full-text index.
// Never throws: a damaged, encrypted or oversized file gives what could be read and says why.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace fulltext {

struct Extraction {
  enum class Status {
    Complete,     // all the text of the file
    Incomplete,   // as much as could be read, possibly nothing; reason and detail say why
    Unsupported,  // a kind of file we take no text from: no text, and that is not an error
  };
  enum class Reason { None, Unreadable, Damaged, Encrypted, TooLarge };

  QString text;
  Status status = Status::Complete;
  Reason reason = Reason::None;
  QString detail;  // for the log, in English; empty when complete

  bool complete() const { return status == Status::Complete; }
};

// Guards against files that would exhaust memory (zip bombs, huge files).
struct Limits {
  qsizetype maxTextLength = 4 * 1024 * 1024;     // characters of text kept
  qint64 maxInputBytes = 64 * 1024 * 1024;       // bytes read of a text, HTML or RTF file
  qint64 maxEntryBytes = 64 * 1024 * 1024;       // uncompressed bytes read of one part of a package
  qint64 maxPackageBytes = 256 * 1024 * 1024;    // uncompressed bytes read of one package in all
};

// The kind of file is chosen by its extension, without regard to case: txt, htm, html, rtf,
// docx, xlsx, pptx, odt, ods, odp, pdf. Other extensions are Unsupported.
// Safe to call from several threads at once.
Extraction extractText(const QString& path, const Limits& limits = {});
// The same for a file held in memory; extension with or without its leading dot.
Extraction extractText(const QByteArray& bytes, QStringView extension, const Limits& limits = {});

// Whether extractText takes text from files with this extension.
bool isSupportedExtension(QStringView extension);

}  // namespace fulltext
