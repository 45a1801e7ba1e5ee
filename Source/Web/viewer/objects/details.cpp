// The detail pages of one object (DetailPages): the pattern they share (the record by its number, the
// rights on its folder, the description rule) and the requirement, word-list entry, role,
// qualification, document, action and comment pages. A record that is not there and one the
// user may not read give the same neutral page, so that record numbers cannot be probed.
#include <optional>

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/form.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/rights.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/common/members/TOVCDocument/Action.h"
#include "client/common/members/TOVCDocument/Actions.h"
#include "client/common/members/TOVCDocument/Comment.h"
#include "client/common/members/TOVCDocument/Comments.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "client/common/members/TOVCQualification/Qualification.h"
#include "client/common/members/TOVCRequirement/Requirement.h"
#include "client/common/members/TOVCRole/Role.h"
#include "client/common/members/TOVCWordlist/Wordlist.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "Source/Web/viewer/requestlog.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
namespace Document = members::TOVCDocument::Document;

namespace {

// The viewer's own text of the neutral page.
constexpr std::int16_t kTextNoRecord = 1720;
constexpr std::int16_t kTextGeneral = 23;
constexpr std::int16_t kTextId = 9;
constexpr std::int16_t kTextName = 8;
constexpr std::int16_t kTextDescription = 10;

// These must stay equal to the numbers in the viewerModules table, since they are passed to the
// rights as module numbers.
constexpr std::uint8_t kValidDocumentsModule = 21;
constexpr std::uint8_t kRegistrationsModule = 99;

}  // namespace

// What differs between the pages of the standard layout.
struct DetailPage {
  // The module whose rights on the record's folder decide whether the page is shown.
  std::uint8_t module;
  // Run by standardDetails on each request, before the record is read.
  void (EntryObjects::*setup)();
  const char* progId;
  std::int16_t heading;  // "%" is the record's name
  std::int16_t section;  // "&" removed
  DescriptionRule rule;
  // Number of the text shown when describedAs comes back empty.
  std::int16_t emptyDescription;
  const char* formName;
  const char* marker;  // "<!-- Start <marker> Details -->"
};

namespace {

const DetailPage kRequirement{14, &EntryObjects::SetupRequirements, members::TOVCRequirement::Requirement::kProgId,
                              889, 277, DescriptionRule::Requirement, 605, "RequirementDetails", "Requirement"};
const DetailPage kWord{8, &EntryObjects::SetupWordlist, members::TOVCWordlist::Wordlist::kProgId, 719, 746,
                       DescriptionRule::HtmlOrRtf, 745, "WordDetails", "Word"};
const DetailPage kRole{5, &EntryObjects::SetupRoles, members::TOVCRole::Role::kProgId, 748, 80, DescriptionRule::HtmlOrRtf,
                       747, "RoleDetails", "Role"};
const DetailPage kQualification{11, &EntryObjects::SetupQualifications,
                                members::TOVCQualification::Qualification::kProgId, 758, 81,
                                DescriptionRule::Qualification, 81, "QualDetails", "Qualification"};

QString column(const ado::Recordset& rs, const QString& name) { return com::textOf(rs.value(name)); }

// A blank date gives an empty string instead of being converted, so its row still appears on the
// page, only without a value.
QString dateOf(const ado::Recordset& rs, const QString& name, const QString& format, bool withTime) {
  const com::Variant v = rs.value(name);
  if (com::isBlank(v)) return {};
  return withTime ? Main::gfuncFormatDateTime(com::toDate(v), format) : Main::gfuncFormatDate(com::toDate(v), format);
}

Html marker(const char* word, bool start) {
  return Html::lit("\r\n<!-- ") + (start ? Html::lit("Start ") : Html::lit("End ")) + QString::fromLatin1(word) +
         Html::lit(" Details -->\r\n");
}

}  // namespace

// ---------------------------------------------------------------- the shared pattern

std::optional<std::int32_t> recordNumberOf(const QString& text) {
  // Reads a record number from request text, strictly: " 42 " gives 42, while "", "0", "-5", "+5"
  // and "4.2" give nothing. Callers answer nothing with the neutral page.
  const QString t = text.trimmed();
  // The largest number allowed, 2147483647, has ten digits. Longer text is refused even when it is
  // only padded with zeros, and ten digits cannot overflow the 64-bit conversion below.
  if (t.isEmpty() || t.size() > 10) return std::nullopt;
  // Compared with the plain digits 0 to 9, so signs, inner spaces and the digits of other scripts
  // are refused.
  for (QChar c : t)
    if (c < u'0' || c > u'9') return std::nullopt;
  const qint64 n = t.toLongLong();
  // Ten digits can still exceed 32 bits: 9999999999 passes the length test and is stopped here,
  // before the cast could change its value.
  if (n <= 0 || n > 2147483647) return std::nullopt;
  return std::int32_t(n);
}

Html TOVMain::neutralPage() const { return Main::gfuncInformationParagraph(text(kTextNoRecord)); }

// Reads one record through a new component of the given class. It checks no rights; the callers
// must do that before they show anything from the row.
std::optional<ado::Recordset> DetailPages::detailRecord(const char* progId, std::int32_t seqNumber) {
  const std::unique_ptr<QObject> o = m.gofuncCreateObject(QString::fromLatin1(progId), {});
  // The number must be set before GetRecordset, which takes no argument and answers for the number
  // the component carries.
  com::put(need(o), members::entry::SeqNumber, seqNumber);
  ado::Recordset rs = com::call(o.get(), members::most::entry::GetRecordset).value<ado::Recordset>();
  // The components answer a number that names nothing with one blank row.
  if (rs.Eof() || com::longOf(rs.value(u"SeqNumber"_s)) != seqNumber) return std::nullopt;
  return rs;
}

// Level 0 means no access, as in FolderWalk, which leaves out folders with that level.
bool TOVMain::mayRead(std::uint8_t module, std::int32_t folder) { return rights().folderLevel(module, folder) > 0; }

// Turns line ends into <br>: "a\r\nb" and "a\nb" both give two lines. Carriage returns are dropped
// first, so one standing alone makes no break. Empty text gives an empty result.
Html DetailPages::plainText(const QString& text) {
  Html out;
  const QStringList lines = QString(text).remove(u'\r').split(u'\n');
  // The break goes before every line but the first, so a single line gets none, while text ending
  // in a line feed ends with a break.
  for (qsizetype i = 0; i < lines.size(); ++i) out += (i ? Html::lit("<br>") : Html()) + lines.at(i);
  return out;
}

// Picks between the stored HTML and the plain text column of a description. An empty result means
// there is nothing to show, and the callers then put in a text of their own.
Html DetailPages::describedAs(const ado::Recordset& rs, DescriptionRule rule, const QString& htmlColumn,
                          const QString& textColumn) {
  const bool html = ctx_.application()->flag(u"HTMLFormat"_s);
  const QString stored = column(rs, htmlColumn);
  bool asHtml = false;
  switch (rule) {
    // Stored text that begins with "{\rtf", in either case, is not HTML even when the site edits
    // HTML. It is passed over here and the plain text column is shown instead.
    case DescriptionRule::HtmlOrRtf: asHtml = html && !stored.startsWith(u"{\\rtf"_s, Qt::CaseInsensitive); break;
    // Here the site's switch alone decides; the stored text is not tested for RTF.
    case DescriptionRule::Qualification: asHtml = html; break;
    case DescriptionRule::Requirement: {
      // Requirements keep one description: HTML when the site edits HTML, plain text else.
      if (stored.isEmpty()) return {};
      // Both forms come from the same column, so this rule returns here and never reads the text
      // column.
      return html ? Html::sanitized(stored) : plainText(stored);
    }
  }
  // A description kept as plain text only (written while the site edited no HTML) shows that text.
  if (asHtml && !stored.isEmpty()) return Html::sanitized(stored);
  // Reached when the site edits no HTML, when the stored text is RTF, or when the HTML column is
  // empty.
  const QString plain = column(rs, textColumn);
  return plain.isEmpty() ? Html() : plainText(plain);
}

// The folder of the document may be read in the valid documents (a registration form also in
// the registrations); a draft, an approved version not yet valid and a historic one are not
// shown on the web. `doc` is the document, held by `owner`.
bool TOVMain::mayReadDocument(std::int32_t seqNumber, std::unique_ptr<QObject>& owner, QObject*& doc) {
  // Runs the documents setup if it has not been done yet, before the Documents component below is
  // created.
  entryObjects.setupOnce(entryObjects.goDocumentApplication, &EntryObjects::SetupDocuments);
  // The caller passes in the owner so that it outlives this call; `doc` may be used only as long
  // as the owner is kept. Both can be set even when the answer is false, so the caller must look
  // at the result first.
  owner = gofuncCreateObject(QLatin1String(members::TOVCDocument::Documents::kProgId), {});
  doc = com::toObject(com::call(need(owner), members::TOVCDocument::Documents::FindObject, {seqNumber}));
  // Validity is tested before any rights, so a version that is not valid is refused whatever the
  // user's level on its folder.
  if (!doc || !com::call(doc, Document::IsValid).toBool()) return false;
  const std::int32_t folder = com::longOf(com::get(doc, Document::Folder));
  if (mayRead(kValidDocumentsModule, folder)) return true;
  // Only a DocumentType above 0 gets the second chance. A document of type 0 that fails in module
  // 21 is refused without asking module 99.
  return com::longOf(com::get(doc, Document::DocumentType)) > 0 && mayRead(kRegistrationsModule, folder);
}

// Builds the page shared by the four record kinds, with the differences taken from `p`. The order
// matters: number, setup, record, then the right on the folder named in that record, and only
// after that any output.
Html DetailPages::standardDetails(const DetailPage& p) {
  const std::optional<std::int32_t> seq = recordNumberOf(msSeqNumber);
  if (!seq) return m.neutralPage();
  (m.entryObjects.*p.setup)();
  const std::optional<ado::Recordset> record = detailRecord(p.progId, *seq);
  // The folder is known only from the record, so the record is read first and dropped again if its
  // folder may not be read.
  if (!record || !m.mayRead(p.module, com::longOf(record->value(u"Folder"_s)))) return m.neutralPage();
  const ado::Recordset& rs = *record;
  Html description = describedAs(rs, p.rule, u"Description"_s, u"DescriptionText"_s);
  if (description.isEmpty()) description = Html::text(text(p.emptyDescription));
  // Used twice: in place of "%" in the heading, and after the Id in the form caption.
  const QString name = column(rs, u"Name"_s);
  const QString formName = QString::fromLatin1(p.formName);
  return marker(p.marker, true) + Html::lit("<h1>") + text(p.heading).replace(u'%', name) + Html::lit("</h1>") +
         ShowSection(text(p.section).remove(u'&')) + Form::gfuncBeginForm(formName, {}, true, {}) +
         Form::gfuncFormCaption(column(rs, u"Id"_s) + u" "_s + name) + Form::gfuncBeginFormGroup(text(kTextGeneral)) +
         Form::gfuncFieldTextInputRow(rs.Fields().Item(u"Id"_s), text(kTextId), false) +
         Form::gfuncFieldTextInputRow(rs.Fields().Item(u"Name"_s), text(kTextName), false) + Form::gfuncEndFormGroup() +
         Form::gfuncEndForm() + ShowSection(text(kTextDescription)) + Html::lit("<div class=\"description\">") +
         description + Html::lit("</div>") + marker(p.marker, false);
}

// The four pages differ only in the DetailPage they hand over; a change to standardDetails affects
// all of them.
Html DetailPages::ShowRequirementDetails() { return standardDetails(kRequirement); }
Html DetailPages::ShowWordDetails() { return standardDetails(kWord); }
Html DetailPages::ShowRoleDetails() { return standardDetails(kRole); }
Html DetailPages::ShowQualificationDetails() { return standardDetails(kQualification); }

// ---------------------------------------------------------------- the document

Html DetailPages::ShowDocumentDetails() {
  const std::optional<std::int32_t> seq = recordNumberOf(msSeqNumber);
  if (!seq) return m.neutralPage();
  // Declared outside the check because it must keep the document alive while the rest of the page
  // still calls on `doc`, for instance for the folder path.
  std::unique_ptr<QObject> owner;
  QObject* doc = nullptr;
  // The right is settled here for the whole page; nothing of the document is read for output
  // before it.
  if (!m.mayReadDocument(*seq, owner, doc)) return m.neutralPage();
  const ado::Recordset rs = com::call(doc, Document::GetRecordset).value<ado::Recordset>();
  if (rs.Eof()) return m.neutralPage();
  const QString format = ctx_.application()->text(u"DateFormat"_s);
  Html description = describedAs(rs, DescriptionRule::HtmlOrRtf, u"Description"_s, u"DescriptionText"_s);
  if (description.isEmpty()) description = Html::text(text(551));
  // The changes follow the same rule as the description but fall back to their own text, so the
  // two sections are filled independently of each other.
  Html changes = describedAs(rs, DescriptionRule::HtmlOrRtf, u"Changes"_s, u"ChangesText"_s);
  if (changes.isEmpty()) changes = Html::text(text(744));
  // The folder path comes from a walk up the folder tree that stops on a folder met before.
  const QString path = com::call(doc, Document::FolderPath, {com::longOf(rs.value(u"Folder"_s))}).toString();
  // Type 0 takes text 189 and every other type text 972. The same word starts the heading and
  // titles the first section.
  const QString kind = text(com::longOf(rs.value(u"DocumentType"_s)) == 0 ? 189 : 972);
  const QString name = column(rs, u"Name"_s);
  // For columns shown as stored: the row is built from the recordset field itself.
  const auto field = [&](const char* c, std::int16_t label) {
    return Form::gfuncFieldTextInputRow(rs.Fields().Item(QString::fromLatin1(c)), text(label), false);
  };
  // For values worked out first, such as formatted dates and the folder path, which have no field
  // to hand over. The input gets no name.
  const auto row = [&](const QString& value, std::int16_t label) {
    return Form::gfuncInputRow({}, value, text(label), u"text"_s, false, 0);
  };
  // Approved and ValidFrom are shown as dates only, while Modified and Created also carry the
  // time.
  return marker("Document", true) + Html::lit("<h1> ") + kind + u" "_s + name + Html::lit("</h1>") + ShowSection(kind) +
         Form::gfuncBeginForm(u"DocumentDetails"_s, {}, true, {}) +
         Form::gfuncFormCaption(column(rs, u"Id"_s) + u" - "_s + name) + Form::gfuncBeginFormGroup(text(kTextGeneral)) +
         field("Id", kTextId) + field("Name", kTextName) + field("Version", 213) + field("Issue", 241) +
         row(dateOf(rs, u"Approved"_s, format, false), 210) + row(dateOf(rs, u"ValidFrom"_s, format, false), 215) +
         row(path, 225) + Form::gfuncEndFormGroup() + Form::gfuncBeginFormGroup(text(301)) +
         row(dateOf(rs, u"Modified"_s, format, true), 11) + field("ModifiedBy", 243) +
         row(dateOf(rs, u"Created"_s, format, true), 58) + field("CreatedBy", 242) + Form::gfuncEndFormGroup() +
         Form::gfuncEndForm() + ShowSection(text(kTextDescription)) + Html::lit("<div class=\"description\">") +
         description + Html::lit("</div>") + ShowSection(text(223)) + Html::lit("<div class=\"description\">") + changes +
         Html::lit("</div>") + marker("Document", false);
}

// ---------------------------------------------------------------- action and comment

Html DetailPages::ShowActionDetails() {
  // An action page needs two numbers from the request: the action's own and that of its document.
  // The right is checked on the document, and the action must then prove to belong to it.
  const std::optional<std::int32_t> seq = recordNumberOf(msSeqNumber);
  std::int32_t document = 0;
  try {
    // A document parameter that cannot be read throws. Catching it here turns the case into
    // document 0, and so into the neutral page instead of an error.
    document = url().GetDocumentForActionFromURL();
  } catch (const com::Error& e) {
    qCDebug(lcRequest).noquote() << "the action's document in the address:" << e.description();
    document = 0;  // DOCFAC that is no number names no document
  }
  if (!seq || document <= 0) return m.neutralPage();
  std::unique_ptr<QObject> owner;
  QObject* doc = nullptr;
  // Comes before the action is read, so no action is looked up for a document the user may not
  // read.
  if (!m.mayReadDocument(document, owner, doc)) return m.neutralPage();
  // Listing the document's actions loads the action schema of the session's component.
  com::call(need(com::toObject(com::get(doc, Document::Actions))), members::TOVCDocument::Actions::View);
  // Must stay after the listing above, which loads the schema this read depends on.
  const std::optional<ado::Recordset> record = detailRecord(members::TOVCDocument::Action::kProgId, *seq);
  // The action must be one of the document's.
  if (!record || com::longOf(record->value(u"Document"_s)) != document) return m.neutralPage();
  const ado::Recordset& rs = *record;
  const QString format = ctx_.application()->text(u"DateFormat"_s);
  const QString action = column(rs, u"Action"_s);
  const auto row = [&](const QString& value, std::int16_t label) {
    return Form::gfuncInputRow({}, value, text(label), u"text"_s, false, 0);
  };
  // The description goes into a text area straight from its text column, without describedAs, so
  // the site's HTML switch has no effect here.
  return marker("Action", true) + Html::lit("<h1>") + text(357) + Html::lit("</h1>") +
         Form::gfuncBeginForm(u"ActionDetails"_s, {}, false, {}) + Form::gfuncFormCaption(action) +
         Form::gfuncBeginFormGroup(text(357)) + row(action, 357) + row(dateOf(rs, u"ActionDate"_s, format, false), 356) +
         row(dateOf(rs, u"RemindDate"_s, format, false), 1257) +
         Form::gfuncTextAreaRow(column(rs, u"DescriptionText"_s), u"DescriptionText"_s, text(kTextDescription), false, 0) +
         Form::gfuncEndFormGroup() + Form::gfuncEndForm() + marker("Action", false);
}

// Works the other way round from the action page: the request carries only the comment's number,
// so the comment is read first and its Document column tells which document to check.
Html DetailPages::ShowCommentDetails() {
  const std::optional<std::int32_t> seq = recordNumberOf(msSeqNumber);
  if (!seq) return m.neutralPage();
  // mayReadDocument would do this setup too, but it runs only after the comment has been read.
  m.entryObjects.setupOnce(m.entryObjects.goDocumentApplication, &EntryObjects::SetupDocuments);
  {
    // Listing the comments of no document loads the comment schema of the session's component.
    const std::unique_ptr<QObject> none = m.gofuncCreateObject(QLatin1String(members::TOVCDocument::Comments::kProgId), {});
    // Document 0 makes this a listing for no document; its result is not used, only its effect on
    // the schema.
    com::put(need(none), members::TOVCDocument::Comments::Document, 0);
    com::call(none.get(), members::TOVCDocument::Comments::View, {false, QString()});
  }
  const std::optional<ado::Recordset> record = detailRecord(members::TOVCDocument::Comment::kProgId, *seq);
  if (!record) return m.neutralPage();
  const ado::Recordset& rs = *record;
  std::unique_ptr<QObject> owner;
  QObject* doc = nullptr;
  // Until this check passes, the comment's row serves only to find the document; none of it may
  // reach the page earlier.
  if (!m.mayReadDocument(com::longOf(rs.value(u"Document"_s)), owner, doc)) return m.neutralPage();
  const QString format = ctx_.application()->text(u"DateFormat"_s);
  // The heading names the comment's document where the text has a place for it.
  const QString heading = text(256).replace(u'%', com::textOf(com::get(doc, Document::Name)));
  // Shows a person as a link to the user page when the number column holds a number above 0,
  // otherwise as a plain row with just the name. It takes two columns because the name and the
  // number are stored apart.
  const auto user = [&](const char* nameColumn, const char* userColumn) {
    const QString name = column(rs, QString::fromLatin1(nameColumn));
    const com::Variant number = rs.value(QString::fromLatin1(userColumn));
    // Without a user (a comment not answered yet) there is nothing to link.
    if (com::isBlank(number) || com::longOf(number) <= 0)
      return Form::gfuncInputRow({}, name, text(kTextName), u"text"_s, false, 0);
    return Form::gfuncLinkRow(name, text(kTextName),
                              web::Link(u"Online"_s, QString::number(com::longOf(number)))
                                  .append(Main::gfuncWebPageParam(u"UD"_s))
                                  .toString());
  };
  const auto row = [&](const QString& value, std::int16_t label) {
    return Form::gfuncInputRow({}, value, text(label), u"text"_s, false, 0);
  };
  // The column name serves twice, as the source of the value and as the name of the text area.
  const auto plain = [&](const char* c) {
    return Form::gfuncTextAreaRow(column(rs, QString::fromLatin1(c)), QString::fromLatin1(c), text(kTextDescription),
                                  false, 0);
  };
  // The response group is always written. For a comment without an answer it has a plain name row
  // and an empty date, since dateOf gives an empty string for a blank value.
  return marker("Comment", true) + Html::lit("<h1>") + heading + Html::lit("</h1>") +
         Form::gfuncBeginForm(u"CommentDetails"_s, {}, false, {}) +
         Form::gfuncFormCaption(column(rs, u"CommentUserIdName"_s) + u" / "_s + column(rs, u"ResponserIdName"_s)) +
         Form::gfuncBeginFormGroup(text(261)) + user("CommentUserIdName", "TOVUser") +
         row(dateOf(rs, u"CommentDate"_s, format, false), 560) + plain("CommentPreview") + Form::gfuncEndFormGroup() +
         Form::gfuncBeginFormGroup(text(258)) + user("ResponserIdName", "Responser") +
         row(dateOf(rs, u"ResponseDate"_s, format, false), 560) + plain("ResponsePreview") + Form::gfuncEndFormGroup() +
         Form::gfuncEndForm() + marker("Comment", false);
}

}  // namespace TOVViewer
