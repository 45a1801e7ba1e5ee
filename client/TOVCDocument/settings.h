// The document component's own log-in values (approval and mail settings, debug switch and
// version text), kept in the session beside the common ones under their design names.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

#include "client/common/values.h"

namespace TOVCDocument {

inline constexpr const char* kComponent = "TOVCDocument";

class Settings {
 public:
  explicit Settings(com::Session& session) : v_(session, QString::fromLatin1(kComponent)) {}

  const client::ClientValues& values() const { return v_; }

  bool flag(const char* name) const { return v_.extra(QString::fromLatin1(name)).toBool(); }
  void setFlag(const char* name, bool b) const { v_.setExtra(QString::fromLatin1(name), b); }
  QString text(const char* name) const { return v_.extra(QString::fromLatin1(name)).toString(); }
  void setText(const char* name, const QString& s) const { v_.setExtra(QString::fromLatin1(name), s); }
  std::int32_t number(const char* name, std::int32_t dflt = 0) const {
    const QVariant x = v_.extra(QString::fromLatin1(name));
    return x.isValid() ? x.toInt() : dflt;
  }
  void setNumber(const char* name, std::int32_t n) const { v_.setExtra(QString::fromLatin1(name), n); }

  // The mail settings that the data server's notices take, passwords included (they go to the
  // server's mail call and nowhere else).
  struct Mail {
    std::uint8_t system = 0;
    QString profileName, profilePassword, ipAddress, from;
    std::int32_t port = 25;
    bool smtpAuthentication = false, smtpUseSsl = false;
    QString smtpUserName, smtpUserPassword;
  };
  Mail mail() const {
    return {static_cast<std::uint8_t>(number("MailSystem")), text("ProfileName"), text("ProfilePassword"),
            text("IPAddress"),  text("From"),  number("Port", 25),
            flag("SMTPAuthentication"), flag("SMTPUseSSL"), text("SMTPUserName"), text("SMTPUserPassword")};
  }

 private:
  client::ClientValues v_;
};

}  // namespace TOVCDocument
