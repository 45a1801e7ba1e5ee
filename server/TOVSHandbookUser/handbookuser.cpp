// TOVSHandbookUser.HandbookUser.
#include "server/TOVSHandbookUser/handbookuser.h"

#include "platform/com/registry.h"
#include "server/TOVSHandbookDocument/links.h"

namespace TOVSHandbookUser {

namespace links = TOVSHandbookDocument::links;

COM_REGISTER_CLASS("TOVSHandbookUser.HandbookUser", HandbookUser);

void HandbookUser::Delete(QObject* o, const QString& sConnectionString) { links::remove(o, sConnectionString); }

void HandbookUser::Save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName) {
  links::save(o, lCUser, sCUserId, sCUserName);
}

ado::Recordset HandbookUser::GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect) {
  return links::getRecordset(lSeqNumber, sConnectionString, bDisconnect);
}

}  // namespace TOVSHandbookUser
