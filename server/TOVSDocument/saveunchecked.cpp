// Rows saved without an optimistic check.
#include "server/TOVSDocument/saveunchecked.h"

#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"
#include "server/common/saverow.h"

namespace TOVSDocument {

ado::Recordset openForSave(const QString& table, std::int32_t seq, const QString& connectionString) {
  ado::Recordset rs = server::open(server::Kind::UpdateRow,
                                   QStringLiteral("SELECT * FROM %1 WHERE SeqNumber = ?").arg(table), {seq},
                                   connectionString);
  rs.setUpdateCriteria(ado::adCriteriaKey);
  return rs;
}

void storeRow(ado::Recordset& rs) {
  try {
    rs.Update();
  } catch (...) {
    server::rethrowStoreError();
  }
}

void saveUnchecked(QObject* o, const QString& table, const std::function<void(ado::Recordset& rs, bool isNew)>& write,
                   const std::function<void(bool isNew)>& stored) {
  const std::int32_t n = server::longProp(o, u"SeqNumber");
  ado::Recordset rs = openForSave(table, n, server::textProp(o, u"ConnectionString"));
  const bool isNew = n == 0;
  if (!isNew && rs.Eof()) server::code::raise(server::code::RowDeleted);
  if (isNew) rs.AddNew();
  try {
    write(rs, isNew);
    storeRow(rs);
    if (isNew) server::setProp(o, u"SeqNumber", rs.value(QStringLiteral("SeqNumber")));
    rs.Close();
    if (stored) stored(isNew);
    server::gprocLogOperation(o, isNew ? 0 : 1, 1, QString());
  } catch (const com::Error& e) {
    throw e.plain();
  }
}

}  // namespace TOVSDocument
