// One relation kind and its updates.
#include "client/TOVCRelationship/relationship.h"

#include "client/common/errortext.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"

namespace TOVCRelationship {

// The connection string is copied into server_ here and nowhere else in the class. It must
// therefore be set in the session before a kind is made, by Add or Populate for instance; setting
// it later does not reach kinds that already exist.
Relationship::Relationship(com::Session& session, QObject* parent)
    : com::Object(session, parent), server_(session) {
  server_.setConnectionString(values().connectionString());
}

// Serves all three View methods, which differ only in the query text they pass and in what number
// means: an object for ViewRelations and ViewOthers, a folder for ViewFolders.
ado::Recordset Relationship::viewBy(std::int32_t number, const QString& query) {
  ado::Recordset rs = server_.View(number, query);
  // Requery runs the recordset's source again, so the caller gets the rows of that second run and
  // not those View opened with.
  rs.Requery();
  return rs;
}

// ClearRelationsSQL and ViewRelationsTable are read at the moment of the call, here and in the
// other updates. Populate fills them from the definition row; on a kind made by Add they are empty
// until the caller sets them.
void Relationship::UpdateApprovers(QObject* o, const NumberList& lSeqNumbers, std::int32_t lSystemApprover) {
  server_.UpdateApprovers(o, lSeqNumbers, ClearRelationsSQL, ViewRelationsTable, lSystemApprover);
}

// The numbers and the flags travel as two separate lists, and their lengths are not compared here.
void Relationship::UpdateFields(QObject* o, const NumberList& lSeqNumbers, const std::vector<bool>& bShowInViewer) {
  server_.UpdateFields(o, lSeqNumbers, ClearRelationsSQL, ViewRelationsTable, bShowInViewer);
}

void Relationship::UpdateRelations(QObject* o, const NumberList& lSeqNumbers) {
  server_.UpdateRelations(o, lSeqNumbers, ClearRelationsSQL, ViewRelationsTable);
}

void Relationship::UpdateDocumentRelations(QObject* o, const NumberList& lSeqNumbers,
                                           const NumberList& lOldSeqNumbers, bool bRequiredReading,
                                           bool bMailReaders, bool bNotifyReaders, const server::MailSettings& mail) {
  // The user's Id and name are fetched on each call, unlike the connection string, so a change of
  // user in the session also counts for kinds made earlier.
  const auto v = values();
  // The choice is between two server members. In the else branch bMailReaders and bNotifyReaders
  // are dropped along with the old list and the mail settings.
  if (bRequiredReading)
    server_.UpdateDocumentRelationsRequiredReading(o, lSeqNumbers, lOldSeqNumbers, ClearRelationsSQL,
                                                   ViewRelationsTable, v.currentUserId(), v.currentUserName(),
                                                   bMailReaders, bNotifyReaders, mail);
  else
    server_.UpdateDocumentRelations(o, lSeqNumbers, ClearRelationsSQL, ViewRelationsTable, v.currentUserId(),
                                    v.currentUserName());
}

// Has no required-reading switch as the document update does: the old list, both flags and the
// mail settings go to the server on every call.
void Relationship::UpdateHandbookUserRelations(QObject* o, const NumberList& lSeqNumbers,
                                               const NumberList& lOldSeqNumbers, bool bMailReaders,
                                               bool bNotifyReaders, const server::MailSettings& mail) {
  const auto v = values();
  server_.UpdateHandbookUserRelations(o, lSeqNumbers, lOldSeqNumbers, ClearRelationsSQL, ViewRelationsTable,
                                      v.currentUserId(), v.currentUserName(), bMailReaders, bNotifyReaders, mail);
}

void Relationship::UpdateUserRelations(QObject* o, const NumberList& lSeqNumbers) {
  const auto v = values();
  // The guard gets the session values because the text it puts on an error follows the session's
  // language: 1025 reads in Danish for language 0, in English for 5000 and in German for 20000.
  // The error still reaches the caller.
  client::guarded(v, client::rules::textsOnly(), [&] {
    server_.UpdateUserRelations(o, lSeqNumbers, ClearRelationsSQL, ViewRelationsTable, v.currentUserId(),
                                v.currentUserName());
  });
}

namespace {

// A VB array of record numbers or of Booleans as the server takes it; an element that is no
// number raises 13.
Relationship::NumberList numbersOf(const QVariantList& list) {
  Relationship::NumberList out;
  out.reserve(static_cast<std::size_t>(list.size()));
  // A bad element raises before the typed update is entered, so nothing has been sent to the
  // server by then. An empty list gives an empty vector.
  for (const QVariant& v : list) out.push_back(com::longOf(v));
  return out;
}

std::vector<bool> flagsOf(const QVariantList& list) {
  std::vector<bool> out;
  out.reserve(static_cast<std::size_t>(list.size()));
  for (const QVariant& v : list) out.push_back(com::toBool(v));
  return out;
}

// The mail settings as the callers by name pass them, one value each.
server::MailSettings mailOf(std::uint8_t bMailSystem, const QString& sProfileName, const QString& sProfilePassword,
                            const QString& sIPAddress, std::int32_t iPort, const QString& sFrom, bool bSMTPUseSSL,
                            bool bSMTPAuthentication, const QString& sSMTPUserName, const QString& sSMTPUserPassword) {
  // Designated initializers must keep the declaration order of server::MailSettings, so reordering
  // its members stops the build here. The parameters have no such check: two neighbouring strings
  // swapped in a call still compile.
  return {.bMailSystem = bMailSystem, .sProfileName = sProfileName, .sProfilePassword = sProfilePassword,
          .sIPAddress = sIPAddress, .iPort = iPort, .sFrom = sFrom, .bSMTPUseSSL = bSMTPUseSSL,
          .bSMTPAuthentication = bSMTPAuthentication, .sSMTPUserName = sSMTPUserName,
          .sSMTPUserPassword = sSMTPUserPassword};
}

}  // namespace

void Relationship::UpdateApprovers(QObject* o, const QVariantList& lSeqNumbers, std::int32_t lSystemApprover) {
  // numbersOf returns a NumberList, which selects the typed overload. Passing the QVariantList on
  // unconverted would make this method call itself; the same holds for the overloads below.
  UpdateApprovers(o, numbersOf(lSeqNumbers), lSystemApprover);
}

void Relationship::UpdateFields(QObject* o, const QVariantList& lSeqNumbers, const QVariantList& bShowInViewer) {
  UpdateFields(o, numbersOf(lSeqNumbers), flagsOf(bShowInViewer));
}

void Relationship::UpdateRelations(QObject* o, const QVariantList& lSeqNumbers) {
  UpdateRelations(o, numbersOf(lSeqNumbers));
}

// Takes sixteen arguments, ten of them mail values without defaults, so they must be given even
// when bRequiredReading is false and the typed overload ignores them.
void Relationship::UpdateDocumentRelations(QObject* o, const QVariantList& lSeqNumbers,
                                           const QVariantList& lOldSeqNumbers, bool bRequiredReading,
                                           bool bMailReaders, bool bNotifyReaders, std::uint8_t bMailSystem,
                                           const QString& sProfileName, const QString& sProfilePassword,
                                           const QString& sIPAddress, std::int32_t iPort, const QString& sFrom,
                                           bool bSMTPUseSSL, bool bSMTPAuthentication, const QString& sSMTPUserName,
                                           const QString& sSMTPUserPassword) {
  UpdateDocumentRelations(o, numbersOf(lSeqNumbers), numbersOf(lOldSeqNumbers), bRequiredReading, bMailReaders,
                          bNotifyReaders,
                          mailOf(bMailSystem, sProfileName, sProfilePassword, sIPAddress, iPort, sFrom, bSMTPUseSSL,
                                 bSMTPAuthentication, sSMTPUserName, sSMTPUserPassword));
}

// Three objects and lists, two flags and ten mail values make fifteen arguments; a call by name
// with only the first five raises WrongArguments.
void Relationship::UpdateHandbookUserRelations(QObject* o, const QVariantList& lSeqNumbers,
                                               const QVariantList& lOldSeqNumbers, bool bMailReaders,
                                               bool bNotifyReaders, std::uint8_t bMailSystem,
                                               const QString& sProfileName, const QString& sProfilePassword,
                                               const QString& sIPAddress, std::int32_t iPort, const QString& sFrom,
                                               bool bSMTPUseSSL, bool bSMTPAuthentication,
                                               const QString& sSMTPUserName, const QString& sSMTPUserPassword) {
  UpdateHandbookUserRelations(o, numbersOf(lSeqNumbers), numbersOf(lOldSeqNumbers), bMailReaders, bNotifyReaders,
                              mailOf(bMailSystem, sProfileName, sProfilePassword, sIPAddress, iPort, sFrom,
                                     bSMTPUseSSL, bSMTPAuthentication, sSMTPUserName, sSMTPUserPassword));
}

void Relationship::UpdateUserRelations(QObject* o, const QVariantList& lSeqNumbers) {
  // The conversion happens outside the guard in the typed overload, so an error 13 from a bad
  // element does not pass through it.
  UpdateUserRelations(o, numbersOf(lSeqNumbers));
}

COM_REGISTER_CLASS("TOVCRelationship.Relationship", TOVCRelationship::Relationship);

}  // namespace TOVCRelationship
