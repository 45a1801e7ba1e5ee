// The documents collection: listing through a module's view, the history, the search, new and
// fetched documents, and a registration folder's form and data structure.
#include "client/TOVCDocument/documents.h"

#include "client/common/errortext.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

namespace TOVCDocument {
namespace {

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

Documents::Filler::Filler(Documents& documents, bool full, bool validView)
    : documents_(documents), full_(full), validView_(validView), texts_{documents.values(), {}},
      prototype_(std::make_unique<Document>(documents.session())) {}

// At the first row, so that an empty list needs no schema: each entry is found once per list.
void Documents::Filler::findSlots() {
  client::Bag& bag = prototype_->bag();
  const auto at = [&bag](const char* name) { return bag.slot(QString::fromLatin1(name)); };
  slots_ = Slots{at("SeqNumber"), at("Stage"), at("DocumentType"), at("Status"), at("StatusReady"),
                 at("ReadDate"), at("ReadStatusImage"), at("DocumentIcon"), at("AttachmentImage"),
                 at("Image"), at("StageText"), {}};
  const char* markers[][2] = {{"DocumentActions", "DocumentActionsExist"},
                              {"DocumentComments", "DocumentCommentsExist"},
                              {"DocumentApprovers", "DocumentApproversExist"},
                              {"DocumentReferences", "DocumentReferencesExist"}};
  for (const auto& [marker, exists] : markers) slots_->markers.push_back({at(marker), at(exists)});
  auto maker = std::make_shared<client::RowMaker>();
  maker->layout = bag.sharedLayout();
  maker->make = [owner = &documents_, layout = maker->layout](client::Bag::Row row, std::int32_t note) {
    auto d = std::make_shared<Document>(owner->session());
    d->bag().adopt(layout, std::move(row));
    if (note >= 0) d->setKnownValid(note == 1);
    d->setDocumentsObject(owner);
    return std::shared_ptr<client::BusinessObject>(std::move(d));
  };
  maker_ = std::move(maker);
}

// The row is read into the prototype's bag and taken out of it, worked on in place (one list of
// values per row), and held unmade. The worked-out entries are display-only, which no server
// reads the BeforeValue of: they share the values; DocumentType, a column, keeps its Null as loaded.
void Documents::Filler::fill(client::RowLoader& rows) {
  client::Bag& bag = prototype_->bag();
  rows.load(bag);
  if (!slots_) findSlots();
  const Slots& s = *slots_;
  client::Bag::Row row = bag.takeRow();
  row.before = {};
  const client::BagLayout& layout = *maker_->layout;
  if (row.values.size() < static_cast<qsizetype>(layout.entries.size())) row.values.resize(static_cast<qsizetype>(layout.entries.size()));
  const auto get = [&](int slot) { return client::Bag::valueIn(layout, row, slot); };
  const auto put = [&](int slot, const QVariant& v) { row.values[slot] = v; };
  if (full_) {
    put(s.statusReady, get(s.status));
    put(s.readStatusImage, holdsValue(get(s.readDate)) ? 50 : 51);
  }
  const QVariant icon = get(s.documentIcon);
  put(s.attachmentImage, com::isNull(icon) ? QVariant(0) : icon);
  const QVariant loadedType = row.values.value(s.documentType);
  const bool typeWasNull = full_ && com::isNull(get(s.documentType));
  if (typeWasNull) put(s.documentType, 0);
  for (const auto& [marker, exists] : s.markers) put(exists, holdsValue(get(marker)));
  const std::int32_t seq = com::toLong(get(s.seqNumber));
  // Stage reads 3 for a stored 2 that is its document's valid row, known from the list.
  auto stage = static_cast<std::uint8_t>(com::toLong(get(s.stage)));
  std::int32_t note = -1;
  if (stage == 2) {
    note = documents_.validRows().contains(seq) ? 1 : 0;
    if (note == 1) stage = 3;
  }
  if (const auto look = lookOf(stage, validView_)) {
    const std::int32_t type = com::toLong(get(s.documentType));
    put(s.image, type == 1 ? look->form : type == 2 ? look->structure : look->other);
    put(s.stageText, texts_.of(look->text));
  }
  row.before = row.values;
  if (typeWasNull) row.before[s.documentType] = loadedType;
  // A row whose SeqNumber the collection holds already is the collection's duplicate-key error.
  documents_.items_.Add(client::HeldObject(maker_, std::move(row), note), key(seq));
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
  client::RowLoader rows(rs);
  Filler filler(*this, true, validView);
  for (; !rs.Eof(); rs.MoveNext()) filler.fill(rows);
  return rs;
}

ado::Recordset Documents::ViewHistory(std::int32_t lParent) {
  TOVSDocument::Documents server;
  ado::Recordset rs = server.View(QStringLiteral("View_DocHistory"), values().connectionString(), lParent, 0);
  Clear();
  validRows_.reset();
  client::RowLoader rows(rs);
  Filler filler(*this, false, false);
  for (; !rs.Eof(); rs.MoveNext()) filler.fill(rows);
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
