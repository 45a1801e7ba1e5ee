// TOVSActivity.Application: counts, marked days and the lists of one day. Every date travels
// as a bound value; the lists of users never carry a password; a document is marked or listed
// only for a user who may read its folder.
#include "server/TOVSActivity/application.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "platform/ado/connection.h"
#include "platform/ado/errors.h"
#include "platform/ado/recordset.h"
#include "platform/com/registry.h"
#include "platform/schema/namedquery.h"
#include "server/TOVSPermission/permission.h"
#include "server/common/actor.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/filenames.h"
#include "server/common/modules.h"
#include "server/common/recordsetkinds.h"
#include "server/common/template/rows.h"

namespace TOVSActivity {

// Answers each request with SQL on the database that the caller's object names, keeping no state
// between calls. Counts come from one scalar or from the filtered stored query. A calendar page is
// put together from four lists of day offsets, which joinDayLists merges. Both document queries
// first ask readableFolders for a further condition and its values, and append those values after
// their own, because values are bound by position. Writing a trace needs no database.
COM_REGISTER_CLASS("TOVSActivity.Application", Application);

namespace {

// The user lists select all columns, so the password is blanked in the result instead of being
// left out of the statement.
const QStringList kSecretColumns{QStringLiteral("PassWord")};
// The Stage that a document must have to mark a day or to stand in a day's list.
constexpr int kApproved = 2;
// These numbers are compared with the stored DocumentType column, so they must stay equal to what
// the database holds.
enum DocumentType { kDocument = 0, kRegistrationForm = 1 };

QString dataDatabase(const QObject* o) { return server::textProp(o, u"ConnectionString"); }

const ado::Dialect& dialectOf(const QString& connectionString) {
  return ado::Connection(connectionString).dialect();
}

// The single value of a count statement, 0 without a row.
std::int32_t countOf(const QObject* o, const QString& sql, const ado::Params& params = {}) {
  return com::longOf(server::scalar(dataDatabase(o), sql, params));
}

// The valid documents of one type, from the stored query of all valid documents.
std::int32_t validDocumentsOfType(const QObject* o, DocumentType type) {
  ado::Recordset rs =
      schema::runNamedQuery(ado::Connection(dataDatabase(o)), QStringLiteral("GetAll_Valid_Documents_Data"));
  if (rs.RecordCount() == 0) return 0;
  // RecordCount follows the filter: with one document and one registration form valid it is 2
  // before this line and 1 after it.
  rs.setFilter(QStringLiteral("DocumentType=%1").arg(static_cast<int>(type)));
  return rs.RecordCount();
}

// The acting user: the session's, never a number the caller's object claims (actor.h).
std::int32_t actingUser(const QObject* o) { return server::actorOf(o).number; }

// The condition, on TOVDocument.Folder, that keeps the approved documents of `where` (with its
// values) to the folders that the acting user may read among the valid documents; an
// administrator reads every folder, a user without a group none.
std::pair<QString, QVariantList> readableFolders(const QObject* o, const QString& where, const QVariantList& values) {
  const QString db = dataDatabase(o);
  const std::int32_t user = actingUser(o);
  TOVSPermission::Permission permission;
  // The empty condition means no restriction, so the caller's statement runs as it stands and the
  // folder query below is skipped.
  if (permission.IsAdmin(db, user)) return {};
  QStringList marks;
  QVariantList folders;
  // DISTINCT lets the permission be asked once for a folder, however many documents it holds. The
  // condition and values are the caller's own, so the folders checked are just those its result
  // could contain.
  for (ado::Recordset rs = server::open(server::Kind::List,
                                        QStringLiteral("SELECT DISTINCT Folder FROM TOVDocument WHERE ") + where,
                                        values, db);
       !rs.Eof(); rs.MoveNext()) {
    const std::int32_t folder = com::longOf(rs.value(0));
    // Level 1 is the lowest that lets the user read; level 0 drops the folder.
    if (permission.GetPermissionForFolder(db, user, server::module::ValidDocuments, folder) < 1) continue;
    // One mark goes with one value: folders 3 and 8 give "?,?" and the values 3, 8. The two lists
    // must grow together or the binding shifts.
    marks << QStringLiteral("?");
    folders << folder;
  }
  // SQL has no empty IN list, and an empty condition would open every folder as it does for an
  // administrator. A condition that is always false keeps the statement valid and its result
  // empty.
  if (folders.isEmpty()) return {QStringLiteral(" AND 1 = 0"), {}};
  // The table name is needed in GetDocuments, which joins a second table; it fits the single-table
  // statement as well.
  return {QStringLiteral(" AND TOVDocument.Folder IN (%1)").arg(marks.join(u',')), folders};
}

// One offset per row: from dStart to the day of the row's date in `column`.
DayList offsetsOfDates(const QString& sql, const ado::Params& params, const QString& db,
                       const QString& column, const QDateTime& dStart) {
  // Two rows on one day put the same offset in twice; joinDayLists removes the repeat later.
  DayList days;
  for (ado::Recordset rs = server::open(server::Kind::List, sql, params, db); !rs.Eof(); rs.MoveNext())
    days.push_back(dayOffset(dStart, com::toDate(rs.value(column)).date()));
  return days;
}

// The days of the shown month on which the users' `dateColumn` falls (its day numbers, taken in
// the shown year), under a further condition of our own.
DayList yearlyDays(const QObject* o, const QString& dateColumn, const QString& condition,
                   const QVariantList& conditionValues, const QDateTime& dStart, const QDateTime& dEnd) {
  const QString db = dataDatabase(o);
  const ado::Dialect& d = dialectOf(db);
  // The month comes from the page's end and the year from its start. A page from 29 January to 11
  // March 2024 gives month 2, and year 2024 by way of 13 February.
  const int month = shownMonth(dEnd);
  const int year = shownYear(dStart);
  // The column and the condition become part of the SQL text, so they may only be constants or
  // expressions built in this file; data goes through the marks. DISTINCT gives one row for
  // several users who share a day.
  const QString sql = QStringLiteral("SELECT DISTINCT %1 AS DayNumber FROM TOVUser WHERE %2 = ?%3 ORDER BY 1")
                          .arg(d.datePart(QStringLiteral("d"), dateColumn), d.datePart(QStringLiteral("m"), dateColumn),
                               condition);
  DayList days;
  // The month is bound first because its mark stands before those of the condition. On the page
  // from 29 January 2024 a birthday on the 10th becomes 10 February, offset 12.
  for (ado::Recordset rs = server::open(server::Kind::List, sql, QVariantList{month} + conditionValues, db); !rs.Eof();
       rs.MoveNext())
    days.push_back(dayOffset(dStart, dayOfMonth(year, month, com::toLong(rs.value(0)))));
  return days;
}

// The bounds are compared as moments, not as days: an action on dEnd's date but after its time of
// day is left out.
DayList mfuncActionDays(const QObject* o, const QDateTime& dStart, const QDateTime& dEnd) {
  return offsetsOfDates(QStringLiteral("SELECT ActionDate FROM TOVDocumentAction WHERE ActionResp = ? "
                                       "AND ActionDate >= ? AND ActionDate <= ? ORDER BY ActionDate"),
                        {actingUser(o), dStart, dEnd}, dataDatabase(o), QStringLiteral("ActionDate"), dStart);
}

DayList mfuncBirthdayDays(const QObject* o, const QDateTime& dStart, const QDateTime& dEnd) {
  // A list without elements is as good as the {-1} form here, since joinDayLists skips both.
  if (server::boolProp(o, u"HideBirthdays")) return {};
  return yearlyDays(o, QStringLiteral("BirthDate"), QString(), {}, dStart, dEnd);
}

// Only current employees hired before this year have an anniversary to mark.
DayList mfuncAnniversaryDays(const QObject* o, const QDateTime& dStart, const QDateTime& dEnd) {
  if (server::boolProp(o, u"HideAnniversaries")) return {};
  const QString hireYear = dialectOf(dataDatabase(o)).datePart(QStringLiteral("yyyy"), QStringLiteral("HireDate"));
  // The limit is today's year, whichever year the page shows. Its mark follows the month's, the
  // order in which yearlyDays binds them.
  return yearlyDays(o, QStringLiteral("HireDate"), QStringLiteral(" AND EmployeeOrNot <> 0 AND %1 < ?").arg(hireYear),
                    {QDate::currentDate().year()}, dStart, dEnd);
}

DayList mfuncDocumentDays(const QObject* o, const QDateTime& dStart, const QDateTime& dEnd) {
  // The same text serves the folder search and the final query, so both look at the same documents
  // and take the same values.
  const QString where = QStringLiteral("Stage = ? AND ValidFrom >= ? AND ValidFrom <= ?");
  const QVariantList values{kApproved, dStart, dEnd};
  const auto [readable, folders] = readableFolders(o, where, values);
  // Rows with the same Parent and ValidFrom fall into one. The order is by Parent, so the offsets
  // need not rise.
  return offsetsOfDates(QStringLiteral("SELECT Max(SeqNumber) AS MaxOfSeqNumber, ValidFrom, Parent FROM TOVDocument "
                                       "WHERE %1%2 GROUP BY Parent, ValidFrom ORDER BY Parent, ValidFrom")
                            .arg(where, readable),
                        values + folders, dataDatabase(o), QStringLiteral("ValidFrom"), dStart);
}

// The users whose `dateColumn` has the month and day of d, without the password column.
ado::Recordset usersOnDay(const QObject* o, const QString& dateColumn, const QDateTime& d) {
  const QString db = dataDatabase(o);
  const ado::Dialect& dialect = dialectOf(db);
  // The year takes no part, and a user without the date matches nothing, as a comparison with NULL
  // is not true.
  const QString sql = QStringLiteral("SELECT * FROM TOVUser WHERE %1 = ? AND %2 = ?")
                          .arg(dialect.datePart(QStringLiteral("m"), dateColumn),
                               dialect.datePart(QStringLiteral("d"), dateColumn));
  // The blanking wraps the opened recordset, so no caller of this function gets the rows with the
  // password in them.
  return server::blankSecrets(server::open(server::Kind::List, sql, {d.date().month(), d.date().day()}, db), kSecretColumns);
}

QString traceFolder() {
  // Read at each call, so a change of the variable counts from the next trace on. An unset and an
  // empty variable both lead to the temporary folder.
  const QString configured = qEnvironmentVariable("SORVANI_TRACE_DIR");
  return configured.isEmpty() ? QDir::temp().filePath(QStringLiteral("sorvani-traces")) : configured;
}

}  // namespace

std::int32_t Application::GetNumberOfNews(QObject* o) {
  return countOf(o, QStringLiteral("SELECT Count(SeqNumber) AS NumberOfNews FROM TOVNews WHERE TOVLanguage = ?"),
                 {server::longProp(o, u"LanguageId")});
}

std::int32_t Application::GetNumberOfHandbooks(QObject* o) {
  return countOf(o, QStringLiteral("SELECT Count(TOVHandbookFolder.SeqNumber) AS NoOfHandbooks FROM TOVHandbookFolder "
                                   "WHERE TOVHandbookFolder.Folder = 0"));
}

std::int32_t Application::GetNumberOfDocuments(QObject* o) { return validDocumentsOfType(o, kDocument); }

std::int32_t Application::GetNumberOfRegistrations(QObject* o) { return validDocumentsOfType(o, kRegistrationForm); }

std::int32_t Application::GetNumberOfRoles(QObject* o) {
  return countOf(o, QStringLiteral("SELECT Count(SeqNumber) AS NumberOfRoles FROM TOVRole"));
}

std::int32_t Application::GetNumberOfQualifications(QObject* o) {
  return countOf(o, QStringLiteral("SELECT Count(SeqNumber) AS NumberOfQualifications FROM TOVQualification"));
}

std::int32_t Application::GetNumberOfRequirements(QObject* o) {
  return countOf(o, QStringLiteral("SELECT Count(SeqNumber) AS NumberOfRequirements FROM TOVRequirement"));
}

std::int32_t Application::GetNumberOfUsers(QObject* o) {
  return countOf(o, QStringLiteral("SELECT Count(SeqNumber) AS NumberOfUsers FROM TOVUser"));
}

DayList Application::GetMonthActivities(QObject* o, const QDateTime& dStart, const QDateTime& dEnd) {
  // The order of the lists shapes the result: an offset stays where it first occurs, so a day with
  // both an action and a birthday stands among the actions.
  return joinDayLists({mfuncActionDays(o, dStart, dEnd), mfuncBirthdayDays(o, dStart, dEnd),
                       mfuncAnniversaryDays(o, dStart, dEnd), mfuncDocumentDays(o, dStart, dEnd)});
}

ado::Recordset Application::GetWorkAnniversaries(QObject* o, const QDateTime& d) {
  // Unlike the marks on a page, this list also holds former employees and those hired this year,
  // and HideAnniversaries has no effect on it.
  return usersOnDay(o, QStringLiteral("HireDate"), d);
}

ado::Recordset Application::GetBirthDays(QObject* o, const QDateTime& d) {
  return usersOnDay(o, QStringLiteral("BirthDate"), d);
}

ado::Recordset Application::GetDocuments(QObject* o, const QDateTime& d) {
  // Each selected column besides the Max has to be grouped, so a column added to the SELECT below
  // must be added here too.
  static const QString kGrouped = QStringLiteral(
      "TOVDocumentFolder.Name, TOVDocument.Approved, TOVDocument.ModifiedBy, TOVDocument.Version, TOVDocument.Issue, "
      "TOVDocument.ValidFrom, TOVDocument.Id, TOVDocument.Name, TOVDocument.Parent");
  // The left join keeps a document whose folder has no row; its FolderName is then null. The %1
  // takes the folder condition and must stay before GROUP BY.
  const QString sql =
      QStringLiteral("SELECT Max(TOVDocument.SeqNumber) AS MaxOfSeqNumber, TOVDocumentFolder.Name AS FolderName, "
                     "TOVDocument.Approved, TOVDocument.ModifiedBy, TOVDocument.Version, TOVDocument.Issue, "
                     "TOVDocument.ValidFrom, TOVDocument.Id, TOVDocument.Name, TOVDocument.Parent "
                     "FROM TOVDocument LEFT JOIN TOVDocumentFolder ON TOVDocument.Folder = TOVDocumentFolder.SeqNumber "
                     "WHERE TOVDocument.Stage = ? AND TOVDocument.ValidFrom = ?%1 GROUP BY ") +
      kGrouped;
  // ValidFrom is compared with d to the moment: asked for 9:00, a document valid from 10:00 the
  // same day is not found.
  const QVariantList values{kApproved, d};
  const auto [readable, folders] = readableFolders(o, QStringLiteral("Stage = ? AND ValidFrom = ?"), values);
  return server::open(server::Kind::List, sql.arg(readable), values + folders, dataDatabase(o));
}

ado::Recordset Application::GetActions(QObject* o, const QDateTime& d) {
  // Both tables have a Parent and a SeqNumber, so the aliases give the action's own values names
  // that cannot be confused. The left join keeps actions without a document.
  const QString sql = QStringLiteral(
      "SELECT TOVDocumentAction.*, TOVDocumentAction.Parent AS ActionParent, "
      "TOVDocumentAction.DescriptionText AS ActionDescription, TOVDocumentAction.SeqNumber AS ActionSeqNumber, "
      "TOVDocument.* FROM TOVDocumentAction LEFT JOIN TOVDocument ON TOVDocumentAction.Document = TOVDocument.SeqNumber "
      "WHERE TOVDocumentAction.ActionDate = ? AND TOVDocumentAction.ActionResp = ?");
  return server::open(server::Kind::List, sql, {d, actingUser(o)}, dataDatabase(o));
}

void Application::DebugCreateFile(const QString& sText, const QString& sFileName) {
  // A trace file name is a bare name: nothing in it may lead out of the folder of traces.
  if (!server::isBareFileName(sFileName))
    server::code::raise(server::code::InvalidValue, QStringLiteral("A trace file name has no folder in it"));
  const QString folder = traceFolder();
  QDir().mkpath(folder);
  // A bare name can still be a link that leads elsewhere, which the name check above cannot see;
  // fileInFolder refuses that before anything is opened.
  QFile file(server::fileInFolder(folder, sFileName));
  if (!file.open(QIODevice::Append | QIODevice::Text))
    throw com::Error(ado::err::FileWrite, QStringLiteral("The trace file %1 cannot be written").arg(file.fileName()));
  // The temporary stream is flushed when it is destroyed at the end of this statement, while the
  // file is still open.
  QTextStream(&file) << sText << '\n';
}

}  // namespace TOVSActivity
