// The common frame of a document's comments, actions, approvals and workflow steps.
#include "client/TOVCDocument/childitem.h"

#include <QSet>
#include <algorithm>

#include "client/common/entity.h"
#include "client/common/errortext.h"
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

ado::Recordset ChildList::list(const ChildKind& kind, bool build, const std::function<ado::Recordset(std::int32_t)>& rows,
                               const std::function<std::shared_ptr<ChildItem>()>& make,
                               const std::function<void(ChildItem&)>& loaded) {
  for (int i = 1; i <= Count(); ++i) retired_.push_back(items_.Item(i));
  Clear();
  const client::ClientValues v = values();
  client::schemas(session(), v.component()).set(QString::fromLatin1(kind.list), client::load(v.connectionString(), kind.schema));
  ado::Recordset rs = rows(Document());
  if (!build) return rs;
  // One loader for the loop: the fields are matched to the entries once, not for every row.
  client::RowLoader loader(rs);
  // The list was emptied above: a row is new to it unless its record number was held already.
  QSet<std::int32_t> held;
  held.reserve(std::max(0, rs.RecordCount()));
  items_.reserve(std::max(0, rs.RecordCount()));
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
    if (!held.contains(seq)) {
      held.insert(seq);
      items_.addUnique(std::move(item), keyPrefix(), seq);
    }
  }
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

}  // namespace TOVCDocument
