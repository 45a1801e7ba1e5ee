// Redirect checks and headers of a response.
#include "Source/Web/host/response.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>

namespace web {

// Keeps the state of one response: a page body, a raw or file body, a redirect target and headers.
// The setters that can refuse test their input before touching a member, so false leaves the
// response as it was. The page body lies in body_ or, once it came in pieces, in parts_, and
// bodyBytes() joins the pieces when one buffer is wanted.
bool Response::setFileBody(const QString& path) {
  if (path.isEmpty()) return false;
  auto f = std::make_shared<http::FileBody>();
  f->fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO is not waited on
  struct stat st{};
  if (f->fd < 0 || ::fstat(f->fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  f->size = static_cast<std::uint64_t>(st.st_size);
  body_.clear();
  parts_.clear();
  raw_.clear();
  hasRaw_ = true;
  file_ = std::move(f);
  return true;
}

const QByteArray& Response::bodyBytes() const {
  // Joins only once, as parts_ is emptied afterwards. body_ is empty while parts_ is not, so
  // appending keeps the page's order. This const call writes members, so two threads must not make
  // it on one response at once.
  if (!parts_.empty()) {
    qsizetype size = 0;
    for (const QByteArray& p : parts_) size += p.size();
    body_.reserve(size);
    for (const QByteArray& p : parts_) body_ += p;
    parts_.clear();
  }
  return body_;
}

bool Response::isViewerRelative(const QString& target) {
  // Browsers read "\" as "/", so "/\host" would lead to another host just as "//host" does.
  if (target.isEmpty() || target.contains(u'\\') || target.startsWith(u"//")) return false;
  for (QChar c : target)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  // A scheme before the first "/", "?" or "#" makes it an absolute address.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
  return !scheme.match(target).hasMatch();
}

bool Response::redirect(const QString& target, int status) {
  if (!isViewerRelative(target)) return false;
  status_ = status;
  location_ = target;
  body_.clear();
  return true;
}

bool Response::isStoredLinkTarget(const QString& url) {
  if (url.isEmpty() || url.size() > 2000) return false;
  for (QChar c : url)
    if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == u'\\') return false;
  // 7 is the length of "mailto:", so the bare scheme is refused.
  if (url.startsWith(u"mailto:", Qt::CaseInsensitive)) return url.size() > 7;
  static const QRegularExpression absolute(QStringLiteral("^(?i:https?|ftp)://[^/?#@]*[A-Za-z0-9]"));
  return absolute.match(url).hasMatch();
}

bool Response::redirectToStoredLink(const QString& url) {
  if (!isStoredLinkTarget(url)) return false;
  status_ = 302;
  location_ = url;
  body_.clear();
  return true;
}

void Response::setHeader(const QString& name, const QString& value) {
  // Set-Cookie is always appended, since each cookie needs a header of its own; other names keep
  // one entry with the latest value.
  for (auto& [n, v] : headers_)
    if (n.compare(name, Qt::CaseInsensitive) == 0 && name.compare(u"Set-Cookie", Qt::CaseInsensitive) != 0) {
      v = value;
      return;
    }
  headers_.emplace_back(name, value);
}

}  // namespace web
