// Address checks: strict enough that nothing read from data can add a header or a recipient.
#include "platform/mail/address.h"

#include <QRegularExpression>

namespace mail {
namespace {

// Removes only U+0020. A tab or line break at either end stays in the string, so characterProblem
// still sees it and refuses the address.
QString trimSpaces(const QString& s) {
  qsizetype begin = 0, end = s.size();
  while (begin < end && s[begin] == u' ') ++begin;
  while (end > begin && s[end - 1] == u' ') --end;
  return s.mid(begin, end - begin);
}

// Characters that have a meaning in a header's address list, or split a command.
bool isSpecial(QChar c) { return QStringView(u"<>()[]\\,;:\" ").contains(c); }

// The first offending character decides the reason. Line breaks are tested before the general
// control range, which includes them, so that they get their own wording.
QString characterProblem(const QString& a) {
  for (QChar c : a) {
    if (c == u'\r' || c == u'\n') return QStringLiteral("the address contains a line break");
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
      return QStringLiteral("the address contains a control character");
    if (c.unicode() > 0x7e) return QStringLiteral("the address contains a character other than plain ASCII");
    // The space also arrives here, because the range tests above let 0x20 through; after trimming
    // it can only be an inner one.
    if (isSpecial(c)) return QStringLiteral("the address contains \"%1\"").arg(c);
  }
  return {};
}

QString domainProblem(const QString& domain) {
  if (domain.isEmpty()) return QStringLiteral("the address has nothing after \"@\"");
  // Each of these would leave an empty label, as in "a@b..c". A domain without a dot, such as
  // "a@localhost", passes.
  if (domain.startsWith(u'.') || domain.endsWith(u'.') || domain.contains(QStringLiteral("..")))
    return QStringLiteral("the address has a malformed domain");
  return {};
}

}  // namespace

// addressProblem trims through this same function, so a caller that uses its result gets exactly
// the text that was checked.
QString normalAddress(const QString& address) { return trimSpaces(address); }

QString addressProblem(const QString& address) {
  const QString a = normalAddress(address);
  if (a.isEmpty()) return QStringLiteral("no address");
  // Measured after trimming, so surrounding spaces do not count towards the limit.
  if (a.size() > 254) return QStringLiteral("the address is longer than 254 characters");
  if (QString p = characterProblem(a); !p.isEmpty()) return p;
  const qsizetype at = a.indexOf(u'@');
  if (at < 0) return QStringLiteral("the address has no \"@\"");
  if (a.indexOf(u'@', at + 1) >= 0) return QStringLiteral("the address has more than one \"@\"");
  if (at == 0) return QStringLiteral("the address has nothing before \"@\"");
  return domainProblem(a.mid(at + 1));
}

// The caller must pass a valid problem pointer: it is written on every call and is empty on
// success. The address is filled in even when it fails, so problem has to be looked at first.
Mailbox parseMailbox(const QString& text, QString* problem) {
  const QString t = trimSpaces(text);
  Mailbox m;
  const qsizetype open = t.lastIndexOf(u'<');
  if (t.endsWith(u'>') && open >= 0) {
    m.address = t.mid(open + 1, t.size() - open - 2);
    m.name = trimSpaces(t.left(open));
    if (m.name.size() >= 2 && m.name.startsWith(u'"') && m.name.endsWith(u'"'))
      m.name = m.name.mid(1, m.name.size() - 2);
  } else {
    m.address = t;
  }
  m.address = normalAddress(m.address);
  *problem = addressProblem(m.address);
  return m;
}

QStringList splitAddresses(const QStringList& entries) {
  QStringList out;
  for (const QString& entry : entries) {
    for (const QString& part : entry.split(QRegularExpression(QStringLiteral("[;,]")))) {
      if (!normalAddress(part).isEmpty()) out << part;
    }
  }
  return out;
}

}  // namespace mail
