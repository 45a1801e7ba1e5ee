// TOVCHandbook's business objects and the particulars of its policy.
#include "client/TOVCHandbook/handbookcopy.h"

#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"

namespace TOVCHandbook {

// Holds what the handbook classes do beyond the client template: the list key and view call of the
// policy, the lookup of a single copy, and the folder lists of a document or a user. Both folder
// lists clear the collection first and then go through withPaths, which builds a Folder from each
// row, adds its path and returns the rows to the start for the caller.
COM_REGISTER_CLASS("TOVCHandbook.HandbookCopy", HandbookCopy);
COM_REGISTER_CLASS("TOVCHandbook.HandbookCopys", HandbookCopys);
COM_REGISTER_CLASS("TOVCHandbook.Folder", Folder);
COM_REGISTER_CLASS("TOVCHandbook.Folders", Folders);

namespace {
const QString kPath = QStringLiteral("FolderPath");
}

QString Policy::key(HandbookCopy& e) { return client::CollectionBase::key(e.SeqNumber()); }

// User and sort are dropped here, because the server's View takes only the folder, the query and
// the connection.
ado::Recordset Policy::serverView(std::int32_t folder, const QString& query, const client::ClientValues& v,
                                  std::int32_t /*user*/, const QString& /*sort*/) {
  return TOVSHandbook::HandbookCopys().View(folder, query, v.connectionString());
}

std::unique_ptr<HandbookCopy> HandbookCopys::findObject(std::int32_t lSeqNumber) {
  const ado::Recordset rs = TOVSHandbook::HandbookCopy().GetRecordset(lSeqNumber, values().connectionString(), true);
  if (rs.RecordCount() == 0) return nullptr;
  auto copy = std::make_unique<HandbookCopy>(session());
  copy->bag().load(rs, false);
  return copy;
}

Folder::Folder(com::Session& session, QObject* parent) : client::Folder<Policy, handbook::FolderBase>(session, parent) {
  // Declared in the constructor, so that the bag knows FolderPath before withPaths sets it.
  bag().setDisplayOnly({{kPath, 129, 255, 2}});
}

QString Folder::FolderPath(std::int32_t lSeqNumber) {
  return TOVSHandbook::Folder().FolderPath(ConnectionString(), lSeqNumber);
}

ado::Recordset Folders::ViewDocumentHandbooks(QObject* o) {
  Clear();
  // Read by property name, so o can be of any class that has a SeqNumber and a ConnectionString.
  const std::int32_t number = com::toLong(com::get(o, u"SeqNumber"));
  const QString cs = com::textOf(com::get(o, u"ConnectionString"));
  return withPaths(TOVSHandbook::Folders().ViewDocumentHandbooks(number, QStringLiteral("View_Document_Handbooks"), cs));
}

ado::Recordset Folders::ViewUserHandbooks(std::int32_t lUserNumber) {
  Clear();
  const QString cs = client::ClientValues(session(), QString::fromLatin1(Policy::component)).connectionString();
  // The same server call as for a document; the query name makes the number count as a user's.
  return withPaths(TOVSHandbook::Folders().ViewDocumentHandbooks(lUserNumber, QStringLiteral("View_User_Handbooks"), cs));
}

ado::Recordset Folders::withPaths(ado::Recordset rs) {
  for (; !rs.Eof(); rs.MoveNext()) {
    auto f = std::make_shared<Folder>(session());
    f->bag().load(rs);
    // The path is not taken from the row: each folder costs a further server call.
    f->bag().setValue(kPath, f->FolderPath(f->SeqNumber()));
    items_.Add(f, key(f->SeqNumber()));
  }
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

}  // namespace TOVCHandbook
