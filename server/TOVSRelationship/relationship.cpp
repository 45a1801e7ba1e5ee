// TOVSRelationship.Relationship: the rows of a relation and the definition row's caption.
#include "server/TOVSRelationship/relationship.h"

#include "platform/ado/command.h"
#include "platform/ado/errors.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "server/TOVSRelationship/relationrows.h"
#include "server/common/clientobject.h"
#include "server/common/recordsetkinds.h"
#include "server/common/template/rows.h"

namespace TOVSRelationship {

COM_REGISTER_CLASS("TOVSRelationship.Relationship", Relationship);

namespace {

const QString kSaveSource = QStringLiteral("Relationship - Save");
const QStringList kSecretColumns{QStringLiteral("PassWord")};

// The rows of the named query, with the owner as its parameter Number or without any; client
// side and updatable, so that rows appended to them are written at once.
ado::Recordset openNamedQuery(const QString& connectionString, const QString& sSQL, const std::int32_t* owner) {
  requireNamedQuery(connectionString, sSQL);
  ado::Command command;
  command.setActiveConnection(connectionString);
  command.setCommandText(sSQL);
  command.setCommandType(ado::adCmdStoredProc);
  if (owner) command.appendParameter(QStringLiteral("Number"), ado::adInteger, ado::adParamInput, 0, *owner);
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open(command, ado::adOpenKeyset, ado::adLockOptimistic);
  return rs;
}

// VB's "stored <> held": a Null on either side gives no answer, and so no refusal.
bool differs(const com::Variant& stored, const com::Variant& held) {
  const auto c = com::compare(stored, held);
  return c.has_value() && *c != 0;
}

}  // namespace

ado::Recordset Relationship::ViewWithParameter(std::int32_t lObjectNumber, const QString& sSQL) {
  return openNamedQuery(connectionString_, sSQL, &lObjectNumber);
}

ado::Recordset Relationship::ViewWithoutParameter(std::int32_t /*lObjectNumber*/, const QString& sSQL) {
  return openNamedQuery(connectionString_, sSQL, nullptr);
}

ado::Recordset Relationship::View(std::int32_t lObjectNumber, const QString& sSQL) {
  // The query is run without the owner only when the parameter is what it refused (ADO's
  // invalid argument, raised before anything runs). Any other failure, an unknown query, a
  // locked database or a lost connection, reaches the caller as it is.
  try {
    return ViewWithParameter(lObjectNumber, sSQL);
  } catch (const com::Error& e) {
    if (!ado::err::is(e, ado::err::InvalidArgument)) throw;
  }
  return ViewWithoutParameter(lObjectNumber, sSQL);
}

ado::Recordset Relationship::GetRecordset(std::int32_t lSeqNumber) {
  return server::open(
      server::Kind::UpdateRow, QStringLiteral("SELECT * FROM TOVRelationship WHERE SeqNumber = ?"), {lSeqNumber},
      connectionString_);
}

void Relationship::Save(QObject* o) {
  const std::int32_t seq = server::longProp(o, u"SeqNumber");
  ado::Recordset rs = GetRecordset(seq);
  if (seq != 0 && rs.Eof())
    throw com::Error(55, QStringLiteral("This Relationship was deleted from the database! Data not updated"),
                     kSaveSource);
  if (seq != 0 && differs(rs.value(QStringLiteral("Modified")), server::prop(o, u"Modified")))
    throw com::Error(56, QStringLiteral(" This Relationship was changed since you edited it! Data not saved"),
                     kSaveSource);
  if (seq == 0) rs.AddNew();
  rs.setValue(QStringLiteral("Caption"), server::prop(o, u"Caption"));
  server::setProp(o, u"Modified", com::now());
  rs.setValue(QStringLiteral("Modified"), server::prop(o, u"Modified"));
  rs.Update();
  if (seq == 0) server::setProp(o, u"SeqNumber", rs.value(QStringLiteral("SeqNumber")));
}

ado::Recordset Relationship::FindUserRecordset(std::int32_t lSeqNumber, const QString& sConnectionstring) {
  return server::blankSecrets(
      server::open(
          server::Kind::ReadRow, QStringLiteral("SELECT * FROM TOVUser WHERE SeqNumber = ?"), {lSeqNumber}, sConnectionstring),
      kSecretColumns);
}

}  // namespace TOVSRelationship
