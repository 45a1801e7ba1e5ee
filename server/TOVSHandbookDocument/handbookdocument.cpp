// TOVSHandbookDocument.HandbookDocument.
#include "server/TOVSHandbookDocument/handbookdocument.h"

#include "platform/com/registry.h"
#include "server/TOVSHandbookDocument/links.h"

namespace TOVSHandbookDocument {

// Hands the reading, saving and deleting of one handbook link to the functions in links. The
// object holds no state, so one instance can serve several links in turn: Save and Delete take the
// link from the client object o, GetRecordset by its number.
COM_REGISTER_CLASS("TOVSHandbookDocument.HandbookDocument", HandbookDocument);

void HandbookDocument::Delete(QObject* o, const QString& sConnectionString) { links::remove(o, sConnectionString); }

void HandbookDocument::Save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName) {
  links::save(o, lCUser, sCUserId, sCUserName);
}

ado::Recordset HandbookDocument::GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString,
                                              bool bDisconnect) {
  return links::getRecordset(lSeqNumber, sConnectionString, bDisconnect);
}

}  // namespace TOVSHandbookDocument
