// The folders template: the child folders of one folder, held under "Key" + SeqNumber, one
// folder found anywhere in the tree, and new folders named apart from their siblings.
#pragma once

#include <QObject>
#include <QSet>
#include <memory>

#include "client/common/collection.h"

namespace client {

// sName, or sName(2), sName(3) ... : the first that none of `siblings` has, letter case
// folded as the databases compare names.
QString newFolderName(const QString& sName, const QStringList& siblings);

// Base: CollectionBase, or a class of it that declares the late-bound members of several components.
template <class P, class Base = CollectionBase>
class Folders : public Base {
 public:
  using Folder = typename P::Folder;
  using Base::Base;
  using Base::Clear;
  using Base::Find;
  using Base::session;

  // Refills the collection with the children of Folder; the rows stand on their first row. A
  // row whose record number is held already is dropped, or, for a policy whose
  // `foldersRefuseHeldKeys` is true, ends the call with the collection's duplicate-key error
  // (457), the folders before it held.
  ado::Recordset view() {
    Clear();
    ado::Recordset rs = children();
    for (; !rs.Eof(); rs.MoveNext()) {
      auto f = std::make_shared<Folder>(session());
      f->bag().load(rs);
      if constexpr (requires { P::foldersRefuseHeldKeys; }) {
        if (P::foldersRefuseHeldKeys) {
          const QString k = Base::key(f->SeqNumber());
          items_.Add(std::move(f), k);
          continue;
        }
      }
      hold(f);
    }
    if (rs.RecordCount() > 0) rs.MoveFirst();
    return rs;
  }

  // The folder of that record number as loaded, wherever it is; nothing when there is none.
  std::unique_ptr<Folder> findFolder(std::int32_t lSeqNumber) {
    typename P::ServerFolder server;
    const ado::Recordset rs = server.GetRecordset(lSeqNumber, connectionString(), true);
    if (rs.RecordCount() == 0) return nullptr;
    auto f = std::make_unique<Folder>(session());
    f->bag().load(rs);
    return f;
  }

  QString getNewFolderName(const QString& sName) {
    QStringList names;
    ado::Recordset rs = children();
    for (; !rs.Eof(); rs.MoveNext()) names << com::textOf(rs.value(QStringLiteral("Name")));
    return newFolderName(sName, names);
  }

  // A new unsaved child named apart from its siblings; Name receives the name.
  std::unique_ptr<Folder> add(QString& Name) {
    Name = getNewFolderName(Name);
    auto f = std::make_unique<Folder>(session());
    f->set("Name", Name);
    f->set("Folder", folder_);
    f->setSeqNumber(0);
    return f;
  }

  Folder* find(std::int32_t seqNumber) const { return static_cast<Folder*>(Find(seqNumber)); }

  // The late-bound forms of add and findFolder: the object is parented to this collection.
  QObject* addForCaller(const QString& Name) {
    QString unique = Name;
    auto f = add(unique);
    f->setParent(this);
    return f.release();
  }
  QObject* findFolderForCaller(std::int32_t lSeqNumber) {
    auto f = findFolder(lSeqNumber);
    if (f) f->setParent(this);
    return f.release();
  }

 protected:
  using Base::folder_;
  using Base::hold;
  using Base::items_;

 private:
  QString connectionString() const {
    return policy::connection<P>(ClientValues(session(), QString::fromLatin1(P::component)));
  }
  ado::Recordset children() {
    typename P::ServerFolders server;
    return server.View(folder_, connectionString());
  }
};

}  // namespace client
