// TOVMain's small actions on registrations: deleting one of the user's own drafts ("DELD", on a
// posted form), and the form on a registration's page with which an approver of the form's last
// step or an administrator approves a closed registration of a folder of dynamic registrations.
#include <QFile>
#include <QRegularExpression>

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/form.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/registrations/registrations.h"
#include "Source/Web/viewer/rights.h"
#include "Source/Web/viewer/postedactions.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/common/members/TOVCDataAnalysis/Registration.h"
#include "client/common/members/TOVCDataAnalysis/Registrations.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "client/common/members/TOVCPermission/Permission.h"
#include "client/common/members/TOVCUser/Application.h"
#include "client/common/members/TOVCUser/User.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/schema/installation.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
namespace Document = members::TOVCDocument::Document;
namespace Documents = members::TOVCDocument::Documents;
namespace Permission = members::TOVCPermission::Permission;
namespace Registration = members::TOVCDataAnalysis::Registration;
namespace Registrations = members::TOVCDataAnalysis::Registrations;
namespace User = members::TOVCUser::User;
namespace UserApplication = members::TOVCUser::Application;

namespace {

constexpr std::uint8_t kRegistrationsModule = 99;
constexpr std::int16_t kTextUserId = 380;
constexpr std::int16_t kTextPassword = 249;
// The viewer's own: the dynamic approval's caption and explanation.
constexpr std::int16_t kTextApproveDynamic = 1755;
constexpr std::int16_t kTextApproveDynamicHow = 1756;

}  // namespace

// The registration REGSEQ of the folder REGFOLDER, when it is the session's user's own active
// draft; its attached files go once its row is gone. Anything else deletes nothing.
void PostedActions::DeleteDraftRegistration() {
  try {
    const std::int32_t seq = url().GetRegistrationSeqNumberFromURL();
    std::int32_t folder = url().GetRegistrationFolderFromURL();
    std::int32_t structure = url().GetRegistrationDataStructureFromURL();
    if (seq <= 0 || folder <= 0 || m.rights().folderLevel(kRegistrationsModule, folder) <= 0) return;
    const std::int32_t ownFolder = folder;
    m.entryObjects.SetupDataAnalysis(folder, structure);
    const std::unique_ptr<QObject> registrations = m.gofuncCreateObject(u"TOVCDataAnalysis.Registrations"_s, {});
    const QVariant app = QVariant::fromValue(m.entryObjects.goDataAnalysisApplication.get());
    std::unique_ptr<QObject> registration(com::toObject(com::call(need(registrations), Registrations::FindObject, {app, seq})));
    if (!registration) return;
    registration->setParent(nullptr);
    const std::optional<ado::Recordset> row = rowsOf(com::call(registration.get(), Registration::GetRecordset, {app}));
    if (!row || row->Eof()) return;
    const auto number = [&](const char* name) {
      const QString n = QString::fromLatin1(name);
      return FieldExists(*row, n) ? com::longOf(row->value(n)) : 0;
    };
    if (number("SeqNumber") != seq || number("JXDraft") == 0 || number("JXActive") == 0 ||
        number("JXCreatedBySeqNumber") != qint32(session().get(sv::UserNo)))
      return;
    // The files that were stored for this row itself (a file column and its "ORG" twin).
    QStringList files;
    const QRegularExpression own(u"^TOVM%1F\\d+S%2C[A-Za-z0-9_]{1,64}\\.[a-z0-9]{1,10}$"_s.arg(ownFolder).arg(seq));
    const ado::Fields fields = row->Fields();
    for (int i = 0; i < fields.Count(); ++i) {
      const QString name = fields.Item(i).Name();
      if (!FieldExists(*row, name + u"ORG"_s)) continue;
      const QString stored = com::textOf(row->value(i));
      if (own.match(stored).hasMatch()) files << stored;
    }
    com::call(registration.get(), Registration::Delete, {app});
    const QString attachments = session().get(sv::Location) + u'/' + QLatin1String(schema::kAttachmentsFolder);
    for (const QString& f : files) QFile::remove(attachments + u'/' + f);
  } catch (const std::exception& e) {
    m.actionFailed("DeleteDraftRegistration", e);
  }
}

bool RegistrationPages::mayApproveDynamic(RegistrationPage& p) {
  if (session().get(sv::Admin)) return true;
  // The first step has no approvers: a form of one step is closed by its step's users.
  return p.w.steps <= 1 ? p.w.firstStepUser : RegistrationPages(m).IsUserApprover(p.form, p.w.steps);
}

Html RegistrationPages::dynamicApprovalForm(RegistrationPage& p) {
  if (p.folderType != 2 || !p.row || !FieldExists(*p.row, u"JXStatus"_s) || com::longOf(p.row->value(u"JXStatus"_s)) != 3)
    return {};
  if (!mayApproveDynamic(p)) return {};
  // The approved row as the page shows it: an approval posted after another's is refused.
  const std::int32_t approved = dynamicApprovedRow(p.structure, com::longOf(p.row->value(u"JXParent"_s)));
  // The password goes with the post only; the page that answers it is this one again.
  const QString post = web::Link(u"Online"_s, u"ApprovedDynamic,"_s + QString::number(p.formSeq))
                           .append(Main::gfuncWebPageParam(u"DA"_s) + Main::gfuncRegistrationAttachmentParam(true) +
                                   Main::gfuncRegistrationViewParam(p.view) + Main::gfuncRegistrationFolderParam(p.folder) +
                                   Main::gfuncRegistrationDataStructureParam(p.structure) +
                                   Main::gfuncRegistrationSeqNumberParam(p.seq))
                           .toString();
  return Html::lit("<br>") + ShowSection(text(kTextApproveDynamic)) + Html::lit("<p>") + text(kTextApproveDynamicHow) +
         Html::lit("</p>") + Form::gfuncBeginForm(u"TOVApproveDynamic"_s, post, false, ctx_.csrfToken()) +
         Form::gfuncFormCaption(text(kTextApproveDynamic)) + Form::gfuncBeginFormContainer() +
         Form::gfuncInputRow(u"Username"_s, session().get(sv::UserId), text(kTextUserId), u"text"_s, false, 0) +
         Form::gfuncInputRow(u"PassWord"_s, {}, text(kTextPassword), u"password"_s, true, Form::kPasswordLength) +
         Html::lit("<input type=\"hidden\" name=\"JXApprovedRow\"") + Html::attr(u"value"_s, QString::number(approved)) +
         Html::lit(">") + Form::gfuncNextFormColumn() + Form::gfuncFormButtonCellRow(text(kTextApproveDynamic), true) +
         Form::gfuncEndFormContainer() + Form::gfuncEndForm();
}

}  // namespace TOVViewer
