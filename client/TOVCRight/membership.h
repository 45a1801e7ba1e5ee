// TOVCRight.User and TOVCRight.Users: the memberships of users in a user group. A user is a
// member once; an administrators' group never loses its last member (the server refuses, 1025).
#pragma once

#include <QDateTime>
#include <memory>
#include <optional>

#include "client/common/collection.h"
#include "client/common/entity.h"
#include "client/TOVCRight/policy.h"
#include "client/common/record.h"

namespace TOVCRight {

class User : public client::Entity<Policy, client::RecordBase> {
  Q_OBJECT
  // From client::RecordBase: Folder, Id, Name, ModifiedBy, CreatedBy.
  Q_PROPERTY(std::int32_t TOVUser READ TOVUser WRITE setTOVUser)
  Q_PROPERTY(QDateTime Modified READ Modified WRITE setModified)
  Q_PROPERTY(QDateTime Created READ Created WRITE setCreated)
  Q_PROPERTY(bool Enabled READ Enabled)

 public:
  using client::Entity<Policy, client::RecordBase>::Entity;

  std::int32_t TOVUser() { return number("TOVUser"); }
  void setTOVUser(std::int32_t n) { set("TOVUser", n); }
  QDateTime Modified() { return stamp("Modified"); }
  void setModified(const QDateTime& d) { set("Modified", d); }
  QDateTime Created() { return stamp("Created"); }
  void setCreated(const QDateTime& d) { set("Created", d); }
  bool Enabled() const { return true; }

  // The member's name.
  QString ToString() override { return Name(); }

  // Needs the permission for module 26 and a stored group; the server's refusals (1005, 1006,
  // 1008) come with their texts.
  Q_INVOKABLE void Save();
  // Nothing for a membership never stored; the last member of an administrators' group is
  // refused with 0x80040000 + 1025.
  Q_INVOKABLE void Delete();
  // The stored row, or one blank row with the memberships' columns.
  Q_INVOKABLE ado::Recordset GetRecordset() { return getRecordset(); }
};

class Users : public client::CollectionBase {
  Q_OBJECT
 public:
  using client::CollectionBase::CollectionBase;

  // The members as the entry object's current view lists them. Nothing, and the members held
  // untouched, when that view names no query; a failing server is raised.
  Q_INVOKABLE std::optional<ado::Recordset> View(QObject* cApplication);
  // A new unsaved membership of lUser in this group, not held; 1008 when lUser is a loaded member.
  std::unique_ptr<User> add(std::int32_t lUser);
  Q_INVOKABLE QObject* Add(std::int32_t lUser = 0);
  Q_INVOKABLE void Refresh() {}

  User* at(int position) const { return static_cast<User*>(Item(position)); }
};

}  // namespace TOVCRight
