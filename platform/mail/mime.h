// The text of one mail (headers and a single UTF-8 body part), built from checked values.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/mail/address.h"

namespace mail {

struct MimeMail {
  std::optional<Mailbox> from;  // none: the mail system fills in From
  QString to;                   // checked address
  QStringList cc;               // checked addresses
  QString subject;
  QString body;
  bool html = true;
  QDateTime date;
};

// CRLF line endings; the body is base64 so no line of data can end the message or a header.
QByteArray buildMime(const MimeMail& mail);

// Control characters (line breaks too) become spaces, so header text stays on its line.
QString cleanHeaderText(const QString& text);

// Header text for any language: as it stands when it is short printable ASCII, else RFC 2047
// encoded words (UTF-8, base64) folded onto continuation lines.
QByteArray encodeHeaderText(const QString& text);

}  // namespace mail
