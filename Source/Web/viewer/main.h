// Module Main of the web viewer: the builders of link parameters, the text lookup, the date
// formats, the relative paths and URLs of resources and of a database's folders, the paragraphs
// for messages, the per-session debug log and a few text and file functions.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "Source/Web/host/html.h"

namespace TOVViewer::Main {

// The string table of the viewer (resources/text/web).
inline constexpr const char* kTextDeliverable = "web";

// ---- Link parameters: each gives "&", the name, "=" and the value, the value percent-encoded
// (readers decode, so numbers and page codes read as they are written).
QString gfuncWebPageParam(const QString& page);
QString gfuncModuleParam(std::uint8_t module);
QString gfuncSortColumnParam(const QString& column);
QString gfuncFromValueParam(const QString& value);
QString gfuncAttachedFileParam(const QString& url);
QString gfuncRegistrationAttachmentParam(bool value);
QString gfuncRegistrationViewParam(std::int16_t view);
QString gfuncRegistrationFolderParam(std::int32_t seqNumber);
QString gfuncRegistrationDataStructureParam(std::int32_t seqNumber);
QString gfuncRegistrationSeqNumberParam(std::int32_t seqNumber);
QString gfuncRegistrationParentParam(std::int32_t seqNumber);
QString gfuncExportToExcelParam(bool value);
QString gfuncObjectViewParam(std::int16_t view);
QString gfuncDocumentForActionParam(std::int32_t seqNumber);

// ---- Texts: the text `number` in the language of `languageOffset` (0, 5000 ... 25000). A text
// missing in that language comes from English; raises text::kMissingText when English lacks it
// too, and 5 for an offset that is no language.
QString gfuncGetText(std::int16_t number, std::int32_t languageOffset);
// The same, looked up in `known` first (by language and number) and kept there: the string
// tables are read once per process and never change.
QString gfuncGetText(std::int16_t number, std::int32_t languageOffset, QHash<qint64, QString>& known);

// ---- Dates, in the date-format language of the settings: "dd", "mm", "yyyy", "yy" the day,
// month and year, "ttttt" the time (HH:mm:ss), "/" the date separator ("/"); anything else is
// written as it is. An empty format is the general date (com::format). An invalid date is "".
QString gfuncFormatDate(const QDateTime& date, const QString& format);
// A non-empty format followed by the time; an empty one gives the general date and time.
QString gfuncFormatDateTime(const QDateTime& date, const QString& format);
// "dd-mm-yyyy ttttt": the news list's paging value, which reads back as the same instant.
QString gfuncFormatDateTimeDefault(const QDateTime& date);

// ---- Paths and URLs, relative to the viewer's root.
// "resources/" and the file (the resources of the site: style sheets, scripts, pictures).
QString gfuncResourcePath(const QString& file);
// "data/<database>/documents/<file>" and "data/<database>/Temporary Documents/<file>", each
// name percent-encoded (a space is "%20").
QString gfuncDocumentsURL(const QString& file, const QString& database);
QString gfuncTemporaryDocumentsURL(const QString& file, const QString& database);
// "data/<database>/Attachments/<file>" and "data/<database>/Attachments", names as they are.
QString gfuncAttachmentsURL(const QString& file, const QString& database);
QString gfuncAttachmentsFolder(const QString& database);

// ---- Paragraphs. Text is escaped; Html goes in as it is.
web::Html gfuncParagraph(const web::Html& content);
web::Html gfuncParagraph(const QString& text);
web::Html gfuncInformationParagraph(const web::Html& content);
web::Html gfuncInformationParagraph(const QString& text);
web::Html gfuncErrorParagraph(const web::Html& content);
web::Html gfuncErrorParagraph(const QString& text);

// ---- Debug log. One file per session; on only when the configuration's Advanced value is
// "DEBUG" (in any letter case, the whole value). The application set-up decides both settings
// once; every request may read them on any thread.
bool debugSwitchOf(const QString& advanced);
// <prefix>/logs/web/jxwebdump_SessionId.log: outside everything the viewer serves.
QString debugLogFileIn(const QString& prefix);
// The debug log's two settings, shared by every request of the process (what the viewer keeps).
class DebugLog {
 public:
  void set(bool on, const QString& fileName);
  bool on() const { return on_.load(std::memory_order_relaxed); }
  QString fileName() const;  // while the log is on (empty when off)

 private:
  mutable std::mutex mutex_;
  std::atomic<bool> on_{false};  // read without the mutex by every log line
  QString fileName_;
};
// Appends "<general date and time> - <message>" to the session's log when the switch is on
// and a file name is set ("SessionId" in it replaced by the session id). Passwords in the
// message ("Password=...;" of a connection string) are written as "***". Raises com::Error 75
// when the file cannot be written.
void gprocWriteLog(const DebugLog& log, const QString& message, std::int64_t sessionId);

// ---- The search box of the search forms: label, the text box "SF" showing `value` (at most 200
// characters) and the Go button with `title` as its tooltip, in one cell.
web::Html gfuncSearchBoxCell(const QString& value, const QString& title, std::int32_t languageOffset);

// ---- Text and file functions.
// The n-th field (from 1; n of 1 or less: the first) of `text` split at `delimiter`, as a
// long; 0 when the text has fewer fields. Raises 13 (type mismatch) when the field is no number.
std::int32_t gfuncGetField(const QString& text, int n, QChar delimiter);
// The file's base name without its last extension when the file exists and the name is not
// empty; otherwise gfuncBaseNameFromPath.
QString gfuncGetBaseName(const QString& path);
// The text after the last "\" or "/", cut before its first ".".
QString gfuncBaseNameFromPath(const QString& path);
// Deletes the file when it exists, also when it is read-only; never fails.
void gprocDeleteFile(const QString& path);
// True when the text holds (with exact letter case) "www", "file:", "ftp:", "http:", "https:",
// "mailto:", "news:" or "telnet:".
bool gfuncIsHyperlink(const QString& text);
// count + 1 times "&nbsp;"; nothing for a negative count.
web::Html gfuncIndent(int count);
// The text before the last "."; the name itself when it has none.
QString gfuncStripExtension(const QString& name);

}  // namespace TOVViewer::Main
