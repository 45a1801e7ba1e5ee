// TOVSDocument.Comment: one comment row: saved with its author or responder and the day, with
// the notice it may send once stored; deleted; read; and the folder lookups of its notice.
#include "server/TOVSDocument/comment.h"

#include <QSet>

#include "platform/com/registry.h"
#include "server/TOVSDocument/commentnotice.h"
#include "server/TOVSDocument/commentquery.h"
#include "server/TOVSDocument/folderlookup.h"
#include "server/TOVSDocument/noticemail.h"
#include "server/TOVSDocument/saveunchecked.h"
#include "server/common/actor.h"
#include "server/common/clientobject.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"
#include "server/common/transaction.h"

namespace TOVSDocument {

COM_REGISTER_CLASS("TOVSDocument.Comment", Comment);

namespace {

constexpr std::int32_t kCommentDeleted = 16;

// Display values of the bag, never columns.
bool isDisplayName(const QString& name) {
  static const QSet<QString> names = {QStringLiteral("commentuserid"), QStringLiteral("commentusername"),
                                      QStringLiteral("responserid"),   QStringLiteral("responsername"),
                                      QStringLiteral("commentuseridname"), QStringLiteral("responseridname")};
  return names.contains(name.toLower());
}

// What a save found changed, read before the row's values are overwritten.
struct Changes {
  bool comment = false;
  bool response = false;
};

// The text counts as changed when stored and new value both hold one and they differ; a first
// response also counts when nothing was stored and a text is given.
void noteChange(const QString& name, const com::Variant& stored, const com::Variant& value, Changes& c) {
  const bool storedBlank = com::isEmpty(stored) || com::isNull(stored);
  const bool valueBlank = com::isEmpty(value) || com::isNull(value);
  const bool differ = !storedBlank && !valueBlank && com::textOf(stored) != com::textOf(value);
  if (name.compare(u"Comment", Qt::CaseInsensitive) == 0) c.comment = c.comment || differ;
  if (name.compare(u"Response", Qt::CaseInsensitive) == 0)
    c.response = c.response || differ || (storedBlank && !com::textOf(value).isEmpty());
}

Changes copyBag(const QObject* o, ado::Recordset& rs) {
  Changes changes;
  const server::Bag bag(o);
  for (int i = 1; i <= bag.count(); ++i) {
    const server::BagItem item = bag.at(i);
    if (!item.isColumn() || isDisplayName(item.name)) continue;
    const com::Variant value = server::Bag::value(item);
    noteChange(item.name, rs.value(item.name), value, changes);
    rs.setValue(item.name, value);
  }
  return changes;
}

// One value into the row and into o's bag.
void stamp(const QObject* o, ado::Recordset& rs, const QString& column, const com::Variant& v) {
  rs.setValue(column, v);
  server::Bag(o).setValue(column, v);
}

}  // namespace

void Comment::Delete(QObject* o, const QString& sConnectionString) {
  const std::int32_t n = server::longProp(o, u"SeqNumber");
  server::inTransaction(sConnectionString, [n](ado::Connection& c) {
    c.Execute(QStringLiteral("DELETE FROM TOVDocumentComment WHERE SeqNumber = ?"), {n});
  });
  server::gprocLogOperation(o, kCommentDeleted, 1, QString());
}

void Comment::SaveComment(QObject* o, std::int32_t lCUser, const QString& /*sCUserId*/, const QString& /*sCUserName*/,
                          bool bNotifyWhenCommentAdded, bool bNotifyWhenResponseAdded, std::uint8_t bMailSystem,
                          const QString& sProfileName, const QString& sProfilePassword, const QString& sIPAddress,
                          std::int32_t iPort, const QString& sFrom, bool bSMTPAuthentication,
                          const QString& sSMPTUserName, const QString& sSMPTUserPassword, bool bSMTPUseSSL) {
  const std::int32_t user = server::actingUserNumber(o, lCUser);
  Changes changed;
  const auto write = [&](ado::Recordset& rs, bool isNew) {
    changed = copyBag(o, rs);
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    if (isNew || changed.comment) stamp(o, rs, QStringLiteral("TOVUser"), user);
    if (changed.comment) stamp(o, rs, QStringLiteral("CommentDate"), today);
    if (changed.response) {
      stamp(o, rs, QStringLiteral("ResponseDate"), today);
      stamp(o, rs, QStringLiteral("Responser"), user);
    }
  };
  // At most one notice, and only about a comment that is stored: a new comment, or a new
  // response to a comment whose text stayed as it was.
  const auto notify = [&](bool isNew) {
    const bool ofComment = isNew && bNotifyWhenCommentAdded;
    const bool ofResponse = !isNew && !changed.comment && changed.response && bNotifyWhenResponseAdded;
    if (!ofComment && !ofResponse) return;
    mprocMailCommentNotice(o,
                           mailSettings(bMailSystem, sProfileName, sProfilePassword, sIPAddress, iPort, sFrom,
                                        bSMTPAuthentication, sSMPTUserName, sSMPTUserPassword, bSMTPUseSSL),
                           ofComment);
  };
  saveUnchecked(o, QStringLiteral("TOVDocumentComment"), write, notify);
}

ado::Recordset Comment::GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect) {
  return server::open(bDisconnect ? server::Kind::ReadRow : server::Kind::UpdateRow,
                      commentRowsSql(sConnectionString, "SeqNumber"), {lSeqNumber}, sConnectionString);
}

QString Comment::FolderPath(const QString& sConnectionString, std::int32_t lSeqNumber) {
  return folderPathOf(sConnectionString, lSeqNumber);
}

QString Comment::FolderName(const QString& sConnectionString, std::int32_t lSeqNumber) {
  return folderNameOf(sConnectionString, lSeqNumber);
}

}  // namespace TOVSDocument
