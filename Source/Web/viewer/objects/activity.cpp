// TOVMain's lists of a document's activity in the object list frame: the comments and the
// approvers of one document, and the open document actions the user is responsible for.
#include "Source/Web/host/link.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/reports.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/TOVCDocument/approvals.h"
#include "client/common/members/TOVCDocument/ApplicationValid.h"
#include "client/common/members/TOVCDocument/Comments.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
namespace Document = members::TOVCDocument::Document;

namespace {

constexpr std::int16_t kTextClickForDetails = 493;
constexpr std::int16_t kTextNewComment = 572;

bool is(const ObjectList& l, const char* code) { return l.page == QLatin1String(code); }

}  // namespace

Html ObjectListFrame::ListDocumentActivity(ObjectList& l, ListStep step) {
  switch (step) {
    case ListStep::Columns:
      if (is(l, "DC"))
        l.columns = {{353, u"CommentUserIdName"_s, {}, true}, {259, u"CommentDate"_s, {}, true},
                     {257, u"ResponserIdName"_s, {}, true},   {260, u"ResponseDate"_s, {}, true},
                     {261, u"CommentPreview"_s, {}, false},   {258, u"ResponsePreview"_s, {}, false}};
      else if (is(l, "DAP"))
        l.columns = {{841, u"SystemApprover"_s, u"users.ico"_s, false}, {9, u"ApprovalUserId"_s, {}, true},
                     {8, u"ApprovalUserName"_s, {}, true},              {225, u"FolderName"_s, {}, true},
                     {210, u"DoneDate"_s, {}, true}};
      else
        l.columns = {{357, u"Action"_s, {}, true}, {356, u"ActionDate"_s, {}, true}, {1257, u"RemindDate"_s, {}, true}};
      return {};
    case ListStep::Titles:
      if (is(l, "DC")) {
        l.heading = text(256);  // shown as stored: its "%" stays
        l.subheading = text(495);
        l.emptyText = text(507);
      } else if (is(l, "DAP")) {
        l.heading = text(816);
        l.subheading = text(495);
        l.emptyText.clear();
      } else {
        l.heading = text(1394);
        l.subheading = text(1395);
        l.emptyText = text(1396);
      }
      return {};
    case ListStep::Rows: return activityRows(l), Html();
    case ListStep::BeforeTable: {
      if (!is(l, "DC")) return {};
      // Under the empty-list text when there are no comments, above the table otherwise.
      const Html link = Html::lit("<p align=\"right\"><a") +
                        Html::attr(u"href"_s, recordLink(l.number, "NDC")) + Html::lit(">") + text(kTextNewComment) +
                        Html::lit("</a></p>");
      if (l.shown != 0) return link;
      l.emptyText.clear();
      return Html::text(text(507)) + link;
    }
    case ListStep::Cells: return activityCells(l);
    default: return {};
  }
}

void ObjectListFrame::activityRows(ObjectList& l) {
  if (is(l, "MAC")) {
    m.entryObjects.SetupDocuments();
    // The open actions dated now or later; an overdue one is not listed here.
    l.rows = rowsOf(com::call(need(m.entryObjects.goDocumentApplication), members::TOVCDocument::ApplicationValid::ViewAllActionsAfter));
    // The default order is the document's name, which the action rows carry as DocumentName.
    if (l.sortColumn == u"Name"_s) l.sortColumn = u"DocumentName"_s;
    return;
  }
  QObject* list = com::toObject(com::get(l.object, is(l, "DC") ? Document::Comments : Document::Approvals));
  if (!list) throw com::Error::runtime(91, u"Object variable or With block variable not set"_s);
  if (is(l, "DC")) {
    l.rows = rowsOf(com::call(list, members::TOVCDocument::Comments::View, {false, l.sortExpression()}));
    return;
  }
  // Typed, not by name: the approvals' late-bound View gives no rows (the data server's notices
  // call it for the objects alone), and only the class's own view returns them.
  auto* approvals = qobject_cast<TOVCDocument::Approvals*>(list);
  if (!approvals) throw com::Error::runtime(13, u"Type mismatch"_s);
  l.rows = approvals->view(false, l.sortExpression());
}

Html ObjectListFrame::activityCells(ObjectList& l) {
  const ado::Recordset& rs = *l.rows;
  const QString& c = l.rowClass;
  const QString format = ctx_.application()->text(u"DateFormat"_s);
  const auto date = [&](const char* column) {
    const com::Variant v = rs.value(QString::fromLatin1(column));
    return Reports::gfuncCell(com::isBlank(v) ? QString() : Main::gfuncFormatDate(com::toDate(v), format), c, l.format,
                              false);
  };
  const QString details = text(kTextClickForDetails);
  if (is(l, "DC"))
    return Reports::gfuncLinkCell(rs.value(u"CommentUserIdName"_s), c,
                                  recordLink(com::toLong(rs.value(u"SeqNumber"_s)), "CC"), details, l.format) +
           date("CommentDate") + Reports::gfuncCell(rs.value(u"ResponserIdName"_s), c, l.format, false) +
           date("ResponseDate") + Reports::gfuncShortTextCell(rs.value(u"CommentPreview"_s), c, l.format) +
           Reports::gfuncShortTextCell(rs.value(u"ResponsePreview"_s), c, l.format);
  if (is(l, "DAP"))
    return Reports::gfuncCheckMarkCell(com::toBool(rs.value(u"SystemApprover"_s)), c) +
           Reports::gfuncLinkCell(rs.value(u"ApprovalUserId"_s), c, recordLink(com::toLong(rs.value(u"TOVUser"_s)), "UD"),
                                  details, l.format) +
           Reports::gfuncCell(rs.value(u"ApprovalUserName"_s), c, l.format, false) +
           Reports::gfuncCell(rs.value(u"FolderName"_s), c, l.format, false) + date("DoneDate");
  const QString action = recordLink(com::toLong(rs.value(u"SeqNumber"_s)), "MAD") +
                         Main::gfuncDocumentForActionParam(com::toLong(rs.value(u"Document"_s)));
  return Reports::gfuncLinkCell(rs.value(u"Action"_s), c, action, details, l.format) + date("ActionDate") +
         date("RemindDate");
}

}  // namespace TOVViewer
