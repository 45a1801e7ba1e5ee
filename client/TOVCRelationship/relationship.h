// TOVCRelationship.Relationship: one kind of relation of an object type, with the TOVSRelationship
// server object it holds for its life (given the session's data connection when it was made):
// lists of the related objects and the candidates, and the updates that write the chosen set.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <vector>

#include "client/common/values.h"
#include "platform/ado/recordset.h"
#include "platform/com/object.h"
#include "server/TOVSRelationship/relationship.h"
#include "server/common/notify.h"

namespace TOVCRelationship {

inline constexpr const char* kComponent = "TOVCRelationship";

class Relationship : public com::Object {
  Q_OBJECT
  Q_PROPERTY(QString Key MEMBER Key)
  Q_PROPERTY(QString CurrentUserId READ CurrentUserId)
  Q_PROPERTY(QString CurrentUserName READ CurrentUserName)
  Q_PROPERTY(std::int16_t ObjectType READ ObjectType)
  Q_PROPERTY(std::int16_t Image MEMBER Image)
  Q_PROPERTY(bool TreeView MEMBER TreeView)
  Q_PROPERTY(QString Caption MEMBER Caption)
  Q_PROPERTY(QString Description MEMBER Description)
  Q_PROPERTY(bool Visible MEMBER Visible)
  Q_PROPERTY(bool Enabled MEMBER Enabled)
  Q_PROPERTY(std::uint8_t Order MEMBER Order)
  Q_PROPERTY(std::int32_t SeqNumber MEMBER SeqNumber)
  Q_PROPERTY(QString ClearRelationsSQL MEMBER ClearRelationsSQL)
  Q_PROPERTY(QString ViewFolderRelationsSQL MEMBER ViewFolderRelationsSQL)
  Q_PROPERTY(QString ViewRelationsSQL MEMBER ViewRelationsSQL)
  Q_PROPERTY(QString ViewRelationsTable MEMBER ViewRelationsTable)
  Q_PROPERTY(QString ProgId MEMBER ProgId)
  Q_PROPERTY(QString ViewOthersSQL MEMBER ViewOthersSQL)

 public:
  using NumberList = TOVSRelationship::NumberList;

  explicit Relationship(com::Session& session, QObject* parent = nullptr);

  QString Key;
  std::int16_t Image = 0;
  bool TreeView = false;
  QString Caption;
  QString Description;
  bool Visible = false;
  bool Enabled = false;
  std::uint8_t Order = 0;
  std::int32_t SeqNumber = 0;
  QString ClearRelationsSQL;
  QString ViewFolderRelationsSQL;
  QString ViewRelationsSQL;
  QString ViewRelationsTable;
  QString ProgId;
  QString ViewOthersSQL;

  QString CurrentUserId() const { return values().currentUserId(); }
  QString CurrentUserName() const { return values().currentUserName(); }
  std::int16_t ObjectType() const { return 0; }

  // The related objects, the candidates and the candidates of one folder, each re-queried once.
  Q_INVOKABLE ado::Recordset ViewRelations(std::int32_t lObjectNumber) { return viewBy(lObjectNumber, ViewRelationsSQL); }
  Q_INVOKABLE ado::Recordset ViewOthers(std::int32_t lObjectNumber) { return viewBy(lObjectNumber, ViewOthersSQL); }
  Q_INVOKABLE ado::Recordset ViewFolders(std::int32_t lFolderNumber) { return viewBy(lFolderNumber, ViewFolderRelationsSQL); }

  // The updates pass every error on unchanged, but UpdateUserRelations, whose own codes (1025:
  // an administrators' group without a user) come with their texts.
  void UpdateApprovers(QObject* o, const NumberList& lSeqNumbers, std::int32_t lSystemApprover);
  void UpdateFields(QObject* o, const NumberList& lSeqNumbers, const std::vector<bool>& bShowInViewer);
  void UpdateRelations(QObject* o, const NumberList& lSeqNumbers);
  // Without bRequiredReading the old list and the mail settings are not used and no mail goes.
  void UpdateDocumentRelations(QObject* o, const NumberList& lSeqNumbers, const NumberList& lOldSeqNumbers,
                               bool bRequiredReading, bool bMailReaders, bool bNotifyReaders,
                               const server::MailSettings& mail = {});
  void UpdateHandbookUserRelations(QObject* o, const NumberList& lSeqNumbers, const NumberList& lOldSeqNumbers,
                                   bool bMailReaders, bool bNotifyReaders, const server::MailSettings& mail = {});
  void UpdateUserRelations(QObject* o, const NumberList& lSeqNumbers);

  // The same updates called by name: the arrays come as lists of numbers and of Booleans.
  Q_INVOKABLE void UpdateApprovers(QObject* o, const QVariantList& lSeqNumbers, std::int32_t lSystemApprover);
  Q_INVOKABLE void UpdateFields(QObject* o, const QVariantList& lSeqNumbers, const QVariantList& bShowInViewer);
  Q_INVOKABLE void UpdateRelations(QObject* o, const QVariantList& lSeqNumbers);
  // The mail settings come as separate values, in the order of the members above.
  Q_INVOKABLE void UpdateDocumentRelations(QObject* o, const QVariantList& lSeqNumbers, const QVariantList& lOldSeqNumbers,
                                           bool bRequiredReading, bool bMailReaders, bool bNotifyReaders,
                                           std::uint8_t bMailSystem, const QString& sProfileName,
                                           const QString& sProfilePassword, const QString& sIPAddress,
                                           std::int32_t iPort, const QString& sFrom, bool bSMTPUseSSL,
                                           bool bSMTPAuthentication, const QString& sSMTPUserName,
                                           const QString& sSMTPUserPassword);
  Q_INVOKABLE void UpdateHandbookUserRelations(QObject* o, const QVariantList& lSeqNumbers,
                                               const QVariantList& lOldSeqNumbers, bool bMailReaders, bool bNotifyReaders,
                                               std::uint8_t bMailSystem, const QString& sProfileName,
                                               const QString& sProfilePassword, const QString& sIPAddress,
                                               std::int32_t iPort, const QString& sFrom, bool bSMTPUseSSL,
                                               bool bSMTPAuthentication, const QString& sSMTPUserName,
                                               const QString& sSMTPUserPassword);
  Q_INVOKABLE void UpdateUserRelations(QObject* o, const QVariantList& lSeqNumbers);

 private:
  client::ClientValues values() const { return client::ClientValues(session(), QString::fromLatin1(kComponent)); }
  ado::Recordset viewBy(std::int32_t number, const QString& query);

  TOVSRelationship::Relationship server_;
};

}  // namespace TOVCRelationship
