// What the host gives a web class for one request (the classic Request, Response, Session,
// Application and Server objects, and NextItem), and the events it raises on it in the order
// of the web-class layer: BeginRequest, Start when no item is named, the item's UserEvent or
// Respond, then the Respond of each next item.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "Source/Web/host/request.h"
#include "Source/Web/host/response.h"
#include "Source/Web/host/site.h"
#include "Source/Web/host/values.h"
#include "Source/Web/host/worker.h"
#include "platform/com/session.h"

namespace web {

enum class Item { None, Offline, Online, PrinterFriendly };
QString itemName(Item item);
// The item of that name (letter case ignored); None for any other.
Item itemFromName(const QString& name);

// The session value by which the host tells the web class that a post was refused and nothing
// of it done: "expired" (the session had expired) or "form" (the form's token did not match).
extern const QString kRefusalValue;

// What the installation says about the site beyond its Application values.
struct SiteSettings {
  QString installation;   // the installation folder
  QString configuration;  // the configuration in use (empty: the active one)
  QString logsFolder;     // <installation>/logs/web: the debug logs
  QString supportAddress;
  QString logonNotice;    // the small-print notice under the log-on form
  std::uint64_t maxPostBytes = 0;  // the largest body of a registration post (WebMaxUploadMB)
};

class Context {
 public:
  class Control;  // the host's side of the session
  // `worker`: that of the thread that serves the request (none: the request's own, for a request
  // made in a test).
  Context(Request& request, Response& response, SessionState& session, com::Session& com, const Site& site,
          const SiteSettings& settings, ApplicationStore& application, Control& control, Worker* worker = nullptr)
      : request(request), response(response), session(session), com(com), site(site), settings(settings),
        application_(application), app_(application.current()), control_(control),
        own_(worker ? nullptr : std::make_unique<Worker>()), worker_(worker ? *worker : *own_) {}

  Request& request;
  Response& response;
  SessionState& session;
  com::Session& com;  // the web session's own component values
  const Site& site;
  const SiteSettings& settings;
  Item nextItem = Item::None;

  // The Application values as they stood when the request began, or as this request's set-up
  // replaced them (the store's mutex is taken once per request, not per look-up).
  const std::shared_ptr<const Application>& application() const { return app_; }
  void replaceApplication(Application next) {
    app_ = std::make_shared<const Application>(std::move(next));
    application_.replace(app_);
  }

  // The session's number (the debug log's SessionID).
  qint32 sessionNumber() const;
  // The token that every form of the session carries as JXToken. A session that shows a
  // form is kept (it gets its row and cookie), so that the form's post can be checked.
  QString csrfToken();
  // A log-on: the session gets a new cookie token and form token (no fixation).
  void renewSession();
  // A log-off: the session's row and cookie go; the values of the user are dropped.
  void endSession();
  // The request came with a session that had expired (it is gone now).
  bool sessionExpired() const;
  // Failed log-ons: after five for one user id or one address in 15 minutes log-on waits.
  bool logonThrottled(const QString& userId) const;
  void logonFailed(const QString& userId);

  // What the thread that serves the request keeps (the web class's own in its slot).
  Worker& worker() const { return worker_; }

 private:
  ApplicationStore& application_;
  std::shared_ptr<const Application> app_;
  Control& control_;
  std::unique_ptr<Worker> own_;
  Worker& worker_;
};

class Context::Control {
 public:
  virtual ~Control() = default;
  virtual qint32 number() const = 0;
  virtual QString csrfToken() = 0;
  virtual void renew() = 0;
  virtual void end() = 0;
  virtual bool expired() const = 0;
  virtual bool throttled(const QString& userId) const = 0;
  virtual void failed(const QString& userId) = 0;
};

inline qint32 Context::sessionNumber() const { return control_.number(); }
inline QString Context::csrfToken() { return control_.csrfToken(); }
inline void Context::renewSession() { control_.renew(); }
inline void Context::endSession() { control_.end(); }
inline bool Context::sessionExpired() const { return control_.expired(); }
inline bool Context::logonThrottled(const QString& userId) const { return control_.throttled(userId); }
inline void Context::logonFailed(const QString& userId) { control_.failed(userId); }

// The events of a web class, made afresh for each request.
class WebClass {
 public:
  virtual ~WebClass() = default;
  virtual void WebClass_BeginRequest() = 0;
  virtual void WebClass_Start() = 0;
  virtual void Respond(Item item) = 0;
  virtual void UserEvent(Item item, const QString& eventName) = 0;
  // /picture?user=N after BeginRequest: a user's stored portrait, or 404 as the host set it.
  virtual void Picture_Respond() {}
  // /data/<database>/documents/<file> after BeginRequest: a document's stored file, or 404 as
  // the host set it.
  virtual void Document_Respond() {}
};

using WebClassFactory = std::function<std::unique_ptr<WebClass>(Context&)>;

}  // namespace web
