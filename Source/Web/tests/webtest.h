// What the web viewer's HTTP tests share: a fixture installation with its configuration, a
// tovweb process started on a free loopback port over it, a small browser-like client that
// keeps its session cookie, and reading pages through the HTML parser.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "Source/Web/host/webclass.h"
#include "platform/html/document.h"
#include "platform/testing/fixtures.h"

namespace webtest {

// A request context's session control for pages tested in process, without a session store.
class NoSession : public web::Context::Control {
 public:
  qint32 number() const override { return 1; }
  QString csrfToken() override { return {}; }
  void renew() override {}
  void end() override {}
  bool expired() const override { return false; }
  bool throttled(const QString&) const override { return false; }
  void failed(const QString&) override {}
};

// An installation laid out in a temporary folder (system databases, the data database
// "Standard" on SQLite, Admin with the password "Admin") and its configuration "Standard" in
// its own settings folder, with the values given.
class Installation {
 public:
  explicit Installation(const QMap<QString, QString>& values = {});
  const QString& prefix() const { return prefix_; }
  const QString& settingsDir() const { return settingsDir_; }
  void setValue(const QString& name, const QString& value) const;
  QString dataConnectionString() const;
  QString applicationsConnectionString() const;
  // Adds a user who belongs to the first user group; returns the record number.
  int addUser(const QString& id, const QString& name, const QString& password, const QString& networkAccount = {}) const;

 private:
  fixture::TempDir dir_;
  QString prefix_;
  QString settingsDir_;
};

// tovweb on 127.0.0.1 and a free port, serving the installation until the object goes.
class Server {
 public:
  // `resources`: another resources folder than the source tree's (changed templates).
  explicit Server(const Installation& inst, const QStringList& extraArgs = {}, const QString& resources = {});
  ~Server();
  bool started() const { return port_ > 0; }
  int port() const { return port_; }
  int pid() const { return pid_; }
  // The process's resident memory in kB (VmRSS of /proc/<pid>/status); 0 when it is gone.
  long residentKb() const;
  // What the process wrote before it ended (for a start that must fail) and its exit code.
  static std::pair<int, QString> runToEnd(const Installation& inst, const QStringList& args);

 private:
  int pid_ = -1;
  int port_ = 0;
};

struct Reply {
  int status = 0;
  QString body;
  QMap<QString, QString> headers;  // lower-case names; Set-Cookie as sent
  QString redirectedFrom;          // the Location that was followed to this page, if any
  std::shared_ptr<html::Document> page() const;
};

// A visitor: its cookie and the last form token it was given.
class Visitor {
 public:
  explicit Visitor(int port) : port_(port) {}
  Reply get(const QString& target, const QMap<QString, QString>& headers = {});
  Reply post(const QString& target, const QString& urlEncodedBody, const QMap<QString, QString>& headers = {});
  // Posts a multipart/form-data body (built with that boundary) as a browser posts a form with files.
  Reply postMultipart(const QString& target, const QByteArray& body, const QString& boundary);
  // Opens the log-on page and posts the form with the token it carries.
  Reply logOn(const QString& userId, const QString& password, const QString& database = QStringLiteral("Standard"));
  // Posts the menu's log-off form (with the token of the last page) to the Offline page `page`.
  Reply logOff(const QString& page = QStringLiteral("LP"));
  const QString& cookie() const { return cookie_; }
  void setCookie(const QString& c) { cookie_ = c; }
  const QString& token() const { return token_; }
  // Whether a 302 or 303 is followed with a GET, as a browser does (on by default).
  bool follow = true;

 private:
  Reply send(bool post, const QString& target, const QString& body, const QMap<QString, QString>& headers);
  Reply send(bool post, const QString& target, const std::string& body, const char* contentType,
             const QMap<QString, QString>& headers);
  int port_;
  QString cookie_;  // "TOVSID=..."
  QString token_;
  int hops_ = 0;
};

// The elements of the page with that tag (upper case) and, when given, that attribute value.
std::vector<html::Node> elements(const std::shared_ptr<html::Document>& doc, const QString& tag,
                                 const QString& attribute = {}, const QString& value = {});
// The text of the page's first H1, and the texts of its error and information paragraphs.
QString heading(const Reply& r);
QStringList paragraphs(const Reply& r, const QString& cssClass);
bool isLogonPage(const Reply& r);

}  // namespace webtest
