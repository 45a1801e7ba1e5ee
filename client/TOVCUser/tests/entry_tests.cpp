// The entry object on both engines: the log-on checks and their errors, the session's log-in
// values, the counts, the searches and the look-ups of single users.
#include <gtest/gtest.h>

#include "client/TOVCUser/logon.h"
#include "client/TOVCUser/user.h"
#include "client/TOVCUser/tests/userfixture.h"
#include "platform/com/dispatch.h"

namespace {

using usertest::UserTest;

// Drives the entry object against a real database, partly by direct C++ calls and partly by name
// through com::call, as late-bound callers do. The fixture supplies app, its session and the users
// ann, bob, carl and dora. Log-on tests go through logOn, which turns a raised error into its
// number and keeps the text in lastText. Because log-in values live in the session, tests plant
// marker values first and then check what a call changed or left alone.
class Entry : public UserTest {
 protected:
  // The number of the error AuthenticateUser raises, 0 when it passes.
  std::int32_t logOn(const QString& id, const QString& password) {
    try {
      com::call(app.get(), u"AuthenticateUser", {id, password});
    } catch (const com::Error& e) {
      // The text is written on failure alone, so after a log-on that passes it still holds the
      // message of an earlier one.
      lastText = e.description();
      return e.number();
    }
    return 0;
  }
  QString lastText;
};

// The table also fixes which check wins: carl gets 1028 with the right and with the wrong
// password, so a missing group outranks a bad password. Both the password and the Id are compared
// by exact letter case.
TEST_P(Entry, LogOnByIdAndPassword) {
  struct Case {
    const char* what;
    QString id, password;
    std::int32_t code;  // 0: logged on
  };
  const Case cases[] = {
      {"right password", "ann", "Secret", 0},
      {"wrong letter case", "ann", "secret", 1027},
      {"empty password, none stored", "bob", "", 0},
      {"empty password, one stored", "ann", "", 1027},
      {"a password where none is stored", "bob", "x", 1027},
      {"right password, in no group", "carl", "c", 1028},
      {"wrong password, in no group", "carl", "x", 1028},
      {"former employee", "dora", "d", 1026},
      {"no such user", "nobody", "", 1028},
      {"the Id in another letter case", "ANN", "Secret", 1028},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Markers that no stored user has are planted anew for each case; otherwise the identity left
    // by an earlier success could hide a refusal that wrote to the session.
    app->setCurrentUser(-1);
    app->setCurrentUserId(QStringLiteral("before"));
    const std::int32_t n = logOn(c.id, c.password);
    EXPECT_EQ(app->ToString(), c.id);  // the id tried, success or not
    if (c.code == 0) {
      EXPECT_EQ(n, 0) << lastText.toStdString();
      EXPECT_EQ(app->CurrentUserId(), c.id);
      // The fixture names its users by Id plus " Name", so ann's is "ann Name".
      EXPECT_EQ(app->CurrentUserName(), c.id + QStringLiteral(" Name"));
      EXPECT_GT(app->CurrentUser(), 0);
      continue;
    }
    // For a wrong password this is -2147221504 + 1027 = -2147220477.
    EXPECT_EQ(n, com::vbObjectError + c.code);
    EXPECT_EQ(app->CurrentUser(), -1);  // a refusal sets no identity, the former employee's neither
    EXPECT_EQ(app->CurrentUserId(), QStringLiteral("before"));
  }
  // The loop compares numbers only, so two refusals are repeated here for their texts.
  logOn(QStringLiteral("dora"), QStringLiteral("d"));
  EXPECT_EQ(lastText, QStringLiteral("Only employees have access to Sorvani"));
  logOn(QStringLiteral("ann"), QStringLiteral("x"));
  EXPECT_TRUE(lastText.startsWith(QStringLiteral("Incorrect password. Letters in passwords")));
  // Each refusal left an operation-log row naming the id tried.
  EXPECT_GT(servertest::scalar(cs(), QStringLiteral("SELECT COUNT(*) FROM TOVLog WHERE Operation = 25")).toInt(), 0);
}

// The account must come with its domain or realm: "ann" and "bob" alone match nobody, and neither
// does the right name under another domain. Letter case does not count, unlike in the log-on by
// Id.
TEST_P(Entry, LogOnByTheWholeNetworkAccount) {
  struct Case {
    QString account;
    std::int32_t user;  // 0: no match
  };
  const Case cases[] = {{"CORP\\ann", ann},   {"corp\\ANN", ann}, {"ann", 0},
                        {"OTHER\\ann", 0},    {"bob@CORP.EXAMPLE", bob}, {"bob", 0},
                        {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account.toStdString());
    app->setCurrentUser(-1);
    EXPECT_EQ(com::call(app.get(), u"UserExists", {c.account}).toBool(), c.user != 0);
    // An account without a match leaves the -1 planted above, so a False answer sets no user.
    EXPECT_EQ(app->CurrentUser(), c.user == 0 ? -1 : c.user);
  }
}

// Calls logOnError directly, one row for each way through it, since most of these numbers are hard
// to provoke from a live database.
TEST_P(Entry, LogOnErrorsKeepTheNumbersTheDesktopTellsApartAndTheRealDescription) {
  struct Case {
    const char* what;
    std::int32_t incoming;
    std::int32_t number;
    QString text;  // empty: the incoming description
  };
  const std::int32_t base = com::vbObjectError;
  // Only the first row expects a text of its own, because a business code with a table text is the
  // one case that replaces the description. 3631 and 91 are merely shifted by the base, while base
  // + 3661 lies in the business range but has no text and so becomes 326.
  const Case cases[] = {
      {"a business code", base + 1005, base + 1005, "The Object was deleted since you edited it! Your changes will not be saved."},
      {"a database number", 3631, base + 3631, ""},
      {"a run-time error", 91, base + 91, ""},
      {"a COM failure", static_cast<std::int32_t>(0x80004005u), com::vb::Overflow, ""},
      {"a code without a text", base + 3661, 326, ""},
      {"a number above the range", 300000, com::vb::Overflow, ""},
  };
  const client::ClientValues v = app->values();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const com::Error e = TOVCUser::logOnError(v, com::Error(c.incoming, QStringLiteral("the real fault")));
    EXPECT_EQ(e.number(), c.number);
    EXPECT_EQ(e.description(), c.text.isEmpty() ? QStringLiteral("the real fault") : c.text);
  }
}

TEST_P(Entry, ADatabaseThatCannotBeReachedIsErrorSixWithItsReason) {
  // The directory does not exist, so the SQLite file cannot be opened, whichever engine the test
  // was started for.
  app->setConnectionString(fixture::sqliteConnectionString(db().dir().file(QStringLiteral("no/such/dir/x.db"))));
  EXPECT_EQ(logOn(QStringLiteral("ann"), QStringLiteral("Secret")), com::vb::Overflow);
  EXPECT_FALSE(lastText.isEmpty());
  // The text must be the database's own reason and not the stock wording of error 6.
  EXPECT_NE(lastText, com::runtimeDescription(com::vb::Overflow));
}

// Walks the text look-up through several language offsets and checks after the look-ups that the
// session's language is still the one that was set.
TEST_P(Entry, ErrorTextsInTheSessionsLanguageWhichNoTextChanges) {
  const client::ClientValues v = app->values();
  v.setLanguageId(10000);
  const QString estonian = TOVCUser::logOnError(v, com::Error::object(1004, {})).description();
  EXPECT_FALSE(estonian.isEmpty());
  EXPECT_NE(estonian, QStringLiteral("One or more fields are required and must be filled out"));
  // A code the table has no text for: 326 at log-on, passed on unchanged elsewhere.
  EXPECT_EQ(TOVCUser::logOnError(v, com::Error::object(1103, QStringLiteral("x"))).number(), 326);
  // The same code without a text keeps its number under the save rule, where the log-on rule gives
  // 326.
  EXPECT_EQ(client::translate(v, client::rules::save(), com::Error::object(1103, {})).number(),
            com::vbObjectError + 1103);
  EXPECT_EQ(v.languageId(), 10000);
  // A language offset without texts reads English for each text.
  v.setLanguageId(7000);
  // The English text comes back although 7000 is still set, so the fallback works for the single
  // look-up and does not switch the session.
  EXPECT_EQ(TOVCUser::logOnError(v, com::Error::object(1001, {})).description(), QStringLiteral("Internal error"));
  EXPECT_EQ(v.languageId(), 7000);
  // The save rule of the template: the same texts, the database numbers mapped.
  v.setLanguageId(5000);
  // The two rules part here: saving maps 3631 to base + 1008, and log-on would give base + 3631.
  EXPECT_EQ(client::translate(v, client::rules::save(), com::Error(3631, {})).number(), com::vbObjectError + 1008);
  // A run-time error such as 91 passes the save rule unshifted; log-on would add the base.
  EXPECT_EQ(client::translate(v, client::rules::save(), com::Error(91, QStringLiteral("x"))).number(), 91);
}

// Two sessions start from the same log-in values, then one is changed, so a value held globally
// would show up in the other.
TEST_P(Entry, LogInValuesBelongToTheSession) {
  com::Session other;
  other.setAll(logon());
  auto theirs = com::createAs<TOVCUser::Application>(QStringLiteral("TOVCUser.Application"), other);

  app->setCurrentUser(ann);
  app->setConnectionString(QStringLiteral("mine"));
  app->setLanguageId(10000);
  // The other session still shows the fixture's user, connection and language after all three were
  // changed in this one.
  EXPECT_EQ(theirs->CurrentUser(), userNumber());
  EXPECT_EQ(theirs->ConnectionString(), cs());
  EXPECT_EQ(theirs->LanguageId(), 5000);

  // Within one session every object sees one value, whichever object let it.
  auto second = com::create(QStringLiteral("TOVCUser.Application"), session());
  EXPECT_EQ(com::get(second.get(), u"CurrentUser").toInt(), ann);
  auto folder = com::create(QStringLiteral("TOVCUser.Folder"), session());
  // The connection string is written through a folder and read back through the entry object; it
  // also replaces "mine" with a working one.
  com::put(folder.get(), u"ConnectionString", cs());
  EXPECT_EQ(app->ConnectionString(), cs());
  EXPECT_NE(theirs->ConnectionString(), QStringLiteral("mine"));
}

// Separates what belongs to the session from what belongs to the object. Viewer and CurrentDBName
// are shared, so making the second object turns Viewer off for the first one as well; CurrentView
// is kept by each object, 1 in the new one and still 3 in the old.
TEST_P(Entry, ANewEntryObjectStartsOnViewOneWithViewerOff) {
  app->setViewer(true);
  app->setCurrentView(3);
  app->setCurrentDBName(QStringLiteral("Standard"));
  auto second = com::createAs<TOVCUser::Application>(QStringLiteral("TOVCUser.Application"), session());
  EXPECT_FALSE(app->Viewer());
  EXPECT_EQ(second->CurrentView(), 1);
  EXPECT_EQ(app->CurrentView(), 3);
  EXPECT_EQ(second->CurrentDBName(), QStringLiteral("Standard"));
  EXPECT_EQ(com::get(second.get(), u"ObjectId").toInt(), 50);
  EXPECT_EQ(com::get(second.get(), u"ProgramFolder").toInt(), 2);
  EXPECT_EQ(com::get(second.get(), u"Version").toString(), QStringLiteral("1.0"));
}

TEST_P(Entry, CountsAndLookUps) {
  const std::int32_t all = app->GetNumberOfUsers();
  EXPECT_EQ(all, 6);  // user 1, the fixture's user, ann, bob, carl, dora
  EXPECT_EQ(app->GetNumberOfFormerEmployees(), 1);
  // Employees and former employees must add up to all users, here 5 + 1 = 6, so nobody is counted
  // twice or left out.
  EXPECT_EQ(app->GetNumberOfEmployees() + app->GetNumberOfFormerEmployees(), all);
  EXPECT_EQ(app->GetUserNameAndId(ann), QStringLiteral("ann - ann Name"));
  // No user has the number 99999; the answer is an empty text and not an error.
  EXPECT_EQ(app->GetUserNameAndId(99999), QString());
  EXPECT_EQ(app->FindUserByIdAndName(QStringLiteral("ann"), QStringLiteral("ann Name")).RecordCount(), 1);
  // Id and Name must both belong to the same user, so ann's Id with bob's name finds nothing.
  EXPECT_EQ(app->FindUserByIdAndName(QStringLiteral("ann"), QStringLiteral("bob Name")).RecordCount(), 0);

  ado::Recordset everyone = app->GetAllUsers();
  EXPECT_EQ(everyone.RecordCount(), all);
  // The column is present in the recordset but must be empty in every row.
  for (; !everyone.Eof(); everyone.MoveNext())
    EXPECT_TRUE(com::textOf(everyone.value(QStringLiteral("PassWord"))).isEmpty());
}

TEST_P(Entry, FindUserReadsItsOwnSchemaAndNeverTheHash) {
  // The shared session may already hold the user schema from other calls, so a new one is needed
  // to show that findUser loads it itself.
  com::Session fresh;  // no Views read in this session
  fresh.setAll(logon());
  auto entry = com::createAs<TOVCUser::Application>(QStringLiteral("TOVCUser.Application"), fresh);
  auto u = entry->findUser(ann);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->Id(), QStringLiteral("ann"));
  // A loaded property has its stored value as BeforeValue too, so a user fresh from the database
  // counts as unedited.
  EXPECT_EQ(u->TOVProperties().Item(QStringLiteral("Id"))->BeforeValue().toString(), QStringLiteral("ann"));
  EXPECT_TRUE(com::textOf(u->TOVProperties().Item(QStringLiteral("PassWord"))->Value()).isEmpty());
  EXPECT_TRUE(u->PassWord().isEmpty());
  EXPECT_EQ(entry->findUser(99999), nullptr);
  QObject* late = com::toObject(com::call(entry.get(), u"FindUser", {bob}));
  ASSERT_NE(late, nullptr);
  // The late-bound form hands out a bare pointer, and the parent is what keeps it owned.
  EXPECT_EQ(late->parent(), entry.get());
  EXPECT_EQ(com::get(late, u"ToString").toString(), QStringLiteral("bob - bob Name"));
  try {
    // The argument must convert to a 32-bit number before FindUser runs, so text that is no number
    // stops with a type mismatch.
    com::call(entry.get(), u"FindUser", {QStringLiteral("7; DROP TABLE TOVUser")});
    ADD_FAILURE() << "a user number that is no number was taken";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vb::TypeMismatch);
  }
}

TEST_P(Entry, SearchTakesTheDateLimitAsTypedDatesOnly) {
  ado::Recordset found = app->Search(QStringLiteral("ann"), QString());
  ASSERT_EQ(found.RecordCount(), 1);
  EXPECT_EQ(com::textOf(found.value(QStringLiteral("FolderName"))), QStringLiteral("Production"));
  EXPECT_TRUE(com::textOf(found.value(QStringLiteral("PassWord"))).isEmpty());

  // The two limits enclose ann's Modified date: on or after 2022-12-01 finds her, on or after
  // 2024-01-01 does not. They also cover both ways of writing a date, in quotes and between #
  // signs.
  EXPECT_EQ(app->Search(QStringLiteral("ann"), QStringLiteral(" AND (Modified >= '2022-12-01')")).RecordCount(), 1);
  EXPECT_EQ(app->Search(QStringLiteral("ann"), QStringLiteral(" AND (Modified >= #2024-01-01#)")).RecordCount(), 0);
  // One clause has text after a valid limit, one has no limit at all and one names another column;
  // each must raise 5.
  for (const char* bad : {" AND (Modified >= '2022-12-01'); DELETE FROM TOVUser", " OR 1=1",
                          " AND (Name >= '2022-12-01')"}) {
    SCOPED_TRACE(bad);
    try {
      app->Search(QStringLiteral("ann"), QString::fromLatin1(bad));
      ADD_FAILURE() << "accepted";
    } catch (const com::Error& e) {
      EXPECT_EQ(e.number(), com::vb::InvalidProcedureCall);
    }
  }
  // Six users are still there, so the DELETE in the first clause did not run.
  EXPECT_EQ(app->GetNumberOfUsers(), 6);
  // The relation search looks only in the stamps.
  servertest::scalar(cs(), QStringLiteral("UPDATE TOVUser SET CreatedBy = 'ann: ann Name' WHERE SeqNumber = ?"), {bob});
  // The last True asks for the relation search. Only bob's row is found, whose CreatedBy was just
  // set to name ann; her own row does not match by its Id or Name.
  ado::Recordset made = app->Search(QStringLiteral("ann"), QString(), true, true, true);
  ASSERT_EQ(made.RecordCount(), 1);
  EXPECT_EQ(com::longOf(made.value(QStringLiteral("SeqNumber"))), bob);
}

// TEST_P bodies run only for parameters that are instantiated, so without this line none of the
// tests above would run.
SORVANI_INSTANTIATE_ENGINES(Entry);

}  // namespace
