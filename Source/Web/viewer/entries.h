// The entry objects of a request's set-up: each made afresh or taken back from those the web
// session kept, given the session's log-in values, and kept again when the request ends.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

namespace TOVViewer {

class TOVMain;

class EntryObjects {
 public:
  explicit EntryObjects(TOVMain& main) : m(main) {}
  // The entry object of the ProgID in `slot`, given the log-in values up to SQLServer.
  QObject* setupEntry(std::unique_ptr<QObject>& slot, const QString& progId, const QString& context);
  static void finishEntry(QObject* o, bool readViews);
  // The request's entry objects back to the web session's kept ones.
  void keepEntries();
  void forgetEntries();

  // Each creates its module's entry object afresh on this request's session, hands it the
  // session's log-in values and the site's settings and keeps it for the rest of the request,
  // replacing the one made before.
  void SetupDocuments();
  void SetupNews();
  void SetupDataAnalysis(std::int32_t& lFolder, std::int32_t& lSeqNumber);
  void SetupRoles();
  void SetupQualifications();
  void SetupRequirements();
  void SetupWordlist();
  void SetupUsers();
  void SetupHandbooks();
  // The set-up, unless this request made its entry object already.
  void setupOnce(const std::unique_ptr<QObject>& slot, void (EntryObjects::*setup)());

  // The entry objects the set-up made in this request (empty until then).
  std::unique_ptr<QObject> goDocumentApplication;
  std::unique_ptr<QObject> goNewsApplication;
  std::unique_ptr<QObject> goDataAnalysisApplication;
  std::unique_ptr<QObject> goRoleApplication;
  std::unique_ptr<QObject> goQualificationApplication;
  std::unique_ptr<QObject> goRequirementApplication;
  std::unique_ptr<QObject> goWordlistApplication;
  std::unique_ptr<QObject> goUserApplication;
  std::unique_ptr<QObject> goHandbookApplication;

 private:
  QString entryKey() const;

  TOVMain& m;
};

}  // namespace TOVViewer
