// The records linked to one record through a link table: the qualifications or users of a role,
// the users or roles of a qualification, and the roles or qualifications that one user holds.
// The statement is built here from the record number; callers choose a link, never SQL.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/ado/recordset.h"
#include "server/common/template/modifiedrange.h"

namespace server {

struct LinkSpec {
  QString table;        // what is listed, e.g. "TOVQualification"
  QString folderTable;  // its folder tree, for FolderName, e.g. "TOVQualificationFolder"
  QString linkTable;    // e.g. "TOVQualificationRole"
  QString linkColumn;   // the link's column naming a row of `table`, e.g. "Qualification"
  QString ownerColumn;  // the link's column naming the owner, e.g. "Role"
  QStringList secret;   // columns of `table` that never leave the server
};

// Every column of `table` and the folder's Name as FolderName for the link rows whose owner is
// n (one row per link row), disconnected. The ADO filter and sort, when not empty, apply to the
// rows and are checked against their columns; `modified` limits table.Modified.
ado::Recordset linkedRows(const LinkSpec& link, const QString& cs, std::int32_t n, const QString& sort = {},
                          const QString& filter = {}, const ModifiedRange& modified = {});

// The owner number of a search for the objects related to one user, given as decimal text:
// refused with the conversion error (13) when it is no whole number.
std::int32_t userNumberOf(const QString& sSearchText);

// Application.SearchUserRelations of the modules whose records users hold (roles,
// qualifications): the records linked to the user, through P::ofUser().
template <class P>
class UserRelationSearch {
 public:
  // bSQLServer is accepted and not used.
  ado::Recordset SearchUserRelations(const QString& sConnectionString, const QString& sSearchText,
                                     const ModifiedRange& modified, bool /*bSQLServer*/) {
    return linkedRows(P::ofUser(), sConnectionString, userNumberOf(sSearchText), {}, {}, modified);
  }
};

}  // namespace server
