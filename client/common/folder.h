// The folder template: one folder of a module's tree over its bag (the folder schema), saved
// and deleted through the module's server folder class, with the collections below it.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "client/common/business.h"
#include "client/common/entity.h"
#include "client/common/errortext.h"
#include "client/common/record.h"

namespace client {

// Every module's folder has a parent folder, a name, a description and the stamps; a
// component's folder class adds only its own members.
class FolderBase : public StampedBase {
  Q_OBJECT
  Q_PROPERTY(std::int32_t Folder READ parentFolder WRITE setParentFolder)
  Q_PROPERTY(QString Name READ Name WRITE setName)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(std::uint8_t ProgramFolder READ ProgramFolder WRITE setProgramFolder)
  Q_PROPERTY(QObject* Objects READ objectsObject WRITE setObjectsObject)
  Q_PROPERTY(QObject* Folders READ foldersObject WRITE setFoldersObject)

 public:
  FolderBase(com::Session& session, const char* component, QObject* parent = nullptr)
      : StampedBase(session, component, "folder", parent) {}

  QString ToString() override { return text("Name"); }
  std::int16_t Image() const override { return 1; }
  std::uint8_t ProgramFolder() const { return programFolder_; }
  // The parent folder, for the Folder property.
  std::int32_t parentFolder() { return number("Folder"); }
  void setParentFolder(std::int32_t n) { set("Folder", n); }
  void setProgramFolder(std::uint8_t n) { programFolder_ = n; }

  // The cached collections keep the record number they were made with; setting nothing makes
  // the next read make a fresh one. A collection set by a caller stays the caller's.
  QObject* objectsObject();
  void setObjectsObject(QObject* o);
  QObject* foldersObject();
  void setFoldersObject(QObject* o);
  // The document collection held now, without making one; null before the first read.
  QObject* heldObjects() const { return objects_.current; }

 protected:
  virtual std::unique_ptr<QObject> makeObjects() = 0;
  virtual std::unique_ptr<QObject> makeFolders() = 0;

 private:
  std::uint8_t programFolder_ = 0;
  struct Cached {
    std::unique_ptr<QObject> owned;
    QPointer<QObject> current;
    QObject* get(FolderBase& f, std::unique_ptr<QObject> (FolderBase::*make)());
    void set(QObject* o);
  };
  Cached objects_;
  Cached folders_;
};

namespace policy {
// The code of an empty folder name: "Invalid value" unless the component says otherwise.
template <class P>
constexpr std::int32_t folderNameCode() {
  if constexpr (requires { P::folderNameCode; })
    return P::folderNameCode;
  else
    return 1002;
}
template <class P>
ErrorRule folderSaveRule() {
  if constexpr (requires { P::folderSaveRule(); })
    return P::folderSaveRule();
  else
    return rules::folderSave();
}
}  // namespace policy

// Base: FolderBase, or a class of it that adds the members several components share.
template <class P, class Base = FolderBase>
class Folder : public Base {
 public:
  explicit Folder(com::Session& session, QObject* parent = nullptr) : Base(session, P::component, parent) {}
  using Base::bag;
  using Base::number;
  using Base::SeqNumber;
  using Base::session;
  using Base::set;
  using Base::values;

  using Base::parentFolder;
  using Base::setParentFolder;

  std::int16_t ObjectId() const override { return P::folderObjectId; }

  void save() {
    const ClientValues v = values();
    if (bag().text(QStringLiteral("Name")).isEmpty()) raiseOwn(v, policy::folderNameCode<P>());
    typename P::ServerFolder server;
    guarded(v, policy::folderSaveRule<P>(),
            [&] { server.Save(this, v.currentUser(), v.currentUserId(), v.currentUserName()); });
  }

  // A folder never stored is not deleted; a refusal comes as the plain code with its text.
  void remove() {
    if (SeqNumber() == 0) return;
    const ClientValues v = values();
    typename P::ServerFolder server;
    guarded(v, rules::folderDelete(), [&] { server.Delete(this, policy::connection<P>(v), P::module); });
  }

  // The names from the top folder down to this one, joined as the server's path joins them;
  // empty for a folder not stored.
  QString folderPath() {
    typename P::ServerFolder server;
    return server.FolderPath(values().connectionString(), SeqNumber());
  }

  typename P::Collection* objects() { return static_cast<typename P::Collection*>(this->objectsObject()); }
  typename P::Folders* folders() { return static_cast<typename P::Folders*>(this->foldersObject()); }

 protected:
  std::unique_ptr<QObject> makeObjects() override {
    auto c = std::make_unique<typename P::Collection>(session());
    c->setFolder(SeqNumber());
    return c;
  }
  std::unique_ptr<QObject> makeFolders() override {
    auto c = std::make_unique<typename P::Folders>(session());
    c->setFolder(SeqNumber());
    return c;
  }
};

}  // namespace client
