// TOVCDataAnalysis.Registration.
#include "client/TOVCDataAnalysis/registration.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include "client/common/errortext.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "server/TOVSDataAnalysis/registration.h"
#include "server/TOVSPermission/permission.h"

namespace TOVCDataAnalysis {

// Reads, deletes and exports one registration through the table named by the entry object's
// current view. Each of these starts from that view's ObjectSQL, so without a current view there
// is no row to work on: reading gives nothing, deleting does nothing and exporting raises an
// error. The server classes do the database work, and the delete right is decided here before the
// server is asked to delete.
COM_REGISTER_CLASS("TOVCDataAnalysis.Registration", Registration);

namespace {

// What the registration gives up.
Q_LOGGING_CATEGORY(lcRegistration, "sorvani.TOVCDataAnalysis")
constexpr std::int32_t kPermissionDenied = 70;
constexpr std::int32_t kDeleteLevel = 5;
constexpr std::int32_t kNoCurrentRecord = 3021;
}  // namespace

QString Registration::ToString() {
  return displayText(values(), 264) + QStringLiteral(": ") + QString::number(SeqNumber());
}

std::optional<ado::Recordset> Registration::GetRecordset(QObject* cApplication) {
  if (!cApplication) return std::nullopt;
  const QString objectSql = currentObjectSql(cApplication);
  if (objectSql.isEmpty()) return std::nullopt;
  // A com::Error from the server becomes a logged warning and an empty result, so callers must
  // test the optional before they use the row.
  try {
    return TOVSDataAnalysis::Registration().GetRecordset(SeqNumber(), ConnectionString(), rowTable(objectSql));
  } catch (const com::Error& e) {
    qCWarning(lcRegistration).noquote() << "registration" << SeqNumber() << "gives no row:" << e.description();
    return std::nullopt;
  }
}

QString Registration::GetFormFileName(std::int32_t lForm) {
  return TOVSDataAnalysis::Registration().GetFormFileName(this, lForm);
}

void Registration::Delete(QObject* cApplication) {
  if (SeqNumber() == 0) return;
  const QString objectSql = currentObjectSql(cApplication);
  // Without a view there is no table to delete from, so the call ends silently, as it does for
  // record number 0 and for a row that is already gone.
  if (objectSql.isEmpty()) return;
  const QString table = rowTable(objectSql);
  const client::ClientValues v = values();
  TOVSDataAnalysis::Registration server;
  // The stored row decides, not the values this object holds (a list turns numbers into texts).
  const ado::Recordset row = server.GetRecordset(SeqNumber(), v.connectionString(), table);
  if (row.Eof()) return;
  const bool ownDraft = com::longOf(row.value(QStringLiteral("JXDraft"))) != 0 &&
                        com::longOf(row.value(QStringLiteral("JXCreatedBySeqNumber"))) == v.currentUser();
  // The folder permission is asked for only when the row is not the user's own draft. Someone
  // else's draft, or an own registration that is no longer a draft, needs level 5 or higher; level
  // 4 raises error 70.
  if (!ownDraft &&
      TOVSPermission::Permission().GetPermissionForFolder(v.connectionString(), v.currentUser(), Policy::module,
                                                          folder_) < kDeleteLevel)
    throw com::Error(kPermissionDenied,
                     QStringLiteral("Only a draft registration of your own can be deleted, or any registration by a "
                                    "user with the delete right on its folder"),
                     v.component());
  server.Delete(this, table);
}

void Registration::ExportRegistration2Excel(QObject* cApplication, const QString& sFileName) {
  const std::optional<ado::Recordset> rs = GetRecordset(cApplication);
  // Covers both an empty result, from a missing view or a failed read, and a recordset without a
  // row, so the workbook is written only from a real row.
  if (!rs || rs->Eof())
    throw com::Error(kNoCurrentRecord,
                     QStringLiteral("The registration's row cannot be read under the current view"), component());
  const QFileInfo info(sFileName);
  QString path = sFileName;
  // The path gets the xlsx ending whatever the caller passed: "list" becomes "list.xlsx",
  // "list.xls" loses its last three characters and becomes "list.xlsx", and "list.XLSX" stays as
  // it is.
  if (info.suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
    path = info.suffix().isEmpty() ? sFileName + QStringLiteral(".xlsx")
                                   : sFileName.left(sFileName.size() - info.suffix().size()) + QStringLiteral("xlsx");
  writeWorkbook(*rs, path);
}

}  // namespace TOVCDataAnalysis
