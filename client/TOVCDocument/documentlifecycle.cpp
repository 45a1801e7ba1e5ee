// The document's life cycle: sending to approval, approving, stopping, versions and issues,
// removing the file and sending to historic. Own checks run first, in order, before any server
// call; the version and issue rules read the document's stored rows, not a loaded list.
#include "client/TOVCDocument/document.h"

#include <functional>
#include <optional>

#include "platform/com/variant.h"
#include "server/common/registration.h"
#include "server/common/transaction.h"

namespace TOVCDocument {

namespace {

// 1064: the approval stands; the text names each step after its commit that failed.
[[noreturn]] void raiseAfterApproval(const client::ClientValues& v, const server::Warnings& failed) {
  // Failures A and B give the text of 1064 followed by " (A; B)". Approve calls this only with a
  // non-empty list, so the brackets are never blank.
  QStringList what;
  for (const com::Error& e : failed) what << e.description();
  throw com::Error::object(1064, client::errorText(v, 1064) + QStringLiteral(" (") + what.join(QStringLiteral("; ")) + u')',
                           v.component());
}

}  // namespace

// Looks at the raw bag value instead of a typed getter, so that a Null and a never assigned value
// both count as missing.
bool Document::isSet(const char* name) {
  const QVariant v = bag().value(QString::fromLatin1(name));
  return !com::isNull(v) && !com::isEmpty(v);
}

// Asks the server anew at each call, with Parent as the key that the document's versions and
// issues share. Callers that need the rows twice should keep the vector.
std::vector<Document::Row> Document::otherRows() {
  TOVSDocument::Documents server;
  ado::Recordset rs = server.View(QStringLiteral("View_DocHistory"), ConnectionString(), Parent());
  std::vector<Row> rows;
  const std::int32_t self = SeqNumber();
  for (; !rs.Eof(); rs.MoveNext()) {
    // Reads from the row the recordset stands on, so all four values must be taken before
    // MoveNext.
    const auto n = [&](const char* c) { return com::toLong(rs.value(QString::fromLatin1(c))); };
    if (n("SeqNumber") != self) rows.push_back({n("SeqNumber"), n("Version"), n("Issue"), n("Stage")});
  }
  return rows;
}

void Document::SendToApproval() {
  // A Null Status reads 0 and passes. Each refusal throws, so the first failed check decides which
  // error the caller sees and nothing has been sent by then.
  if (Status() >= 1) refuse(1049);
  if (!isSet("Approved")) refuse(1054);
  if (!isSet("ValidFrom")) refuse(1055);
  const client::ClientValues v = values();
  const Settings s = settings();
  const Settings::Mail m = s.mail();
  TOVSDocument::Document server;
  client::guarded(v, client::rules::save(), [&] {
    server.SendToApproval(this, s.flag("NotifyApprovers"), s.flag("MailApprovers"), v.currentUser(),
                          v.currentUserId(), v.currentUserName(), m.system, m.profileName, m.profilePassword,
                          m.ipAddress, m.port, m.from, m.smtpAuthentication, m.smtpUserName, m.smtpUserPassword,
                          m.smtpUseSsl);
  });
}

void Document::StopApproval() {
  const client::ClientValues v = values();
  const Settings s = settings();
  const Settings::Mail m = s.mail();
  TOVSDocument::Document server;
  client::guarded(v, client::rules::save(), [&] {
    server.StopApproval(this, v.connectionString(), s.flag("NotifyWhenApprovalStopped"), m.system, m.profileName,
                        m.profilePassword, m.ipAddress, m.port, m.from, m.smtpAuthentication, m.smtpUserName,
                        m.smtpUserPassword, m.smtpUseSsl);
  });
}

// Runs in three stages: checks that change nothing, preparation of the table callback and its
// name, then the server call that runs both in one transaction. What is set on this object before
// the call has to be put back by hand when the call fails.
void Document::Approve(bool bTransferRegistrations, bool bKeepSettings) {
  if (storedStage() != 1) refuse(kOnlyDraftsApproved);  // the server holds to the same rule
  const std::int32_t version = Version();
  // Drafts of lower versions block the approval. For version 3, a draft of version 2 is refused,
  // while another draft issue of version 3 or a draft of version 4 is not.
  for (const Row& r : otherRows())
    if (r.version < version && r.stage == 1) refuse(1021);
  if (!isSet("Approved")) refuse(1022);
  if (!isSet("ValidFrom")) refuse(1023);
  // Under advanced approval only a row that every approver has approved (Status 4); the server
  // checks the approver rows themselves.
  if (AdvancedApproval() && Status() != 4) refuse(1063);
  // A data structure's table and views are made in the approval's transaction, so that a failed
  // approval leaves the schema as it was; the name is stored with the approval. A version
  // approved without transfer always gets its own table, whatever name it carries.
  const QString formerTable = RegistrationTable();
  // Stays empty for a DocumentType other than 2, and is passed to the server that way.
  std::function<void(ado::Connection&)> makeTable;
  std::optional<com::Error> tableRefused;  // the table's own error, passed on as it is
  if (DocumentType() == 2) {
    const QString table = bTransferRegistrations ? GetRegistrationTableName(true)
                                                 : server::registration::tableName(Folder(), SeqNumber());
    // The name is captured by value because the local variable is gone when the server runs the
    // callback. The rest is captured by reference and outlives the call.
    makeTable = [&, table](ado::Connection& c) {
      try {
        // Works on the connection it is given, so the table changes belong to the approval's
        // transaction; CreateRegistrationTable is not used here for that reason.
        makeRegistrationTable(c, bTransferRegistrations, table, bKeepSettings);
      } catch (const com::Error& e) {
        // The copy is kept before rethrowing: the throw makes the server's approval fail, and the
        // outer handler then raises this copy whatever error the server passes on.
        tableRefused = e;
        throw;
      }
    };
    // Must precede the server call, which reads the name from this object.
    setRegistrationTable(table);
  }
  const client::ClientValues v = values();
  const Settings s = settings();
  // Held in a variable because the handler below translates by hand, where the other methods leave
  // that to client::guarded.
  const client::ErrorRule rule = client::rules::save().with(2617, 1062);
  // Dropped before the call, so a later Stage read does not rely on the old answer even when the
  // approval fails.
  knownValid_.reset();
  TOVSDocument::Document server;
  server::Warnings afterApproval;
  try {
    afterApproval = server.Approve(this, v.currentUser(), v.currentUserId(), v.currentUserName(),
                                   s.flag("SecureDocuments"), s.flag("TransferActions"), makeTable);
  } catch (const com::Error& e) {
    // The row was not approved, so the object gets back the name it had.
    if (DocumentType() == 2) setRegistrationTable(formerTable);
    if (tableRefused) throw *tableRefused;
    const com::Error t = client::translate(v, rule, e);
    // True when the translation ended in one of the client's own numbered texts, which hides the
    // cause. The server's description is then added in brackets, as in "text of 1062 (server's
    // description)"; other errors go out as translated.
    const bool ownText = t.isObjectError() && t.code() >= 1000 && t.code() <= 9999 &&
                         client::errorTextIfAny(v, t.code()) == t.description();
    if (!ownText) throw t;
    throw com::Error::object(t.code(), t.description() + QStringLiteral(" (") + e.description() + u')',
                             t.source());
  }
  // Stands outside the try on purpose: the approval is committed, so this error must not pass
  // through the handler that restores the former table name.
  if (!afterApproval.empty()) raiseAfterApproval(v, afterApproval);
}


void Document::AddVersion() {
  const client::ClientValues v = values();
  TOVSDocument::Document server;
  client::guarded(v, client::rules::save(), [&] {
    server.AddVersion(this, v.currentUser(), v.currentUserId(), v.currentUserName(), settings().flag("TransferActions"));
  });
}

void Document::AddIssue() {
  checkEditable("AddIssue");
  // A row not yet stored (SeqNumber 0) passes this check.
  if (keepsItsFile()) refuse(kApprovedFile, "AddIssue");  // issues are a draft's
  const client::ClientValues v = values();
  TOVSDocument::Document server;
  client::guarded(v, client::rules::save(), [&] {
    server.AddIssue(this, v.currentUser(), v.currentUserId(), v.currentUserName(), settings().flag("TransferActions"));
  });
}

void Document::DeleteVersion() {
  const std::vector<Row> rows = otherRows();
  if (rows.empty()) refuse(1012);
  const std::int32_t version = Version();
  // With versions 1, 2 and 3, deleting from version 2 is refused because 3 is higher; versions go
  // from the newest down.
  for (const Row& r : rows)
    if (r.version > version) refuse(1013);
  if (SeqNumber() != 0 && storedStage() == 2) refuse(1010, "DeleteVersion");  // it goes to historic first
  checkEditable("DeleteVersion");
  const client::ClientValues v = values();
  TOVSDocument::Document server;
  client::guarded(v, client::rules::save(), [&] {
    server.DeleteVersion(this, Parent(), version, DocumentFilePath(), v.connectionString());
  });
}

void Document::DeleteIssue() {
  const std::int32_t version = Version(), issue = Issue();
  bool another = false;
  // Rows of other versions are skipped. For version 2 issue 1, a stored 2.2 raises 1015, while a
  // 3.1 has no effect and, if it is the sole other row, leads to 1014.
  for (const Row& r : otherRows()) {
    if (r.version != version) continue;
    another = true;
    if (r.issue > issue) refuse(1015, "DeleteIssue");
  }
  if (!another) refuse(1014, "DeleteIssue");
  checkEditable("DeleteIssue");
  const client::ClientValues v = values();
  TOVSDocument::Document server;
  client::guarded(v, client::rules::save(),
                  [&] { server.DeleteIssue(this, DocumentFilePath(), v.connectionString()); });
}

void Document::DocDelete() {
  if (storedStage() != 1) refuse(1016);
  checkEditable("DocDelete");
  const client::ClientValues v = values();
  TOVSDocument::Document server;
  client::guarded(v, client::rules::save(),
                  [&] { server.DocDelete(this, v.currentUser(), v.currentUserId(), v.currentUserName()); });
}

void Document::SendToHist() {
  if (storedStage() != 2) refuse(1017);  // an approved row, the valid one included
  const std::int32_t version = Version();
  // Older approved versions go first: version 3 is refused while a row of version 2 still has
  // stored stage 2.
  for (const Row& r : otherRows())
    if (r.version < version && r.stage == 2) refuse(1018);
  const client::ClientValues v = values();
  knownValid_.reset();
  TOVSDocument::Document server;
  client::guarded(v, client::rules::save(),
                  [&] { server.SendToHist(this, v.currentUser(), v.currentUserId(), v.currentUserName()); });
}

// Returns the reason instead of raising it; without advanced approval the Status is not looked at.
QString Document::CheckDocumentEditable() {
  if (!settings().flag("AdvancedApproval") || Status() <= 0) return {};
  return client::errorText(values(), 1056);
}

QString Document::CheckFileChangeable() {
  // The approval text wins when both reasons apply.
  if (QString inApproval = CheckDocumentEditable(); !inApproval.isEmpty()) return inApproval;
  return keepsItsFile() ? client::errorText(values(), kApprovedFile) : QString();
}

bool Document::ApproverExists() {
  // Called without client::guarded, so a server error reaches the caller untranslated.
  TOVSDocument::Document server;
  return server.ApproverExists(this);
}

// Sends on request: the NotifyApprovers and MailApprovers settings, which SendToApproval passes
// on, are not consulted here.
void Document::mprocMailApprovers() {
  const Settings::Mail m = settings().mail();
  constexpr std::uint8_t kReadyForSystemApproval = 2;
  TOVSDocument::Document server;
  server.mprocMailApprovers(this, m.system, m.profileName, m.profilePassword, m.ipAddress, m.port, m.from,
                            m.smtpAuthentication, m.smtpUserName, m.smtpUserPassword, m.smtpUseSsl,
                            kReadyForSystemApproval);
}

void Document::SubmitRegistration(std::uint8_t bAction, const QString& sCreatedBy) {
  TOVSDocument::Document server;
  server.SubmitRegistration(this, bAction, sCreatedBy);
}

}  // namespace TOVCDocument
