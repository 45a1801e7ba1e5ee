// TOVSRight.Right.
#include "server/TOVSRight/right.h"

#include "platform/com/registry.h"
#include "server/TOVSRight/rightlevels.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"

namespace TOVSRight {

COM_REGISTER_CLASS("TOVSRight.Right", Right);

namespace {

// Bag items that are display values of the rights editor, and the key: never written.
bool isDisplayItem(const QString& name) {
  static const QStringList names{"ImageId",          "ModuleCaption",      "ModuleName",
                                 "ParentRightsType", "MaxChildRightsType", "SeqNumber"};
  return names.contains(name, Qt::CaseInsensitive);
}

void refuseOutOfBounds(QObject* o) {
  const std::int32_t objectNo = server::longProp(o, u"ObjectNo");
  const std::int32_t level = server::longProp(o, u"RightsType");
  const Bounds b = storedBounds(server::textProp(o, u"ConnectionString"), server::longProp(o, u"Folder"),
                                server::longProp(o, u"ModuleNo"), objectNo);
  if (objectNo > 0 && level > b.parent) server::code::raise(server::code::RightAboveParent);
  if (level < b.maxChild) server::code::raise(server::code::RightBelowChild);
}

}  // namespace

void Right::Save(QObject* o) {
  refuseOutOfBounds(o);
  ado::Recordset rs = GetRecordset(o, server::textProp(o, u"ConnectionString"), false);
  const bool existed = !(rs.Bof() && rs.Eof());
  if (!existed) rs.AddNew();
  try {
    const server::Bag bag(o);
    for (int i = 1, n = bag.count(); i <= n; ++i) {
      const server::BagItem item = bag.at(i);
      if (item.isColumn() && !isDisplayItem(item.name)) rs.setValue(item.name, server::Bag::value(item));
    }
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
