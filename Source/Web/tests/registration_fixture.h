// The registration folders of the web viewer's tests, added to the data database of an
// installation's configuration (configuredData): the folder "Incidents" below the registrations' root with a valid three-step
// incident form (its file in the documents folder) and its data structure, whose approval made
// the data table and its views through the document component as the desktop does; users on
// the steps (carol on 1, arne on 2, Admin on 3) and otto on none, all in the group "Quality
// staff" that may read the registrations; and the rows of several workflows in every state. A
// second folder "Audits" has a form, a data structure and rows of its own.
#pragma once

#include <QList>
#include <QString>
#include <map>
#include <vector>

#include "Source/Web/tests/configured_data.h"

namespace ado {
class Connection;
}
namespace com {
class Session;
}

namespace webtest {

struct RegistrationFixture {
  int folder = 0, form = 0, structure = 0;                // Incidents
  int auditFolder = 0, auditForm = 0, auditStructure = 0;  // Audits
  // Machines, a folder of dynamic registrations (carol on its one step): two approved rows of one
  // chain (JXDynamicParent 100), the newer last.
  int dynamicFolder = 0, dynamicForm = 0, dynamicStructure = 0;
  std::vector<int> dynamicRows;
  int carol = 0, arne = 0, otto = 0;                      // Admin is 1
  QString table, auditTable;
  // The rows of Incidents by name:
  //   "awaiting"   carol's, at step 2, awaiting arne
  //   "approved"   carol's, approved by arne, at step 3 awaiting Admin ("approvedStep2" the row before)
  //   "closed"     carol's, closed; its title is markup ("\"><script>alert(1)</script>")
  //   "rejected"   carol's, rejected by arne at step 2, carol responsible for its rework
  //   "draft"      carol's draft;  "adminDraft" Admin's draft
  std::map<QString, int> rows;
  int auditRow = 0;
};

// The password of each fixture user is the user's id followed by "-pw".
RegistrationFixture addRegistrationFolders(const QString& prefix);

// The pieces of these folders, for fixtures of their own.
struct FixtureField {
  const char* name;
  const char* caption;
  int type;  // 1 text, 2 whole number, 3 decimal, 4 date, 5 list, 6 yes/no
  bool memo;
  bool shown;
  bool upload = false;            // a file field (its column and the "ORG" column)
  const char* extends = nullptr;  // the system field it extends
};
struct FixtureFolder {
  int folder = 0, form = 0, structure = 0;
  QString table;
};
// A registration folder below the registrations' root with its valid form (its file written
// into documentsFolder) and the data structure of the fields, approved through the document
// component as the desktop does, which makes the data table; folderType 2: dynamic.
FixtureFolder makeRegistrationFolder(ado::Connection& c, com::Session& session, const QString& documentsFolder,
                                     const QString& name, const QString& description, const QString& file,
                                     const QByteArray& markup, const std::vector<FixtureField>& fields, int folderType = 1);
// A workflow step of the form and its users; each step's mail texts name the user and the link.
void addWorkflowStep(ado::Connection& c, int form, int number, const QString& name, bool showClosed, const QList<int>& users,
                     const QString& approveText = {}, const QString& rejectText = {});
// A user of the group, with the password id + "-pw" and the address id@example.org.
int addFixtureUser(ado::Connection& c, const QString& id, const QString& name, int group);
// A user group that may read the registrations (and the news).
int addReaderGroup(ado::Connection& c, const QString& name);
// The component values of Admin on the data database, for the fixture's component calls.
void adminSession(com::Session& session, const QString& prefix, const QString& data, const QString& dataFolder);

}  // namespace webtest
