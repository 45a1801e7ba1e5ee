// The classes of TOVSLog, registered by their ProgIDs.
#include "server/TOVSLog/classes.h"

#include "platform/ado/types.h"
#include "platform/com/registry.h"
#include "server/TOVSLog/logfile.h"
#include "server/common/clientobject.h"
#include "server/common/filenames.h"
#include "server/common/logoperation.h"
#include "server/common/transaction.h"
#include "server/common/template/rows.h"

namespace TOVSLog {

COM_REGISTER_CLASS("TOVSLog.Log", Log);
COM_REGISTER_CLASS("TOVSLog.Logs", Logs);
COM_REGISTER_CLASS("TOVSLog.Folder", Folder);
COM_REGISTER_CLASS("TOVSLog.Folders", Folders);
COM_REGISTER_CLASS("TOVSLog.Application", Application);

using server::longProp;
using server::textProp;

ado::Recordset Log::GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect) {
  return server::entity::getRecordset(Policy::entity(), lSeqNumber, sConnectionString, bDisconnect);
}

ado::Recordset Log::CopyRecordset(const ado::Recordset& rsSource) {
  ado::Recordset out = server::buildResultLike(rsSource, {{QStringLiteral("OperationName"), ado::adVarWChar, 100, -1}});
  server::copyByPosition(rsSource, out, {});
  return out;
}

void Log::Delete(std::int32_t lSeqNumber, const QString& sConnectionString) {
  server::inTransaction(sConnectionString, [&](ado::Connection& c) {
    server::executeFor(c, Policy::entity().deleteStatements, lSeqNumber);
  });
}

void Folder::ClearAllEvents(QObject* o, std::uint8_t /*bProgramFolder*/) {
  const std::int32_t n = longProp(o, u"SeqNumber");
  server::inTransaction(textProp(o, u"ConnectionString"),
                        [&](ado::Connection& c) { server::executeFor(c, Policy::folder().remove.perFolder, n); });
  server::gprocLogOperation(o, 36, 1, QString());
}

void Folder::Import(QObject* o, const QString& sFilePath) {
  const std::int32_t n = longProp(o, u"SeqNumber");
  // The whole file is read and checked before the first row is written.
  const auto entries = logfile::read(server::allowedHandOverPath(sFilePath, QStringLiteral("log file")));
  const QString sql = QStringLiteral("INSERT INTO TOVLog (Folder, %1) VALUES (?%2)")
                          .arg(logfile::columns().join(QStringLiteral(", ")),
                               QStringLiteral(", ?").repeated(logfile::columns().size()));
  server::inTransaction(textProp(o, u"ConnectionString"), [&](ado::Connection& c) {
    for (const logfile::Entry& e : entries) {
      ado::Params p{n};
      for (const com::Variant& v : e) p.add(v);
      c.Execute(sql, p);
    }
  });
  server::gprocLogOperation(o, 38, 1, QString());
}

std::int32_t Folder::CheckImport(const QString& sFilePath) {
  return static_cast<std::int32_t>(
      logfile::read(server::allowedHandOverPath(sFilePath, QStringLiteral("log file"))).size());
}

void Folder::Export(QObject* o, const QString& sFilePath) {
  const QString path = server::allowedHandOverPath(sFilePath, QStringLiteral("log file"));
  ado::Recordset rs = server::openList(
      QStringLiteral("SELECT %1 FROM TOVLog WHERE Folder = ? ORDER BY SeqNumber").arg(logfile::columns().join(u',')),
      {longProp(o, u"SeqNumber")}, textProp(o, u"ConnectionString"));
  logfile::write(path, rs);
  server::gprocLogOperation(o, 37, 1, QString());
}

namespace {

std::int32_t countOf(const QString& sql, const ado::Params& p, const QString& cs) {
  ado::Recordset rs = server::openList(sql, p, cs);
  return rs.Eof() ? 0 : com::longOf(rs.Fields().Item(0).Value());
}

}  // namespace

std::int32_t Folders::NoOfFolders(std::int32_t lFolder, const QString& sConnectionString) {
  return countOf(QStringLiteral("SELECT COUNT(*) AS COUNTFOLDERS FROM TOVLogFolder WHERE Folder = ?"), {lFolder},
                 sConnectionString);
}

namespace {

struct StandardFolder {
  std::int32_t number;
  const char* name;
  const char* description;
};

const StandardFolder kStandardFolders[] = {{1, "Operations", "All Sorvani Operations are saved in the folder"},
                                           {2, "Errors", "Errors reported in Sorvani"},
                                           {3, "Warnings", "Warnings reported in Sorvani"},
                                           {4, "Information", "Information reported in Sorvani"}};

}  // namespace

std::int32_t Folders::AddStandardFolders(QObject* o, const QString& sConnectionString, std::int32_t lCUser,
                                         const QString& sCUserId, const QString& sCUserName) {
  const server::Actor who = server::actor(o, lCUser, sCUserId, sCUserName);
  const QDateTime now = com::now();
  std::int32_t written = 0;
  server::inTransaction(sConnectionString, [&](ado::Connection& c) {
    for (const StandardFolder& f : kStandardFolders) {
      if (com::longOf(c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVLogFolder WHERE SeqNumber = ?"),
                                      {f.number})) > 0)
        continue;
      c.Execute(QStringLiteral("INSERT INTO TOVLogFolder (SeqNumber, Folder, Name, Description, Created, CreatedBy,"
                               " Modified, ModifiedBy) VALUES (?, 0, ?, ?, ?, ?, ?, ?)"),
                {f.number, QString::fromLatin1(f.name), QString::fromLatin1(f.description), now, who.who(), now,
                 who.who()});
      ++written;
    }
    // An identity that rows with fixed numbers overtook would hand out 1 to 4 again.
    if (written > 0 && c.isServer())
      c.ExecuteScalar(QStringLiteral("SELECT setval(pg_get_serial_sequence('tovlogfolder', 'seqnumber'),"
                                     " COALESCE(MAX(SeqNumber), 0) + 1, false) FROM TOVLogFolder"));
  });
  return written;
}

std::int32_t Application::GetNumberOfLogEntries(QObject* o, std::int32_t lFolder) {
  const QString cs = textProp(o, u"ConnectionString");
  if (lFolder == 0) return countOf(QStringLiteral("SELECT COUNT(SeqNumber) AS NumberOfLogEntries FROM TOVLog"), {}, cs);
  return countOf(QStringLiteral("SELECT COUNT(SeqNumber) AS NumberOfLogEntries FROM TOVLog WHERE Folder = ?"),
                 {lFolder}, cs);
}

ado::Recordset Application::GetNotifications(QObject* o) {
  return server::collection::runStoredQuery(0, QStringLiteral("View_Notifications"), textProp(o, u"ConnectionString"),
                                            {}, {}, false);
}

ado::Recordset Application::Search(const QString& sConnectionString, const QString& sSearchText,
                                   const server::ModifiedRange& modified, bool bMatchCase, bool /*bSQLServer*/) {
  return server::globalsearch::search(Policy::globalSearch(), sConnectionString, sSearchText, modified, bMatchCase,
                                      false);
}

}  // namespace TOVSLog
