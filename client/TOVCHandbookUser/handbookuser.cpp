// TOVCHandbookUser's business objects and the particulars of its policy.
#include "client/TOVCHandbookUser/handbookuser.h"

#include "platform/com/registry.h"
#include "server/TOVSHandbookUser/handbookusers.h"

namespace TOVCHandbookUser {

// Registers the module's classes by their COM names and fills in the policy: how a list item is
// keyed, and which server calls answer a view and a search. Both calls take the connection string
// from the client values and pass the server's rows back as they come.
COM_REGISTER_CLASS("TOVCHandbookUser.HandbookUser", HandbookUser);
COM_REGISTER_CLASS("TOVCHandbookUser.HandbookUsers", HandbookUsers);
COM_REGISTER_CLASS("TOVCHandbookUser.Folder", Folder);
COM_REGISTER_CLASS("TOVCHandbookUser.Folders", Folders);

// SeqNumber 12 with UserSeqNumber 5 gives "Key12,5". The comma is needed: without it 1 and 23
// would give the same key as 12 and 3.
QString Policy::key(HandbookUser& e) {
  return QStringLiteral("Key%1,%2").arg(e.bag().number(QStringLiteral("SeqNumber"))).arg(e.bag().number(QStringLiteral("UserSeqNumber")));
}

ado::Recordset Policy::serverView(std::int32_t folder, const QString& query, const client::ClientValues& v,
                                  std::int32_t user, const QString& sort) {
  return TOVSHandbookUser::HandbookUsers().View(folder, query, v.connectionString(), user, sort);
}

ado::Recordset Policy::serverSearch(std::int32_t folder, const QString& query, const client::ClientValues& v,
                                    const QString& sort, const QString& text, bool subfolders, bool attachments) {
  return TOVSHandbookUser::HandbookUsers().Search(folder, query, v.connectionString(), v.documentPath(), sort, text,
                                                  subfolders, attachments);
}

// Keys also hold the reader, so an entry number alone is looked for by walking the list, which
// counts from 1.
QObject* HandbookUsers::Find(std::int32_t SeqNumber) const {
  for (int i = 1; i <= Count(); ++i)
    if (at(i)->SeqNumber() == SeqNumber) return at(i);
  return CollectionBase::Find(SeqNumber);
}

}  // namespace TOVCHandbookUser
