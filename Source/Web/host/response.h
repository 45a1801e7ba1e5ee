// The response of one request: a buffered body that a page may clear and write again, a
// redirect, the status and the headers. Pages write only Html, so nothing reaches the body
// unescaped by mistake.
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "Source/Web/host/html.h"

namespace web {

class Response {
 public:
  void clear() { body_.clear(); }
  void write(const Html& html) { body_ += html.toUtf8(); }
  // A redirect (302, or 303 after a post) to an address of the viewer itself ("default.asp?..."
  // or "/..."). Any other target (another host, "//host", "javascript:") is refused with false
  // and nothing changes.
  bool redirect(const QString& target, int status = 302);
  // A redirect (302) to a hyperlink stored in a document row: an absolute http, https or ftp
  // address with a host, or a mailto: address, without spaces or control characters. Any
  // other target is refused with false and nothing changes. Never a value of the request.
  bool redirectToStoredLink(const QString& url);

  void setStatus(int status) { status_ = status; }
  int status() const { return status_; }
  void setContentType(const QString& type) { contentType_ = type; }
  const QString& contentType() const { return contentType_; }
  void setHeader(const QString& name, const QString& value);
  const std::vector<std::pair<QString, QString>>& headers() const { return headers_; }
  const QString& location() const { return location_; }
  QString body() const { return QString::fromUtf8(body_); }
  const QByteArray& bodyBytes() const { return body_; }  // UTF-8, as it is sent
  // A body that is not a page (a static file): sent as it is.
  void setRawBody(QByteArray bytes) { raw_ = std::move(bytes); hasRaw_ = true; }
  bool hasRawBody() const { return hasRaw_; }
  const QByteArray& rawBody() const { return raw_; }

  // Whether the address is one of the viewer's own (relative, no scheme, no "//").
  static bool isViewerRelative(const QString& target);
  // Whether the address is one redirectToStoredLink takes.
  static bool isStoredLinkTarget(const QString& url);

 private:
  int status_ = 200;
  QString contentType_ = QStringLiteral("text/html; charset=utf-8");
  QByteArray body_;
  QString location_;
  QByteArray raw_;
  bool hasRaw_ = false;
  std::vector<std::pair<QString, QString>> headers_;
};

}  // namespace web
