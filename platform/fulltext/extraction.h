// Text extraction from the document files the system stores, for the full-text index.
// Never throws: a damaged, encrypted, oversized or endlessly slow file gives what could be read
// and says why.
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
  enum class Reason { None, Unreadable, Damaged, Encrypted, TooLarge, TimedOut };

  QString text;
  Status status = Status::Complete;
  Reason reason = Reason::None;
  QString detail;  // for the log, in English; empty when complete

  bool complete() const { return status == Status::Complete; }
};

// Guards against files that would exhaust memory (zip bombs, huge files) or time (damaged
// files on which a reader spins).
struct Limits {
  qsizetype maxTextLength = 4 * 1024 * 1024;     // characters of text kept
  qint64 maxInputBytes = 64 * 1024 * 1024;       // bytes read of a text, HTML or RTF file
  qint64 maxEntryBytes = 64 * 1024 * 1024;       // uncompressed bytes read of one part of a package
  qint64 maxPackageBytes = 256 * 1024 * 1024;    // uncompressed bytes read of one package in all
  // Wall-clock time one extraction may take. The file is read in a child process, which is
  // killed when the time is up; the text it gave by then is kept (status Incomplete, reason
  // TimedOut). A reader that crashes on the file takes only its child with it (Damaged).
  // 0 reads in the calling process without a limit (for the fuzz targets, which want the
  // readers' faults in their own process).
  int timeLimitMs = 10 * 1000;
};

// The kind of file is chosen by its extension, without regard to case: txt, htm, html, rtf,
// docx, xlsx, pptx, odt, ods, odp, pdf, and the old binary doc, xls and ppt (read by the
// programs of Debian's catdoc package). Other extensions are Unsupported.
// Safe to call from several threads at once.
Extraction extractText(const QString& path, const Limits& limits = {});
// The same for a file held in memory; extension with or without its leading dot.
Extraction extractText(const QByteArray& bytes, QStringView extension, const Limits& limits = {});

// What the full-text index stores for one file: the words of its text (indexText) and whether
// they are all of them. Extraction can take up to the time limit, so a caller runs this before
// it opens the transaction that writes the index, and holds no lock while it runs.
struct IndexWords {
  QString words;
  bool complete = true;
  QString detail;  // why not complete, for the log
};
IndexWords indexWords(const QString& path, const Limits& limits = {});

// Whether extractText takes text from files with this extension.
bool isSupportedExtension(QStringView extension);

}  // namespace fulltext
