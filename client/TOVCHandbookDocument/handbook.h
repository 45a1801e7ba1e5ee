// What the three handbook components share on the client template: a handbook of the one tree
// TOVHandbookFolder as each module's folder, the entry of a document in a handbook as the
// business object of the documents and readers modules, and the list that holds the module's
// rows. A component's policy says what differs (see the policy notes on HandbookList).
#pragma once

#include <QDateTime>
#include <QObject>
#include <memory>
#include <optional>

#include "client/common/caller.h"
#include "client/common/collection.h"
#include "client/common/errortext.h"
#include "client/common/folder.h"
#include "client/common/record.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"

namespace handbook {

// The typed members of a handbook, whichever module shows it.
class FolderBase : public client::FolderBase {
  Q_OBJECT
  // From client::FolderBase: Folder, Name, Description, Modified, Created, ModifiedBy, CreatedBy.
  Q_PROPERTY(bool Master READ Master WRITE setMaster)
  Q_PROPERTY(QObject* Relationships READ relationshipsObject)

 public:
  using client::FolderBase::FolderBase;

  bool Master();
  void setMaster(bool b) { set("Master", b); }
  // A new list of the relation kinds of this folder type on every read, owned by the caller.
  QObject* relationshipsObject();

  // An empty name is refused (1004); the server's refusals come with their texts.
  Q_INVOKABLE void Save() { save(); }
  // Nothing for a handbook never stored; a refusal (1007, 1009) as the plain code.
  Q_INVOKABLE void Delete() { remove(); }
  virtual void save() = 0;
  virtual void remove() = 0;
};

// A handbook as the documents and readers modules show it: it can be emptied, and it gives the
// notice that the relations send to its new readers.
class ReadingFolderBase : public FolderBase {
  Q_OBJECT
  Q_PROPERTY(QString NotificationString READ NotificationString)

 public:
  using FolderBase::FolderBase;

  // Text 355 in the session's language, "%1" standing for the reader's name.
  QString NotificationString() { return client::errorText(values(), 1355); }
  // Removes every entry and reader of a stored handbook; a failure as the plain code.
  Q_INVOKABLE void EmptyFolder();
};

// One entry of a document in a handbook, with the document's data as a list query delivers it.
// Its record number is the entry's (HandBookDocSeqNumber); the row's own SeqNumber is another.
class EntryBase : public client::RecordBase {
  Q_OBJECT
  Q_PROPERTY(std::int32_t Document READ Document WRITE setDocument)
  Q_PROPERTY(std::int32_t Position READ Position WRITE setPosition)
  Q_PROPERTY(QDateTime ReadDate READ ReadDate WRITE setReadDate)
  Q_PROPERTY(bool Enabled READ Enabled)
  Q_PROPERTY(QObject* Relationships READ relationshipsObject)

 public:
  using client::RecordBase::RecordBase;

  std::int32_t SeqNumber() override { return number("HandBookDocSeqNumber"); }
  void setSeqNumber(std::int32_t n) override { set("HandBookDocSeqNumber", n); }
  std::int32_t Document() { return number("Document"); }
  void setDocument(std::int32_t n) { set("Document", n); }
  std::int32_t Position() { return number("Position"); }
  void setPosition(std::int32_t n) { set("Position", n); }
  // An unread row holds Null, which no date reads (94).
  QDateTime ReadDate() { return date("ReadDate"); }
  void setReadDate(const QDateTime& d) { set("ReadDate", d); }
  bool Enabled() const { return true; }
  QObject* relationshipsObject();

  // Id - Name - Version - Issue.
  QString entryText();

  // Id, then Name, must be filled (1004) before the server is asked.
  Q_INVOKABLE void Save() { save(); }
  // Nothing for an entry never stored; the server's failure reaches the caller unchanged.
  Q_INVOKABLE void Delete() { remove(); }
  virtual void save() = 0;
  virtual void remove() = 0;
};

using client::toCaller;

// The number of the user a view's query is run for: the session's user when the view's Parm1 or
// Parm2 names "UserNumber" in any case, else 0.
std::int32_t viewUser(QObject* view, std::int32_t currentUser);
// Raises 91 naming the first field of the row that o's bag has no entry for.
void requireBagFields(client::BusinessObject& o, const ado::Recordset& rs);

// What every module's list of a handbook offers by name; the template below gives View's rows.
class ListBase : public client::CollectionBase {
  Q_OBJECT
 public:
  using client::CollectionBase::CollectionBase;

  Q_INVOKABLE std::optional<ado::Recordset> View(QObject* cApplication, bool buildCollection = true,
                                                 const QString& sort = {}) {
    return view(cApplication, buildCollection, sort);
  }
  Q_INVOKABLE void Refresh() {}

 protected:
  virtual std::optional<ado::Recordset> view(QObject* cApplication, bool build, const QString& sort) = 0;
};

// The list of one handbook in one module. The policy P gives, besides the template's names:
// - serverView(folder, query, values, user, sort) and, for the modules that search,
//   serverSearch(folder, query, values, sort, text, subfolders, attachments);
// - skipsHeldKeys: a row whose key is held already is skipped rather than fatal (457);
// - keeps(rs): whether the row becomes an object; strictFields: a field the bag lacks fails;
// - key(entity) and decorate(entity, query) (display values worked out per row).
template <class P>
class HandbookList : public ListBase {
 public:
  using Entity = typename P::Entity;
  using ListBase::ListBase;

  // The rows of this handbook as the current view lists them (for the session's user when the
  // view names the user), each a held object when `build`, and then standing after the last;
  // nothing when there is no view. A failure reaches the caller, as in every other component: a
  // lost connection is not an empty handbook. The objects added before it stay held.
  std::optional<ado::Recordset> view(QObject* cApplication, bool build, const QString& sort) override {
    return listed(cApplication, build, sort);
  }

  // The view's rows of this handbook (and below) by fields and, with bSearchAttachments, by
  // files; the objects held are not touched. Nothing when there is no view; a failure reaches
  // the caller.
  std::optional<ado::Recordset> Search(QObject* cApplication, const QString& sSearchString, const QString& sort = {},
                                       bool bSearchSubFolders = true, bool bSearchAttachments = false) {
    const QString query = currentViewQuery(cApplication);
    if (query.isEmpty()) return std::nullopt;
    return P::serverSearch(folder_, query, values(), sort, sSearchString, bSearchSubFolders, bSearchAttachments);
  }

  // A new unsaved entry of this handbook, not held.
  std::unique_ptr<Entity> add(const QString& Id = {}, const QString& Name = {}) {
    auto e = std::make_unique<Entity>(session());
    e->set("Id", Id);
    e->set("Name", Name);
    e->set("Folder", folder_);
    e->setSeqNumber(0);
    return e;
  }

  Entity* at(int position) const { return static_cast<Entity*>(CollectionBase::Item(position)); }
  Entity* find(std::int32_t seqNumber) const { return static_cast<Entity*>(Find(seqNumber)); }

 protected:
  client::ClientValues values() const { return client::ClientValues(session(), QString::fromLatin1(P::component)); }

 private:
  std::optional<ado::Recordset> listed(QObject* cApplication, bool build, const QString& sort) {
    QObject* view = currentView(cApplication);
    const QString query = currentViewQuery(cApplication);
    if (query.isEmpty()) return std::nullopt;
    const client::ClientValues v = values();
    ado::Recordset rs = P::serverView(folder_, query, v, viewUser(view, v.currentUser()), sort);
    if (!build) return rs;
    Clear();
    for (; !rs.Eof(); rs.MoveNext())
      if (P::keeps(rs)) hold(row(rs, query));
    return rs;
  }

  std::shared_ptr<Entity> row(const ado::Recordset& rs, const QString& query) {
    auto e = std::make_shared<Entity>(session());
    if (P::strictFields) requireBagFields(*e, rs);
    e->bag().load(rs);
    P::decorate(*e, query);
    return e;
  }

  void hold(std::shared_ptr<Entity> e) {
    const QString k = P::key(*e);
    if (P::skipsHeldKeys && items_.Exists(k)) return;
    items_.Add(std::move(e), k);
  }
};

}  // namespace handbook
