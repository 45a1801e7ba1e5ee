// TOVSRight.Application: the user groups of one user (the find window's search for what relates
// to a user) and every user group.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"
#include "server/common/template/modifiedrange.h"

namespace TOVSRight {

class Application : public QObject {
  Q_OBJECT
 public:
  Application() = default;

  // The groups of the user whose record number sSearchText holds (13 when it is no whole
  // number), one row per membership. The other arguments are accepted and not used.
  ado::Recordset Search(const QString& sConnectionString, const QString& sSearchText,
                        const server::ModifiedRange& modified, bool bMatchCase, bool bSQLServer,
                        bool bUserRelationSearch, std::int16_t iSearchContext);
  // Every group of every level, by name.
  ado::Recordset GetAllGroups(const QString& sConnectionString);
};

}  // namespace TOVSRight
