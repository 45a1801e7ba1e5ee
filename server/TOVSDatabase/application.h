// TOVSDatabase.Application: the catalogue's part of the global search (name and description).
#pragma once

#include <QObject>
#include <QString>

#include "platform/ado/recordset.h"
#include "server/TOVSDatabase/policy.h"

namespace TOVSDatabase {

class Application : public QObject {
  Q_OBJECT
 public:
  Application() = default;

  // bUserRelationSearch is accepted and not used: the same name and description search runs.
  ado::Recordset Search(const QString& sConnectionString, const QString& sSearchText,
                        const server::ModifiedRange& modified, bool bMatchCase, bool bUserRelationSearch);
};

}  // namespace TOVSDatabase
