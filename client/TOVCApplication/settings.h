// The settings of the application and user settings classes live in the session under this
// component (one set per session, shared by every object of either class in it). A setting is
// declared once as a property over that store; CSSName and Number are kept apart per class.
#pragma once

#include <QString>
#include <QVariant>

#include "client/common/values.h"
#include "platform/com/object.h"

namespace TOVCApplication {

inline constexpr const char* kComponent = "TOVCApplication";

inline client::ClientValues valuesOf(com::Session& session) {
  return client::ClientValues(session, QString::fromLatin1(kComponent));
}

// A let/get property named Name whose value is the session's setting `key`; 0, False or ""
// until something sets it.
#define TOVC_SETTING_AS(Type, Name, key)                                                           \
  Q_PROPERTY(Type Name READ Name WRITE set##Name)                                                  \
 public:                                                                                           \
  Type Name() const { return values().extra(QStringLiteral(key)).value<Type>(); }                  \
  void set##Name(Type v) { values().setExtra(QStringLiteral(key), QVariant::fromValue<Type>(v)); } \
                                                                                                   \
 private:
#define TOVC_SETTING(Type, Name) TOVC_SETTING_AS(Type, Name, #Name)

// The connection strings and the Viewer switch, which both classes share with the session's
// log-in values of this component.
#define TOVC_SHARED_SETTINGS                                                                          \
  Q_PROPERTY(QString AppConnectionString READ AppConnectionString WRITE setAppConnectionString)       \
  Q_PROPERTY(QString ApplicationsConnectionString READ ApplicationsConnectionString WRITE             \
                 setApplicationsConnectionString)                                                     \
  Q_PROPERTY(QString DatabasesConnectionString READ DatabasesConnectionString WRITE                   \
                 setDatabasesConnectionString)                                                        \
  Q_PROPERTY(bool Viewer READ Viewer WRITE setViewer)                                                 \
 public:                                                                                              \
  QString AppConnectionString() const { return values().appConnectionString(); }                      \
  void setAppConnectionString(const QString& s) { values().setAppConnectionString(s); }               \
  QString ApplicationsConnectionString() const { return values().applicationsConnectionString(); }    \
  void setApplicationsConnectionString(const QString& s) { values().setApplicationsConnectionString(s); } \
  QString DatabasesConnectionString() const { return values().databasesConnectionString(); }          \
  void setDatabasesConnectionString(const QString& s) { values().setDatabasesConnectionString(s); }   \
  bool Viewer() const { return values().viewer(); }                                                   \
  void setViewer(bool b) { values().setViewer(b); }                                                   \
                                                                                                      \
 private:                                                                                             \
  client::ClientValues values() const { return valuesOf(session()); }

}  // namespace TOVCApplication
