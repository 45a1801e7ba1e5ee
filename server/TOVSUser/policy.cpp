// The users module's policy for the server template.
#include "server/TOVSUser/policy.h"

#include "platform/com/variant.h"
#include "server/TOVSUser/password.h"
#include "server/TOVSUser/picturefiles.h"
#include "server/TOVSUser/retire.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/template/shapes.h"

namespace TOVSUser {

using namespace server;

// Gives the template its table descriptions as function-local statics, built once on the first
// call and then shared by reference, and the hooks of a user's save. The hooks divide the work:
// beforeSave can refuse by raising, copyItem takes over the Picture and PassWord items of the bag,
// and afterStamps sets values that must not come from the bag. The entity, the list and the global
// search name the same secret columns.
const EntitySpec& Policy::entity() {
  static const EntitySpec spec{
      QStringLiteral("TOVUser"), QStringLiteral("ConnectionString"), {}, {}, userSecretColumns()};
  return spec;
}

const CollectionSpec& Policy::collection() {
  static const CollectionSpec spec{
      QStringLiteral("TOVUser"),
      QStringLiteral("TOVUserFolder"),
      {folderNameField()},
      {"Name", "Id", "DescriptionText", "Address", "Phone", "MobilePhone", "Contact", "Email"},
      {QStringLiteral("BirthDate")},
      ViewFallback::Full,
      userSecretColumns()};
  return spec;
}

const FolderSpec& Policy::folder() {
  static const FolderSpec spec = [] {
    // The users of the folder are retired, not deleted; the rights rows go before the folder row.
    FolderSpec f =
        cascadingTree(QStringLiteral("TOVUserFolder"), QStringLiteral("TOVUser"), folderRetireStatements(), false);
    // Passes the numbers of the folder's users on as one set, since two users may each be
    // dispensable alone but not together. An empty folder gives an empty set, which refuseRetire
    // accepts.
    f.remove.check = [](ado::Connection& c, std::int32_t, ado::Recordset& users) {
      std::vector<std::int32_t> numbers;
      for (; !users.Eof(); users.MoveNext()) numbers.push_back(com::toLong(users.value(QStringLiteral("SeqNumber"))));
      refuseRetire(c, numbers);
    };
    return f;
  }();
  return spec;
}

const GlobalSearchSpec& Policy::globalSearch() {
  static const GlobalSearchSpec spec = [] {
    GlobalSearchSpec s;
    s.table = QStringLiteral("TOVUser");
    s.folderTable = QStringLiteral("TOVUserFolder");
    s.columns = globalsearch::textColumns({"TOVUser.Name", "TOVUser.Id", "TOVUser.DescriptionText", "TOVUser.Address",
                                           "TOVUser.CPR", "TOVUser.Phone", "TOVUser.MobilePhone", "TOVUser.Email"});
    s.columns.push_back({QStringLiteral("TOVUser.Modified"), ColumnKind::Date});
    s.columns.push_back({QStringLiteral("TOVUser.Created"), ColumnKind::Date});
    for (const auto& c : globalsearch::textColumns({"TOVUser.CreatedBy", "TOVUser.ModifiedBy"})) s.columns.push_back(c);
    s.relationColumns = globalsearch::textColumns({"TOVUser.CreatedBy", "TOVUser.ModifiedBy"});
    s.secret = userSecretColumns();
    return s;
  }();
  return spec;
}

void Policy::beforeSave(QObject* o) {
  // User 1 is always stored as an employee, so only another user's save can retire.
  if (boolProp(o, u"EmployeeOrNot") || longProp(o, u"SeqNumber") == 1) return;
  refuseLastEmployee(textProp(o, u"ConnectionString"), longProp(o, u"SeqNumber"));
}

bool Policy::copyItem(SaveContext& ctx, const BagItem& item) {
  if (item.name.compare(QLatin1String("Picture"), Qt::CaseInsensitive) == 0) return true;  // only from a file
  if (item.name.compare(QLatin1String("PassWord"), Qt::CaseInsensitive) != 0) return false;
  applyPassword(ctx, Bag::value(item));
  return true;
}

void Policy::afterStamps(SaveContext& ctx) {
  // The first password is made from the Id in the row, so the Id must be there before this runs.
  if (ctx.isNew) setFirstPassword(ctx);
  if (boolProp(ctx.o, u"PictureChanged")) {
    const QString file = textProp(ctx.o, u"PictureFileName");
    // An empty file name clears the picture; a file that cannot be read raises here, before the
    // row is changed.
    ctx.row.setValue(QStringLiteral("Picture"), file.isEmpty() ? com::Null() : com::Variant(readPicture(file)));
  }
  // Set here whatever the object says, because beforeSave lets user 1 through without checking who
  // would remain.
  if (longProp(ctx.o, u"SeqNumber") == 1) ctx.row.setValue(QStringLiteral("EmployeeOrNot"), true);
}

}  // namespace TOVSUser
