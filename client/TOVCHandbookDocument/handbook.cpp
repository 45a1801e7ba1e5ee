// The shared handbook members: folder flags and relations, emptying a handbook, an entry's
// text, and what a list reads of its current view.
#include "client/TOVCHandbookDocument/handbook.h"

#include "client/common/entity.h"
#include "client/common/schema.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "server/TOVSHandbookDocument/folder.h"

namespace handbook {

// Reads handbook and entry values out of their property bags and supplies the checks a list makes
// around its query. HandbookList asks viewUser for the user before it calls the server, and under
// strictFields calls requireBagFields before a row is loaded.
bool FolderBase::Master() { return com::toBool(bag().value(QStringLiteral("Master"))); }

QObject* FolderBase::relationshipsObject() { return toCaller(client::relationshipsOf(*this), this); }

void ReadingFolderBase::EmptyFolder() {
  // A handbook not yet stored has number 0 and so no contents on the server to remove.
  if (SeqNumber() == 0) return;
  const client::ClientValues v = values();
  client::guarded(v, client::rules::folderDelete(),
                  [&] { TOVSHandbookDocument::HandbookEmptying().EmptyFolder(this, v.connectionString()); });
}

QObject* EntryBase::relationshipsObject() { return toCaller(client::relationshipsOf(*this), this); }

QString EntryBase::entryText() {
  return QStringList{Id(), Name(), text("Version"), text("Issue")}.join(QStringLiteral(" - "));
}

std::int32_t viewUser(QObject* view, std::int32_t currentUser) {
  if (!view) return 0;
  for (const char16_t* parm : {u"Parm1", u"Parm2"})
    if (com::textOf(com::get(view, parm)).toUpper() == QStringLiteral("USERNUMBER")) return currentUser;
  return 0;
}

// Field names go through gfuncFieldName before the lookup. The error leaves HandbookList::row
// before hold runs, so the failing row is not added while the rows before it stay held.
void requireBagFields(client::BusinessObject& o, const ado::Recordset& rs) {
  auto& bag = o.TOVProperties();
  for (const ado::Field f : rs.Fields()) {
    const QString name = client::gfuncFieldName(f.Name());
    if (!bag.Item(name))
      throw com::Error::runtime(91, QStringLiteral("The list has a field %1 that a %2 has not")
                                        .arg(name, QString::fromLatin1(o.metaObject()->className())));
  }
}

}  // namespace handbook
