// The fixture of a document's own rows: document v2i2 with two approvers (the test user, and
// another user who reviews through a group), two comments, an action with two repetitions, three
// workflow steps of the form, and an administrator through an Admin group.
#pragma once

#include "client/TOVCDocument/childlists.h"
#include "client/TOVCDocument/tests/docfixture.h"

namespace doctest {

class RowsTest : public DocumentTest {
 protected:
  void SetUp() override;

  // The session acts as that user from now on.
  void actAs(std::int32_t user, const QString& id, const QString& name);
  void actAsAdmin() { actAs(admin, QStringLiteral("ad"), QStringLiteral("Admin User")); }
  void actAsOther() { actAs(otherUser, QStringLiteral("ou"), QStringLiteral("Other User")); }
  // Every statement `what` (DELETE, UPDATE) on `table` fails inside the server's transaction
  // from now on.
  void refuse(const QString& table, const char* what);

  std::int32_t admin = 0;
  std::int32_t ownRow = 0, otherRow = 0;  // the approvers of v2i2
  std::int32_t ownComment = 0, otherComment = 0;
  std::int32_t action = 0;
  std::unique_ptr<TOVCDocument::Document> doc;
};

}  // namespace doctest
