// A document row's actions and their list.
#include "client/TOVCDocument/actions.h"

#include "client/common/errortext.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/TOVSDocument/action.h"
#include "server/TOVSDocument/actions.h"

namespace TOVCDocument {

// Holds the checks around a document row's actions, while the data server does the reading and
// writing. An Action keeps its fields in the bag; Save tests them before the server call, and the
// row methods pass the server the object itself or its connection string. Actions makes new rows
// through add, which fills in text and responsible user, and View loads the list with one call for
// the rows and one that makes the objects.
const ChildKind& actionKind() {
  static const ChildKind kind{
      "action", client::SchemaSource::table(QStringLiteral("TOVDocumentAction"), {displayText("ActionRespNameId", 123)}),
      29};
  return kind;
}

QObject* Action::Actions() const { return list(); }
void Action::setActions(QObject* o) { setList(qobject_cast<ChildList*>(o)); }

QDateTime Action::RemindDate() {
  // Tested in the bag, because the typed read gives a plain date and can't tell a Null from a
  // stored value.
  if (com::isNull(bag().value(QStringLiteral("RemindDate")))) return com::now();
  return date("RemindDate");
}

std::int32_t Action::Parent() {
  if (com::isNull(bag().value(QStringLiteral("Parent")))) return 0;
  return number("Parent");
}

void Action::Save() {
  const client::ClientValues v = values();
  if (actionText().isEmpty()) raise(1002);
  // Read from the bag and not through RemindDate(), which answers the current time for a Null and
  // would make a missing reminder look set.
  const QVariant actionDate = bag().value(QStringLiteral("ActionDate"));
  const QVariant remindDate = bag().value(QStringLiteral("RemindDate"));
  if (com::isNull(actionDate) && !com::isNull(remindDate)) raise(1060);
  // A date never set counts as the zero date: a reminder without action date is late, and an
  // action without reminder passes. A reminder at the action's very moment is in time.
  if (!com::isNull(actionDate) && !com::isNull(remindDate) && date("RemindDate") > date("ActionDate")) raise(1060);
  client::guarded(v, client::rules::save(), [&] {
    TOVSDocument::Action().SaveAction(this, v.currentUser(), v.currentUserId(), v.currentUserName());
  });
}

void Action::Delete() {
  // Number 0 ends here without a server call or an error.
  if (SeqNumber() == 0) return;
  TOVSDocument::Action().Delete(this, ConnectionString());
}

ado::Recordset Action::GetRecordset() {
  return rowOrBlank(TOVSDocument::Action().GetRecordset(SeqNumber(), ConnectionString(), true));
}

ado::Recordset Action::GetUserRecordset() { return TOVSDocument::Action().GetUserRecordset(ConnectionString(), true); }

bool Action::IsRecurring() { return TOVSDocument::Action().IsRecurring(this); }

std::unique_ptr<Action> Actions::add(std::int32_t lDocument, const QString& sAction) {
  auto a = fresh<Action>(lDocument);
  a->setActionText(sAction.isEmpty() ? QStringLiteral("Action") : sAction);
  a->setActionResp(values().currentUser());
  return a;
}

QObject* Actions::Add(std::int32_t lDocument, const QString& sAction) { return keep(add(lDocument, sAction)); }

ado::Recordset Actions::View() {
  const client::ClientValues v = values();
  // Both lambdas capture by reference, the first one the local v, so they may only run while View
  // is running.
  return list(
      actionKind(), true,
      [&](std::int32_t d) { return TOVSDocument::Actions().View(d, v.connectionString(), v.sqlServer()); },
      [&] { return std::make_shared<Action>(session()); });
}

void Actions::mprocQueryUserSchema(const QString& sConnectionString) {
  client::schemas(session(), values().component())
      .set(QStringLiteral("user"), client::load(sConnectionString, client::SchemaSource::table(QStringLiteral("CAT_AllUser"))));
}

}  // namespace TOVCDocument

COM_REGISTER_CLASS("TOVCDocument.Action", TOVCDocument::Action);
COM_REGISTER_CLASS("TOVCDocument.Actions", TOVCDocument::Actions);
