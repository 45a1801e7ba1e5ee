// The field commands of the main window: a new field of a chosen type in the field folder, and
// deleting fields that are neither system fields nor used by a registration folder.
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/mainwindow/commandsteps.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/objectwindow/frmopenobject.h"
#include "Source/Main/mainwindow/dispatch.h"
#include "client/common/members/TOVCField/Field.h"
#include "client/common/members/template.h"
#include "platform/com/dispatch.h"

using commands::attempt;
using commands::selectedObjects;
using GFUNC::gfuncGetText;
namespace Field = members::TOVCField::Field;

// A type outside 1 to 6 or a missing command object ends the command before anything is created.
// Otherwise the new field comes from the folder's own Objects collection, gets its type, is opened
// for editing and then appears through the list refresh.
void frmMain::mprocAddField(int bType) {
  QObject* folder = mofuncGetCommandObject();
  if (!folder || bType < 1 || bType > 6) return;
  TOV::Obj added;
  // The command goes on only if the steps succeeded and an object came back; a folder without an
  // Objects collection leaves `added` as nothing and ends here too.
  if (!attempt([&] {
        QObject* objects = com::toObject(com::get(folder, members::folder::Objects));
        if (objects) added = TOV::Obj::borrowed(com::toObject(com::call(objects, members::most::collection::Add)));
        // The type is set before the field's window opens, so the window is handed a field whose
        // type is already known.
        if (!added.isNothing()) added.put(Field::FieldType, bType);
      }) ||
      added.isNothing())
    return;
  GPROC::gprocOpenObject(added, TOV::Obj::borrowed(folder), this, mbUserPermissions);
  mprocRefresh(true);
}

// All selected fields are checked before any is deleted, so one refusal stops the whole command:
// with three fields selected and the third a system field, the first two stay as well.
void frmMain::mprocDeleteField() {
  const std::vector<TOV::Obj> fields = selectedObjects(*this);
  if (fields.empty()) return;
  for (const TOV::Obj& f : fields) {
    QString users;
    bool system = false;
    if (!attempt([&] {
          system = f.get(Field::SystemField).toBool();
          // A system field is refused whatever uses it, so its users are not asked for.
          if (!system) users = f.call(Field::InUseBy).toString();
        }))
      return;
    if (system) {
      GFUNC::gfuncMessageBox(gfuncGetText(1311), GFUNC::Ok, {}, GFUNC::Warning);
      return;
    }
    // A result of blanks alone counts as not in use; any other text is shown below the message, so
    // the user sees what holds the field.
    if (!users.trimmed().isEmpty()) {
      GFUNC::gfuncMessageBox(gfuncGetText(1312) + QStringLiteral("\n\n") + users.trimmed(), GFUNC::Ok, {}, GFUNC::Warning);
      return;
    }
  }
  mprocDelete();
}

// The fields: new fields of each type, deleting, the workflow.
std::span<const MainCommand> fieldCommands() {
  // The table is static because the returned span only points at it and must stay valid after the
  // return. The number in a row becomes the FieldType: "NewDateField" passes 4.
  static const MainCommand table[] = {
      {"NewStringField", "mprocAddField", [](frmMain& w) { w.mprocAddField(1); }},
      {"NewIntField", "mprocAddField", [](frmMain& w) { w.mprocAddField(2); }},
      {"NewRealField", "mprocAddField", [](frmMain& w) { w.mprocAddField(3); }},
      {"NewDateField", "mprocAddField", [](frmMain& w) { w.mprocAddField(4); }},
      {"NewEnumField", "mprocAddField", [](frmMain& w) { w.mprocAddField(5); }},
      {"NewBooleanField", "mprocAddField", [](frmMain& w) { w.mprocAddField(6); }},
      {"DeleteField", "mprocDeleteField", [](frmMain& w) { w.mprocDeleteField(); }},
  };
  return table;
}
