// The object list frame (ObjectListFrame): the descriptor of each list page code, the sort state checked
// against the list's own sortable columns, the subject folder or object with the user's rights
// on it, the rows, the heading block, the report table with the shared columns, and the error.
#include <QStringBuilder>
#include <QDateTime>
#include <QRandomGenerator>
#include <array>

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/reports.h"
#include "Source/Web/viewer/rights.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
using K = ListKind;

namespace {

// Shown in place of the whole list when a search page is opened with no search string in the
// session.
constexpr std::int16_t kTextNoSearchString = 499;
constexpr std::int16_t kTextFolder = 225;
constexpr std::int16_t kTextDescription = 10;
constexpr std::int16_t kTextBack = 145;
// The viewer's own: a list that failed, followed by the error's description.
constexpr std::int16_t kTextListFailed = 1700;
// The text holds %1, which ListObjects replaces with the reference number that also goes to the
// log.
constexpr std::int16_t kTextReference = 1701;

using F = ObjectListFrame;
using E = EntryObjects;
// One row per page code; the family member function at its end supplies whatever differs between
// lists. The first program id creates the collection that findSubject searches, the second creates
// the root folder, so sub-lists leave the second null and personal lists need neither. Module 0
// goes with personal lists, which skip the folder check in findSubject. The sort column is the
// fallback of sortState and is accepted even if no column header offers it.
constexpr std::array kLists{
    ListDescriptor{"DL", K::FolderList, "TOVCDocument.Folders", "TOVCDocument.Folder", 21, &E::SetupDocuments, &E::goDocumentApplication, "valid.ico", "Name", &F::ListDocuments},
    ListDescriptor{"DS", K::Search, "TOVCDocument.Folders", "TOVCDocument.Folder", 21, &E::SetupDocuments, &E::goDocumentApplication, "valid.ico", "Name", &F::ListDocuments},
    ListDescriptor{"HL", K::FolderList, "TOVCHandbookDocument.Folders", "TOVCHandbookDocument.Folder", 22, &E::SetupHandbooks, &E::goHandbookApplication, "handbook.ico", "Name", &F::ListDocuments},
    ListDescriptor{"HS", K::Search, "TOVCHandbookDocument.Folders", "TOVCHandbookDocument.Folder", 22, &E::SetupHandbooks, &E::goHandbookApplication, "handbook.ico", "Name", &F::ListDocuments},
    ListDescriptor{"MF", K::Personal, nullptr, nullptr, 0, &E::SetupDocuments, &E::goDocumentApplication, "favoritesfolder.jpg", "Name", &F::ListDocuments},
    ListDescriptor{"MMRD", K::Personal, nullptr, nullptr, 0, &E::SetupDocuments, &E::goDocumentApplication, "mustreaddoc.ico", "Name", &F::ListDocuments},
    ListDescriptor{"DR", K::SubList, "TOVCDocument.Documents", nullptr, 21, &E::SetupDocuments, &E::goDocumentApplication, "references.ico", "Name", &F::ListDocuments},
    ListDescriptor{"UL", K::FolderList, "TOVCUser.Folders", "TOVCUser.Folder", 2, &E::SetupUsers, &E::goUserApplication, "users.ico", "Name", &F::ListEmployees},
    ListDescriptor{"US", K::Search, "TOVCUser.Folders", "TOVCUser.Folder", 2, &E::SetupUsers, &E::goUserApplication, "users.ico", "Name", &F::ListEmployees},
    ListDescriptor{"RL", K::FolderList, "TOVCRole.Folders", "TOVCRole.Folder", 5, &E::SetupRoles, &E::goRoleApplication, "roles.ico", "Name", &F::ListReferenceData},
    ListDescriptor{"RS", K::Search, "TOVCRole.Folders", "TOVCRole.Folder", 5, &E::SetupRoles, &E::goRoleApplication, "roles.ico", "Name", &F::ListReferenceData},
    ListDescriptor{"QL", K::FolderList, "TOVCQualification.Folders", "TOVCQualification.Folder", 11, &E::SetupQualifications, &E::goQualificationApplication, "qualifications.ico", "Name", &F::ListReferenceData},
    ListDescriptor{"QS", K::Search, "TOVCQualification.Folders", "TOVCQualification.Folder", 11, &E::SetupQualifications, &E::goQualificationApplication, "qualifications.ico", "Name", &F::ListReferenceData},
    ListDescriptor{"WL", K::FolderList, "TOVCWordlist.Folders", "TOVCWordlist.Folder", 8, &E::SetupWordlist, &E::goWordlistApplication, "wordlist.ico", "Name", &F::ListReferenceData},
    ListDescriptor{"WS", K::Search, "TOVCWordlist.Folders", "TOVCWordlist.Folder", 8, &E::SetupWordlist, &E::goWordlistApplication, "wordlist.ico", "Name", &F::ListReferenceData},
    ListDescriptor{"RQL", K::FolderList, "TOVCRequirement.Folders", "TOVCRequirement.Folder", 14, &E::SetupRequirements, &E::goRequirementApplication, "requirements.ico", "Name", &F::ListReferenceData},
    ListDescriptor{"RQS", K::Search, "TOVCRequirement.Folders", "TOVCRequirement.Folder", 14, &E::SetupRequirements, &E::goRequirementApplication, "requirements.ico", "Name", &F::ListReferenceData},
    ListDescriptor{"RU", K::SubList, "TOVCRole.Roles", nullptr, 5, &E::SetupRoles, &E::goRoleApplication, "users.ico", "Name", &F::ListReferenceData},
    ListDescriptor{"RQ", K::SubList, "TOVCRole.Roles", nullptr, 5, &E::SetupRoles, &E::goRoleApplication, "qualifications.ico", "Name", &F::ListReferenceData},
    ListDescriptor{"QR", K::SubList, "TOVCQualification.Qualifications", nullptr, 11, &E::SetupQualifications, &E::goQualificationApplication, "roles.ico", "Name", &F::ListReferenceData},
    ListDescriptor{"QU", K::SubList, "TOVCQualification.Qualifications", nullptr, 11, &E::SetupQualifications, &E::goQualificationApplication, "users.ico", "Name", &F::ListReferenceData},
    ListDescriptor{"DC", K::SubList, "TOVCDocument.Documents", nullptr, 21, &E::SetupDocuments, &E::goDocumentApplication, "comments.ico", "TOVUser", &F::ListDocumentActivity},
    ListDescriptor{"DAP", K::SubList, "TOVCDocument.Documents", nullptr, 21, &E::SetupDocuments, &E::goDocumentApplication, "users.ico", "ApprovalUserId", &F::ListDocumentActivity},
    ListDescriptor{"MAC", K::Personal, nullptr, nullptr, 0, &E::SetupDocuments, &E::goDocumentApplication, "dynamic.ico", "Name", &F::ListDocumentActivity},
};

// Case is ignored, so "dl" finds the DL row. The caller must then go on with the code from the
// descriptor, because later comparisons are exact. An unknown code gives null.
const ListDescriptor* descriptorOf(const QString& page) {
  for (const ListDescriptor& d : kLists)
    if (page.compare(QLatin1String(d.page), Qt::CaseInsensitive) == 0) return &d;
  return nullptr;
}

// Exact comparison; it works for any spelling in the address because l.page holds the descriptor's
// code.
bool isPage(const ObjectList& l, const char* code) { return l.page == QLatin1String(code); }

bool anyPage(const ObjectList& l, std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (isPage(l, c)) return true;
  return false;
}

// Turns a null object into runtime error 91 before it is used; ListObjects catches the error and
// shows its neutral paragraph. It passes the pointer through, so calls can be nested around it.
QObject* noNothing(QObject* o) {
  if (!o) throw com::Error::runtime(91, u"Object variable or With block variable not set"_s);
  return o;
}

}  // namespace

// A call's result may hold a recordset or an optional one. Any other content, such as an empty
// variant, becomes nullopt, which freshList answers with empty output instead of an error.
std::optional<ado::Recordset> rowsOf(const com::Variant& v) {
  if (v.metaType() == QMetaType::fromType<std::optional<ado::Recordset>>()) return v.value<std::optional<ado::Recordset>>();
  if (v.metaType() == QMetaType::fromType<ado::Recordset>()) return v.value<ado::Recordset>();
  return std::nullopt;
}

// Entry point of the frame. It fills the ObjectList from the address, the form and the session,
// then hands it to buildList; an exception from any later step ends here, so a failed list costs
// only its own part of the page.
Html ObjectListFrame::ListObjects() {
  if (msSeqNumber.isEmpty()) return {};
  try {
    ObjectList l;
    l.d = descriptorOf(msWebPage);
    if (!l.d) throw com::Error::runtime(5, u"There is no list of this page code"_s);
    // Takes the code as the descriptor spells it, not as the address does.
    l.page = QString::fromLatin1(l.d->page);
    l.seqNumber = msSeqNumber;
    l.language = qint32(session().get(sv::LanguageId));
    const QString posted = m.GetFormElementValue(u"ObjectViews"_s);
    // A view just chosen in the form wins over the one in the address.
    l.objectView = posted.isEmpty() ? url().GetObjectViewFromURL() : com::toInteger(posted);
    l.number = com::toLong(msSeqNumber);
    return buildList(l);
  } catch (const std::exception& e) {
    // Only the program's own errors carry a source; for other exceptions the text of what() is all
    // there is.
    const com::Error* ce = dynamic_cast<const com::Error*>(&e);
    const QString description = ce ? ce->description() : QString::fromUtf8(e.what());
    // The user sees a neutral text with a reference; what failed goes to the log only.
    const QString reference = QString::number(QRandomGenerator::global()->bounded(100000, 999999));
    const QString details = u"ListObjects "_s + msWebPage + u" (reference "_s + reference + u"): "_s + description +
                            (ce ? u" / "_s + ce->source() : QString());
    m.logFailure(details);
    return Main::gfuncErrorParagraph(text(kTextListFailed) + u" ("_s + text(kTextReference).replace(u"%1"_s, reference) + u")"_s);
  }
}

namespace {

// The shared Folder and Description columns of the page.
void sharedColumns(ObjectList& l, bool searchSubfolders) {
  // The picture gallery of the employee lists has no table columns, so neither shared column may
  // be added to it.
  const bool gallery = anyPage(l, {"UL", "US"}) && l.objectView >= 3;
  // Favourites and documents to read always show the folder. The searches named here show it only
  // when subfolders are included, since otherwise all hits lie in one folder.
  l.showFolder = !gallery && (anyPage(l, {"MF", "MMRD"}) ||
                              (searchSubfolders && anyPage(l, {"DS", "US", "RS", "QS", "WS"})));
  l.showDescription = !gallery && !anyPage(l, {"DAP", "DC", "RQL", "RQS", "MMRD"});
}

// The stored sort column ("-" first for descending), used only when it is the default or a
// sortable column of this list; anything else sorts by the default column.
void sortState(ObjectList& l, const QString& stored) {
  // Example: "-ValidFrom" has its dash at 0, so the column becomes "ValidFrom" and the order
  // descending. "Name" has no dash and stays ascending.
  QString column = stored;
  l.sortAsc = true;
  const qsizetype dash = stored.indexOf(u'-');
  if (dash >= 0) {
    column = stored.mid(dash + 1);
    l.sortAsc = false;
  }
  l.sortColumn = QString::fromLatin1(l.d->sortColumn);
  // A stored "-" alone gets here with an empty column: the list sorts by its default column,
  // descending.
  if (column.isEmpty()) return;
  // Built from this list's own columns, so a column remembered from another list falls back to the
  // default if this one lacks it. The direction is kept even then.
  std::vector<QString> allowed{l.sortColumn};
  for (const ListColumn& c : l.columns)
    if (c.sortable) allowed.push_back(c.column);
  if (l.showFolder) allowed.push_back(u"Folder"_s);
  // The spelling from the allowed list is taken over, not the stored one, so no text from the
  // session reaches the sort expression.
  for (const QString& a : allowed)
    if (column.compare(a, Qt::CaseInsensitive) == 0) l.sortColumn = a;
}

// A stored address of this viewer: the Back link goes nowhere else.
QString viewerAddress(const QString& stored) {
  // Only these two beginnings pass; anything else, an empty value included, leads to the start
  // page.
  if (stored.startsWith(u"/default.asp?"_s) || stored.startsWith(u"default.asp?"_s)) return stored;
  return u"default.asp"_s;
}

}  // namespace

// The order of the first steps matters: the family names its columns, sharedColumns decides on
// Folder, and only then can sortState tell which columns are sortable. The sort must be fixed
// before the key of a kept list is made.
Html ObjectListFrame::buildList(ObjectList& l) {
  const ListFamily family = l.d->family;
  (this->*family)(l, ListStep::Columns);
  // Reads the subfolder flag before the block below may clear it.
  sharedColumns(l, session().get(sv::SSF));
  sortState(l, session().get(sv::SortColumn));
  session().pass(sv::SortAsc, l.sortAsc);
  // Any other list ends a search, also one that shows nothing.
  if (l.d->kind != K::Search) {
    if (!session().get(sv::SF).isEmpty()) session().set(sv::SF, QString());
    for (const QString& box : {u"SSF"_s, u"SA"_s})
      if (ctx_.session.flag(box)) ctx_.session.set(box, false);
  }
  // Set by a family that has nothing to show; the test stands after the session changes so that
  // such a page still ends a search.
  if (l.unavailable) return {};
  // A folder's list is kept for its user while every counter stands, and a list of valid
  // documents no longer than until the next approved document becomes valid.
  if (l.d->kind != K::FolderList || !rq_.counters.sound) return freshList(l);
  const ViewerSession s = m.session();
  // Whatever changes the finished list belongs in the key. Sorting by Name gives "Name+" ascending
  // and "Name-" descending, so both orders are kept side by side, as are the object views.
  const QString key = m.keptKey("list", s.get(sv::DatabaseName) % u'|' % s.text(sv::SQLServer) % u'|' % l.page % u'|' %
                      msSeqNumber % u'|' % l.sortColumn % (l.sortAsc ? u'+' : u'-') % u'|' % QString::number(l.objectView));
  // A kept list is stored without a token; with() puts in the one of the present request, here as
  // well as after a fresh build.
  if (auto kept = rq_.kept->lists.find(key, rq_.counters)) return (*kept)->with(ctx_.csrfToken().toLatin1());
  // Taken before the rows are read: a document that becomes valid while the list is being built
  // still lies after this time, so it limits how long the list is kept.
  const QDateTime now = QDateTime::currentDateTime();
  // A copy from before the build, handed to keep() below, so the list is stored under the state it
  // was started from and not under a later one.
  const Counters before = rq_.counters;
  // Must be true only while freshList runs, which is why both the normal path and the exception
  // path reset it.
  rq_.keeping = true;
  Html h;
  try {
    h = freshList(l);
  } catch (...) {
    rq_.keeping = false;
    throw;
  }
  rq_.keeping = false;
  const bool documents = l.d->module == 21 || l.d->module == 22;
  // Lists of the other modules get a null time, as no validity date changes them.
  const QDateTime until = documents ? nextValidFrom(s.get(sv::ConnectionString), now) : QDateTime();
  const std::shared_ptr<const KeptPart> part = KeptPart::of(h, QByteArrayLiteral("@JXTOKEN@"));
  rq_.kept->lists.keep(key, before, Counters::All, part, part->bytes, until);
  return part->with(ctx_.csrfToken().toLatin1());
}

// Builds the list without the store. Subject and rights come first, then titles, then rows; the
// table is rendered before the heading because the subheading may state the number of rows shown.
Html ObjectListFrame::freshList(ObjectList& l) {
  const ListFamily family = l.d->family;
  // The application object of a module is set up on first use and shared through entryObjects, so
  // a later list in the same request finds it ready.
  if ((m.entryObjects.*l.d->entry) == nullptr) {
    if (l.d->module == 22 && !m.entryObjects.goDocumentApplication) m.entryObjects.SetupDocuments();  // handbooks read the documents' values
    (m.entryObjects.*l.d->setup)();
  }
  // A folder or object that is not there, or that the user may not read: the same words.
  if (!findSubject(l)) return m.neutralPage();

  // Done before the Titles step, so that the family can keep these texts or replace them. The root
  // has no texts of its own here and relies on the family.
  if (l.d->kind == K::FolderList && l.number != 0) {
    l.heading = com::textOf(com::get(l.folder, members::folder::Name));
    l.subheading = com::textOf(com::get(l.folder, members::folder::Description));
  }
  (this->*family)(l, ListStep::Titles);
  if (l.d->kind == K::SubList) {
    // In a sub-list the % of the subheading stands for the subject, for example "12 - Hygiene" for
    // Id 12 and Name Hygiene. Other lists keep their % for the row count further down.
    const QString who = com::textOf(com::get(l.object, members::most::entry::Id)) + u" - "_s + com::textOf(com::get(l.object, members::most::entry::Name));
    l.subheading.replace(u'%', who);
  }

  // Checked before readRows, so an empty search string never starts a search.
  if (l.d->kind == K::Search && session().get(sv::SF).isEmpty())
    return Main::gfuncErrorParagraph(text(kTextNoSearchString));
  readRows(l);
  // Without a recordset nothing is returned, not even the heading; a recordset with no rows goes
  // on and shows the empty text.
  if (l.unavailable || !l.rows) return {};
  // Sorts here only if the recordset arrives without an order. Searches are left as Search
  // returned them, as is view 2 on SQL Server.
  if (!(session().get(sv::SQLServer) && l.objectView == 2) && l.d->kind != K::Search && l.rows->Sort().isEmpty())
    l.rows->setSort(l.sortExpression());

  const Html table = listTable(l);  // counts the rows shown
  // With 7 rows shown, % becomes 7. Rows dropped by listTable for rights or by skipRow are not in
  // that number.
  QString subheading = l.subheading;
  subheading.replace(u'%', QString::number(l.shown));
  // A family may put its own control at the right of the heading, as the employee lists do with
  // their view selection; otherwise the list's icon goes there.
  Html right = (this->*family)(l, ListStep::HeadingRight);
  if (right.isEmpty())
    right = Html::lit("<img border=\"0\"") + Html::attr(u"src"_s, Main::gfuncResourcePath(QString::fromLatin1(l.d->icon))) +
            Html::lit(">");
  Html h = Html::lit("\r\n<!-- Start Object list -->\r\n<table width=\"100%\"><tr><td><h1>") + l.heading +
           Html::lit("</h1></td><td align=\"right\" valign=\"top\">") + right + Html::lit("</td></tr><tr><td><h3>") +
           subheading + Html::lit("</h3>") + l.extra + Html::lit("</td></tr></table><br>");
  h += (this->*family)(l, ListStep::BeforeTable);
  // A table without a shown row is thrown away, headers included, and the empty text takes its
  // place.
  h += l.shown == 0 ? Html::text(l.emptyText) : table;
  if (l.d->kind == K::SubList)
    h += Html::lit("<br><p align=\"right\"><a") + Html::attr(u"href"_s, viewerAddress(session().get(sv::PreviousURL))) +
         Html::lit(">") + text(kTextBack).remove(u'&') + Html::lit("</a></p>");
  return h + Html::lit("\r\n<!-- End Object list -->\r\n");
}

// Loads what the list is about and checks the right to it. False means absent or not readable, and
// the caller treats both alike.
bool ObjectListFrame::findSubject(ObjectList& l) {
  if (l.d->kind == K::Personal) return true;
  if (l.d->kind == K::SubList) {
    l.owner = m.gofuncCreateObject(QString::fromLatin1(l.d->folders), {});
    l.object = com::toObject(com::call(noNothing(l.owner.get()), members::most::entries::FindObject, {l.number}));
    if (!l.object) return false;
    // The right to a sub-list is the right to the folder its object lies in, so the folder must be
    // known before the check at the end.
    l.subjectFolder = com::longOf(com::get(l.object, members::most::entry::Folder));
    // The valid documents' sub-lists are of valid documents only: a draft is not there.
    if (l.d->module == 21 && !com::call(l.object, members::TOVCDocument::Document::IsValid).toBool()) return false;
  } else if (l.seqNumber == u"0"_s) {
    l.owner = m.gofuncCreateObject(QString::fromLatin1(l.d->folder), {});
    // For the root the folder is the created object itself, so l.folder is valid only as long as
    // l.owner holds it.
    l.folder = noNothing(l.owner.get());
    com::put(l.folder, members::folder::SeqNumber, 0);
  } else {
    l.owner = m.gofuncCreateObject(QString::fromLatin1(l.d->folders), {});
    l.folder = com::toObject(com::call(noNothing(l.owner.get()), members::folders::FindFolder, {l.number}));
    if (!l.folder) return false;
    l.subjectFolder = l.number;
  }
  // A folder the user may not read looks like one that is not there.
  return m.rights().folderLevel(l.d->module, l.subjectFolder) > 0;
}

// The family gets the first chance to supply rows; the general query follows only if it set none.
void ObjectListFrame::readRows(ObjectList& l) {
  (this->*l.d->family)(l, ListStep::Rows);
  // Personal lists and sub-lists have no folder and end here. The view of all users can rely on
  // passing through: allUsersRows may only switch the application's current view and leave the
  // reading to the View call below.
  if (l.rows || !l.folder) return;
  QObject* entry = (m.entryObjects.*l.d->entry).get();
  QObject* objects = noNothing(com::toObject(com::get(l.folder, members::folder::Objects)));
  if (l.d->kind == K::FolderList)
    l.rows = rowsOf(com::call(objects, members::entries::View, {QVariant::fromValue(entry), false, l.sortExpression()}));
  else if (l.d->kind == K::Search)
    // Every list's collection answers Search by this name and these arguments.
    l.rows = rowsOf(com::call(objects, members::TOVCDocument::Documents::Search,
                              {QVariant::fromValue(entry), session().get(sv::SF), l.sortExpression(),
                               session().get(sv::SSF), session().get(sv::SA)}));
}

// Renders headers and rows and counts the shown ones in l.shown. It reads the recordset through to
// its end, so it can run only once per list.
Html ObjectListFrame::listTable(ObjectList& l) {
  const ListFamily family = l.d->family;
  ado::Recordset& rs = *l.rows;
  // The sort headers build on this address, so choosing a column returns to the same list and
  // subject.
  l.baseLink = web::Link(u"Online"_s, msSeqNumber).append(Main::gfuncWebPageParam(l.page)).toString();
  Html h = Reports::gfuncBeginReportTable(2, 4) + Reports::gfuncBeginHeaderRow();
  auto header = [&](const ListColumn& c) {
    if (c.iconOnly) return Reports::gfuncIconHeaderCell(c.icon);
    return Reports::gfuncSortHeaderCell(l.sortColumn, l.sortAsc, c.column, l.language, text(c.text), {}, l.baseLink,
                                        c.sortable, c.icon);
  };
  // Headers go out in the order family columns, Folder, Description, tail columns. The row loop
  // must add its cells in the same order.
  for (const ListColumn& c : l.columns)
    if (!c.tail) h += header(c);
  if (l.showFolder) h += header(ListColumn{kTextFolder, u"Folder"_s, {}, true});
  if (l.showDescription) h += header(ListColumn{kTextDescription, u"DescriptionText"_s, {}, false});
  for (const ListColumn& c : l.columns)
    if (c.tail) h += header(c);
  h += Reports::gfuncEndHeaderRow();
  // In DL and MF the description follows the row's format, so an unread document in DL is bold
  // throughout; elsewhere it stays normal.
  const std::int32_t descriptionFormat = anyPage(l, {"DL", "MF"});
  // Hits of a search can come from several folders, so each row has to be checked against its own
  // folder.
  if (l.d->kind == K::Search) l.rowFolderColumn = u"Folder"_s;
  // The field is looked up once, not per row; -1 means that the check of the subject folder covers
  // all rows.
  const int folderField = l.rowFolderColumn.isEmpty() ? -1 : rs.Fields().Item(l.rowFolderColumn).index();
  QHash<std::int32_t, std::int32_t> readable;  // the folders the user may see, from one walk
  // Personal lists carry module 0 and hold documents, so they are checked against the rights of
  // module 21.
  if (folderField >= 0) readable = m.rights().folderLevels(l.d->module ? l.d->module : 21);
  bool odd = true;
  for (; !rs.Eof(); rs.MoveNext()) {
    // A row dropped here has touched neither the striping nor the counter, so the rows around it
    // look as if it were not there.
    if (folderField >= 0 && !readable.contains(com::longOf(rs.valueRef(folderField)))) continue;
    l.rowClass = odd ? u"Odd"_s : u"even"_s;
    odd = !odd;  // flips after every record, shown or not
    // Format and skipRow must be reset for each row, because documentCells sets them when needed
    // and does not set them back.
    l.format = Reports::kFormatNormal;
    l.skipRow = false;
    Html cells = (this->*family)(l, ListStep::Cells);
    // Raised only after the Cells step, so the gallery sees 0 for its first picture. With four
    // pictures to a row, 0 opens the row and 3 closes it.
    ++l.counter;
    // A row skipped by its family has already switched the striping and raised the counter: if the
    // second of three rows is skipped, the first and third are both "Odd".
    if (l.skipRow) continue;
    if (l.showFolder) cells += Reports::gfuncCell(rs.value(u"FolderName"_s), l.rowClass, l.format, false);
    if (l.showDescription)
      cells += Reports::gfuncShortTextCell(rs.value(u"DescriptionText"_s), l.rowClass,
                                           descriptionFormat ? l.format : Reports::kFormatNormal);
    cells += (this->*family)(l, ListStep::TailCells);
    // A family with ownRows opens and closes table rows within its cells; wrapping them again
    // would nest one row in another.
    h += l.ownRows ? cells : Reports::gfuncBeginReportRow() + cells + Reports::gfuncEndReportRow();
    ++l.shown;
  }
  // Runs before the table ends, so the gallery can close an unfinished row: after 5 pictures the
  // counter leaves 1 over, and the second row is still open.
  h += (this->*family)(l, ListStep::AfterRows);
  return h + Reports::gfuncEndReportTable();
}

}  // namespace TOVViewer
