// The entries of a log folder.
#include "client/TOVCLog/logs.h"

#include <algorithm>

#include "client/TOVCLog/names.h"
#include "platform/ado/types.h"
#include "platform/com/registry.h"

namespace TOVCLog {

COM_REGISTER_CLASS("TOVCLog.Logs", Logs);

namespace {

const QString kOperationName = QStringLiteral("OperationName");
const QString kObjectTypeName = QStringLiteral("ObjectTypeName");

bool isTextType(std::int32_t type) {
  return type == ado::adWChar || type == ado::adVarChar || type == 201 || type == ado::adVarWChar ||
         type == ado::adLongVarWChar;
}

}  // namespace

std::unique_ptr<Log> Logs::findObject(std::int32_t lSeqNumber) {
  const ado::Recordset rs = TOVSLog::Log().GetRecordset(lSeqNumber, values().connectionString(), true);
  if (rs.RecordCount() == 0) return nullptr;
  auto e = std::make_unique<Log>(session());
  e->bag().load(rs, false);
  return e;
}

QObject* Logs::FindObject(std::int32_t lSeqNumber) { return client::toCaller(findObject(lSeqNumber), this); }

std::optional<ado::Recordset> Logs::View(QObject* cApplication, bool buildCollection, const QString& sort,
                                         bool excludeLoginLogout) {
  Clear();
  const QString query = currentViewQuery(cApplication);
  if (query.isEmpty()) return std::nullopt;
  const client::ClientValues v = values();
  // Our own fixed filter; the server checks its column names as it checks the sort's.
  const QString filter = excludeLoginLogout ? QStringLiteral("Operation<>20 AND Operation<>21") : QString();
  ado::Recordset rs = TOVSLog::Logs().View(folder_, query, v.connectionString(), sort, filter);
  if (!buildCollection) {
    CreateRecordset(v.connectionString());
    for (; !rs.Eof(); rs.MoveNext()) CopyRecord(rs);
    return recordset_;
  }
  for (; !rs.Eof(); rs.MoveNext()) {
    auto e = std::make_shared<Log>(session());
    client::Bag& bag = e->bag();
    bag.load(rs);
    bag.setValue(kOperationName, operationName(v, bag.value(QStringLiteral("Operation"))));
    bag.setValue(kObjectTypeName, objectTypeName(v, bag.value(QStringLiteral("ObjectType"))));
    // An entry without an acting user (empty, or the bare " - ") is not listed as an object.
    if (e->OperatedBy().size() > 3) hold(e);
  }
  return rs;
}

std::optional<ado::Recordset> Logs::Search(QObject* cApplication, const QString& sSearchString, const QString& sort,
                                           bool bSearchSubFolders, bool /*bSearchAttachments*/) {
  return search(cApplication, sSearchString, sort, bSearchSubFolders);
}

void Logs::CreateRecordset(const QString& sConnectionString) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.setLockType(ado::adLockBatchOptimistic);
  for (const client::PropertySchema& c : client::tableSchema(sConnectionString, QStringLiteral("TOVLog"), true))
    rs.Fields().Append(c.Name, isTextType(c.Type) ? ado::adBSTR : c.Type, c.DefinedSize, c.Attributes);
  // may defer, updatable, nullable, may be null
  for (const QString& name : {kOperationName, kObjectTypeName}) rs.Fields().Append(name, ado::adVarWChar, 100, 102);
  rs.Open();
  recordset_ = rs;
}

void Logs::CopyRecord(const ado::Recordset& rsSource) {
  if (rsSource.Eof()) return;
  const client::ClientValues v = values();
  recordset_.AddNew();
  // A view's query gives the columns of TOVLog first, in table order; a further column lands
  // in the first name field and is overwritten below.
  const int n = std::min(rsSource.Fields().Count(), recordset_.Fields().Count());
  for (int i = 0; i < n; ++i) recordset_.setValue(i, rsSource.value(i));
  recordset_.setValue(kOperationName, operationName(v, rsSource.value(QStringLiteral("Operation"))));
  recordset_.setValue(kObjectTypeName, objectTypeName(v, rsSource.value(QStringLiteral("ObjectType"))));
  recordset_.Update();
}

}  // namespace TOVCLog
