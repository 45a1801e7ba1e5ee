// The entry object template: the log-in values of a component in the session (every value get
// and let), the module's list views and, at their first read, the component's schemas.
#pragma once

#include <QObject>
#include <memory>

#include "client/TOVCView/views.h"
#include "client/common/schema.h"
#include "client/common/values.h"
#include "platform/com/object.h"

namespace client {

class ApplicationBase : public com::Object {
  Q_OBJECT
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
  Q_PROPERTY(QString AppConnectionString READ AppConnectionString WRITE setAppConnectionString)
  Q_PROPERTY(QString DatabasesConnectionString READ DatabasesConnectionString WRITE setDatabasesConnectionString)
  Q_PROPERTY(QString ApplicationsConnectionString READ ApplicationsConnectionString WRITE
                 setApplicationsConnectionString)
  Q_PROPERTY(QString DocumentPath READ DocumentPath WRITE setDocumentPath)
  Q_PROPERTY(std::int32_t CurrentUser READ CurrentUser WRITE setCurrentUser)
  Q_PROPERTY(QString CurrentUserId READ CurrentUserId WRITE setCurrentUserId)
  Q_PROPERTY(QString CurrentUserName READ CurrentUserName WRITE setCurrentUserName)
  Q_PROPERTY(std::int16_t LanguageId READ LanguageId WRITE setLanguageId)
  Q_PROPERTY(bool LogOperations READ LogOperations WRITE setLogOperations)
  Q_PROPERTY(bool SQLServer READ SQLServer WRITE setSQLServer)
  Q_PROPERTY(bool Viewer READ Viewer WRITE setViewer)
  Q_PROPERTY(QObject* Views READ viewsObject)
  Q_PROPERTY(std::uint8_t CurrentView READ CurrentView WRITE setCurrentView)
  Q_PROPERTY(std::uint8_t ProgramFolder READ ProgramFolder)
  Q_PROPERTY(QString Version READ Version)

 public:
  ApplicationBase(com::Session& session, const char* component, QObject* parent = nullptr)
      : com::Object(session, parent), component_(QString::fromLatin1(component)) {}

  ClientValues values() const { return ClientValues(session(), component_); }

  QString ConnectionString() const { return values().connectionString(); }
  void setConnectionString(const QString& s) { values().setConnectionString(s); }
  QString AppConnectionString() const { return values().appConnectionString(); }
  void setAppConnectionString(const QString& s) { values().setAppConnectionString(s); }
  QString DatabasesConnectionString() const { return values().databasesConnectionString(); }
  void setDatabasesConnectionString(const QString& s) { values().setDatabasesConnectionString(s); }
  QString ApplicationsConnectionString() const { return values().applicationsConnectionString(); }
  void setApplicationsConnectionString(const QString& s) { values().setApplicationsConnectionString(s); }
  QString DocumentPath() const { return values().documentPath(); }
  void setDocumentPath(const QString& s) { values().setDocumentPath(s); }
  std::int32_t CurrentUser() const { return values().currentUser(); }
  void setCurrentUser(std::int32_t n) { values().setCurrentUser(n); }
  QString CurrentUserId() const { return values().currentUserId(); }
  void setCurrentUserId(const QString& s) { values().setCurrentUserId(s); }
  QString CurrentUserName() const { return values().currentUserName(); }
  void setCurrentUserName(const QString& s) { values().setCurrentUserName(s); }
  std::int16_t LanguageId() const { return static_cast<std::int16_t>(values().languageId()); }
  void setLanguageId(std::int16_t n) { values().setLanguageId(n); }
  bool LogOperations() const { return values().logOperations(); }
  void setLogOperations(bool b) { values().setLogOperations(b); }
  bool SQLServer() const { return values().sqlServer(); }
  void setSQLServer(bool b) { values().setSqlServer(b); }
  bool Viewer() const { return values().viewer(); }
  void setViewer(bool b) { values().setViewer(b); }

  // The module's views, read with the schemas at the first call after creation or Quit.
  TOVCView::Views& Views();
  QObject* viewsObject() { return &Views(); }
  std::uint8_t CurrentView() const { return currentView_; }
  void setCurrentView(std::uint8_t n) { currentView_ = n; }
  virtual std::uint8_t ProgramFolder() const = 0;
  QString Version() const { return QStringLiteral("1.0"); }
  Q_INVOKABLE void Quit() { views_.reset(); }

 protected:
  // The schemas this component's bags are built from, loaded before its views.
  virtual void loadSchemas() = 0;
  // Populate's bMaxViews: 1 limits the module to its first view.
  virtual std::uint8_t maxViews() const { return 0; }
  // The views held, for an entry object that loads them its own way; Quit releases them.
  std::unique_ptr<TOVCView::Views>& heldViews() { return views_; }

 private:
  QString component_;
  std::unique_ptr<TOVCView::Views> views_;
  std::uint8_t currentView_ = 1;
};

// Base: ApplicationBase, or a class of it that declares the late-bound members of several components.
template <class P, class Base = ApplicationBase>
class Application : public Base {
 public:
  explicit Application(com::Session& session, QObject* parent = nullptr) : Base(session, P::component, parent) {}

  std::uint8_t ProgramFolder() const override { return P::module; }

 protected:
  void loadSchemas() override {
    const QString cs = policy::connection<P>(this->values());
    Schemas& s = schemas(this->session(), QString::fromLatin1(P::component));
    s.set(QStringLiteral("entity"), load(cs, P::entitySchema()));
    s.set(QStringLiteral("folder"), load(cs, P::folderSchema()));
  }
};

}  // namespace client
