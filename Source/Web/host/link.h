// Viewer links of the shape default.asp?WCI=<item>&WCE=<event>&WP=...: every value is
// percent-encoded, so a space, "&" or "#" in a value cannot end it or start another parameter.
#pragma once

#include <QString>

namespace web {

class Link {
 public:
  // "default.asp?WCI=<item>&WCE=<event>", both encoded.
  Link(const QString& item, const QString& event);

  // Appends "&<name>=<value>", the value encoded.
  Link& add(const QString& name, const QString& value);
  Link& add(const QString& name, qint64 value);
  // Appends parameters the builders wrote already ("&MOD=21&WP=DL"), as they stand.
  Link& append(const QString& encodedParameters);

  QString toString() const { return s_; }

  // One parameter "&<name>=<value>" with the value encoded.
  static QString param(const QString& name, const QString& value);
  // Percent-encoding of UTF-8: every byte but the unreserved A-Z a-z 0-9 - . _ ~ is written %XX.
  static QString encode(const QString& value);
  // The reverse, "+" read as a space as forms send it; a malformed escape stays as it is.
  static QString decode(const QString& value);

 private:
  QString s_;
};

}  // namespace web
