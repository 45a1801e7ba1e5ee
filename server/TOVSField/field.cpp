// TOVSField.Field.
#include "server/TOVSField/field.h"

#include "platform/ado/connection.h"
#include "platform/com/registry.h"
#include "server/common/clientobject.h"
#include "server/common/recordsetkinds.h"
#include "server/common/template/rows.h"

namespace TOVSField {

// Adds the field editor's questions to the entity calls inherited from server::Entity. Each method
// takes the connection string from the client object and binds its values as parameters. Where the
// SQL differs between engines, a Connection is made first to ask its dialect for the wording.
COM_REGISTER_CLASS("TOVSField.Field", Field);

QString Field::InUseBy(QObject* o) {
  const QString cs = server::textProp(o, u"ConnectionString");
  const ado::Connection c(cs);
  // Grouping by folder comes before the limit, so two documents of one folder use up one of the
  // three places. The outer joins give a NULL name where the document or folder is gone, and the
  // IS NOT NULL test drops those rows.
  const QString sql =
      QStringLiteral("SELECT TOVDocumentFolder.Name FROM (TOVRegistrationField LEFT JOIN TOVDocument "
                     "ON TOVRegistrationField.Registration = TOVDocument.SeqNumber) LEFT JOIN TOVDocumentFolder "
                     "ON TOVDocument.Folder = TOVDocumentFolder.SeqNumber WHERE TOVRegistrationField.Field = ? "
                     "AND TOVDocumentFolder.Name IS NOT NULL "
                     "GROUP BY TOVDocument.Folder, TOVDocumentFolder.Name ORDER BY TOVDocumentFolder.Name") +
      c.dialect().limit(3);
  ado::Recordset rs = server::openList(sql, {server::longProp(o, u"SeqNumber")}, cs);
  QString names;
  for (; !rs.Eof(); rs.MoveNext()) names += com::textOf(rs.value(0)) + QStringLiteral("\r\n");
  return names;
}

ado::Recordset Field::GetSystemFields(QObject* o, bool bDisconnect) {
  const QString sql = QStringLiteral("SELECT * FROM TOVField WHERE SystemField <> 0 AND FieldType = ?");
  const ado::Params p{server::prop(o, u"FieldType")};
  const QString cs = server::textProp(o, u"ConnectionString");
  // Both branches run the same statement; bDisconnect only chooses the kind of recordset handed
  // back.
  return bDisconnect ? server::openList(sql, p, cs) : server::open(server::Kind::Walk, sql, p, cs);
}

bool Field::FieldAlreadyExists(QObject* o, const QString& sName, bool /*bSQLServer*/) {
  const QString cs = server::textProp(o, u"ConnectionString");
  const ado::Connection c(cs);
  const QString sql =
      QStringLiteral("SELECT SeqNumber FROM TOVField WHERE ") + c.dialect().equalsNoCase(QStringLiteral("Name"), "?");
  return !server::openRow(sql, {sName}, cs, true).Eof();
}

}  // namespace TOVSField
