// The object search without its window: asks the modules the user may see through their client
// components (or the components that relate objects to one user) and merges their hits into one
// record set; the hits of one module alone are listed where its record set holds them. It touches
// no widget, so the find window runs it on the list loader's worker.
#pragma once

#include <QHash>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Source/Main/grid/rowsource.h"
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

  // The found rows of the last run for a list, in their order, by the merged fields' names.
  std::shared_ptr<grid::RowSource> rows() const;
  // The same rows as one record set of the merged fields.
  const ado::Recordset& results();
  const std::vector<Failure>& failures() const { return failures_; }

  // What every row of one module and kind holds alike, made once.
  struct RowStamp {
    com::Variant typeText, icon, tools, appProgId, foldersProgId, objectsProgId, rowKind, iconNumber;
  };
  // Where a merged field's value comes from: a field of the module's record set, its folder's
  // name (the type text when it has none), a stamp, the row's document icon, or nowhere (Empty).
  struct Slot {
    enum From : std::uint8_t { Nothing, Field, FolderName, Stamp, DocumentIcon } from = Nothing;
    int field = -1;
    bool nullWhenNone = false;  // Empty and Null given as Null
    com::Variant RowStamp::*stamp = nullptr;
  };
  // A module's found rows as it gave them: its record set, where each merged field's value comes
  // from (in the merged fields' order), the stamps of its kinds (document, form, data structure;
  // objects have one), and the rows the user may see, in order, each with its kind and its
  // document icon.
  struct Part {
    ado::Recordset rows;
    int folder = -1, createdBy = -1, modifiedBy = -1;  // its fields of these names
    std::vector<Slot> sources;
    std::vector<RowStamp> kinds;
    std::vector<int> bookmarks;
    std::vector<std::uint8_t> kind;
    std::vector<std::int32_t> documentIcon;
  };

 private:
  void createResults();
  void searchModule(std::uint8_t module);
  void searchObjects(const SearchModule& module, bool userRelations, std::int16_t context);
  void searchDocuments(std::uint8_t stage, bool userRelations, std::int16_t context);
  void searchUserRelations(std::int16_t context);
  void searchModuleUserRelations(const SearchModule& module);
  Part partOf(ado::Recordset rs, std::vector<RowStamp> kinds) const;
  RowStamp stampOf(const QString& icon, const SearchModule& module, const QString& typeText, const QString& toolsSuffix) const;
  // The rows of the part that the user may see (and, for his own objects, that carry his stamp).
  void keep(Part& part, int kindField, int fileIconField);
  // The kept rows found: held as they are while they are the only ones and stand as they are
  // in the merged fields, else merged.
  void take(Part part);
  void merge(const Part& part, bool counted);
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
  // The only module's rows found so far, not merged (nothing is merged while they are held).
  std::optional<Part> held_;
  std::shared_ptr<grid::RowSource> rows_;  // the rows of the last run, for a list
  bool listedHeld_ = false;                // rows_ lists held_'s rows, which merged_ does not hold
  std::vector<Failure> failures_;
  std::vector<ado::Recordset> spent_;  // the modules' record sets, merged: freed after the run
};

// The found rows of one module listed without a merged copy: what the merged record set would
// hold, read where the module's record set holds it. Read-only, as the merged rows are.
class MappedRows : public grid::RowSource {
 public:
  // `merged`: an open record set of the merged fields, for their names and types.
  MappedRows(FindEngine::Part part, const ado::Recordset& merged);
  int count() const override { return static_cast<int>(part_.bookmarks.size()); }
  std::optional<QVariant> value(int record, const QString& key) const override;
  std::vector<std::optional<QVariant>> values(int record, const QStringList& keys) const override;
  std::vector<std::optional<QVariant>> column(const QString& key, int first, int count) const override;
  bool readsInPlace() const override { return true; }
  void write(int record, const grid::Changes& changes) override;
  QObject* object(int) const override { return nullptr; }
  void moveObjectsTo(QThread*) const override {}
  std::optional<int> declaredType(const QString& key) const override;
  const FindEngine::Part& part() const { return part_; }

 private:
  QVariant cell(std::size_t row, std::size_t field) const;
  FindEngine::Part part_;
  std::uint64_t id_ = grid::newSourceId();
  QStringList fields_;
  std::vector<int> types_;
};

}  // namespace lists
