// The relation kinds of an object type.
#include "client/TOVCRelationship/relationships.h"

#include "platform/com/registry.h"
#include "platform/com/variant.h"

namespace TOVCRelationship {
namespace {

// Rows are counted before filtering; a positive iExcludeThis overrides iShowOnlyThis.
bool taken(int count, int showOnly, int exclude, int exclude2) {
  // With showOnly 4 and exclude 2, rows 1, 3, 4 and 5 of five pass. exclude2 is tested after
  // either choice, so showOnly 4 with exclude2 4 keeps nothing.
  const bool first = exclude > 0 ? count != exclude : (showOnly <= 0 || count == showOnly);
  return first && !(exclude2 > 0 && count == exclude2);
}

}  // namespace

// items_ owns the new kind and the caller gets a bare pointer, good only while something still
// holds the object. Key is set on the object alone, so Item cannot look the kind up by it, and two
// kinds may share one.
Relationship* Relationships::Add(const QString& Key) {
  auto r = std::make_shared<Relationship>(session());
  r->Key = Key;
  items_.Add(r);
  return r.get();
}

Relationship* Relationships::Item(const QVariant& vntIndexKey) const { return items_.Item(vntIndexKey).get(); }

QVariantList Relationships::NewEnum() const {
  QVariantList out;
  for (const auto& r : items_) out << QVariant::fromValue(static_cast<QObject*>(r.get()));
  return out;
}

void Relationships::Populate(std::int32_t& lObjectId, std::int16_t iProgramFolder, std::int16_t iShowOnlyThis,
                             std::int16_t iExcludeThis, std::int16_t iExcludeThis2) {
  if (lObjectId == 0) lObjectId = objectId_;
  ado::Recordset rs = server_.View(lObjectId, AppConnectionString(), iProgramFolder);
  int count = 0;
  for (; !rs.Eof(); rs.MoveNext()) {
    // The count rises for a skipped row too, and continue still reaches MoveNext.
    if (!taken(++count, iShowOnlyThis, iExcludeThis, iExcludeThis2)) continue;
    auto r = std::make_shared<Relationship>(session());
    const auto text = [&](const char* column) { return com::textOf(rs.value(QString::fromLatin1(column))); };
    r->SeqNumber = com::toLong(rs.value(QStringLiteral("SeqNumber")));
    r->Caption = text("Caption");  // a text number of the editor's own string table
    r->ViewRelationsSQL = text("ViewRelationsSQL");
    r->ViewOthersSQL = text("ViewOthersSQL");
    r->ClearRelationsSQL = text("ClearRelationsSQL");
    r->ViewRelationsTable = text("ViewRelationsTable");
    r->TreeView = com::toBool(rs.value(QStringLiteral("TreeView")));
    r->ViewFolderRelationsSQL = text("FolderViewRelationsSQL");
    r->Image = com::toInteger(rs.value(QStringLiteral("Image")));
    r->ProgId = text("ProgId");
    r->Enabled = Enabled;
    // SeqNumber 7 is held under "Key7", which Item accepts as well as the position; the object's
    // own Key stays empty. Each row is added once it is filled in, so a duplicate leaves the rows
    // before it in place.
    items_.Add(r, QStringLiteral("Key%1").arg(r->SeqNumber));
  }
}

COM_REGISTER_CLASS("TOVCRelationship.Relationships", TOVCRelationship::Relationships);

}  // namespace TOVCRelationship
