// The template of the modules whose records users hold and other records link to (roles and
// qualifications): an entity with two reference lists and two display-only marks, and an entry
// object with the global search and the search for the records of one user. A policy P gives,
// beside what every entity policy gives:
//   using ServerApplication = ...;                 the module's server Application
//   static constexpr const char* usersMark, *otherMark;   the display-only integer properties
//   static ado::Recordset references(Link, std::int32_t n, const QString& cs, const QString& sort);
// The lists are asked of the server by record number; the server builds the statement.
#pragma once

#include "client/common/entity.h"
#include "client/common/reference.h"
#include "client/common/searchapplication.h"
#include "platform/com/variant.h"

namespace client {

// Which list of a linked record: its users, or the records of the other module.
enum class Link { Users, Other };

// The two display-only marks of a linked module, integer and never written.
template <class P>
SchemaList linkMarks() {
  return {{QString::fromLatin1(P::usersMark), 3, 0, 2}, {QString::fromLatin1(P::otherMark), 3, 0, 2}};
}

// The record's members are those of a reference record (ReferenceEntityBase: Enabled,
// Description, Relationships, Save, Delete, GetRecordset) beside the two marks and lists.
template <class P>
class LinkedEntity : public Entity<P, ReferenceEntityBase> {
 public:
  using Entity<P, ReferenceEntityBase>::Entity;

  // True unless the mark's Value is Null (a list row that reported nothing for it).
  bool marked(Link which) {
    const char* name = which == Link::Users ? P::usersMark : P::otherMark;
    return !com::isNull(this->bag().value(QString::fromLatin1(name)));
  }
  ado::Recordset references(Link which, const QString& sort) {
    return P::references(which, this->SeqNumber(), policy::connection<P>(this->values()), sort);
  }
};

class LinkedApplicationBase : public SearchApplicationBase {
  Q_OBJECT
 public:
  using SearchApplicationBase::SearchApplicationBase;

  // The records that user sSearchText (a record number in decimal digits; 13 otherwise) holds.
  // Reached by name by the find window.
  Q_INVOKABLE ado::Recordset SearchUserRelations(const QString& sSearchText, const QString& sModifiedSearchClause,
                                                 bool bSQLServer = true) {
    return atFirst(searchUserRelations(sSearchText, server::ModifiedRange::fromClause(sModifiedSearchClause), bSQLServer));
  }

 protected:
  virtual ado::Recordset searchUserRelations(const QString& sSearchText, const server::ModifiedRange& modified,
                                             bool bSQLServer) = 0;
};

template <class P>
class LinkedApplication : public SearchApplication<P, LinkedApplicationBase> {
 public:
  using SearchApplication<P, LinkedApplicationBase>::SearchApplication;

 protected:
  ado::Recordset searchUserRelations(const QString& sSearchText, const server::ModifiedRange& modified,
                                     bool bSQLServer) override {
    typename P::ServerApplication server;
    return server.SearchUserRelations(this->ConnectionString(), sSearchText, modified, bSQLServer);
  }
};

}  // namespace client
