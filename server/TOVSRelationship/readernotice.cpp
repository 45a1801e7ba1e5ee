// Looking up and notifying the readers of a handbook.
#include "server/TOVSRelationship/readernotice.h"

#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"

namespace TOVSRelationship {
namespace {

// Finds the user object of each reader and sends each a personal text by network message, by mail
// or both. The Readers constructor does all lookups, so an unknown number stops the work before
// notifyAll can send anything. notifyAll reads the text from the owner once, and noticeText fills
// in each name.
constexpr std::int32_t kNetNoticeOperation = 30;

}  // namespace

QString noticeText(const QString& notificationString, const QString& userName) {
  QString text = notificationString;
  // Must run before the names go in, while "%1" can still be found. With the name Ann, "%1. Please
  // read" becomes "Ann.", a line break and "Please read".
  text.replace(QStringLiteral("%1. "), QStringLiteral("%1.\r\n"), Qt::CaseSensitive);
  const bool html = text.contains(QStringLiteral("<HTML>"), Qt::CaseSensitive);
  return text.replace(QStringLiteral("%1"), html ? userName.toHtmlEscaped() : userName, Qt::CaseSensitive);
}

Readers::Readers(com::Session& session, const QString& connectionString, const Numbers& readers) {
  if (readers.empty()) return;
  // Created only when there are readers; with an empty list notifyAll has no one to go through.
  application_ = com::create(QStringLiteral("TOVCUser.Application"), session);
  server::setProp(application_.get(), u"ConnectionString", connectionString);
  for (const std::int32_t number : readers) {
    QObject* user = com::toObject(com::call(application_.get(), u"FindUser", {number}));
    if (!user) server::code::raise(server::code::InvalidValue, QStringLiteral("There is no user with the record number %1").arg(number));
    // A new object without an owner of its own is ours to release.
    if (!user->parent()) owned_.emplace_back(user);
    // users_ keeps list order and does not own; objects without a parent are released through
    // owned_.
    users_.push_back(user);
  }
}

// Members go in reverse order of declaration, so the owned users are released before the
// application that found them.
Readers::~Readers() = default;

void Readers::notifyAll(QObject* o, const ReaderNotice& notice) const {
  if (!notice.wanted()) return;
  const QString notificationString = server::textProp(o, u"NotificationString");
  for (QObject* user : users_) {
    const QString text = noticeText(notificationString, com::textOf(server::prop(user, u"Name")));
    if (notice.bNotifyReaders) server::gprocNotifyByNetMessage(user, kNetNoticeOperation, o, text);
    if (notice.bMailReaders) server::gprocSendNotificationMail(user, notice.mail, notice.mailOperation, o, text, QString());
  }
}

}  // namespace TOVSRelationship
