// TOVSDatabase.Databases: the databases of one catalogue folder, and the search of a folder or a
// folder subtree; each row carries FolderName and an empty Size that the client fills in.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"
#include "server/TOVSDatabase/policy.h"

namespace TOVSDatabase {

class Databases : public QObject, public server::Collection<Policy> {
  Q_OBJECT
 public:
  Databases() = default;

  void CreateRecordset(const QString& sConnectionString) {
    server::Collection<Policy>::CreateRecordset(sConnectionString);
  }
  // The folder's databases copied into a new result (the list query's rows by position), at
  // its first row.
  ado::Recordset View(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                      const QString& sort = {}, const QString& sSearchClause = {});

 private:
  using server::Collection<Policy>::ViewWithParameter;
  using server::Collection<Policy>::ViewWithoutParameter;
  using server::Collection<Policy>::ViewWithView;
};

}  // namespace TOVSDatabase
