// Listing a document's approvers, actions, workflow steps and comments.
#include "client/TOVCDocument/childlists.h"

#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/TOVSDocument/actions.h"
#include "server/TOVSDocument/approvals.h"
#include "server/TOVSDocument/comments.h"
#include "server/TOVSDocument/workflowsteps.h"

namespace TOVCDocument {
namespace {

client::PropertySchema text(const char* name, std::int32_t size) { return {QString::fromLatin1(name), 202, size, 2}; }

}  // namespace

// Null and Empty are ruled out before the conversion, so an approval without this entry set does
// not read as a system approver.
bool Approval::SystemApprover() {
  const QVariant v = bag().value(QStringLiteral("SystemApprover"));
  return !com::isNull(v) && !com::isEmpty(v) && com::toBool(v);
}

// The owner's number is read at each call: a list made for an unsaved document holds 0 in
// document_, yet gives 57 once that document is stored as 57. owner_ is a QPointer and turns null
// when the document is destroyed; from then on the number set by setDocument counts.
std::int32_t ChildList::Document() const { return owner_ ? owner_->SeqNumber() : document_; }

ado::Recordset ChildList::list(const Kind& kind, bool build, const std::function<ado::Recordset(std::int32_t)>& rows,
                               const std::function<std::shared_ptr<ChildItem>()>& make) {
  Clear();
  const client::ClientValues v = values();
  // The schema must be in the session before the loop makes items, since an item is given only the
  // list's name (kind.list) and not the schema itself.
  client::schemas(session(), v.component()).set(QString::fromLatin1(kind.list), client::load(v.connectionString(), kind.schema));
  ado::Recordset rs = rows(Document());
  if (!build) return rs;
  // The walk starts at the row the query left current and ends at Eof, so a caller that wants to
  // read the rows after a build has to move back first. With no rows, nothing is made.
  for (; !rs.Eof(); rs.MoveNext()) {
    std::shared_ptr<ChildItem> item = make();
    item->bag().load(rs);
    hold(item);
  }
  return rs;
}

ado::Recordset Approvals::view(bool buildCollection, const QString& sort) {
  static const Kind kind{"approval",
                         client::SchemaSource::table(
                             QStringLiteral("TOVDocumentUserRole"),
                             {text("ApprovalUserId", 123), text("ApprovalUserName", 123), text("ApprovalUserNetWorkAccount", 50),
                              text("ApprovalUserEmail", 250), text("FolderName", 100), text("ApproveStatusText", 20)})};
  const QString cs = values().connectionString();
  // The first lambda refers to cs and sort by reference, so it may run only while this call lasts;
  // kind is static and outlives it.
  return list(
      kind, buildCollection, [&](std::int32_t d) { return TOVSDocument::Approvals().View(d, cs, sort); },
      [&] { return std::make_shared<Approval>(session(), kind.list, ToString()); });
}

ado::Recordset Actions::View() {
  static const Kind kind{"action",
                         client::SchemaSource::table(QStringLiteral("TOVDocumentAction"), {text("ActionRespNameId", 123)})};
  const client::ClientValues v = values();
  return list(
      kind, true, [&](std::int32_t d) { return TOVSDocument::Actions().View(d, v.connectionString(), v.sqlServer()); },
      [&] { return std::make_shared<Action>(session(), kind.list, ToString()); });
}

ado::Recordset WorkflowSteps::View(bool buildCollection) {
  static const Kind kind{"step", client::SchemaSource::table(QStringLiteral("TOVWorkflowStep"))};
  const QString cs = values().connectionString();
  return list(
      kind, buildCollection, [&](std::int32_t d) { return TOVSDocument::WorkflowSteps().View(d, cs); },
      [&] { return std::make_shared<WorkflowStep>(session(), kind.list, ToString()); });
}

ado::Recordset Comments::View(bool buildCollection, const QString& sort) {
  static const Kind kind{"comment", client::SchemaSource::table(QStringLiteral("TOVDocumentComment"),
                                                                {text("CommentUserIdName", 123), text("ResponserIdName", 123)})};
  const QString cs = values().connectionString();
  ado::Recordset rs = list(
      kind, buildCollection, [&](std::int32_t d) { return TOVSDocument::Comments().View(d, cs, sort); },
      [&] {
        auto c = std::make_shared<Comment>(session(), kind.list, ToString());
        // The comment learns its list here, before its row is loaded, and gives it back through
        // Comments().
        c->setComments(this);
        return c;
      });
  // MoveFirst fails on an empty recordset, hence the count test; without a build the rows were not
  // walked and need no move.
  if (buildCollection && rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

}  // namespace TOVCDocument

COM_REGISTER_CLASS("TOVCDocument.Approvals", TOVCDocument::Approvals);
COM_REGISTER_CLASS("TOVCDocument.Actions", TOVCDocument::Actions);
COM_REGISTER_CLASS("TOVCDocument.WorkflowSteps", TOVCDocument::WorkflowSteps);
COM_REGISTER_CLASS("TOVCDocument.Comments", TOVCDocument::Comments);
