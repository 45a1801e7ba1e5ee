// Mail text: RFC 5322 headers, RFC 2047 words for non-ASCII text, a base64 body part.
#include "platform/mail/mime.h"

#include <QUuid>

namespace mail {
namespace {

constexpr qsizetype kPlainHeaderMax = 70;  // keeps "Subject: " + text within 78 columns
constexpr qsizetype kWordBytes = 39;       // 52 base64 characters: 64 with the word's frame

bool isPlainAscii(const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
  }
  return true;
}

// Text that cannot stand in a header as it is: non-ASCII, long, or looking like an encoded word.
bool needsEncoding(const QString& clean) {
  return !isPlainAscii(clean) || clean.contains(QStringLiteral("=?")) || clean.size() > kPlainHeaderMax;
}

// UTF-8 bytes cut into pieces that end on character boundaries.
QList<QByteArray> utf8Pieces(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  QList<QByteArray> pieces;
  qsizetype start = 0;
  while (start < utf8.size()) {
    qsizetype end = std::min(start + kWordBytes, utf8.size());
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    pieces << utf8.mid(start, end - start);
    start = end;
  }
  return pieces;
}

QByteArray encodedWords(const QString& text) {
  QByteArrayList words;
  for (const QByteArray& piece : utf8Pieces(text)) words << "=?UTF-8?B?" + piece.toBase64() + "?=";
  return words.join("\r\n ");
}

// A display name: a quoted string when it is plain ASCII, else encoded words.
QByteArray displayName(const QString& name) {
  const QString clean = cleanHeaderText(name).trimmed();
  if (needsEncoding(clean)) return encodedWords(clean);
  QByteArray quoted = clean.toLatin1();
  quoted.replace("\\", "\\\\").replace("\"", "\\\"");
  return '"' + quoted + '"';
}

QByteArray mailbox(const Mailbox& m) {
  const QByteArray address = '<' + m.address.toLatin1() + '>';
  if (cleanHeaderText(m.name).trimmed().isEmpty()) return address;
  return displayName(m.name) + ' ' + address;
}

QByteArray addressList(const QStringList& addresses) {
  QByteArrayList items;
  for (const QString& a : addresses) items << a.toLatin1();
  return items.join(",\r\n ");
}

QByteArray messageId(const MimeMail& mail) {
  QString domain = QStringLiteral("localhost");
  if (mail.from) domain = mail.from->address.section(u'@', 1);
  return '<' + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + domain.toLatin1() + '>';
}

// Text parts have CRLF line ends whatever the caller used.
QByteArray canonicalLines(const QString& body) {
  QByteArray utf8 = body.toUtf8();
  utf8.replace("\r\n", "\n").replace('\r', '\n');
  return utf8.replace("\n", "\r\n");
}

QByteArray base64Lines(const QByteArray& data) {
  const QByteArray b64 = data.toBase64();
  QByteArray out;
  for (qsizetype i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + "\r\n";
  return out;
}

}  // namespace

QString cleanHeaderText(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029) c = u' ';
  }
  return out;
}

QByteArray encodeHeaderText(const QString& text) {
  const QString clean = cleanHeaderText(text);
  return needsEncoding(clean) ? encodedWords(clean) : clean.toLatin1();
}

QByteArray buildMime(const MimeMail& mail) {
  QByteArray h;
  h += "Date: " + mail.date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
  h += "Message-ID: " + messageId(mail) + "\r\n";
  if (mail.from) h += "From: " + mailbox(*mail.from) + "\r\n";
  h += "To: " + mail.to.toLatin1() + "\r\n";
  if (!mail.cc.isEmpty()) h += "Cc: " + addressList(mail.cc) + "\r\n";
  h += "Subject: " + encodeHeaderText(mail.subject) + "\r\n";
  h += "MIME-Version: 1.0\r\n";
  h += QByteArray("Content-Type: ") + (mail.html ? "text/html" : "text/plain") + "; charset=utf-8\r\n";
  h += "Content-Transfer-Encoding: base64\r\n";
  return h + "\r\n" + base64Lines(canonicalLines(mail.body));
}

}  // namespace mail
