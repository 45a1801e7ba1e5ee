// The user folders on both engines: names apart from the siblings, paths, saves and their
// refusals, deletes that retire the users in the folder, and the bare folder as the root.
#include <gtest/gtest.h>

#include "client/TOVCUser/folder.h"
#include "client/TOVCUser/tests/userfixture.h"
#include "platform/com/dispatch.h"

namespace {

using TOVCUser::Folder;
using TOVCUser::Folders;

// Each test starts from rows the base SetUp has written and reaches folders through a new
// collection, so an assertion sees what the database holds and not what an earlier object
// remembers. A failing call goes through errorOf, which returns the error's number and leaves its
// description in text for the next line to check.
class UserFolders : public usertest::UserTest {
 protected:
  std::unique_ptr<Folder> found(std::int32_t n) { return Folders(session()).findFolder(n); }
  static std::int32_t errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const com::Error& e) {
      // Written only when f raises: after a call that passes, text still holds the description of
      // the error before it.
      text = e.description();
      return e.number();
    }
    return 0;
  }
  static inline QString text;
};

TEST_P(UserFolders, NewFoldersAreNamedApartFromTheirSiblings) {
  Folders top(session());
  struct Case {
    QStringList siblings;
    QString expected;
  };
  // A free base name is taken even when a numbered one exists, otherwise the lowest free number
  // from 2 up. The last case lists the siblings in text order, where (10) comes before (2) and (9)
  // is last; counting on from that last one would give (10), which is taken.
  const Case cases[] = {
      {{}, "New folder"},
      {{"New folder", "New folder(2)"}, "New folder(3)"},
      {{"New folder(2)"}, "New folder"},
      {{"new folder"}, "New folder(2)"},  // the databases compare names without regard to case
      {{"New folder", "New folder(10)", "New folder(2)", "New folder(3)", "New folder(4)", "New folder(5)",
        "New folder(6)", "New folder(7)", "New folder(8)", "New folder(9)"},
       "New folder(11)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    exec(cs(), QStringLiteral("DELETE FROM TOVUserFolder WHERE Folder = ?"), {line1});
    for (const QString& s : c.siblings) folder(s, line1);
    Folders in(session());
    in.setFolder(line1);
    EXPECT_EQ(in.GetNewFolderName(QStringLiteral("New folder")), c.expected);
    // Add is given the plain base name and has to arrive at the same free name by itself. Asking
    // GetNewFolderName just before reserves nothing.
    QObject* made = com::toObject(com::call(&in, u"Add", {QStringLiteral("New folder")}));
    EXPECT_EQ(com::get(made, u"Name").toString(), c.expected);
    EXPECT_EQ(com::get(made, u"SeqNumber").toInt(), 0);
    EXPECT_EQ(com::get(made, u"Folder").toInt(), line1);
    // The new folder belongs to the caller and is not a member of the collection it came from.
    EXPECT_EQ(in.Count(), 0);
  }
}

TEST_P(UserFolders, PathsSavesAndRefusals) {
  auto f = found(line1);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->FolderPath(), QStringLiteral("Staff > Production > Line 1"));
  EXPECT_EQ(found(staff)->FolderPath(), QStringLiteral("Staff"));
  Folders top(session());
  QString name = QStringLiteral("Fresh");
  auto fresh = top.add(name);
  EXPECT_EQ(fresh->FolderPath(), QString());

  fresh->setName(QString());
  EXPECT_EQ(errorOf([&] { fresh->Save(); }), com::vbObjectError + 1002);
  EXPECT_EQ(text, QStringLiteral("Invalid value"));
  fresh->setName(QStringLiteral(" "));
  EXPECT_EQ(errorOf([&] { fresh->Save(); }), 0);  // a name of blanks is the server's to judge
  EXPECT_GT(fresh->SeqNumber(), 0);

  // A move into its own subtree is refused, and nothing is written.
  auto top1 = found(staff);
  top1->setParentFolder(line1);
  EXPECT_EQ(errorOf([&] { top1->Save(); }), com::vbObjectError + 1002);
  // The row is read by SQL because the object in hand still carries the refused parent; 0 is the
  // root, where the fixture put Staff.
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT Folder FROM TOVUserFolder WHERE SeqNumber = ?"), {staff})
                .toInt(),
            0);
  // Changed by another since it was read.
  auto stale = found(production);
  // The order matters: the object was read with the fixture's stamp of 2023 before the row gets
  // one of 2001. The new stamp is the older of the two, so a check that looked only for a later
  // one would miss this change.
  exec(cs(), QStringLiteral("UPDATE TOVUserFolder SET Modified = ? WHERE SeqNumber = ?"),
       {QDateTime(QDate(2001, 1, 1), QTime(0, 0)), production});
  stale->setDescription(QStringLiteral("x"));
  EXPECT_EQ(errorOf([&] { stale->Save(); }), com::vbObjectError + 1006);
  EXPECT_EQ(text, QStringLiteral("The Object was changed since you edited it! Your changes will not be saved."));
}

TEST_P(UserFolders, DeleteRetiresTheUsersOrRefusesInThePlainForm) {
  // Delete raises the bare number, 1007, where the refusals of Save above carry vbObjectError
  // added to theirs.
  EXPECT_EQ(errorOf([&] { found(production)->Delete(); }), 1007);  // it has Line 1 below it
  EXPECT_EQ(text, QStringLiteral("Since the Folder contains subfolders it cannot be deleted"));

  found(line1)->Delete();  // carl lives there
  EXPECT_FALSE(found(line1));
  EXPECT_EQ(stored(carl, "EmployeeOrNot").toInt(), 0);

  // Folder 1 holds user 1, the only administrator: refused, nothing changes.
  EXPECT_EQ(errorOf([&] { found(1)->Delete(); }), 1025);
  EXPECT_TRUE(found(1));
  // Compared with zero and not with 1, since what counts is that the flag is still set.
  EXPECT_NE(stored(1, "EmployeeOrNot").toInt(), 0);

  // A folder that was never stored has no row to remove, and Delete passes without an error.
  Folder never(session());
  EXPECT_EQ(errorOf([&] { never.Delete(); }), 0);
}

TEST_P(UserFolders, ABareFolderIsTheRoot) {
  auto root = com::create(QStringLiteral("TOVCUser.Folder"), session());
  EXPECT_EQ(com::get(root.get(), u"SeqNumber").toInt(), 0);
  EXPECT_EQ(com::get(root.get(), u"Name").toString(), QString());
  EXPECT_EQ(com::get(root.get(), u"ObjectId").toInt(), 3);
  EXPECT_EQ(com::get(root.get(), u"Image").toInt(), 1);
  // The cast is unchecked, so it relies on the Folders property handing out a Folders object.
  auto* children = static_cast<Folders*>(com::toObject(com::get(root.get(), u"Folders")));
  ado::Recordset rs = children->view();
  EXPECT_EQ(children->Count(), 2);  // Employees and Staff
  EXPECT_EQ(com::textOf(rs.value(QStringLiteral("Name"))), QStringLiteral("Employees"));
  EXPECT_EQ(children->find(staff)->ToString(), QStringLiteral("Staff"));
  auto* objects = com::toObject(com::get(children->find(staff), u"Objects"));
  EXPECT_EQ(com::get(objects, u"Folder").toInt(), staff);
}

SORVANI_INSTANTIATE_ENGINES(UserFolders);

}  // namespace
