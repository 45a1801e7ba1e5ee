// The component's frame: every class is created by its ProgID; its members are reached as typed
// C++ only (server/common/clientobject.h says why).
#include <gtest/gtest.h>

#include "platform/com/registry.h"
#include "server/TOVSDocument/document.h"

namespace {

TEST(Frame, EveryClassHasItsProgId) {
  com::Session session;
  for (const char* cls : {"Document", "Documents", "Folder", "Folders", "Comment", "Comments", "Action", "Actions",
                          "Approval", "Approvals", "WorkflowStep", "WorkflowSteps", "Application"}) {
    const QString progId = QStringLiteral("TOVSDocument.") + QLatin1String(cls);
    auto o = com::create(progId, session);
    ASSERT_NE(o, nullptr) << cls;
    EXPECT_EQ(QString::fromLatin1(o->metaObject()->className()), QStringLiteral("TOVSDocument::") + QLatin1String(cls));
  }
}

}  // namespace
