// The response of one request: a buffered body that a page may clear and write again, a
// redirect, the status and the headers. Pages write only Html, so nothing reaches the body
// unescaped by mistake.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "Source/Web/host/html.h"
#include "Source/Web/host/httpserver.h"

namespace web {

class Response {
 public:
  void clear() {
    body_.clear();
    parts_.clear();
    owners_.clear();
  }
  void write(const Html& html) {
    if (parts_.empty()) body_ += html.toUtf8();
    else parts_.push_back(html.toUtf8());
  }
  // A page in pieces, each sent as it is (none copied into one buffer); `owners` keeps those
  // that are views (Html::appendPieces), for as long as the response holds them.
  void writeParts(std::vector<QByteArray> parts, Html::Owners owners = {}) {
    std::erase_if(parts, [](const QByteArray& p) { return p.isEmpty(); });
    if (owners_.empty()) owners_ = std::move(owners);
    else owners_.insert(owners_.end(), std::make_move_iterator(owners.begin()), std::make_move_iterator(owners.end()));
    if (body_.isEmpty() && parts_.empty()) {
      parts_ = std::move(parts);
      return;
    }
    parts_.reserve(parts_.size() + parts.size() + 1);
    if (!body_.isEmpty()) parts_.push_back(std::exchange(body_, QByteArray()));
    for (QByteArray& p : parts) parts_.push_back(std::move(p));
  }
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
  QString body() const { return QString::fromUtf8(bodyBytes()); }
  const QByteArray& bodyBytes() const;  // UTF-8, as it is sent
  // The body's pieces in order, as they are sent.
  std::vector<QByteArray> bodyParts() const { return parts_.empty() ? std::vector<QByteArray>{body_} : parts_; }
  // The same, moved out of a response that is done: the pieces' shared counts are not touched
  // (a page holds a couple of hundred pieces that every thread shares). They are good for as
  // long as what takeOwners gives is held.
  std::vector<QByteArray> takeBodyParts() {
    if (!parts_.empty()) return std::exchange(parts_, {});
    std::vector<QByteArray> one;
    one.push_back(std::exchange(body_, QByteArray()));
    return one;
  }
  Html::Owners takeOwners() { return std::exchange(owners_, {}); }
  // A body that is not a page (a static file): sent as it is.
  void setRawBody(QByteArray bytes) {
    raw_ = std::move(bytes);
    hasRaw_ = true;
    file_.reset();
  }
  bool hasRawBody() const { return hasRaw_; }
  const QByteArray& rawBody() const { return raw_; }
  // A file sent as the body, from the disk in bounded pieces as the client takes it (never read
  // whole into memory). Opened here: a file removed or replaced afterwards is still sent as it
  // was. False, and nothing changed, when it is not a regular file that can be read.
  bool setFileBody(const QString& path);
  const std::shared_ptr<const http::FileBody>& fileBody() const { return file_; }

  // Whether the address is one of the viewer's own (relative, no scheme, no "//").
  static bool isViewerRelative(const QString& target);
  // Whether the address is one redirectToStoredLink takes.
  static bool isStoredLinkTarget(const QString& url);

 private:
  int status_ = 200;
  QString contentType_ = QStringLiteral("text/html; charset=utf-8");
  // The body: written whole into body_, or, once a page came in pieces, as parts_ (then
  // body_ is empty until bodyBytes() joins them).
  mutable QByteArray body_;
  mutable std::vector<QByteArray> parts_;
  Html::Owners owners_;  // what keeps the pieces of parts_ that are views
  QString location_;
  QByteArray raw_;
  bool hasRaw_ = false;
  std::shared_ptr<const http::FileBody> file_;
  std::vector<std::pair<QString, QString>> headers_;
};

}  // namespace web
