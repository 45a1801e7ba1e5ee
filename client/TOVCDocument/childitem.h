// The common frame of the rows a document hands out as lists (comments, actions, approvals,
// workflow steps): one business object over its bag, built from the kind's schema list that the
// list's View loads, and one list of them for a document. A kind's policy (ChildKind) carries what
// differs: its schema list and table, the rows appended to it and its object type.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/common/business.h"
#include "client/common/collection.h"
#include "client/common/schema.h"
#include "client/TOVCDocument/settings.h"
#include "platform/ado/recordset.h"

namespace TOVCDocument {

class ChildList;

struct ChildKind {
  const char* list;             // the name of the kind's schema list in the session
  client::SchemaSource schema;  // the table, then the display-only rows
  std::int16_t objectId;
  // The properties of the kind's items that a list reads of a row whose item is not made yet,
  // worked out as the item does from its entries (`entry` gives an entry's Value, nothing when
  // the row has no such entry); nothing for other keys.
  std::optional<QVariant> (*listed)(const QString& key,
                                    const std::function<std::optional<QVariant>(const char*)>& entry) = nullptr;
};

// A display-only text row of a kind's schema.
client::PropertySchema displayText(const char* name, std::int32_t size);

class ChildItem : public client::BusinessObject {
  Q_OBJECT
  Q_PROPERTY(bool Enabled READ Enabled)
  Q_PROPERTY(std::int32_t Document READ Document WRITE setDocument)
  Q_PROPERTY(QString VersionInfo READ VersionInfo)
 public:
  ChildItem(com::Session& session, const ChildKind& kind, QObject* parent = nullptr);

  // The owning list's text (its document's); 91 for an object that belongs to no list.
  QString ToString() override;
  std::int16_t ObjectId() const override { return kind_->objectId; }
  std::int16_t Image() const override { return 2; }
  bool Enabled() const { return true; }
  std::int32_t Document() { return number("Document"); }
  void setDocument(std::int32_t n) { set("Document", n); }
  QString VersionInfo() const { return settings().text("VersionInfo"); }

  ChildList* list() const { return list_; }
  void setList(ChildList* l) { list_ = l; }
  Settings settings() const { return Settings(session()); }

 protected:
  // rs when it has a row, else one blank row with a field per row of the kind's schema.
  ado::Recordset rowOrBlank(ado::Recordset rs);
  // Whether the session's user belongs to a user group with Admin set.
  bool sessionUserIsAdmin() const;
  // Whether the user number in `value` is blank or the session's user.
  bool isBlankOrSessionUser(const QVariant& value) const;
  [[noreturn]] void raise(std::int32_t code) const;
  // A Boolean entry; Null and Empty read as False.
  bool flag(const char* entry);

 private:
  const ChildKind* kind_;
  QPointer<ChildList> list_;
};

// The list of one document's rows of a kind. Its Document is the record number it lists; while
// it hangs on its document it reads that document's number at each list, so rows listed after
// the document's first save belong to it.
class ChildList : public client::CollectionBase {
  Q_OBJECT
  Q_PROPERTY(std::int32_t Document READ Document WRITE setDocument)
  Q_PROPERTY(QString ToString READ ToString WRITE setToString)
 public:
  using client::CollectionBase::CollectionBase;

  std::int32_t Document() const;
  void setDocument(std::int32_t n) { document_ = n, owner_ = nullptr; }
  void setOwner(client::BusinessObject* d) { owner_ = d; }
  QString ToString() const { return text_; }
  void setToString(const QString& s) { text_ = s; }
  client::ClientValues values() const { return client::ClientValues(session(), QString::fromLatin1(kComponent)); }

 protected:
  // Loads the kind's schema again, then the document's rows; with `build` each row becomes an
  // item of this list (`loaded` finishing it), and the rows stand on their first row again.
  // Without `loaded` an item is made only when a caller first reaches its row: `make` is kept
  // for that, so it must hold nothing of the caller's frame. Items of an earlier listing that a
  // caller reached leave the list but stay alive with it, for callers that hold one.
  ado::Recordset list(const ChildKind& kind, bool build, const std::function<ado::Recordset(std::int32_t)>& rows,
                      const std::function<std::shared_ptr<ChildItem>()>& make,
                      const std::function<void(ChildItem&)>& loaded = {});
  // A new item of this list, not held: its Document set and the list as its owner.
  template <class T>
  std::unique_ptr<T> fresh(std::int32_t lDocument) {
    auto item = std::make_unique<T>(session());
    item->setList(this);
    item->setSeqNumber(0);
    item->setDocument(lDocument);
    return item;
  }

  // A new item handed out by name: this list owns it from now on.
  QObject* keep(std::unique_ptr<ChildItem> item) {
    item->QObject::setParent(this);
    return item.release();
  }

 private:
  std::int32_t document_ = 0;
  QPointer<client::BusinessObject> owner_;
  QString text_;
  std::vector<std::shared_ptr<client::BusinessObject>> retired_;
};

}  // namespace TOVCDocument
