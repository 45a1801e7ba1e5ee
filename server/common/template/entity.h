// The entity class of a server component: one record read, saved optimistically and deleted.
// A component supplies its EntitySpec (P::entity()) and may add save steps through optional
// static hooks of its policy:
//   static void beforeSave(QObject* o);                            refusals before the row is read
//   static bool copyItem(SaveContext& ctx, const BagItem& item);   true: the item is handled
//   static void afterStamps(SaveContext& ctx);                     the component's own columns
//
// The contract of `o`:
//   Save    reads SeqNumber, Modified, the connection member the policy names, TOVProperties
//           (the column items); writes SeqNumber (insert), Created (insert) and the bag's Modified,
//           ModifiedBy and CreatedBy (insert)
//   Delete  reads SeqNumber
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/ado/recordset.h"
#include "server/common/template/deletes.h"
#include "server/common/template/rows.h"
#include "server/common/template/save.h"

namespace server {

struct EntitySpec {
  QString table;                                                  // e.g. "TOVRole"
  QString connectionMember = QStringLiteral("ConnectionString");  // where the saves find the database
  QStringList deleteStatements;                                   // each with one `?`: the record number
  QStringList skipItems;                                          // bag items that are never copied
  QStringList secret;                                             // columns that never leave the server
};

namespace entity {
// The row of lSeqNumber: disconnected (secret columns blanked) or connected for a save.
ado::Recordset getRecordset(const EntitySpec& spec, std::int32_t lSeqNumber, const QString& cs, bool bDisconnect);
// The connected row that a save of o writes.
ado::Recordset rowForSave(const EntitySpec& spec, QObject* o);
// The save of the policy's table with its steps (see above).
void save(const EntitySpec& spec, QObject* o, const Actor& actor,
          const std::function<bool(SaveContext&, const BagItem&)>& copyItem,
          const std::function<void(SaveContext&)>& afterStamps);
}  // namespace entity

template <class P>
class Entity {
 public:
  ado::Recordset GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect = true) {
    return entity::getRecordset(P::entity(), lSeqNumber, sConnectionString, bDisconnect);
  }

  // The stamps and the log name the acting user (actor.h): the session's, which the arguments
  // must not contradict.
  void Save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName) {
    const Actor actor = server::actor(o, lCUser, sCUserId, sCUserName);
    if constexpr (requires { P::beforeSave(o); }) P::beforeSave(o);
    std::function<bool(SaveContext&, const BagItem&)> copyItem;
    std::function<void(SaveContext&)> afterStamps;
    if constexpr (requires(SaveContext & x, const BagItem& i) { P::copyItem(x, i); }) copyItem = &P::copyItem;
    if constexpr (requires(SaveContext & x) { P::afterStamps(x); }) afterStamps = &P::afterStamps;
    entity::save(P::entity(), o, actor, copyItem, afterStamps);
  }

  void Delete(QObject* o, const QString& sConnectionString) {
    deleteEntity(o, sConnectionString, P::entity().deleteStatements);
  }
};

}  // namespace server
