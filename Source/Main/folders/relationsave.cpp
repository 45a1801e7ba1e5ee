// Saving the relationship editor on OK: each tab that was set up sends its related list to the
// update member of the dialog's mode; approvers pass the employee and permission checks first.
#include <QTabWidget>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/folders/frmrelations.h"
#include "Source/Main/folders/navtree.h"
#include "client/common/members/TOVCApplication/Application.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCPermission/Permission.h"
#include "client/common/members/TOVCRelationship/Relationship.h"
#include "client/common/members/TOVCUser/Application.h"
#include "client/common/members/TOVCUser/User.h"
#include "platform/com/error.h"

using GFUNC::gfuncGetText;

namespace {

namespace Rel = members::TOVCRelationship::Relationship;


// What a tab sends: the record numbers in the order the list shows them (one 0 for an empty
// list), each row's check mark at the same place, and the checked row (the last one checked;
// 0 for none).
struct TabList {
  // The two lists have equal length and belong together by position, so an entry must be added to
  // both or to neither.
  QVariantList numbers, marks;
  std::int32_t checked = 0;
};

TabList listOf(const grid::ObjectGrid* related) {
  TabList out;
  // Rows 5, 8 and 9 with 8 and 9 checked give numbers 5, 8, 9, marks false, true, true and checked
  // 9, since a later mark overwrites an earlier one. A row without a mark value counts as
  // unchecked.
  for (const RelationRow& row : frmRelations::shownRows(related)) {
    const std::int32_t n = GOBJECTS::gfuncObjectKeyNumber(row.key);
    const bool mark = row.mark.value_or(false);
    out.numbers << n;
    out.marks << mark;
    if (mark) out.checked = n;
  }
  // The single 0 stands for "no records" and gets a mark of its own so that both lists keep the
  // same length.
  if (out.numbers.isEmpty()) {
    out.numbers << 0;
    out.marks << false;
  }
  return out;
}

// Follows the same convention as listOf: an empty list is sent as one 0.
QVariantList numbersOf(const std::vector<std::int32_t>& numbers) {
  QVariantList out;
  for (std::int32_t n : numbers) out << n;
  if (out.isEmpty()) out << 0;
  return out;
}

// The mail settings in the order the readers' updates take them, each as its own value.
QVariantList mailSettings() {
  const TOV::ApplicationSettings& s = TOV::applicationSettings();
  // The values are matched by position, as they are appended to the end of the update's arguments;
  // moving one would hand a setting to the wrong parameter.
  return {int(s.MailSystem), s.ProfileName, s.ProfilePassword, s.IPAddress, s.Port, s.From,
          s.SMTPUseSSL, s.SMTPAuthentication, s.SMTPUserName, s.SMTPUserPassword};
}

// "Saved: <tabs>." or "Nothing was saved."
QString writtenTabs(const QStringList& tabs) {
  return tabs.isEmpty() ? gfuncGetText(4052) : gfuncGetText(4053).arg(tabs.join(QStringLiteral(", ")));
}

// Creates and connects a new component on each call, so every employee check and every name shown
// costs its own look-up. The result may be nothing, which both callers test.
TOV::Obj findUser(std::int32_t user) {
  namespace Users = members::TOVCUser::Application;
  TOV::Obj users = TOV::Obj::create(QLatin1String(Users::kProgId));
  users.put(Users::ConnectionString, TOV::logOn().ConnectionString);
  users.put(Users::AppConnectionString, TOV::installation().AppConnectionString);
  return users.owned(users.call(Users::FindUser, {user}));
}

}  // namespace

void frmRelations::cmdOK_Click() {
  // The dialog closes only when saving reports success; after a refusal or an error it stays open
  // with its edits.
  if (mprocUpdateRelations()) accept();
}

bool frmRelations::mprocUpdateRelations() {
  // Without changes there is nothing to write, and true lets OK close the dialog.
  if (!mbChanged) return true;
  stopReading();
  const QVariant object = com::fromObject(moObject.get());
  QStringList written;
  bool refused = false;
  for (int i = 1; i <= tabCount(); ++i) {
    // A tab that was never set up has no list to send. Sending it anyway would pass the single 0
    // of an empty list, as if the user had removed everything. Tabs count from 1 and this array
    // from 0, hence the shift.
    if (!mbTabInitialized[static_cast<std::size_t>(i - 1)]) continue;
    try {
      const TOV::Obj rel = relationship(i);
      const TabList list = listOf(lvwRelatedObjects(i));
      const QVariant numbers(list.numbers);
      // The first mode that applies decides which update is called. The approver test comes before
      // the one for fields, so an approver tab takes its own route even if the fields flag is set.
      if (mbAddDocuments) {
        rel.call(Rel::UpdateDocumentRelations,
                 QVariantList{object, numbers, QVariant(numbersOf(mlOldDocuments)), TOV::applicationSettings().RequiredReading,
                              TOV::applicationSettings().MailReaders, TOV::applicationSettings().NotifyReaders} +
                     mailSettings());
      } else if (mbAddHandbookUsers) {
        rel.call(Rel::UpdateHandbookUserRelations,
                 QVariantList{object, numbers, QVariant(numbersOf(mlOldHandbookUsers)),
                              TOV::applicationSettings().MailReaders, TOV::applicationSettings().NotifyReaders} +
                     mailSettings());
      } else if (mbAddUsers) {
        rel.call(Rel::UpdateUserRelations, {object, numbers});
      } else if (mbfuncIsApproverTab(i)) {
        if (!mprocUpdateApprovers(rel, list.numbers, list.checked)) {
          refused = true;
          // A refused approver list does not stop the loop: later tabs are still saved, and the
          // refused one is missing from the names in the closing message.
          continue;
        }
      } else if (mbAddFields) {
        rel.call(Rel::UpdateFields, {object, numbers, QVariant(list.marks)});
      } else {
        rel.call(Rel::UpdateRelations, {object, numbers});
      }
      // Reached only after the tab's update returned without an error, so the messages name just
      // the tabs that were stored.
      written << ssRelations()->tabText(i - 1);
    } catch (const com::Error& e) {
      // The tabs after this one stay as stored; the dialog keeps every edit for another try.
      GFUNC::gfuncMessageBox(e.description() + QStringLiteral("\n\n") + writtenTabs(written), GFUNC::OkHelp, {},
                             GFUNC::Error);
      // Tabs already written stay written; there is no shared transaction around the loop, which
      // is why the message lists them.
      return false;
    }
  }
  if (refused) GFUNC::gfuncMessageBox(writtenTabs(written), GFUNC::Ok, {}, GFUNC::Warning);
  // False keeps the dialog open after a refusal even though other tabs may have been stored.
  return !refused;
}

bool frmRelations::mprocUpdateApprovers(const TOV::Obj& rel, const QVariantList& numbers, std::int32_t systemApprover) {
  namespace Permission = members::TOVCPermission::Permission;
  TOV::Obj permission = TOV::Obj::create(QLatin1String(Permission::kProgId));
  permission.put(Permission::ConnectionString, TOV::logOn().ConnectionString);
  permission.put(Permission::ProgramFolder, 17);
  // This pass finishes before anything is written. One non-employee refuses the whole list,
  // whereas a missing permission further down is asked about person by person. The 0 of an empty
  // list is skipped.
  if (TOV::applicationSettings().DontAllowNonEmployeesToBeApprovers) {
    for (const QVariant& n : numbers) {
      if (n.toInt() <= 0 || mbfuncIsEmployee(n.toInt())) continue;
      GFUNC::gfuncMessageBox(gfuncGetText(1669).replace(QLatin1Char('%'), msfuncUserName(n.toInt())), GFUNC::Ok, {},
                             GFUNC::Warning);
      return false;
    }
  }
  QVariantList accepted;
  for (const QVariant& n : numbers) {
    if (n.toInt() < 1) continue;
    permission.put(Permission::Folder, moObject.get(members::TOVCDocument::Document::Folder));
    // The permission is asked for the proposed approver, not for the user who is logged on.
    permission.put(Permission::CurrentUser, n.toInt());
    // Level 4 and above passes without a question; 3 or less brings up the Yes/No box. An answer
    // other than 1 leaves that person out, and the rest of the list goes on.
    const bool approves = com::toLong(permission.call(Permission::GetPermissionForFolder)) > 3;
    if (approves || GFUNC::gfuncMessageBox(gfuncGetText(1167).arg(msfuncUserName(n.toInt())), GFUNC::YesNo, {},
                                           GFUNC::Warning) == 1)
      accepted << n.toInt();
  }
  // Nobody accepted: one 0, and every approver of the object is removed.
  if (accepted.isEmpty()) accepted << 0;
  rel.call(Rel::UpdateApprovers, {com::fromObject(moObject.get()), QVariant(accepted), systemApprover});
  return true;
}

bool frmRelations::mbfuncIsEmployee(std::int32_t user) const {
  const TOV::Obj found = findUser(user);
  // A user who cannot be found counts as an employee, so a missing record does not block saving.
  // The test also comes first because there is no object to read from then.
  return found.isNothing() || com::boolOf(found.get(members::TOVCUser::User::EmployeeOrNot));
}

QString frmRelations::msfuncUserName(std::int32_t user) const {
  const TOV::Obj found = findUser(user);
  // An unknown user gives an empty name, so the messages appear with a gap instead of raising an
  // error.
  return found.isNothing() ? QString() : com::textOf(found.get(members::TOVCUser::User::Name));
}
