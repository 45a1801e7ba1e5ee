// TOVSDocument.Action: one action row, possibly the first of a recurring series whose
// repetitions name it as their Parent: saved, deleted with its series, read, and the users who
// may be made responsible.
#include "server/TOVSDocument/action.h"

#include "platform/com/registry.h"
#include "server/TOVSDocument/saveunchecked.h"
#include "server/common/clientobject.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"
#include "server/common/transaction.h"

namespace TOVSDocument {

COM_REGISTER_CLASS("TOVSDocument.Action", Action);

namespace {

constexpr std::int32_t kActionDeleted = 15;

const QString kActionRowSql = QStringLiteral("SELECT * FROM TOVDocumentAction WHERE SeqNumber = ?");

// The bag items that are never columns of the action row, whatever their flags say.
bool isNotAColumn(const QString& name) {
  for (const char* n : {"Id", "Name", "ActionRespNameId"})
    if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
  return false;
}

void copyBag(const QObject* o, ado::Recordset& rs) {
  const server::Bag bag(o);
  for (int i = 1; i <= bag.count(); ++i) {
    const server::BagItem item = bag.at(i);
    if (item.isColumn() && !isNotAColumn(item.name)) rs.setValue(item.name, server::Bag::value(item));
  }
}

}  // namespace

void Action::Delete(QObject* o, const QString& sConnectionString) {
  const std::int32_t n = server::longProp(o, u"SeqNumber");
  // The action and, when it is the first of a series, its repetitions. A single action has
  // Parent 0 or Null, so an action never stored (0) takes no other row with it.
  server::inTransaction(sConnectionString, [n](ado::Connection& c) {
    c.Execute(QStringLiteral("DELETE FROM TOVDocumentAction WHERE SeqNumber = ? OR (Parent = ? AND Parent <> 0)"),
              {n, n});
  });
  server::gprocLogOperation(o, kActionDeleted, 1, QString());
}

void Action::SaveAction(QObject* o, std::int32_t /*lCUser*/, const QString& /*sCUserId*/,
                        const QString& /*sCUserName*/) {
  saveUnchecked(o, QStringLiteral("TOVDocumentAction"), [o](ado::Recordset& rs, bool) { copyBag(o, rs); });
}

ado::Recordset Action::GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect) {
  return server::open(bDisconnect ? server::Kind::ReadRow : server::Kind::UpdateRow, kActionRowSql, {lSeqNumber},
                      sConnectionString);
}

ado::Recordset Action::GetUserRecordset(const QString& sConnectionString, bool bDisconnect) {
  const ado::Dialect& d = ado::Dialect::forEngine(ado::ConnectionInfo::parse(sConnectionString).engine);
  ado::Recordset rs;
  rs.setCursorLocation(bDisconnect ? ado::adUseClient : ado::adUseServer);
  rs.setCursorType(ado::adOpenKeyset);
  rs.setLockType(ado::adLockOptimistic);
  rs.Open(QStringLiteral("SELECT SeqNumber, %1 AS \"UserNameId\" FROM TOVUser WHERE %2 ORDER BY Id")
              .arg(d.concat({QStringLiteral("Id"), QStringLiteral("' - '"), QStringLiteral("Name")}),
                   d.isTrue(QStringLiteral("EmployeeOrNot"))),
          sConnectionString);
  if (bDisconnect) rs.disconnect();
  return rs;
}

bool Action::IsRecurring(QObject* o) {
  const std::int32_t n = server::longProp(o, u"SeqNumber");
  // An action not yet stored is the first of no series (single actions carry Parent 0).
  if (n == 0) return false;
  return !com::isEmpty(server::scalar(server::textProp(o, u"ConnectionString"),
                                      QStringLiteral("SELECT SeqNumber FROM TOVDocumentAction WHERE Parent = ?"), {n}));
}

}  // namespace TOVSDocument
