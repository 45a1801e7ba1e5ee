// Internal links: writing and parsing the "jxe://" text and opening the linked object.
#include "Source/Main/objectwindow/jxeurl.h"

#include <array>
#include <limits>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/objectwindow/frmopenobject.h"
#include "client/common/members/TOVCDocument/Actions.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "client/common/members/TOVCHandbook/HandbookCopys.h"
#include "client/common/members/TOVCNews/NewsItems.h"
#include "client/common/members/TOVCRequirement/Requirements.h"
#include "client/common/members/TOVCUser/Users.h"
#include "client/common/members/TOVCWordlist/Wordlists.h"
#include "client/common/members/template.h"
#include "platform/com/error.h"

namespace TOV {

namespace {

// Writes a link's fields as one text cut by slashes, reads such a text back, and opens the object
// it names. Address puts eight values after the scheme and setAddress takes them back by position,
// so both must keep the same order and the same date form. OpenObject works from the parsed
// fields, but only when a text has been stored: it finds the module in kModules, asks for the
// user's permission and fetches the object through the module's collection. The builders at the
// end fill a temporary link and return its text.
const QString kLinkDateForm = QStringLiteral("yyyyMMdd'T'HHmmss");
// Day zero of the OLE Automation calendar stands for a null date in the text: linkDateText writes
// it for an invalid date, and parseLinkDate turns it back into a null one.
const QDateTime kZeroDate(QDate(1899, 12, 30), QTime(0, 0));

struct ModuleClasses {
  std::uint8_t program;
  const char* application;
  const char* collection;
  const char* folders;
  // The collection's member that reads one object afresh by its number; the roles and the
  // qualifications have none, so a link to one of them opens nothing.
  const members::Member* findObject;
};

namespace Documents = members::TOVCDocument::Documents;

// Four program numbers share the documents' collection and differ in the application object that
// is created first. A number that is not listed here opens nothing.
constexpr std::array<ModuleClasses, 11> kModules{{
    {2, "TOVCUser.Application", "TOVCUser.Users", "TOVCUser.Folders", &members::TOVCUser::Users::FindObject},
    {5, "TOVCRole.Application", "TOVCRole.Roles", "TOVCRole.Folders", nullptr},
    {8, "TOVCWordlist.Application", "TOVCWordlist.Wordlists", "TOVCWordlist.Folders",
     &members::TOVCWordlist::Wordlists::FindObject},
    {11, "TOVCQualification.Application", "TOVCQualification.Qualifications", "TOVCQualification.Folders", nullptr},
    {14, "TOVCRequirement.Application", "TOVCRequirement.Requirements", "TOVCRequirement.Folders",
     &members::TOVCRequirement::Requirements::FindObject},
    {17, "TOVCDocument.ApplicationDraft", "TOVCDocument.Documents", "TOVCDocument.Folders", &Documents::FindObject},
    {19, "TOVCDocument.ApplicationApproved", "TOVCDocument.Documents", "TOVCDocument.Folders", &Documents::FindObject},
    {20, "TOVCDocument.ApplicationHistoric", "TOVCDocument.Documents", "TOVCDocument.Folders", &Documents::FindObject},
    {21, "TOVCDocument.ApplicationValid", "TOVCDocument.Documents", "TOVCDocument.Folders", &Documents::FindObject},
    {25, "TOVCHandbook.Application", "TOVCHandbook.HandbookCopys", "TOVCHandbook.Folders",
     &members::TOVCHandbook::HandbookCopys::FindObject},
    {27, "TOVCNews.Application", "TOVCNews.NewsItems", "TOVCNews.Folders", &members::TOVCNews::NewsItems::FindObject},
}};

const ModuleClasses* moduleOf(std::uint8_t program) {
  for (const ModuleClasses& m : kModules)
    if (m.program == program) return &m;
  return nullptr;
}

// Field n (from 1) of the link text split at "/"; empty past the last one.
QString linkField(const QString& text, int n) {
  // The split keeps empty parts, so the scheme alone gives field 1 "jxe:" and an empty field 2;
  // the link's own values begin at field 3.
  const QStringList parts = text.split(QLatin1Char('/'));
  return n >= 1 && n <= parts.size() ? parts.at(n - 1) : QString();
}

[[noreturn]] void typeMismatch() { throw com::Error::runtime(13); }

// A decimal field within [lo, hi]; anything else is a type mismatch.
std::int64_t number(const QString& field, std::int64_t lo, std::int64_t hi) {
  // An empty field leaves ok false as well, so it is refused and not read as 0. Blanks around the
  // digits are accepted.
  bool ok = false;
  const qlonglong n = field.trimmed().toLongLong(&ok);
  if (!ok || n < lo || n > hi) typeMismatch();
  return n;
}

// The range comes from the target type: 256 for a std::uint8_t field raises 13 here, before the
// cast could turn it into 0.
template <typename T>
T fieldOf(const QString& text, int n) {
  return static_cast<T>(number(linkField(text, n),
                               std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

}  // namespace

QString linkDateText(const QDateTime& d) { return (d.isValid() ? d : kZeroDate).toString(kLinkDateForm); }

// out is written only on success. The zero date is a success too, and gives a null date.
bool parseLinkDate(const QString& text, QDateTime& out) {
  const QDateTime d = QDateTime::fromString(text, kLinkDateForm);
  if (!d.isValid()) return false;
  out = d == kZeroDate ? QDateTime() : d;
  return true;
}

QString JXEURL::Address() {
  // Each arg fills the lowest marker that is left, so the order of the calls is the order of the
  // fields.
  address_ = QStringLiteral("jxe://%1/%2/%3/%4/%5/%6/%7/%8")
                 .arg(ListType)
                 .arg(URLOperation)
                 .arg(ProgramId)
                 .arg(SeqNumber)
                 .arg(Folder)
                 .arg(ObjectId)
                 .arg(ObjectNumber)
                 .arg(linkDateText(FromDate));
  return address_;
}

void JXEURL::setAddress(const QString& text) {
  // Ten fields need nine slashes, two in the scheme and seven between the eight values. Counting
  // first refuses a short text before a field is touched.
  if (text.count(QLatin1Char('/')) < 9) typeMismatch();
  // The fields take their values one by one, so a failure keeps those converted before it.
  ListType = fieldOf<std::int16_t>(text, 3);
  URLOperation = fieldOf<std::int16_t>(text, 4);
  ProgramId = fieldOf<std::uint8_t>(text, 5);
  SeqNumber = fieldOf<std::int32_t>(text, 6);
  Folder = fieldOf<std::int32_t>(text, 7);
  ObjectId = fieldOf<std::uint8_t>(text, 8);
  ObjectNumber = fieldOf<std::int32_t>(text, 9);
  // The date goes into a local first, so a bad one leaves FromDate as it was; the address is
  // replaced only after the eight values have converted.
  QDateTime d;
  if (!parseLinkDate(linkField(text, 10), d)) typeMismatch();
  FromDate = d;
  address_ = text;
}

void JXEURL::OpenObject() {
  // A stored page may hold any text: only our own scheme opens anything.
  if (address_.isEmpty() || !address_.startsWith(QLatin1String("jxe://"))) return;
  const ModuleClasses* m = moduleOf(ProgramId);
  if (!m) return;
  try {
    // The permission is asked for before the module's application is created, so a user without
    // access causes no work in the component.
    const std::int32_t level = GPROC::gfuncUserPermission(ProgramId, Folder);
    if (level < 1) return;
    gfuncCreateProgramApplication(QLatin1String(m->application), ProgramId);
    Obj folders = Obj::create(QLatin1String(m->folders));
    Obj folder = folders.owned(folders.call(members::folders::FindFolder, {Folder}));
    if (!m->findObject) return;
    Obj collection = Obj::create(QLatin1String(m->collection));
    Obj object = collection.owned(collection.call(*m->findObject, {SeqNumber}));
    if (object.isNothing()) return;
    // ObjectId 29 marks an action of a document: SeqNumber has found the document, and
    // ObjectNumber now finds the action in it. The folder is emptied, so the action opens without
    // one.
    if (ObjectId == 29) {
      folder = Obj();
      Obj actions = object.owned(object.get(members::TOVCDocument::Document::Actions));
      actions.call(members::TOVCDocument::Actions::View);
      object = actions.owned(actions.call(members::TOVCDocument::Actions::Find, {ObjectNumber}));
      if (object.isNothing()) return;
    }
    GPROC::gprocOpenObject(object, folder, nullptr, level);
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("OpenObject"), e);
    // A link to something that is gone opens nothing, without a message.
  }
}

QString JXEURL::addressOf(std::int32_t list, std::int32_t operation, std::uint8_t program, std::int32_t seq,
                          std::int32_t folder, std::uint8_t objectId, std::int32_t objectNumber, const QDateTime& from) {
  JXEURL link;
  link.ListType = list;
  link.URLOperation = operation;
  link.ProgramId = program;
  link.SeqNumber = seq;
  link.Folder = folder;
  link.ObjectId = objectId;
  link.ObjectNumber = objectNumber;
  link.FromDate = from;
  return link.Address();
}

}  // namespace TOV

namespace GFUNC {

namespace {
QString linkOf(std::int32_t list, std::uint8_t program, std::int32_t seq, std::int32_t folder, std::uint8_t objectId,
               std::int32_t objectNumber) {
  return TOV::JXEURL::addressOf(list, 0, program, seq, folder, objectId, objectNumber);
}

}  // namespace

QString gfuncDocumentURL(std::int32_t document, std::int32_t action) { return linkOf(0, 17, document, 0, 29, action); }
// Program 2 is the users' module in kModules, so seqNumber is looked up among the users and folder
// serves the permission check.
QString gfuncFolderURL(std::int32_t seqNumber, std::int32_t folder) { return linkOf(0, 2, seqNumber, folder, 0, 0); }
QString gfuncListURL(std::int32_t recordNumber) { return linkOf(1, 19, recordNumber, 0, 0, 0); }

}  // namespace GFUNC
