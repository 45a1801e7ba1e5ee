// Saving the relationship editor. A recording collection of relation kinds shows which update
// member each mode calls, with which arrays, for which tabs, and what the approver checks drop;
// errors and refusals keep the dialog open and say what was written. Then the real thing: the
// members of a user group saved through "AddUser", and the last administrator kept.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/frmrelations.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/folders/tests/relationlists.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"

using desktoptest::Installation;

namespace {

// One update call as a kind received it: its tab, the member and the arguments.
struct Call {
  // Counts from 1, as addKind numbers the kinds, while the setCurrentIndex calls in the tests
  // count from 0: index 1 is tab 2.
  int tab;
  QString member;
  // The object stands first, as its Name instead of a pointer, so expected calls can be written as
  // plain literals. An array argument stays a nested list.
  QVariantList args;
};

// A relation kind whose lists are rows of TOVUser and whose updates are only recorded; a kind
// made to fail raises a component error instead.
class RecordingKind : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Caption MEMBER caption)
  Q_PROPERTY(int Image MEMBER image)
  Q_PROPERTY(QString ProgId MEMBER progId)
  Q_PROPERTY(bool TreeView MEMBER treeView)
  Q_PROPERTY(bool Enabled MEMBER enabled)
  Q_PROPERTY(int SeqNumber MEMBER seqNumber)
 public:
  // `related` is a comma list of user numbers that is pasted into the SQL text, such as "4,2".
  // `calls` is kept by reference and must outlive the kind.
  RecordingKind(int tab, QString related, std::vector<Call>& calls, QObject* parent)
      : QObject(parent), tab_(tab), related_(std::move(related)), calls_(calls) {}
  QString caption = QStringLiteral("17");
  int image = 5;
  QString progId;
  bool treeView = false;
  bool enabled = true;
  int seqNumber = 23;  // the shipped kind of a group's members, for its columns
  // Read at each update call, so a test may set it after addKind returns. It is no Qt property, so
  // the dialog cannot see it by name.
  bool fails = false;

  // Related: the users listed, in that order, with their marks; available: the other users.
  Q_INVOKABLE ado::Recordset ViewRelations(int) { return users(QStringLiteral("SeqNumber IN (%1)").arg(related_), true); }
  // The exact complement of ViewRelations: each user starts in one of the two lists and never in
  // both. The argument is ignored in both.
  Q_INVOKABLE ado::Recordset ViewOthers(int) { return users(QStringLiteral("SeqNumber NOT IN (%1)").arg(related_), false); }

  Q_INVOKABLE void UpdateRelations(QObject* o, const QVariantList& n) { record(u"UpdateRelations", {name(o), n}); }
  Q_INVOKABLE void UpdateUserRelations(QObject* o, const QVariantList& n) { record(u"UpdateUserRelations", {name(o), n}); }
  // `system` is the number of the system approver among those sent, or 0 when there is none: {2,
  // 3} goes with 3, {2, 4} with 0.
  Q_INVOKABLE void UpdateApprovers(QObject* o, const QVariantList& n, int system) {
    record(u"UpdateApprovers", {name(o), n, system});
  }
  // `marks` runs parallel to `n`: for {2, 3, 4} the expected marks are false, true, false, since
  // user 3 alone carries the mark.
  Q_INVOKABLE void UpdateFields(QObject* o, const QVariantList& n, const QVariantList& marks) {
    record(u"UpdateFields", {name(o), n, marks});
  }
  // `n` is the list as saved and `old` the list as it was when the dialog opened. The arguments
  // are recorded in the order of the parameters, because the test compares them by position.
  // `system` is promoted to int on becoming a QVariant, so it equals the plain 2 of the expected
  // list.
  Q_INVOKABLE void UpdateDocumentRelations(QObject* o, const QVariantList& n, const QVariantList& old, bool reading,
                                           bool mail, bool notify, uchar system, const QString& profile,
                                           const QString& profilePassword, const QString& ip, int port,
                                           const QString& from, bool ssl, bool authentication, const QString& user,
                                           const QString& password) {
    record(u"UpdateDocumentRelations", {name(o), n, old, reading, mail, notify, system, profile, profilePassword, ip,
                                        port, from, ssl, authentication, user, password});
  }
  // Takes the same arguments as UpdateDocumentRelations but without `reading`, so the mail
  // settings start one place earlier in the recorded list.
  Q_INVOKABLE void UpdateHandbookUserRelations(QObject* o, const QVariantList& n, const QVariantList& old, bool mail,
                                               bool notify, uchar system, const QString& profile,
                                               const QString& profilePassword, const QString& ip, int port,
                                               const QString& from, bool ssl, bool authentication, const QString& user,
                                               const QString& password) {
    record(u"UpdateHandbookUserRelations", {name(o), n, old, mail, notify, system, profile, profilePassword, ip, port,
                                            from, ssl, authentication, user, password});
  }

 private:
  static QString name(QObject* o) { return o->property("Name").toString(); }
  // Throws before anything is stored, so a failed call leaves no entry and calls_ holds just the
  // updates that went through.
  void record(QStringView member, const QVariantList& args) {
    if (fails) throw com::Error::object(1007, QStringLiteral("The relations could not be written"));
    calls_.push_back({tab_, member.toString(), args});
  }
  // Name, SeqNumber and the mark columns, ordered as the numbers are listed.
  ado::Recordset users(const QString& where, bool listed) const {
    ado::Recordset rs;
    // Sorts by where each number stands in the list. For "4,2" the searched text is ",4,2,": ",4,"
    // is found at 1 and ",2," at 3, so user 4 comes first. The commas around both sides keep 2
    // from matching inside a number such as 12.
    const QString order = listed ? QStringLiteral(" ORDER BY INSTR(',' || '%1' || ',', ',' || SeqNumber || ',')").arg(related_)
                                 : QStringLiteral(" ORDER BY SeqNumber");
    // Both mark columns are the same test, true for user 3 (Carl) alone. One recordset thus serves
    // the approver mode and the field mode, and each case can tell from Carl whether the mark
    // travelled with its row.
    rs.Open(QStringLiteral("SELECT Name, SeqNumber, SeqNumber = 3 AS SystemApprover, SeqNumber = 3 AS ShowInViewer"
                           " FROM TOVUser WHERE ") + where + order,
            TOV::logOn().ConnectionString);
    return rs;
  }
  int tab_;
  QString related_;
  // Shared by all kinds of a fixture, so the order of calls across tabs can be checked as well as
  // their content.
  std::vector<Call>& calls_;
};

// The collection the dialog reads through the object's Relationships property. It owns the kinds
// as their QObject parent; the vector only gives them their order.
class RecordingKinds : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Count READ Count)
  Q_PROPERTY(QString CurrentUserId MEMBER currentUserId)
  Q_PROPERTY(QString CurrentUserName MEMBER currentUserName)
 public:
  using QObject::QObject;
  std::vector<RecordingKind*> kinds;
  QString currentUserId, currentUserName;
  int Count() const { return static_cast<int>(kinds.size()); }
  // Items are numbered from 1 to Count. A number outside that range makes at() throw instead of
  // returning null.
  Q_INVOKABLE QObject* Item(const QVariant& i) const { return kinds.at(static_cast<std::size_t>(i.toInt() - 1)); }
};

using Boxes = desktoptest::MessageBoxes;

using relationlists::select;
using relationlists::texts;

// Builds the nested array form in which the update members receive their numbers, for comparison
// with recorded arguments.
QVariantList numbers(std::initializer_list<int> n) {
  QVariantList out;
  for (int x : n) out << x;
  return out;
}

// Sets up users 2 to 5 with fixed numbers, a logged-in main window and a bare object with a
// collection of kinds. The cases name users by these numbers: Bob 2, Carl 3, Dora 4, Eve 5.
class Saving : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the next line needs the connection string of the logon.
    inst_.logOnAsAdmin();
    ado::Connection data(TOV::logOn().ConnectionString);
    // The last value is the employee mark. Eve alone has 0, which the non-employee test relies on.
    for (const auto& [seq, name, employed] : {std::tuple{2, "Bob", 1}, {3, "Carl", 1}, {4, "Dora", 1}, {5, "Eve", 0}})
      data.Execute(QStringLiteral("INSERT INTO TOVUser (SeqNumber, Folder, Id, Name, EmployeeOrNot, Created, CreatedBy,"
                                  " Modified, ModifiedBy) VALUES (?, 1, ?, ?, ?, '2024-04-02 10:00:00', 'Admin: Admin',"
                                  " '2024-04-02 10:00:00', 'Admin: Admin')"),
                   {seq, QStringLiteral("u%1").arg(seq), QLatin1String(name), employed});
    // Bob and Carl are administrators, so they may approve anywhere; Dora and Eve may not.
    const int admins = 1;
    // These rows also make Bob and Carl members of group 1, which the last test tries to empty.
    for (int user : {2, 3})
      data.Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser, Created, CreatedBy, Modified, ModifiedBy)"
                                  " VALUES (?, ?, '2024-04-02 10:00:00', 'Admin: Admin', '2024-04-02 10:00:00', 'Admin: Admin')"),
                   {admins, user});
    // The rows are written before the program is reset and logged in, so whatever it reads at
    // start already includes them.
    Installation::resetProgram();
    w_ = desktoptest::logInThroughTheWindow(inst_);
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
    // w_ without checking it.
    ASSERT_NE(w_, nullptr);
    // A plain QObject with dynamic properties is enough here, as the dialog gets at its object by
    // property name. "Handbook" is the first argument expected in each recorded call.
    object_.setProperty("Name", QStringLiteral("Handbook"));
    object_.setProperty("SeqNumber", 70);
    object_.setProperty("Enabled", true);
    object_.setProperty("Folder", 1);
    object_.setProperty("Relationships", QVariant::fromValue<QObject*>(&kinds_));
  }
  // Drops a handler whose dialog never appeared, so that it cannot act on a dialog of the next
  // test.
  void TearDown() override { desktoptest::cancelModalHandlers(); }

  // The tab number is taken from the size before the kind is added, so the first kind gets 1. The
  // returned pointer belongs to kinds_ and is only for adjusting the kind, as with `fails`.
  RecordingKind* addKind(const QString& related, const QString& caption = QStringLiteral("17")) {
    auto* k = new RecordingKind(static_cast<int>(kinds_.kinds.size()) + 1, related, calls_, &kinds_);
    k->caption = caption;
    kinds_.kinds.push_back(k);
    return k;
  }
  // Chooses the mode before handing over the object, then shows the dialog without a modal loop,
  // so the test goes on and drives it directly. Expects the kinds to have been added already.
  void open(frmRelations& d, const std::function<void(frmRelations&)>& mode) {
    mode(d);
    d.mprocSetObject(&object_);
    d.show();
    QApplication::processEvents();
  }

  // Declared first and so destroyed last, after the objects that were used on top of it.
  Installation inst_;
  frmMain* w_ = nullptr;
  QObject object_;
  RecordingKinds kinds_;
  std::vector<Call> calls_;
};

TEST_F(Saving, EachModeCallsItsMemberWithTheTabsArrays) {
  // The three flags arrive as true, true, false in the documents call and as true, false in the
  // handbook users call, which leaves out the first.
  TOV::StateOwner::writer().application().RequiredReading = true;
  TOV::StateOwner::writer().application().MailReaders = true;
  TOV::StateOwner::writer().application().NotifyReaders = false;
  TOV::StateOwner::writer().application().MailSystem = 2;
  TOV::StateOwner::writer().application().IPAddress = QStringLiteral("127.0.0.1");
  TOV::StateOwner::writer().application().Port = 2525;
  TOV::StateOwner::writer().application().From = QStringLiteral("qa@example.com");
  TOV::StateOwner::writer().application().SMTPAuthentication = true;
  TOV::StateOwner::writer().application().SMTPUserName = QStringLiteral("mailer");
  TOV::StateOwner::writer().application().SMTPUserPassword = QStringLiteral("s3cret");
  // The common tail of both mail calls, from `system` to `password` in parameter order; each case
  // puts its own leading arguments in front with +.
  const QVariantList mail{2, QString(), QString(), QStringLiteral("127.0.0.1"), 2525, QStringLiteral("qa@example.com"),
                          false, true, QStringLiteral("mailer"), QStringLiteral("s3cret")};
  // Works on the current tab, so a case must switch tabs before calling it. Related names go to
  // the end of the list.
  const auto relate = [](frmRelations& d, const QStringList& names) {
    select(d.lvwAvailableObjects(d.mnCurrentTab), names);
    d.cmdRelate_Click();
  };
  const struct Case {
    const char* name;
    std::vector<const char*> related;  // per tab, the numbers related when it opens
    std::function<void(frmRelations&)> mode;
    std::function<void(frmRelations&)> edit;
    const char* answer;  // to the questions of the approver check
    std::vector<Call> calls;
  } cases[] = {
      {"documents in list order, with the old numbers and the mail settings",
       {"4,2"},
       [](frmRelations& d) { d.mprocAddDocuments(true); },
       [&](frmRelations& d) {
         // Starts from 4, 2. Relating Carl gives 4, 2, 3, and moving him up gives 4, 3, 2, the
         // order expected in the call; the old numbers stay 4, 2.
         relate(d, {"Carl"});
         select(d.lvwRelatedObjects(1), {"Carl"});
         d.cmdMoveUp_Click();
       },
       "",
       {{1, "UpdateDocumentRelations",
         QVariantList{"Handbook", numbers({4, 3, 2}), numbers({4, 2}), true, true, false} + mail}}},
      {"handbook users with the mail settings",
       {"2"},
       [](frmRelations& d) { d.mprocAddHandbookUsers(true); },
       [&](frmRelations& d) { relate(d, {"Dora"}); },
       "",
       {{1, "UpdateHandbookUserRelations", QVariantList{"Handbook", numbers({2, 4}), numbers({2}), true, false} + mail}}},
      {"users: an emptied list sends one 0",
       {"2,3"},
       [](frmRelations& d) { d.mprocAddUsers(true); },
       [](frmRelations& d) {
         select(d.lvwRelatedObjects(1), {"Bob", "Carl"});
         d.cmdRemove_Click();
       },
       "",
       {{1, "UpdateUserRelations", {"Handbook", numbers({0})}}}},
      {"fields with one show-in-viewer mark per field",
       {"2,3"},
       [](frmRelations& d) { d.mprocAddFields(true); },
       [&](frmRelations& d) { relate(d, {"Dora"}); },
       "",
       {{1, "UpdateFields", {"Handbook", numbers({2, 3, 4}), QVariantList{false, true, false}}}}},
      {"approvers: Dora answered No is left out, Carl stays the system approver",
       {"2,3"},
       [](frmRelations& d) { d.mprocAddApprovers(true); },
       [&](frmRelations& d) { relate(d, {"Dora"}); },
       "No",
       {{1, "UpdateApprovers", {"Handbook", numbers({2, 3}), 3}}}},
      {"approvers: Dora answered Yes is kept",
       {"2"},
       [](frmRelations& d) { d.mprocAddApprovers(true); },
       [&](frmRelations& d) { relate(d, {"Dora"}); },
       "Yes",
       {{1, "UpdateApprovers", {"Handbook", numbers({2, 4}), 0}}}},
      {"general: an untouched second tab is written too, a third never opened is not",
       {"2", "3", "4"},
       [](frmRelations&) {},
       [&](frmRelations& d) {
         // Index 1 is tab 2, where adding Bob to 3 gives {3, 2}. Going back to the first tab
         // before OK shows that saving is not limited to the tab in view.
         d.ssRelations()->setCurrentIndex(1);
         relate(d, {"Bob"});
         d.ssRelations()->setCurrentIndex(0);
       },
       "",
       {{1, "UpdateRelations", {"Handbook", numbers({2})}}, {2, "UpdateRelations", {"Handbook", numbers({3, 2})}}}},
      {"no change: nothing is called",
       {"2", "3"},
       [](frmRelations&) {},
       [](frmRelations& d) { d.ssRelations()->setCurrentIndex(1); },
       "",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls_.clear();
    // Deleting a kind takes it out of its parent but leaves its pointer in the vector, hence the
    // clear that follows. The clear also makes the tabs count from 1 again. The previous dialog is
    // already gone, being local to the loop body.
    for (RecordingKind* k : kinds_.kinds) delete k;
    kinds_.kinds.clear();
    const char* const captions[] = {"16", "17", "347"};
    for (std::size_t k = 0; k < c.related.size(); ++k) addKind(QLatin1String(c.related[k]), QLatin1String(captions[k]));
    // Created before the dialog, so it is in place for any message from opening to OK and outlives
    // the dialog.
    Boxes boxes{QLatin1String(c.answer)};
    frmRelations d(w_);
    open(d, c.mode);
    c.edit(d);
    QTest::mouseClick(d.cmdOK(), Qt::LeftButton);
    // A closed dialog is the sign of a completed save; if it stayed open, the messages it showed
    // are printed as the reason.
    EXPECT_FALSE(d.isVisible()) << boxes.texts.join(u'\n').toStdString();
    // Must be fatal, because the loop below indexes both lists by the same k. It ends the whole
    // test, so later cases do not run after a mismatch.
    ASSERT_EQ(calls_.size(), c.calls.size());
    for (std::size_t k = 0; k < calls_.size(); ++k) {
      EXPECT_EQ(calls_[k].tab, c.calls[k].tab);
      EXPECT_EQ(calls_[k].member, c.calls[k].member);
      EXPECT_EQ(calls_[k].args, c.calls[k].args);
    }
  }
}

// An error on the second tab: the first stays written, the third is not tried, the message says
// so, and the dialog keeps the edits for another try. Cancel writes nothing.
TEST_F(Saving, AnErrorKeepsTheDialogOpenAndSaysWhatWasWritten) {
  addKind(QStringLiteral("2"), QStringLiteral("16"));
  addKind(QStringLiteral("3"), QStringLiteral("17"))->fails = true;
  addKind(QStringLiteral("4"), QStringLiteral("347"));
  frmRelations d(w_);
  open(d, [](frmRelations&) {});
  // Edits tabs 2 and 3 and leaves tab 1 as it opened. Tab 1 is still written, because a change on
  // one tab saves the other opened tabs too.
  for (int i : {1, 2}) {
    d.ssRelations()->setCurrentIndex(i);
    select(d.lvwAvailableObjects(i + 1), {"Admin"});
    d.cmdRelate_Click();
  }
  Boxes boxes;
  QTest::mouseClick(d.cmdOK(), Qt::LeftButton);
  EXPECT_TRUE(d.isVisible());
  // One entry proves two things: tab 2 threw before it was recorded, and tab 3 was not called, or
  // it would have added a second.
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].tab, 1);
  // The error's own text comes first, then the tabs already written. The first tab, whose caption
  // is "16", appears there as Documents.
  EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("The relations could not be written\n\nSaved: Documents.")});
  // Tab 3 opened with user 4, Dora, and Admin was added behind her; the failed save has not
  // reloaded the list.
  EXPECT_EQ(texts(d.lvwRelatedObjects(3)), (QStringList{"Dora", "Admin"}));

  // Emptied so that the last check speaks of Escape alone and not of the earlier OK.
  calls_.clear();
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(calls_.empty());
}

// With non-employees barred, Eve stops the approver list with her name; nothing is written and
// the dialog stays open.
TEST_F(Saving, ANonEmployeeApproverIsNamedAndNothingIsWritten) {
  // Set before the dialog opens, so it holds for the whole of its life.
  TOV::StateOwner::writer().application().DontAllowNonEmployeesToBeApprovers = true;
  addKind(QStringLiteral("2,5,3"));
  frmRelations d(w_);
  open(d, [](frmRelations& r) { r.mprocAddApprovers(true); });
  // Adds a change, since OK on an untouched dialog calls nothing anyway and the empty call list
  // would then prove little.
  select(d.lvwAvailableObjects(1), {"Admin"});
  d.cmdRelate_Click();
  // Yes would accept any approver question, so the refusal cannot come from an answer. The exact
  // list of two messages below also shows that no such question was asked.
  Boxes boxes(QStringLiteral("Yes"));
  QTest::mouseClick(d.cmdOK(), Qt::LeftButton);
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(boxes.texts, (QStringList{"User 'Eve' is not an employee and therefore cannot approve documents",
                                      "Nothing was saved."}));
  // A number without a user counts as an employee and has an empty name, so the employee check
  // does not stop on it.
  EXPECT_TRUE(d.mbfuncIsEmployee(999));
  EXPECT_EQ(d.msfuncUserName(999), QString());
}

// Through the main window on the installation's database: the group's members after OK are
// exactly the listed ones; the administrators' group cannot be emptied.
class SavingGroups : public Saving {
 protected:
  // Opens the group's node in the rights module and runs "AddUser" on it; `act` gets the dialog.
  void addUser(const QString& group, const std::function<void(frmRelations*)>& act) {
    QToolBox* groups = w_->navigationGroups();
    QTreeWidgetItem* node = nullptr;
    frmFolders* panel = nullptr;
    // Goes through the navigation pages until one holds the group. The loop stops before `panel`
    // is set again, so `panel` is still the page that owns `node`.
    for (int g = 0; g < groups->count() && !node; ++g) {
      groups->setCurrentIndex(g);
      // Lets the page switch take effect before the current folder panel is read; a page with
      // another kind of panel is skipped.
      QApplication::processEvents();
      panel = qobject_cast<frmFolders*>(w_->mfrmCurrentFolders);
      if (!panel) continue;
      panel->repaint();
      QApplication::processEvents();
      if (QTreeWidgetItem* root = panel->rootNode(26)) {
        // Expanded before the children are counted, so that nodes filled in on expansion are found
        // too.
        root->setExpanded(true);
        for (int i = 0; i < root->childCount(); ++i)
          if (root->child(i)->text(0) == group) node = root->child(i);
      }
    }
    // A fatal check here leaves only this helper; the calling test carries on with its next line.
    ASSERT_NE(node, nullptr);
    panel->tvwMain()->setCurrentItem(node);
    // Called directly, because making an item current is not a click and the tool below depends on
    // the node being chosen.
    panel->tvwMain_NodeClick(node);
    QApplication::processEvents();
    ASSERT_TRUE(w_->isToolEnabled(QStringLiteral("AddUser")));
    bool shown = false;
    // Must be registered before the tool is run: the modal dialog holds up mprocRunTool until it
    // closes, and `act` runs in the meantime.
    desktoptest::onModal(QStringLiteral("frmRelations"), [&](QWidget* window) {
      shown = true;
      act(qobject_cast<frmRelations*>(window));
      // Closes a dialog that `act` left open, as after a refused save; otherwise its modal loop
      // would not end and the test would hang.
      if (window->isVisible()) static_cast<QDialog*>(window)->reject();
    });
    w_->mprocRunTool(QStringLiteral("AddUser"));
    // Without this, a dialog that never appeared would pass unnoticed, since the checks inside
    // `act` would not have run.
    EXPECT_TRUE(shown);
  }
  // Reads the table itself and not the program's lists. Sorting by user number makes the result
  // independent of the order in the dialog.
  QList<int> members(int group) {
    QList<int> out;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT TOVUser FROM TOVUserGroupUser WHERE Folder = ? ORDER BY TOVUser"),
            ado::Connection(TOV::logOn().ConnectionString), ado::adOpenStatic, ado::adLockReadOnly, ado::Params{group});
    for (; !rs.Eof(); rs.MoveNext()) out << rs.value(0).toInt();
    return out;
  }
};

TEST_F(SavingGroups, OKWritesTheListedMembersAndTheLastAdministratorStays) {
  addUser(QStringLiteral("Registration testers"), [&](frmRelations* d) {
    ASSERT_NE(d, nullptr);
    QTreeWidget* tree = d->tvwAvailableObjects(1);
    QTreeWidgetItem* users = tree->topLevelItem(0);
    // The same order as in the navigation tree: expand first, then count the children.
    users->setExpanded(true);
    QTreeWidgetItem* employees = users->childCount() > 0 ? users->child(0) : nullptr;
    ASSERT_NE(employees, nullptr);
    tree->setCurrentItem(employees);
    // Fills the list of available users from the chosen node, so it has to come before the
    // selection by name.
    d->tvwAvailableObjects_NodeClick(employees);
    select(d->lvwAvailableObjects(1), {"Dora", "Bob", "Eve"});
    d->cmdRelate_Click();
    // Eve is related and removed again before OK, so she must leave no row behind.
    select(d->lvwRelatedObjects(1), {"Eve"});
    d->cmdRemove_Click();
    desktoptest::saveScreenshot(d, QStringLiteral("relations-saved"));
    QTest::mouseClick(d->cmdOK(), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
  });
  // Bob is 2 and Dora 4; Eve's 5 is absent.
  EXPECT_EQ(members(2), (QList<int>{2, 4}));

  // Taken before the attempt, to be compared with the table afterwards.
  const QList<int> admins = members(1);
  addUser(QStringLiteral("Administrators"), [&](frmRelations* d) {
    ASSERT_NE(d, nullptr);
    grid::ObjectGrid* related = d->lvwRelatedObjects(1);
    relationlists::selectAll(related);
    d->cmdRemove_Click();
    Boxes boxes;
    QTest::mouseClick(d->cmdOK(), Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(boxes.texts.size(), 1);
    // Only the two ends of the message are compared, so the wording between them is left open.
    EXPECT_TRUE(boxes.texts.front().startsWith(QLatin1String("The Administrator folder must contain at least 1 user")))
        << boxes.texts.front().toStdString();
    EXPECT_TRUE(boxes.texts.front().endsWith(QLatin1String("Nothing was saved.")));
    // The refused edit stays in the dialog: its list is still empty while the table keeps its
    // rows. addUser then closes the dialog by rejecting it.
    EXPECT_EQ(related->rowCount(), 0);
  });
  EXPECT_EQ(members(1), admins);
}

}  // namespace

#include "relationsave_tests.moc"
