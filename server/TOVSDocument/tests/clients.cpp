// The client document and folder objects of the document server's tests.
#include "clients.h"

#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

namespace fake {

namespace {
// Only the key is bound as a parameter. The table name goes into the SQL text itself, so callers
// pass a fixed name.
ado::Recordset row(const QString& cs, const QString& table, int seq) {
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT * FROM %1 WHERE SeqNumber = ?").arg(table), cs, ado::adOpenUnspecified,
          ado::adLockUnspecified, {seq});
  return rs;
}
}  // namespace

Document::Document(const QString& connectionString, const QString& documentPath, int seq) {
  logIn(connectionString);
  with("DocumentPath", documentPath);
  loadRow(row(connectionString, QStringLiteral("TOVDocument"), seq));
  // Display-only values beside the columns.
  bag().add(QStringLiteral("FolderName"), QStringLiteral("Quality"), 202, true);
  bag().add(QStringLiteral("ReadDate"), QVariant(), 7, true);
  // A loaded row keeps its stored values. Only key 0 goes on, to start Version, Issue and Stage at
  // 1 and Master at -1.
  if (seq != 0) return;
  setSeqNumber(0);
  const std::pair<const char*, int> start[] = {{"Version", 1}, {"Issue", 1}, {"Master", -1}, {"Stage", 1}};
  for (const auto& [n, v] : start) setBagValue(QString::fromLatin1(n), v);
}

// A DocumentType without a usable number converts to 0 and so gets 16, like every type other than
// 1 and 2.
int Document::objectId() const {
  switch (documentType().toInt()) {
    case 1: return 55;
    case 2: return 56;
    default: return 16;
  }
}

QString Document::toString() const {
  return id().toString() + QStringLiteral(" - ") + name().toString() + QStringLiteral(" - ") +
         version().toString() + QStringLiteral(" - ") + issue().toString();
}

QString Document::documentFilePath() const {
  return property("DocumentPath").toString() + QStringLiteral("/") + bagValue(QStringLiteral("DocumentFile")).toString();
}

Folder::Folder(const QString& connectionString, int seq) {
  logIn(connectionString);
  loadRow(row(connectionString, QStringLiteral("TOVDocumentFolder"), seq));
  if (seq == 0) setSeqNumber(0);
}

// The root test comes first, so a root reads False even where its column holds True. An Empty
// value counts like Null and reads True.
bool Folder::flag(const char* name) const {
  if (isRoot()) return false;
  const auto* item = const_cast<Folder*>(this)->bag().find(QString::fromLatin1(name));
  const QVariant v = item ? item->Value() : QVariant();
  return com::isNull(v) || com::isEmpty(v) ? true : v.toBool();
}

}  // namespace fake
