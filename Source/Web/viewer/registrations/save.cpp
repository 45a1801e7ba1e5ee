// TOVMain's save of a posted registration form ("REGSAVE") and the notifications that follow it.
// The post is taken only as the registration last opened in the session (its context and mark),
// by the user it was opened for, with a button that the page's view offers and that the user's
// place in the workflow allows. Only the fields that the form has enabled for the step and view
// are written (a posted system column never is), the files within the upload's limits. The rows
// change in one transaction: the shown row is retired only while it is still active, and exactly
// one post wins it. Files move into place and mail goes after the commit; a mail that cannot be
// sent is a warning of a saved registration.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>
#include <limits>
#include <map>

#include "Source/Web/host/link.h"
#include "Source/Web/host/upload.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/registrations/registrations.h"
#include "Source/Web/viewer/rights.h"
#include "Source/Web/viewer/postedactions.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/TOVCDataAnalysis/rowstore.h"
#include "client/common/members/TOVCDataAnalysis/Registration.h"
#include "client/common/members/TOVCDataAnalysis/Registrations.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "client/common/members/TOVCPermission/Permission.h"
#include "client/common/members/TOVCUser/Application.h"
#include "client/common/members/TOVCUser/User.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/html/document.h"
#include "platform/schema/installation.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
namespace Document = members::TOVCDocument::Document;
namespace rows = TOVCDataAnalysis::rows;
namespace Documents = members::TOVCDocument::Documents;
namespace Permission = members::TOVCPermission::Permission;
namespace Registration = members::TOVCDataAnalysis::Registration;
namespace Registrations = members::TOVCDataAnalysis::Registrations;
namespace User = members::TOVCUser::User;
namespace UserApplication = members::TOVCUser::Application;

namespace {

constexpr std::int16_t kTextBack = 145;
constexpr std::int16_t kTextTooLong = 1735;
constexpr std::int16_t kTextSavedAsDraft = 1107;
constexpr std::int16_t kTextNotifyUser = 1113;
constexpr std::int16_t kTextApprovedNext = 1129;
constexpr std::int16_t kTextApprovedClosed = 1130;
constexpr std::int16_t kTextRejected = 1131;
constexpr std::int16_t kTextLink = 1217;
constexpr std::int16_t kTextProcessedByApprover = 1219;
constexpr std::int16_t kTextProcessed = 1221;
// The viewer's own.
constexpr std::int16_t kTextUnreadable = 1740;
constexpr std::int16_t kTextNoContext = 1741;
constexpr std::int16_t kTextOtherContext = 1742;
constexpr std::int16_t kTextNotAllowed = 1743;
constexpr std::int16_t kTextFileTooLarge = 1744;
constexpr std::int16_t kTextTotalTooLarge = 1745;
constexpr std::int16_t kTextTooManyFiles = 1746;
constexpr std::int16_t kTextFileType = 1747;
constexpr std::int16_t kTextNoFileField = 1748;
constexpr std::int16_t kTextNotOffered = 1749;
constexpr std::int16_t kTextShortApproverList = 1750;
constexpr std::int16_t kTextMailFailed = 1751;
constexpr std::int16_t kTextValueTooLarge = 1752;
constexpr std::int16_t kTextNoButton = 1753;
constexpr std::int16_t kTextSaveFailed = 1754;
constexpr std::int16_t kTextNoTable = 1759;
constexpr std::int16_t kTextFormFileUnread = 1773;
constexpr std::int16_t kTextFileNotStored = 1760;
constexpr std::int16_t kTextNotificationsFailed = 1761;
constexpr std::int16_t kTextDynamicApproved = 1757;
constexpr std::int16_t kTextDynamicApprover = 1758;

constexpr std::int32_t kAllApprovers = 999;
// A mail body of this length or less holds no text of a step: it is not sent.
constexpr qsizetype kShortestMail = 35;

const QString kNotifyUser = u"JXNotifyUser"_s;
const QString kNotifyApprover = u"JXNotifyApprover"_s;

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The refusal of a post: its text; nothing is written. `processed`: the row was taken by another
// post (shown as information, as the registration page shows it).
struct Refused {
  QString text;
  bool processed = false;
};

enum class Button { Draft, Send, CreateDynamic, Approve, Reject };

struct ButtonName {
  const char* name;
  Button button;
};
constexpr ButtonName kButtons[] = {{"JXSaveAsDraft", Button::Draft},
                                   {"JXSend", Button::Send},
                                   {"JXCreateDynamic", Button::CreateDynamic},
                                   {"JXApprove", Button::Approve},
                                   {"JXReject", Button::Reject}};

bool isButtonName(const QString& name) {
  for (const ButtonName& b : kButtons)
    if (same(name, QLatin1String(b.name))) return true;
  return false;
}

// The form's own elements that post no field of the row.
bool isPageElement(const QString& name) {
  return isButtonName(name) || same(name, u"JXCancelled"_s) || same(name, u"JXCancel"_s) || same(name, u"JXToken"_s) ||
         same(name, u"JXContext"_s);
}

using rows::Column;
using rows::RowValues;
using rows::Table;

bool isIntegerType(int t) { return t == 2 || t == 3 || t == 16 || t == 17 || t == 18 || t == 19 || t == 20 || t == 21; }
bool isDoubleType(int t) { return t == 4 || t == 5 || t == 6 || t == 14 || t == 131; }
bool isDateType(int t) { return t == 7 || t == 133 || t == 134 || t == 135; }
bool isTextType(int t) { return t == 8 || t == 129 || t == 130 || t == 200 || t == 202; }
bool isLongTextType(int t) { return t == 201 || t == 203; }

// A number as the form posts it: a point is the decimal point (the page's check says so).
std::optional<double> numberOf(const QString& text) {
  bool ok = false;
  const double d = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  return d;
}

// A date as the form posts it: day first (the calendar's "dd/mm/yyyy", today's "d/m/yyyy", the
// regional forms with "." or "-"), a year of two or four digits, a time after it; or ISO 8601.
std::optional<QDateTime> dateOf(const QString& posted) {
  const QString text = posted.trimmed();
  static const QRegularExpression dayFirst(
      uR"(^(\d{1,2})[./-](\d{1,2})[./-](\d{2}|\d{4})(?:[ T]+(\d{1,2})[:.](\d{2})(?:[:.](\d{2}))?)?$)"_s);
  static const QRegularExpression iso(uR"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"_s);
  int day = 0, month = 0, year = 0, h = 0, m = 0, s = 0;
  if (const auto d = dayFirst.match(text); d.hasMatch()) {
    day = d.captured(1).toInt();
    month = d.captured(2).toInt();
    year = d.captured(3).toInt();
    if (d.captured(3).size() == 2) year += year < 50 ? 2000 : 1900;
    h = d.captured(4).toInt(), m = d.captured(5).toInt(), s = d.captured(6).toInt();
  } else if (const auto i = iso.match(text); i.hasMatch()) {
    year = i.captured(1).toInt(), month = i.captured(2).toInt(), day = i.captured(3).toInt();
    h = i.captured(4).toInt(), m = i.captured(5).toInt(), s = i.captured(6).toInt();
  } else {
    return std::nullopt;
  }
  const QDate date(year, month, day);
  const QTime time(h, m, s);
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(date, time);
}

// The regional format of the session's language, in which dates are written as text.
QLocale localeOf(qint64 languageOffset) {
  switch (languageOffset) {
    case 0: return QLocale(QLocale::Danish, QLocale::Denmark);
    case 10000: return QLocale(QLocale::Estonian, QLocale::Estonia);
    case 15000: return QLocale(QLocale::French, QLocale::France);
    case 20000: return QLocale(QLocale::German, QLocale::Germany);
    case 25000: return QLocale(QLocale::Spanish, QLocale::Spain);
    default: return QLocale(QLocale::English, QLocale::UnitedKingdom);
  }
}

// "%1", "%2" ... of a text replaced by the values in one pass (a value is never searched again).
QString filled(const QString& text, const QStringList& values) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 1 < text.size() && text[i + 1].isDigit()) {
      const int n = text[i + 1].digitValue();
      if (n >= 1 && n <= values.size()) {
        out += values.at(n - 1);
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Every occurrence of a placeholder, found without regard to case.
void replaceAll(QString& text, const QString& placeholder, const QString& value) {
  for (qsizetype at = text.indexOf(placeholder, 0, Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(placeholder, at + value.size(), Qt::CaseInsensitive))
    text.replace(at, placeholder.size(), value);
}

QString sizeText(std::uint64_t bytes) {
  const double mb = double(bytes) / (1024.0 * 1024.0);
  if (mb >= 1) return QLocale::c().toString(mb, 'f', mb == std::floor(mb) ? 0 : 1) + u" MB"_s;
  return QString::number((bytes + 1023) / 1024) + u" KB"_s;
}

// An element of the filled form that posts a value: its tag, its type, whether the form leaves
// it open to the user at this step and view, and the choices of a list.
struct Element {
  QString type;  // "SELECT", "TEXTAREA" or the input's type in capitals
  bool enabled = false;
  bool userList = false;  // a list of users, whose posted value must be one of its choices
  QStringList options;
};

// The elements of the form as the forms engine filled it for the view, by name (capitals).
QHash<QString, Element> elementsOf(const QString& filledForm) {
  QHash<QString, Element> out;
  static const QStringList userLists{u"JXNOTIFYAPPROVER"_s, u"JXNOTIFYUSER"_s, u"JXUSER"_s, u"JXUSERINGROUP"_s};
  const std::shared_ptr<html::Document> doc = html::Document::load(filledForm);
  std::function<void(const html::Node&, bool)> walk = [&](const html::Node& parent, bool hidden) {
    for (const html::Node& n : parent.children()) {
      const QString tag = n.nodeName();
      const bool hiddenHere = hidden || n.styleDisplay().compare(u"none"_s, Qt::CaseInsensitive) == 0;
      if (tag == u"INPUT" || tag == u"SELECT" || tag == u"TEXTAREA") {
        QString name = n.getAttribute(u"name"_s);
        if (name.isEmpty()) name = n.getAttribute(u"id"_s);
        if (!name.isEmpty()) {
          Element& e = out[name.toUpper()];
          e.type = tag == u"INPUT" ? n.getAttribute(u"type"_s).toUpper() : tag;
          if (e.type.isEmpty()) e.type = u"TEXT"_s;
          const bool locked = n.hasAttribute(u"disabled"_s) || n.hasAttribute(u"readonly"_s);
          // A file field of an earlier step is hidden in place of its link; it takes no file.
          e.enabled = e.enabled || (!locked && !(e.type == u"FILE" && hiddenHere));
          if (tag == u"SELECT") {
            e.userList = e.userList || userLists.contains(n.getAttribute(u"id"_s).toUpper()) ||
                         userLists.contains(n.getAttribute(u"extends"_s).toUpper());
            for (const html::Node& o : n.children())
              if (o.nodeName() == u"OPTION")
                e.options << (o.hasAttribute(u"value"_s) ? o.getAttribute(u"value"_s) : o.textContent().simplified());
          } else if (e.type == u"RADIO" || e.type == u"CHECKBOX") {
            e.options << (n.hasAttribute(u"value"_s) ? n.getAttribute(u"value"_s) : u"on"_s);
          }
        }
      }
      walk(n, hiddenHere);
    }
  };
  if (doc) walk(doc->documentElement(), false);
  return out;
}

std::int32_t longOf(const std::optional<com::Variant>& v) {
  return v && !com::isBlank(*v) && com::isNumeric(*v) ? com::toLong(*v) : 0;
}
QString textOf(const std::optional<com::Variant>& v) { return v && !com::isBlank(*v) ? com::textOf(*v) : QString(); }

// An open transaction on one connection, rolled back unless committed.
class Work {
 public:
  explicit Work(ado::Connection& c) : c_(c) { c_.BeginTrans(); }
  ~Work() {
    if (open_) try {
        c_.RollbackTrans();
      } catch (const std::exception& e) {
        // The connection closes with the transaction open: the engine drops it.
        qWarning("tovweb: a registration's transaction could not be rolled back: %s", e.what());
      }
  }
  void commit() {
    c_.CommitTrans();
    open_ = false;
  }

 private:
  ado::Connection& c_;
  bool open_ = true;
};

// The staged copies of the posted files, removed unless they were moved into place.
struct Staged {
  QString element, column, original, path, stored;
};
struct StagedFiles {
  std::vector<Staged> files;
  ~StagedFiles() {
    for (const Staged& s : files)
      if (!s.path.isEmpty()) QFile::remove(s.path);
  }
};

// The shown row as the new row of its workflow: every column but SeqNumber; an approver chosen
// for the shown row (its number negated) is no longer the only one the copy is open to.
void copyRow(const ado::Recordset& shown, const Table& table, const QSet<QString>& approverColumns, RowValues& row) {
  const ado::Fields from = shown.Fields();
  for (int i = 0; i < from.Count(); ++i) {
    const Column* col = table.find(from.Item(i).Name());
    if (!col || same(col->name, u"SeqNumber"_s)) continue;
    com::Variant v = shown.value(i);
    if (approverColumns.contains(col->name.toUpper()) && !com::isBlank(v) && com::isNumeric(v)) {
      const double n = com::toDouble(v);
      if (n < 0 && n != -kAllApprovers)
        v = com::isNumericType(v) ? com::Variant(-com::toLong(v)) : com::Variant(QString::number(-com::toLong(v)));
    }
    row.set(*col, v);
  }
}

// The data table of a data structure: its stored name (where its rows were moved to it) or the
// name of the rule.
QString tableOf(QObject* structure) { return com::textOf(com::call(structure, Document::GetRegistrationTableName)); }

}  // namespace

// What the save hands to the notifications.
struct RegistrationSaveOutcome {
  std::uint8_t action = 0;  // 0 none, 1 sent, 2 approved, 3 rejected
  std::int32_t step = 0, status = 0, row = 0;
  QString createdBy;
  std::int32_t createdByNumber = 0;
  std::uint8_t approverChoice = 0;  // 0 none posted, 2 all approvers, 3 one chosen
  QString chosenApprover;
  QString notifyUser;
  bool notifyUserPosted = false;
  std::int32_t responsible = 0;
  QObject* form = nullptr;
  QString formName;
  bool draft = false;
  std::int32_t folder = 0, structure = 0, formNumber = 0;
};

// ---------------------------------------------------------------- the save

bool RegistrationPages::refusedSave(const QString& why, bool processed) {
  // The page shows why, with the way back to the form; the browser keeps what was typed there.
  const QString back = session().get(sv::PreviousURL);
  m.msMessage = processed ? Main::gfuncInformationParagraph(why) : Main::gfuncErrorParagraph(why);
  if (!processed && back.contains(u"WP=DA"_s, Qt::CaseInsensitive) && web::Response::isViewerRelative(back))
    m.msMessage += Html::lit("<p><a") + Html::attr(u"href"_s, back) + Html::lit(">") + text(kTextBack).remove(u'&') +
                 Html::lit("</a></p>");
  rq_.messageText.text.clear();
  return false;
}

void RegistrationPages::refuseLargeRegistrationPost() {
  m.log(u"SaveReg: the post of "_s + QString::number(ctx_.request.refusedBodyBytes) + u" bytes was larger than the site takes"_s);
  refusedSave(filled(text(kTextTotalTooLarge), {sizeText(ctx_.settings.maxPostBytes)}));
}

web::UploadLimits RegistrationPages::uploadLimits() const {
  web::UploadLimits limits = web::UploadLimits::fromSettings([this](const QString& n) { return m.configValue(n); });
  // Each file and the whole post are held to the site's limit too.
  if (const std::uint64_t site = ctx_.settings.maxPostBytes; site > 0) {
    limits.maxFileBytes = std::min(limits.maxFileBytes, site);
    limits.maxTotalBytes = std::min(limits.maxTotalBytes, site);
  }
  return limits;
}

void RegistrationPages::addUploadLimits(QJsonObject& values) const {
  const web::UploadLimits limits = uploadLimits();
  values.insert(u"maxFileBytes"_s, double(limits.maxFileBytes));
  values.insert(u"maxTotalBytes"_s, double(limits.maxTotalBytes));
  // "%1" stays for the file's name.
  values.insert(u"fileTooLarge"_s, filled(text(kTextFileTooLarge), {u"%1"_s, sizeText(limits.maxFileBytes)}));
  values.insert(u"totalTooLarge"_s, filled(text(kTextTotalTooLarge), {sizeText(limits.maxTotalBytes)}));
  // The types the save takes, and its refusal ("%1" the file's name).
  values.insert(u"fileTypes"_s, limits.extensions.join(u' '));
  values.insert(u"fileType"_s, filled(text(kTextFileType), {u"%1"_s, limits.extensions.join(u", "_s)}));
}

// The post of a registration form, step by step: read (the post and the context of the page
// that posted it), check (the button against the view and the user's place in the workflow, the
// form's open elements, the upload), store (the posted values by their columns, the rows of the
// workflow, the files) and notify. A refusal in any step throws Refused, and nothing is written.
class RegistrationSave : public ViewerPart {
 public:
  RegistrationSave(TOVMain& main, const web::Upload& post)
      : ViewerPart(main), upload(post), posted(post.Form()), s(main.session()) {}
  // False for a cancel, and for a place that could not be looked up (the failure told).
  bool read();
  void check();
  void store();
  // The page's message and the notifications; True only after "JXCreateDynamic".
  bool notify();

 private:
  void readForm();
  void readFields();
  void stageFiles();
  void takeRow();
  void writeRow();
  void writeWorkflow();
  void writeNumbers();
  void writeFacts();
  void placeFiles();
  // The notifications: the mails of the workflow's next users, the form's log entry, the user
  // that the notify-user field names.
  void notifyWorkflow(QString& shownMessage);
  void notifyNext();
  void notifyNamedUser();
  QObject* findUser(std::int32_t n) const;
  std::optional<QString> stepText(std::int32_t step, const char* column) const;
  void mail(QObject* user, const QString& body, const QString& copy);
  void notifyUser(QObject* user, const std::optional<QString>& stepRow, std::int16_t view);
  // The workflow mails of a saved registration: the anchor that opens it in the view, the HTML
  // body of a step's text for a user, and the hand-over of one mail to the user component.
  QString BuildRegistrationLink(std::int16_t iView, std::int32_t lRow, std::int32_t lFolder, std::int32_t lDataStructure,
                                std::int32_t lForm);
  QString BuildRegistrationMailBody(QObject* oForm, QObject* oUser, const QString& sText, const QString& sLink);
  void MailUser(QObject* oUser, const QString& sMessage, const QString& sCopy);
  // A number of the row that the page found (0 when there is none).
  std::int32_t number(const char* name) const {
    const QString n = QString::fromLatin1(name);
    return p.row && FieldExists(*p.row, n) ? com::longOf(p.row->value(n)) : 0;
  }
  const Column* column(const QString& name) const { return table->find(name); }
  bool among(const QStringList& names, const QString& name) const {
    for (const QString& n : names)
      if (same(n, name)) return true;
    return false;
  }
  // A value for the first write, text cut to its column.
  void put(const QString& name, const com::Variant& v);
  // A value for the second write (and the row as the notifications read it).
  void later(const QString& name, const com::Variant& v);
  void dateFact(const QString& name, const QDateTime& d, bool withTime);
  qint64 highest(const Column& col);

  const web::Upload& upload;
  const web::Fields& posted;
  const ViewerSession s;
  RegistrationPage p;
  bool draft = false;
  std::int32_t formNumber = 0, user = 0;
  Button button = Button::Draft;
  QHash<QString, Element> elements;
  RegistrationSaveOutcome out;
  // What the form says of itself, and the system fields that its fields extend.
  QString formId, formModifiedBy, confirmation;
  std::int32_t formVersion = 0, steps = 0;
  QDateTime validFrom, approved;
  QStringList notifyUserFields, notifyApproverFields, registrationNumberFields, workflowNumberFields, referenceFields;
  QSet<QString> approverColumns;
  QLocale language;
  StagedFiles staged;
  QString attachments;
  QStringList warnings;
  std::optional<ado::Connection> c;
  std::optional<Table> table;
  std::optional<Work> work;
  RowValues fields, row, after;
  QDateTime now;
  QString who, approverList;
  bool newRow = false, newWorkflow = false, result = false;
  std::unique_ptr<QObject> users;
  std::optional<ado::Recordset> approvers;
  std::int32_t step = 1, previousStatus = 0, previousParent = 0, dynamicParent = 0, rowNumber = 0, parent = 0;
};

bool RegistrationSave::read() {
  if (!upload.isMultipart() || !upload.problem().isEmpty()) {
    if (!upload.problem().isEmpty()) m.log(u"SaveReg: the post could not be read: "_s + upload.problem());
    throw Refused{text(kTextUnreadable)};
  }
  // Cancel: back to the page before the form, nothing written.
  if (posted.values(u"JXCancelled"_s).contains(u"1"_s) || posted.contains(u"JXCancel"_s)) {
    rq_.saveReturn = s.get(sv::PreviousPreviousURL);
    return false;
  }
  draft = posted.contains(u"JXSaveAsDraft"_s);

  // The context of the page that posted: the registration last opened in this session, by the
  // user it was opened for.
  p.view = std::int16_t(s.get(sv::RegistrationView));
  p.folder = qint32(s.get(sv::RegistrationFolder));
  p.structure = qint32(s.get(sv::RegistrationDataStructure));
  p.seq = qint32(s.get(sv::RegistrationSeqNumber));
  p.parent = qint32(s.get(sv::RegistrationParent));
  formNumber = qint32(s.get(sv::RegistrationForm));
  user = qint32(s.get(sv::UserNo));
  const QString mark = s.get(sv::RegistrationContext);
  if (p.view == 0 || p.folder <= 0 || formNumber <= 0 || mark.isEmpty() || s.get(sv::RegistrationUser) != user)
    throw Refused{text(kTextNoContext)};
  if (posted.value(u"JXContext"_s) != mark) throw Refused{text(kTextOtherContext)};

  // Exactly one of the buttons the view offers.
  std::optional<Button> pressed;
  for (const ButtonName& b : kButtons) {
    if (!posted.contains(QString::fromLatin1(b.name))) continue;
    if (pressed) throw Refused{text(kTextNoButton)};
    pressed = b.button;
  }
  if (!pressed) throw Refused{text(kTextNoButton)};
  button = *pressed;

  // The folder, its form and data structure, and the row, as the page found them.
  try {
    m.msSeqNumber = QString::number(formNumber);
    const bool place = RegistrationPages(m).findRegistrationPlace(p);
    m.msSeqNumber.clear();
    if (!place || p.formSeq != formNumber) throw Refused{text(kTextOtherContext)};
    if (p.structure <= 0) throw Refused{text(kTextNoTable)};
    const bool withRow = p.view != regkind::Forms && p.view != regkind::Dynamic;
    if (withRow && !RegistrationPages(m).findRegistrationRow(p)) throw Refused{text(kTextOtherContext)};
    if (!withRow) {
      // The entry object of the folder's views, which the forms engine fills with.
      std::int32_t folder = p.folder, structure = p.structure;
      m.entryObjects.SetupDataAnalysis(folder, structure);
    }
  } catch (const com::Error& e) {
    m.actionFailed("SaveRegistration", e);
    return false;
  }
  return true;
}

void RegistrationSave::check() {
  // The button, checked against the view and the user's place in the workflow.
  const bool active = p.row && number("JXActive") != 0;
  const std::int32_t rowStep = number("JXStep");
  bool allowed = false;
  switch (p.view) {
    case regkind::Forms:
      allowed = (button == Button::Draft || button == Button::Send) && p.w.firstStepUser;
      if (allowed && !p.enabled) {
        const std::unique_ptr<QObject> permission = m.gofuncCreateObject(u"TOVCPermission.Permission"_s, {});
        com::put(need(permission), Permission::ConnectionString, s.get(sv::ConnectionString));
        com::put(permission.get(), Permission::CurrentUser, user);
        allowed = com::call(permission.get(), Permission::IsMemberOfRegistrationTest).toBool();
      }
      break;
    case regkind::MyDrafts:
      allowed = (button == Button::Draft || button == Button::Send) && number("JXCreatedBySeqNumber") == user &&
                number("JXDraft") != 0;
      break;
    case regkind::AwaitingMe:
      allowed = (button == Button::Approve || button == Button::Reject) && RegistrationPages(m).IsUserApprover(p.form, rowStep) &&
                rowOfKind(regkind::AwaitingMe, *p.row, user, p.w, approverNotifyColumns(p.form));
      break;
    case regkind::Rejected:
      allowed = number("JXResponsible") == user && number("JXStatus") == 2 && number("JXDraft") == 0 &&
                (rowStep <= 1 ? button == Button::Send
                              : (button == Button::Approve || button == Button::Reject) && RegistrationPages(m).IsUserApprover(p.form, rowStep));
      break;
    case regkind::Dynamic:
      allowed = button == Button::CreateDynamic && p.folderType == 2 && p.w.firstStepUser;
      break;
    default: break;
  }
  // A row that another post has taken already (the place of the user is asked of the active row).
  if (p.row && !active) throw Refused{text(draft ? kTextProcessed : kTextProcessedByApprover), true};
  if (!allowed) throw Refused{text(kTextNotAllowed)};

  // The form as the page showed it: what it leaves open to the user at this step and view.
  FilePage none;
  QString markup;
  if (!RegistrationPages(m).registrationMarkup(p, markup, none))
    throw Refused{none.formFile.isEmpty() ? text(kTextNoTable) : filled(text(kTextFormFileUnread), {none.formFile})};
  elements = elementsOf(RegistrationPages(m).fillRegistrationForm(p, markup));
  QSet<QString> fileElements;
  for (auto it = elements.cbegin(); it != elements.cend(); ++it)
    if (it->type == u"FILE" && it->enabled) fileElements.insert(it.key());

  // The upload within its limits, before anything of it is kept.
  const web::UploadLimits limits = RegistrationPages(m).uploadLimits();
  if (const auto r = upload.check(limits, fileElements)) {
    switch (r->kind) {
      case web::Upload::Refusal::FileTooLarge:
        throw Refused{filled(text(kTextFileTooLarge), {r->file, sizeText(limits.maxFileBytes)})};
      case web::Upload::Refusal::TotalTooLarge:
        throw Refused{filled(text(kTextTotalTooLarge), {sizeText(limits.maxTotalBytes)})};
      case web::Upload::Refusal::TooManyFiles:
        throw Refused{filled(text(kTextTooManyFiles), {QString::number(limits.maxFiles)})};
      case web::Upload::Refusal::Extension:
        throw Refused{filled(text(kTextFileType), {r->file, limits.extensions.join(u", "_s)})};
      case web::Upload::Refusal::Element: throw Refused{filled(text(kTextNoFileField), {r->file.left(64)})};
    }
  }
}

void RegistrationSave::store() {
  out.form = p.form;
  out.draft = draft;
  out.folder = p.folder;
  out.structure = p.structure;
  out.formNumber = formNumber;
  readForm();
  readFields();
  stageFiles();
  m.log(u"SaveReg 3"_s);
  now = com::now();
  who = s.get(sv::UserId) + u" - "_s + s.get(sv::UserName);
  newRow = p.seq <= 0;
  // A new registration, or a draft that is sent, starts a workflow.
  newWorkflow = newRow || (!draft && number("JXStatus") == 0);
  work.emplace(*c);
  // New workflows of one table are numbered one after another.
  if (newWorkflow) table->lockNumbering();
  dynamicParent = p.parent;
  if (!newRow) takeRow();
  writeRow();
  writeWorkflow();
  m.log(u"SaveReg 6"_s);
  writeNumbers();
  m.log(u"SaveReg 7"_s);
  writeFacts();
  table->update(after, rowNumber);
  out.step = longOf(row.valueOf(u"JXStep"_s));
  out.status = longOf(row.valueOf(u"JXStatus"_s));
  out.createdBy = textOf(row.valueOf(u"JXCreatedBy"_s));
  out.createdByNumber = longOf(row.valueOf(u"JXCreatedBySeqNumber"_s));
  work->commit();
  m.log(u"SaveReg 7a committed"_s);
  placeFiles();
}

void RegistrationSave::readForm() {
  formId = com::textOf(com::get(p.form, Document::Id));
  out.formName = com::textOf(com::get(p.form, Document::Name));
  formVersion = com::longOf(com::get(p.form, Document::Version));
  formModifiedBy = com::textOf(com::get(p.form, Document::ModifiedBy));
  validFrom = com::get(p.form, Document::ValidFrom).toDateTime();
  approved = com::get(p.form, Document::Approved).toDateTime();
  confirmation = com::textOf(com::get(p.form, Document::RegistrationConfirmation));
  steps = p.w.steps;
  const auto extensions = [&](const QString& system) {
    QStringList names;
    ado::Recordset rs = com::call(p.form, Document::SystemFieldExtensions, {system}).value<ado::Recordset>();
    for (; !rs.Eof(); rs.MoveNext())
      if (const QString n = com::textOf(rs.value(u"Name"_s)); !n.isEmpty()) names << n;
    return names;
  };
  notifyUserFields = QStringList{kNotifyUser} + extensions(kNotifyUser);
  notifyApproverFields = QStringList{kNotifyApprover} + extensions(kNotifyApprover);
  registrationNumberFields = extensions(u"JXRegistrationNumber"_s);
  workflowNumberFields = extensions(u"JXWorkflowNumber"_s);
  referenceFields = extensions(u"JXReferenceNumber"_s);
  approverColumns = approverNotifyColumns(p.form);

  // The data table of the data structure (its stored name where its rows were moved to it).
  const std::unique_ptr<QObject> documents = m.gofuncCreateObject(u"TOVCDocument.Documents"_s, {});
  std::unique_ptr<QObject> structure(com::toObject(com::call(need(documents), Documents::FindObject, {p.structure})));
  if (structure) structure->setParent(nullptr);
  const QString tableName = tableOf(need(structure.get()));
  c.emplace(s.get(sv::ConnectionString));
  table.emplace(*c, tableName);
  if (!table->find(u"JXActive"_s)) throw Refused{text(kTextNoTable)};
}

// The posted fields, in the order of the post: only a column of a field that the form leaves
// open here, never a system column; the last write stands.
void RegistrationSave::readFields() {
  language = localeOf(s.get(sv::LanguageId));
  for (const auto& [name, value] : posted.all()) {
    m.log(u"SaveReg 5½ - Name = "_s + name);
    if (isPageElement(name)) continue;
    const auto e = elements.constFind(name.toUpper());
    if (e == elements.cend() || !e->enabled || e->type == u"FILE") continue;
    const Column* col = column(name);
    if (!col || same(col->name, u"SeqNumber"_s)) continue;
    const bool notifyUser = among(notifyUserFields, col->name);
    const bool notifyApprover = among(notifyApproverFields, col->name);
    const bool userField = notifyUser || notifyApprover || same(col->name, u"JXUser"_s) || same(col->name, u"JXUserInGroup"_s);
    if (col->name.startsWith(u"JX"_s, Qt::CaseInsensitive) && !userField) continue;
    if (among(registrationNumberFields, col->name) || among(workflowNumberFields, col->name) ||
        among(referenceFields, col->name))
      continue;
    // A list of users offers its users only.
    if (e->userList && !e->options.contains(value)) throw Refused{filled(text(kTextNotOffered), {name.left(64)})};
    const int t = col->type;
    if (isIntegerType(t)) {
      const std::optional<double> d = value.isEmpty() ? std::nullopt : numberOf(value);
      if (!d) continue;
      const double r = std::nearbyint(*d);
      if (r < double(std::numeric_limits<qint32>::min()) || r > double(std::numeric_limits<qint32>::max()))
        throw Refused{filled(text(kTextValueTooLarge), {value.left(40), name.left(64)})};
      fields.set(*col, qint32(r));
    } else if (isDoubleType(t)) {
      if (const std::optional<double> d = value.isEmpty() ? std::nullopt : numberOf(value)) fields.set(*col, *d);
    } else if (isDateType(t)) {
      if (const std::optional<QDateTime> d = value.isEmpty() ? std::nullopt : dateOf(value)) fields.set(*col, *d);
    } else if (t == 11) {
      fields.set(*col, value.compare(u"on"_s, Qt::CaseInsensitive) == 0);
    } else if (isTextType(t) || isLongTextType(t)) {
      if (isLongTextType(t) && value.isEmpty()) continue;
      QString v = value;
      if (isTextType(t) && notifyUser) {
        out.notifyUser = v;
        out.notifyUserPosted = true;
      } else if (isTextType(t) && notifyApprover) {
        if (v == u"0" || v == QString::number(kAllApprovers)) {
          // "0" is every approver of the next step; the empty choice of the list counts so too.
          out.approverChoice = 2;
          out.chosenApprover.clear();
          if (v != u"0") v = QString::number(-kAllApprovers);
        } else {
          const std::optional<double> n = numberOf(v);
          if (!n || *n != std::floor(*n) || *n <= 0 || *n > std::numeric_limits<qint32>::max())
            throw Refused{filled(text(kTextNotOffered), {name.left(64)})};
          out.approverChoice = 3;
          out.chosenApprover = QString::number(qint32(*n));
          v = QString::number(-qint32(*n));
        }
      }
      if (isTextType(t) && col->size > 0 && v.size() > col->size)
        throw Refused{filled(text(kTextTooLong), {name.left(64), QString::number(col->size)})};
      fields.set(*col, v);
    }
  }
  // Each posted file needs its two columns.
  for (const web::Upload::File& f : upload.Files()) {
    if (f.IsMissing) continue;
    if (!column(f.Name) || !column(f.Name + u"ORG"_s)) throw Refused{filled(text(kTextNoFileField), {f.Name})};
  }
}

// The files are copied out of the post before the rows change; they move into place after.
void RegistrationSave::stageFiles() {
  attachments = s.get(sv::Location) + u'/' + QLatin1String(schema::kAttachmentsFolder);
  const QString incoming = attachments + u"/.incoming"_s;
  if (!upload.Files().empty()) {
    QDir().mkpath(incoming);
    QFile::setPermissions(incoming, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  for (const web::Upload::File& f : upload.Files()) {
    if (f.IsMissing) continue;
    const quint64 a = QRandomGenerator::system()->generate64();
    Staged st{f.Name, column(f.Name)->name, f.FileName, incoming + u'/' + QString::number(a, 16) + u".part"_s, {}};
    upload.SaveAs(f, st.path);
    staged.files.push_back(st);
  }
}

// The shown row, taken by this post alone: a draft only while it is the active draft, any other
// row only while it is active (a second post finds it retired).
void RegistrationSave::takeRow() {
  if (!table->take(p.seq, draft)) throw Refused{text(draft ? kTextProcessed : kTextProcessedByApprover), true};
  const ado::Recordset shown = table->row(p.seq);
  if (shown.Eof()) throw Refused{text(kTextProcessedByApprover), true};
  const auto cell = [&](const char* name) -> std::optional<com::Variant> {
    const QString n = QString::fromLatin1(name);
    if (!FieldExists(shown, n)) return std::nullopt;
    return shown.value(n);
  };
  previousParent = longOf(cell("JXParent"));
  step = longOf(cell("JXStep"));
  previousStatus = longOf(cell("JXStatus"));
  dynamicParent = longOf(cell("JXDynamicParent"));
  approverList = textOf(cell("JXApproverList"));
  // The new row of the workflow begins as a copy of the shown one.
  if (!draft) copyRow(shown, *table, approverColumns, row);
}

namespace {
// Text cut to its text column's size.
com::Variant fitted(const Column& col, const com::Variant& v) {
  if (v.metaType().id() == QMetaType::QString && isTextType(col.type) && col.size > 0) return v.toString().left(col.size);
  return v;
}
}  // namespace

void RegistrationSave::put(const QString& name, const com::Variant& v) {
  if (const Column* col = column(name)) row.set(*col, fitted(*col, v));
}

void RegistrationSave::later(const QString& name, const com::Variant& v) {
  if (const Column* col = column(name)) {
    const com::Variant value = fitted(*col, v);
    after.set(*col, value);
    row.set(*col, value);
  }
}

// The posted fields, then what the save itself writes, by the button; then the first write of
// the row: a new row (the copy or the new registration), or the draft.
void RegistrationSave::writeRow() {
  for (const auto& [key, named] : fields.all()) row.set(*column(named.first), named.second);
  m.log(u"SaveReg 4"_s);
  put(u"JXSubmittedBy"_s, who);
  put(u"JXSubmittedDate"_s, now);
  put(u"JXSubmittedBySeqNumber"_s, user);
  put(u"JXFormID"_s, formId);
  put(u"JXFormName"_s, out.formName);
  put(u"JXFormVersion"_s, formVersion);
  put(u"JXFormSeqNumber"_s, formNumber);
  put(u"JXActive"_s, true);
  const auto createdStamps = [&] {
    put(u"JXCreatedBy"_s, who);
    put(u"JXCreatedDate"_s, now);
    put(u"JXCreatedBySeqNumber"_s, user);
  };
  m.log(u"SaveReg 5"_s);
  switch (button) {
    case Button::Draft:
      put(u"JXDraft"_s, true);
      put(u"JXStatus"_s, 0);
      put(u"JXStep"_s, step);
      createdStamps();
      break;
    case Button::Send:
      put(u"JXDraft"_s, false);
      if (previousStatus != 2) createdStamps();
      put(u"JXApproverList"_s, QString::number(user));
      if (steps == 1) {
        put(u"JXStatus"_s, 3);
        put(u"JXStep"_s, 1);
      } else {
        put(u"JXStep"_s, step + 1);
        put(u"JXStatus"_s, 1);
      }
      out.action = 1;
      break;
    case Button::CreateDynamic:
      put(u"JXDynamicApproved"_s, false);
      put(u"JXDraft"_s, false);
      put(u"JXStep"_s, step + 1);
      put(u"JXStatus"_s, 1);
      createdStamps();
      put(u"JXApproverList"_s, QString::number(user));
      result = true;
      break;
    case Button::Approve:
      put(u"JXDraft"_s, false);
      if (step == steps) {
        put(u"JXStatus"_s, 3);
      } else {
        put(u"JXStep"_s, step + 1);
        put(u"JXStatus"_s, 1);
      }
      put(u"JXApproverList"_s, approverList + u',' + QString::number(user));
      out.action = 2;
      break;
    case Button::Reject: {
      put(u"JXDraft"_s, false);
      put(u"JXStep"_s, step - 1);
      put(u"JXStatus"_s, 2);
      if (column(u"JXApproverList"_s)) {
        // The user at the new step's place in the list reworks it: the sender for step 1.
        const QStringList entries = approverList.split(u',');
        bool ok = false;
        const std::int32_t responsible =
            step - 1 >= 1 && entries.size() >= step - 1 ? entries.at(step - 2).trimmed().toInt(&ok) : 0;
        if (!ok || responsible <= 0) throw Refused{text(kTextShortApproverList)};
        put(u"JXResponsible"_s, responsible);
        out.responsible = responsible;
      }
      out.action = 3;
      break;
    }
  }
  rowNumber = p.seq;
  if (draft && !newRow)
    table->update(row, p.seq);
  else
    rowNumber = table->insert(row);
  out.row = rowNumber;
}

// The workflow and the files' stored names, for the second write.
void RegistrationSave::writeWorkflow() {
  parent = draft ? 0 : previousParent != 0 ? previousParent : rowNumber;
  later(u"JXParent"_s, parent);
  later(u"JXDynamicParent"_s, dynamicParent != 0 ? dynamicParent : parent);
  for (Staged& st : staged.files) {
    st.stored = u"TOVM%1F%2S%3C%4.%5"_s.arg(p.folder).arg(formNumber).arg(rowNumber).arg(st.element,
                                                                                        QFileInfo(st.original).suffix().toLower());
    later(st.column, st.stored);
    later(st.column + u"ORG"_s, st.original);
  }
}

qint64 RegistrationSave::highest(const Column& col) {
  const com::Variant v = table->highest(col);
  return com::isBlank(v) || !com::isNumeric(v) ? 0 : qint64(com::toDouble(v));
}

// The registration's, the workflow's and the reference numbers.
void RegistrationSave::writeNumbers() {
  // The rows of the workflow, this one included (whose parent is written below).
  const qint64 registrations = draft ? 0 : table->otherWorkflowRows(parent, rowNumber) + 1;
  later(u"JXRegistrationNumber"_s, registrations);
  for (const QString& f : registrationNumberFields) later(f, registrations);
  if (const Column* wf = column(u"JXWorkflowNumber"_s)) {
    if (draft)
      later(wf->name, 0);
    else if (newWorkflow)
      later(wf->name, highest(*wf) + 1);
  }
  if (newWorkflow)
    for (const QString& f : workflowNumberFields)
      if (const Column* col = column(f)) later(col->name, highest(*col) + 1);
  // The reference: the folder's, the data structure's and the row's numbers, apart where the
  // column holds text, so that no two registrations share one.
  const QString referenceText = u"%1-%2-%3"_s.arg(p.folder).arg(p.structure).arg(rowNumber);
  const QString referenceDigits = u"%1%2%3"_s.arg(p.folder).arg(p.structure).arg(rowNumber);
  for (const QString& f : QStringList{u"JXReferenceNumber"_s} + referenceFields) {
    const Column* col = column(f);
    if (!col) continue;
    if (isTextType(col->type) || isLongTextType(col->type)) {
      later(col->name, referenceText);
    } else {
      bool ok = false;
      const qint64 n = referenceDigits.toLongLong(&ok);
      const bool fits = ok && (isDoubleType(col->type) ? n < (qint64(1) << 53)
                                                        : n <= std::numeric_limits<qint32>::max() || col->type == 20);
      if (fits)
        later(col->name, isDoubleType(col->type) ? com::Variant(double(n)) : com::Variant(n));
      else
        m.log(u"SaveReg: the reference number "_s + referenceDigits + u" does not fit the column "_s + col->name);
    }
  }
}

void RegistrationSave::dateFact(const QString& name, const QDateTime& d, bool withTime) {
  const Column* col = column(name);
  if (!col) return;
  if (isDateType(col->type))
    later(col->name, d.isValid() ? com::Variant(d) : com::Variant());
  else
    later(col->name, !d.isValid() ? QString()
                     : withTime  ? language.toString(d.date(), QLocale::ShortFormat) + u' ' +
                                      language.toString(d.time(), QLocale::ShortFormat)
                                 : language.toString(d.date(), QLocale::ShortFormat));
}

// The form's facts in the row.
void RegistrationSave::writeFacts() {
  later(u"JXDocumentId"_s, formId);
  later(u"JXDocumentName"_s, out.formName);
  later(u"JXDocumentVersion"_s, isTextType(column(u"JXDocumentVersion"_s) ? column(u"JXDocumentVersion"_s)->type : 0)
                                    ? com::Variant(QString::number(formVersion))
                                    : com::Variant(formVersion));
  dateFact(u"JXValidFrom"_s, validFrom, false);
  dateFact(u"JXApprovedDate"_s, approved, false);
  later(u"JXApprovedBy"_s, formModifiedBy);
  dateFact(u"JXDate"_s, now, true);
}

// The files into place: a file the database names now.
void RegistrationSave::placeFiles() {
  for (Staged& st : staged.files) {
    const QString target = attachments + u'/' + st.stored;
    QFile::remove(target);
    if (QFile::rename(st.path, target)) {
      st.path.clear();
    } else {
      qWarning("tovweb: the attachment %s could not be moved into place", qPrintable(st.stored));
      warnings << filled(text(kTextFileNotStored), {st.original});
    }
  }
}

QObject* RegistrationSave::findUser(std::int32_t n) const {
  return n > 0 ? com::toObject(com::call(users.get(), UserApplication::FindUser, {n})) : nullptr;
}

std::optional<QString> RegistrationSave::stepText(std::int32_t step, const char* column) const {
  ado::Recordset rs = com::call(out.form, Document::GetWorkflowStep, {step}).value<ado::Recordset>();
  if (rs.RecordCount() != 1) return std::nullopt;
  return com::textOf(rs.value(QString::fromLatin1(column)));
}

void RegistrationSave::mail(QObject* user, const QString& body, const QString& copy) {
  try {
    MailUser(user, body, copy);
  } catch (const com::Error& e) {
    const QString name = com::textOf(com::get(user, User::Name));
    qWarning("tovweb: the registration mail to %s was not sent: %s", qPrintable(name), qPrintable(e.description()));
    m.log(u"Registration mail to "_s + name + u" not sent: "_s + e.description());
    warnings << filled(text(kTextMailFailed), {name});
  }
}

void RegistrationSave::notifyUser(QObject* user, const std::optional<QString>& stepRow, std::int16_t view) {
  if (!user || !stepRow) return;
  const QString link = BuildRegistrationLink(view, out.row, out.folder, out.structure, out.formNumber);
  mail(user, BuildRegistrationMailBody(out.form, user, *stepRow, link), {});
}

// The approvers of the new step, or the one chosen.
void RegistrationSave::notifyNext() {
  ado::Recordset& list = *approvers;
  if (out.approverChoice == 3) {
    // Only an approver of the step is mailed, whoever the post named.
    bool approver = false;
    for (list.MoveFirst(); !list.Eof(); list.MoveNext())
      if (!com::isBlank(list.value(u"SeqNumber"_s)) && com::longOf(list.value(u"SeqNumber"_s)) == out.chosenApprover.toInt())
        approver = true;
    if (approver) notifyUser(findUser(out.chosenApprover.toInt()), stepText(out.step - 1, "ApproveText"), regkind::AwaitingMe);
    return;
  }
  const std::optional<QString> row = stepText(out.step - 1, "ApproveText");
  if (list.RecordCount() > 0) list.MoveFirst();
  for (; !list.Eof(); list.MoveNext()) {
    const com::Variant n = list.value(u"SeqNumber"_s);
    if (com::isBlank(n)) continue;
    notifyUser(findUser(com::longOf(n)), row, regkind::AwaitingMe);
  }
}

void RegistrationSave::notifyWorkflow(QString& shownMessage) {
  approvers = com::call(out.form, Document::GetWorkflowStepApprovers, {out.step}).value<ado::Recordset>();
  users = m.gofuncCreateObject(u"TOVCUser.Application"_s, {});
  com::put(need(users), UserApplication::ConnectionString, s.get(sv::ConnectionString));
  com::put(users.get(), UserApplication::SQLServer, s.get(sv::SQLServer));
  switch (out.action) {
    case 1: notifyNext(); break;
    case 2:
      if (out.status == 3) {
        shownMessage = filled(text(kTextApprovedClosed), {out.formName, out.createdBy});
        QObject* creator = findUser(out.createdByNumber);
        QObject* approver = findUser(qint32(s.get(sv::UserNo)));
        if (creator) {
          // The creator is sent to the registration as it is shown to its creator.
          if (const std::optional<QString> row = stepText(out.step, "ApproveText")) {
            const QString link = BuildRegistrationLink(regkind::Mine, out.row, out.folder, out.structure, out.formNumber);
            mail(creator, BuildRegistrationMailBody(out.form, creator, *row, link),
                 approver ? com::textOf(com::get(approver, User::Email)) : QString());
          }
        }
      } else {
        notifyNext();
        shownMessage = filled(text(kTextApprovedNext), {out.formName});
      }
      break;
    case 3: {
      QObject* responsible = findUser(out.responsible);
      if (responsible) {
        notifyUser(responsible, stepText(out.step + 1, "RejectText"), regkind::Rejected);
        shownMessage = filled(text(kTextRejected), {out.formName, com::textOf(com::get(responsible, User::Name))});
      } else {
        // Nobody is found to rework it (the list names no user that is there): the text says
        // so without a name.
        shownMessage = filled(text(kTextRejected), {out.formName, QString()});
      }
      break;
    }
    default: break;
  }
}

// The user named in the notify-user field, after every save but a draft's.
void RegistrationSave::notifyNamedUser() {
  if (out.draft || !out.notifyUserPosted) return;
  bool ok = false;
  const std::int32_t n = out.notifyUser.trimmed().toInt(&ok);
  QObject* user = ok ? findUser(n) : nullptr;
  if (!user) return;
  QString body = text(kTextNotifyUser);
  body.replace(u"%1. "_s, u"%1.\r\n"_s);
  body = u"\r\n"_s + body;
  body = filled(body, {Html::escape(com::textOf(com::get(user, User::Name))), Html::escape(s.get(sv::UserName)),
                       Html::escape(out.formName)});
  mail(user, u"<HTML><body><font face=\"Arial\" size=\"2\">"_s + body + u"</font></body></HTML>"_s, {});
}

bool RegistrationSave::notify() {
  // The form is used: its post counts once (a second post finds no context).
  RegistrationPages(m).clearRegistrationContext();
  // The page's message, then the notifications.
  QString shownMessage;
  if (!confirmation.isEmpty()) shownMessage = confirmation;
  if (button == Button::Draft) shownMessage = text(kTextSavedAsDraft);
  try {
    notifyWorkflow(shownMessage);
    // The operation log of the form.
    try {
      com::call(out.form, Document::SubmitRegistration, {out.action, out.createdBy});
    } catch (const com::Error& e) {
      qWarning("tovweb: the log entry of a saved registration was not written: %s", qPrintable(e.description()));
    }
    notifyNamedUser();
  } catch (const std::exception& e) {
    const auto* ce = dynamic_cast<const com::Error*>(&e);
    qWarning("tovweb: the notifications of a saved registration stopped: %s",
             ce ? qPrintable(ce->description()) : e.what());
    warnings << text(kTextNotificationsFailed);
  }
  if (!shownMessage.isEmpty())
    m.message(shownMessage, false, warnings.join(u' '));
  else if (!warnings.isEmpty())
    m.message(warnings.join(u' '), true);
  rq_.saveReturn = s.get(sv::PreviousPreviousURL);
  m.log(u"SaveReg 8"_s);
  return result;
}

bool RegistrationPages::SaveRegistration() {
  m.log(u"SaveReg 1"_s);
  rq_.saveReturn.clear();
  const web::Upload upload(ctx_.request);
  RegistrationSave save(m, upload);
  try {
    if (!save.read()) return false;
    save.check();
  } catch (const Refused& r) {
    return refusedSave(r.text, r.processed);
  }
  try {
    save.store();
    return save.notify();
  } catch (const Refused& r) {
    return refusedSave(r.text, r.processed);
  } catch (const std::exception& e) {
    const auto* ce = dynamic_cast<const com::Error*>(&e);
    const QString reference = QString::number(QRandomGenerator::global()->bounded(100000, 999999));
    const QString details = u"SaveRegistration (reference "_s + reference + u"): "_s +
                            (ce ? ce->description() + u" / "_s + ce->source() : QString::fromUtf8(e.what()));
    qWarning("tovweb: %s", qPrintable(details));
    m.log(details);
    return refusedSave(filled(text(kTextSaveFailed), {reference}));
  }
}

// ---------------------------------------------------------------- the notifications

QString RegistrationSave::BuildRegistrationLink(std::int16_t view, std::int32_t row, std::int32_t folder, std::int32_t structure,
                                       std::int32_t form) {
  // The site's public address; without one, the address this request reached the site on (never
  // a host that the client alone named).
  QString base = m.configValue(u"WebPublicUrl"_s).trimmed();
  if (base.isEmpty()) base = ctx_.request.siteAddress;
  while (base.endsWith(u'/')) base.chop(1);
  const QString address = base + u'/' +
                          web::Link(u"Online"_s, QString::number(form))
                              .append(Main::gfuncWebPageParam(u"DA"_s) + Main::gfuncRegistrationAttachmentParam(true) +
                                      Main::gfuncRegistrationViewParam(view) + Main::gfuncRegistrationFolderParam(folder) +
                                      Main::gfuncRegistrationDataStructureParam(structure) +
                                      Main::gfuncRegistrationSeqNumberParam(row))
                              .toString();
  return u"<a href=\""_s + Html::escape(address) + u"\">"_s + Html::escape(text(kTextLink).toLower()) + u"</a>"_s;
}

QString RegistrationSave::BuildRegistrationMailBody(QObject* form, QObject* user, const QString& stepText, const QString& link) {
  // The step's text is HTML by design (the form designer's); the names put into it are text.
  QString body = u"<HTML><body>"_s + stepText;
  body = com::textOf(com::call(form, Document::UpdateSystemFields, {body}));
  replaceAll(body, u"[JXUserToNotify]"_s, Html::escape(com::textOf(com::get(user, User::Name))));
  replaceAll(body, u"[JXCurrentUser]"_s, Html::escape(s.get(sv::UserName)));
  replaceAll(body, u"[JXRegistrationLink]"_s, link);
  return body + u"</body></HTML>"_s;
}

void RegistrationSave::MailUser(QObject* user, const QString& message, const QString& copy) {
  if (message.size() <= kShortestMail) return;
  // A user without an address is told nothing (the texts say so: "if an address is assigned").
  if (com::textOf(com::get(user, User::Email)).trimmed().isEmpty()) return;
  const auto app = ctx_.application();
  com::call(user, User::MailRegistrationUser,
            {std::uint8_t(app->number(u"MailSystem"_s)), app->text(u"ProfileName"_s), app->text(u"ProfilePassword"_s),
             app->text(u"IPAddress"_s), qint32(app->number(u"Port"_s)), app->flag(u"SMTPUseSSL"_s),
             app->flag(u"SMTPAuthentication"_s), app->text(u"SMTPUserName"_s), app->text(u"SMTPUserPassword"_s),
             app->text(u"From"_s), message, copy});
}

// ---------------------------------------------------------------- the dynamic approval

std::int32_t RegistrationPages::dynamicApprovedRow(std::int32_t structureNumber, std::int32_t parent) {
  const std::unique_ptr<QObject> documents = m.gofuncCreateObject(u"TOVCDocument.Documents"_s, {});
  std::unique_ptr<QObject> structure(com::toObject(com::call(need(documents), Documents::FindObject, {structureNumber})));
  if (structure) structure->setParent(nullptr);
  ado::Connection c(session().get(sv::ConnectionString));
  return Table(c, tableOf(need(structure.get()))).approvedRow(parent);
}

// After the password was entered again: the chosen row of a folder of dynamic registrations
// becomes the approved one of its workflow, for an approver of the form's last step or an
// administrator. The approval that stood is withdrawn and the copy made in one transaction.
void PostedActions::ApproveDynamicRegistration() {
  if (msSeqNumber.isEmpty()) return;
  try {
    const std::optional<std::int32_t> formNumber = recordNumberOf(msSeqNumber);
    RegistrationPage p;
    p.view = regkind::Mine;
    p.seq = url().GetRegistrationSeqNumberFromURL();
    p.folder = url().GetRegistrationFolderFromURL();
    p.structure = url().GetRegistrationDataStructureFromURL();
    if (!formNumber || p.seq <= 0 || p.folder <= 0 || p.structure <= 0) return;
    // The form and data structure of the folder, and the row; anything else changes nothing.
    if (!RegistrationPages(m).findRegistrationPlace(p) || p.formSeq != *formNumber || p.folderType != 2 || !RegistrationPages(m).findRegistrationRow(p)) return;
    const ViewerSession s = session();
    if (!RegistrationPages(m).mayApproveDynamic(p)) {
      m.message(text(kTextDynamicApprover), true);
      return;
    }
    const std::unique_ptr<QObject> documents = m.gofuncCreateObject(u"TOVCDocument.Documents"_s, {});
    std::unique_ptr<QObject> structure(com::toObject(com::call(need(documents), Documents::FindObject, {p.structure})));
    if (structure) structure->setParent(nullptr);
    ado::Connection c(s.get(sv::ConnectionString));
    Table table(c, tableOf(need(structure.get())));
    const QSet<QString> approverColumns = approverNotifyColumns(p.form);
    Work work(c);
    // Approvals of one table one after another, so that a workflow keeps one approved row.
    table.lockNumbering();
    const ado::Recordset chosen = table.row(p.seq);
    if (chosen.Eof()) return;
    // The approval that the page showed must still stand: another approver who came first wins.
    const QString seen = m.GetFormElementValue(u"JXApprovedRow"_s);
    if (!seen.isEmpty() && seen != QString::number(table.approvedRow(chosen.value(u"JXParent"_s)))) {
      m.message(text(kTextProcessed), false);
      return;
    }
    table.withdrawDynamicApproval(chosen.value(u"JXParent"_s));
    RowValues row;
    copyRow(chosen, table, approverColumns, row);
    const auto put = [&](const QString& name, const com::Variant& v) {
      if (const Column* col = table.find(name)) row.set(*col, v);
    };
    put(u"JXSubmittedBy"_s, s.get(sv::UserId) + u" - "_s + s.get(sv::UserName));
    put(u"JXSubmittedDate"_s, com::now());
    put(u"JXSubmittedBySeqNumber"_s, qint32(s.get(sv::UserNo)));
    put(u"JXDynamicApproved"_s, true);
    table.insert(row);
    work.commit();
    m.message(text(kTextDynamicApproved), false);
  } catch (const std::exception& e) {
    m.actionFailed("ApproveDynamicRegistration", e);
  }
}

}  // namespace TOVViewer
