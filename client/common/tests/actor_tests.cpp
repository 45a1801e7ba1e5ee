// The acting user of a server call made on a client object: the session's user, whatever Id
// or number the call passes, in the stamps, the operation log and the read marks; a call that
// names another user is refused before anything is written. Both engines.
#include <gtest/gtest.h>

#include "client/common/testing/clienttest.h"
#include "client/common/tests/fixture.h"
#include "platform/com/registry.h"
#include "server/TOVSDocument/document.h"

namespace {

class ActingUser : public clienttest::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    if (IsSkipped() || !db().available()) return;
    addFolderQuery(QStringLiteral("Test_Roles"), QStringLiteral("TOVRole"));
    addView(5, userNumber(), 1, QStringLiteral("All"), QStringLiteral("Test_Roles"));
    app = com::createAs<TOVCFixture::Application>(QStringLiteral("TOVCFixture.Application"), session());
    app->Views();
    roles = std::make_unique<TOVCFixture::Roles>(session());
  }
  QVariant column(const QString& sql, std::int32_t n) const { return servertest::scalar(cs(), sql, {n}); }

  std::unique_ptr<TOVCFixture::Application> app;
  std::unique_ptr<TOVCFixture::Roles> roles;
};

TEST_P(ActingUser, StampsLogAndReadMarksNameTheSessionsUser) {
  const struct {
    std::int32_t user;
    const char* id;
    const char* name;
    int code;
  } cases[] = {
      {0, "TU", "Someone Else", 0},  // the session's Id in another case: the session's own name
      {0, "", "", 0},
      {0, "other", "Other", 1002},
      {userNumber() + 1, "", "", 1002},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto r = roles->add(QStringLiteral("R%1").arg(++i), QStringLiteral("Role"));
    const int before = servertest::count(cs(), QStringLiteral("TOVRole"));
    TOVSRole::Role server;
    EXPECT_EQ(servertest::codeOf([&] {
                server.Save(r.get(), c.user, QString::fromLatin1(c.id), QString::fromLatin1(c.name));
              }),
              c.code);
    if (c.code != 0) {
      EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVRole")), before);
      continue;
    }
    EXPECT_EQ(r->CreatedBy(), QStringLiteral("tu: Test User"));
    EXPECT_EQ(column(QStringLiteral("SELECT ModifiedBy FROM TOVRole WHERE SeqNumber = ?"), r->SeqNumber()).toString(),
              QStringLiteral("tu: Test User"));
    EXPECT_EQ(column(QStringLiteral("SELECT OperatedBy FROM TOVLog WHERE Object = ?"), r->SeqNumber()).toString(),
              QStringLiteral("tu - Test User"));
  }

  // A read mark made through the same client object is the session user's; another number is
  // refused and marks nothing.
  auto r = roles->add(QStringLiteral("M"), QStringLiteral("Marked"));
  r->Save();
  // The mark's log entry names the document's version and issue, which a role lacks.
  r->setProperty("Version", 1);
  r->setProperty("Issue", 1);
  TOVSDocument::Document documents;
  EXPECT_EQ(servertest::codeOf([&] { documents.MarkAsRead(r.get(), userNumber() + 1, QString(), QString(), false); }), 1002);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVDocumentUser")), 0);
  documents.MarkAsRead(r.get(), 0, QStringLiteral("other"), QStringLiteral("Other"), false);
  EXPECT_EQ(column(QStringLiteral("SELECT TOVUser FROM TOVDocumentUser WHERE Document = ?"), r->SeqNumber()).toInt(),
            userNumber());
}

SORVANI_INSTANTIATE_ENGINES(ActingUser);

}  // namespace
