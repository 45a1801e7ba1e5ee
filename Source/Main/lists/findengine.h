// The object search without its window: asks the modules the user may see through their client
// components (or the components that relate objects to one user) and merges their hits into one
// record set. It touches no widget, so the find window runs it on the list loader's worker.
#pragma once

#include <QHash>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ado/recordset.h"
#include "platform/com/error.h"

// A module the object search knows: its number, the ProgIDs of its entry class, folders and
// objects, the key of its picture, the text number of its type text, and whether it lives in
// the databases database rather than the data database.
struct SearchModule {
  std::uint8_t number;
  QString entry, folders, objects, icon;
  int typeText;
  bool databases = false;
};

namespace lists {

// What one run searches for, read from the window before it starts.
struct FindCriteria {
  bool userRelations = false;
  // The object search: the words and the module (99 all modules, 0 all documents, else one).
  QString text;
  std::uint8_t module = 99;
  bool matchCase = false, includeAttachments = false;
  // The search by relation to a user: the relation (0 created or changed ... 8 all) and the user,
  // by number and by the stamp "Id: name" that his objects carry.
  std::int16_t context = 0;
  std::int32_t user = 0;
  QString userStamp;
  // The date limit as the components read it; empty for all objects.
  QString clause;
  bool sqlServer = false;
  QString connectionString, databasesConnectionString;
  // The picture numbers of the modules' picture keys, for the rows' IconNumber (-1 when none).
  QHash<QString, int> iconNumbers;
};

class FindEngine {
 public:
  // What a found row is: an object of its module's collection, or a folder of the module
  // (handbooks and user groups found by their relation to a user).
  enum RowKind : std::uint8_t { ObjectRow = 0, FolderRow = 1 };
  // The module choices that search several: all modules, all documents (the four stages).
  static constexpr std::uint8_t kAllModules = 99, kAllDocuments = 0;
  // A search that failed: where, and the component's error. A stage that fails ends only
  // itself; any other failure ends the run, and the rows merged before it stay.
  struct Failure {
    QString where;
    com::Error error;
    bool endedRun = false;
  };
  // The user's level for a module (folder 0) or one of its folders.
  using Levels = std::function<std::int32_t(std::uint8_t module, std::int32_t folder)>;

  // The levels default to the navigation's and the permission component's.
  explicit FindEngine(FindCriteria criteria, Levels levels = {});

  // The modules of the object search (users, roles, ... the log) and the four document stages,
  // by number. A test may put stand-ins in place and restore the table afterwards.
  static std::vector<SearchModule>& moduleTable();
  static std::vector<SearchModule>& stageTable();
  // The fields of the merged record set, in their order.
  static QStringList resultFields();
  static bool fieldExists(const ado::Recordset& rs, const QString& name);
  // The index of the record set's field of that name, -1 when it has none.
  static int fieldIndex(const ado::Recordset& rs, const QString& name);
  // The module number of a found row's entry class; 0 when none.
  static std::uint8_t moduleOfEntry(const QString& entry);
  // The user's level for a module (folder 0: as the navigation knows it, else as the permission
  // component gives it) or for one of its folders: the levels a run goes by unless given others.
  static std::int32_t userLevel(std::uint8_t module, std::int32_t folder);

  // Runs the search. `stop` is read before each module and each relation: once set it skips
  // that one and is cleared, as Stop does between modules. `cancelled` ends the run at the next
  // module. `progress` is told the rows merged so far.
  void run(std::atomic_bool& stop, const std::function<bool()>& cancelled = {},
           const std::function<void(int)>& progress = {});

  const ado::Recordset& results() const { return merged_; }
  const std::vector<Failure>& failures() const { return failures_; }

 private:
  void createResults();
  void searchModule(std::uint8_t module);
  void searchObjects(const SearchModule& module, bool userRelations, std::int16_t context);
  void searchDocuments(std::uint8_t stage, bool userRelations, std::int16_t context);
  void searchUserRelations(std::int16_t context);
  void searchModuleUserRelations(const SearchModule& module);
  struct RowMap;
  struct RowStamp;
  RowMap mapOf(const ado::Recordset& rs);
  RowStamp stampOf(const QString& icon, const SearchModule& module, const QString& typeText, const QString& toolsSuffix) const;
  void addRow(const ado::Recordset& rs, const RowMap& map, const RowStamp& stamp, std::int32_t documentIcon);
  bool halted();
  QString searchText(std::int16_t context) const;
  std::int32_t levelOf(std::uint8_t module, std::int32_t folder);
  static const SearchModule* moduleOf(std::uint8_t number);

  FindCriteria criteria_;
  Levels levels_;
  std::atomic_bool* stop_ = nullptr;
  std::function<bool()> cancelled_;
  std::function<void(int)> progress_;
  bool ended_ = false;
  int merging_ = 0;  // the rows merged so far
  std::uint8_t currentModule_ = 0;  // the module whose rows are being merged
  std::uint8_t rowKind_ = ObjectRow;
  bool stampOnly_ = false;  // keep only rows stamped by the chosen user exactly
  QHash<qint64, std::int32_t> knownLevels_;  // module << 32 | folder -> the user's level
  std::optional<std::pair<qint64, std::int32_t>> lastLevel_;  // the last of them asked
  ado::Recordset merged_;
  // The merged row being added: where each of its values is held (nullptr: Empty).
  std::vector<const com::Variant*> row_;
  com::Variant documentIcon_;
  std::vector<Failure> failures_;
  std::vector<ado::Recordset> spent_;  // the modules' record sets, merged: freed after the run
};

}  // namespace lists
