// TOVCRight.Right and TOVCRight.Rights.
#include "client/TOVCRight/right.h"

#include "client/common/errortext.h"
#include "client/TOVCRight/access.h"
#include "client/TOVCRight/policy.h"
#include "client/TOVCProperty/tovproperty.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/TOVSRight/right.h"
#include "server/TOVSRight/rights.h"
#include "server/common/modules.h"

namespace TOVCRight {

// The levels a group holds on modules and their folders. Rights.View loads the schema, then turns
// each stored row into a held Right; add() prepares a new one that the caller completes and saves.
// A Right keeps its current level and the level as loaded in one bag property, from which both
// level names are made. Right.Save checks the values here before the server applies its own
// bounds.
COM_REGISTER_CLASS("TOVCRight.Right", Right);
COM_REGISTER_CLASS("TOVCRight.Rights", Rights);

namespace {

constexpr std::int32_t kInvalidValue = 1002;
constexpr std::int32_t kAlreadyHeld = 1008;
// Must stay the last index of kLevelTexts: Save uses it to refuse a level and levelName to keep
// its index inside the table.
constexpr std::int32_t kHighestLevel = 5;

// The texts of the levels 0 to 5.
constexpr std::int32_t kLevelTexts[] = {1036, 1037, 1038, 1039, 1040, 1046};

bool isKnownModule(std::int32_t number) {
  for (const auto& m : server::module::all())
    if (m.number == number) return true;
  return false;
}

}  // namespace

Right::Right(com::Session& session, QObject* parent) : client::BusinessObject(session, kComponent, "rights", parent) {}

bool Right::FolderOrNot() { return com::toBool(bag().value(QStringLiteral("FolderOrNot"))); }

// Gives the property itself rather than a number, because callers need both its Value and its
// BeforeValue.
TOVCProperty::TOVProperty& Right::level() {
  TOVCProperty::TOVProperty* p = TOVProperties().Item(QStringLiteral("RightsType"));
  if (!p) throw com::Error::runtime(91, QStringLiteral("The rights schema has no RightsType"));
  return *p;
}

std::int32_t Right::RightsTypeOld() { return com::toLong(level().BeforeValue()); }
void Right::setRightsTypeOld(std::int32_t n) { level().setBeforeValue(n); }

// Null has no name, while an Empty value counts as level 0. Level 3 gives text 1039 and level 5
// gives 1046, which breaks the run of numbers, so the table is needed; -1 and 6 give an empty
// string.
QString Right::levelName(const QVariant& level) {
  if (com::isNull(level)) return {};
  const std::int32_t n = com::isEmpty(level) ? 0 : com::toLong(level);
  if (n < 0 || n > kHighestLevel) return {};
  return client::errorText(values(), kLevelTexts[n]);
}

QString Right::RightsTypeName() { return levelName(level().Value()); }
QString Right::RightsTypeNameOld() { return levelName(level().BeforeValue()); }

void Right::Save() {
  const client::ClientValues v = values();
  requireRightsPermission(v);
  const std::int32_t level = RightsType();
  // These tests come before requireGroup, which has to ask the server. ObjectNo 0 passes, since it
  // stands for the module itself; -1 is refused.
  if (level < 0 || level > kHighestLevel || !isKnownModule(ModuleNo()) || ObjectNo() < 0)
    client::raiseOwn(v, kInvalidValue);
  requireGroup(v, Folder());
  TOVSRight::Right server;
  // The server gets the whole Right and reads the values from it; guarded() wraps the call so that
  // the server's refusals reach the caller with their texts.
  client::guarded(v, client::rules::save(), [&] { server.Save(this); });
}

ado::Recordset Rights::View() {
  Clear();
  const client::ClientValues v = valuesOf(session());
  // Has to run before the first Right is made, because each Right is built on the session's
  // "rights" schema.
  loadRightsSchema(v);
  ado::Recordset rs = TOVSRight::Rights().View(folder_, v.connectionString());
  for (; !rs.Eof(); rs.MoveNext()) {
    auto right = std::make_shared<Right>(session());
    right->bag().load(rs);
    hold(right);
  }
  // Filling the list has left the recordset at Eof; the caller gets it on its first row.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

std::unique_ptr<Right> Rights::add(std::int32_t lRight) {
  for (int i = 1; i <= Count(); ++i)
    if (at(i)->RightsType() == lRight) client::raiseOwn(valuesOf(session()), kAlreadyHeld);
  auto right = std::make_unique<Right>(session());
  right->setFolder(folder_);
  right->setFolderOrNot(true);
  // Object 0 makes this a right on the module as a whole. The module number set below is only a
  // default from the list, and the caller may change it before Save.
  right->setObjectNo(0);
  right->setRightsType(lRight);
  right->setModuleNo(module_);
  right->setSeqNumber(0);
  return right;
}

QObject* Rights::Add(std::int32_t lRight) {
  auto right = add(lRight);
  // Ownership passes to the list as Qt parent before the unique_ptr lets go. The new right is
  // still not counted among the held ones.
  right->QObject::setParent(this);
  return right.release();
}

}  // namespace TOVCRight
