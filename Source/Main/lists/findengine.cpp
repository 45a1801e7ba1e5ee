// The object search: the modules' components asked in their order, their rows merged.
#include "Source/Main/lists/findengine.h"

#include <QThreadPool>
#include <algorithm>
#include <optional>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/program.h"
#include "client/common/members/TOVCRole/Application.h"
#include "client/common/members/template.h"
#include "platform/ado/types.h"

using GFUNC::gfuncGetText;

namespace lists {

namespace {

// The merged record set's fields, in their order: name, type, defined size.
struct MergedField {
  const char* name;
  int type;
  int size;
};
constexpr int kDate = -1;  // adDBTimeStamp on SQL Server, else adDate
const MergedField kMergedFields[] = {
    {"SeqNumber", ado::adInteger, 4},     {"Id", ado::adVarChar, 50},          {"Name", ado::adVarChar, 100},
    {"Icon", ado::adVarChar, 50},         {"DocumentIcon", ado::adInteger, 4}, {"ObjectType", ado::adVarChar, 100},
    {"FolderName", ado::adVarChar, 100},  {"ModifiedBy", ado::adVarChar, 130}, {"CreatedBy", ado::adVarChar, 130},
    {"Folder", ado::adInteger, 4},        {"ObjectString", ado::adVarChar, 255}, {"Modified", kDate, 0},
    {"Created", kDate, 0},                {"Tools", ado::adVarChar, 100},      {"AppProgId", ado::adVarChar, 100},
    {"FoldersProgId", ado::adVarChar, 100}, {"ObjectsProgId", ado::adVarChar, 100}, {"RowKind", ado::adInteger, 4},
    {"IconNumber", ado::adInteger, 4},
};

// The tools a found row enables: Open for every row, and for documents DocumentRead too, by
// their numbers in the shipped tool table.
constexpr char kOpenTool[] = "54";
constexpr char kDocumentReadSuffix[] = ",122";

constexpr std::uint8_t kAllModules = FindEngine::kAllModules, kAllDocuments = FindEngine::kAllDocuments;
const std::uint8_t kAllModulesOrder[] = {2, 5, 8, 11, 14, 17, 19, 20, 21, 25, 27, 40};
const std::uint8_t kStages[] = {17, 19, 20, 21};
// Context 0 searches these modules after the stages; not the log.
const std::uint8_t kCreatedOrChanged[] = {2, 5, 8, 11, 14, 25, 27, 40};

// The rights component, searched for the user groups of a user.
SearchModule rightsModule() {
  return {0, QStringLiteral("TOVCRight.Application"), QStringLiteral("TOVCRight.Folders"), QStringLiteral("TOVCRight.Rights"),
          QStringLiteral("Employee"), 87};
}

QString typeText(int number) { return GFUNC::gfuncRemoveChar(gfuncGetText(number), QStringLiteral("&")); }

// The modules' record sets, once merged, are freed on a thread of their own: a long one takes
// milliseconds to free, which the run and the list it feeds need not wait for.
QThreadPool& spentResults() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(1);
    return p;
  }();
  return *pool;
}

}  // namespace

FindEngine::FindEngine(FindCriteria criteria, Levels levels)
    : criteria_(std::move(criteria)), levels_(levels ? std::move(levels) : Levels(userLevel)) {}

std::vector<SearchModule>& FindEngine::moduleTable() {
  static std::vector<SearchModule> table = {
      {2, QStringLiteral("TOVCUser.Application"), QStringLiteral("TOVCUser.Folders"), QStringLiteral("TOVCUser.Users"),
       QStringLiteral("Employee"), 87},
      {5, QStringLiteral("TOVCRole.Application"), QStringLiteral("TOVCRole.Folders"), QStringLiteral("TOVCRole.Roles"),
       QStringLiteral("Role"), 80},
      {8, QStringLiteral("TOVCWordlist.Application"), QStringLiteral("TOVCWordlist.Folders"),
       QStringLiteral("TOVCWordlist.Wordlists"), QStringLiteral("Wordlist"), 27},
      {11, QStringLiteral("TOVCQualification.Application"), QStringLiteral("TOVCQualification.Folders"),
       QStringLiteral("TOVCQualification.Qualifications"), QStringLiteral("Qualification"), 81},
      {14, QStringLiteral("TOVCRequirement.Application"), QStringLiteral("TOVCRequirement.Folders"),
       QStringLiteral("TOVCRequirement.Requirements"), QStringLiteral("Requirements"), 277},
      {25, QStringLiteral("TOVCHandbook.Application"), QStringLiteral("TOVCHandbook.Folders"),
       QStringLiteral("TOVCHandbook.HandbookCopys"), QStringLiteral("HandBook"), 25},
      {27, QStringLiteral("TOVCNews.Application"), QStringLiteral("TOVCNews.Folders"), QStringLiteral("TOVCNews.NewsItems"),
       QStringLiteral("News"), 434},
      {40, QStringLiteral("TOVCDatabase.Application"), QStringLiteral("TOVCDatabase.Folders"),
       QStringLiteral("TOVCDatabase.Databases"), QStringLiteral("Database"), 254, true},
      {41, QStringLiteral("TOVCLog.Application"), QStringLiteral("TOVCLog.Folders"), QStringLiteral("TOVCLog.Logs"),
       QStringLiteral("Log"), 779},
  };
  return table;
}

std::vector<SearchModule>& FindEngine::stageTable() {
  // The icon column holds the three picture keys of documents, forms and data structures.
  static std::vector<SearchModule> table = [] {
    std::vector<SearchModule> t = {
        {17, QStringLiteral("TOVCDocument.ApplicationDraft"), {}, {}, QStringLiteral("DraftDoc,DraftRegForm,RegistrationDraft"), 209},
        {19, QStringLiteral("TOVCDocument.ApplicationApproved"), {}, {}, QStringLiteral("ApprovedDoc,ApprovedRegForm,ApprovedRegData"), 210},
        {20, QStringLiteral("TOVCDocument.ApplicationHistoric"), {}, {}, QStringLiteral("HistoricDoc,HistoryRegForm,HistoryRegData"), 211},
        {21, QStringLiteral("TOVCDocument.ApplicationValid"), {}, {}, QStringLiteral("ValidDoc,ValidRegForm,ValidRegData"), 289},
    };
    for (SearchModule& s : t) {
      s.folders = QStringLiteral("TOVCDocument.Folders");
      s.objects = QStringLiteral("TOVCDocument.Documents");
    }
    return t;
  }();
  return table;
}

QStringList FindEngine::resultFields() {
  QStringList names;
  for (const MergedField& f : kMergedFields) names << QLatin1String(f.name);
  return names;
}

bool FindEngine::fieldExists(const ado::Recordset& rs, const QString& name) { return fieldIndex(rs, name) >= 0; }

int FindEngine::fieldIndex(const ado::Recordset& rs, const QString& name) {
  const ado::Fields fields = rs.Fields();
  for (int i = 0; i < fields.Count(); ++i)
    if (fields.Item(i).Name() == name) return i;
  return -1;
}

std::uint8_t FindEngine::moduleOfEntry(const QString& entry) {
  for (const SearchModule& m : stageTable())
    if (m.entry == entry) return m.number;
  for (const SearchModule& m : moduleTable())
    if (m.entry == entry) return m.number;
  return 0;
}

std::int32_t FindEngine::userLevel(std::uint8_t module, std::int32_t folder) {
  if (folder > 0) return GPROC::gfuncUserPermission(module, folder);
  if (const auto program = GPROC::gfuncFindProgramById(module)) return program->Permissions;
  return GPROC::gfuncUserPermission(module, 0);
}

const SearchModule* FindEngine::moduleOf(std::uint8_t number) {
  for (const SearchModule& m : moduleTable())
    if (m.number == number) return &m;
  return nullptr;
}

void FindEngine::createResults() {
  merged_ = ado::Recordset();
  for (const MergedField& f : kMergedFields) {
    const int type = f.type == kDate ? (criteria_.sqlServer ? ado::adDBTimeStamp : ado::adDate) : f.type;
    merged_.Fields().Append(QLatin1String(f.name), type, f.size);
  }
  merged_.Open();
}

std::int32_t FindEngine::levelOf(std::uint8_t module, std::int32_t folder) {
  const qint64 key = (static_cast<qint64>(module) << 32) | static_cast<quint32>(folder);
  // Found rows come folder by folder, mostly: the last level asked is asked again.
  if (lastLevel_ && lastLevel_->first == key) return lastLevel_->second;
  const auto found = knownLevels_.constFind(key);
  const std::int32_t level = found != knownLevels_.cend() ? *found : levels_(module, folder);
  if (found == knownLevels_.cend()) knownLevels_.insert(key, level);
  lastLevel_.emplace(key, level);
  return level;
}

void FindEngine::run(std::atomic_bool& stop, const std::function<bool()>& cancelled, const std::function<void(int)>& progress) {
  stop_ = &stop;
  cancelled_ = cancelled;
  progress_ = progress;
  ended_ = false;
  failures_.clear();
  knownLevels_.clear();
  lastLevel_.reset();
  merging_ = 0;
  rowKind_ = ObjectRow;
  stampOnly_ = false;
  held_.reset();
  rows_.reset();
  listedHeld_ = false;
  createResults();
  try {
    if (criteria_.userRelations)
      searchUserRelations(criteria_.context);
    else
      searchModule(criteria_.module);
  } catch (const com::Error& e) {
    failures_.push_back({QStringLiteral("mprocShowResults"), e, true});
  }
  stop_ = nullptr;
  if (held_) {
    // One module's rows alone: listed where its record set holds them, through the sources.
    rows_ = std::make_shared<MappedRows>(std::move(*held_), merged_);
    held_.reset();
    listedHeld_ = true;
  } else {
    if (merged_.RecordCount() > 0) merged_.MoveFirst();
    rows_ = std::make_shared<grid::RecordsetRowSource>(merged_);
  }
  if (!spent_.empty()) {
    auto spent = std::make_shared<std::vector<ado::Recordset>>(std::move(spent_));
    spentResults().start([spent] { spent->clear(); });
  }
  spent_.clear();
}

std::shared_ptr<grid::RowSource> FindEngine::rows() const { return rows_; }

const ado::Recordset& FindEngine::results() {
  if (listedHeld_) {
    // The listed rows merged the first time they are asked for as a record set.
    listedHeld_ = false;
    merge(static_cast<const MappedRows&>(*rows_).part(), false);
    if (merged_.RecordCount() > 0) merged_.MoveFirst();
  }
  return merged_;
}

// A check point before each module and relation: a cancelled run ends; Stop skips this one.
bool FindEngine::halted() {
  if (ended_ || (cancelled_ && cancelled_())) {
    ended_ = true;
    return true;
  }
  if (stop_ && stop_->exchange(false)) return true;
  return false;
}

void FindEngine::searchModule(std::uint8_t module) {
  if (halted()) return;
  if (module == kAllModules) {
    for (std::uint8_t m : kAllModulesOrder) searchModule(m);
  } else if (module == kAllDocuments) {
    for (std::uint8_t m : kStages) searchModule(m);
  } else if (module == 17 || module == 19 || module == 20 || module == 21) {
    searchDocuments(module, false, 0);
  } else if (const SearchModule* m = moduleOf(module)) {
    searchObjects(*m, false, 0);
  }
}

QString FindEngine::searchText(std::int16_t context) const {
  if (!criteria_.userRelations) return criteria_.text;
  // The stamps of created and changed objects read "Id: name"; the other relations go by number.
  if (context == 0) return criteria_.userStamp;
  return QString::number(criteria_.user);
}

void FindEngine::searchObjects(const SearchModule& module, bool userRelations, std::int16_t context) {
  if (module.number && levelOf(module.number, 0) < 1) return;
  TOV::Obj entry = TOV::Obj::create(module.entry);
  entry.put(members::application::ConnectionString,
            module.databases ? criteria_.databasesConnectionString : criteria_.connectionString);
  ado::Recordset rs = entry.call(members::most::application::Search, {searchText(context), criteria_.clause, criteria_.matchCase,
                                                                      criteria_.sqlServer, userRelations, context})
                          .value<ado::Recordset>();
  currentModule_ = module.number;
  Part part = partOf(std::move(rs), {stampOf(module.icon, module, typeText(module.typeText), QString())});
  keep(part, -1, -1);
  take(std::move(part));
}

void FindEngine::searchDocuments(std::uint8_t stageNumber, bool userRelations, std::int16_t context) {
  const SearchModule* stage = nullptr;
  for (const SearchModule& s : stageTable())
    if (s.number == stageNumber) stage = &s;
  if (!stage || levelOf(stageNumber, 0) < 1) return;
  const QString prefix = gfuncGetText(stage->typeText) + u' ';
  const QStringList icons = stage->icon.split(u',');
  try {
    TOV::Obj entry = TOV::Obj::create(stage->entry);
    entry.put(members::application::ConnectionString, criteria_.connectionString);
    ado::Recordset rs = entry.call(members::most::application::Search,
                                   {searchText(context), criteria_.clause, criteria_.matchCase, criteria_.includeAttachments,
                                    criteria_.sqlServer, userRelations, context})
                            .value<ado::Recordset>();
    currentModule_ = stageNumber;
    const int typeField = fieldIndex(rs, QStringLiteral("DocumentType"));
    const int fileIconField = fieldIndex(rs, QStringLiteral("DocumentIcon"));
    // Per kind (document, form, data structure): its icon and type text, and the tools' suffix.
    const QString readSuffix = QLatin1String(kDocumentReadSuffix);
    Part part = partOf(std::move(rs), {stampOf(icons.value(0), *stage, prefix + gfuncGetText(189), readSuffix),
                                       stampOf(icons.value(1), *stage, prefix + gfuncGetText(972), QString()),
                                       stampOf(icons.value(2), *stage, prefix + gfuncGetText(1070), QString())});
    keep(part, typeField, fileIconField);
    take(std::move(part));
  } catch (const com::Error& e) {
    failures_.push_back({QStringLiteral("mprocSearchDocuments"), e, false});
  }
}

namespace {
// The merged fields by their place in kMergedFields.
enum Merged : int {
  mFolderName = 6, mModifiedBy = 7, mCreatedBy = 8, mModified = 11, mCreated = 12, mIcon = 3, mDocumentIcon = 4,
  mObjectType = 5, mTools = 13, mAppProgId = 14, mFoldersProgId = 15, mObjectsProgId = 16, mRowKind = 17, mIconNumber = 18
};

// Empty or Null, as QVariant::isNull() tells them, without its call for a value that is plainly
// neither (no null flag, not a pointer): what nearly every cell of a found row holds.
bool noValue(const com::Variant& v) {
  const QVariant::Private& d = v.data_ptr();
  const QtPrivate::QMetaTypeInterface* type = d.typeInterface();
  if (type && !d.is_null && !(type->flags & QMetaType::IsPointer)) return false;
  return v.isNull();
}

// A whole number held as an int read where it is, without the conversion call that toInt()
// makes for every type; any other value as toInt() converts it.
int wholeOf(const com::Variant& v) {
  const QVariant::Private& d = v.data_ptr();
  if (!d.is_null && d.typeInterface() == QMetaType::fromType<int>().iface()) return d.get<int>();
  return v.toInt();
}

// Where the value of a merged field of a kept row is held (nullptr: Empty).
const com::Variant* valueOf(const ado::Recordset& rs, const FindEngine::Slot& slot, int bookmark,
                            const FindEngine::RowStamp& stamp, const com::Variant& documentIcon) {
  static const com::Variant null = com::Null();
  switch (slot.from) {
    case FindEngine::Slot::Field: {
      const com::Variant* v = rs.cellAt(bookmark, slot.field);
      return slot.nullWhenNone && v && noValue(*v) ? &null : v;
    }
    case FindEngine::Slot::FolderName: {
      // An object without folder shows its type in the folder column.
      const com::Variant* v = slot.field >= 0 ? rs.cellAt(bookmark, slot.field) : nullptr;
      return !v || v->isNull() ? &stamp.typeText : v;
    }
    case FindEngine::Slot::Stamp: return &(stamp.*slot.stamp);
    case FindEngine::Slot::DocumentIcon: return &documentIcon;
    case FindEngine::Slot::Nothing: break;
  }
  return nullptr;
}
}  // namespace

FindEngine::Part FindEngine::partOf(ado::Recordset rs, std::vector<RowStamp> kinds) const {
  // A field that this record set gives no value stays Empty, whatever the one before gave it.
  Part part;
  part.sources.assign(std::size(kMergedFields), Slot{});
  const QStringList merged = resultFields();
  const ado::Fields fields = rs.Fields();
  bool hasFolderName = false;
  int folderName = -1;
  std::vector<std::pair<int, int>> copied;  // source field -> merged field, other than FolderName
  std::vector<int> operationDate, operatedBy;
  for (int i = 0; i < fields.Count(); ++i) {
    const QString name = fields.Item(i).Name();
    if (name == QLatin1String("Folder")) part.folder = i;
    if (name == QLatin1String("CreatedBy")) part.createdBy = i;
    if (name == QLatin1String("ModifiedBy")) part.modifiedBy = i;
    if (name == QLatin1String("RowKind")) continue;
    if (name == QLatin1String("FolderName")) {
      hasFolderName = true;
      folderName = i;
    } else if (const qsizetype at = merged.indexOf(name); at >= 0) {
      copied.emplace_back(i, static_cast<int>(at));
    } else if (name == QLatin1String("OperationDate")) {
      operationDate.push_back(i);
    } else if (name == QLatin1String("OperatedBy")) {
      operatedBy.push_back(i);
    }
  }
  // Each field takes the last value given for it, in this order.
  std::vector<Slot>& slot = part.sources;
  for (const auto& [from, to] : copied) slot[static_cast<std::size_t>(to)] = {Slot::Field, from, true};
  for (int from : operationDate) slot[mModified] = slot[mCreated] = {Slot::Field, from, false};
  for (int from : operatedBy) slot[mCreatedBy] = {Slot::Field, from, false};
  slot[mFolderName] = {Slot::FolderName, hasFolderName ? folderName : -1};
  slot[mDocumentIcon] = {Slot::DocumentIcon};
  const std::pair<int, com::Variant RowStamp::*> stamps[] = {
      {mIcon, &RowStamp::icon},           {mObjectType, &RowStamp::typeText},
      {mTools, &RowStamp::tools},         {mAppProgId, &RowStamp::appProgId},
      {mFoldersProgId, &RowStamp::foldersProgId}, {mObjectsProgId, &RowStamp::objectsProgId},
      {mRowKind, &RowStamp::rowKind},     {mIconNumber, &RowStamp::iconNumber}};
  for (const auto& [to, member] : stamps) slot[static_cast<std::size_t>(to)] = {Slot::Stamp, -1, false, member};
  part.kinds = std::move(kinds);
  part.rows = std::move(rs);
  return part;
}

FindEngine::RowStamp FindEngine::stampOf(const QString& icon, const SearchModule& module, const QString& typeText,
                                         const QString& toolsSuffix) const {
  return {typeText,
          icon,
          QString(QLatin1String(kOpenTool) + toolsSuffix),
          module.entry,
          module.folders,
          module.objects,
          rowKind_,
          criteria_.iconNumbers.value(icon, -1)};
}

void FindEngine::keep(Part& part, int kindField, int fileIconField) {
  const ado::Recordset& rs = part.rows;
  if (rs.Eof()) return;
  // From the row the component left current, to the last.
  std::vector<int> marks = rs.Bookmarks();
  if (!rs.Bof()) marks.erase(marks.begin(), std::find(marks.begin(), marks.end(), rs.Bookmark().toInt()));
  part.bookmarks.reserve(marks.size());
  part.kind.reserve(marks.size());
  part.documentIcon.reserve(marks.size());
  for (const int b : marks) {
    // The fields named are the record set's own, so every one is in the row.
    const com::Variant* row = rs.rowAt(b);
    if (!row) continue;
    const auto at = [row](int field) -> const com::Variant& { return row[field]; };
    const int kind = kindField < 0 ? 0 : std::clamp(wholeOf(at(kindField)), 0, 2);
    const com::Variant* fileIcon = fileIconField < 0 ? nullptr : &at(fileIconField);
    // A row of a folder the user may not see is left out.
    const std::int32_t folder = part.folder >= 0 && !com::isNull(at(part.folder)) ? wholeOf(at(part.folder)) : 0;
    if (currentModule_ && levelOf(currentModule_, folder) < 1) continue;
    // Created or changed by the user: the stamp itself, not a longer one that contains it.
    if (stampOnly_) {
      const auto is = [&](int field) { return field >= 0 && at(field).toString() == criteria_.userStamp; };
      if (!is(part.createdBy) && !is(part.modifiedBy)) continue;
    }
    part.bookmarks.push_back(b);
    part.kind.push_back(static_cast<std::uint8_t>(kind));
    part.documentIcon.push_back(kind == 0 && fileIcon && !fileIcon->isNull() ? wholeOf(*fileIcon) : 0);
  }
}

void FindEngine::take(Part part) {
  if (part.bookmarks.empty()) {
    spent_.push_back(std::move(part.rows));
    return;
  }
  // The rows are held unmerged when they are the first found and every value of theirs stands
  // as it is in its merged field: listed so, they read as the merged rows would.
  if (!held_ && merged_.RecordCount() == 0) {
    std::vector<std::pair<int, int>> fields;  // the source fields that a merged field takes, checked per row
    bool stand = merged_.holdsAsItStands(mDocumentIcon, com::Variant(std::int32_t{0}));
    for (std::size_t m = 0; m < part.sources.size(); ++m) {
      const Slot& s = part.sources[m];
      if ((s.from == Slot::Field || s.from == Slot::FolderName) && s.field >= 0) fields.emplace_back(s.field, static_cast<int>(m));
      if (s.from == Slot::Stamp || s.from == Slot::FolderName)
        for (const RowStamp& stamp : part.kinds)
          stand = stand && merged_.holdsAsItStands(static_cast<int>(m), s.from == Slot::Stamp ? stamp.*s.stamp : stamp.typeText);
    }
    if (stand && merged_.holdsAsTheyStand(part.rows, part.bookmarks, fields)) {
      merging_ += static_cast<int>(part.bookmarks.size());
      if (progress_) progress_(merging_);
      held_ = std::move(part);
      return;
    }
  }
  if (held_) {
    merge(*held_, false);
    spent_.push_back(std::move(held_->rows));
    held_.reset();
  }
  merge(part, true);
  spent_.push_back(std::move(part.rows));
}

namespace {
// A text value that its merged text field does not hold as it is (a name or a path longer than
// the field, a number where the field holds text), as the field holds it: cut to the field's
// size. Nothing for a value of another field, or one that is no text in any form.
std::optional<com::Variant> cut(int field, const com::Variant& v) {
  const MergedField& f = kMergedFields[field];
  if (!ado::isTextType(f.type) || com::isNull(v) || com::isEmpty(v)) return std::nullopt;
  QString text;
  try {
    text = v.metaType().id() == QMetaType::QString ? v.toString() : com::toText(v);
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("Find: a value that is no text is not cut to its field: ") + e.description());
    return std::nullopt;
  }
  if (f.size > 0 && text.size() > f.size) text.truncate(f.size);
  return QVariant(text);
}

// The row stored again after its field refused a value of it: the texts that their fields do not
// hold as they are cut to the fields' sizes, and when a value still converts in no form, every
// value that its field does not hold as it is left out (Empty). The row is kept either way.
void appendFitted(ado::Recordset& merged, const std::vector<const com::Variant*>& row) {
  std::vector<com::Variant> cuts;
  cuts.reserve(row.size());
  std::vector<const com::Variant*> values(row);
  for (std::size_t m = 0; m < row.size(); ++m) {
    const int field = static_cast<int>(m);
    if (!row[m] || merged.holdsAsItStands(field, *row[m])) continue;
    if (std::optional<com::Variant> c = cut(field, *row[m])) {
      cuts.push_back(std::move(*c));
      values[m] = &cuts.back();
    }
  }
  try {
    merged.AppendValues(values);
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("Find: a found row is kept without the values its fields refuse: ") + e.description());
    for (std::size_t m = 0; m < values.size(); ++m)
      if (values[m] && !merged.holdsAsItStands(static_cast<int>(m), *values[m])) values[m] = nullptr;
    merged.AppendValues(values);
  }
}
}  // namespace

void FindEngine::merge(const Part& part, bool counted) {
  // The merged row is given as the sources of its values, in the source row and the stamp,
  // and stored in one step. A row whose value its merged field refuses (a text longer than the
  // field) is stored with that value cut: a found row is never left out.
  std::vector<const com::Variant*> row(part.sources.size(), nullptr);
  com::Variant documentIcon;
  for (std::size_t r = 0; r < part.bookmarks.size(); ++r) {
    const int b = part.bookmarks[r];
    const RowStamp& stamp = part.kinds[part.kind[r]];
    documentIcon = part.documentIcon[r];
    for (std::size_t m = 0; m < row.size(); ++m) row[m] = valueOf(part.rows, part.sources[m], b, stamp, documentIcon);
    try {
      merged_.AppendValues(row);
    } catch (const com::Error& e) {
      GFUNC::gprocWriteLog(QStringLiteral("Find: a found row is kept with its texts cut to their fields: ") + e.description());
      appendFitted(merged_, row);
    }
    if (!counted) continue;
    ++merging_;
    if (progress_) progress_(merging_);
  }
}

void FindEngine::searchUserRelations(std::int16_t context) {
  if (halted()) return;
  rowKind_ = ObjectRow;
  switch (context) {
    case 0:
      stampOnly_ = true;
      for (std::uint8_t s : kStages) searchDocuments(s, true, 0);
      for (std::uint8_t m : kCreatedOrChanged)
        if (const SearchModule* module = moduleOf(m)) searchObjects(*module, true, 0);
      break;
    case 1: case 2: case 4: case 5:
      for (std::uint8_t s : kStages) searchDocuments(s, true, context);
      break;
    case 3:
      for (std::uint8_t m : {std::uint8_t(11), std::uint8_t(5)})
        if (const SearchModule* module = moduleOf(m)) searchModuleUserRelations(*module);
      break;
    case 6:
      // Handbooks are folders of the handbook-copies module.
      rowKind_ = FolderRow;
      if (const SearchModule* module = moduleOf(25)) searchObjects(*module, true, 6);
      break;
    case 7:
      rowKind_ = FolderRow;
      searchObjects(rightsModule(), true, 7);
      break;
    case 8:
      for (std::int16_t c = 0; c <= 7; ++c) searchUserRelations(c);
      break;
    default: break;
  }
  rowKind_ = ObjectRow;
  stampOnly_ = false;
}


void FindEngine::searchModuleUserRelations(const SearchModule& module) {
  if (levelOf(module.number, 0) < 1) return;
  TOV::Obj entry = TOV::Obj::create(module.entry);
  entry.put(members::application::ConnectionString, criteria_.connectionString);
  ado::Recordset rs = entry.call(members::TOVCRole::Application::SearchUserRelations,
                                 {QString::number(criteria_.user), criteria_.clause, criteria_.sqlServer})
                          .value<ado::Recordset>();
  currentModule_ = module.number;
  Part part = partOf(std::move(rs), {stampOf(module.icon, module, typeText(module.typeText), QString())});
  keep(part, -1, -1);
  take(std::move(part));
}

MappedRows::MappedRows(FindEngine::Part part, const ado::Recordset& merged) : part_(std::move(part)) {
  const ado::Fields fields = merged.Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    fields_ << fields.Item(i).Name();
    types_.push_back(fields.Item(i).Type());
  }
}

QVariant MappedRows::cell(std::size_t row, std::size_t field) const {
  const com::Variant documentIcon = part_.documentIcon[row];
  const com::Variant* v = valueOf(part_.rows, part_.sources[field], part_.bookmarks[row], part_.kinds[part_.kind[row]], documentIcon);
  return !v || com::isNull(*v) ? QVariant() : QVariant(*v);
}

std::optional<QVariant> MappedRows::value(int record, const QString& key) const {
  const qsizetype field = fields_.indexOf(key);
  if (field < 0 || record < 1 || record > count()) return std::nullopt;
  return cell(static_cast<std::size_t>(record - 1), static_cast<std::size_t>(field));
}

std::vector<std::optional<QVariant>> MappedRows::values(int record, const QStringList& keys) const {
  const std::vector<qsizetype>& at = grid::keyPlaces(id_, fields_, keys);
  std::vector<std::optional<QVariant>> out(static_cast<std::size_t>(keys.size()));
  if (record < 1 || record > count()) return out;
  for (std::size_t k = 0; k < out.size(); ++k)
    if (at[k] >= 0) out[k] = cell(static_cast<std::size_t>(record - 1), static_cast<std::size_t>(at[k]));
  return out;
}

std::vector<std::optional<QVariant>> MappedRows::column(const QString& key, int first, int count) const {
  const qsizetype field = fields_.indexOf(key);
  const int last = std::min(this->count(), first + count);
  std::vector<std::optional<QVariant>> out;
  out.reserve(static_cast<std::size_t>(std::max(0, last - first)));
  for (int record = first + 1; record <= last; ++record) {
    if (field < 0) out.emplace_back();
    else out.emplace_back(cell(static_cast<std::size_t>(record - 1), static_cast<std::size_t>(field)));
  }
  return out;
}

void MappedRows::write(int, const grid::Changes&) { throw com::Error(5, QStringLiteral("The found rows are read-only")); }

std::optional<int> MappedRows::declaredType(const QString& key) const {
  const qsizetype field = fields_.indexOf(key);
  if (field < 0) return std::nullopt;
  return types_[static_cast<std::size_t>(field)];
}

}  // namespace lists
