// TOVSDataAnalysis.Folder.
#include "server/TOVSDataAnalysis/folder.h"

#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/common/clientobject.h"
#include "server/common/registration.h"

namespace TOVSDataAnalysis {

// Reads facts about one registration folder, named by the ConnectionString and SeqNumber that the
// client's object o holds at the time of the call. Three of the methods run a stored query through
// folderQuery; GetDataStructure hands the same two values to the shared registration helper
// instead. The class keeps nothing between calls.
COM_REGISTER_CLASS("TOVSDataAnalysis.Folder", Folder);

namespace {

// The rows of the folder's stored query `name`.
ado::Recordset folderQuery(QObject* o, const QString& name) {
  ado::Recordset rs = server::registration::storedQueryRows(server::textProp(o, u"ConnectionString"), name,
                                                            server::longProp(o, u"SeqNumber"));
  // Cut from the connection before they are handed out, so a caller can keep the rows without
  // holding it.
  rs.disconnect();
  return rs;
}

}  // namespace

std::int32_t Folder::GetForm(QObject* o) {
  const ado::Recordset rs = folderQuery(o, QStringLiteral("View_ValidForm"));
  // Only the first row counts: rows 12 and 15, in that order, give 12.
  return rs.Eof() ? 0 : com::longOf(rs.value(QStringLiteral("SeqNumber")));
}

std::int32_t Folder::GetDataStructure(QObject* o) {
  return server::registration::validDataStructure(server::textProp(o, u"ConnectionString"),
                                                  server::longProp(o, u"SeqNumber"));
}

ado::Recordset Folder::GetAllButDraftRegistrations(QObject* o) {
  return folderQuery(o, QStringLiteral("View_AllButDraftRegistrations"));
}

ado::Recordset Folder::GetValidRegistrations(QObject* o) {
  return folderQuery(o, QStringLiteral("View_PreviousApprovedRegistrations"));
}

}  // namespace TOVSDataAnalysis
