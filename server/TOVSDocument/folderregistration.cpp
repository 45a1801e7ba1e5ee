// TOVSDocument.Folder: a folder's place in the registration tree, its valid data structure and
// data table, and whether that table holds registrations or open workflows.
#include "platform/ado/errors.h"
#include "platform/com/error.h"

#include "server/TOVSDocument/folder.h"
#include "server/common/clientobject.h"
#include "server/common/foldertree.h"
#include "server/common/registration.h"
#include "server/common/recordsetkinds.h"
#include "server/common/codes.h"

namespace TOVSDocument {

namespace registration = server::registration;

namespace {

// Whether the folder's data table has a row that `select` (a statement on the quoted table
// name %1) returns. A folder without a valid data structure, or whose query of it is missing,
// has none; a table that does not exist, lacks a column the statement reads or has a name that
// cannot be a registration table might have some, and is answered so. Any other error (a locked
// database, a lost connection) reaches the caller: it says nothing about the folder.
bool tableHasRows(QObject* o, const QString& select) {
  const QString cs = server::textProp(o, u"ConnectionString");
  QString table;
  try {
    table = registration::validTable(cs, server::longProp(o, u"SeqNumber"));
  } catch (const com::Error& e) {
    if (!ado::err::is(e, ado::err::ItemNotFound)) throw;
    return false;
  }
  if (table.isEmpty()) return false;
  const ado::Connection c(cs);
  QString quoted;
  try {
    quoted = registration::checkedTable(c, table);
  } catch (const com::Error& e) {
    if (!server::code::is(e, server::code::InvalidValue)) throw;
    return true;
  }
  try {
    return !server::open(server::Kind::ReadRow, select.arg(quoted), {}, cs, c).Eof();
  } catch (const com::Error& e) {
    if (!ado::err::is(e, ado::err::ItemNotFound)) throw;
    return true;
  }
}

}  // namespace

bool Folder::IsInRegistrationFolderRoot(std::int32_t lFolderNumber, const QString& connectionstring) {
  // The climb ends at the top, at a missing folder, or at a folder met again in a cycle.
  const server::foldertree::Chain chain = server::foldertree::ancestors(
      connectionstring, QStringLiteral("TOVDocumentFolder"), lFolderNumber, {QStringLiteral("FolderType")});
  for (const server::foldertree::ChainRow& row : chain.rows)
    if (com::longOf(row.values[0]) > 0) return true;
  return false;
}

std::int32_t Folder::GetValidDataStructure(const QString& sConnectionString, std::int32_t lFolder) {
  return registration::validDataStructure(sConnectionString, lFolder);
}

QString Folder::GetRegistrationTableName(std::int32_t lFolder, std::int32_t lSeqNumber) {
  return registration::tableName(lFolder, lSeqNumber);
}

bool Folder::RegistrationsExist(QObject* o) {
  return tableHasRows(o, QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM %1)"));
}

bool Folder::OpenRegistrationsExist(QObject* o) {
  // A workflow is open while the highest status among its rows is below closed (3).
  return tableHasRows(o, QStringLiteral("SELECT JXParent, MAX(JXStatus) AS MaxOfJXStatus FROM %1 "
                                        "GROUP BY JXParent HAVING MAX(JXStatus) < 3"));
}

}  // namespace TOVSDocument
