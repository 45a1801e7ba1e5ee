// TOVSDocument.Folder: the folder rows: save, delete, read marks cleared; registration members.
#include "server/TOVSDocument/folder.h"

#include "platform/com/registry.h"
#include "server/TOVSDocument/document.h"
#include "server/common/clientobject.h"
#include "server/common/foldertree.h"
#include "server/common/codes.h"
#include "server/common/logoperation.h"
#include "server/common/modules.h"
#include "server/common/recordsetkinds.h"
#include "server/common/saverow.h"
#include "server/common/template/deletes.h"
#include "server/common/template/save.h"
#include "server/common/transaction.h"

namespace TOVSDocument {

COM_REGISTER_CLASS("TOVSDocument.Folder", Folder);

namespace {

using server::Kind;

// Serves both to open a folder row and, in Delete, to test that the row still exists.
const QString kFolderRowSql = QStringLiteral("SELECT * FROM TOVDocumentFolder WHERE SeqNumber = ?");

// The parent must exist, and a folder may not be moved below itself: the tree stays a tree, so
// every walk up it ends at a root.
void checkParent(const QString& cs, std::int32_t folder, std::int32_t parent) {
  // Parent 0 means a folder at the root, which has no ancestors to check.
  if (parent == 0) return;
  const auto intoItself = [&] {
    server::code::raise(server::code::InvalidValue,
                        QStringLiteral("The folder %1 cannot be moved into itself or one of its subfolders").arg(folder));
  };
  // The walk starts at the new parent and goes up. Moving folder 5 under 9, where 9 lies in 7 and
  // 7 in 5, meets 5 on the way and is refused. A new folder has number 0 and cannot be its own
  // ancestor, hence the tests for folder != 0.
  const server::foldertree::Chain chain = server::foldertree::ancestors(cs, QStringLiteral("TOVDocumentFolder"), parent);
  for (const server::foldertree::ChainRow& row : chain.rows) {
    if (row.seqNumber == 0) return;  // the top
    if (folder != 0 && row.seqNumber == folder) intoItself();
  }
  if (chain.loops || chain.end == 0) return;  // a cycle already in the data: nothing below us
  if (folder != 0 && chain.end == folder) intoItself();
  // The message names the number at which the walk stopped, which may lie further up than the
  // parent that was asked for.
  server::code::raise(server::code::InvalidValue, QStringLiteral("The folder %1 does not exist").arg(chain.end));
}

// The registration settings of a folder, as the row stores them and the object names them.
struct Setting {
  const char* column;
  const char* property;
  // Whether Save puts the stored value back into the object once the row is stored.
  bool writtenBack;
};
// Column and property names differ only for Enabled, which the object exposes as
// RegistrationEnabled. AllowReorder is stored like the others but not written back.
constexpr Setting kRegistrationSettings[] = {
    {"Enabled", "RegistrationEnabled", true}, {"ShowInViewer", "ShowInViewer", true},
    {"AllowGrouping", "AllowGrouping", true}, {"AllowReorder", "AllowReorder", false},
    {"AltColor", "AltColor", true},
};

}  // namespace

std::int32_t Folder::GetRegistrationFolder(const QString& sConnectionString, bool bRegistrationFolder) {
  // Only root folders (Folder = 0) are considered. If several have the wanted type, the order
  // makes the one with the lowest SeqNumber win.
  return com::longOf(server::scalar(
      sConnectionString,
      QStringLiteral("SELECT SeqNumber FROM TOVDocumentFolder WHERE Folder = 0 AND FolderType = ? ORDER BY SeqNumber"),
      {bRegistrationFolder ? 1 : 0}));
}

ado::Recordset Folder::GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect) {
  // Save passes false here because it needs a row it can write to; a disconnected caller gets the
  // read-only kind.
  return server::open(bDisconnect ? Kind::ReadRow : Kind::UpdateRow, kFolderRowSql, {lSeqNumber}, sConnectionString);
}

ado::Recordset Folder::GetDocumentRecordset(std::int32_t lSeqNumber, const QString& sConnectionString,
                                            bool bDisconnect) {
  return Document().GetRecordset(lSeqNumber, sConnectionString, bDisconnect);
}

ado::Recordset Folder::GetDocumentRecordset2(std::int32_t lSeqNumber, const QString& sConnectionString) {
  return Document().GetRecordset2(lSeqNumber, sConnectionString);
}

// The steps are only set up here and run inside optimisticSave. Some of them capture locals by
// reference, which is sound because the call ends before those locals go out of scope.
void Folder::Save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName) {
  const server::Actor actor = server::actor(o, lCUser, sCUserId, sCUserName);
  const QString cs = server::textProp(o, u"ConnectionString");
  const bool registration = server::longProp(o, u"FolderType") > 0;
  server::SaveSteps steps;
  steps.open = [&](QObject* x) { return GetRecordset(server::longProp(x, u"SeqNumber"), cs, false); };
  steps.check = [&](server::SaveContext&) { checkParent(cs, server::longProp(o, u"SeqNumber"), server::longProp(o, u"Folder")); };
  steps.copy = [](server::SaveContext& ctx) {
    // These columns and the object's properties share their names, so one list serves for both
    // reading and writing.
    for (const char* col : {"Name", "Folder", "Description", "FolderType"})
      ctx.row.setValue(QLatin1String(col), server::prop(ctx.o, QString::fromLatin1(col)));
  };
  // A registration folder's switches are stored as the user set them, by its first save too.
  if (registration)
    steps.afterStamps = [](server::SaveContext& ctx) {
      for (const auto& s : kRegistrationSettings)
        ctx.row.setValue(QLatin1String(s.column), server::boolProp(ctx.o, QString::fromLatin1(s.property)));
    };
  if (registration)
    steps.afterStore = [](server::SaveContext& ctx) {
      const server::Bag bag(ctx.o);
      // Values were read from the object by property name but go back under the column name, so
      // the first switch returns as Enabled, not RegistrationEnabled.
      for (const auto& s : kRegistrationSettings)
        if (s.writtenBack) bag.setValue(QLatin1String(s.column), ctx.row.value(QLatin1String(s.column)));
    };
  server::optimisticSave(o, actor, steps);
}

void Folder::Delete(QObject* o, const QString& sConnectionString) {
  const std::int32_t n = server::longProp(o, u"SeqNumber");
  // A row that is already gone is reported as deleted before any of the delete work begins.
  if (com::isEmpty(server::scalar(sConnectionString, kFolderRowSql, {n}))) server::code::raise(server::code::RowDeleted);
  server::FolderDeleteSpec spec;
  spec.folderTable = QStringLiteral("TOVDocumentFolder");
  // A single document directly in a folder stops the delete. The query runs on the connection
  // handed in by deleteFolder, so it sees the same state as the delete itself.
  spec.check = [](ado::Connection& c, std::int32_t folder, ado::Recordset&) {
    if (!com::isEmpty(c.ExecuteScalar(QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Folder = ?"), {folder})))
      server::code::raise(server::code::FolderNotEmpty);
  };
  // References that point to the folder are removed with it, so that none is left naming a folder
  // that no longer exists.
  spec.perFolder = {QStringLiteral("DELETE FROM TOVDocumentReference WHERE FolderTo = ?")};
  spec.folderRowFirst = true;
  // The folder's rights in the four document modules (draft, approved, historic, valid).
  spec.rightsModules.assign(std::begin(server::module::DocumentModules), std::end(server::module::DocumentModules));
  server::deleteFolder(o, sConnectionString, server::module::DraftDocuments, spec);
}

void Folder::ClearReadStatus(QObject* o) {
  ado::Connection c(server::textProp(o, u"ConnectionString"));
  {
    server::Transaction t(c);
    // The statement has no condition: it empties the table for the whole database, whichever
    // folder the object stands for. Only the connection string is taken from the object before
    // this point.
    c.Execute(QStringLiteral("DELETE FROM TOVDocumentUser"));
    t.commit();
  }
  c.Close();
  // The operation is logged only after the commit, so a delete that raises an error leaves no log
  // entry.
  server::gprocLogOperation(o, 26, 1, QString());
}

}  // namespace TOVSDocument
