// The catalogue module's entry object, its entries and its folders. Every record and folder
// operation runs on the session's catalogue (DatabasesConnectionString); the entry object's
// Search runs on ConnectionString, which the find window sets to the catalogue.
#pragma once

#include "client/TOVCDatabase/policy.h"
#include "client/common/application.h"
#include "client/common/entity.h"
#include "client/common/folder.h"
#include "client/common/folders.h"
#include "client/common/reference.h"
#include "client/common/record.h"

namespace TOVCDatabase {

// A let of a log-in value through an entry or a folder, for all objects of the component.
#define TOVC_DB_CONNECTIONS                                                                                \
  void setDatabasesConnectionString(const QString& s) { values().setDatabasesConnectionString(s); }     \
  QString DatabasesConnectionString() const { return values().databasesConnectionString(); }            \
  void setAppConnectionString(const QString& s) { values().setAppConnectionString(s); }                 \
  QString AppConnectionString() const { return values().appConnectionString(); }                        \
  void setConnectionString(const QString& s) { values().setConnectionString(s); }

class Application : public client::Application<Policy> {
  Q_OBJECT
  Q_PROPERTY(QString CurrentDatabase READ CurrentDatabase WRITE setCurrentDatabase)
  Q_PROPERTY(QString DataPath READ DataPath WRITE setDataPath)
 public:
  using client::Application<Policy>::Application;

  QString CurrentDatabase() const { return currentDatabase(values()); }
  void setCurrentDatabase(const QString& s) { values().setExtra(QStringLiteral("CurrentDatabase"), s); }
  QString DataPath() const { return dataPath(values()); }
  void setDataPath(const QString& s) { values().setExtra(QStringLiteral("DataPath"), s); }

  // The catalogue rows whose name or description holds the text, on ConnectionString; the
  // date clause is the find window's. bMatchCase, sSQLServer and iSearchContext change nothing.
  Q_INVOKABLE ado::Recordset Search(const QString& sSearchText, const QString& sModifiedSearchClause, bool bMatchCase = true,
                        const QVariant& sSQLServer = false, bool bUserRelationSearch = false,
                        std::int16_t iSearchContext = 0);
};

class Database : public client::Entity<Policy, client::StampedBase> {
  Q_OBJECT
  // From client::StampedBase: Modified, Created, ModifiedBy, CreatedBy.
  Q_PROPERTY(bool Enabled READ Enabled)
  Q_PROPERTY(std::int32_t Folder READ Folder WRITE setFolder)
  Q_PROPERTY(bool SystemDB READ SystemDB)
  Q_PROPERTY(QString Name READ Name WRITE setName)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(bool SQLServer READ SQLServer)
  Q_PROPERTY(QString DatabasesConnectionString READ DatabasesConnectionString WRITE setDatabasesConnectionString)
  Q_PROPERTY(QString AppConnectionString READ AppConnectionString WRITE setAppConnectionString)
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
 public:
  using client::Entity<Policy, client::StampedBase>::Entity;
  TOVC_DB_CONNECTIONS

  QString ToString() override { return text("Name"); }
  bool Enabled() const { return true; }
  bool SystemDB() { return com::toBool(bag().value(QStringLiteral("SystemDB"))); }
  bool SQLServer() const { return values().sqlServer(); }
  Q_INVOKABLE void Save() { save(); }
  // Refuses the database logged on to (1030) before a system database (1031); the server then
  // removes the row, the data folder and, on the server engine, the server database.
  Q_INVOKABLE void Delete();
  Q_INVOKABLE ado::Recordset GetRecordset() { return getRecordset(); }
  // The size of the data database as text; "N/A" when it cannot be measured.
  Q_INVOKABLE QString GetSize();

 private:
  // Whether this entry is the database logged on to: the same name, letter case ignored, or
  // the same data folder.
  bool isCurrent();
};

class Folder : public client::Folder<Policy> {
  Q_OBJECT
  // From client::FolderBase: Folder, Name, Description, Modified, Created, ModifiedBy, CreatedBy.
  Q_PROPERTY(QString DatabasesConnectionString READ DatabasesConnectionString WRITE setDatabasesConnectionString)
  Q_PROPERTY(QString AppConnectionString READ AppConnectionString WRITE setAppConnectionString)
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
 public:
  using client::Folder<Policy>::Folder;
  TOVC_DB_CONNECTIONS
  Q_INVOKABLE void Save() { save(); }
  // The server refuses a folder with subfolders (1007, the plain code) or one that lists the
  // database logged on to or a system database; the databases in it go with it, their data
  // folders after the commit.
  Q_INVOKABLE void Delete();
};

class Folders : public client::RecordFolders<Policy> {
  Q_OBJECT
  // From client::RecordFoldersBase: View, FindFolder, Add, GetNewFolderName.
 public:
  using client::RecordFolders<Policy>::RecordFolders;
  Q_INVOKABLE void Refresh() {}
};

}  // namespace TOVCDatabase
