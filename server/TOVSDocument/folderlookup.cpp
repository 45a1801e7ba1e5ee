// Folder names, and paths read with one recursive query up the tree.
#include "server/TOVSDocument/folderlookup.h"

#include <QStringList>

#include "server/common/foldertree.h"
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
  for (const server::foldertree::ChainRow& row :
       server::foldertree::ancestors(connectionString, QStringLiteral("TOVDocumentFolder"), folder, {QStringLiteral("Name")}).rows)
    names.prepend(com::textOf(row.values[0]));
  return names.join(QLatin1Char('\\'));
}

}  // namespace TOVSDocument
