// The program model from TOVProgramGroup, TOVProgram and TOVObject of the application
// database, the look-ups in it, and the store of one user setting.
#include "Source/Main/core/gproc.h"

#include "Source/Main/core/setupaccess.h"

#include <optional>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/setupaccess.h"
#include "Source/Main/core/tov.h"
#include "client/common/members/TOVCApplication/UserSettings.h"
#include "client/common/members/TOVCPermission/Permission.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"

namespace {

// A column that a visible program or a referenced class must hold: Null stops the start-up.
com::Variant required(const ado::Recordset& rs, const QString& table, const QString& column) {
  com::Variant v = rs.value(column);
  if (v.isNull() || !v.isValid())
    throw com::Error::runtime(94, QStringLiteral("Invalid use of Null: %1.%2").arg(table, column));
  return v;
}

QString textOrEmpty(const com::Variant& v) { return v.isNull() ? QString() : v.toString(); }

struct ClassRow {
  std::int16_t Id = 0;
  QString ProgId;
  QString Tools;
  std::int16_t Image = 0;
};

// The object classes, read once per program; a row's required columns are checked when a
// program refers to it.
class ClassTable {
 public:
  ClassTable() { rs_.Open(QStringLiteral("SELECT * FROM TOVObject"), TOV::installation().AppConnectionString); }
  // Empty when the number is Null or names no row.
  std::optional<ClassRow> find(const com::Variant& seqNumber) const {
    if (seqNumber.isNull() || !seqNumber.isValid()) return std::nullopt;
    const int wanted = seqNumber.toInt();
    for (rs_.MoveFirst(); !rs_.Eof(); rs_.MoveNext()) {
      if (rs_.value(QStringLiteral("SeqNumber")).toInt() != wanted) continue;
      const QString table = QStringLiteral("TOVObject");
      return ClassRow{static_cast<std::int16_t>(required(rs_, table, QStringLiteral("Id")).toInt()),
                      required(rs_, table, QStringLiteral("ProgId")).toString(),
                      textOrEmpty(rs_.value(QStringLiteral("Tools"))),
                      static_cast<std::int16_t>(required(rs_, table, QStringLiteral("Image")).toInt())};
    }
    return std::nullopt;
  }

 private:
  mutable ado::Recordset rs_;
};

std::uint8_t permissionOf(std::uint8_t module) {
  TOV::Obj p = TOV::Obj::create(QLatin1String(members::TOVCPermission::Permission::kProgId));
  p.put(members::TOVCPermission::Permission::ConnectionString, TOV::logOn().ConnectionString);
  p.put(members::TOVCPermission::Permission::CurrentUser, TOV::logOn().CurrentUser);
  p.put(members::TOVCPermission::Permission::ProgramFolder, module);
  p.put(members::TOVCPermission::Permission::Folder, 0);
  const int level = p.call(members::TOVCPermission::Permission::GetPermission, {0}).toInt();
  TOV::SetUpAccess::writer().logOn().CurrentUserIsAdmin = p.call(members::TOVCPermission::Permission::IsAdmin).toBool();
  return static_cast<std::uint8_t>(level);
}

// The object types of a program: entries 1 to 3 keep their numbers, an entry between two found
// ones stays empty, and nothing is offered unless entry 1 is found.
void addObjectTypes(TOV::Program& program, const ado::Recordset& rs, const ClassTable& classes) {
  std::optional<ClassRow> entries[3];
  entries[0] = classes.find(rs.value(QStringLiteral("Object")));
  for (int i = 1; i < 3; ++i) {
    const com::Variant v = rs.value(i == 1 ? QStringLiteral("Object2") : QStringLiteral("Object3"));
    entries[i] = classes.find(v.isNull() ? com::Variant(0) : v);
  }
  if (!entries[0] || entries[0]->Id == 0) return;
  int last = 0;
  for (int i = 0; i < 3; ++i)
    if (entries[i]) last = i;
  for (int i = 0; i <= last; ++i) {
    const ClassRow row = entries[i].value_or(ClassRow{});
    program.AddObjectTool(TOV::ObjectTool{row.Image, row.Id, row.Tools, row.ProgId});
  }
}

}  // namespace

namespace TOV {

void gprocLoadPrograms(ProgramGroup& group) {
  ado::Recordset rs;
  rs.Open(QStringLiteral(
              "SELECT TOVBand.Name AS BandName, TOVBand_1.Name AS FolderBandName, TOVProgram.SeqNumber AS "
              "ProgramSeqNumber, TOVProgram.Caption AS ProgramCaption, TOVProgram.Id, TOVProgram.ProgramType, "
              "TOVProgram.Application, TOVProgram.Folder, TOVProgram.Object, TOVProgram.Object2, TOVProgram.Object3, "
              "TOVProgram.Help, TOVProgram.Icon, TOVProgram.MenuBar, TOVProgram.ToolBars"
              " FROM (TOVProgram LEFT JOIN TOVBand ON TOVProgram.PopupMenu = TOVBand.SeqNumber)"
              " LEFT JOIN TOVBand AS TOVBand_1 ON TOVProgram.FolderPopupMenu = TOVBand_1.SeqNumber"
              " WHERE TOVProgram.ProgramGroup = ? AND TOVProgram.Visible <> 0 ORDER BY TOVProgram.Entry"),
          ado::Connection(installation().AppConnectionString), ado::adOpenStatic, ado::adLockReadOnly, ado::Params{group.Number});
  const QString table = QStringLiteral("TOVProgram");
  for (; !rs.Eof(); rs.MoveNext()) {
    const auto module = static_cast<std::uint8_t>(required(rs, table, QStringLiteral("Id")).toInt());
    const std::uint8_t level = permissionOf(module);
    if (module == 50 && !applicationSettings().RequiredReading) continue;
    auto program = std::make_shared<Program>();
    const com::Variant type = rs.value(QStringLiteral("ProgramType"));
    program->ProgramType = type.isNull() ? 2 : static_cast<std::uint8_t>(type.toInt());
    program->ProgramId = module;
    const ClassTable classes;
    if (const auto app = classes.find(rs.value(QStringLiteral("Application")))) {
      program->AppProgId = app->ProgId;
      program->AppTools = app->Tools;
    }
    if (const auto folder = classes.find(rs.value(QStringLiteral("Folder")))) {
      program->FolderProgId = folder->ProgId;
      program->FolderTools = folder->Tools;
    }
    addObjectTypes(*program, rs, classes);
    const com::Variant help = rs.value(QStringLiteral("Help"));
    program->Help = help.isNull() ? 0 : static_cast<std::int16_t>(help.toInt());
    program->Icon = static_cast<std::int16_t>(required(rs, table, QStringLiteral("Icon")).toInt());
    program->MenuBar = required(rs, table, QStringLiteral("MenuBar")).toString();
    program->BandName = textOrEmpty(rs.value(QStringLiteral("BandName")));
    program->Toolbars = required(rs, table, QStringLiteral("ToolBars")).toString();
    program->FolderPopupMenu = textOrEmpty(rs.value(QStringLiteral("FolderBandName")));
    program->Name = GFUNC::gfuncGetText(required(rs, table, QStringLiteral("ProgramCaption")).toInt());
    program->Permissions = level;
    if (!program->AppProgId.isEmpty()) program->Application = gfuncCreateProgramApplication(program->AppProgId, module);
    group.AddProgram(std::move(program));
  }
}

}  // namespace TOV

namespace GPROC {

void gprocLoadProgramGroups() {
  TOV::SetUpAccess::writer().logOn().ProgramGroups.assign(1, nullptr);
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT * FROM TOVProgramGroup WHERE Entry > 0 AND Visible <> 0 ORDER BY Entry"),
          TOV::installation().AppConnectionString);
  for (; !rs.Eof(); rs.MoveNext()) {
    auto group = std::make_shared<TOV::ProgramGroup>();
    group->Number = static_cast<std::int16_t>(rs.value(QStringLiteral("SeqNumber")).toInt());
    group->Name = textOrEmpty(rs.value(QStringLiteral("Name")));
    group->Entry = static_cast<std::uint8_t>(rs.value(QStringLiteral("Entry")).toInt());
    TOV::SetUpAccess::writer().logOn().ProgramGroups.push_back(group);
    TOV::gprocLoadPrograms(*group);
  }
}

namespace {
template <typename Match>
std::shared_ptr<TOV::Program> findProgram(Match match) {
  for (const auto& group : TOV::logOn().ProgramGroups) {
    if (!group) continue;
    for (const auto& program : group->Programs())
      if (program && match(*program)) return program;
  }
  return nullptr;
}
}  // namespace

std::shared_ptr<TOV::Program> gfuncFindProgramByType(std::uint8_t type) {
  return findProgram([type](const TOV::Program& p) { return p.ProgramType == type; });
}

std::shared_ptr<TOV::Program> gfuncFindProgramById(std::uint8_t programId) {
  return findProgram([programId](const TOV::Program& p) { return p.ProgramId == programId; });
}

void gprocSaveUserSettings(std::int16_t kind, const QVariant& value) {
  // The running program works with the new value at once, whether or not it could be stored.
  TOV::UserSettings& mine = TOV::SetUpAccess::writer().user();
  switch (kind) {
    case 2: mine.ShowTipOfTheDay = value.toBool(); break;
    case 3: mine.ShowStartPage = value.toBool(); break;
    case 4: mine.StartPageActivitityPeriod = static_cast<std::int16_t>(value.toInt()); break;
    case 5: mine.FavoritesExpanded = value.toBool(); break;
    default: break;
  }
  TOV::Obj s = TOV::Obj::create(QLatin1String(members::TOVCApplication::UserSettings::kProgId));
  s.put(members::TOVCApplication::UserSettings::AppConnectionString, TOV::installation().AppConnectionString);
  s.put(members::TOVCApplication::UserSettings::DatabasesConnectionString, TOV::installation().DatabasesConnectionString);
  s.put(members::TOVCApplication::UserSettings::ApplicationsConnectionString, TOV::installation().ApplicationsConnectionString);
  s.put(members::TOVCApplication::UserSettings::TOVUser, TOV::logOn().CurrentUser);
  s.call(members::TOVCApplication::UserSettings::LoadUserSettings);
  namespace Settings = members::TOVCApplication::UserSettings;
  static const members::Member kProperties[] = {Settings::ShowTipOfTheDay, Settings::ShowStartPage,
                                                Settings::StartPageActivitityPeriod, Settings::FavoritesExpanded};
  if (kind >= 2 && kind <= 5) s.put(kProperties[kind - 2], kind == 4 ? QVariant(value.toInt()) : QVariant(value.toBool()));
  s.call(members::TOVCApplication::UserSettings::UpdateUserSettings);
}

}  // namespace GPROC
