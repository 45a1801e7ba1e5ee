// TOVCHandbookDocument's business objects and the particulars of its policy.
#include "client/TOVCHandbookDocument/handbookdocument.h"

#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/TOVSHandbookDocument/handbookdocuments.h"

namespace TOVCHandbookDocument {

// Registers the module's four classes by name and fills in what the shared list template leaves to
// its policy. For each row the template calls keeps, loads the bag, then decorate, and last key,
// which decides whether the entry is held. The server calls take their connection string from the
// session's values.
COM_REGISTER_CLASS("TOVCHandbookDocument.HandbookDocument", HandbookDocument);
COM_REGISTER_CLASS("TOVCHandbookDocument.HandbookDocuments", HandbookDocuments);
COM_REGISTER_CLASS("TOVCHandbookDocument.Folder", Folder);
COM_REGISTER_CLASS("TOVCHandbookDocument.Folders", Folders);

client::SchemaList Policy::displayOnly() {
  return {{QStringLiteral("ReadDate"), 135, 8, 2},
          {QStringLiteral("TOVUser"), 3, 4, 2},
          {QStringLiteral("Image"), 3, 4, 2},
          {QStringLiteral("DocumentWords"), 11, 2, 2}};
}

bool Policy::keeps(const ado::Recordset& rs) { return !com::isNull(rs.value(QStringLiteral("SeqNumber"))); }

// The key is the document row's number, not the entry's own. With skipsHeldKeys, a second entry of
// the same document is therefore dropped and the first stays.
QString Policy::key(HandbookDocument& e) { return client::CollectionBase::key(e.DocumentSeqNumber()); }

std::optional<std::int16_t> documentPicture(std::int32_t stage, std::int32_t documentType, bool validView) {
  // Pictures by stage (rows 1 to 4, stage 2 twice) for a form, a data structure, a document.
  static constexpr std::int16_t table[5][3] = {
      {101, 17, 54}, {109, 15, 56}, {102, 119, 55}, {109, 17, 56}, {120, 16, 57}};
  if (stage < 1 || stage > 4) return std::nullopt;
  // Stage 2 has two rows, so stages 3 and 4 index the table directly. For documentType 1, stage 2
  // gives 109 in a valid view and 102 otherwise; stage 3 with a documentType other than 1 or 2
  // gives 56.
  const int row = stage == 1 ? 0 : stage == 2 ? (validView ? 1 : 2) : stage;
  const int column = documentType == 1 ? 0 : documentType == 2 ? 1 : 2;
  return table[row][column];
}

void Policy::decorate(HandbookDocument& e, const QString& query) {
  const QVariant stage = e.bag().value(QStringLiteral("Stage"));
  // A row without a stage keeps the Image it was loaded with; the return comes before toLong,
  // which needs a number.
  if (com::isNull(stage) || com::isEmpty(stage)) return;
  // The query's own text decides this, in any letter case: View_HandbookAllValidDoc counts as a
  // view of valid documents.
  const bool valid = query.toUpper().contains(QStringLiteral("VALID"));
  if (const auto picture = documentPicture(com::toLong(stage), e.DocumentType(), valid))
    e.set("Image", *picture);
}

ado::Recordset Policy::serverView(std::int32_t folder, const QString& query, const client::ClientValues& v,
                                  std::int32_t user, const QString& sort) {
  return TOVSHandbookDocument::HandbookDocuments().View(folder, query, v.connectionString(), user, sort);
}

// The session's user is passed on every search, whereas serverView gets 0 unless the view names
// the user.
ado::Recordset Policy::serverSearch(std::int32_t folder, const QString& query, const client::ClientValues& v,
                                    const QString& sort, const QString& text, bool subfolders, bool attachments) {
  return TOVSHandbookDocument::HandbookDocuments().Search(folder, query, v.connectionString(), v.documentPath(), sort,
                                                          text, subfolders, attachments, v.currentUser());
}

QObject* HandbookDocuments::Item(const QVariant& Index) const {
  bool numeric = false;
  const int position = Index.toInt(&numeric);
  // Text that reads as a number, such as "3", is checked as a position too; other keys go straight
  // to the base lookup.
  if (numeric && (position == 0 || position > Count())) return nullptr;
  return CollectionBase::Item(Index);
}

QObject* HandbookDocuments::Add(const QString& Id, const QString& Name) { return handbook::toCaller(add(Id, Name), this); }

}  // namespace TOVCHandbookDocument
