// The members that the client classes give callers who reach them by name only, held by their
// exact names and arguments. (The member vocabulary itself is written from the meta-objects by
// the build, which is its check.)
#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaProperty>

#include "client/common/members/member.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/com/session.h"

namespace {

// Why the member cannot be reached as named; empty when it can.
std::string fault(const QObject& o, const members::Member& m) {
  const QMetaObject* mo = o.metaObject();
  const QByteArray name = m.text().toLatin1();
  if (m.arguments == members::kProperty)
    return mo->indexOfProperty(name.constData()) >= 0 ? std::string() : "no property";
  bool named = false;
  for (int i = 0; i < mo->methodCount(); ++i) {
    const QMetaMethod mm = mo->method(i);
    if (mm.name() != name || mm.access() != QMetaMethod::Public) continue;
    named = true;
    if (mm.parameterCount() != m.arguments) continue;
    // A late-bound call finds each parameter's type by its meta-type, or a reference
    // parameter's by the name of the type it refers to, which must be registered.
    for (int p = 0; p < mm.parameterCount(); ++p) {
      if (mm.parameterMetaType(p).isValid()) continue;
      QByteArray type = mm.parameterTypeName(p);
      if (type.endsWith('&')) type.chop(1);
      if (!type.startsWith("std::int") && !type.startsWith("std::uint") && !QMetaType::fromName(type).isValid())
        return "parameter " + std::to_string(p) + " of unknown type " + type.toStdString();
    }
    return {};
  }
  return named ? "no overload of " + std::to_string(m.arguments) + " arguments" : "no method";
}

// Members of the client classes that callers reach by name only: the relations editor's
// updates and views, the find window's searches, the document's checks and lists.
TEST(Members, ThePartsMembersAreReachableByName) {
  com::Session session;
  const struct {
    const char* progId;
    const char16_t* member;
    int arguments;
  } reachable[] = {
      {"TOVCRelationship.Relationship", u"UpdateApprovers", 3},
      {"TOVCRelationship.Relationship", u"UpdateFields", 3},
      {"TOVCRelationship.Relationship", u"UpdateRelations", 2},
      {"TOVCRelationship.Relationship", u"UpdateDocumentRelations", 16},
      {"TOVCRelationship.Relationship", u"UpdateHandbookUserRelations", 15},
      {"TOVCRelationship.Relationship", u"UpdateUserRelations", 2},
      {"TOVCRelationship.Relationship", u"ViewRelations", 1},
      {"TOVCRelationship.Relationship", u"ViewOthers", 1},
      {"TOVCRelationship.Relationship", u"ViewFolders", 1},
      {"TOVCRelationship.Relationships", u"Populate", 5},
      {"TOVCDocument.Document", u"IsValid", 0},
      {"TOVCDocument.Document", u"GetRecordset", 0},
      {"TOVCDocument.Document", u"SystemFieldExtensions", 1},
      {"TOVCDocument.Document", u"DocumentDocumentReferences", 1},
      {"TOVCDocument.Document", u"DocumentWordlistReferences", 1},
      {"TOVCDocument.Documents", u"Search", 5},
      {"TOVCDocument.ApplicationDraft", u"Search", 7},
      {"TOVCView.Views", u"Populate", 5},
      {"TOVCPermission.Permission", u"CurrentUser", members::kProperty},
      // The searches of the viewer's pages and the members that forms and scripts call.
      {"TOVCRole.Roles", u"Search", 5},
      {"TOVCQualification.Qualifications", u"Search", 5},
      {"TOVCHandbookDocument.HandbookDocuments", u"Search", 5},
      {"TOVCHandbookUser.HandbookUsers", u"Search", 5},
      {"TOVCDataAnalysis.Registrations", u"Search", 6},
      {"TOVCDocument.Document", u"AddFieldToTable", 2},
      {"TOVCDocument.Document", u"AddFieldToView", 4},
      {"TOVCDocument.Document", u"UpdateForm", 7},
      {"TOVCDocument.Document", u"AddDataToForm", 8},
      {"TOVCDocument.Document", u"SetNodeState", 6},
      {"TOVCLog.Logs", u"CopyRecord", 1},
  };
  for (const auto& r : reachable) {
    const std::unique_ptr<QObject> o = com::create(QString::fromLatin1(r.progId), session);
    const members::Member m{r.member, r.arguments};
    EXPECT_TRUE(com::has(o.get(), m, com::Match::Exact)) << r.progId << "." << m.text().toStdString();
    EXPECT_EQ(fault(*o, m), std::string()) << r.progId << "." << m.text().toStdString();
  }
  // A member that C++ cannot name as its class is: the user settings' UserSettings.
  const std::unique_ptr<QObject> settings = com::create(QStringLiteral("TOVCApplication.UserSettings"), session);
  EXPECT_TRUE(com::has(settings.get(), members::Member{u"UserSettings", 0}, com::Match::Exact));
  EXPECT_TRUE(com::has(settings.get(), u"usersettings"));
  EXPECT_FALSE(com::has(settings.get(), u"UserSetting"));
  // A write-only property would be invalid: the permission's user is written and read back.
  const std::unique_ptr<QObject> permission = com::create(QStringLiteral("TOVCPermission.Permission"), session);
  com::put(permission.get(), u"CurrentUser", 7);
  EXPECT_EQ(com::get(permission.get(), u"CurrentUser").toInt(), 7);
}

}  // namespace
