// The documents collection: listing through a module's view, the history, the search, new and
// fetched documents, and a registration folder's form and data structure.
#include "client/TOVCDocument/documents.h"

#include <algorithm>

#include "client/common/errortext.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

namespace TOVCDocument {
namespace {
// How many rows ahead a walk over the rows fetches the memory of the row it will read.
constexpr int kAhead = 12;

bool holdsValue(const QVariant& v) { return !com::isNull(v) && !com::isEmpty(v); }

struct Look {
  std::int32_t text;                 // StageText's code
  std::int16_t form, structure, other;  // Image by DocumentType 1, 2, any other
};

// Image and StageText by the stage read (a stored 2 that is the valid row reads 3). An approved
// row listed by a valid view looks valid; a valid data structure shows its valid image.
std::optional<Look> lookOf(std::uint8_t stage, bool validView) {
  switch (stage) {
    case 1: return Look{1350, 101, 17, 54};
    case 2: return validView ? Look{1352, 109, 15, 56} : Look{1351, 102, 119, 55};
    case 3: return Look{1352, 109, 15, 56};
    case 4: return Look{1353, 120, 16, 57};
    default: return std::nullopt;
  }
}

}  // namespace

QObject* Documents::Item(const QVariant& Index) const {
  bool numeric = false;
  const int position = Index.toInt(&numeric);
  if (numeric && (position < 1 || position > Count())) return nullptr;
  return CollectionBase::Item(Index);
}

// Read from the held rows: only the document found is made.
Document* Documents::firstOfType(std::int32_t type) const {
  for (int i = 1; i <= Count(); ++i)
    if (com::toLong(heldValue(i, QStringLiteral("DocumentType"))) == type) return at(i);
  return nullptr;
}

QVariant Documents::GetRegistrationVersion() const {
  if (Count() == 0) return QVariant::fromValue<std::int16_t>(1);
  return at(1)->Version();
}

std::unique_ptr<Document> Documents::add(const QString& sId, const QString& sName, std::int32_t lVersion,
                                         std::int32_t lMaster, std::int32_t lDocumentType) {
  const client::ClientValues v = values();
  for (int i = 1; i <= Count(); ++i)
    if (com::textOf(heldValue(i, QStringLiteral("Id"))) == sId) client::raiseOwn(v, 1008);
  auto d = std::make_unique<Document>(session());
  d->setId(sId.isEmpty() ? QString::number(d->GetNextSeqNumber()) : sId);
  d->setName(sName);
  d->setFolder(folder_);
  d->setSeqNumber(0);
  d->setDocumentType(lDocumentType);
  d->setVersion(lDocumentType <= 0 ? lVersion : GetRegistrationVersion().toInt());
  d->setIssue(1);
  d->setMaster(lMaster);
  d->setStage(1);
  d->setDocumentsObject(this);
  return d;
}

QObject* Documents::Add(const QString& sId, const QString& sName, std::int32_t lVersion, std::int32_t lMaster,
                        std::int32_t lDocumentType) {
  auto d = add(sId, sName, lVersion, lMaster, lDocumentType);
  d->QObject::setParent(this);
  return d.release();
}

std::unique_ptr<Document> Documents::findObject(std::int32_t lSeqNumber) {
  TOVSDocument::Document server;
  const ado::Recordset rs = server.GetRecordset(lSeqNumber, values().connectionString(), true);
  if (rs.Eof()) return nullptr;
  auto d = std::make_unique<Document>(session());
  d->bag().load(rs);  // as loaded, so that a later save logs only what really changed
  return d;
}

QObject* Documents::FindObject(std::int32_t lSeqNumber) {
  auto d = findObject(lSeqNumber);
  if (!d) return nullptr;
  d->QObject::setParent(this);
  return d.release();
}

Documents::CurrentView Documents::currentView(QObject* cApplication) const {
  CurrentView out;
  QObject* views = cApplication ? com::toObject(com::get(cApplication, u"Views")) : nullptr;
  if (!views) return out;
  const com::Variant position = com::get(cApplication, u"CurrentView");
  if (com::toLong(position) < 1 || com::toLong(position) > com::toLong(com::get(views, u"Count"))) return out;
  QObject* view = com::toObject(com::get(views, u"Item", {position}));
  if (!view) return out;
  out.query = com::textOf(com::get(view, u"ObjectSQL"));
  // The view's parameters: the logged-on user and this collection's folder.
  for (const char* parm : {"Parm1", "Parm2"}) {
    const QString name = com::textOf(com::get(view, QString::fromLatin1(parm))).toUpper();
    if (name == u"USERNUMBER") out.user = values().currentUser();
    if (name == u"NUMBER") out.folder = folder_;
  }
  return out;
}

const QSet<std::int32_t>& Documents::validRows() {
  if (validRows_) return *validRows_;
  TOVSDocument::Documents server;
  ado::Recordset rs = server.View(QStringLiteral("Get_Valid_Document"), values().connectionString());
  QSet<std::int32_t> rows;
  for (; !rs.Eof(); rs.MoveNext()) rows.insert(com::toLong(rs.value(QStringLiteral("MaxOfSeqNumber"))));
  validRows_ = std::move(rows);
  return *validRows_;
}

const QString& Documents::StageTexts::of(std::int32_t code) {
  auto it = known.find(code);
  if (it == known.end()) it = known.insert(code, client::errorText(values, code));
  return *it;
}

// The rows of one list where the server's recordset holds them: an entry of a row is read from
// its column, or, when it is display-only (which no server reads the BeforeValue of), worked out
// from the row as it is read. DocumentType, a column, reads 0 for a Null in a module list, and
// keeps its Null as loaded for BeforeValue.
class Documents::HeldRows : public client::RowMaker {
 public:
  HeldRows(Documents& owner, const ado::Recordset& rs, bool full, bool validView)
      : owner_(owner), full_(full), validView_(validView), texts_{owner.values(), {}}, rows_(rs.Clone()) {
    auto prototype = std::make_unique<Document>(owner.session());
    client::Bag& bag = prototype->bag();
    layout = bag.sharedLayout();
    const auto at = [&bag](const char* name) { return bag.slot(QString::fromLatin1(name)); };
    s_ = Slots{at("SeqNumber"), at("Stage"), at("DocumentType"), at("Status"), at("StatusReady"),
               at("ReadDate"), at("ReadStatusImage"), at("DocumentIcon"), at("AttachmentImage"),
               at("Image"), at("StageText"), {}};
    const char* markers[][2] = {{"DocumentActions", "DocumentActionsExist"},
                                {"DocumentComments", "DocumentCommentsExist"},
                                {"DocumentApprovers", "DocumentApproversExist"},
                                {"DocumentReferences", "DocumentReferencesExist"}};
    for (const auto& [marker, exists] : markers) s_.markers.push_back({at(marker), at(exists)});
    worked_.assign(layout->entries.size(), false);
    for (const int slot : {s_.statusReady, s_.readStatusImage, s_.attachmentImage, s_.documentType, s_.image, s_.stageText})
      worked_[static_cast<size_t>(slot)] = true;
    for (const auto& [marker, exists] : s_.markers) worked_[static_cast<size_t>(exists)] = true;
    // The fields into the entries as a bag's load matches them (a later field of one entry wins).
    field_.assign(layout->entries.size(), -1);
    const ado::Fields fields = rs.Fields();
    for (int i = 0; i < fields.Count(); ++i)
      if (const int slot = layout->find(client::gfuncFieldName(fields.Item(i).Name())); slot >= 0)
        field_[static_cast<size_t>(slot)] = i;
  }

  QVariant stored(int row, int slot, std::int32_t note) const override;
  std::shared_ptr<client::BusinessObject> make(int row, std::int32_t note) const override;
  // What the list reads of a row: its Value, as the bag's value() gives it.
  QVariant value(int row, int slot, std::int32_t note) const {
    return TOVCProperty::TOVProperty::read(stored(row, slot, note), layout->entries[static_cast<size_t>(slot)].type);
  }
  const Slots& entries() const { return s_; }
  // The column of an entry of a row that is read soon, fetched ahead (see ado::Recordset::prefetch).
  void prefetch(int row, int slot, bool deep = false) const override {
    if (slot < 0 || static_cast<size_t>(slot) >= field_.size()) return;
    if (const int field = field_[static_cast<size_t>(slot)]; field >= 0) rows_.prefetch(row, field, deep);
  }
  // com::toLong of value() for an entry read from its column (not worked), without a copy or a
  // conversion when the column holds a whole number in range, which value() leaves as it is.
  std::int32_t number(int row, int slot) const {
    const QVariant& v = cell(row, slot);
    const void* p = v.constData();
    qlonglong n = 0;
    switch (worked_[static_cast<size_t>(slot)] ? QMetaType::UnknownType : v.metaType().id()) {
      case QMetaType::LongLong: n = *static_cast<const qlonglong*>(p); break;
      case QMetaType::Int: return *static_cast<const int*>(p);
      case QMetaType::Short: return *static_cast<const short*>(p);
      case QMetaType::UShort: return *static_cast<const ushort*>(p);
      case QMetaType::UChar: return *static_cast<const uchar*>(p);
      case QMetaType::SChar: return *static_cast<const signed char*>(p);
      default: return com::toLong(value(row, slot, -1));
    }
    if (n < INT32_MIN || n > INT32_MAX) return com::toLong(v);  // raises the overflow
    return static_cast<std::int32_t>(n);
  }

 private:
  // The column's value as read, Empty for an entry without a column.
  const QVariant& cell(int row, int slot) const {
    static const QVariant empty;
    const int field = field_[static_cast<size_t>(slot)];
    if (field < 0) return empty;
    if (const QVariant* v = rows_.cellAt(row, field)) return *v;
    if (row != current_) {
      rows_.setBookmark(row);
      current_ = row;
    }
    return rows_.valueRef(field);
  }
  QVariant loaded(int row, int slot) const {
    return TOVCProperty::TOVProperty::read(cell(row, slot), layout->entries[static_cast<size_t>(slot)].type);
  }
  std::optional<QVariant> worked(int row, int slot, std::int32_t note) const;

  Documents& owner_;
  bool full_, validView_;
  Slots s_;
  mutable StageTexts texts_;
  std::vector<int> field_;     // by entry: its field of rows_, -1 for none
  std::vector<bool> worked_;   // by entry: whether worked() may give its value
  mutable ado::Recordset rows_;  // a clone of the view's rows, its current row of its own
  mutable int current_ = -1;
};

// The display-only entries, as a list shows them; nothing for an entry read from its column.
std::optional<QVariant> Documents::HeldRows::worked(int row, int slot, std::int32_t note) const {
  if (full_ && slot == s_.statusReady) return loaded(row, s_.status);
  if (full_ && slot == s_.readStatusImage) return holdsValue(loaded(row, s_.readDate)) ? 50 : 51;
  if (slot == s_.attachmentImage) {
    const QVariant icon = loaded(row, s_.documentIcon);
    return com::isNull(icon) ? QVariant(0) : icon;
  }
  if (full_ && slot == s_.documentType && com::isNull(loaded(row, s_.documentType))) return 0;
  for (const auto& [marker, exists] : s_.markers)
    if (slot == exists) return holdsValue(loaded(row, marker));
  if (slot != s_.image && slot != s_.stageText) return std::nullopt;
  // Stage reads 3 for a stored 2 that is its document's valid row, known from the list.
  auto stage = static_cast<std::uint8_t>(com::toLong(loaded(row, s_.stage)));
  if (stage == 2 && note == 1) stage = 3;
  const auto look = lookOf(stage, validView_);
  if (!look) return std::nullopt;
  if (slot == s_.stageText) return texts_.of(look->text);
  const std::int32_t type = com::toLong(value(row, s_.documentType, note));
  return type == 1 ? look->form : type == 2 ? look->structure : look->other;
}

QVariant Documents::HeldRows::stored(int row, int slot, std::int32_t note) const {
  if (!worked_[static_cast<size_t>(slot)]) return cell(row, slot);
  if (std::optional<QVariant> v = worked(row, slot, note)) return *std::move(v);
  return cell(row, slot);
}

std::shared_ptr<client::BusinessObject> Documents::HeldRows::make(int row, std::int32_t note) const {
  client::Bag::Row values;
  const auto n = static_cast<qsizetype>(layout->entries.size());
  values.values.reserve(n);
  for (int slot = 0; slot < n; ++slot) values.values.append(stored(row, slot, note));
  values.before = values.values;
  if (full_ && com::isNull(loaded(row, s_.documentType))) values.before[s_.documentType] = cell(row, s_.documentType);
  auto d = std::make_shared<Document>(owner_.session());
  d->bag().adopt(layout, std::move(values));
  if (note >= 0) d->setKnownValid(note == 1);
  d->setDocumentsObject(&owner_);
  return d;
}

void Documents::Filler::fill(const ado::Recordset& rs) {
  if (!rows_) {
    rows_ = std::make_shared<const HeldRows>(documents_, rs, full_, validView_);
    documents_.items_.reserve(rs.RecordCount());
    seqs_.reserve(static_cast<size_t>(std::max(0, rs.RecordCount())));
  }
  const Slots& s = rows_->entries();
  const int row = rs.Bookmark().toInt();
  // The rows lie far apart in memory: those read next are fetched while this one is read.
  rows_->prefetch(row + kAhead, s.seqNumber);
  rows_->prefetch(row + kAhead, s.stage);
  const std::int32_t seq = rows_->number(row, s.seqNumber);
  std::int32_t note = -1;
  if (static_cast<std::uint8_t>(rows_->number(row, s.stage)) == 2) note = documents_.validRows().contains(seq) ? 1 : 0;
  seqs_.push_back(seq);
  documents_.items_.addUnique(client::HeldObject(rows_, row, note), keyPrefix(), seq);
}

void Documents::Filler::finish() {
  // Two rows of one SeqNumber are the collection's duplicate-key error. The filler sees every
  // row of an emptied collection, so it tells that by the numbers, once, for the whole list.
  const auto repeats = [](const std::vector<std::int32_t>& sorted) {
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
  };
  if (std::is_sorted(seqs_.begin(), seqs_.end())) {
    if (!repeats(seqs_)) return;
  } else {
    std::vector<std::int32_t> sorted = seqs_;
    std::sort(sorted.begin(), sorted.end());
    if (!repeats(sorted)) return;
  }
  // As the rows were added one by one: those before the row that repeats a number stay.
  QSet<std::int32_t> seen;
  seen.reserve(static_cast<qsizetype>(seqs_.size()));
  int kept = 0;
  while (static_cast<size_t>(kept) < seqs_.size() && !seen.contains(seqs_[static_cast<size_t>(kept)]))
    seen.insert(seqs_[static_cast<size_t>(kept++)]);
  documents_.items_.truncate(kept);
  throw com::Error::runtime(com::vb::DuplicateKey);
}

std::optional<ado::Recordset> Documents::View(QObject* cApplication, bool buildCollection, const QString& sort) {
  Clear();
  const CurrentView view = currentView(cApplication);
  if (view.query.isEmpty()) return std::nullopt;
  TOVSDocument::Documents server;
  ado::Recordset rs = server.View(view.query, values().connectionString(), view.folder, view.user, sort, QString());
  if (!buildCollection) return rs;
  Clear();
  validRows_.reset();
  const bool validView = view.query.toUpper().contains(u"VALID");
  Filler filler(*this, true, validView);
  for (; !rs.Eof(); rs.MoveNext()) filler.fill(rs);
  filler.finish();
  return rs;
}

ado::Recordset Documents::ViewHistory(std::int32_t lParent) {
  TOVSDocument::Documents server;
  ado::Recordset rs = server.View(QStringLiteral("View_DocHistory"), values().connectionString(), lParent, 0);
  Clear();
  validRows_.reset();
  Filler filler(*this, false, false);
  for (; !rs.Eof(); rs.MoveNext()) filler.fill(rs);
  filler.finish();
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

std::optional<ado::Recordset> Documents::Search(QObject* cApplication, const QString& sSearchString,
                                                const QString& sort, bool bSearchSubFolders,
                                                bool bSearchAttachments) {
  const CurrentView view = currentView(cApplication);
  if (view.query.isEmpty()) return std::nullopt;
  const client::ClientValues v = values();
  TOVSDocument::Documents server;
  return server.Search(folder_, view.query, v.connectionString(), v.documentPath(), view.user, sort, sSearchString,
                       bSearchSubFolders, bSearchAttachments);
}

}  // namespace TOVCDocument

COM_REGISTER_CLASS("TOVCDocument.Documents", TOVCDocument::Documents);
