// The common frame of a document's comments, actions, approvals and workflow steps.
#include "client/TOVCDocument/childitem.h"

#include <QSet>
#include <algorithm>
#include <map>
#include <mutex>

#include "client/common/entity.h"
#include "client/common/heldobject.h"
#include "client/common/errortext.h"
#include "platform/adox/catalog.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "server/TOVSPermission/permission.h"

namespace TOVCDocument {

client::PropertySchema displayText(const char* name, std::int32_t size) { return {QString::fromLatin1(name), 202, size, 2}; }

ChildItem::ChildItem(com::Session& session, const ChildKind& kind, QObject* parent)
    : client::BusinessObject(session, kComponent, kind.list, parent), kind_(&kind) {}

QString ChildItem::ToString() {
  if (!list_) throw com::Error::runtime(91, QStringLiteral("Object variable not set (the object belongs to no list)"));
  return list_->ToString();
}

ado::Recordset ChildItem::rowOrBlank(ado::Recordset rs) {
  if (rs.RecordCount() > 0) return rs;
  return client::blankRecordset(client::schemas(session(), component()).get(QString::fromLatin1(kind_->list)));
}

bool ChildItem::sessionUserIsAdmin() const {
  const client::ClientValues v = values();
  if (v.currentUser() == 0) return false;
  return TOVSPermission::Permission().IsAdmin(v.connectionString(), v.currentUser());
}

bool ChildItem::isBlankOrSessionUser(const QVariant& value) const {
  return com::isBlank(value) || com::longOf(value) == values().currentUser();
}

bool ChildItem::flag(const char* entry) {
  const QVariant v = bag().value(QString::fromLatin1(entry));
  return !com::isBlank(v) && com::toBool(v);
}

void ChildItem::raise(std::int32_t code) const { client::raiseOwn(values(), code); }

std::int32_t ChildList::Document() const { return owner_ ? owner_->SeqNumber() : document_; }

namespace {

// The rows of one listing where the server's recordset holds them: an entry of a row is its
// field's value as a bag's load takes it (a later field of one entry wins; Empty without one),
// and the row's item, made when a caller first reaches it, is loaded so and joined to the list.
class HeldChildRows : public client::RowMaker {
 public:
  HeldChildRows(ChildList& owner, const ChildKind& kind, const ado::Recordset& rs,
                std::function<std::shared_ptr<ChildItem>()> make, std::shared_ptr<const client::BagLayout> shared)
      : owner_(&owner), kind_(&kind), make_(std::move(make)), rows_(rs.Clone()) {
    layout = std::move(shared);
    field_.assign(layout->entries.size(), -1);
    const ado::Fields fields = rs.Fields();
    for (int i = 0; i < fields.Count(); ++i)
      if (const int slot = layout->find(client::gfuncFieldName(fields.Item(i).Name())); slot >= 0)
        field_[static_cast<size_t>(slot)] = i;
  }
  QVariant stored(int row, int slot, std::int32_t /*note*/) const override {
    const int field = field_[static_cast<size_t>(slot)];
    if (field < 0) return {};
    if (const QVariant* v = rows_.cellAt(row, field)) return *v;
    rows_.setBookmark(row);
    return rows_.valueRef(field);
  }
  std::shared_ptr<client::BusinessObject> make(int row, std::int32_t note) const override {
    client::Bag::Row values;
    const auto n = static_cast<qsizetype>(layout->entries.size());
    values.values.reserve(n);
    for (int slot = 0; slot < n; ++slot) values.values.append(stored(row, slot, note));
    values.before = values.values;
    std::shared_ptr<ChildItem> item = make_();
    item->bag().adopt(layout, std::move(values));
    item->setList(owner_);
    return item;
  }
  std::optional<QVariant> listedProperty(int row, const QString& key, std::int32_t note) const override {
    if (!kind_->listed) return std::nullopt;
    return kind_->listed(key, [&](const char* name) -> std::optional<QVariant> {
      const int slot = slotOf(name);
      if (slot < 0) return std::nullopt;
      return TOVCProperty::TOVProperty::read(stored(row, slot, note), layout->entries[static_cast<size_t>(slot)].type);
    });
  }
  void prefetch(int row, int slot, bool deep) const override {
    if (const int field = field_[static_cast<size_t>(slot)]; field >= 0) rows_.prefetch(row, field, deep);
  }
  // The entry of a name the kind's listed properties are worked out from, found once per name
  // (the kind names them by constants).
  int slotOf(const char* name) const {
    for (const auto& [known, slot] : named_)
      if (known == name) return slot;
    return named_.emplace_back(name, layout->find(QString::fromLatin1(name))).second;
  }
  // The record number of a row, as SeqNumber reads it.
  std::int32_t seqNumber(int row, int slot) const {
    // A whole number stored as such is what the read and the conversion below give unchanged.
    if (const int field = field_[static_cast<size_t>(slot)]; field >= 0)
      if (const QVariant* v = rows_.cellAt(row, field); v && v->metaType().id() == QMetaType::Int)
        return *static_cast<const int*>(v->constData());
    return com::toLong(TOVCProperty::TOVProperty::read(stored(row, slot, 0), layout->entries[static_cast<size_t>(slot)].type));
  }

 private:
  QPointer<ChildList> owner_;
  const ChildKind* kind_;
  std::function<std::shared_ptr<ChildItem>()> make_;
  std::vector<int> field_;       // by entry: its field of rows_, -1 for none
  mutable std::vector<std::pair<const char*, int>> named_;  // see slotOf
  mutable ado::Recordset rows_;  // a clone of the listing's rows, its current row of its own
};

// The record numbers a listing holds already. The rows come in ascending record numbers as a
// rule (their document's index, then the key): a number above every earlier one is new without a
// look-up, and the set is made only once a row comes out of that order.
class HeldNumbers {
 public:
  explicit HeldNumbers(int rows) { inOrder_.reserve(static_cast<std::size_t>(std::max(0, rows))); }
  // Whether n was not held yet; it is held from now on.
  bool add(std::int32_t n) {
    if (set_.isEmpty()) {
      if (inOrder_.empty() || n > inOrder_.back()) {
        inOrder_.push_back(n);
        return true;
      }
      set_ = QSet<std::int32_t>(inOrder_.begin(), inOrder_.end());
    }
    if (set_.contains(n)) return false;
    set_.insert(n);
    return true;
  }

 private:
  std::vector<std::int32_t> inOrder_;
  QSet<std::int32_t> set_;
};

// The kind's schema list as this session last read it: the database it came from, the table's
// stamp then, and the list's version once stored.
struct ReadSchema {
  QString connection, stamp;
  std::uint64_t version = 0;
};
struct ReadSchemas {
  std::mutex mutex;
  std::map<QString, ReadSchema> lists;
};

// The kind's schema list read again unless its table is unchanged since this session read it and
// no one replaced the list meanwhile: a field added by any program shows at the next listing,
// and a listing of an unchanged table costs one look at its stamp instead of the catalogue.
void refreshSchema(com::Session& session, const client::ClientValues& v, const ChildKind& kind) {
  client::Schemas& schemas = client::schemas(session, v.component());
  const QString list = QString::fromLatin1(kind.list);
  const QString cs = v.connectionString();
  // Taken before the read: a change between the two only makes the next listing read again.
  const QString stamp = kind.schema.kind == client::SchemaSource::Kind::Table ? adox::Catalog(cs).tableStamp(kind.schema.name)
                                                                              : QString();
  ReadSchemas& read = session.attachment<ReadSchemas>(QStringLiteral("TOVCDocument:read schemas"),
                                                      [] { return std::make_shared<ReadSchemas>(); });
  {
    std::lock_guard lock(read.mutex);
    const auto it = read.lists.find(list);
    if (!stamp.isEmpty() && it != read.lists.end() && it->second.connection == cs && it->second.stamp == stamp &&
        it->second.version == schemas.version(list))
      return;
  }
  schemas.set(list, client::load(cs, kind.schema));
  std::lock_guard lock(read.mutex);
  read.lists[list] = {cs, stamp, schemas.version(list)};
}

}  // namespace

ado::Recordset ChildList::list(const ChildKind& kind, bool build, const std::function<ado::Recordset(std::int32_t)>& rows,
                               const std::function<std::shared_ptr<ChildItem>()>& make,
                               const std::function<void(ChildItem&)>& loaded) {
  // Only the items a caller reached were made; the others are no one's yet.
  for (int i = 1; i <= Count(); ++i)
    if (const client::HeldObject& held = items_.Item(i); held.made()) retired_.push_back(held);
  Clear();
  const client::ClientValues v = values();
  refreshSchema(session(), v, kind);
  ado::Recordset rs = rows(Document());
  if (!build) return rs;
  // The list was emptied above: a row is new to it unless its record number was held already.
  HeldNumbers held(rs.RecordCount());
  items_.reserve(std::max(0, rs.RecordCount()));
  // A kind without more to work out per row holds its rows where the recordset has them, and
  // makes the item of a row only when a caller reaches it.
  if (!loaded && !rs.Eof()) {
    std::shared_ptr<const client::BagLayout> layout = make()->bag().sharedLayout();
    if (const int seqSlot = layout->find(QStringLiteral("SeqNumber")); seqSlot >= 0) {
      auto maker = std::make_shared<const HeldChildRows>(*this, kind, rs, make, std::move(layout));
      for (; !rs.Eof(); rs.MoveNext()) {
        const int row = rs.Bookmark().toInt();
        const std::int32_t seq = maker->seqNumber(row, seqSlot);
        if (!held.add(seq)) continue;
        items_.addUnique(client::HeldObject(maker, row, 0), keyPrefix(), seq);
      }
      if (rs.RecordCount() > 0) rs.MoveFirst();
      return rs;
    }
  }
  // One loader for the loop: the fields are matched to the entries once, not for every row.
  client::RowLoader loader(rs);
  // The record number as SeqNumber reads it (no kind of row keeps it elsewhere), its entry found
  // once for the rows' shared layout rather than by name per row.
  const client::BagLayout* seqLayout = nullptr;
  int seqSlot = -1;
  const auto seqOf = [&](ChildItem& item) {
    const client::BagLayout* layout = item.bag().compactLayout();
    if (!layout) return item.SeqNumber();
    if (layout != seqLayout) {
      seqLayout = layout;
      seqSlot = layout->find(QStringLiteral("SeqNumber"));
    }
    return seqSlot < 0 ? item.SeqNumber() : com::toLong(item.bag().listedAt(seqSlot));
  };
  for (; !rs.Eof(); rs.MoveNext()) {
    std::shared_ptr<ChildItem> item = make();
    loader.load(item->bag());
    item->setList(this);
    if (loaded) loaded(*item);
    const std::int32_t seq = seqOf(*item);
    if (held.add(seq)) items_.addUnique(std::move(item), keyPrefix(), seq);
  }
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

}  // namespace TOVCDocument
