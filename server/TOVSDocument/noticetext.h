// The texts of the document server's notices: the client's sentences with their placeholders
// "%1" to "%4" filled, and the HTML frame that every notice mail shares. The sentences come
// from the client object in the user's language; only the values put into them come from here,
// and in HTML every such value is escaped (the sentences themselves stay as the client wrote
// them).
#pragma once

#include <functional>

#include <QObject>
#include <QString>
#include <cstdint>
#include <map>

namespace TOVSDocument::notice {

// The values of a sentence's placeholders, by number (1 to 4).
using Values = std::map<int, QString>;

// Fills the placeholders in one pass, so a value that holds "%2" is never filled in its turn;
// a placeholder without a value stays as it stands.
QString fill(const QString& text, const Values& values);
// The same for a sentence that goes into HTML: every value is escaped first.
QString fillHtml(const QString& text, Values values);

// The greeting "Hello %1. " gets a line break after its full stop: "%1. " becomes "%1." CR LF.
QString withGreetingBreak(const QString& text);

// What the document data table shows of a document row.
struct DocumentData {
  std::int32_t documentType = 0;  // 0 document; 1 and 2 registration form and data structure
  QString name;
  QString id;
  QString createdBy;
  std::int32_t folder = 0;
};

// The client's data table (DocumentDataString) filled for the row: a document shows its name,
// Id, folder path and author; a registration form or data structure shows its registration
// folder's name in place of the name, and keeps "%2" (its table has no Id row).
QString dataTable(const QString& table, const QString& connectionString, const DocumentData& d);

// The client's footer sentence filled from o: its version text, the current date and time, and
// the current user's name and Id.
QString footer(const QString& sentence, const QObject* o);

// The closing part that shows a document's changes under the client's caption; changes are the
// document's own rich text and go in as they stand.
QString changesPart(const QString& caption, const QString& changes);

// A memo field as a mail's HTML shows it: stored HTML or text as it stands; an RTF memo (the
// desktop stores memos as RTF when the HTML format is off) as its plain-text twin, escaped, its
// lines as breaks, since no mail reader shows RTF inside HTML.
// The twin is read only for an RTF memo.
QString memoHtml(const QString& stored, const std::function<QString()>& plainTwin);

// The whole HTML body of a notice mail.
QString htmlBody(const QString& noticeText, const QString& dataTable, const QString& closing,
                 const QString& footer);

}  // namespace TOVSDocument::notice
