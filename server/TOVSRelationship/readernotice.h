// The notices to the readers of a handbook: the users are looked up through the user component
// (created by its ProgID, so that this server links no client library) before anything is
// written, and told after the commit by network message and mail, as the caller asks.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "platform/com/session.h"
#include "server/TOVSRelationship/relationrows.h"
#include "server/common/notify.h"

namespace TOVSRelationship {

// What the caller asked for: a network message, a mail with the operation code mailOperation,
// and the mail settings.
struct ReaderNotice {
  bool bMailReaders = false;
  bool bNotifyReaders = false;
  std::int32_t mailOperation = 0;
  server::MailSettings mail;
  bool wanted() const { return bMailReaders || bNotifyReaders; }
};

// The handbook's text with the reader's name in it: "%1. " ends its line, then every "%1" is the
// name (HTML-escaped when the text is HTML).
QString noticeText(const QString& notificationString, const QString& userName);

// The users a notice goes to, found by record number through TOVCUser.Application.FindUser.
class Readers {
 public:
  // Looks every reader up; refuses (error 5) a number without a user, before anything is sent.
  Readers(com::Session& session, const QString& connectionString, const Numbers& readers);
  ~Readers();
  Readers(const Readers&) = delete;
  Readers& operator=(const Readers&) = delete;

  // One notice to each reader, about the owner o (its NotificationString and its log).
  void notifyAll(QObject* o, const ReaderNotice& notice) const;

 private:
  std::unique_ptr<QObject> application_;
  std::vector<QObject*> users_;
  std::vector<std::unique_ptr<QObject>> owned_;
};

}  // namespace TOVSRelationship
