// Folder names and paths, read one folder row at a time up the tree.
#include "server/TOVSDocument/folderlookup.h"

#include <QSet>
#include <QStringList>

#include "server/common/recordsetkinds.h"

namespace TOVSDocument {
namespace {

struct FolderRow {
  bool found = false;
  QString name;
  std::int32_t parent = 0;
};

FolderRow readFolder(const QString& cs, std::int32_t folder) {
  ado::Recordset rs = server::open(server::Kind::ReadRow,
                                   QStringLiteral("SELECT SeqNumber, Folder, Name FROM TOVDocumentFolder WHERE SeqNumber = ?"),
                                   {folder}, cs);
  if (rs.Eof()) return {};
  return {true, com::textOf(rs.value(QStringLiteral("Name"))), com::longOf(rs.value(QStringLiteral("Folder")))};
}

}  // namespace

QString folderNameOf(const QString& connectionString, std::int32_t folder) {
  return readFolder(connectionString, folder).name;
}

QString folderPathOf(const QString& connectionString, std::int32_t folder) {
  QStringList names;
  QSet<std::int32_t> seen;
  for (std::int32_t f = folder; !seen.contains(f); ) {
    seen.insert(f);
    const FolderRow row = readFolder(connectionString, f);
    if (!row.found) break;
    names.prepend(row.name);
    f = row.parent;
  }
  return names.join(QLatin1Char('\\'));
}

}  // namespace TOVSDocument
