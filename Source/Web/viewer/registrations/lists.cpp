// TOVMain's registration lists: the forms of a registration folder, its rows by view kind with
// the view selector and its counts, the search, and the task links they leave for the right
// panel; the row copy of a workflow step, the counts and the approver test.
#include <QHash>
#include <QRandomGenerator>
#include <array>
#include <optional>

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/form.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/leftpanel.h"
#include "Source/Web/viewer/registrations/registrations.h"
#include "Source/Web/viewer/reports.h"
#include "Source/Web/viewer/rights.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/TOVCDataAnalysis/registrations.h"
#include "client/common/members/TOVCDataAnalysis/Folder.h"
#include "client/common/members/TOVCDataAnalysis/Folders.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "client/common/members/TOVCDocument/Folder.h"
#include "client/common/members/TOVCDocument/Folders.h"
#include "client/common/members/TOVCPermission/Permission.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "Source/Web/viewer/requestlog.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
using web::Link;
namespace AnalysisFolder = members::TOVCDataAnalysis::Folder;
namespace AnalysisFolders = members::TOVCDataAnalysis::Folders;
namespace Document = members::TOVCDocument::Document;
namespace Documents = members::TOVCDocument::Documents;
namespace DocumentFolder = members::TOVCDocument::Folder;
namespace DocumentFolders = members::TOVCDocument::Folders;
namespace Permission = members::TOVCPermission::Permission;

namespace {

constexpr std::uint8_t kRegistrationsModule = 99;
// Stored negated in an approver column, as -999, it opens a row to all approvers of its step:
// rowOfKind takes it as open, copyRegistrationRow leaves it as it is and the table writes no name
// for it.
constexpr std::int32_t kAllApprovers = 999;
const QString kNotifyApprover = u"JXNotifyApprover"_s;

constexpr std::int16_t kTextView = 38;
constexpr std::int16_t kTextSortHint = 492;
constexpr std::int16_t kTextClickForDetails = 493;
constexpr std::int16_t kTextNoSearchString = 499;
constexpr std::int16_t kTextFolderEmpty = 1058;
constexpr std::int16_t kTextOpenRegistration = 1059;
constexpr std::int16_t kTextCreateFromForm = 1018;
constexpr std::int16_t kTextBy = 1016;
constexpr std::int16_t kTextDisabledFolder = 1029;
constexpr std::int16_t kTextNoWorkflowAccess = 1128;
constexpr std::int16_t kTextCreateDynamic = 1147;
constexpr std::int16_t kTextSearchHeading = 1170;
constexpr std::int16_t kTextSearchFound = 1171;
constexpr std::int16_t kTextSearchNothing = 1172;
constexpr std::int16_t kTextNoValidForm = 1176;
constexpr std::int16_t kTextStepOf = 1199;
constexpr std::int16_t kTextDelete = 200;
constexpr std::int16_t kTextCreate = 216;
constexpr std::int16_t kTextExport = 1000;
// The viewer's own: a list that failed, followed by a reference to the log.
constexpr std::int16_t kTextListFailed = 1700;
constexpr std::int16_t kTextReference = 1701;

// Each entry holds the kind, its page code, icon, title text and explanation text.
// ListRegistrations copies the page code into msWebPage, and later branches compare that code as
// text ("FORL", "REGL", "DREGL", "ADYREGL"), so a code changed here must be changed in those
// comparisons and in the links of registrationViewSelect too.
constexpr std::array kKinds{
    RegistrationListKind{0, "FORL", "registration.ico", 1056, 1017},
    RegistrationListKind{1, "FORL", "registration.ico", 1056, 1017},
    RegistrationListKind{2, "REGL", "dataanalysis.ico", 1055, 1057},
    RegistrationListKind{3, "DREGL", "dataanalysis.ico", 1023, 1106},
    RegistrationListKind{4, "AWREGL", "dataanalysis.ico", 1104, 1108},
    RegistrationListKind{5, "AREGL", "dataanalysis.ico", 1105, 1109},
    RegistrationListKind{6, "MRREGL", "dataanalysis.ico", 1116, 1117},
    RegistrationListKind{7, "RREGL", "dataanalysis.ico", 1124, 1125},
    RegistrationListKind{53, "ADYREGL", "dataanalysis.ico", 1181, 1148},
    RegistrationListKind{99, "ALLREGL", "dataanalysis.ico", 1118, 1126},
};

// The system columns of a registration list, in their order, with their titles (and on
// "REGL" the titles of the current state).
struct SystemColumn {
  const char* name;
  std::int16_t title;
  std::int16_t titleOnMine;
};
// The header cells follow this order, while registrationTable writes the row cells by hand:
// status, step, then the four created and submitted columns. A column added or moved here needs
// the same change there, or values land under the wrong title. The names also join the columns a
// list may be sorted by.
constexpr std::array kSystemColumns{
    SystemColumn{"JXStatus", 222, 1197},      SystemColumn{"JXStep", 1095, 1198},
    SystemColumn{"JXCreatedBy", 1040, 1040},  SystemColumn{"JXCreatedDate", 1022, 1022},
    SystemColumn{"JXSubmittedBy", 1119, 1119}, SystemColumn{"JXSubmittedDate", 1120, 1120},
};
const QString kDefaultSort = u"JXFormName"_s;

// Page codes are compared without regard to letter case, since msWebPage may hold what came with
// the address.
bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Turns a null object into runtime error 91 before it is used, so a missing object ends as a
// catchable com::Error and not as a null pointer passed on to a call.
QObject* notNothing(QObject* o) {
  if (!o) throw com::Error::runtime(91, u"Object variable or With block variable not set"_s);
  return o;
}

// Reads the columns that the folder's data structure marks for the viewer. A null data structure
// gives an empty list, which is what the forms list relies on; a field without a name is skipped,
// and one without a caption is titled with its name.
std::vector<ShownField> shownFields(QObject* dataStructure) {
  std::vector<ShownField> out;
  if (!dataStructure) return out;
  ado::Recordset rs = com::call(dataStructure, Document::GetFieldsToShowInViewer).value<ado::Recordset>();
  for (; !rs.Eof(); rs.MoveNext()) {
    ShownField f;
    f.name = com::textOf(rs.value(u"Name"_s));
    if (f.name.isEmpty()) continue;
    const QString caption = com::textOf(rs.value(u"Caption"_s));
    f.caption = caption.isEmpty() ? f.name : caption;
    // Memo fields are shown but not sorted by: ListRegistrations keeps them out of the sortable
    // names and the table header gets no sort link for them.
    f.memo = com::boolOf(rs.value(u"Memo"_s));
    out.push_back(f);
  }
  return out;
}

// A number of a posted or linked view: nullopt for none or for one that is no 16-bit number.
std::optional<std::int16_t> viewNumber(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  // The range is tested on the int, before the narrowing. Without it 65540 would wrap to 4 and
  // select the list of rows awaiting the user; so it gives nullopt, while " 4 " is trimmed and
  // gives 4.
  if (text.trimmed().isEmpty() || !ok || n < -32768 || n > 32767) return std::nullopt;
  return std::int16_t(n);
}

// Steps 2 and 3 become "2,3". No steps give an empty string, which the callers read as "approves
// nothing" and then skip the query for awaited rows.
QString stepsText(const QList<std::int32_t>& steps) {
  QStringList out;
  for (std::int32_t s : steps) out << QString::number(s);
  return out.join(u',');
}

}  // namespace

// ---------------------------------------------------------------- shared rules

const RegistrationListKind* registrationListKind(std::int16_t kind) {
  // The pointer leads into the constant table, so it stays valid and nobody frees it. A number
  // without an entry, such as 8, gives null, and ListRegistrations then falls back to kind 0.
  for (const RegistrationListKind& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

QSet<QString> approverNotifyColumns(QObject* form) {
  // The names are stored in upper case, so a lookup must upper-case its name as well.
  // JXNotifyApprover itself is in the set even when there is no form; the form adds the columns
  // that extend it.
  QSet<QString> columns{kNotifyApprover.toUpper()};
  if (!form) return columns;
  ado::Recordset rs = com::call(form, Document::SystemFieldExtensions, {kNotifyApprover}).value<ado::Recordset>();
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString name = com::textOf(rs.value(u"Name"_s));
    if (!name.isEmpty()) columns.insert(name.toUpper());
  }
  return columns;
}

bool rowOfKind(std::int16_t kind, const ado::Recordset& row, std::int32_t user, const RegistrationWorkflow& w,
               const QSet<QString>& approverColumns) {
  // A column the row lacks counts as 0, so the tests below work on recordsets with differing
  // columns: without JXDraft a row is no draft, without JXActive it is not active.
  const auto number = [&](const char* column) {
    const QString name = QString::fromLatin1(column);
    return FieldExists(row, name) ? com::longOf(row.value(name)) : 0;
  };
  const bool draft = number("JXDraft") != 0;
  const bool active = number("JXActive") != 0;
  const std::int32_t status = number("JXStatus");
  const bool mine = number("JXCreatedBySeqNumber") == user;
  const bool submittedByMe = number("JXSubmittedBySeqNumber") == user;
  switch (kind) {
    // A user's own registration stays listed after it has become inactive if it was closed with
    // status 3; other inactive rows drop out. Drafts have a kind of their own and are left out
    // here.
    case regkind::Mine: return mine && !draft && (active || status == 3);
    case regkind::MyDrafts: return mine && active && draft;
    case regkind::AwaitingMe: {
      if (draft || !active || status != 1) return false;
      // Two facts are gathered over the approver columns: whether the row has such a column, and
      // whether at least one of them is open to this user. One open column is enough, whatever the
      // others hold.
      bool any = false, open = false;
      const ado::Fields fields = row.Fields();
      for (int i = 0; i < fields.Count(); ++i) {
        if (!approverColumns.contains(fields.Item(i).Name().toUpper())) continue;
        any = true;
        const com::Variant v = row.value(i);
        if (com::isBlank(v) || com::textOf(v).trimmed().isEmpty()) {
          open = true;
        } else if (com::isNumeric(v)) {
          const double n = com::toDouble(v);
          // For user 42 the values 0, -999 and -42 open the row. The values 42 and -17 do not: a
          // positive number opens it to nobody, and a negated one to that user alone. The numbers
          // may be stored as text, hence the conversion to double first.
          open = open || n == 0 || n == -kAllApprovers || n == -double(user);
        }
      }
      // A row without any approver column is not tied to particular approvers, so it counts as
      // awaiting this user. Text that is neither blank nor numeric leaves its column closed.
      return !any || open;
    }
    // A row the user submitted at step 1 is a registration sent in, not an approval, so the step
    // must be 2 or higher. Status 2 is excluded because those rows belong to RejectedByMe, which
    // keeps the two kinds apart.
    case regkind::ApprovedByMe: return !draft && submittedByMe && number("JXStep") >= 2 && status != 2;
    case regkind::RejectedByMe: return !draft && submittedByMe && status == 2;
    case regkind::Rejected: return !draft && active && status == 2 && number("JXResponsible") == user;
    case regkind::Dynamic:
    // Both kinds use the same test; the folder's type decides which of them the selector offers. A
    // workflow that does not show closed registrations has no rows of either kind.
    case regkind::Completed: return w.showClosed && status == 3;
    default: return false;
  }
}

// Asks the form twice: with true for the whole workflow, which gives the step count and the two
// display flags, and with false for the rows that set the user's own roles. A null form raises
// error 91 at the first call.
RegistrationWorkflow workflowOf(QObject* form) {
  RegistrationWorkflow w;
  ado::Recordset all = com::call(notNothing(form), Document::GetWorkflowSteps, {true}).value<ado::Recordset>();
  w.steps = all.RecordCount();
  // The display flags are taken from the first row alone. With no steps they keep the defaults of
  // RegistrationWorkflow.
  if (!all.Eof()) {
    w.showClosed = com::boolOf(all.value(u"ShowClosed"_s));
    w.showAll = com::boolOf(all.value(u"ShowAll"_s));
  }
  QList<std::int32_t> steps;
  // Step 1 makes the user one who fills in forms, a higher step makes the user an approver.
  // Repeated steps are kept once: rows 1, 2, 2, 3 set both flags and give the approver steps
  // "2,3". Step numbers below 1 are ignored.
  for (ado::Recordset own = com::call(form, Document::GetWorkflowSteps, {false}).value<ado::Recordset>(); !own.Eof();
       own.MoveNext()) {
    const std::int32_t step = com::longOf(own.value(u"Step"_s));
    if (step == 1) {
      w.firstStepUser = true;
    } else if (step > 1 && !steps.contains(step)) {
      w.approverStepUser = true;
      steps << step;
    }
  }
  w.approverSteps = stepsText(steps);
  return w;
}

// Walks the columns by position and ignores letter case. It costs one pass over the columns per
// call, which adds up in the table, where it runs for the shown fields of every row.
bool FieldExists(const ado::Recordset& rs, const QString& sName) {
  const ado::Fields fields = rs.Fields();
  for (int i = 0; i < fields.Count(); ++i)
    if (fields.Item(i).Name().compare(sName, Qt::CaseInsensitive) == 0) return true;
  return false;
}

void copyRegistrationRow(ado::Recordset& source, ado::Recordset& target, QObject* form) {
  // Without a current row in the source nothing is added to the target.
  if (source.Eof()) return;
  const ado::Fields from = source.Fields();
  const ado::Fields to = target.Fields();
  const QSet<QString> approvers = approverNotifyColumns(form);
  // The values are collected before AddNew, since in ADO that call makes the new row current. If
  // source and target shared a cursor, reading afterwards would give the empty new row instead of
  // the one to copy.
  std::vector<std::pair<QString, com::Variant>> values;
  for (int i = 0; i < from.Count(); ++i) {
    // The name comes from the target and the value from the source at the same position, so both
    // recordsets must have the same columns in the same order. This also carries values over when
    // the source spells its column names differently.
    const QString name = to.Item(i).Name();
    // The record number is left unset, so the copy does not claim the number of the row it was
    // made from.
    if (name.compare(u"SeqNumber"_s, Qt::CaseInsensitive) == 0) continue;
    com::Variant v = source.value(i);
    // A negated user number opened the row to that user alone; the copy opens it to nobody. The
    // mark of all approvers (-999) is no user and stays.
    if (approvers.contains(name.toUpper()) && !com::isBlank(v) && com::isNumeric(v)) {
      const double n = com::toDouble(v);
      // A number stays a number and text stays text: -42 becomes 42 and "-42" becomes "42". In
      // rowOfKind user 42 then no longer matches, because that test looks for -42.
      if (n < 0 && n != -kAllApprovers) v = com::isNumericType(v) ? com::Variant(-com::toLong(v)) : com::Variant(QString::number(-com::toLong(v)));
    }
    values.emplace_back(name, v);
  }
  // All values go in between one AddNew and one Update, so the row is written once and complete.
  target.AddNew();
  for (const auto& [name, v] : values) target.setValue(name, v);
  target.Update();
}


std::unique_ptr<QObject> RegistrationListPage::registrationFolders() {
  // The folders read with the component's folder schema, which its entry object loads.
  if (!m.entryObjects.goDataAnalysisApplication) {
    std::int32_t none = 0, structure = 0;
    m.entryObjects.SetupDataAnalysis(none, structure);
  }
  // The caller owns the result and keeps it in scope for as long as it uses a folder found through
  // it; the folder is handed on as a plain pointer.
  return m.gofuncCreateObject(QLatin1String(AnalysisFolders::kProgId), {});
}

// Compares the approvers the form lists for this step with the session's user. Approver rows with
// a blank number are passed over, and a step without approvers gives false. A null form raises
// error 91.
bool RegistrationPages::IsUserApprover(QObject* oForm, std::int32_t lStep) {
  const std::int32_t user = qint32(session().get(sv::UserNo));
  ado::Recordset rs = com::call(notNothing(oForm), Document::GetWorkflowStepApprovers, {lStep}).value<ado::Recordset>();
  for (; !rs.Eof(); rs.MoveNext())
    if (!com::isBlank(rs.value(u"SeqNumber"_s)) && com::longOf(rs.value(u"SeqNumber"_s)) == user) return true;
  return false;
}

std::int32_t RegistrationListPage::GetRegistrationCount(std::int16_t iRegistrationView, const QString& sSteps) {
  // Kind 4 lists the steps the user approves; without any there is nothing to await.
  if (iRegistrationView == regkind::AwaitingMe && sSteps.trimmed().isEmpty()) return 0;
  // The count is that of a full list: the folder is found, the entry object is set up for its data
  // structure, and the view is read without a sort order. If the folder or its list object is
  // missing the count is 0. The selector comes here from the forms page, where no list object is
  // open yet.
  const std::int32_t number = com::toLong(msSeqNumber);
  const std::unique_ptr<QObject> folders = registrationFolders();
  QObject* folder = com::toObject(com::call(need(folders), AnalysisFolders::FindFolder, {number}));
  if (!folder) return 0;
  std::int32_t seq = com::longOf(com::get(folder, AnalysisFolder::SeqNumber));
  std::int32_t structure = com::call(folder, AnalysisFolder::GetDataStructure).toInt();
  // The setup must come before the view, which is given the application object that belongs to
  // this folder and its structure.
  m.entryObjects.SetupDataAnalysis(seq, structure);
  auto* registrations = qobject_cast<TOVCDataAnalysis::Registrations*>(com::toObject(com::get(folder, AnalysisFolder::Objects)));
  if (!registrations) return 0;
  std::int16_t kind = iRegistrationView;
  QString sort;
  const std::optional<ado::Recordset> rs =
      registrations->view(m.entryObjects.goDataAnalysisApplication.get(), false, kind, sort, qint32(session().get(sv::UserNo)),
                          sSteps);
  return rs ? rs->RecordCount() : 0;
}

// ---------------------------------------------------------------- the lists

Html RegistrationListPage::ListRegistrations() {
  // The page is built in stages: the folder and the right to read it, the user's roles in the
  // form's workflow, the view kind those roles permit, the sort column, and last the rows in
  // registrationList. The stages share the RegistrationList and msWebPage, and each relies on what
  // the earlier ones have set.
  if (msSeqNumber.isEmpty()) return Html::text(u"Workspace - No SeqNumber specified!"_s);
  RegistrationList l;
  const std::optional<std::int32_t> number = recordNumberOf(msSeqNumber);
  // "0" and anything that is no record number name no folder.
  if (!number) return {};
  l.number = *number;

  // The document folder with its forms, when it is there and the user may read it.
  m.entryObjects.setupOnce(m.entryObjects.goDocumentApplication, &EntryObjects::SetupDocuments);
  // The folder, its documents and the form are plain pointers reached through this object, so it
  // must live until the list is finished at the end of the method.
  const std::unique_ptr<QObject> documentFolders = m.gofuncCreateObject(QLatin1String(DocumentFolders::kProgId), {});
  QObject* folder = com::toObject(com::call(need(documentFolders), DocumentFolders::FindFolder, {l.number}));
  // A folder that does not exist and one the user may not read give the same empty answer, so the
  // page does not tell them apart.
  if (!folder || m.rights().folderLevel(kRegistrationsModule, l.number) <= 0) return {};
  QObject* documents = notNothing(com::toObject(com::get(folder, DocumentFolder::Objects)));
  // The collection holds the form: it is listed once (listing again drops what it holds).
  l.documents = rowsOf(com::call(documents, Documents::View, {QVariant::fromValue(m.entryObjects.goDocumentApplication.get())}));
  // The form is fetched after the view above, which fills the collection that holds it. Another
  // view of the same documents would drop the form while the pointer is still in use, so the later
  // code works on the recordset already read.
  QObject* form = com::toObject(com::call(folder, DocumentFolder::GetForm));
  l.folderName = com::textOf(com::get(folder, DocumentFolder::Name));
  l.folderDescription = com::textOf(com::get(folder, DocumentFolder::Description));
  l.folderType = std::uint8_t(com::longOf(com::get(folder, DocumentFolder::FolderType)));
  l.enabled = com::boolOf(com::get(folder, DocumentFolder::RegistrationEnabled));

  // Cleared before the early returns below, so the right panel does not see an approver's role for
  // a folder that has no form.
  rq_.links.approverStepUser = false;
  // The registrations module opens the root folder, which holds no forms of its own.
  if (l.number == LeftPanel(m).GetFolder(true))
    return Html::lit("<h1>") + l.folderName + Html::lit("</h1>") + text(kTextFolderEmpty);
  // This test must stay ahead of workflowOf, which would answer a missing form with an error
  // instead of this message.
  if (!form) return Main::gfuncErrorParagraph(text(kTextNoValidForm));
  l.form = com::longOf(com::get(form, Document::SeqNumber));

  l.w = workflowOf(form);
  // The roles are published for the right panel as well, which gets the links of the lists this
  // user may open.
  rq_.links.firstStepUser = l.w.firstStepUser;
  rq_.links.approverStepUser = l.w.approverStepUser;

  // The view kind: the posted selector, else the address's; one that names no kind is 0.
  if (const auto posted = viewNumber(m.GetFormElementValue(u"RegistrationViews"_s))) {
    // A posted choice wins over the address and also ends a search, because l.search below
    // requires that nothing was posted. A posted number without a table entry still counts as
    // posted and becomes kind 0.
    l.kind = *posted;
    l.posted = true;
  } else {
    try {
      // An address with an unusable view number raises an error here. It is logged at debug level
      // and the list opens as kind 0, so a damaged link still leads to a page.
      l.kind = url().GetRegistrationViewFromURL();
    } catch (const com::Error& e) {
      qCDebug(lcRequest).noquote() << "the registration view in the address:" << e.description();
      l.kind = 0;
    }
  }
  // The three corrections run in this order because each may override the one before. A user
  // without any step who asks for kind 2 is first moved to the awaited rows and then to the
  // completed ones. An approver outside step 1 stops at the awaited rows, and an unknown number
  // has become 0 before the comparison.
  if (!registrationListKind(l.kind)) l.kind = 0;
  if (!l.w.firstStepUser && l.kind < regkind::AwaitingMe) l.kind = regkind::AwaitingMe;
  if (!l.w.firstStepUser && !l.w.approverStepUser) l.kind = regkind::Completed;
  // Must be read before msWebPage is overwritten two lines below. From there msWebPage holds the
  // code of the kind just long enough to set l.forms, and a search then puts its own code back so
  // that links and later tests see the search page.
  l.search = same(msWebPage, "REGSCH") && !l.posted;
  l.k = registrationListKind(l.kind);
  msWebPage = QString::fromLatin1(l.k->page);
  l.forms = same(msWebPage, "FORL");
  if (l.search) msWebPage = u"REGSCH"_s;

  try {
    // The columns a list may be sorted by: the shown fields and the system columns.
    QObject* dataStructure = l.forms ? nullptr : com::toObject(com::call(folder, DocumentFolder::GetDataStructure));
    // The forms list has no data structure and so no shown fields; the table of registrations
    // takes its columns from here.
    l.fields = shownFields(dataStructure);
    if (!l.forms) {
      QString stored = session().get(sv::SortColumn);
      QString column = stored;
      l.sortAsc = true;
      // A dash in the stored column means descending: "-JXStep" gives the column JXStep with
      // sortAsc false, and "JXStep" gives the same column ascending.
      if (const qsizetype dash = stored.indexOf(u'-'); dash >= 0) {
        column = stored.mid(dash + 1);
        l.sortAsc = false;
      }
      session().pass(sv::SortAsc, l.sortAsc);
      // The sort column ends up in the view's order text, so it is chosen from this list and not
      // taken from the session. The match ignores letter case and keeps the list's spelling; a
      // column that is not listed, such as one of another folder, falls back to the form name.
      QStringList allowed{kDefaultSort};
      for (const ShownField& f : l.fields)
        if (!f.memo) allowed << f.name;
      for (const SystemColumn& c : kSystemColumns) allowed << QString::fromLatin1(c.name);
      l.sortColumn = kDefaultSort;
      for (const QString& a : allowed)
        if (column.compare(a, Qt::CaseInsensitive) == 0) l.sortColumn = a;
    }
    return registrationList(l, form);
  } catch (const std::exception& e) {
    // A com::Error brings its own description and source, other exceptions only their text. The
    // details go to the log, while the page shows just the reference that leads to them.
    const com::Error* ce = dynamic_cast<const com::Error*>(&e);
    const QString description = ce ? ce->description() : QString::fromUtf8(e.what());
    // A six-digit number ties the message the user sees to the log entry. It is drawn at random
    // and not checked against earlier ones.
    const QString reference = QString::number(QRandomGenerator::global()->bounded(100000, 999999));
    const QString details = u"ListRegistrations "_s + msWebPage + u" (reference "_s + reference + u"): "_s +
                            description + (ce ? u" / "_s + ce->source() : QString());
    m.logFailure(details);
    return Main::gfuncErrorParagraph(text(kTextListFailed) + u" ("_s + text(kTextReference).replace(u"%1"_s, reference) +
                                     u")"_s);
  }
}

namespace {

// The text with "%1" the folder's name and "%2" and "%3" the two pictures.
Html explained(const QString& text, const QString& folderName, const Html& kindIcon, const Html& addIcon) {
  Html out;
  qsizetype from = 0;
  // In "a%1b" the "a" is written, then the folder's name, and the scan goes on behind the digit
  // with "b". The loop stops one character early because a mark needs a digit after it, so a "%"
  // at the end stays as text, as does "%4".
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text.at(i) != u'%') continue;
    const QChar n = text.at(i + 1);
    if (n != u'1' && n != u'2' && n != u'3') continue;
    out += text.mid(from, i - from);
    out += n == u'1' ? Html::text(folderName) : n == u'2' ? kindIcon : addIcon;
    from = i + 2;
    // Steps over the digit that belongs to the mark; together with the loop's own increment the
    // scan resumes at the position kept in from.
    ++i;
  }
  return out + text.mid(from);
}

Html picture(const QString& icon) {
  return Html::lit("<img align=\"absbottom\" border=\"0\"") + Html::attr(u"src"_s, Main::gfuncResourcePath(icon)) +
         Html::lit(">");
}

// Whether any column of the current row holds the text (letter case ignored).
bool rowHolds(const ado::Recordset& rs, const QString& text) {
  // Looks at the row's columns in their display form, including those the table does not show, so
  // a row can match on a value that is not visible in the list. An empty text would match any row
  // with a column; registrationList turns that away beforehand.
  const ado::Fields fields = rs.Fields();
  for (int i = 0; i < fields.Count(); ++i)
    if (com::format(rs.value(i)).contains(text, Qt::CaseInsensitive)) return true;
  return false;
}

// These hold user numbers. The table writes names for them and for the form's columns that extend
// them.
const char* kUserSystemFields[] = {"JXUser", "JXNotifyUser", "JXNotifyApprover"};

}  // namespace

QString RegistrationListPage::registrationLink(std::int32_t event, const QString& parameters) const {
  return Link(u"Online"_s, QString::number(event)).append(parameters).toString();
}

// The view selector of a registration list, its counts in the captions, and the right panel's
// links of the kinds it offers.
Html RegistrationListPage::registrationViewSelect(RegistrationList& l, std::int32_t rowCount,
                                     const std::function<std::int32_t(std::int16_t, const QString&)>& count) {
  const auto option = [&](std::int16_t value, const QString& caption, bool selected) {
    return Html::lit("<option") + (selected ? Html::lit(" selected") : Html()) +
           Html::attr(u"value"_s, QString::number(value)) + Html::attr(u"title"_s, caption) + Html::lit(">") + caption +
           Html::lit("</option>");
  };
  // Links to another kind of the same folder. The page code and the kind must agree with an entry
  // of kKinds, since the kind in the address decides what is listed.
  const auto listLink = [&](const char* page, std::int16_t kind) {
    return Link(u"Online"_s, msSeqNumber)
        .append(Main::gfuncWebPageParam(QString::fromLatin1(page)) + Main::gfuncRegistrationViewParam(kind))
        .toString();
  };
  Html h = Html::lit("<select align=\"top\" style=\"width:300px\" size=\"1\" name=\"RegistrationViews\">");
  if (l.w.firstStepUser) {
    // Kinds 0 and 1 are both the list of forms, so either one marks this option as selected.
    h += option(regkind::Forms, text(1056), l.kind <= regkind::Forms);
    h += option(regkind::Mine, text(1055), l.kind == regkind::Mine);
    h += option(regkind::MyDrafts, text(1023), l.kind == regkind::MyDrafts);
    rq_.links.newRegistration = newRegistrationLink(l);
    rq_.links.mine = listLink("REGL", regkind::Mine);
    rq_.links.drafts = listLink("DREGL", regkind::MyDrafts);
  }
  if (l.w.approverStepUser) {
    // The caption carries the number of awaited rows. When this very list is open its row count is
    // reused and a query is saved; a search may have narrowed the rows, so then they are counted
    // afresh.
    const std::int32_t awaiting =
        l.kind == regkind::AwaitingMe && !l.search ? rowCount : count(regkind::AwaitingMe, l.w.approverSteps);
    rq_.awaitingApprovalCaption = text(1104) + u" ("_s + QString::number(awaiting) + u")"_s;
    h += option(regkind::AwaitingMe, rq_.awaitingApprovalCaption, l.kind == regkind::AwaitingMe);
    h += option(regkind::ApprovedByMe, text(1105), l.kind == regkind::ApprovedByMe);
    h += option(regkind::RejectedByMe, text(1116), l.kind == regkind::RejectedByMe);
    rq_.links.awaitingApproval = listLink("AWREGL", regkind::AwaitingMe);
    rq_.links.approvedByMe = listLink("AREGL", regkind::ApprovedByMe);
    rq_.links.rejectedByMe = listLink("MRREGL", regkind::RejectedByMe);
  }
  // With a single step there is no approver who could reject, so the kind is offered from two
  // steps on.
  if (l.w.steps > 1) {
    const std::int32_t rejected =
        l.kind == regkind::Rejected && !l.search ? rowCount : count(regkind::Rejected, l.w.approverSteps);
    rq_.rejectedCaption = text(1124) + u" ("_s + QString::number(rejected) + u")"_s;
    h += option(regkind::Rejected, rq_.rejectedCaption, l.kind == regkind::Rejected);
    rq_.links.rejected = listLink("RREGL", regkind::Rejected);
  }
  if (l.w.showClosed) {
    // A folder of type 2 holds dynamic registrations and offers those in place of the completed
    // ones; the two options do not appear together.
    if (l.folderType != 2) {
      h += option(regkind::Completed, text(1118), l.kind == regkind::Completed);
      rq_.links.completed = listLink("ALLREGL", regkind::Completed);
    } else {
      h += option(regkind::Dynamic, text(1181), l.kind == regkind::Dynamic);
      rq_.links.dynamic = listLink("ADYREGL", regkind::Dynamic);
    }
  }
  return h + Html::lit("</select>&nbsp;") +
         Form::gfuncImageButton(QString::fromLatin1(l.k->icon), text(kTextView).remove(u'&'));
}

// The new registration: the folder's form with its data structure ("" without a form).
QString RegistrationListPage::newRegistrationLink(RegistrationList& l) {
  const QString database = session().get(sv::DatabaseName);
  QString link;
  std::int32_t structure = 0;
  std::optional<ado::Recordset> docs;
  // A clone has its own current row in ADO. On the forms list the same documents are also the rows
  // to be shown, and walking them directly would leave that list at its end.
  if (l.documents) docs = l.documents->Clone();
  if (docs && docs->RecordCount() > 0) docs->MoveFirst();
  for (; docs && !docs->Eof(); docs->MoveNext()) {
    const std::int32_t type = com::longOf(docs->value(u"DocumentType"_s));
    // The form (type 1) and the data structure (type 2) may come in either order, so the
    // structure's number is added to the link after the loop. The last form and the first data
    // structure count; without a data structure the number is 0.
    if (type == 1)
      link = registrationLink(com::longOf(docs->value(u"SeqNumber"_s)),
                              Main::gfuncWebPageParam(u"DA"_s) + Main::gfuncRegistrationAttachmentParam(true) +
                                  Main::gfuncRegistrationViewParam(regkind::Forms) +
                                  Main::gfuncRegistrationFolderParam(com::longOf(docs->value(u"Folder"_s))) +
                                  Main::gfuncAttachedFileParam(Main::gfuncDocumentsURL(
                                      com::textOf(docs->value(u"DocumentFile"_s)), database)));
    else if (type == 2 && structure == 0)
      structure = com::longOf(docs->value(u"SeqNumber"_s));
  }
  return link.isEmpty() ? QString() : link + Main::gfuncRegistrationDataStructureParam(structure);
}

// The titles of a registration list: of its kind in its folder, or of the search.
RegistrationTitles RegistrationListPage::registrationTitles(const RegistrationList& l, bool dynamicList) {
  RegistrationTitles t;
  const Html kindIcon = picture(QString::fromLatin1(l.k->icon));
  t.emptyText = text(kTextFolderEmpty);
  // A search spans no single kind's explanation, so that part stays empty, and its subheading has
  // a place for the number of rows found.
  if (l.search) {
    t.heading = text(kTextSearchHeading);
    t.subheading = text(kTextSearchFound);
    t.emptyText = text(kTextSearchNothing);
  } else {
    t.heading = l.folderName + u" - "_s + text(l.k->title);
    t.subheading = l.folderDescription;
    const Html addIcon = picture(u"add.ico"_s);
    t.explanation = explained(text(l.k->explanation), l.folderName, kindIcon, addIcon);
    // Those who may fill in step 1 can create a new registration from a dynamic one, and the
    // second explanation tells them about the extra link in their rows.
    if (dynamicList && l.w.firstStepUser)
      t.explanation += Html::lit("<br>") + explained(text(kTextCreateDynamic), l.folderName, kindIcon, addIcon);
  }
  return t;
}

// The rows of a registration list (of a search when l.search, whose text is not empty); true when
// a search of the rows awaiting the user is narrowed by the caller, since those rows depend on the
// user's steps.
bool RegistrationListPage::readRegistrationRows(RegistrationList& l, TOVCDataAnalysis::Registrations* registrations, const QString& sort,
                                   std::int32_t user) {
  bool narrow = false;
  if (l.search) {
    const QString searched = session().get(sv::SF);
    // The full awaited list is read for the user's steps, and the returned true makes the caller
    // keep the rows that hold the searched text. Without steps no rows are set and false is
    // returned, which shows as an empty result.
    if (l.kind == regkind::AwaitingMe) {
      if (!l.w.approverSteps.isEmpty()) {
        std::int16_t k = l.kind;
        QString order = sort;
        l.rows = registrations->view(m.entryObjects.goDataAnalysisApplication.get(), false, k, order, user, l.w.approverSteps, l.w.showAll);
        narrow = true;
      }
    } else {
      l.rows = registrations->search(m.entryObjects.goDataAnalysisApplication.get(), searched, l.kind, sort, user, l.w.showAll);
    }
  } else {
    // Opening an ordinary list ends a search: its text and flags are cleared in the session, and
    // only written when there is something to clear.
    if (!session().get(sv::SF).isEmpty()) session().set(sv::SF, QString());
    for (const QString& box : {u"SSF"_s, u"SA"_s})
      if (ctx_.session.flag(box)) ctx_.session.set(box, false);
    if (l.forms) {
      // The documents read at the start are used again, because a second view would drop the form
      // they hold.
      l.rows = l.documents;
    } else if (l.kind != regkind::AwaitingMe || !l.w.approverSteps.isEmpty()) {
      // An awaited list without approver steps is not queried. The rows then stay unset, which
      // registrationList accepts for this one kind.
      std::int16_t k = l.kind;
      QString order = sort;
      l.rows = registrations->view(m.entryObjects.goDataAnalysisApplication.get(), false, k, order, user, l.w.approverSteps, l.w.showAll);
    }
  }
  return narrow;
}

Html RegistrationListPage::registrationList(RegistrationList& l, QObject* form) {
  const std::int32_t user = qint32(session().get(sv::UserNo));

  // The registration folder and its rows' entry object, or the forms' folder.
  std::unique_ptr<QObject> folders;
  // Stays null on the forms list, which has no registrations open; the count below tests it. The
  // folders object is declared outside the branch so that the list object reached through it lasts
  // until the table is written.
  TOVCDataAnalysis::Registrations* registrations = nullptr;
  if (!l.forms) {
    folders = registrationFolders();
    QObject* registrationFolder = com::toObject(com::call(need(folders), AnalysisFolders::FindFolder, {l.number}));
    if (!registrationFolder) return {};
    l.structure = com::call(registrationFolder, AnalysisFolder::GetDataStructure).toInt();
    std::int32_t seq = l.number;
    m.entryObjects.SetupDataAnalysis(seq, l.structure);
    registrations = qobject_cast<TOVCDataAnalysis::Registrations*>(com::toObject(com::get(registrationFolder, AnalysisFolder::Objects)));
    // Thrown inside the try of ListRegistrations, so the user gets the failure message with its
    // reference and the log gets the details.
    if (!registrations) throw com::Error::runtime(13, u"Type mismatch"_s);
  } else if (!l.enabled) {
    // While registration is disabled the forms are shown just to members of the registration test.
    // This concerns the forms list alone; the lists of registrations in such a folder are read as
    // usual. The connection and the user must be set before the question is asked.
    const std::unique_ptr<QObject> permission = m.gofuncCreateObject(QLatin1String(Permission::kProgId), {});
    com::put(need(permission), Permission::ConnectionString, session().get(sv::ConnectionString));
    com::put(permission.get(), Permission::CurrentUser, user);
    if (!com::call(permission.get(), Permission::IsMemberOfRegistrationTest).toBool())
      return Main::gfuncErrorParagraph(text(kTextDisabledFolder));
  }
  // Taken from the kind and not from msWebPage, which holds the search code during a search; a
  // search among dynamic registrations thus keeps their layout.
  const bool dynamicList = same(QString::fromLatin1(l.k->page), "ADYREGL");
  const QString sort = l.sortColumn + (l.sortAsc ? u" asc"_s : u" desc"_s);
  // The counts of the selector, of the rows read or of a list of their own.
  const auto count = [&](std::int16_t kind, const QString& steps) -> std::int32_t {
    if (kind == regkind::AwaitingMe && steps.isEmpty()) return 0;
    // The forms page has no list object, so the count looks up the folder itself. On the other
    // pages the open list object answers, which saves finding the folder again for each caption.
    if (!registrations) return GetRegistrationCount(kind, steps);
    std::int16_t k = kind;
    QString noSort;
    const std::optional<ado::Recordset> rs = registrations->view(m.entryObjects.goDataAnalysisApplication.get(), false, k, noSort, user, steps);
    return rs ? rs->RecordCount() : 0;
  };

  const RegistrationTitles titles = registrationTitles(l, dynamicList);
  const QString& heading = titles.heading;
  const QString& subheading = titles.subheading;
  Html explanation = titles.explanation;
  const QString& emptyText = titles.emptyText;

  // Tested before the rows are read, since an empty text would match everything.
  if (l.search && session().get(sv::SF).isEmpty()) return Main::gfuncErrorParagraph(text(kTextNoSearchString));
  const bool narrow = readRegistrationRows(l, registrations, sort, user);
  // An awaited list without rows still gets its page, with the selector and the text for an empty
  // list. For the other kinds unset rows mean the list could not be read, and nothing is written.
  if (!l.rows && !(l.kind == regkind::AwaitingMe && !l.forms)) return {};
  // ADO raises an error for MoveFirst on an empty recordset, hence the test of the count.
  if (l.rows && l.rows->RecordCount() > 0) l.rows->MoveFirst();
  const QString searched = session().get(sv::SF);
  // The same test serves the count and the table, so the number in the heading agrees with the
  // rows below it.
  const auto shown = [&](const ado::Recordset& rs) { return !narrow || rowHolds(rs, searched); };
  std::int32_t rowCount = 0;
  if (l.rows) {
    if (!narrow) {
      rowCount = l.rows->RecordCount();
    } else {
      // Of five awaited rows with two that hold the text the count is 2. Counting runs the cursor
      // to the end, so it must return to the first row or the table would come out empty.
      for (; !l.rows->Eof(); l.rows->MoveNext()) rowCount += shown(*l.rows) ? 1 : 0;
      if (l.rows->RecordCount() > 0) l.rows->MoveFirst();
    }
  }

  // The page head with the view selector.
  const QString self = Link(u"Online"_s, msSeqNumber).append(Main::gfuncWebPageParam(msWebPage)).toString();
  // The selector's form posts back to this page with the session's form token. On a search page
  // the post carries a chosen view, which makes ListRegistrations leave the search.
  Html h = Html::lit("\r\n<!-- Start Registration list -->\r\n<table width=\"100%\"><tr><td><h1>") + heading +
           Html::lit("</h1></td><td nowrap align=\"right\" valign=\"middle\"><form method=\"POST\"") +
           Html::attr(u"action"_s, self) + Html::lit(">") + Form::gfuncTokenField(m.formToken());
  const bool selector = l.w.firstStepUser || l.w.approverStepUser || l.w.showClosed;
  // The completed and dynamic registrations are listed only where step 1 shows them.
  const bool drawn = selector && ((l.kind != regkind::Completed && l.kind != regkind::Dynamic) || l.w.showClosed);
  Html subheadingHtml;
  if (selector) {
    // Besides the markup this call fills the right panel's links, among them the new registration
    // link that formsTable reads. It must therefore come before the table is built.
    h += registrationViewSelect(l, rowCount, count);
    // A "%" in the subheading stands for the number of rows: with 7 rows "% found" reads "7
    // found".
    subheadingHtml = Html::text(QString(subheading).replace(u'%', QString::number(rowCount)));
  }
  // Reached when the user has no role here and closed registrations are not shown, or when such a
  // list was asked for and the workflow hides it. The heading stays, the explanation goes, and the
  // message takes the place of the table.
  if (!drawn) {
    subheadingHtml = Main::gfuncErrorParagraph(text(kTextNoWorkflowAccess));
    explanation = Html();
  }
  h += Html::lit("</form></td></tr><tr><td><h3>") + subheadingHtml + Html::lit("</h3><br>") + explanation +
       Html::lit("</td></tr></table><br>");

  if (drawn) {
    if (!l.rows || rowCount == 0)
      h += Main::gfuncInformationParagraph(emptyText);
    else if (l.forms)
      h += formsTable(*l.rows);
    else
      h += registrationTable(l, form, shown);
  }
  return h + Html::lit("\r\n<!-- End Registration list -->\r\n");
}

// The forms of the folder, four rows each: the form, its author, its description, a gap.
Html RegistrationListPage::formsTable(ado::Recordset& rs) {
  const QString dateFormat = ctx_.application()->text(u"DateFormat"_s);
  Html h = Html::lit("<table cellPadding=\"1\" cellSpacing=\"1\" border=\"0\">");
  for (; !rs.Eof(); rs.MoveNext()) {
    // The folder's documents also include its data structure, which is no form to fill in.
    if (com::longOf(rs.value(u"DocumentType"_s)) != 1) continue;
    const std::int32_t seq = com::longOf(rs.value(u"SeqNumber"_s));
    const QString modifiedBy = com::textOf(rs.value(u"ModifiedBy"_s));
    const com::Variant modified = rs.value(u"Modified"_s);
    // The icon starts a new registration and the name leads to the form's details. The icon's link
    // was prepared by the view selector; that is enough here because ListRegistrations leaves the
    // forms list to users of step 1.
    h += Html::lit("<tr>") + Reports::gfuncIconLinkCell(rq_.links.newRegistration, u"registration.ico"_s, text(kTextCreateFromForm)) +
         Reports::gfuncLinkCell(rs.value(u"Name"_s), u"cellname"_s, registrationLink(seq, Main::gfuncWebPageParam(u"DD"_s)),
                                text(kTextClickForDetails), Reports::kFormatNormal) +
         Reports::gfuncCell(u"("_s + com::textOf(rs.value(u"Id"_s)) + u")"_s, u"cell100"_s, Reports::kFormatNormal, false) +
         Reports::gfuncNowrapCell(com::isBlank(modified) ? QString() : Main::gfuncFormatDateTime(com::toDate(modified), dateFormat),
                                  u"datetime"_s, Reports::kFormatNormal) +
         Html::lit("</tr>");
    const Html author = Html::lit("<a") +
                        Html::attr(u"href"_s, Link(u"Online"_s, modifiedBy).append(Main::gfuncWebPageParam(u"UD"_s)).toString()) +
                        Html::lit(">") + modifiedBy + Html::lit("</a>");
    // The author's link goes where the text has its "%". "By %" splits into "By " and an empty
    // rest, and the link is written before the second part; a text without "%" is written without
    // the author.
    const QStringList by = text(kTextBy).split(u'%');
    Html byLine;
    for (qsizetype i = 0; i < by.size(); ++i) byLine += (i ? author : Html()) + by.at(i);
    h += Html::lit("<tr><td nowrap colspan=\"4\">") + byLine + Html::lit("</td></tr>");
    h += Html::lit("<tr>") + Reports::gfuncLongTextSpanCell(rs.value(u"DescriptionText"_s), u"namecell"_s, 4, Reports::kFormatNormal) +
         Html::lit("</tr><tr><td nowrap class=\"cell100\" colspan=\"4\">&nbsp;</td></tr>");
  }
  return h + Html::lit("</table>");
}

// The rows of a registration list under their sortable header.
Html RegistrationListPage::registrationTable(RegistrationList& l, QObject* form,
                                const std::function<bool(const ado::Recordset&)>& shown) {
  // The caller has made sure that the rows are there and that the cursor is on the first one; the
  // loop below leaves it at the end.
  ado::Recordset& rs = *l.rows;
  const std::int32_t language = qint32(session().get(sv::LanguageId));
  const QString dateFormat = ctx_.application()->text(u"DateFormat"_s);
  // Both tests use msWebPage and are false during a search, so the search result has the ordinary
  // titles and step numbers and no delete buttons.
  const bool mine = same(msWebPage, "REGL");
  const bool drafts = same(msWebPage, "DREGL");
  const bool dynamicList = same(QString::fromLatin1(l.k->page), "ADYREGL");
  const QString baseLink = Link(u"Online"_s, msSeqNumber)
                               .append(Main::gfuncWebPageParam(msWebPage) + Main::gfuncRegistrationViewParam(l.kind))
                               .toString();
  Html h = Html::lit("<div class=\"registrations\">") + Reports::gfuncBeginReportTable(2, 4) +
           Reports::gfuncBeginHeaderRow() + Reports::gfuncIconHeaderCell(u"attachment.ico"_s);
  for (const ShownField& f : l.fields)
    h += Reports::gfuncSortHeaderCell(l.sortColumn, l.sortAsc, f.name, language, f.caption, {}, baseLink, !f.memo);
  for (const SystemColumn& c : kSystemColumns)
    h += Reports::gfuncSortHeaderCell(l.sortColumn, l.sortAsc, QString::fromLatin1(c.name), language,
                                      text(mine ? c.titleOnMine : c.title), {}, baseLink, true);
  h += Reports::gfuncEndHeaderRow();

  // Which shown columns name users, asked once per list.
  QSet<QString> userColumns;
  // Each question is a call to the form's component, so the answers are gathered before the rows
  // are walked. One match is enough for a column, and the search moves on to the next field.
  for (const ShownField& f : l.fields) {
    for (const char* system : kUserSystemFields) {
      const QString s = QString::fromLatin1(system);
      if (f.name.compare(s, Qt::CaseInsensitive) == 0 ||
          com::call(form, Document::ExtendsSystemField, {f.name, s}).toBool()) {
        userColumns.insert(f.name);
        break;
      }
    }
  }
  // The names are looked up once per user for the whole list, however many rows mention the same
  // number.
  QHash<std::int32_t, QString> users;
  const auto userText = [&](std::int32_t n) -> QString {
    // A negated number marks a row reserved for that user, but it is still the same person: -42
    // and 42 give one name and share one entry in the cache.
    n = n < 0 ? -n : n;
    // 0 and the mark of all approvers name nobody.
    if (n == 0 || n == kAllApprovers) return {};
    if (auto it = users.constFind(n); it != users.constEnd()) return *it;
    const QString t = com::textOf(com::call(form, Document::GetUserNameAndId, {n}));
    users.insert(n, t);
    return t;
  };
  const auto valueText = [&](const com::Variant& v) -> QString {
    if (com::isBlank(v)) return {};
    if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate) {
      // A date without a time of day is written as the date alone.
      const QDateTime d = com::toDate(v);
      return d.time() == QTime(0, 0) ? Main::gfuncFormatDate(d, dateFormat) : Main::gfuncFormatDateTime(d, dateFormat);
    }
    return com::format(v);
  };
  const QString token = m.formToken();
  const QString folderParam = Main::gfuncRegistrationFolderParam(l.number);
  const QString structureParam = Main::gfuncRegistrationDataStructureParam(l.structure);
  bool odd = true;
  for (; !rs.Eof(); rs.MoveNext()) {
    // A row that is skipped must not flip the odd and even colouring, so this test comes before
    // the switch.
    if (!shown(rs)) continue;
    const QString c = odd ? u"Odd"_s : u"even"_s;
    odd = !odd;
    const std::int32_t seq = com::longOf(rs.value(u"SeqNumber"_s));
    const QString seqParam = Main::gfuncRegistrationSeqNumberParam(seq);
    const QString page = Main::gfuncWebPageParam(u"DA"_s) + Main::gfuncRegistrationAttachmentParam(true);
    // A dynamic registration is opened with the view of the user's own registrations, whose panel
    // has a back link and no buttons that would change it. The other lists pass their own kind,
    // which gives the page the buttons that belong to it.
    Html row = Reports::gfuncBeginReportRow() +
               Reports::gfuncIconLinkCell(
                   registrationLink(l.form, page + Main::gfuncRegistrationViewParam(dynamicList ? regkind::Mine : l.kind) +
                                                folderParam + structureParam + seqParam),
                   u"dataanalysis.ico"_s, text(kTextOpenRegistration));
    for (const ShownField& f : l.fields) {
      if (!FieldExists(rs, f.name)) continue;
      const ado::Field field = rs.Fields().Item(f.name);
      const com::Variant v = rs.value(f.name);
      // The order of the tests matters: a yes/no column becomes a check mark first, with blank as
      // unchecked, then a user column becomes a name, and what remains is written as text. A user
      // column with a value that is not numeric gets an empty cell.
      if (field.Type() == ado::adBoolean)
        row += Reports::gfuncCheckMarkCell(!com::isBlank(v) && com::toBool(v), c);
      else if (userColumns.contains(f.name))
        row += Reports::gfuncCell(com::isBlank(v) || !com::isNumeric(v) ? QString() : userText(com::toLong(v)), c,
                                  Reports::kFormatNormal, false);
      else
        row += Reports::gfuncCell(valueText(v), c, Reports::kFormatNormal, false);
    }
    const com::Variant status = rs.value(u"JXStatus"_s);
    // Status 0 to 3 have their texts; a blank or unknown status gives 0, which is written as an
    // empty cell so that the columns after it keep their place.
    const std::int16_t statusText = com::isBlank(status) ? 0 : [&] {
      switch (com::longOf(status)) {
        case 0: return std::int16_t(209);
        case 1: return std::int16_t(1111);
        case 2: return std::int16_t(1110);
        case 3: return std::int16_t(1112);
        default: return std::int16_t(0);
      }
    }();
    row += Reports::gfuncCell(statusText ? text(statusText) : QString(), c, Reports::kFormatNormal, false);
    const QString step = com::textOf(rs.value(u"JXStep"_s));
    // On the user's own list the step is put in relation to the workflow: step 2 of three fills
    // the text's "%1" with 2 and its "%2" with 3. The other lists show the bare number.
    row += Reports::gfuncCell(mine && !step.isEmpty()
                                  ? text(kTextStepOf).replace(u"%1"_s, step).replace(u"%2"_s, QString::number(l.w.steps))
                                  : step,
                              c, Reports::kFormatNormal, false);
    // A column missing from the recordset still gets an empty cell, which keeps the row in line
    // with the header.
    for (const char* column : {"JXCreatedBy", "JXCreatedDate", "JXSubmittedBy", "JXSubmittedDate"})
      row += Reports::gfuncCell(valueText(FieldExists(rs, QString::fromLatin1(column)) ? rs.value(QString::fromLatin1(column))
                                                                                      : com::Variant()),
                                c, Reports::kFormatNormal, false);
    // The row's form carries the folder, the data structure and the record number in its address.
    // DeleteDraftRegistration tests again that the row is the user's own active draft, so a button
    // on an outdated page deletes nothing else.
    if (drafts) {
      // Deleting acts on a posted form only.
      row += Html::lit("<td><form class=\"rowaction\" method=\"post\"") +
             Html::attr(u"action"_s, registrationLink(l.form, Main::gfuncWebPageParam(u"DELD"_s) + folderParam + structureParam + seqParam)) +
             Html::lit(">") + Form::gfuncTokenField(token) + Html::lit("<input type=\"image\"") +
             Html::attr(u"src"_s, Main::gfuncResourcePath(u"DeletePermission.ico"_s)) + Html::lit(" width=\"16\" height=\"16\"") +
             Html::attr(u"alt"_s, text(kTextDelete)) + Html::attr(u"title"_s, text(kTextDelete)) + Html::lit("></form></td>");
    }
    if (dynamicList && l.w.firstStepUser) {
      QString parentColumn = u"JXDynamicParent"_s;
      // In a joined view the column may carry its table's prefix in the name, so both spellings
      // are tried. Without either the parent is 0.
      if (!FieldExists(rs, parentColumn)) parentColumn = u"b.JXDynamicParent"_s;
      const std::int32_t parent = FieldExists(rs, parentColumn) ? com::longOf(rs.value(parentColumn)) : 0;
      // Unlike the link that opens the row, this one keeps the dynamic kind, whose button panel
      // offers to create a registration, and it passes the parent along for the new one.
      row += Reports::gfuncIconLinkCell(registrationLink(l.form, page + Main::gfuncRegistrationViewParam(l.kind) + folderParam +
                                                                     structureParam + seqParam +
                                                                     Main::gfuncRegistrationParentParam(parent)),
                                        u"add.ico"_s, text(kTextCreate));
    }
    // The export uses the address of the registration page with the export mark added; no view
    // kind is passed, since the result is not a page with buttons.
    row += Reports::gfuncIconLinkCell(registrationLink(l.form, Main::gfuncWebPageParam(u"DA"_s) + folderParam + structureParam +
                                                                   Main::gfuncExportToExcelParam(true) + seqParam),
                                      u"export2excel.gif"_s, text(kTextExport));
    h += row + Reports::gfuncEndReportRow();
  }
  return h + Reports::gfuncEndReportTable() + Html::lit("</div>");
}

}  // namespace TOVViewer
