// TOVSRelationship.Relationship: one relation of one object (the owner): its related rows through
// the relation's named queries, the seven updates that rewrite them as the relationship editor
// saved them, and the definition row's caption. Each update runs in one transaction, so a
// failure leaves the old relation whole; reader notices go out after the commit.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/com/session.h"
#include "server/common/notify.h"
#include "platform/ado/recordset.h"

namespace TOVSRelationship {


// The editor's lists: element i at index i - 1. Elements of 0 or below are no entries (an empty
// list is one 0); the others are record numbers of the related objects.
using NumberList = std::vector<std::int32_t>;

class Relationship : public QObject {
  Q_OBJECT
 public:
  // The session is the one the user look-up (TOVCUser.Application) is created in.
  explicit Relationship(com::Session& session) : session_(&session) {}

  // The data database (or, for GetRecordset and Save, the database of TOVRelationship).
  void setConnectionString(const QString& s) { connectionString_ = s; }

  // The rows of the named query sSQL for the owner lObjectNumber (its parameter Number); the
  // query without the parameter when the parameter is refused (ado::err::InvalidArgument); every
  // other error reaches the caller. A name the registry of named queries does not know is
  // refused. Connected.
  ado::Recordset View(std::int32_t lObjectNumber, const QString& sSQL);
  ado::Recordset ViewWithParameter(std::int32_t lObjectNumber, const QString& sSQL);
  ado::Recordset ViewWithoutParameter(std::int32_t lObjectNumber, const QString& sSQL);

  // The TOVRelationship row of lSeqNumber, connected (empty when there is none).
  ado::Recordset GetRecordset(std::int32_t lSeqNumber);
  // Writes o.Caption into the row of o.SeqNumber (a new row when it is 0) and stamps o.Modified.
  // Raises 55 when the row is gone and 56 when its Modified differs from o's; nothing is written.
  void Save(QObject* o);
  // The TOVUser row of lSeqNumber without its password, or an empty recordset.
  ado::Recordset FindUserRecordset(std::int32_t lSeqNumber, const QString& sConnectionstring);

  // --- The relation updates. sClearSQL names the query that deletes the owner's relation rows,
  // sViewTable the query whose rows are the relation rows; both are checked against the registry
  // before anything is written. Each ends with an operation-log entry 17 for o. ---

  // The readers of a handbook: appends the new readers, removes the removed ones and the reading
  // marks they no longer reach through another handbook; mails (op 31) and network-notifies
  // (op 30) each new reader. Every new reader must be a user.
  void UpdateHandbookUserRelations(QObject* o, const NumberList& lSeqNumbers, const NumberList& lOldSeqNumbers,
                                   const QString& sClearSQL, const QString& sViewTable, const QString& sUserId,
                                   const QString& sUserName, bool bMailReaders, bool bNotifyReaders,
                                   const server::MailSettings& mail = {});
  // The documents of a handbook, at their list positions.
  void UpdateDocumentRelations(QObject* o, const NumberList& lSeqNumbers, const QString& sClearSQL,
                               const QString& sViewTable, const QString& sUserId, const QString& sUserName);
  // The same under required reading: removes the reading marks of removed documents that the
  // readers no longer reach through another handbook, and notifies every reader once (op 30)
  // when documents were added.
  void UpdateDocumentRelationsRequiredReading(QObject* o, const NumberList& lSeqNumbers,
                                              const NumberList& lOldSeqNumbers, const QString& sClearSQL,
                                              const QString& sViewTable, const QString& sUserId,
                                              const QString& sUserName, bool bMailReaders, bool bNotifyReaders,
                                              const server::MailSettings& mail = {});
  // The members of a user group; an administrators' group keeps at least one (error 1025).
  void UpdateUserRelations(QObject* o, const NumberList& lSeqNumbers, const QString& sClearSQL,
                           const QString& sViewTable, const QString& sUserId, const QString& sUserName);
  // The approvers of an object (owner, user, system approver flag by position).
  void UpdateApprovers(QObject* o, const NumberList& lSeqNumbers, const QString& sClearSQL, const QString& sViewTable,
                       std::int32_t lSystemApprover);
  // Any other relation of two record numbers (owner, related by position).
  void UpdateRelations(QObject* o, const NumberList& lSeqNumbers, const QString& sClearSQL, const QString& sViewTable);
  // The fields of an object with their show-in-viewer marks (owner, field, mark by position);
  // bShowInViewer has an element for each of lSeqNumbers.
  void UpdateFields(QObject* o, const NumberList& lSeqNumbers, const QString& sClearSQL, const QString& sViewTable,
                    const std::vector<bool>& bShowInViewer);

 private:
  com::Session* session_;
  QString connectionString_;
};

}  // namespace TOVSRelationship
