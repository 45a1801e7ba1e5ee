// The fields module's policy for the server template.
#include "server/TOVSField/policy.h"

#include "server/common/template/shapes.h"

namespace TOVSField {

using namespace server;

namespace {

// What goes with a field: the document links of the field and of the further elements of an
// array field, then the field's row and its elements' rows (one `?`: the field).
const QStringList& fieldDeletes() {
  static const QStringList s{
      QStringLiteral("DELETE FROM TOVDocumentField WHERE Field IN (SELECT SeqNumber FROM TOVField WHERE ? IN "
                     "(SeqNumber, Parent))"),
      QStringLiteral("DELETE FROM TOVField WHERE ? IN (SeqNumber, Parent)")};
  return s;
}

}  // namespace

const EntitySpec& Policy::entity() {
  static const EntitySpec spec{QStringLiteral("TOVField"), QStringLiteral("ConnectionString"), fieldDeletes(), {}, {}};
  return spec;
}

const CollectionSpec& Policy::collection() {
  static const CollectionSpec spec = markedList(QStringLiteral("TOVField"), QStringLiteral("TOVFieldFolder"), {},
                                                QStringLiteral("Description"));
  return spec;
}

const FolderSpec& Policy::folder() {
  static const FolderSpec spec =
      cascadingTree(QStringLiteral("TOVFieldFolder"), QStringLiteral("TOVField"), fieldDeletes(), true);
  return spec;
}

const GlobalSearchSpec& Policy::globalSearch() {
  static const GlobalSearchSpec spec =
      standardGlobalSearch(QStringLiteral("TOVField"), QStringLiteral("TOVFieldFolder"), QStringLiteral("Description"));
  return spec;
}

}  // namespace TOVSField
