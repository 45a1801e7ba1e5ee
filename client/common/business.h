// The members that every client business object has, entity or folder: its bag and the
// session's log-in values of its component, which the servers read from it by name.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

#include "client/common/bag.h"
#include "client/common/caller.h"
#include "client/common/values.h"
#include "platform/com/object.h"
#include "platform/com/variant.h"

namespace client {

class BusinessObject : public com::Object {
  Q_OBJECT
  Q_PROPERTY(QObject* TOVProperties READ TOVPropertiesObject)
  Q_PROPERTY(std::int32_t SeqNumber READ SeqNumber WRITE setSeqNumber)
  Q_PROPERTY(QString ToString READ ToString)
  Q_PROPERTY(std::int16_t ObjectId READ ObjectId)
  Q_PROPERTY(std::int16_t Image READ Image)
  Q_PROPERTY(QString CurrentUserId READ CurrentUserId)
  Q_PROPERTY(QString CurrentUserName READ CurrentUserName)
  Q_PROPERTY(bool Viewer READ Viewer WRITE setViewer)
  Q_PROPERTY(std::int16_t LanguageId READ LanguageId)
  Q_PROPERTY(bool LogOperations READ LogOperations)
  Q_PROPERTY(QString ConnectionString READ ConnectionString)

 public:
  BusinessObject(com::Session& session, const char* component, const char* list, QObject* parent = nullptr);

  ClientValues values() const { return ClientValues(session(), component_); }
  const QString& component() const { return component_; }
  Bag& bag() { return bag_; }

  // The bag's property objects, made at the first call; those of the members that this object
  // offers to read only are marked get-only then, so that a late-bound let of them is refused.
  TOVCProperty::TOVProperties& TOVProperties();
  QObject* TOVPropertiesObject() { return &TOVProperties(); }
  // The record number; a class whose number stands in another column says so by overriding.
  virtual std::int32_t SeqNumber() { return bag_.number(QStringLiteral("SeqNumber")); }
  virtual void setSeqNumber(std::int32_t n) { bag_.setValue(QStringLiteral("SeqNumber"), n); }
  virtual QString ToString() = 0;
  virtual std::int16_t ObjectId() const = 0;
  virtual std::int16_t Image() const = 0;
  QString CurrentUserId() const { return values().currentUserId(); }
  QString CurrentUserName() const { return values().currentUserName(); }
  bool Viewer() const { return values().viewer(); }
  void setViewer(bool b) { values().setViewer(b); }
  std::int16_t LanguageId() const { return static_cast<std::int16_t>(values().languageId()); }
  bool LogOperations() const { return values().logOperations(); }
  QString ConnectionString() const { return values().connectionString(); }

  // Typed views on the bag for the concrete classes' one-line properties.
  QString text(const char* name) { return bag_.text(QString::fromLatin1(name)); }
  std::int32_t number(const char* name) { return bag_.number(QString::fromLatin1(name)); }
  QDateTime date(const char* name) { return bag_.date(QString::fromLatin1(name)); }
  // A stamp that rows of an older release may lack: Null reads as no date (an invalid one), which
  // the servers' optimistic check counts as no difference.
  QDateTime stamp(const char* name) {
    const QString n = QString::fromLatin1(name);
    return com::isNull(bag_.value(n)) ? QDateTime() : bag_.date(n);
  }
  void set(const char* name, const QVariant& v) { bag_.setValue(QString::fromLatin1(name), v); }

  // The name and stamp columns that the records and folders of every module have, for the
  // concrete classes' properties.
  QString Name() { return text("Name"); }
  void setName(const QString& s) { set("Name", s); }
  QString Description() { return text("Description"); }
  void setDescription(const QString& s) { set("Description", s); }
  QDateTime Modified() { return date("Modified"); }
  void setModified(const QDateTime& d) { set("Modified", d); }
  QDateTime Created() { return date("Created"); }
  void setCreated(const QDateTime& d) { set("Created", d); }
  QString ModifiedBy() { return text("ModifiedBy"); }
  void setModifiedBy(const QString& s) { set("ModifiedBy", s); }
  QString CreatedBy() { return text("CreatedBy"); }
  void setCreatedBy(const QString& s) { set("CreatedBy", s); }

 private:
  QString component_;
  Bag bag_;
  bool getOnlyMarked_ = false;
};

}  // namespace client
