// TOVSRight.Right.
#include "server/TOVSRight/right.h"

#include "platform/com/registry.h"
#include "server/TOVSRight/groups.h"
#include "server/TOVSRight/rightlevels.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/logoperation.h"
#include "server/common/modules.h"
#include "server/common/recordsetkinds.h"

namespace TOVSRight {

COM_REGISTER_CLASS("TOVSRight.Right", Right);

namespace {

constexpr std::int32_t kHighestLevel = 5;

// What a save stores: the group, the module, the node and the level. The flag FolderOrNot is
// true in every row the system writes, whatever the caller's object holds, and the bounds come
// from the stored rights (rightlevels.h), never from the object.
struct Stored {
  std::int32_t group = 0, module = 0, objectNo = 0, level = 0;
};

Stored storedOf(QObject* o) {
  return {server::longProp(o, u"Folder"), server::longProp(o, u"ModuleNo"), server::longProp(o, u"ObjectNo"),
          server::longProp(o, u"RightsType")};
}

bool isKnownModule(std::int32_t number) {
  for (const auto& m : server::module::all())
    if (m.number == number) return true;
  return false;
}

// Values no right may hold are refused before anything is read or written.
void refuseBadInput(const Stored& s, const QString& cs) {
  if (s.level < 0 || s.level > kHighestLevel)
    server::refuseInput(QStringLiteral("%1 is not a level of a right (0 to 5)").arg(s.level));
  if (!isKnownModule(s.module)) server::refuseInput(QStringLiteral("%1 is not a module with rights").arg(s.module));
  if (s.objectNo < 0) server::refuseInput(QStringLiteral("%1 is not a folder").arg(s.objectNo));
  if (com::isEmpty(server::scalar(cs, QStringLiteral("SELECT SeqNumber FROM TOVUserGroupFolder WHERE SeqNumber = ?"),
                                  {s.group})))
    server::refuseInput(QStringLiteral("There is no user group %1").arg(s.group));
}

void refuseOutOfBounds(const Stored& s, const QString& cs) {
  const Bounds b = storedBounds(cs, s.group, s.module, s.objectNo);
  if (s.objectNo > 0 && s.level > b.parent) server::code::raise(server::code::RightAboveParent);
  if (s.level < b.maxChild) server::code::raise(server::code::RightBelowChild);
}

// The one row of the group, module and node, whatever its flag says: the unique key leaves the
// flag out, so a row stored with the flag off is this right too, and the save mends it.
ado::Recordset rowOf(const Stored& s, const QString& cs) {
  return server::open(server::Kind::UpdateRow,
                      QStringLiteral("SELECT * FROM TOVUserRights WHERE ModuleNo = ? AND Folder = ? AND ObjectNo = ?"),
                      {s.module, s.group, s.objectNo}, cs);
}

}  // namespace

void Right::Save(QObject* o) {
  const QString cs = server::textProp(o, u"ConnectionString");
  requireAdministrator(o, cs);
  const Stored s = storedOf(o);
  refuseBadInput(s, cs);
  refuseOutOfBounds(s, cs);
  ado::Recordset rs = rowOf(s, cs);
  const bool existed = !(rs.Bof() && rs.Eof());
  if (!existed) rs.AddNew();
  try {
    rs.setValue(QStringLiteral("Folder"), s.group);
    rs.setValue(QStringLiteral("ModuleNo"), s.module);
    rs.setValue(QStringLiteral("ObjectNo"), s.objectNo);
    rs.setValue(QStringLiteral("RightsType"), s.level);
    rs.setValue(QStringLiteral("FolderOrNot"), true);
    rs.Update();
    rs.Close();
  } catch (const com::Error& e) {
    if (rs.isOpen()) {
      if (rs.EditMode() != ado::adEditNone) rs.CancelUpdate();
      rs.Close();
    }
    server::raisePlain(e);
  }
  if (existed) server::gprocLogOperation(o, 19, 1, QString());
}

ado::Recordset Right::GetRecordset(QObject* o, const QString& sConnectionString, bool bDisconnect) {
  return server::open(
      bDisconnect ? server::Kind::ReadRow : server::Kind::UpdateRow,
      QStringLiteral("SELECT * FROM TOVUserRights WHERE ModuleNo = ? AND Folder = ? AND FolderOrNot <> 0"
                     " AND ObjectNo = ?"),
      {server::prop(o, u"ModuleNo"), server::prop(o, u"Folder"), server::prop(o, u"ObjectNo")}, sConnectionString);
}

}  // namespace TOVSRight
