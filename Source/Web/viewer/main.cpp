// Module Main of the web viewer.
#include "Source/Web/viewer/main.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <atomic>
#include <mutex>

#include "Source/Web/host/link.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/text/stringtable.h"

namespace TOVViewer::Main {
namespace {

// Fixed English words, so a link reads the same in each display language.
QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// The encoding turns "/" into "%2F", so a name stays one segment of the path. Its output is pure
// ASCII, so fromLatin1 loses nothing.
QString encodedSegment(const QString& name) { return QString::fromLatin1(QUrl::toPercentEncoding(name)); }

// "Password=secret;" of a connection string and the like never reach the log.
QString withoutPasswords(const QString& message) {
  // Built once, on the first call, and then shared by the calls on all threads, which only read
  // it. Group 1 is the name, group 2 the separator with its spaces, group 3 the value: a quoted
  // string, or else the run up to the next semicolon or white space.
  static const QRegularExpression password(
      QStringLiteral("\\b(password|pwd)(\\s*[=:]\\s*)('[^']*'|\"[^\"]*\"|[^;\\s]*)"),
      QRegularExpression::CaseInsensitiveOption);
  QString out = message;
  // Puts the name and separator back and replaces just the value: "Pwd = abc;Server=x" becomes
  // "Pwd = ***;Server=x".
  out.replace(password, QStringLiteral("\\1\\2***"));
  return out;
}

}  // namespace

// ---- Link parameters

QString gfuncWebPageParam(const QString& page) { return web::Link::param(QStringLiteral("WP"), page); }
// QString::number takes the 8-bit module number as an integer, so module 3 is written as the digit
// "3" and not as a character code.
QString gfuncModuleParam(std::uint8_t module) {
  return web::Link::param(QStringLiteral("MOD"), QString::number(module));
}
QString gfuncSortColumnParam(const QString& column) { return web::Link::param(QStringLiteral("SC"), column); }
QString gfuncFromValueParam(const QString& value) { return web::Link::param(QStringLiteral("FV"), value); }
QString gfuncAttachedFileParam(const QString& url) { return web::Link::param(QStringLiteral("AF"), url); }
QString gfuncRegistrationAttachmentParam(bool value) {
  return web::Link::param(QStringLiteral("REGATT"), boolText(value));
}
QString gfuncRegistrationViewParam(std::int16_t view) {
  return web::Link::param(QStringLiteral("REGVW"), QString::number(view));
}
QString gfuncRegistrationFolderParam(std::int32_t seqNumber) {
  return web::Link::param(QStringLiteral("REGFOLDER"), QString::number(seqNumber));
}
QString gfuncRegistrationDataStructureParam(std::int32_t seqNumber) {
  return web::Link::param(QStringLiteral("REGDATASTR"), QString::number(seqNumber));
}
QString gfuncRegistrationSeqNumberParam(std::int32_t seqNumber) {
  return web::Link::param(QStringLiteral("REGSEQ"), QString::number(seqNumber));
}
QString gfuncRegistrationParentParam(std::int32_t seqNumber) {
  return web::Link::param(QStringLiteral("REGPAR"), QString::number(seqNumber));
}
QString gfuncExportToExcelParam(bool value) { return web::Link::param(QStringLiteral("EEXPORT"), boolText(value)); }
QString gfuncObjectViewParam(std::int16_t view) {
  return web::Link::param(QStringLiteral("OBJVW"), QString::number(view));
}
QString gfuncDocumentForActionParam(std::int32_t seqNumber) {
  return web::Link::param(QStringLiteral("DOCFAC"), QString::number(seqNumber));
}

// ---- Texts

QString gfuncGetText(std::int16_t number, std::int32_t languageOffset) {
  return text::get(QString::fromLatin1(kTextDeliverable), languageOffset, number);
}

QString gfuncGetText(std::int16_t number, std::int32_t languageOffset, QHash<qint64, QString>& known) {
  // The language fills the bits above the low 16 and the number the low 16: offset 5000 and text
  // 524 give 5000 * 65536 + 524 = 327680524. The cast to quint16 matters for a negative number,
  // whose sign bits would otherwise overwrite the language part.
  const qint64 key = (qint64(languageOffset) << 16) | quint16(number);
  const auto it = known.constFind(key);
  if (it != known.cend()) return *it;
  // When this lookup raises, nothing has been inserted yet, so `known` holds only texts that were
  // found.
  QString t = gfuncGetText(number, languageOffset);
  known.insert(key, t);
  return t;
}

// ---- Dates

QString gfuncFormatDate(const QDateTime& date, const QString& format) {
  // Must come before the empty-format case, so that an invalid date gives "" for every format.
  if (!date.isValid()) return {};
  if (format.isEmpty()) return com::format(com::Variant(date));
  QString out;
  // Walks the format from left to right; each branch moves `i` past what it used up, so digits
  // already written are never taken for a token. "dd-mm-yyyy" on 5 March 2024 gives "05-03-2024".
  for (qsizetype i = 0; i < format.size();) {
    const QStringView rest = QStringView(format).mid(i);
    // Letter case is ignored, so "DD" equals "dd" and "MM" equals "mm". Both spellings of "mm"
    // mean the month; minutes come only from "ttttt".
    const auto starts = [&](const char* token) { return rest.startsWith(QLatin1String(token), Qt::CaseInsensitive); };
    if (starts("ttttt")) {
      out += date.time().toString(QStringLiteral("HH:mm:ss"));
      // The step must equal the length of the token: a shorter one would leave a rest of "t" to be
      // copied into the output.
      i += 5;
    } else if (starts("yyyy")) {
      // "yyyy" has to be tested before "yy", which would otherwise match its first half and write
      // the short year twice: "2424" for 2024.
      out += QStringLiteral("%1").arg(date.date().year(), 4, 10, QLatin1Char('0'));
      i += 4;
    } else if (starts("yy")) {
      // Padded to two digits: 2007 % 100 is 7, written as "07".
      out += QStringLiteral("%1").arg(date.date().year() % 100, 2, 10, QLatin1Char('0'));
      i += 2;
    } else if (starts("dd")) {
      out += QStringLiteral("%1").arg(date.date().day(), 2, 10, QLatin1Char('0'));
      i += 2;
    } else if (starts("mm")) {
      out += QStringLiteral("%1").arg(date.date().month(), 2, 10, QLatin1Char('0'));
      i += 2;
    } else {
      // Separators land here, and so do incomplete tokens: the single "d" of "d-mm" is copied as
      // the letter.
      out += format.at(i);
      ++i;
    }
  }
  return out;
}

QString gfuncFormatDateTime(const QDateTime& date, const QString& format) {
  // An empty format must not reach the line below: it would become " ttttt" and give only the
  // time, without the date.
  if (format.isEmpty()) return gfuncFormatDate(date, {});
  return gfuncFormatDate(date, format + QStringLiteral(" ttttt"));
}

QString gfuncFormatDateTimeDefault(const QDateTime& date) {
  return gfuncFormatDate(date, QStringLiteral("dd-mm-yyyy ttttt"));
}

// ---- Paths and URLs

QString gfuncResourcePath(const QString& file) { return QStringLiteral("resources/") + file; }

// Both names are encoded one by one, so the slashes between them stay separators: file "a b.pdf"
// in database "db 1" gives "data/db%201/documents/a%20b.pdf".
QString gfuncDocumentsURL(const QString& file, const QString& database) {
  return QStringLiteral("data/") + encodedSegment(database) + QStringLiteral("/documents/") + encodedSegment(file);
}

// The folder's own name is a literal that does not pass through encodedSegment, so its space is
// already written as "%20".
QString gfuncTemporaryDocumentsURL(const QString& file, const QString& database) {
  return QStringLiteral("data/") + encodedSegment(database) + QStringLiteral("/Temporary%20Documents/") +
         encodedSegment(file);
}

// Unlike gfuncDocumentsURL this encodes nothing: a space in either name stays a space, and a
// caller that needs an encoded URL has to encode it.
QString gfuncAttachmentsURL(const QString& file, const QString& database) {
  return gfuncAttachmentsFolder(database) + QLatin1Char('/') + file;
}

QString gfuncAttachmentsFolder(const QString& database) {
  return QStringLiteral("data/") + database + QStringLiteral("/Attachments");
}

// ---- Paragraphs

web::Html gfuncParagraph(const web::Html& content) { return web::Html::lit("<p>") + content + web::Html::lit("</p>"); }
// The type of the argument decides about escaping: a QString is turned into escaped Html here and
// then wrapped by the other overload, while Html is wrapped unchanged. The information and error
// paragraphs work the same way.
web::Html gfuncParagraph(const QString& text) { return gfuncParagraph(web::Html::text(text)); }

web::Html gfuncInformationParagraph(const web::Html& content) {
  return web::Html::lit("<p class=\"information\">") + content + web::Html::lit("</p>");
}
web::Html gfuncInformationParagraph(const QString& text) { return gfuncInformationParagraph(web::Html::text(text)); }

web::Html gfuncErrorParagraph(const web::Html& content) {
  return web::Html::lit("<p class=\"error\">") + content + web::Html::lit("</p>");
}
web::Html gfuncErrorParagraph(const QString& text) { return gfuncErrorParagraph(web::Html::text(text)); }

// ---- Debug log

bool debugSwitchOf(const QString& advanced) { return advanced.compare(QLatin1String("DEBUG"), Qt::CaseInsensitive) == 0; }

// "SessionId" stays in the name as a placeholder; gprocWriteLog puts the number in its place for
// each message, so this spelling and the one there must match.
QString debugLogFileIn(const QString& prefix) {
  return QDir(prefix).filePath(QStringLiteral("logs/web/jxwebdump_SessionId.log"));
}

// Both settings change under one lock, so fileName() cannot pair the new switch with the old name.
// on() reads without the lock and may see the new switch a moment earlier.
void DebugLog::set(bool on, const QString& fileName) {
  const std::lock_guard lock(mutex_);
  on_ = on;
  fileName_ = fileName;
}

QString DebugLog::fileName() const {
  const std::lock_guard lock(mutex_);
  // Answers with an empty name while the log is off, even though fileName_ may still hold one.
  return on_ ? fileName_ : QString();
}

void gprocWriteLog(const DebugLog& log, const QString& message, std::int64_t sessionId) {
  // The cheap exit for the usual case, without taking the mutex.
  if (!log.on()) return;
  QString fileName = log.fileName();
  // Catches an unset name, and also a log switched off between the call of on() and that of
  // fileName().
  if (fileName.isEmpty()) return;
  fileName.replace(QStringLiteral("SessionId"), QString::number(sessionId));
  // Creates the folders that are missing and does nothing when they exist. Its result is not
  // tested; a folder that could not be made shows up as the failed open below.
  QDir().mkpath(QFileInfo(fileName).absolutePath());
  QFile file(fileName);
  // The message is masked before it becomes part of the line, so no unmasked copy is handed to the
  // file.
  const QString line =
      com::format(com::Variant(com::now())) + QStringLiteral(" - ") + withoutPasswords(message) + QLatin1Char('\n');
  // Append keeps the earlier lines. When the open fails, the write is not tried and the error text
  // is that of the open.
  if (!file.open(QIODevice::Append | QIODevice::Text) || file.write(line.toUtf8()) < 0)
    throw com::Error(75, QStringLiteral("The debug log '%1' cannot be written: %2").arg(fileName, file.errorString()),
                     QStringLiteral("TOVViewer"));
}

// ---- Text and file functions

std::int32_t gfuncGetField(const QString& text, int n, QChar delimiter) {
  // Empty fields are kept and counted: "7;;9" split at ";" has three fields, so n = 3 gives 9 and
  // n = 4 gives 0.
  const QStringList fields = text.split(delimiter);
  const int index = n <= 1 ? 0 : n - 1;
  if (index >= fields.size()) return 0;
  return com::toLong(com::Variant(fields.at(index)));
}

QString gfuncGetBaseName(const QString& path) {
  QString native = path;
  // QFileInfo takes a backslash as a separator only on Windows, so the path is brought to "/"
  // first.
  native.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QFileInfo info(native);
  // Cuts at the last dot, while the fallback cuts at the first: an existing "report.v2.pdf" gives
  // "report.v2", a missing one "report". A folder is no file and takes the fallback too.
  if (info.isFile() && !info.completeBaseName().isEmpty()) return info.completeBaseName();
  return gfuncBaseNameFromPath(path);
}

QString gfuncBaseNameFromPath(const QString& path) {
  // lastIndexOf gives -1 for a separator that does not occur, so the larger value is the last
  // separator of either kind. With neither it is -1, and mid(0) takes the whole path.
  const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  const QString name = path.mid(slash + 1);
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  return dot < 0 ? name : name.left(dot);
}

void gprocDeleteFile(const QString& path) {
  QFile file(path);
  if (!file.exists()) return;
  // Windows refuses to delete a read-only file, so the owner's write permission is added first.
  // The results of this call and of remove() are dropped, so a caller that must know has to look
  // for the file itself.
  file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
  file.remove();
}

bool gfuncIsHyperlink(const QString& text) {
  static const char* const kLinkWords[] = {"www", "file:", "ftp:", "http:", "https:", "mailto:", "news:", "telnet:"};
  for (const char* word : kLinkWords)
    if (text.contains(QLatin1String(word), Qt::CaseSensitive)) return true;
  return false;
}

web::Html gfuncIndent(int count) {
  web::Html out;
  // The test is <= on purpose of the count: 0 gives one space, 2 gives three, -1 gives none.
  for (int i = 0; i <= count; ++i) out += web::Html::lit("&nbsp;");
  return out;
}

// Cuts at the last dot, where gfuncBaseNameFromPath cuts at the first, and keeps a folder part:
// "x/a.b.txt" gives "x/a.b".
QString gfuncStripExtension(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? name : name.left(dot);
}

// ---- The search box

web::Html gfuncSearchBoxCell(const QString& value, const QString& title, std::int32_t languageOffset) {
  using web::Html;
  // The cell holds no form element of its own: it has to stand inside the caller's form, or the
  // button submits nothing. The cell spans two columns, so the table around it should allow for
  // both.
  return Html::lit("<td colspan=\"2\" class=\"panelformdata\" align=\"left\">") + gfuncGetText(524, languageOffset) +
         Html::lit("<br><span class=\"panelforminput\"><input type=\"text\"") + Html::attr(QStringLiteral("value"), value) +
         Html::lit(" name=\"SF\" style=\"width:100px\" size=\"20\" maxlength=\"200\"></span>&nbsp;"
                   "<input class=\"button\" style=\"height:24px\" name=\"GoButton\"") +
         Html::attr(QStringLiteral("value"), gfuncGetText(523, languageOffset)) + Html::lit(" type=\"submit\"") +
         Html::attr(QStringLiteral("title"), title) + Html::lit("></td>");
}

}  // namespace TOVViewer::Main
