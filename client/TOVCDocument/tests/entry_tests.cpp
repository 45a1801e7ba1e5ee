// The four module entry objects: their modules and views, and the log-in values they share
// within a session and never across sessions.
#include <gtest/gtest.h>

#include "client/TOVCDocument/tests/docfixture.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

namespace {

using doctest::DocumentTest;

// Creates the entry objects by their ProgId and reads them through late-bound calls, much as a
// script would. The fixture supplies the session, the log-on values and the draft entry object, so
// a test writes through one object and reads through another of the same or a second session.
class Entry : public DocumentTest {};

TEST_P(Entry, EachModuleByProgIdListsItsOwnViews) {
  const struct {
    const char* progId;
    int module;
    int views;
  } cases[] = {{"TOVCDocument.ApplicationDraft", 17, 1},
               {"TOVCDocument.ApplicationApproved", 19, 0},
               {"TOVCDocument.ApplicationHistoric", 20, 0},
               {"TOVCDocument.ApplicationValid", 21, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progId);
    auto app = entry(QString::fromLatin1(c.progId));
    EXPECT_EQ(com::toLong(com::get(app.get(), u"ProgramFolder")), c.module);
    QObject* views = com::toObject(com::get(app.get(), u"Views"));
    EXPECT_EQ(com::toLong(com::get(views, u"Count")), c.views);
    EXPECT_EQ(com::textOf(com::get(app.get(), u"Version")), QStringLiteral("1.0"));
  }
}

// The name is put as connectionstring and read back as ConnectionString, so late-bound names match
// whatever their case.
TEST_P(Entry, ValuesAreSharedWithinTheSessionOnly) {
  auto valid = com::createAs<TOVCDocument::ApplicationValid>(QStringLiteral("TOVCDocument.ApplicationValid"), session());
  com::put(draft.get(), u"connectionstring", QStringLiteral("Driver=none"));
  com::put(draft.get(), u"AdvancedApproval", true);
  EXPECT_EQ(valid->ConnectionString(), QStringLiteral("Driver=none"));
  EXPECT_TRUE(valid->AdvancedApproval());

  // The second session gets the same log-on values, so a difference can come only from what was
  // put after log-on.
  com::Session other;
  other.setAll(logon());
  auto elsewhere = com::createAs<TOVCDocument::ApplicationValid>(QStringLiteral("TOVCDocument.ApplicationValid"), other);
  EXPECT_EQ(elsewhere->ConnectionString(), cs());
  EXPECT_FALSE(elsewhere->AdvancedApproval());
}

// Reading the property gives empty text, while the settings object inside still holds the value
// for sending mail.
TEST_P(Entry, PasswordsAreTakenButNeverHandedOut) {
  com::put(draft.get(), u"SMTPUserPassword", QStringLiteral("s3cret"));
  com::put(draft.get(), u"ProfilePassword", QStringLiteral("pr0file"));
  EXPECT_EQ(com::textOf(com::get(draft.get(), u"SMTPUserPassword")), QString());
  EXPECT_EQ(draft->settings().mail().smtpUserPassword, QStringLiteral("s3cret"));
  EXPECT_EQ(draft->settings().mail().profilePassword, QStringLiteral("pr0file"));
}

// With a second view registered for module 21, the count is 1 normally and 2 for required reading.
// Each pass creates a new object, so no list carries over.
TEST_P(Entry, TheValidModuleListsItsFirstViewUnlessItServesRequiredReading) {
  addParmView(21, 2, QStringLiteral("View_HandbookValidDoc"), QStringLiteral("UserNumber"), QString());
  for (const bool required : {false, true}) {
    auto valid = com::createAs<TOVCDocument::ApplicationValid>(QStringLiteral("TOVCDocument.ApplicationValid"), session());
    valid->setRequiredReading(required);
    EXPECT_EQ(valid->Views().Count(), required ? 2 : 1) << required;
  }
}

TEST_P(Entry, AMemberOfAnotherModuleIsNotThere) {
  auto approved = entry(QStringLiteral("TOVCDocument.ApplicationApproved"));
  EXPECT_EQ(servertest::codeOf([&] { com::put(approved.get(), u"AdvancedApproval", true); }), 438);
  EXPECT_FALSE(com::has(approved.get(), u"VersionInfo"));
}

SORVANI_INSTANTIATE_ENGINES(Entry);

}  // namespace
