// The client component set-up of TOVMain: the entry object of each module, on the web
// session's own component session. A request holds it alone; between the session's requests
// it is kept in that component session (never shared with another web session), and taken
// again while the change counters, the site's settings and the session's values it was made
// under stand.
#include "Source/Web/viewer/tovmain.h"
#include "Source/Web/viewer/entries.h"

#include <QStringBuilder>

#include <map>

#include "client/common/members/TOVCDataAnalysis/Application.h"
#include "client/common/members/TOVCDocument/ApplicationValid.h"
#include "client/common/members/TOVCHandbookDocument/Application.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/schema/installation.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
namespace ModuleApp = members::application;

namespace {

// The entry objects a web session keeps between its requests, by ProgID. Its requests run one
// at a time, so only one of them reaches these at once.
struct KeptEntries {
  struct Entry {
    std::unique_ptr<QObject> object;
    Counters built;
    QString key;
  };
  std::map<QString, Entry> byProgId;
};

// The modules whose entry objects a page changes beyond their set-up (the users' current view,
// the registrations' views asked for a folder) are made for each request.
bool keepable(const QString& progId) {
  return progId != u"TOVCUser.Application" && progId != u"TOVCDataAnalysis.Application";
}

}  // namespace

QString EntryObjects::entryKey() const {
  const ViewerSession s = m.session();
  return m.keptKey("entry", s.get(sv::UserId) % u'|' % s.get(sv::UserName) % u'|' % s.get(sv::Location) % u'|' %
         s.text(sv::SQLServer));
}

QObject* EntryObjects::setupEntry(std::unique_ptr<QObject>& slot, const QString& progId, const QString& context) {
  // The object made before goes first; a failed creation leaves the slot empty.
  slot.reset();
  std::erase_if(m.rq_.entries, [&](const EntryUse& u) { return u.slot == &slot; });
  Counters built = m.rq_.counters;
  if (m.rq_.counters.sound && m.session().get(sv::Online) && keepable(progId)) {
    auto& kept = m.ctx_.com.attachment<KeptEntries>(u"TOVViewer.entries"_s, [] { return std::make_shared<KeptEntries>(); });
    if (auto it = kept.byProgId.find(progId); it != kept.byProgId.end()) {
      if (it->second.built.same(m.rq_.counters, Counters::All) && it->second.key == entryKey()) {
        slot = std::move(it->second.object);
        built = it->second.built;
      }
      kept.byProgId.erase(it);
    }
  }
  if (!slot) slot = m.gofuncCreateObject(progId, context);
  QObject* o = need(slot);
  m.rq_.entries.push_back({progId, &slot, built});
  const auto app = m.ctx_.application();
  const ViewerSession session = m.session();
  com::put(o, ModuleApp::ConnectionString, session.get(sv::ConnectionString));
  com::put(o, ModuleApp::AppConnectionString, app->text(u"ConnectionString"_s));
  com::put(o, ModuleApp::DatabasesConnectionString, app->text(u"DatabasesConnectionString"_s));
  com::put(o, ModuleApp::ApplicationsConnectionString, app->text(u"ApplicationsConnectionString"_s));
  com::put(o, ModuleApp::CurrentUser, qint32(session.get(sv::UserNo)));
  com::put(o, ModuleApp::CurrentUserId, session.get(sv::UserId));
  com::put(o, ModuleApp::CurrentUserName, session.get(sv::UserName));
  com::put(o, ModuleApp::DocumentPath, session.get(sv::Location) + u'/' + QLatin1String(schema::kDocumentsFolder));
  com::put(o, ModuleApp::LanguageId, qint16(session.get(sv::LanguageId)));
  com::put(o, ModuleApp::LogOperations, app->flag(u"LogOperations"_s));
  com::put(o, ModuleApp::SQLServer, session.get(sv::SQLServer));
  return o;
}

void EntryObjects::finishEntry(QObject* o, bool readViews) {
  com::put(o, ModuleApp::Viewer, true);
  // The first reading builds the module's list views, which the entry object then holds.
  if (readViews) com::get(o, ModuleApp::Views);
}

void EntryObjects::keepEntries() {
  if (m.rq_.entries.empty() || !m.session().get(sv::Online)) return;
  auto& kept = m.ctx_.com.attachment<KeptEntries>(u"TOVViewer.entries"_s, [] { return std::make_shared<KeptEntries>(); });
  const QString key = entryKey();
  for (EntryUse& u : m.rq_.entries)
    if (*u.slot && u.built.sound && keepable(u.progId)) kept.byProgId[u.progId] = {std::move(*u.slot), u.built, key};
  m.rq_.entries.clear();
}

void EntryObjects::forgetEntries() {
  m.ctx_.com.attachment<KeptEntries>(u"TOVViewer.entries"_s, [] { return std::make_shared<KeptEntries>(); }).byProgId.clear();
}

void EntryObjects::setupOnce(const std::unique_ptr<QObject>& slot, void (EntryObjects::*setup)()) {
  if (!slot) (this->*setup)();
}

void EntryObjects::SetupDocuments() {
  namespace Valid = members::TOVCDocument::ApplicationValid;
  QObject* o = setupEntry(goDocumentApplication, QStringLiteral("TOVCDocument.ApplicationValid"),
                          QStringLiteral("SetupDocuments"));
  const auto app = m.ctx_.application();
  com::put(o, Valid::NotifyWhenCommentAdded, app->flag(u"NotifyWhenCommentAdded"_s));
  com::put(o, Valid::MailSystem, std::uint8_t(app->number(u"MailSystem"_s)));
  com::put(o, Valid::ProfileName, app->text(u"ProfileName"_s));
  com::put(o, Valid::ProfilePassword, app->text(u"ProfilePassword"_s));
  com::put(o, Valid::IPAddress, app->text(u"IPAddress"_s));
  com::put(o, Valid::Port, qint32(app->number(u"Port"_s)));
  com::put(o, Valid::From, app->text(u"From"_s));
  com::put(o, Valid::SMTPUseSSL, app->flag(u"SMTPUseSSL"_s));
  com::put(o, Valid::SMTPAuthentication, app->flag(u"SMTPAuthentication"_s));
  com::put(o, Valid::SMTPUserName, app->text(u"SMTPUserName"_s));
  com::put(o, Valid::SMTPUserPassword, app->text(u"SMTPUserPassword"_s));
  EntryObjects::finishEntry(o, true);
}

void EntryObjects::SetupNews() {
  EntryObjects::finishEntry(setupEntry(goNewsApplication, QStringLiteral("TOVCNews.Application"), {}), true);
}

void EntryObjects::SetupDataAnalysis(std::int32_t& lFolder, std::int32_t& lSeqNumber) {
  QObject* o = setupEntry(goDataAnalysisApplication, QStringLiteral("TOVCDataAnalysis.Application"),
                          QStringLiteral("SetupDataAnalysis"));
  EntryObjects::finishEntry(o, false);
  QVariantList args{lFolder, lSeqNumber};
  com::call(o, members::TOVCDataAnalysis::Application::Views, args);
  lFolder = args.at(0).toInt();
  lSeqNumber = args.at(1).toInt();
}

void EntryObjects::SetupRoles() {
  EntryObjects::finishEntry(setupEntry(goRoleApplication, QStringLiteral("TOVCRole.Application"), {}), true);
}

void EntryObjects::SetupQualifications() {
  EntryObjects::finishEntry(setupEntry(goQualificationApplication, QStringLiteral("TOVCQualification.Application"), {}), true);
}

void EntryObjects::SetupRequirements() {
  EntryObjects::finishEntry(setupEntry(goRequirementApplication, QStringLiteral("TOVCRequirement.Application"), {}), true);
}

void EntryObjects::SetupWordlist() {
  EntryObjects::finishEntry(setupEntry(goWordlistApplication, QStringLiteral("TOVCWordlist.Application"), {}), true);
}

void EntryObjects::SetupUsers() {
  EntryObjects::finishEntry(setupEntry(goUserApplication, QStringLiteral("TOVCUser.Application"), {}), true);
}

void EntryObjects::SetupHandbooks() {
  QObject* o = setupEntry(goHandbookApplication, QStringLiteral("TOVCHandbookDocument.Application"), {});
  // The handbooks list the documents of the predefined view of valid documents.
  com::put(o, ModuleApp::CurrentView, com::call(o, members::TOVCHandbookDocument::Application::GetValidView));
  EntryObjects::finishEntry(o, true);
}

}  // namespace TOVViewer
