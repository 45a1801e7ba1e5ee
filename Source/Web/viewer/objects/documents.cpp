// TOVMain's document lists in the object list frame: valid and handbook documents of a folder,
// their searches, the user's favourites and documents to read, and a document's references.
#include "Source/Web/host/link.h"
#include "Source/Web/viewer/form.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/reports.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/common/members/TOVCDocument/ApplicationValid.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
namespace Valid = members::TOVCDocument::ApplicationValid;
using web::Html;

namespace {

// Heading, subheading and empty-list text of each list; 0 for the folder's own texts.
struct DocumentTitles {
  // Compared exactly, case included, with the page code that ListObjects has copied from the
  // list's descriptor.
  const char* page;
  // These are text numbers; a subheading of 0 makes ListDocuments clear the subheading instead of
  // looking up a text.
  std::int16_t heading, subheading, empty;
};
// The DL row must stay first, because titlesOf falls back to it for a page code that has no row
// here.
constexpr DocumentTitles kTitles[] = {
    {"DL", 505, 0, 500},   {"DS", 498, 504, 502}, {"HL", 25, 0, 604},   {"HS", 600, 602, 601},
    {"MF", 895, 896, 897}, {"MMRD", 894, 905, 906}, {"DR", 544, 495, 545},
};
constexpr std::int16_t kTextHandbookContent = 1078;
constexpr std::int16_t kTextClickToOpen = 494;
constexpr std::int16_t kTextClickForDetails = 493;
constexpr std::int16_t kTextSeeComments = 546;
constexpr std::int16_t kTextNewComment = 575;
constexpr std::int16_t kTextSeeReferences = 547;
constexpr std::int16_t kTextApprovalList = 816;
constexpr std::int16_t kTextAdvancedApproval = 811;
constexpr std::int16_t kTextUnread = 909;
constexpr std::int16_t kTextSignRead = 910;
constexpr std::int16_t kTextAddFavorite = 898;
constexpr std::int16_t kTextRemoveFavorite = 899;

bool is(const ObjectList& l, const char* code) { return l.page == QLatin1String(code); }

const DocumentTitles& titlesOf(const ObjectList& l) {
  for (const DocumentTitles& t : kTitles)
    if (is(l, t.page)) return t;
  return kTitles[0];
}

// The link of a page code for the row's document.
QString pageLink(std::int32_t seqNumber, const char* page) {
  // Builds the Online address with the document's number as its subject and the page code as a
  // parameter, so one helper serves details (DD), comments (DC), references (DR) and the
  // favourites actions.
  return web::Link(u"Online"_s, QString::number(seqNumber)).append(Main::gfuncWebPageParam(QString::fromLatin1(page))).toString();
}

// The blank test comes before the conversion, so a document without a date gets an empty cell and
// toDate is not reached.
QString dateText(const com::Variant& v, const QString& format) {
  return com::isBlank(v) ? QString() : Main::gfuncFormatDate(com::toDate(v), format);
}

// The favourites action: a small form that posts, since a link changes nothing.
Html favoritesCell(const QString& icon, const QString& link, const QString& alt, const QString& token) {
  // The whole form sits inside one table cell and carries the token field along with the image
  // button, so each row posts on its own to the address in its action.
  return Html::lit("<td><form class=\"rowaction\" method=\"post\"") + Html::attr(u"action"_s, link) + Html::lit(">") +
         Form::gfuncTokenField(token) + Html::lit("<input type=\"image\"") +
         Html::attr(u"src"_s, Main::gfuncResourcePath(icon)) + Html::lit(" width=\"16\" height=\"16\"") +
         Html::attr(u"alt"_s, alt) + Html::attr(u"title"_s, alt) + Html::lit("></form></td>");
}

}  // namespace

// The list frame calls this once per step, and Cells and TailCells once per row. What one step
// needs from an earlier one travels in the ObjectList; the returned Html is used only where a step
// produces output.
Html ObjectListFrame::ListDocuments(ObjectList& l, ListStep step) {
  const auto app = ctx_.application();
  switch (step) {
    case ListStep::Columns: {
      // The order is a contract with documentCells, which writes its cells in the same sequence
      // without looking at this vector. A column added, moved or removed here needs the same
      // change there. The columns marked sortable are also the ones sortState accepts from the
      // session.
      l.columns = {{0, {}, u"attachment.ico"_s, false, true},
                   {9, u"Id"_s, {}, true},
                   {8, u"Name"_s, {}, true},
                   {215, u"ValidFrom"_s, {}, true},
                   {210, u"Approved"_s, {}, true},
                   {213, u"Version"_s, {}, true},
                   {490, u"DocumentComments"_s, u"comments.ico"_s, true},
                   {491, u"DocumentReferences"_s, u"references.ico"_s, true}};
      // documentCells adds its last cell under the same flag; if the two tests differed, the
      // headers and cells of the table would no longer line up.
      if (app->flag(u"AdvancedApproval"_s)) l.columns.push_back({815, u"DocumentApprovers"_s, u"users.ico"_s, false});
      // The last value marks a tail column: its header follows the shared Folder and Description
      // columns, and its cell comes from the TailCells step instead of documentCells.
      if (is(l, "MMRD")) l.columns.push_back({222, u"Status"_s, {}, false, false, true});
      // Favourites, documents to read and references may lie in any folder.
      if (is(l, "MF") || is(l, "MMRD") || is(l, "DR")) l.rowFolderColumn = u"Folder"_s;
      return {};
    }
    case ListStep::Titles: {
      const DocumentTitles& t = titlesOf(l);
      const bool folderList = is(l, "DL") || is(l, "HL");
      // For a folder other than the root, freshList has already put the folder's own name and
      // description into the heading, and they must survive this step. The root (number 0) and the
      // lists without a folder take their texts from the table.
      if (!folderList || l.number == 0) {
        l.heading = text(t.heading);
        l.subheading = t.subheading ? text(t.subheading) : QString();
      }
      l.emptyText = text(t.empty);
      if (is(l, "HL")) {
        const Html image = Html::lit("<img align=\"absbottom\" border=\"0\"") +
                           Html::attr(u"src"_s, Main::gfuncResourcePath(u"registration.ico"_s)) + Html::lit(">");
        // Each % in the text marks a place for the icon: a text with one % splits into two parts
        // with the image between them, and a text without % stays one part and shows no image.
        const QStringList parts = text(kTextHandbookContent).split(u'%');
        l.extra = Html::lit("<br>");
        for (qsizetype i = 0; i < parts.size(); ++i) l.extra += (i ? image : Html()) + parts.at(i);
      }
      return {};
    }
    case ListStep::Rows:
      if (is(l, "MF") || is(l, "MMRD")) {
        m.entryObjects.SetupDocuments();
        // Personal lists have no subject folder, so the general query in readRows would find
        // nothing to ask; their rows have to be set here.
        l.rows = rowsOf(com::call(need(m.entryObjects.goDocumentApplication), is(l, "MF") ? Valid::MyFavorites : Valid::MyUnreadDocuments,
                                  {l.sortExpression()}));
      } else if (is(l, "DR")) {
        // findSubject has already loaded the document into l.object and checked the right to its
        // folder.
        l.rows = rowsOf(com::call(l.object, members::TOVCDocument::Document::DocumentDocumentReferences, {l.sortExpression()}));
      }
      return {};
    case ListStep::Cells: return documentCells(l);
    case ListStep::TailCells: {
      const std::int32_t seq = com::toLong(l.rows->value(u"SeqNumber"_s));
      Html h;
      // Fills the tail column declared for this list in the Columns step, so it has to come before
      // the favourites cell.
      if (is(l, "MMRD"))
        h += Reports::gfuncLinkCell(text(kTextUnread), l.rowClass, pageLink(seq, "SDR"), text(kTextSignRead), l.format);
      // The favourites list offers removal, the reference list offers neither action, and the
      // other document lists offer adding.
      if (is(l, "MF"))
        h += favoritesCell(u"DeletePermission.ico"_s, pageLink(seq, "RFF"), text(kTextRemoveFavorite), formToken());
      else if (!is(l, "DR"))
        h += favoritesCell(u"favorites.ico"_s, pageLink(seq, "ATF"), text(kTextAddFavorite), formToken());
      return h;
    }
    default: return {};
  }
}

// Besides returning the cells, this sets l.format and l.skipRow, which listTable reads afterwards
// for the shared columns and for deciding whether the row counts.
Html ObjectListFrame::documentCells(ObjectList& l) {
  const ado::Recordset& rs = *l.rows;
  const auto app = ctx_.application();
  const std::int32_t type = com::longOf(rs.value(u"DocumentType"_s));
  // A type above 0 marks a registration. With skipRow set, listTable drops the row and leaves it
  // out of the shown count, so a list holding only such rows displays its empty text.
  if (type > 0 && !app->flag(u"ShowRegistrations"_s)) {
    l.skipRow = true;
    return {};
  }
  // Every row of MMRD is bold, no row of MF is, and elsewhere a blank ReadDate makes the row bold.
  // This has to be settled before the first cell is built, since the cells take the format as an
  // argument.
  if (is(l, "MMRD"))
    l.format = Reports::kFormatBold;
  else if (!is(l, "MF") && com::isBlank(rs.value(u"ReadDate"_s)))
    l.format = Reports::kFormatBold;
  const std::int32_t seq = com::toLong(rs.value(u"SeqNumber"_s));
  const QString file = com::textOf(rs.value(u"DocumentFile"_s));
  const QString database = session().get(sv::DatabaseName);
  Html h;
  // A registration's link also names its folder, the attachment and the view, and it ignores the
  // two new-window settings that apply to ordinary documents.
  if (type > 0) {
    const QString link = pageLink(seq, "DA") + Main::gfuncRegistrationFolderParam(com::longOf(rs.value(u"Folder"_s))) +
                         Main::gfuncRegistrationAttachmentParam(true) + Main::gfuncRegistrationViewParam(1);
    h += Reports::gfuncDocumentIconCell(file, link, text(kTextClickToOpen), database, false, false, true);
  } else {
    h += Reports::gfuncDocumentIconCell(file, pageLink(seq, "DA"), text(kTextClickToOpen), database,
                                        app->flag(u"OpenDocumentsInNewWindow"_s),
                                        app->flag(u"OpenHTMLDocumentsInNewWindow"_s), false);
  }
  const QString& c = l.rowClass;
  const QString dateFormat = app->text(u"DateFormat"_s);
  h += Reports::gfuncLinkCell(rs.value(u"Id"_s), c, pageLink(seq, "DD"), text(kTextClickForDetails), l.format);
  h += Reports::gfuncCell(rs.value(u"Name"_s), c, l.format, false);
  h += Reports::gfuncCell(dateText(rs.value(u"ValidFrom"_s), dateFormat), c, l.format, true);
  h += Reports::gfuncCell(dateText(rs.value(u"Approved"_s), dateFormat), c, l.format, true);
  h += Reports::gfuncCell(rs.value(u"Version"_s), c, l.format, false);
  // The same test picks the mark, the target page and the tooltip: with comments the cell leads to
  // DC, without them to NDC, where a new one can be written.
  const bool comments = !com::isBlank(rs.value(u"DocumentComments"_s));
  h += Reports::gfuncYesNoCell(comments, l.language, c, pageLink(seq, comments ? "DC" : "NDC"),
                               text(comments ? kTextSeeComments : kTextNewComment), true, l.format);
  h += Reports::gfuncYesNoCell(!com::isBlank(rs.value(u"DocumentReferences"_s)), l.language, c, pageLink(seq, "DR"),
                               text(kTextSeeReferences), false, l.format);
  // The mark is always yes here: the cell serves as a link to the approval list, not as a
  // statement about this document.
  if (app->flag(u"AdvancedApproval"_s))
    h += Reports::gfuncYesNoCell(true, l.language, c, pageLink(seq, "DAP"),
                                 text(kTextApprovalList) + u" ("_s + text(kTextAdvancedApproval) + u')', false, l.format);
  return h;
}

}  // namespace TOVViewer
