// TOVSDataAnalysis.Registrations: the lists of registrations by view kind, narrowed by a search
// condition that this server builds, and their search.
#pragma once

#include <QObject>
#include <cstdint>

#include "platform/ado/recordset.h"
#include "server/TOVSDataAnalysis/searchcondition.h"
#include "server/common/query.h"

namespace TOVSDataAnalysis {

class Registrations : public QObject {
  Q_OBJECT
 public:
  Registrations() = default;
  // The empty result: one field per column of the registration table sSQLView.
  void CreateRecordset(const QString& sConnectionString, const QString& sSQLView);
  // The result as CreateRecordset makes it, and the condition that any of its columns contains
  // sSearchString. bSQLServer is accepted and not needed: the engine comes from the connection.
  SearchCondition CreateRecordsetAndSearchClause(const QString& sConnectionString, const QString& sSQLView,
                                                 const QString& sSearchString, bool bSQLServer);
  void CopyRecordset(ado::Recordset& rsSource);
  void CopyRecord(const ado::Recordset& rsSource);
  ado::Recordset Search(const QString& sSearchString, std::int32_t lFolder, const QString& sSQL,
                        const QString& sConnectionString, std::int16_t iRegistrationView, const QString& sSort,
                        std::int32_t lUser, bool bShowAll, bool bSQLServer);
  // The list of a registration table that kind 100 reads, to build a query on: its columns are
  // the table's (Registrations::list().where(...).orderBy(...)).
  static server::Query list();

  // The rows of the registration table sSQLView that view kind iRegistrationView lists, narrowed
  // by sSearchClause. Kind 100 lists the rows of `query` (built on list(); the whole table when
  // it is empty), the keys of `sort` after its own. Kind 53 without bShowAll takes no sort
  // and empties the caller's. Kinds 4 and 5 return the result, on the last row copied. lFolder
  // is accepted and not used.
  ado::Recordset View(std::int32_t lFolder, const QString& sSQLView, const QString& sConnectionString,
                      std::int16_t iRegistrationView, QString& sort, std::int32_t lUser, const QString& sSteps,
                      bool bShowAll, const SearchCondition& sSearchClause = {}, const server::Query& query = {});
  // Whether rs has a field of exactly this name.
  bool FieldExists(const ado::Recordset& rs, const QString& sName);

 private:
  ado::Recordset approvable(const ado::Connection& c, ado::Recordset& rows, const QString& table, std::int32_t lUser);
  ado::Recordset withCurrentStep(const ado::Connection& c, ado::Recordset& rows, const QString& table);
  static ado::Recordset queried(const ado::Connection& c, const QString& table, const QString& sort,
                                const SearchCondition& condition, const server::Query& query);
  ado::Recordset result_;
};

}  // namespace TOVSDataAnalysis
