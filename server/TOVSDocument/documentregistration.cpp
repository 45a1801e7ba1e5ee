// TOVSDocument.Document: what the registration engine, the form designer and the web viewer
// read of registration fields and data structures, the rows and workflow numbers of a
// registration data table, and the log entry of a submitted registration.
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/rowsets.h"
#include "server/common/clientobject.h"
#include "server/common/registration.h"
#include "server/common/codes.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"
#include "server/common/stamps.h"
#include "server/common/transaction.h"

namespace TOVSDocument {

namespace registration = server::registration;

using server::Kind;

namespace {

// System fields that field lists leave out unless all fields are asked for.
const QString kLeftOut = QStringLiteral(" AND (TOVField.Name IS NULL OR TOVField.Name NOT IN "
                                        "('JXUserToNotify', 'JXCurrentUser', 'JXRegistrationLink'))");

// Each call makes a new connection from o's ConnectionString, so a method that runs several
// statements keeps the one it got and passes it on.
ado::Connection connectionOf(const QObject* o) { return ado::Connection(server::textProp(o, u"ConnectionString")); }

// The draft data structure of o's folder, 0 when it has none.
std::int32_t mfuncGetDraftDataStructure(const QObject* o) {
  // DocumentType 2 is a data structure and Stage 1 a draft.
  const ado::Recordset rs = server::open(
      Kind::ReadRow, QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Folder = ? AND DocumentType = 2 AND Stage = 1"),
      {server::prop(o, u"Folder")}, server::textProp(o, u"ConnectionString"));
  return rs.Eof() ? 0 : com::longOf(rs.value(0));
}

// The fields of data structure d (not the further elements of array fields).
ado::Recordset fieldsOf(const QObject* o, std::int32_t d, bool all) {
  // kLeftOut begins with " AND", so it can only follow a statement that already has a WHERE. Its
  // IS NULL part keeps fields without a name, because in SQL Null NOT IN (...) is not true and
  // would drop them. The test on ArrayIndex also drops registration rows whose field no longer
  // exists, despite the LEFT JOIN.
  return openConnected(QStringLiteral("SELECT TOVField.* FROM TOVRegistrationField LEFT JOIN TOVField "
                                      "ON TOVRegistrationField.Field = TOVField.SeqNumber "
                                      "WHERE TOVRegistrationField.Registration = ? AND TOVField.ArrayIndex = 1") +
                           (all ? QString() : kLeftOut),
                       {d}, connectionOf(o));
}

// The first column of the first row of a statement on a registration table, as a number (a
// table without rows gives Null, read as 0).
std::int32_t numberFrom(const ado::Connection& c, const QString& sql, const ado::Params& params) {
  return com::longOf(ado::Connection(c).ExecuteScalar(sql, params));
}

}  // namespace

// An unknown user gives an empty text, not an error. The columns are read by position, so Id and
// Name must stay in this order in the SELECT.
QString Document::GetUserNameAndId(const QString& sConnectionString, std::int32_t lSeqNumber) {
  const ado::Recordset rs = server::open(Kind::ReadRow, QStringLiteral("SELECT Id, Name FROM TOVUser WHERE SeqNumber = ?"),
                                         {lSeqNumber}, sConnectionString);
  if (rs.Eof()) return {};
  return server::userText(com::textOf(rs.value(0)), com::textOf(rs.value(1)));
}

// Looks the field up by name; when several fields share the name, the one with the lowest
// SeqNumber decides.
bool Document::ExtendsSystemField(const QString& sConnectionString, const QString& sFieldName,
                                  const QString& sSystemFieldName) {
  const ado::Recordset rs = server::open(
      Kind::ReadRow, QStringLiteral("SELECT ExtendSystemField FROM TOVField WHERE Name = ? ORDER BY SeqNumber"),
      {sFieldName}, sConnectionString);
  if (rs.Eof()) return false;
  const QString extends = com::textOf(rs.value(0));
  // A field that extends nothing never matches, even when the caller passes an empty system field
  // name. The comparison is case-sensitive.
  return !extends.isEmpty() && extends == sSystemFieldName;
}

// The reverse of ExtendsSystemField: it starts from the system field and gives each field that
// names it.
ado::Recordset Document::SystemFieldExtensions(const QString& sConnectionString, const QString& sSystemFieldName) {
  return openConnected(QStringLiteral("SELECT * FROM TOVField WHERE ExtendSystemField = ?"), {sSystemFieldName},
                       ado::Connection(sConnectionString));
}

ado::Recordset Document::FindField(const QString& sConnectionString, std::int32_t lSeqNumber) {
  return openConnected(QStringLiteral("SELECT * FROM TOVField WHERE SeqNumber = ?"), {lSeqNumber},
                       ado::Connection(sConnectionString), 1);
}

// With bAll false, the fields listed in kLeftOut are missing from the result, just as in
// GetFields.
ado::Recordset Document::GetSystemFields(QObject* o, bool bAll) {
  return openConnected(QStringLiteral("SELECT * FROM TOVField WHERE SystemField <> 0") + (bAll ? QString() : kLeftOut), {},
                       connectionOf(o));
}

// Element 1 of an array is the field itself, which the field lists return. This gives the rest:
// for an array of three elements, those with ArrayIndex 2 and 3, found through their Parent.
ado::Recordset Document::GetArrayFields(QObject* o, std::int32_t lSeqNumber) {
  return openConnected(QStringLiteral("SELECT * FROM TOVField WHERE Parent = ? AND ArrayIndex > 1 ORDER BY ArrayIndex"),
                       {lSeqNumber}, connectionOf(o));
}

QString Document::GetValidRegistrationTable(const QString& sConnectionString, std::int32_t lFolder) {
  return registration::validTable(sConnectionString, lFolder);
}

std::int32_t Document::GetValidDataStructure(const QString& sConnectionString, std::int32_t lFolder) {
  return registration::validDataStructure(sConnectionString, lFolder);
}

// Here o is the data structure itself, not a document in its folder. Fields that are not shown are
// included too, so the caller has to look at ShowInViewer; Position sets the order.
ado::Recordset Document::GetFieldsToShowInViewer(QObject* o) {
  return openConnected(QStringLiteral("SELECT TOVRegistrationField.*, TOVField.* FROM TOVRegistrationField "
                                      "LEFT JOIN TOVField ON TOVRegistrationField.Field = TOVField.SeqNumber "
                                      "WHERE TOVRegistrationField.Registration = ? AND TOVField.ArrayIndex = 1 "
                                      "ORDER BY TOVRegistrationField.Position"),
                       {server::prop(o, u"SeqNumber")}, connectionOf(o));
}

// The two lists run in parallel and their order becomes the column order. Fields {40, 17} with
// widths {120, 80} give field 40 Position 0 and width 120, and field 17 Position 1 and width 80.
void Document::UpdateFieldsToShowInViewer(QObject* o, const QList<std::int32_t>& lSeqNumbers,
                                          const QList<std::int16_t>& iWidths) {
  // Checked before anything is changed, since the loop reads iWidths at each index of lSeqNumbers.
  // Surplus widths are ignored.
  if (iWidths.size() < lSeqNumbers.size())
    server::code::raise(server::code::InvalidValue,
                        QStringLiteral("%1 viewer columns were given with %2 widths").arg(lSeqNumbers.size()).arg(iWidths.size()));
  const com::Variant d = server::prop(o, u"SeqNumber");
  ado::Connection c = connectionOf(o);
  // The columns are chosen anew as a whole, or not at all.
  server::Transaction t(c);
  // All columns are hidden first, so a field missing from the list disappears from the viewer and
  // an empty list hides them all. Hidden fields keep their old Width and Position.
  c.Execute(QStringLiteral("UPDATE TOVRegistrationField SET ShowInViewer = 0 WHERE Registration = ?"), {d});
  // A field that does not belong to this data structure matches no row and is passed over without
  // an error. Listed columns also lose their pin.
  for (qsizetype i = 0; i < lSeqNumbers.size(); ++i)
    c.Execute(QStringLiteral("UPDATE TOVRegistrationField SET ShowInViewer = 1, Pinned = 0, Width = ?, Position = ? "
                             "WHERE Registration = ? AND Field = ?"),
              {static_cast<int>(iWidths[i]), static_cast<int>(i), d, lSeqNumbers[i]});
  t.commit();
  c.Close();
}

// Works on the draft data structure in o's folder. Without a draft the number is 0, and the fields
// of registration 0 are asked for.
ado::Recordset Document::GetFields(QObject* o, bool bAll) { return fieldsOf(o, mfuncGetDraftDataStructure(o), bAll); }

// Takes the data structure from the caller, so it also serves approved and historic ones; o
// supplies only the connection.
ado::Recordset Document::GetFields2(QObject* oObject, std::int32_t lSeqNumber, bool bAll) {
  return fieldsOf(oObject, lSeqNumber, bAll);
}

// Goes from a registration to the approved one of the same workflow in two steps. If registration
// 57 has JXParent 50, the second query looks for a row with JXParent 50 whose JXDynamicApproved is
// set, which may be a different row from 57.
ado::Recordset Document::GetApprovedRegistrationRecordset(QObject* o, const QString& sTableName, std::int32_t lSeqNumber) {
  const ado::Connection c = connectionOf(o);
  // The name becomes part of the SQL text, where it cannot be bound, so it goes through
  // checkedTable before any statement is built.
  const QString table = registration::checkedTable(c, sTableName);
  ado::Recordset rs = openConnected(QStringLiteral("SELECT JXParent FROM %1 WHERE SeqNumber = ?").arg(table), {lSeqNumber}, c, 1);
  // The workflow of the registration; a registration without one cannot be read as a number.
  const std::int32_t workflow = rs.Eof() ? 0 : com::toLong(rs.value(0));
  rs.Close();
  return openConnected(QStringLiteral("SELECT * FROM %1 WHERE JXParent = ? AND JXDynamicApproved <> 0").arg(table),
                       {workflow}, c, 1);
}

// The answer is the highest workflow number, not a count of rows: numbers 1, 2 and 5 give 5, and a
// table without rows gives 0.
std::int32_t Document::GetNumberOfWorkflows(QObject* o, const QString& sTableName, const QString& sWorkflowFieldName) {
  const ado::Connection c = connectionOf(o);
  const QString table = registration::checkedTable(c, sTableName);
  // An empty field name selects the standard column JXWorkflowNumber, quoted for the database in
  // use. A name from the caller is checked against the table first.
  const QString column = sWorkflowFieldName.isEmpty() ? c.dialect().quote(QStringLiteral("JXWorkflowNumber"))
                                                      : registration::checkedColumn(c, sTableName, sWorkflowFieldName);
  return numberFrom(c, QStringLiteral("SELECT MAX(%1) AS MaxJXWorkflowNumber FROM %2").arg(column, table), {});
}

// Counts the rows that share JXParent, the column that also ties a workflow together in
// GetApprovedRegistrationRecordset. An unknown lParent gives 0.
std::int32_t Document::GetNumberOfRegistrationsInWorkflow(QObject* o, const QString& sTableName, std::int32_t lParent) {
  const ado::Connection c = connectionOf(o);
  const QString table = registration::checkedTable(c, sTableName);
  return numberFrom(c, QStringLiteral("SELECT COUNT(*) AS NoOfRegistrations FROM %1 WHERE JXParent = ?").arg(table),
                    {lParent});
}

// Reads the row whether it is approved or not; a number that is not in the table gives a recordset
// at Eof.
ado::Recordset Document::GetRegistrationRecordset(QObject* o, const QString& sTableName, std::int32_t lSeqNumber) {
  const ado::Connection c = connectionOf(o);
  return openConnected(QStringLiteral("SELECT * FROM %1 WHERE SeqNumber = ?").arg(registration::checkedTable(c, sTableName)),
                       {lSeqNumber}, c, 1);
}

// Only the log is written here; the registration row is not touched. The code is 32 plus the
// action: action 2 gives 34, while 0 and 4 both fall outside the range and give 0.
void Document::SubmitRegistration(QObject* o, std::uint8_t bAction, const QString& sCreatedBy) {
  // 33 submitted, 34 approved, 35 rejected; any other action is logged as an addition.
  const std::int32_t code = bAction >= 1 && bAction <= 3 ? 32 + bAction : 0;
  server::gprocLogOperation(o, code, 1, sCreatedBy);
}

}  // namespace TOVSDocument
