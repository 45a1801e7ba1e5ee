// Checking mail addresses before any of them reaches a header or an SMTP command.
#pragma once

#include <QString>
#include <QStringList>

namespace mail {

struct Mailbox {
  QString name;     // display name, may be empty
  QString address;  // a checked addr-spec: printable ASCII, one "@", no spaces or specials
};

// Empty when the address may be used as it stands; otherwise why not. Only surrounding
// spaces are forgiven: a line break anywhere refuses the address.
QString addressProblem(const QString& address);

// The address without surrounding spaces (what addressProblem accepted).
QString normalAddress(const QString& address);

// "address", "Name <address>" or "\"Name\" <address>"; problem is set when the address fails.
Mailbox parseMailbox(const QString& text, QString* problem);

// Every address of entries that may each hold several, split at ";" and ",".
QStringList splitAddresses(const QStringList& entries);

}  // namespace mail
