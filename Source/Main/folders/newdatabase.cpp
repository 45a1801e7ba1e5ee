// The name rule, the data-folder copy and the catalogue row of a new database.
#include "Source/Main/folders/newdatabase.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/state.h"
#include "platform/ado/connection.h"
#include "platform/ado/errors.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/schema/database.h"
#include "platform/schema/installation.h"

namespace GFUNC {

namespace {

// These are text numbers for gfuncGetText. All but kNoSource are results of
// gfuncNewDatabaseNameRefusal, where 0 means accepted, so none of them may be 0.
constexpr int kInvalidName = 769;
constexpr int kEmptyName = 4150;
constexpr int kLongName = 4151;
constexpr int kSourceName = 4152;
constexpr int kOpenName = 4153;
constexpr int kNoSource = 4154;

// Every refusal of the file work leaves through here as a com::Error, the type callers are told to
// expect. Being noreturn, it lets the code after a failed test rely on that test having passed.
[[noreturn]] void fail(const QString& text) { throw com::Error(ado::err::InvalidArgument, text, QStringLiteral("tov")); }

// Both paths are resolved first, so links and ".." cannot hide where a folder really lies. A path
// that does not exist resolves to an empty string and counts as outside. The added slash keeps
// /data2 from passing as a part of /data; the folder itself does not count as inside either.
bool inside(const QString& folder, const QString& path) {
  const QString root = QDir(folder).canonicalPath();
  const QString p = QFileInfo(path).canonicalFilePath();
  return !root.isEmpty() && !p.isEmpty() && p.startsWith(root + u'/');
}

// The source's tree into the empty folder `to`: its database file through the engine, the
// engine's side files (journal, WAL) left out, every other file as it stands.
void copyTree(const QString& from, const QString& to) {
  // Relative to the data folder and written with forward slashes, as relativeFilePath returns its
  // results, so the comparisons below are plain string tests.
  const QString databaseFile = QLatin1String(schema::kDatabaseFolder) + u'/' + schema::fileName(schema::Kind::Data);
  QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo entry(it.next());
    const QString relative = QDir(from).relativeFilePath(entry.filePath());
    const QString target = QDir(to).filePath(relative);
    if (entry.isSymLink()) continue;  // a link could lead out of the data folder
    if (entry.isDir()) {
      if (!QDir().mkpath(target)) fail(QStringLiteral("The folder %1 cannot be made").arg(target));
    } else if (relative == databaseFile) {
      // The iterator promises no order, so a file's parent folder is made here in case it has not
      // been visited yet; mkpath succeeds on one that exists.
      QDir().mkpath(QFileInfo(target).path());
      schema::copyDatabaseFile(entry.filePath(), target);
    } else if (relative.startsWith(databaseFile) && relative != databaseFile) {
      // The side files share the database file's name as a prefix, for example with "-wal" added.
      // They belong to the live file and would not match the copy the engine has just written.
      continue;
    } else {
      QDir().mkpath(QFileInfo(target).path());
      // QFile::copy does not overwrite, so this relies on `to` being empty at the start.
      if (!QFile::copy(entry.filePath(), target)) fail(QStringLiteral("%1 cannot be copied to %2").arg(entry.filePath(), target));
    }
  }
}

}  // namespace

int gfuncNewDatabaseNameRefusal(const QString& name, const QString& source, const QString& current) {
  // The tests run in a fixed order and the first one that fails decides the text shown, so a name
  // of blanks is reported as empty rather than invalid.
  if (name.trimmed().isEmpty()) return kEmptyName;
  if (!gfuncValidName(name, false)) return kInvalidName;
  // A name of 100 characters passes and one of 101 is refused.
  if (name.size() > 100) return kLongName;
  static const QRegularExpression plain(QStringLiteral("^[\\p{L}\\p{N}_ ]+$"));
  // The pattern allows blanks anywhere, so the comparison with the trimmed name is what refuses "
  // Sales" or "Sales ".
  if (!plain.match(name).hasMatch() || !schema::isValidDatabaseName(name) || name != name.trimmed()) return kInvalidName;
  // Letter case is ignored here and in the next test: with "Sales" as the source, "SALES" is
  // refused too.
  if (name.compare(source, Qt::CaseInsensitive) == 0) return kSourceName;
  if (name.compare(current, Qt::CaseInsensitive) == 0) return kOpenName;
  return 0;
}

void gprocMakeDataFolder(const QString& dataPath, const QString& source, const QString& name,
                         const std::function<void(const Swap&)>& register_) {
  const QString from = QDir(dataPath).filePath(source);
  // The name is checked before the folder it leads to, and inside() then confirms where that
  // folder really lies. Nothing has been created yet when this fails.
  if (!schema::isValidDatabaseName(source) || !QFileInfo(from).isDir() || !inside(dataPath, from))
    fail(gfuncGetText(kNoSource).replace(QStringLiteral("%1"), source));
  const QString target = QDir(dataPath).filePath(name);
  // Made inside the data path so that the final step is a rename next to the target rather than a
  // second copy. If anything below raises before the swap is done, the object's destructor removes
  // the half-made folder.
  QTemporaryDir copy(QDir(dataPath).filePath(QStringLiteral(".new-XXXXXX")));
  if (!copy.isValid()) fail(QStringLiteral("A folder cannot be made in %1: %2").arg(dataPath, copy.errorString()));
  copyTree(from, copy.path());
  // The temporary folder is the owner's alone; the database's folder is as open as its template.
  QFile::setPermissions(copy.path(), QFileInfo(from).permissions());
  // The function handed over refers to local variables here, so `register_` has to call it before
  // returning and must not keep it.
  register_([&] {
    // The earlier folder steps aside until the new one is in place, and comes back otherwise.
    QString aside;
    if (QFileInfo::exists(target)) {
      QTemporaryDir slot(QDir(dataPath).filePath(QStringLiteral(".old-XXXXXX")));
      if (!slot.isValid()) fail(QStringLiteral("A folder cannot be made in %1: %2").arg(dataPath, slot.errorString()));
      // The earlier folder moves to a new name below the slot, because the slot's own path already
      // exists and a rename needs a free name.
      aside = slot.path() + QStringLiteral("/folder");
      // Switched off before the rename: `slot` is destroyed at the end of this block and would
      // otherwise delete the earlier folder with it, leaving nothing to bring back.
      slot.setAutoRemove(false);
      if (!QDir().rename(target, aside)) {
        QDir(slot.path()).removeRecursively();
        fail(QStringLiteral("The folder %1 cannot be replaced").arg(target));
      }
    }
    if (!QDir().rename(copy.path(), target)) {
      // Puts the earlier folder back under its name before the error is raised; `aside` is empty
      // when there was none.
      if (!aside.isEmpty()) QDir().rename(aside, target);
      fail(QStringLiteral("The folder %1 cannot be made").arg(target));
    }
    // The folder now lives at `target`, so the temporary object must no longer clean up after
    // itself.
    copy.setAutoRemove(false);
    if (!aside.isEmpty()) QDir(QFileInfo(aside).path()).removeRecursively();
  });
}

void gprocRegisterDatabase(const QString& catalogue, const QString& name, std::int32_t folder, const QString& user,
                           const Swap& swap) {
  ado::Connection c(catalogue);
  // Taken once, so a new row carries the same time in Created and Modified.
  const QDateTime now = com::now();
  c.BeginTrans();
  try {
    const com::Variant seq = c.ExecuteScalar(
        QStringLiteral("SELECT SeqNumber FROM TOVDatabase WHERE %1").arg(c.dialect().equalsNoCase(QStringLiteral("Name"), QStringLiteral("?"))),
        {name});
    // No row of that name means an insert. For an existing row only the two stamps change; its
    // folder and the spelling of its name stay as they are.
    if (seq.isValid() && !com::isNull(seq))
      c.Execute(QStringLiteral("UPDATE TOVDatabase SET Modified = ?, ModifiedBy = ? WHERE SeqNumber = ?"), {now, user, seq});
    else
      c.Execute(QStringLiteral("INSERT INTO TOVDatabase (Name, Modified, Created, ModifiedBy, CreatedBy, Folder) VALUES (?, ?, ?, ?, ?, ?)"),
                {name, now, now, user, user, folder});
    // Called between the write and the commit, so an error from the folder move lands in the
    // handler below and takes the row back.
    swap();
    c.CommitTrans();
  } catch (...) {
    // The failure may itself have ended the transaction, so its state is tested before the
    // rollback. The first error is then passed on unchanged.
    if (c.inTransaction()) c.RollbackTrans();
    throw;
  }
  c.Close();
}

namespace {

// The shipped rows whose names and descriptions are texts of the client, with their text.
struct SeedText {
  const char* table;
  const char* column;
  int seq;
  int text;
};

// Table and column names cannot be bound as values, so they are put into the statement from these
// constants; the text and the row number are bound.
constexpr SeedText kSeedTexts[] = {
    {"TOVFieldFolder", "Name", 1, 945},        {"TOVFieldFolder", "Name", 2, 944},
    {"TOVFieldFolder", "Name", 3, 947},        {"TOVFieldFolder", "Name", 4, 560},
    {"TOVFieldFolder", "Name", 5, 946},        {"TOVFieldFolder", "Name", 6, 1036},
    {"TOVDocumentFolder", "Name", 1, 16},      {"TOVDocumentFolder", "Name", 2, 22},
    {"TOVUserGroupFolder", "Name", 1, 1161},   {"TOVUserGroupFolder", "Description", 1, 1158},
    {"TOVUserGroupFolder", "Name", 2, 1162},   {"TOVUserGroupFolder", "Description", 2, 1159},
    {"TOVUser", "Description", 1, 1160},       {"TOVUser", "DescriptionText", 1, 1160},
};

}  // namespace

void gprocCreateServerDatabase(const QString& connectionString) {
  const schema::Outcome made = schema::ensureDatabase(schema::Kind::Data, connectionString);
  // An existing database stops here, which keeps names its users have changed. The update of
  // TOVNews below has no WHERE clause and would rewrite every news item, so it may only run on a
  // database made just now.
  if (!made.created) return;
  ado::Connection c(connectionString);
  c.BeginTrans();
  for (const SeedText& s : kSeedTexts)
    c.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE SeqNumber = ?").arg(QLatin1String(s.table), QLatin1String(s.column)),
              {gfuncGetText(s.text), s.seq});
  // The welcome item is written in the session's language, and is of that language: its users
  // read it.
  c.Execute(QStringLiteral("UPDATE TOVNews SET Headline = ?, Description = ?, DescriptionText = ?, TOVLanguage = ?"),
            {gfuncGetText(511), QStringLiteral("<p>") + gfuncGetText(561).toHtmlEscaped() + QStringLiteral("</p>"), gfuncGetText(561),
             TOV::logOn().LanguageId});
  c.CommitTrans();
  c.Close();
}

}  // namespace GFUNC
