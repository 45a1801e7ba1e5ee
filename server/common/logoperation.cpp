// The operation log: composes the entry's HTML from the object and the text table, then writes
// the TOVLog row on a connection of its own, ignoring every failure of the write.
#include "server/common/logoperation.h"

#include <QLoggingCategory>
#include <array>
#include <initializer_list>
#include <optional>

#include "platform/ado/recordset.h"
#include "platform/com/currenterror.h"
#include "platform/com/object.h"
#include "server/common/actor.h"
#include "server/common/clientobject.h"
#include "server/common/logtexts.h"

namespace server {
namespace {

// The operation log: the entries not written, and (off unless asked for) the values left out of one.
Q_LOGGING_CATEGORY(lcLog, "sorvani.log", QtInfoMsg)

using logtext::Language;

const char* const kHead =
    "<html><style>th{font-family: verdana, tahoma, arial, helvetica;font-size: 68%;Text -Align: Left;"
    "background-color: #94a6b5;}td{font-family: verdana, tahoma, arial, helvetica;font-size:68%;"
    "background-color: #d6dee3;}body{color: #000000;font-size: 68%;font-family: verdana, tahoma, arial, "
    "helvetica;}</style><body>";
const char* const kEnd = "</body></html>";

// Properties whose text the change table never shows (long plain-text twins of rich values).
bool isHiddenFromChanges(const QString& name) {
  return name == u"DescriptionText" || name == u"ChangesText" || name == u"ResponsePreview" ||
         name == u"CommentPreview";
}

// Secrets are never written to the log, whatever the letter case of the name.
bool isSecret(const QString& name) { return name.contains(u"password", Qt::CaseInsensitive); }

// The entry object codes: their row names no record and is done "by" the object's own text.
bool isEntryObjectCode(std::int32_t code) { return code == 20 || code == 21 || code == 25 || code == 26; }

QString escaped(const com::Variant& v) { return com::format(v).toHtmlEscaped(); }

QString changeTable(const QObject* o, Language lang) {
  const Bag bag(o);
  QString rows;
  for (int i = 1; i <= bag.count(); ++i) {
    const BagItem item = bag.at(i);
    if (!item.isColumn() || isHiddenFromChanges(item.name)) continue;
    const com::Variant before = Bag::beforeValue(item);
    const com::Variant now = Bag::value(item);
    const auto order = com::compare(before, now);
    if (!order || *order == 0) continue;  // unchanged, or Null on either side
    const bool secret = isSecret(item.name);
    rows += QStringLiteral("<tr><td>%1</td><td>%2&nbsp;</td><td>%3&nbsp;</td></tr>")
                .arg(item.name.toHtmlEscaped(), secret ? QStringLiteral("********") : escaped(before),
                     secret ? QStringLiteral("********") : escaped(now));
  }
  if (rows.isEmpty()) return {};
  return QStringLiteral(
             "<table border=1 cellpadding=2 cellspacing=0 style=border-collapse: collapse bordercolor=#111111 "
             "width=100% id=AutoNumber1><tr><th nowrap align=left>%1</th><th width=50% nowrap align=left>%2</th>"
             "<th width=50% nowrap align=left>%3</th></tr>")
             .arg(logtext::heading(lang, 0), logtext::heading(lang, 1), logtext::heading(lang, 2)) +
         rows + QStringLiteral("</table>");
}

// Where the value of one placeholder comes from: a property of o, or one of these.
const char* const kText = "@text";  // sText
const char* const kUser = "@user";  // o.CurrentUserId & " - " & o.CurrentUserName
const char* const kNow = "@now";    // the current date and time

struct Slot {
  int placeholder;
  const char* source;
};

// The values of each code's sentence, in placeholder order.
std::initializer_list<Slot> slotsOf(std::int32_t code) {
  static const std::initializer_list<Slot> document = {{1, "Id"}, {2, "Name"}, {3, "Version"}, {4, "Issue"}};
  static const std::initializer_list<Slot> issue = {{0, "Issue"}, {1, "Id"}, {2, "Name"}, {3, "Version"}, {4, "Issue"}};
  static const std::initializer_list<Slot> version = {{0, "Version"}, {1, "Id"}, {2, "Name"}, {3, "Version"}, {4, "Issue"}};
  static const std::initializer_list<Slot> object = {{1, "ToString"}};
  static const std::initializer_list<Slot> action = {{1, "ToString"}, {2, "Action"}};
  static const std::initializer_list<Slot> comment = {{1, "ToString"}, {2, "CommentPreview"}};
  static const std::initializer_list<Slot> right = {
      {0, "FolderName"}, {1, "ModuleFolderName"}, {2, "ModuleName"}, {3, "RightsTypeNameOld"}, {4, "RightsTypeName"}};
  static const std::initializer_list<Slot> logon = {{1, "ToString"}, {2, "CurrentDBName"}};
  static const std::initializer_list<Slot> none = {};
  static const std::initializer_list<Slot> approval = {{1, "DoneDate"}, {2, "DoneBy"}, {3, "Comment"}};
  static const std::initializer_list<Slot> noticeOf = {{1, kText}, {2, "ToString"}};
  static const std::initializer_list<Slot> notice = {{1, kText}};
  static const std::initializer_list<Slot> submitted = {{1, kUser}, {2, kNow}, {3, "ToString"}};
  static const std::initializer_list<Slot> decided = {{1, kUser}, {2, kNow}, {3, "ToString"}, {4, kText}};
  static const std::initializer_list<Slot> user = {{1, kUser}};
  static const std::initializer_list<Slot> handbook = {{1, kUser}, {2, "ToString"}};
  switch (code) {
    case 6: return issue;
    case 8: return version;
    case 2: case 17: case 21: return object;
    case 15: return action;
    case 16: return comment;
    case 19: return right;
    case 20: case 25: return logon;
    case 23: case 24: return approval;
    case 27: case 28: case 43: case 44: return noticeOf;
    case 30: case 31: case 41: case 42: return notice;
    case 33: return submitted;
    case 34: case 35: return decided;
    case 36: case 37: case 38: return user;
    case 40: return handbook;
    default: return logtext::hasDocumentTail(code) ? document : none;
  }
}

// The user, language and switch of the entry: the session's for an object in one (actor.h), so
// that the log names the user the stamps name; otherwise the object's own members.
QString currentUser(const QObject* o) {
  if (com::sessionOf(o)) return actorOf(o).text();
  return com::format(prop(o, u"CurrentUserId")) + QStringLiteral(" - ") + com::format(prop(o, u"CurrentUserName"));
}
bool logSwitch(const QObject* o) { return com::sessionOf(o) ? actorOf(o).logOperations : boolProp(o, u"LogOperations"); }
std::int32_t languageIdOf(const QObject* o) {
  return com::sessionOf(o) ? actorOf(o).languageId : com::toLong(prop(o, u"LanguageId"));
}

// Fills the placeholders in one pass, so that a value holding "%2" is never filled in turn; a
// placeholder without a value stays as it is.
QString fill(const QString& tpl, const std::array<std::optional<QString>, 5>& values) {
  QString out;
  out.reserve(tpl.size());
  for (qsizetype i = 0; i < tpl.size(); ++i) {
    const QChar c = tpl[i];
    if (c == u'%' && i + 1 < tpl.size()) {
      const int d = tpl[i + 1].unicode() - u'0';
      if (d >= 0 && d <= 4 && values[static_cast<size_t>(d)]) {
        out += *values[static_cast<size_t>(d)];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

QString sentenceBody(const QObject* o, std::int32_t code, std::int32_t lFolder, const QString& sText, Language lang) {
  QString tpl = logtext::sentence(lang, code, lFolder == 1);
  if (tpl.isEmpty()) return {};
  if (logtext::hasDocumentTail(code)) tpl += logtext::documentTail(lang);
  std::array<std::optional<QString>, 5> values;
  for (const Slot& s : slotsOf(code)) {
    const QString source = QString::fromLatin1(s.source);
    QString v;
    if (source == QLatin1String(kText)) v = sText.toHtmlEscaped();
    else if (source == QLatin1String(kUser)) v = currentUser(o).toHtmlEscaped();
    else if (source == QLatin1String(kNow)) v = escaped(com::now());
    else v = escaped(prop(o, source));
    values[static_cast<size_t>(s.placeholder)] = v;
  }
  const QString text = fill(tpl, values);
  return isEntryObjectCode(code) ? QStringLiteral("<p>") + text + QStringLiteral("</p>") : text;
}

// Steps 1 to 5: the entry's HTML, or empty when nothing is to be written. Errors reach the caller.
QString compose(const QObject* o, std::int32_t code, std::int32_t lFolder, const QString& sText) {
  if (!logSwitch(o) || code == 32) return {};
  const Language lang = logtext::languageOf(languageIdOf(o));
  const QString body = (code == 0 || code == 1) ? changeTable(o, lang) : sentenceBody(o, code, lFolder, sText, lang);
  if (body.isEmpty()) return {};
  return QLatin1String(kHead) + body + QLatin1String(kEnd);
}

// A value read from o for a column; one that cannot be read leaves the column unset, and the row
// is stored if the database accepts it so.
template <typename Read>
std::optional<com::Variant> tryRead(Read read) {
  try {
    return read();
  } catch (...) {
    qCDebug(lcLog).noquote() << "a log entry leaves a value unset:" << com::currentError().description();
    return std::nullopt;
  }
}

void trySet(ado::Recordset& rs, const QString& column, const std::optional<com::Variant>& v) {
  if (!v) return;
  try {
    rs.setValue(column, *v);
  } catch (...) {
    qCDebug(lcLog).noquote() << "a log entry leaves" << column << "unset:" << com::currentError().description();
  }
}

// The operator: the object's own text for the entry object codes; otherwise the object's user,
// or the modifier only when the object cannot name its user.
std::optional<com::Variant> operatorOf(const QObject* o, std::int32_t code) {
  if (isEntryObjectCode(code)) return tryRead([&] { return prop(o, u"ToString"); });
  if (com::sessionOf(o)) return com::Variant(actorOf(o).text());
  if (auto user = tryRead([&] {
        return com::Variant(com::toText(prop(o, u"CurrentUserId")) + QStringLiteral(" - ") +
                            com::toText(prop(o, u"CurrentUserName")));
      }))
    return user;
  return tryRead([&] { return prop(o, u"ModifiedBy"); });
}

void writeRow(const LogEntry& e) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseServer);
  rs.setCursorType(ado::adOpenKeyset);
  rs.setLockType(ado::adLockOptimistic);
  rs.setMaxRecords(1);
  rs.Open(QStringLiteral("SELECT * FROM TOVLog WHERE SeqNumber = 0"), e.connectionString);
  rs.AddNew();
  trySet(rs, QStringLiteral("Folder"), com::Variant(e.folder));
  trySet(rs, QStringLiteral("ObjectString"), e.objectString);
  trySet(rs, QStringLiteral("ObjectType"), e.objectType);
  trySet(rs, QStringLiteral("Object"), e.object);
  trySet(rs, QStringLiteral("OperationDate"), com::Variant(com::now()));
  trySet(rs, QStringLiteral("OperatedBy"), e.operatedBy);
  trySet(rs, QStringLiteral("Operation"), com::Variant(e.operation));
  trySet(rs, QStringLiteral("Changes"), com::Variant(e.changes));
  trySet(rs, QStringLiteral("Master"), e.master);
  rs.Update();
  rs.Close();
}

}  // namespace

LogEntry composeLogEntry(QObject* o, std::int32_t lOperation, std::int32_t lFolder, const QString& sText) {
  LogEntry e;
  e.changes = compose(o, lOperation, lFolder, sText);
  if (e.changes.isEmpty()) return e;
  e.connectionString = com::format(tryRead([&] { return prop(o, u"ConnectionString"); }).value_or(com::Variant()));
  e.operation = lOperation;
  e.folder = lFolder;
  e.objectString = tryRead([&] { return prop(o, u"ToString"); });
  e.objectType = tryRead([&] { return prop(o, u"ObjectId"); });
  e.object = isEntryObjectCode(lOperation) ? com::Variant(0) : tryRead([&] { return prop(o, u"SeqNumber"); });
  e.operatedBy = operatorOf(o, lOperation);
  e.master = tryRead([&] { return com::Variant(!boolProp(o, u"Viewer")); });
  return e;
}

void writeLogEntry(const LogEntry& entry) noexcept {
  if (entry.empty()) return;
  try {
    writeRow(entry);
  } catch (...) {
    // The log never fails the operation it records.
    qCWarning(lcLog).noquote() << "the log entry of operation" << entry.operation << "is not written:"
                               << com::currentError().description();
  }
}

void gprocLogOperation(QObject* o, std::int32_t lOperation, std::int32_t lFolder, const QString& sText) {
  writeLogEntry(composeLogEntry(o, lOperation, lFolder, sText));
}

}  // namespace server
