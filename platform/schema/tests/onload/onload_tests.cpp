// A program that only links the schema library, calls nothing of it and installs nothing, still
// runs stored queries through the named-query registry: the library installs the resolver when
// it is loaded. This program must stay free of calls into platform/schema for that to show.
#include <gtest/gtest.h>

#include "platform/ado/command.h"
#include "platform/ado/connection.h"
#include "platform/ado/errors.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/testing/fixtures.h"

namespace {

class OnLoad : public fixture::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    // Just enough of the applications table for its stored query, made without the schema library.
    ado::Connection c(connectionString());
    c.Execute(QStringLiteral("CREATE TABLE TOVApplication (SeqNumber INTEGER, Name VARCHAR(50))"));
    c.Execute(QStringLiteral("INSERT INTO TOVApplication (SeqNumber, Name) VALUES (7, 'Sorvani'), (8, 'Other')"));
  }
  ado::Command storedQuery(const QString& name) const {
    ado::Command cmd;
    cmd.setActiveConnection(connectionString());
    cmd.setCommandType(ado::adCmdStoredProc);
    cmd.setCommandText(name);
    return cmd;
  }
};

TEST_P(OnLoad, StoredQueriesResolveThroughTheRegistryWithoutAnInstallCall) {
  // The registry's text: the name is matched without regard to case or trailing blanks, which
  // a plain "SELECT * FROM View_ApplicationInfo" (there is no such table or view) could not do.
  ado::Command cmd = storedQuery(QStringLiteral("View_ApplicationInfo"));
  cmd.appendParameter(QStringLiteral("APPNAME"), ado::adChar, ado::adParamInput, 50, QStringLiteral("sorvani  "));
  ado::Recordset rs;
  rs.Open(cmd);
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.value(QStringLiteral("SeqNumber")).toInt(), 7);

  // A name the registry does not know is refused, never read as the table of that name.
  try {
    storedQuery(QStringLiteral("TOVApplication")).Execute();
    FAIL() << "a table name ran as a stored query";
  } catch (const com::Error& e) {
    EXPECT_TRUE(ado::err::is(e, ado::err::ItemNotFound)) << e.description().toStdString();
  }
}

SORVANI_INSTANTIATE_ENGINES(OnLoad);

}  // namespace
