// What the send loop asks of a transport: hand over one finished mail.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mail {

struct Delivery {
  QString from;     // envelope sender (checked), may be empty for the local mail system
  QStringList to;   // envelope recipients (checked): the recipient and the copies
  QByteArray data;  // the whole mail, CRLF line ends
};

struct DeliveryResult {
  bool delivered = false;
  QString reason;
  // The failure would repeat for every further recipient (no connection, log-on refused,
  // time-out): the send loop does not try them.
  bool affectsAll = false;
};

class Transport {
 public:
  virtual ~Transport() = default;
  virtual DeliveryResult deliver(const Delivery& delivery) = 0;
};

}  // namespace mail
