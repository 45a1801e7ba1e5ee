// The parts of the entity, collection and folder templates that need no policy.
#include <QSet>
#include <QThread>
#include <algorithm>

#include "client/common/collection.h"
#include "client/common/entity.h"
#include "client/common/folder.h"
#include "client/common/folders.h"
#include "client/common/reference.h"
#include "platform/ado/types.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"

namespace client {

ado::Recordset blankRecordset(const SchemaList& schema) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.setLockType(ado::adLockBatchOptimistic);
  for (const auto& row : schema) rs.Fields().Append(row.Name, row.Type, row.DefinedSize);
  rs.Open();
  rs.AddNew();
  return rs;
}

namespace {
// The ADO codes of the texts whose columns have a size: char, wchar, varchar, varwchar.
bool isSizedText(std::int32_t type) { return type == 129 || type == 130 || type == 200 || type == 202; }
}  // namespace

void checkTextSizes(BusinessObject& o, const QString& list, std::int32_t code) {
  for (const PropertySchema& column : schemas(o.session(), o.component()).get(list)) {
    if (!isSizedText(column.Type) || column.DefinedSize <= 0 || column.DefinedSize >= kLongSize) continue;
    const TOVCProperty::TOVProperty* p = o.TOVProperties().Item(column.Name);
    if (!p || p->ReadOnly() || p->UserDefined()) continue;  // never written
    // Sizes count characters, as both engines do, not UTF-16 units.
    if (o.bag().text(column.Name).toUcs4().size() > column.DefinedSize)
      raiseOwn(o.values(), code,
               QStringLiteral("%1 has at most %2 characters").arg(column.Name).arg(column.DefinedSize));
  }
}

QVariantList CollectionBase::NewEnum() const {
  QVariantList out;
  for (const auto& o : items_) out << QVariant::fromValue(static_cast<QObject*>(o.get()));
  return out;
}

std::vector<std::optional<QVariant>> CollectionBase::listedValues(int position, const QStringList& keys) const {
  std::vector<std::optional<QVariant>> out(static_cast<size_t>(keys.size()));
  if (position < 1 || position > Count()) return out;
  const HeldObject& held = items_.Item(position);
  // An unmade row is read by the entries found once for the keys, not by name per row.
  if (const BagLayout* layout = held.layout()) {
    const std::vector<int>& entries = listedSlots(*layout, keys);
    for (size_t k = 0; k < entries.size(); ++k)
      out[k] = entries[k] >= 0 ? std::optional<QVariant>(held.valueAt(entries[k])) : held.listedProperty(keys[static_cast<qsizetype>(k)]);
    return out;
  }
  BusinessObject* o = held.made();
  if (!o) return out;
  // So is a made object whose bag still holds its compact values.
  if (const BagLayout* layout = o->bag().compactLayout()) {
    const std::vector<int>& entries = listedSlots(*layout, keys);
    for (size_t k = 0; k < entries.size(); ++k)
      if (entries[k] >= 0) out[k] = o->bag().listedAt(entries[k]);
    return out;
  }
  for (qsizetype k = 0; k < keys.size(); ++k) out[static_cast<size_t>(k)] = o->bag().listedValue(keys[k]);
  return out;
}

namespace {
// How many rows ahead listedColumn fetches a text's characters (and twice that far its cell).
constexpr int kAhead = 8;
}  // namespace

std::vector<std::optional<QVariant>> CollectionBase::listedColumn(const QString& key, int first, int count) const {
  first = std::clamp(first, 0, Count());
  const int last = std::clamp(first + count, first, Count());
  std::vector<std::optional<QVariant>> out(static_cast<size_t>(last - first));
  // Rows of one load share their layout: the key is found once for them.
  const BagLayout* found = nullptr;
  int slot = -1;
  for (int place = first; place < last; ++place) {
    const HeldObject& held = items_.at(place);
    // Rows held where a load read them lie far apart: those read next are fetched meanwhile.
    if (slot >= 0) {
      if (place + 2 * kAhead < last) items_.at(place + 2 * kAhead).prefetch(slot, false);
      if (place + kAhead < last) items_.at(place + kAhead).prefetch(slot, true);
    }
    std::optional<QVariant>& v = out[static_cast<size_t>(place - first)];
    if (const BagLayout* layout = held.layout()) {
      if (layout != found) {
        found = layout;
        slot = layout->findExact(key);
      }
      v = slot >= 0 ? std::optional<QVariant>(held.valueAt(slot)) : held.listedProperty(key);
    } else if (BusinessObject* o = held.made()) {
      v = o->bag().listedValue(key);
    }
  }
  return out;
}

const std::vector<int>& CollectionBase::listedSlots(const BagLayout& layout, const QStringList& keys) const {
  if (listedSlots_.layout == &layout && listedSlots_.keys == keys) return listedSlots_.entries;
  listedSlots_.keys = keys;
  listedSlots_.layout = &layout;
  listedSlots_.entries.clear();
  for (const QString& key : keys) listedSlots_.entries.push_back(layout.findExact(key));
  return listedSlots_.entries;
}

QVariant CollectionBase::heldValue(int position, const QString& name) const {
  const HeldObject& held = items_.Item(position);
  if (const BagLayout* layout = held.layout()) {
    const int slot = layout->find(name);
    if (slot < 0) throw TOVCProperty::TOVProperties::missing(name);
    return held.valueAt(slot);
  }
  BusinessObject* o = held.get();
  return o ? o->bag().value(name) : QVariant();
}

// Only the objects made so far: the others are made later on the thread that reaches them.
void CollectionBase::moveListedTo(QThread* thread) const {
  for (const auto& held : items_)
    if (BusinessObject* o = held.made(); o && o->thread() == QThread::currentThread()) o->moveToThread(thread);
}

void CollectionBase::hold(std::shared_ptr<BusinessObject> o) {
  const QString k = key(o->SeqNumber());
  if (items_.Exists(k)) return;
  items_.Add(std::move(o), k);
}

QObject* CollectionBase::currentView(QObject* cApplication) {
  if (!cApplication) return nullptr;
  QObject* views = com::toObject(com::get(cApplication, u"Views"));
  if (!views) return nullptr;
  const com::Variant position = com::get(cApplication, u"CurrentView");
  if (com::toLong(position) < 1 || com::toLong(position) > com::toLong(com::get(views, u"Count"))) return nullptr;
  return com::toObject(com::get(views, u"Item", {position}));
}

QString CollectionBase::currentViewQuery(QObject* cApplication) {
  QObject* view = currentView(cApplication);
  return view ? com::textOf(com::get(view, u"ObjectSQL")) : QString();
}

QString newFolderName(const QString& sName, const QStringList& siblings) {
  QSet<QString> taken;
  for (const QString& s : siblings) taken.insert(s.toCaseFolded());
  QString candidate = sName;
  for (int counter = 2; taken.contains(candidate.toCaseFolded()); ++counter)
    candidate = sName + QStringLiteral("(%1)").arg(counter);
  return candidate;
}

QObject* FolderBase::Cached::get(FolderBase& f, std::unique_ptr<QObject> (FolderBase::*make)()) {
  if (!current) {
    owned = (f.*make)();
    current = owned.get();
  }
  return current;
}
void FolderBase::Cached::set(QObject* o) {
  current = o;
  if (o != owned.get()) owned.reset();
}

QObject* FolderBase::objectsObject() { return objects_.get(*this, &FolderBase::makeObjects); }
void FolderBase::setObjectsObject(QObject* o) { objects_.set(o); }
QObject* FolderBase::foldersObject() { return folders_.get(*this, &FolderBase::makeFolders); }
void FolderBase::setFoldersObject(QObject* o) { folders_.set(o); }

}  // namespace client
