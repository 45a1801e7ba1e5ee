// TOVSDocument.Folders: the subfolders of a folder and one folder row, as disconnected lists.
#include "server/TOVSDocument/folders.h"

#include "platform/com/registry.h"
#include "server/common/recordsetkinds.h"

namespace TOVSDocument {

COM_REGISTER_CLASS("TOVSDocument.Folders", Folders);

namespace {
// Keyset, client-side, read-only, disconnected.
ado::Recordset folderList(const QString& sql, const ado::Params& params, const QString& cs) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.setCursorType(ado::adOpenKeyset);
  rs.setLockType(ado::adLockReadOnly);
  rs.Open(sql, cs, ado::adOpenUnspecified, ado::adLockUnspecified, params);
  rs.disconnect();
  return rs;
}
}  // namespace

ado::Recordset Folders::View(std::int32_t lFolder, const QString& sConnectionString) {
  const ado::Connection c(sConnectionString);
  return folderList(QStringLiteral("SELECT * FROM TOVDocumentFolder WHERE Folder = ? ORDER BY %1")
                        .arg(c.dialect().orderNoCase(QStringLiteral("Name"))),
                    {lFolder}, sConnectionString);
}

ado::Recordset Folders::FindFolder(std::int32_t lSeqNumber, const QString& sConnectionString) {
  return folderList(QStringLiteral("SELECT * FROM TOVDocumentFolder WHERE SeqNumber = ?"), {lSeqNumber},
                    sConnectionString);
}

}  // namespace TOVSDocument
