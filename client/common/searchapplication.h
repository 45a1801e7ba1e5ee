// The entry object of a module that takes part in the global search: the template's entry object
// with Search, reached by name, through the module's server Application (P::ServerApplication).
#pragma once

#include "client/common/application.h"
#include "platform/ado/recordset.h"
#include "server/common/template/modifiedrange.h"

namespace client {

class SearchApplicationBase : public ApplicationBase {
  Q_OBJECT
 public:
  using ApplicationBase::ApplicationBase;

  // The module's part of the global search on the data database, on its first row; the date
  // clause is the find window's (empty, or a limit on Modified), refused in any other form.
  // iSearchContext is accepted and not used.
  Q_INVOKABLE ado::Recordset Search(const QString& sSearchText, const QString& sModifiedSearchClause,
                                    bool bMatchCase = true, bool bSQLServer = true, bool bUserRelationSearch = false,
                                    std::int16_t iSearchContext = 0) {
    static_cast<void>(iSearchContext);
    return atFirst(search(sSearchText, server::ModifiedRange::fromClause(sModifiedSearchClause), bMatchCase,
                          bSQLServer, bUserRelationSearch));
  }

 protected:
  virtual ado::Recordset search(const QString& sSearchText, const server::ModifiedRange& modified, bool bMatchCase,
                                bool bSQLServer, bool bUserRelationSearch) = 0;
  static ado::Recordset atFirst(ado::Recordset rs) {
    if (rs.RecordCount() > 0) rs.MoveFirst();
    return rs;
  }
};

// Base: SearchApplicationBase, or a class of it that declares the late-bound members of several
// components.
template <class P, class Base = SearchApplicationBase>
class SearchApplication : public Application<P, Base> {
 public:
  using Application<P, Base>::Application;

 protected:
  ado::Recordset search(const QString& sSearchText, const server::ModifiedRange& modified, bool bMatchCase,
                        bool bSQLServer, bool bUserRelationSearch) override {
    typename P::ServerApplication server;
    return server.Search(this->ConnectionString(), sSearchText, modified, bMatchCase, bSQLServer, bUserRelationSearch);
  }
};

}  // namespace client
