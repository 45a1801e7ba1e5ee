// One request as the pages see it: the query and form fields in post order, multi-valued and
// looked up without regard to case; the path, the raw query string, the server name from the
// configured public address and the remote user that a trusted proxy named.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

namespace web {

// Named values in the order they came; a name may come more than once.
class Fields {
 public:
  void add(QString name, QString value) { fields_.emplace_back(std::move(name), std::move(value)); }
  void reserve(std::size_t n) { fields_.reserve(n); }
  // The first value of that name (letter case ignored); "" when there is none.
  QString value(QStringView name) const;
  QStringList values(QStringView name) const;
  bool contains(QStringView name) const;
  const std::vector<std::pair<QString, QString>>& all() const { return fields_; }
  bool isEmpty() const { return fields_.empty(); }

  // "a=1&b=x+y&c=%41": each name and value decoded once, "+" read as a space.
  static Fields parseUrlEncoded(QStringView text);

 private:
  std::vector<std::pair<QString, QString>> fields_;
};

// A file part of a multipart post: where its bytes lie in the request's body file.
struct UploadedPart {
  QString name;         // the form element
  QString fileName;     // as the browser sent it
  QString contentType;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

class Request {
 public:
  QString method;        // "GET", "POST", ...
  QString path;          // the path alone, decoded once (the classic "URL")
  QString queryString;   // as sent, still encoded
  Fields query;
  Fields form;           // urlencoded or multipart fields (not the files), in post order
  std::vector<UploadedPart> files;  // the file parts of a multipart post, in post order
  QString bodyFile;      // the temporary file that holds the body of an upload (gone after the request)
  // Why the multipart body of a registration post could not be read (cut off, a part without a
  // name, too many parts); such a post reaches the page with the fields read before it, so that
  // the page tells the user. Every other unreadable body is answered 400 by the host.
  QString bodyProblem;
  // A registration post larger than the site takes (SiteSettings::maxPostBytes): its declared
  // size. Its body was not read; it reaches the page as a GET, so that nothing of it is done.
  std::uint64_t refusedBodyBytes = 0;
  Fields headers;
  QString peerAddress;   // the connection's address, or the client's behind a trusted proxy
  QString serverName;    // from the configured public address, never from the Host header
  // The site's address as this request reached it ("http://127.0.0.1:8080"): behind a trusted
  // proxy its scheme and the Host it passes on, else the address and port the connection came in on.
  QString siteAddress;
  QString remoteUser;    // the trusted proxy's user header; empty for every other request
  bool secure = false;   // https at the proxy (X-Forwarded-Proto from a trusted proxy)

  bool isPost() const { return method.compare(u"POST", Qt::CaseInsensitive) == 0; }
  // The cookie of that name (exact, as cookies are), "" when absent.
  QString cookie(const QString& name) const;
};

}  // namespace web
