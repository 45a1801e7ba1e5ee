// TOVCPermission.Permission: what the current user may do in a module or on a folder, asked of
// the TOVSPermission server with the four lookup values that every Permission object of the
// session shares.
#pragma once

#include <QObject>
#include <cstdint>

#include "client/common/values.h"
#include "platform/com/object.h"

namespace TOVCPermission {

class Permission : public com::Object {
  Q_OBJECT
  Q_PROPERTY(std::int32_t CurrentUser READ CurrentUser WRITE setCurrentUser)
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
  Q_PROPERTY(std::int32_t ProgramFolder READ ProgramFolder WRITE setProgramFolder)
  Q_PROPERTY(std::int32_t Folder READ Folder WRITE setFolder)

 public:
  explicit Permission(com::Session& session, QObject* parent = nullptr) : com::Object(session, parent) {}

  // Written by the programs; read back as the value the lookups use.
  std::int32_t CurrentUser() const { return values().currentUser(); }
  void setCurrentUser(std::int32_t n) { values().setCurrentUser(n); }
  QString ConnectionString() const { return values().connectionString(); }
  void setConnectionString(const QString& s) { values().setConnectionString(s); }
  std::int32_t ProgramFolder() const { return values().extra(QStringLiteral("ProgramFolder")).toInt(); }
  void setProgramFolder(std::int32_t n) { values().setExtra(QStringLiteral("ProgramFolder"), n); }
  std::int32_t Folder() const { return values().extra(QStringLiteral("Folder")).toInt(); }
  void setFolder(std::int32_t n) { values().setExtra(QStringLiteral("Folder"), n); }

  // The server's answers, unchanged; its errors reach the caller as raised.
  Q_INVOKABLE bool IsMemberOfRegistrationTest();
  Q_INVOKABLE std::int32_t GetPermissionForFolder();
  Q_INVOKABLE std::int32_t GetPermission(std::int32_t lParentRights = 0);
  Q_INVOKABLE bool IsAdmin();

 private:
  client::ClientValues values() const { return client::ClientValues(session(), QStringLiteral("TOVCPermission")); }
};

}  // namespace TOVCPermission
