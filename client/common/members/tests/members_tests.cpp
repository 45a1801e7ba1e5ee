// Every ProgID that the components register, made in a session and held against the member
// header of its ProgID: each named member exists by its exact name with the arguments the
// header gives, and the members the Parts give the client classes are reachable by name.
#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QSet>

#include "client/common/members/all.h"
#include "client/common/members/template.h"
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
    if (m.arguments == members::kOwnArguments || mm.parameterCount() == m.arguments) return {};
  }
  return named ? "no overload of " + std::to_string(m.arguments) + " arguments" : "no method";
}

TEST(Members, EveryHeaderMemberExistsWithItsArguments) {
  com::Session session;
  for (const members::ProgIdMembers& p : members::kProgIds) {
    const QString progId = QString::fromLatin1(p.progId);
    ASSERT_TRUE(com::isRegistered(progId)) << p.progId;
    const std::unique_ptr<QObject> o = com::create(progId, session);
    for (const std::span<const members::Member> named : {p.shared, p.members})
      for (const members::Member& m : named) {
        const std::string why = fault(*o, m);
        EXPECT_TRUE(why.empty()) << p.progId << "." << m.text().toStdString() << ": " << why;
      }
  }
}

// A class header names only its own members (or its own form of one of its kind); those of its
// kind are named once, in the template.
TEST(Members, NoHeaderRepeatsTheMembersOfItsKind) {
  for (const members::ProgIdMembers& p : members::kProgIds)
    for (const members::Member& own : p.members)
      for (const members::Member& shared : p.shared)
        EXPECT_FALSE(own.text() == shared.text() && own.arguments == shared.arguments)
            << p.progId << "." << own.text().toStdString();
}

// The members that the programs call on whichever module's object they show, though a few
// classes lack them, are offered as named by most classes of their kind.
TEST(Members, WhatMostOfAKindOfferIsOfferedByMost) {
  com::Session session;
  const struct {
    std::span<const members::Member> kind;
    std::span<const members::Member> most;
  } kinds[] = {
      {members::entry::kAll, members::most::entry::kAll},
      {members::folder::kAll, members::most::folder::kAll},
      {members::collection::kAll, members::most::collection::kAll},
      {members::folders::kAll, members::most::folders::kAll},
      {members::application::kAll, members::most::application::kAll},
  };
  for (const auto& k : kinds)
    for (const members::Member& m : k.most) {
      int of = 0, offering = 0;
      for (const members::ProgIdMembers& p : members::kProgIds) {
        if (p.shared.data() != k.kind.data()) continue;
        ++of;
        const std::unique_ptr<QObject> o = com::create(QString::fromLatin1(p.progId), session);
        if (fault(*o, m).empty()) ++offering;
      }
      EXPECT_GT(offering * 2, of) << m.text().toStdString() << ": " << offering << " of " << of;
    }
}

// A bag's property has no ProgID: it is held against the item that a bag's Add returns.
TEST(Members, ThePropertyOfABagOffersItsMembers) {
  com::Session session;
  namespace Bag = members::TOVCProperty::TOVProperties;
  const std::unique_ptr<QObject> bag = com::create(QLatin1String(Bag::kProgId), session);
  QObject* item = com::toObject(com::call(bag.get(), Bag::Add, {QStringLiteral("Name"), 202}));
  ASSERT_NE(item, nullptr);
  for (const members::Member& m : members::TOVCProperty::TOVProperty::kAll)
    EXPECT_EQ(fault(*item, m), std::string()) << "TOVProperty." << m.text().toStdString();
}

// A ProgID without a header would leave its members unchecked.
TEST(Members, EveryRegisteredProgIdHasAHeader) {
  QSet<QString> named;
  for (const members::ProgIdMembers& p : members::kProgIds) named.insert(QString::fromLatin1(p.progId));
  for (const QString& progId : com::registeredClasses())
    if (progId.startsWith(QLatin1String("TOVC"))) {
      EXPECT_TRUE(named.contains(progId)) << progId.toStdString();
    }
}

// The members that programs call on any module's folder, collection or entry object.
TEST(Members, TheTemplateMembersAreOfferedByEveryClassOfTheirKind) {
  com::Session session;
  const struct {
    const char* suffix;
    std::vector<members::Member> shared;
  } kinds[] = {
      {".Folder", {members::folder::Folders, members::folder::Objects, members::folder::SeqNumber, members::folder::Name}},
      {".Folders", {members::folders::Count}},
      {".Application", {members::application::SQLServer}},
  };
  for (const auto& k : kinds)
    for (const members::ProgIdMembers& p : members::kProgIds) {
      if (!QString::fromLatin1(p.progId).endsWith(QLatin1String(k.suffix))) continue;
      const std::unique_ptr<QObject> o = com::create(QString::fromLatin1(p.progId), session);
      for (const members::Member& m : k.shared) EXPECT_EQ(fault(*o, m), std::string()) << p.progId << "." << m.text().toStdString();
    }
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
  };
  for (const auto& r : reachable) {
    const std::unique_ptr<QObject> o = com::create(QString::fromLatin1(r.progId), session);
    const members::Member m{r.member, r.arguments};
    EXPECT_TRUE(com::has(o.get(), m, com::Match::Exact)) << r.progId << "." << m.text().toStdString();
    EXPECT_EQ(fault(*o, m), std::string()) << r.progId << "." << m.text().toStdString();
  }
  // A write-only property would be invalid: the permission's user is written and read back.
  const std::unique_ptr<QObject> permission = com::create(QStringLiteral("TOVCPermission.Permission"), session);
  com::put(permission.get(), u"CurrentUser", 7);
  EXPECT_EQ(com::get(permission.get(), u"CurrentUser").toInt(), 7);
}

}  // namespace
