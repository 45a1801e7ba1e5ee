// What the registration pages of the viewer share: the user's place in a form's workflow, the
// view kinds of the registration lists, and which rows of a registration table a kind gives a
// user, so that a page never shows a row that no list of the user would show.
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Source/Web/host/html.h"
#include "Source/Web/host/upload.h"
#include "Source/Web/viewer/part.h"
#include "Source/Web/viewer/request.h"
#include "platform/ado/recordset.h"

namespace web {
class Context;
}
namespace TOVCDataAnalysis {
class Registrations;
}

namespace TOVViewer {

class TOVMain;
class ViewerSession;

// The view kinds (REGVW) of the registration lists and pages.
namespace regkind {
inline constexpr std::int16_t Forms = 1;
inline constexpr std::int16_t Mine = 2;
inline constexpr std::int16_t MyDrafts = 3;
inline constexpr std::int16_t AwaitingMe = 4;
inline constexpr std::int16_t ApprovedByMe = 5;
inline constexpr std::int16_t RejectedByMe = 6;
inline constexpr std::int16_t Rejected = 7;
inline constexpr std::int16_t NewDynamic = 50;
inline constexpr std::int16_t Dynamic = 53;
inline constexpr std::int16_t Completed = 99;
}  // namespace regkind

// The user's place in the workflow of a registration form.
struct RegistrationWorkflow {
  int steps = 0;            // the form's steps
  bool showClosed = false;  // step 1's ShowClosed: the completed (or dynamic) registrations are listed
  bool showAll = false;     // step 1's ShowAll: every row of a dynamic chain, not the newest alone
  bool firstStepUser = false;
  bool approverStepUser = false;
  QString approverSteps;    // the user's steps after the first, "2,3"
};

// What the registration page (and the save of its post) works out about the folder, its form
// and data structure and the row.
struct RegistrationPage {
  std::int16_t view = 1;
  bool exportRow = false;
  std::int32_t folder = 0, structure = 0, seq = 0, parent = 0;
  std::unique_ptr<QObject> folders;    // holds the folder, which holds the form
  std::unique_ptr<QObject> formOwner;  // a form found by its own number
  QObject* form = nullptr;
  std::int32_t formSeq = 0;
  std::uint8_t folderType = 0;
  bool enabled = false;
  RegistrationWorkflow w;
  std::unique_ptr<QObject> registrations;
  std::unique_ptr<QObject> registration;
  std::optional<ado::Recordset> row;
};

// One view kind of the lists: its page code, icon, title and explanation.
struct RegistrationListKind {
  std::int16_t kind;
  const char* page;
  const char* icon;
  std::int16_t title;
  std::int16_t explanation;
};
// The kind's entry; nullptr for a number that names no kind of the lists.
const RegistrationListKind* registrationListKind(std::int16_t kind);

// A field of the data structure that the lists show: its column, caption and whether it is a memo.
struct ShownField {
  QString name;
  QString caption;
  bool memo = false;
};

// The titles of a registration list.
struct RegistrationTitles {
  QString heading, subheading, emptyText;
  web::Html explanation;
};

// What ListRegistrations works out before it writes the page.
struct RegistrationList {
  std::int32_t number = 0;  // the folder
  std::int16_t kind = 0;
  bool posted = false;  // the view selector was posted
  bool search = false;
  bool forms = false;   // "FORL"
  const RegistrationListKind* k = nullptr;
  QString sortColumn;
  bool sortAsc = true;
  std::int32_t structure = 0;
  std::uint8_t folderType = 0;
  bool enabled = false;
  QString folderName, folderDescription;
  RegistrationWorkflow w;
  std::vector<ShownField> fields;
  std::optional<ado::Recordset> rows;
  std::optional<ado::Recordset> documents;  // the folder's documents (its forms and data structures)
  std::int32_t form = 0;  // the form document's record number
};

// The user's place in the workflow of the form: every step, then the user's own (directly or
// through a group).
RegistrationWorkflow workflowOf(QObject* form);

// The columns of the rows that name the approvers to notify: JXNotifyApprover and the fields
// that extend it.
QSet<QString> approverNotifyColumns(QObject* form);

// The classic CopyRegistrationRow: the current row of source into a new row of target (the same
// columns), every value but SeqNumber; an approver-notify column (JXNotifyApprover, or a field
// that extends it) holding a negated user number gets the number itself, and -999 (all
// approvers) stays. Nothing at EOF.
void copyRegistrationRow(ado::Recordset& source, ado::Recordset& target, QObject* form);

// Whether the rows have a column of that name (letter case ignored).
bool FieldExists(const ado::Recordset& rs, const QString& sName);

// Whether the kind's list gives the user this row (the row's own columns; 53 and 99 also need
// step 1's ShowClosed). Kind 4 leaves the approver test of the step to the caller and asks only
// that the approver-notify columns leave the row open to the user.
bool rowOfKind(std::int16_t kind, const ado::Recordset& row, std::int32_t user, const RegistrationWorkflow& w,
               const QSet<QString>& approverColumns);


// The registration form page of a request ("DA" with REGATT or EEXPORT) and what the save and
// the attachments share with it: the folder, form and row found and tested for the session's
// user, the form's file filled, the export served once, the dynamic approval's form.
class RegistrationPages : public ViewerPart {
 public:
  using ViewerPart::ViewerPart;
  // ---- The registration form page's pieces (registrations/form.cpp).
  web::Html BuildRegistrationFormElement();
  web::Html BuildRegistrationButtonPanel(std::int16_t iView, std::int32_t lStep);
  web::Html BuildCalendarScript();
  web::Html BuildInsertTodayScript();
  web::Html BuildValidationScript();
  // Whether the session's user approves step lStep of the form (directly or through a group).
  bool IsUserApprover(QObject* oForm, std::int32_t lStep);
  // data/<database>/Attachments/<file>: a registration's attached file for a user to whom one
  // of the rows that name it is shown; false for any other address under data/.
  bool attachmentRespond();
  // The "DA" page of a registration form or export.
  FilePage registrationFilePage();
  // The post of a registration form ("REGSAVE"); True only after "JXCreateDynamic". A completed
  // save sends the browser back to the page before the form with its message; a refused one
  // shows why, and nothing of it is written.
  bool SaveRegistration();
  void clearRegistrationContext();
  bool registrationMarkup(RegistrationPage& p, QString& markup, FilePage& page);
  QString fillRegistrationForm(RegistrationPage& p, const QString& markup);
  bool findRegistrationPlace(RegistrationPage& p);
  bool findRegistrationRow(RegistrationPage& p);
  // Whether the list of that kind (0: any list) of the user shows the page's row.
  bool rowVisible(RegistrationPage& p, std::int16_t kind);
  // data/<database>/Temporary Documents/<name>: the session's own export, served once; false for
  // any other address under data/.
  bool exportRespond();
  // The form that approves a closed registration of a folder of dynamic registrations, for an
  // approver of the form's last step or an administrator; empty for anybody else.
  web::Html dynamicApprovalForm(RegistrationPage& p);
  // An administrator, or a user of the form's last step (its users when the form has one step).
  bool mayApproveDynamic(RegistrationPage& p);
  // The row of the workflow `parent` that is its approved dynamic registration now; 0 for none.
  std::int32_t dynamicApprovedRow(std::int32_t structure, std::int32_t parent);
  // A refused save: the page message says why, with the way back to the form.
  bool refusedSave(const QString& why, bool processed = false);
  // A registration post larger than the site takes, whose body was not read.
  void refuseLargeRegistrationPost();
  // What an upload may hold: the settings, and the whole post within the site's limit.
  web::UploadLimits uploadLimits() const;
  // The limits and their messages for the form's check in the browser.
  void addUploadLimits(QJsonObject& values) const;

 private:
  bool registrationAccess(RegistrationPage& p, bool withRow, FilePage& page);
  QString newContextMark();
  FilePage exportRegistration(RegistrationPage& p);
  void dropPendingExport();
};

// The registration lists of a folder: ListRegistrations reads its place, then its rows by kind,
// the view selector with its counts, the forms table and the links they leave for the right
// panel.
class RegistrationListPage : public ViewerPart {
 public:
  using ViewerPart::ViewerPart;
  // The workspace of the registration folder msSeqNumber: its forms, one list of its rows by
  // view kind, or a search; it sets the task links of the right panel.
  web::Html ListRegistrations();
  // The number of rows of the list kind in the registration folder msSeqNumber for the session's
  // user (steps: the user's steps after the first, for kind 4); 0 without the folder or rows.
  std::int32_t GetRegistrationCount(std::int16_t iRegistrationView, const QString& sSteps);
  web::Html registrationList(RegistrationList& l, QObject* form);
  // TOVCDataAnalysis.Folders, the registration entry object made first when there is none.
  std::unique_ptr<QObject> registrationFolders();

 private:
  // An Online link of the event with the parameters as the builders wrote them.
  QString registrationLink(std::int32_t event, const QString& parameters) const;
  web::Html registrationViewSelect(RegistrationList& l, std::int32_t rowCount,
                                   const std::function<std::int32_t(std::int16_t, const QString&)>& count);
  QString newRegistrationLink(RegistrationList& l);
  RegistrationTitles registrationTitles(const RegistrationList& l, bool dynamicList);
  bool readRegistrationRows(RegistrationList& l, TOVCDataAnalysis::Registrations* registrations, const QString& sort,
                            std::int32_t user);
  web::Html formsTable(ado::Recordset& rs);
  web::Html registrationTable(RegistrationList& l, QObject* form, const std::function<bool(const ado::Recordset&)>& shown);
};

}  // namespace TOVViewer
