// The files of document rows: "TOV", the row's SeqNumber, "." and the extension, kept read-only
// in the data database's document folder; a DocumentFile holding a hyperlink names no file.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace TOVSDocument::files {

// True when the text contains, with matching case, "www", "file:", "ftp:", "http:", "https:",
// "mailto:", "news:" or "telnet:".
bool isHyperlink(const QString& text);

// A DocumentFile value that the server may store: empty, a hyperlink, or a bare file name.
bool isAcceptableDocumentFile(const QString& documentFile);

// The path of the row's file in the document folder, or nullopt when the row names no file
// (empty or a hyperlink). Raises 52 when the name is not a bare name of that folder.
std::optional<QString> storedFile(const QString& documentPath, const QString& documentFile);

// The extension of an existing file as the file system gives it (without the dot, in the file
// name's own case); "doc" when there is no such file.
QString extensionOf(const QString& path);

// Size and last-modified time of an existing file, nullopt when there is none.
struct FileFacts {
  qint64 size = 0;
  QDateTime modified;
};
std::optional<FileFacts> factsOf(const QString& path);

// Copies an existing source over the target (through a temporary file and a rename, so a
// read-only target is replaced whole) and leaves the target read-only. Raises VB's error 53
// ("File not found") naming the source when it does not exist, 75 when the copy fails.
void copyReadOnly(const QString& source, const QString& target);

// Writes bytes to the path in the same way (secure documents restored from the row).
void writeReadOnly(const QString& path, const QByteArray& bytes);

// A controlled document's approved file never changes: raises vbObjectError + `code` when the
// stored row `seqNumber` is no draft (Stage other than 1). A row not stored yet is a draft.
void refuseUnlessDraft(const QString& connectionString, std::int32_t seqNumber, std::int32_t code);
// The same for a stored row that is approved (Stage 2, the valid row included): a historic row
// and a draft pass.
void refuseIfApproved(const QString& connectionString, std::int32_t seqNumber, std::int32_t code);

}  // namespace TOVSDocument::files
