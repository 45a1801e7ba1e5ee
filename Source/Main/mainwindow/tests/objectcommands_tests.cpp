// The main window's object commands on a fixture installation with advanced approval and two
// users: the road of a draft from the grid through the object window, approval by its
// approver and the author's approval, and the commands' refusals and the files they make.
#include <QApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <QToolBox>
#include <QTreeWidget>
#include <zip.h>

#include "Source/Main/commandbar/toolstates.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/frmrelations.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/grid/rowsource.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/rtf/frmeditor.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/objectwindow/frmopenobject.h"
#include "Source/Main/objectwindow/frmobjectlist.h"
#include "Source/Main/testing/desktoptest.h"
#include "client/TOVCRelationship/relationship.h"
#include "client/common/members/TOVCLog/Folder.h"
#include "client/common/members/TOVCField/Field.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/security/password.h"
#include "platform/text/resources.h"

using desktoptest::click;
using desktoptest::Installation;
using desktoptest::onModal;
using desktoptest::setText;

namespace {

// addApprover() stores the hash of this text, and the log-in and the signing dialog are given the
// text itself, so they agree through the constant.
constexpr const char* kApproverPassword = "Anna-2026";

// Makes a connection at each call from the session's connection string, so it can be used once
// SetUp() has logged on and follows the session if that string changes.
ado::Connection data() { return ado::Connection(TOV::logOn().ConnectionString); }

// Inserts one row and returns its new SeqNumber. The values are bound, one "?" each, while the
// table and column names go into the text: three columns give "VALUES (?, ?, ?)". Columns and
// values must have the same length and order, and the table needs a SeqNumber column for the
// RETURNING clause.
std::int32_t insert(const QString& table, const QStringList& columns, const QVariantList& values) {
  QStringList marks;
  ado::Params p;
  for (const QVariant& v : values) {
    marks << QStringLiteral("?");
    p.add(v);
  }
  return data()
      .ExecuteScalar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING SeqNumber")
                         .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     p)
      .toInt();
}

// A folder under the documents root, stamped as the folder window stamps it.
std::int32_t addFolder(const QString& name) {
  const QDateTime stamp(QDate(2026, 2, 1), QTime(8, 0));
  return insert(QStringLiteral("TOVDocumentFolder"),
                {"Folder", "Name", "FolderType", "Enabled", "ShowInViewer", "Created", "CreatedBy", "Modified", "ModifiedBy"},
                {1, name, 0, 1, 1, stamp, QStringLiteral("Admin: Admin"), stamp, QStringLiteral("Admin: Admin")});
}

// Reads one column of a document from the database at the moment of the call, so a test checks
// what was stored and not what the list shows. The column name goes into the text because a name
// cannot be bound; the key is bound.
QVariant column(const char* name, std::int32_t document) {
  return data().ExecuteScalar(QStringLiteral("SELECT %1 FROM TOVDocument WHERE SeqNumber = ?").arg(QLatin1String(name)),
                              {document});
}

// Sets up a folder with one draft of the administrator's and a second user who can approve it. No
// window exists until a test calls logIn(), so rows changed before that are there when the lists
// load. Message texts gather in messages_ and opened files or addresses in opened_, which a test
// clears between its steps.
class ObjectCommands : public ::testing::Test {
 protected:
  // The skip ends the set-up before anything is made; TearDown() still runs after it, with main_
  // empty. The log-on comes before the inserts because data() takes the connection string from the
  // session.
  void SetUp() override {
    if (!com::isRegistered(QStringLiteral("TOVCDocument.ApplicationDraft")))
      GTEST_SKIP() << "the documents component is not linked into tov";
    inst_.logOnAsAdmin();
    const QDateTime stamp(QDate(2026, 3, 1), QTime(9, 30));
    folder_ = addFolder(QStringLiteral("Quality manual"));
    // The starting point for the tests: Stage 1 and Status 0, a draft that has not been sent to
    // approval, without a file.
    doc_ = insert(QStringLiteral("TOVDocument"),
                  {"Folder", "Id", "Name", "Version", "Issue", "Stage", "Status", "DocumentType", "Master", "Modified",
                   "Created", "CreatedBy", "ModifiedBy"},
                  {folder_, QStringLiteral("QM-01"), QStringLiteral("Cleaning"), 1, 1, 1, 0, 0, 0, stamp, stamp,
                   QStringLiteral("Admin: Admin"), QStringLiteral("Admin: Admin")});
    // The document is its own parent, which can be written only when the insert has given its
    // number. A further issue is tied to it by the same Parent value, as a later test does.
    data().Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {doc_, doc_});
    addApprover();
    // From here on files and addresses to be opened are recorded in opened_, where the tests count
    // and compare them.
    desktoptest::captureOpenedUrls(opened_);
  }
  // The handlers go first, since they hold references to variables of a test body that has ended
  // by now, and a dialog met during the closing must not reach them.
  void TearDown() override {
    desktoptest::cancelModalHandlers();
    desktoptest::stopOpeningUrls();
    main_.reset();
  }

  // A second user, no administrator: edit level on the draft and approved modules.
  void addApprover() {
    const QDateTime now = QDateTime::currentDateTime();
    // The user row alone gives no rights: they come from the group made next, through the
    // membership row and the group's rights rows.
    approver_ = insert(QStringLiteral("TOVUser"), {"Folder", "Id", "Name", "EmployeeOrNot", "HireDate", "PassWord", "PassWordDate", "Created", "Modified"},
                       {1, QStringLiteral("Anna"), QStringLiteral("Anna Berg"), 1, QDateTime(QDate(2020, 1, 6), QTime(0, 0)),
                        security::hashPassword(QLatin1String(kApproverPassword)), now, now, now});
    const std::int32_t group = insert(QStringLiteral("TOVUserGroupFolder"), {"Folder", "Name", "Admin", "RegistrationTesters"},
                                      {0, QStringLiteral("Quality"), 0, 0});
    data().Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser) VALUES (?, ?)"), {group, approver_});
    // Level 3 on both modules. Some tests lower the row of module 17 to level 1 to turn this user
    // into a mere reader.
    for (int module : {17, 19})
      data().Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, RightsType, ModuleNo) "
                                    "VALUES (?, 1, 0, 3, ?)"),
                     {group, module});
  }

  // The log-in of a user and his main window, as the start-up leaves it.
  void logIn(const QString& id, const QString& password) {
    // The former window goes before the session changes hands, so no window of one user lives on
    // in the session of the next. A test may log in several times this way.
    main_.reset();
    ASSERT_TRUE(TOV::gfuncAuthenticateUser(id, password, QStringLiteral("Standard"), true));
    // Set in the session's state after the authentication and before the window is made, so that
    // the window meets advanced approval from the start.
    TOV::StateOwner::writer().application().AdvancedApproval = true;
    GPROC::gprocLoadProgramGroups();
    main_ = std::make_unique<frmMain>();
    main_->load();
    // The fixed size and the processed events give the tree and the tool bars their geometry, from
    // which the tests work out where to click.
    main_->resize(1280, 760);
    main_->show();
    QApplication::processEvents();
  }

  // Clicks through the tree of the module, in the navigation group that holds it, to the folder
  // of that name.
  QTreeWidgetItem* openFolder(std::uint8_t programId, const QString& name = QStringLiteral("Quality manual")) {
    // Returns null when no navigation group holds the program or the folder is not under its root.
    // Callers assert on that, and one test uses the null as proof that a folder is gone.
    frmFolders* folders = nullptr;
    for (int g = 0; g < main_->navigationGroups()->count() && !folders; ++g) {
      auto* panel = qobject_cast<frmFolders*>(main_->navigationGroups()->widget(g));
      if (!panel) continue;
      // The panel is made current before it is asked, and the loop stops at the first one that has
      // the program, which leaves that group open for the click.
      main_->navigationGroups()->setCurrentIndex(g);
      // A panel whose tree is still empty would not know the program's root, so it is filled
      // first.
      if (panel->TreeViewControl()->topLevelItemCount() == 0) panel->mprocInitializeTreeView();
      if (panel->rootNode(programId)) folders = panel;
    }
    if (!folders) return nullptr;
    QTreeWidget* tree = folders->TreeViewControl();
    // Searches depth first and stops at the first match, starting with the node itself, so the
    // name of the root is found too. Each node passed is expanded, because an item under a
    // collapsed parent has no rectangle to click on. It is a std::function so that the lambda can
    // call itself.
    std::function<QTreeWidgetItem*(QTreeWidgetItem*)> find = [&](QTreeWidgetItem* n) -> QTreeWidgetItem* {
      if (n->text(0) == name) return n;
      n->setExpanded(true);
      for (int i = 0; i < n->childCount(); ++i)
        if (QTreeWidgetItem* hit = find(n->child(i))) return hit;
      return nullptr;
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      QTreeWidgetItem* root = tree->topLevelItem(i);
      // The same folder stands under the draft and the approved modules alike, so the search is
      // confined to the root whose key carries the wanted program.
      if (GFUNC::gfuncNodeKeyProgramId(GFUNC::nodeKey(root)) != programId) continue;
      QTreeWidgetItem* node = find(root);
      if (!node) return nullptr;
      // Scrolled into view first: the rectangle below is in viewport coordinates and a click
      // outside the viewport would miss. A real click is used so that the handlers run as they do
      // for a user.
      tree->scrollToItem(node);
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
      QApplication::processEvents();
      return node;
    }
    return nullptr;
  }

  grid::ObjectGrid* grid() const { return main_->listPage()->grid(); }
  // The position counts displayed rows from 1, and recordAt() turns it into a record number, also
  // from 1, whereas the model counts from 0. If record 3 is shown first, position 1 reads model
  // row 2.
  QString cell(int rowPosition, const QString& key) const {
    const int c = grid()->model()->columnOf(key);
    return grid()->model()->index(grid()->recordAt(rowPosition) - 1, c).data().toString();
  }
  // The listed object of the first row, selected as a click selects it.
  QObject* selectFirstRow() {
    // The events run here let the window react to the selection and set its tools before the
    // caller goes on. Tests call this again ahead of each command.
    grid()->selectRow(1);
    QApplication::processEvents();
    return grid()->model()->source()->object(grid()->recordAt(1));
  }
  // Answers every message box with Yes or OK and keeps its text.
  void answerMessages() {
    // A handler serves one dialog, so this one registers itself again after each box. The text is
    // kept before the click, while the box is still there. cancelModalHandlers() ends the chain,
    // and a test that calls it and still expects messages has to start the chain anew.
    onModal(QStringLiteral("frmMessageBox"), [this](QWidget* box) {
      messages_ << box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->isVisible() && b->property("Tag").toInt() == 1) {
          b->click();
          break;
        }
      answerMessages();
    });
  }
  // A tool of the selected document through the dispatcher, with the tool states that a
  // selection of a document row sets (the tool list of the module's document type).
  void runDocumentTool(const QString& tool) {
    // Uses the first tool list of the current module, then insists that the tool is enabled before
    // running it. A command that shows a dialog returns when the dialog has closed, so the handler
    // for it must be registered before this call.
    const auto types = main_->moCurrentProgram->ObjectTools();
    ASSERT_FALSE(types.empty());
    GPROC::gprocSetToolStates(types.front().ObjectTools, false, *main_->commandBar(), main_->mbUserPermissions, nullptr,
                              false);
    ASSERT_TRUE(main_->isToolEnabled(tool)) << tool.toStdString();
    main_->mprocRunTool(tool);
  }
  void acceptDates() {
    // Answers one showing of the dates with the values it proposes; it has to be called before
    // each command that asks for them.
    onModal(QStringLiteral("frmApproveDates"), [](QWidget* d) { click(d, QStringLiteral("cmdOK")); });
  }

  // Declared before main_, so that even when the members are destroyed in turn the installation
  // outlasts the window that uses it.
  Installation inst_;
  std::unique_ptr<frmMain> main_;
  // The keys of the rows that SetUp() makes, by which the tests find them in the database.
  std::int32_t folder_ = 0, doc_ = 0, approver_ = 0;
  QStringList messages_;
  QList<QUrl> opened_;
};

// The stored row marks the way: Status 0 at first, 3 once sent to approval, 4 when the last
// approver has signed, and Stage 2 after the author's own approval, when the document leaves the
// drafts' list for that of module 19. Each step needs what the one before it stored, so the order
// cannot be changed.
TEST_F(ObjectCommands, ADraftGoesFromTheGridThroughItsApproversToTheApprovedModule) {
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  ASSERT_EQ(grid()->rowCount(), 1);
  ASSERT_EQ(cell(1, QStringLiteral("Name")), QStringLiteral("Cleaning"));
  // The commands' tools follow the tool states.
  int emptyRows = -1;
  // Starting from -1 tells a window that opened empty, which gives 0, from one that never opened.
  onModal(QStringLiteral("frmObjectList"), [&](QWidget* w) {
    emptyRows = static_cast<frmObjectList*>(w)->rowCount();
    static_cast<QDialog*>(w)->reject();
  });
  selectFirstRow();
  runDocumentTool(QStringLiteral("Approval"));
  EXPECT_EQ(emptyRows, 0);  // nobody to approve yet

  // Open from the grid, change the name, save and close.
  onModal(QStringLiteral("frmOpenObject"), [](QWidget* w) {
    // The Save action stores the name while the window is open, so the reject() after it merely
    // closes. The database and the list are both checked below, as the list has to follow without
    // a refresh by the test.
    w->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("Cleaning the kitchen"));
    desktoptest::saveScreenshot(w, QStringLiteral("objects-object-window"));
    w->findChild<QAction*>(QStringLiteral("Save"))->trigger();
    static_cast<QDialog*>(w)->reject();
  });
  selectFirstRow();
  runDocumentTool(QStringLiteral("Open"));
  EXPECT_EQ(column("Name", doc_).toString(), QStringLiteral("Cleaning the kitchen"));
  ASSERT_EQ(grid()->rowCount(), 1);
  EXPECT_EQ(cell(1, QStringLiteral("Name")), QStringLiteral("Cleaning the kitchen"));

  // The document's relations leave its approvers out: no tab of "Relationships" is theirs.
  int generalTabs = 0;
  onModal(QStringLiteral("frmRelations"), [&](QWidget* w) {
    auto* d = static_cast<frmRelations*>(w);
    generalTabs = d->tabCount();
    // Tabs are counted from 1.
    for (int i = 1; i <= d->tabCount(); ++i) EXPECT_FALSE(d->mbfuncIsApproverTab(i)) << i;
    d->reject();
  });
  selectFirstRow();
  runDocumentTool(QStringLiteral("Relationships"));
  EXPECT_EQ(generalTabs, 3);

  // The approver is chosen in the one tab that "Approvers" opens; Anna edits but does not
  // approve in the folder, so she is taken after the question.
  bool chosen = false;
  onModal(QStringLiteral("frmRelations"), [&](QWidget* w) {
    auto* d = static_cast<frmRelations*>(w);
    ASSERT_EQ(d->tabCount(), 1);
    EXPECT_TRUE(d->mbfuncIsApproverTab(1));
    EXPECT_TRUE(d->cmdSystemApprover(1)->isVisible());
    QTreeWidget* tree = d->tvwAvailableObjects(1);
    QTreeWidgetItem* users = tree->topLevelItem(0);
    // Expanded so that the groups under the users' node are there. The click handler is then
    // called directly with the first of them, which fills the list of available users.
    users->setExpanded(true);
    ASSERT_GT(users->childCount(), 0);
    d->tvwAvailableObjects_NodeClick(users->child(0));
    grid::ObjectGrid* available = d->lvwAvailableObjects(1);
    // Whatever row the list selected by itself is cleared, so that the user picked by name below
    // is the single one related.
    available->table()->clearSelection();
    for (int r = 1; r <= available->rowCount(); ++r)
      if (available->model()->source()->value(available->recordAt(r), QStringLiteral("C0")) == QVariant(QStringLiteral("Anna Berg")))
        available->selectRow(r);
    d->cmdRelate_Click();
    QTest::mouseClick(d->cmdOK(), Qt::LeftButton);
    // OK hides the window when the choice was taken. A window still open is rejected, as the
    // command would otherwise wait in it for ever; chosen then stays false and the test fails.
    chosen = !d->isVisible();
    if (d->isVisible()) d->reject();
  });
  selectFirstRow();
  runDocumentTool(QStringLiteral("Approvers"));
  EXPECT_TRUE(chosen);
  EXPECT_EQ(messages_, QStringList{QStringLiteral("User 'Anna Berg' does not have approve permission to the current folder."
                                                  " Do you want the user to be approver anyway?")});
  // The answer Yes must really have stored the approver, and stored the role once.
  EXPECT_EQ(data().ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocumentUserRole WHERE Document = ? AND TOVUser = ?"),
                                 {doc_, approver_}).toInt(),
            1);
  messages_.clear();
  selectFirstRow();
  acceptDates();
  runDocumentTool(QStringLiteral("SendToApproval"));
  // The earlier question was cleared, so an empty list means that the document went to approval
  // without any objection.
  EXPECT_EQ(messages_, QStringList());
  EXPECT_EQ(column("Status", doc_).toInt(), 3);

  // The approver signs his row in the approvals sub-list.
  logIn(QStringLiteral("Anna"), QLatin1String(kApproverPassword));
  ASSERT_NE(openFolder(17), nullptr);
  ASSERT_EQ(grid()->rowCount(), 1);
  int approvalRows = -1;
  // The password dialog opens while the list's tool is running, so its handler is registered
  // inside this one, before the tool is started. With no row to sign the list is closed at once,
  // and approvalRows reports the failure.
  onModal(QStringLiteral("frmObjectList"), [&](QWidget* w) {
    auto* list = static_cast<frmObjectList*>(w);
    approvalRows = list->rowCount();
    if (approvalRows < 1) return list->reject();
    list->grid()->selectRow(1);
    desktoptest::saveScreenshot(list, QStringLiteral("objects-approvals"));
    onModal(QStringLiteral("frmApproveRejectDoc"), [](QWidget* d) {
      setText(d, QStringLiteral("txtPassword"), QLatin1String(kApproverPassword));
      click(d, QStringLiteral("cmdOK"));
    });
    list->mprocRunTool(QStringLiteral("ApproveDoc"));
  });
  selectFirstRow();
  runDocumentTool(QStringLiteral("Approval"));
  EXPECT_EQ(approvalRows, 1);
  ASSERT_EQ(messages_.size(), 1);
  // This user is the sole approver, so one signature already completes the round and raises Status
  // from 3 to 4.
  EXPECT_TRUE(messages_.first().startsWith(QStringLiteral("All approvers have approved"))) << messages_.first().toStdString();
  // Giving the password in the signing dialog confirms who is signing; the session must still
  // belong to the same user.
  EXPECT_EQ(TOV::logOn().CurrentUser, approver_);
  EXPECT_EQ(column("Status", doc_).toInt(), 4);

  // The author approves, with his password again.
  messages_.clear();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  acceptDates();
  bool wrongRefused = false;
  // The user id is locked, so no one else can confirm the approval. A wrong password must leave
  // the dialog open, which is read before the right one is typed into the same dialog.
  onModal(QStringLiteral("frmAuthenticate"), [&](QWidget* d) {
    EXPECT_FALSE(d->findChild<QLineEdit*>(QStringLiteral("txtUserId"))->isEnabled());
    setText(d, QStringLiteral("txtPassword"), QStringLiteral("wrong"));
    click(d, QStringLiteral("cmdOK"));
    wrongRefused = d->isVisible();
    setText(d, QStringLiteral("txtPassword"), QStringLiteral("Admin"));
    click(d, QStringLiteral("cmdOK"));
  });
  selectFirstRow();
  runDocumentTool(QStringLiteral("Approve"));
  EXPECT_TRUE(wrongRefused);
  EXPECT_EQ(messages_.size(), 1);  // the refused password said so
  EXPECT_EQ(column("Stage", doc_).toInt(), 2);
  // Neither the refused nor the accepted password may have changed the user of the session.
  EXPECT_EQ(TOV::logOn().CurrentUser, 1);

  ASSERT_NE(openFolder(19), nullptr);
  EXPECT_EQ(main_->moCurrentProgram->ProgramId, 19);
  ASSERT_EQ(grid()->rowCount(), 1);
  EXPECT_EQ(cell(1, QStringLiteral("Name")), QStringLiteral("Cleaning the kitchen"));
  desktoptest::saveScreenshot(main_.get(), QStringLiteral("objects-approved-list"));
}

// Each refusal is checked on two sides: the messages that the user saw, and the Stage or Status
// that must still have its old value.
TEST_F(ObjectCommands, RefusedStepsChangeNothingAndSaySo) {
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  // Nothing selected: no command acts, nothing is said.
  main_->mprocSendToApproval();
  main_->mprocApprove();
  main_->mprocRemove();
  EXPECT_EQ(messages_, QStringList());

  selectFirstRow();
  main_->mprocSendToApproval();  // no approvers: refused before the dates are asked
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.first().contains(QStringLiteral("has no approvers")));
  EXPECT_EQ(column("Status", doc_).toInt(), 0);

  // Approve: the dates, then the password; cancelling the password approves nothing.
  acceptDates();
  // The command asks for the dates first and the password second, so both handlers wait before it
  // starts.
  onModal(QStringLiteral("frmAuthenticate"), [](QWidget* d) { click(d, QStringLiteral("cmdCancel")); });
  selectFirstRow();
  main_->mprocApprove();
  EXPECT_EQ(column("Stage", doc_).toInt(), 1);

  // The component's own refusal reaches the user: a draft is sent to historic only when approved.
  messages_.clear();
  selectFirstRow();
  main_->mprocSendToHistoric();  // "Yes" to the question, then the refusal
  // The question and the refusal make two. A single message would mean that the refusal got lost
  // on its way from the component.
  ASSERT_EQ(messages_.size(), 2);
  EXPECT_EQ(column("Stage", doc_).toInt(), 1);
}

// The warnings settings: a valid-from date before today, or before the approval date, is asked
// about; No gives the dates back to change, and with a warning switched off nothing is asked.
TEST_F(ObjectCommands, TheDatesOfAnApprovalAreWarnedOfAsTheWarningsSettingsSay) {
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  EXPECT_TRUE(TOV::applicationSettings().WarnIfValidFromIsBeforeToday);  // as a new installation ships it
  EXPECT_TRUE(TOV::applicationSettings().WarnIfValidFromIsBeforeApproved);
  const QDate today = QDate::currentDate();
  int shown = 0;
  // The dates are set as the user sets them, then each showing: the first one yesterday, the
  // second valid before the approval date, then cancelled.
  std::function<void()> dates = [&] {
    // Registers itself for the three showings. First, valid from yesterday gives the warning about
    // today. Second, approval in five days and validity in two is no longer before today but is
    // before the approval, which gives the other warning. Third, the dates of the second showing
    // must still be there, and Cancel ends the command.
    onModal(QStringLiteral("frmApproveDates"), [&](QWidget* d) {
      ++shown;
      auto* approved = d->findChild<QDateEdit*>(QStringLiteral("dtpApproved"));
      auto* valid = d->findChild<QDateEdit*>(QStringLiteral("dtpValidFrom"));
      if (shown == 1) valid->setDate(today.addDays(-1));
      if (shown == 2) {
        approved->setDate(today.addDays(5));
        valid->setDate(today.addDays(2));
      }
      if (shown == 3) EXPECT_EQ(valid->date(), today.addDays(2));  // the dates kept for the change
      click(d, shown == 3 ? QStringLiteral("cmdCancel") : QStringLiteral("cmdOK"));
      if (shown < 3) dates();
    });
  };
  dates();
  // The handler of the second box is registered before the first is answered, since that answer
  // leads on to the next showing of the dates and so to the next warning.
  onModal(QStringLiteral("frmMessageBox"), [this](QWidget* box) {
    messages_ << box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
    onModal(QStringLiteral("frmMessageBox"), [this](QWidget* again) {
      messages_ << again->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      click(again, QStringLiteral("cmdButton(0)"));  // No
    });
    click(box, QStringLiteral("cmdButton(0)"));  // No
  });
  selectFirstRow();
  main_->mprocApprove();
  desktoptest::cancelModalHandlers();
  EXPECT_EQ(shown, 3);
  // Exactly two warnings, in the order of the showings; the third showing was cancelled and so
  // asked nothing.
  ASSERT_EQ(messages_.size(), 2);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("which is before today"))) << messages_[0].toStdString();
  EXPECT_TRUE(messages_[1].contains(QStringLiteral("before its approval date"))) << messages_[1].toStdString();
  EXPECT_EQ(column("Stage", doc_).toInt(), 1);

  // Both warnings off: a date before today goes on to the password without a question.
  TOV::StateOwner::writer().application().WarnIfValidFromIsBeforeToday = false;
  TOV::StateOwner::writer().application().WarnIfValidFromIsBeforeApproved = false;
  messages_.clear();
  // Reaching the password dialog proves that the dates were accepted. It is cancelled there, so
  // the document stays a draft.
  bool asked = false;
  onModal(QStringLiteral("frmApproveDates"), [&](QWidget* d) {
    d->findChild<QDateEdit*>(QStringLiteral("dtpValidFrom"))->setDate(today.addDays(-3));
    click(d, QStringLiteral("cmdOK"));
  });
  onModal(QStringLiteral("frmAuthenticate"), [&](QWidget* d) {
    asked = true;
    click(d, QStringLiteral("cmdCancel"));
  });
  selectFirstRow();
  main_->mprocApprove();
  desktoptest::cancelModalHandlers();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(messages_.isEmpty());
}

// The workflow steps editor stores step by step: Save a step, Delete renumbers the others and
// stores them, Move up swaps two steps; read-only it changes nothing.
TEST_F(ObjectCommands, TheWorkflowEditorStoresItsStepsStepByStep) {
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  // Gives the stored steps as "Name=Step" in step order, read afresh at each call, so one
  // comparison covers the names, the numbers and the order.
  const auto steps = [this] {
    QStringList out;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Name, Step FROM TOVWorkflowStep WHERE Document = ? ORDER BY Step"), data(),
            ado::adOpenStatic, ado::adLockReadOnly, {doc_});
    for (; !rs.Eof(); rs.MoveNext())
      out << rs.value(QStringLiteral("Name")).toString() + u'=' + QString::number(rs.value(QStringLiteral("Step")).toInt());
    return out;
  };
  onModal(QStringLiteral("frmMessageBox"), [](QWidget* box) { click(box, QStringLiteral("cmdButton(0)")); });
  // Every button stores at once, so the end state shows each of them at work: Submit, Check and
  // Release get 1, 2 and 3; deleting the second leaves Submit 1 and Release 2; moving the second
  // up gives Release 1 and Submit 2.
  onModal(QStringLiteral("frmWorkflow"), [](QWidget* w) {
    for (const char* name : {"Submit", "Check", "Release"}) {
      click(w, QStringLiteral("cmdNew"));
      setText(w, QStringLiteral("txtName"), QLatin1String(name));
      click(w, QStringLiteral("cmdSave"));
    }
    // The second entry chosen with a click, as a person chooses it.
    auto* list = w->findChild<grid::ObjectGrid*>(QStringLiteral("lvwSteps"));
    // Rows are counted from 1 here. The index is looked up at each click, because after the
    // deletion the second row is a different step.
    const auto clickSecond = [list] {
      const QModelIndex second = list->viewIndexOfRow(2);
      QTest::mouseClick(list->table()->viewport(), Qt::LeftButton, {}, list->table()->visualRect(second).center());
    };
    clickSecond();
    click(w, QStringLiteral("cmdDelete"));
    clickSecond();
    click(w, QStringLiteral("cmdMoveUp"));
    click(w, QStringLiteral("cmdClose"));
  });
  selectFirstRow();
  main_->mprocWorkflow(false);
  // Takes away a handler that found no dialog, so that it cannot answer one in the second half of
  // the test.
  desktoptest::cancelModalHandlers();
  EXPECT_EQ(steps(), (QStringList{QStringLiteral("Release=1"), QStringLiteral("Submit=2")}));

  // Both start as true, so the false expected below also proves that the window opened and the
  // handler ran.
  bool newEnabled = true, saveEnabled = true;
  onModal(QStringLiteral("frmWorkflow"), [&](QWidget* w) {
    newEnabled = w->findChild<QPushButton*>(QStringLiteral("cmdNew"))->isEnabled();
    saveEnabled = w->findChild<QPushButton*>(QStringLiteral("cmdSave"))->isEnabled();
    static_cast<QDialog*>(w)->reject();
  });
  selectFirstRow();
  main_->mprocWorkflow(true);
  desktoptest::cancelModalHandlers();
  EXPECT_FALSE(newEnabled);
  EXPECT_FALSE(saveEnabled);
}

// "Workflow" asks the form whether it may change now and shows the refusal instead of the
// window; "WorkflowRead" opens the window all the same, read-only.
TEST_F(ObjectCommands, AFormInApprovalShowsItsWorkflowOnlyReadOnly) {
  // Written before the log-in, so that the list loads the document as a form that is under
  // approval.
  data().Execute(QStringLiteral("UPDATE TOVDocument SET Status = 3, DocumentType = 1 WHERE SeqNumber = ?"), {doc_});
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  for (bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly);
    messages_.clear();
    // Registered in each round, because the cancelling at the end of a round removes this handler
    // with the others.
    answerMessages();
    bool opened = false, newEnabled = false;
    onModal(QStringLiteral("frmWorkflow"), [&](QWidget* w) {
      opened = true;
      newEnabled = w->findChild<QPushButton*>(QStringLiteral("cmdNew"))->isEnabled();
      static_cast<QDialog*>(w)->reject();
    });
    selectFirstRow();
    main_->mprocWorkflow(readOnly);
    desktoptest::cancelModalHandlers();
    // The window opens in the read-only round alone. In the other round newEnabled keeps its
    // initial false, and the single message is the refusal.
    EXPECT_EQ(opened, readOnly);
    EXPECT_FALSE(newEnabled);
    if (readOnly) EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'|').toStdString();
    else EXPECT_EQ(messages_.size(), 1);
  }
}

// The Form command on a form whose file has gone from the documents folder: a message names the
// file, the designer does not open on an empty form, and the row keeps its file's name.
TEST_F(ObjectCommands, AFormWhoseFileIsGoneIsNamedAndKept) {
  // The row gets a file name while no file of that name is made in the documents folder.
  data().Execute(QStringLiteral("UPDATE TOVDocument SET DocumentType = 1, DocumentFile = 'incident form.htm' WHERE SeqNumber = ?"),
                 {doc_});
  TOV::StateOwner::writer().application().UseJXEHTMLEditor = true;
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  answerMessages();
  bool designer = false;
  // Should the designer open after all, it is closed again, so the test fails on the flag instead
  // of waiting in the window.
  onModal(QStringLiteral("frmHTMLEditor"), [&](QWidget* w) {
    designer = true;
    static_cast<QDialog*>(w)->reject();
  });
  selectFirstRow();
  main_->mprocFormOpen(false);
  desktoptest::cancelModalHandlers();
  EXPECT_FALSE(designer);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.front().endsWith(QStringLiteral("incident form.htm"))) << messages_.front().toStdString();
  EXPECT_FALSE(messages_.front().contains(TOV::logOn().DocumentPath)) << "the name, not the folder";
  EXPECT_EQ(data().ExecuteScalar(QStringLiteral("SELECT DocumentFile FROM TOVDocument WHERE SeqNumber = ?"), {doc_}).toString(),
            QStringLiteral("incident form.htm"));
  // The attempt must not leave an empty file behind under the missing name either, since later
  // openings would take it for the form.
  EXPECT_FALSE(QFileInfo::exists(QDir(TOV::logOn().DocumentPath).filePath(QStringLiteral("incident form.htm"))));
  EXPECT_TRUE(opened_.isEmpty());
}

// New shows whether it makes anything where the user is: enabled in a folder where she may
// make objects, and a click on its button makes one; disabled, and a click runs nothing, where
// its menu offers nothing (a folder she only reads, a document row selected).
TEST_F(ObjectCommands, NewIsEnabledExactlyWhereItMakesSomething) {
  data().Execute(QStringLiteral("UPDATE TOVDocument SET Status = 1 WHERE SeqNumber = ?"), {doc_});  // under approval
  const struct {
    const char* name;
    bool reader;       // Anna, who only reads the drafts, instead of the administrator
    bool rowSelected;  // the document row selected after the folder
    bool makes;
  } cases[] = {
      {"the administrator in the folder", false, false, true},
      {"the administrator with a document under approval selected", false, true, false},
      {"a reader in the folder", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written in every round, and before the log-in, so that no case inherits the level of the one
    // before and the session starts with the right one.
    data().Execute(QStringLiteral("UPDATE TOVUserRights SET RightsType = ? WHERE ModuleNo = 17"), {c.reader ? 1 : 3});
    if (c.reader) logIn(QStringLiteral("Anna"), QLatin1String(kApproverPassword));
    else logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
    ASSERT_NE(openFolder(17), nullptr);
    if (c.rowSelected) selectFirstRow();
    QToolBar* standard = main_->commandBar()->band(QStringLiteral("StandardToolbar"))->toolBar;
    // widgetForAction() gives null for an action that has no widget on this tool bar, so the
    // assertion also says that New stands on the standard band.
    auto* button = qobject_cast<QToolButton*>(standard->widgetForAction(main_->commandBar()->tool(QStringLiteral("New"))));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isEnabled(), c.makes);
    EXPECT_EQ(main_->isToolEnabled(QStringLiteral("New")), c.makes);
    bool opened = false;
    onModal(QStringLiteral("frmOpenObject"), [&](QWidget* w) {
      opened = true;
      static_cast<QDialog*>(w)->reject();
    });
    // The click lands four pixels from the left edge, on the button's own part and clear of a menu
    // arrow at its right end. The same click is sent to the disabled button, where nothing may
    // open.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    QApplication::processEvents();
    desktoptest::cancelModalHandlers();
    EXPECT_EQ(opened, c.makes);
  }
}

// A reader of the drafts sees a form's workflow through "WorkflowRead" only, and cannot change it.
TEST_F(ObjectCommands, AReaderOpensTheWorkflowReadOnly) {
  data().Execute(QStringLiteral("UPDATE TOVDocument SET DocumentType = 1 WHERE SeqNumber = ?"), {doc_});
  // One stored step, so that the window has something to show: the count checked below is 1.
  data().Execute(QStringLiteral("INSERT INTO TOVWorkflowStep (Document, Name, Description, Step, Appearance, ShowClosed, "
                                "ShowAll) VALUES (?, 'Submit', '', 1, 0, 0, 0)"),
                 {doc_});
  // Lowered from the level 3 that the fixture gave, before the log-in.
  data().Execute(QStringLiteral("UPDATE TOVUserRights SET RightsType = 1 WHERE ModuleNo = 17"));
  logIn(QStringLiteral("Anna"), QLatin1String(kApproverPassword));
  ASSERT_NE(openFolder(17), nullptr);
  selectFirstRow();
  EXPECT_FALSE(main_->isToolEnabled(QStringLiteral("Workflow")));
  ASSERT_TRUE(main_->isToolEnabled(QStringLiteral("WorkflowRead")));
  QStringList usable;
  int steps = 0;
  onModal(QStringLiteral("frmWorkflow"), [&](QWidget* w) {
    steps = w->findChild<grid::ObjectGrid*>(QStringLiteral("lvwSteps"))->rowCount();
    // All enabled buttons are collected instead of asking after known ones, so a button added
    // later that lets a reader change something fails the comparison. Sorting makes the result
    // independent of the order of the children.
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->isEnabled()) usable << b->objectName();
    static_cast<QDialog*>(w)->reject();
  });
  main_->mprocRunTool(QStringLiteral("WorkflowRead"));
  desktoptest::cancelModalHandlers();
  EXPECT_EQ(steps, 1);
  usable.sort();
  EXPECT_EQ(usable.join(u' ').toStdString(), "cmdClose cmdUsers");
}

// Sending a registration form to approval, or approving it, warns while a step lacks its mail
// texts, and goes on.
TEST_F(ObjectCommands, TheApprovalCommandsWarnOfAFormsMissingMailTexts) {
  data().Execute(QStringLiteral("UPDATE TOVDocument SET DocumentType = 1 WHERE SeqNumber = ?"), {doc_});
  // The step does have a text, but '<p>Sent</p>' still counts as missing; the longer sentence
  // stored further down does not.
  data().Execute(QStringLiteral("INSERT INTO TOVWorkflowStep (Document, Name, Description, Step, Appearance, ShowClosed, "
                                "ShowAll, ApproveText) VALUES (?, 'Submit', '', 1, 0, 0, 0, '<p>Sent</p>')"),
                 {doc_});
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  const QString warning = GFUNC::gfuncGetText(1288);
  // Runs one command from the same start and tells whether the warning came. The dates are
  // rejected, so an approval goes no further and the document can serve the next call. The text is
  // looked for among all messages, because a command may raise others, such as the one for a
  // document without approvers.
  const auto warned = [&](void (frmMain::*command)()) {
    messages_.clear();
    answerMessages();
    onModal(QStringLiteral("frmApproveDates"), [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    selectFirstRow();
    (main_.get()->*command)();
    desktoptest::cancelModalHandlers();
    return messages_.contains(warning);
  };
  EXPECT_TRUE(warned(&frmMain::mprocSendToApproval));
  EXPECT_TRUE(warned(&frmMain::mprocApprove));
  // The same two commands are run again with the text changed, so the difference in the result can
  // come from nothing else.
  data().Execute(QStringLiteral("UPDATE TOVWorkflowStep SET ApproveText = '<p>The registration was sent.</p>'"));
  EXPECT_FALSE(warned(&frmMain::mprocSendToApproval));
  EXPECT_FALSE(warned(&frmMain::mprocApprove));
}

// Under advanced approval the Approve tool of a selected draft waits until every approver has
// approved it; then it is enabled.
TEST_F(ObjectCommands, UnderAdvancedApprovalApproveWaitsForEveryApprover) {
  // The document is put under approval directly in the database, with one approver whose
  // ApproveStatus is 0, that is, who has not approved yet.
  data().Execute(QStringLiteral("UPDATE TOVDocument SET Status = 3 WHERE SeqNumber = ?"), {doc_});
  data().Execute(QStringLiteral("INSERT INTO TOVDocumentUserRole (Document, TOVUser, ApproveStatus, SystemApprover) "
                                "VALUES (?, ?, 0, ?)"),
                 {doc_, approver_, false});
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  ASSERT_EQ(grid()->rowCount(), 1);
  selectFirstRow();
  EXPECT_FALSE(main_->isToolEnabled(QStringLiteral("Approve")));
  desktoptest::saveScreenshot(main_.get(), QStringLiteral("objects-approve-waits"));

  // Writes what the approver's signature leaves behind: the approval in the role row and Status 4
  // in the document.
  data().Execute(QStringLiteral("UPDATE TOVDocumentUserRole SET ApproveStatus = 2 WHERE Document = ?"), {doc_});
  data().Execute(QStringLiteral("UPDATE TOVDocument SET Status = 4 WHERE SeqNumber = ?"), {doc_});
  // The rows changed behind the window's back, so the list has to read them again before the tools
  // can follow.
  main_->mprocRefresh(true);
  QApplication::processEvents();
  // Deselecting first makes the next call a real change of selection; on a row that is already
  // selected the tools might not be set again.
  grid()->selectRow(1, false);
  selectFirstRow();
  EXPECT_TRUE(main_->isToolEnabled(QStringLiteral("Approve")));
  EXPECT_EQ(messages_, QStringList());
}

// A step after the approval that fails (the other issue's file cannot be removed: a folder with
// content stands in its place) is shown, saying that the document was approved; the list then
// shows the approval done.
TEST_F(ObjectCommands, WhatFailsAfterAnApprovalIsShownAndTheListFollowsTheApproval) {
  const QDateTime stamp(QDate(2026, 3, 1), QTime(9, 30));
  // A second issue of the same document: it shares the Parent and differs in the issue number, and
  // its row names a file. Approving the first issue removes this one with its file, which is the
  // step made to fail.
  insert(QStringLiteral("TOVDocument"),
         {"Folder", "Parent", "Id", "Name", "Version", "Issue", "Stage", "Status", "DocumentType", "Master", "DocumentFile",
          "Modified", "Created", "CreatedBy", "ModifiedBy"},
         {folder_, doc_, QStringLiteral("QM-01"), QStringLiteral("Cleaning"), 1, 2, 1, 0, 0, 0, QStringLiteral("TOVleft.doc"),
          stamp, stamp, QStringLiteral("Admin: Admin"), QStringLiteral("Admin: Admin")});
  data().Execute(QStringLiteral("UPDATE TOVDocument SET Status = 4 WHERE SeqNumber = ?"), {doc_});
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  // A folder with a folder inside stands under the file's name, so removing it as a file cannot
  // succeed.
  ASSERT_TRUE(QDir().mkpath(TOV::logOn().DocumentPath + QStringLiteral("/TOVleft.doc/inner")));
  ASSERT_NE(openFolder(17), nullptr);
  ASSERT_EQ(grid()->rowCount(), 2);
  acceptDates();
  onModal(QStringLiteral("frmAuthenticate"), [](QWidget* d) {
    setText(d, QStringLiteral("txtPassword"), QStringLiteral("Admin"));
    click(d, QStringLiteral("cmdOK"));
  });
  // Both rows have the same Id and Name, so the one to approve is picked by its SeqNumber and not
  // by its place in the list.
  for (int r = 1; r <= grid()->rowCount(); ++r)
    if (com::longOf(com::get(grid()->model()->source()->object(grid()->recordAt(r)), u"SeqNumber")) == doc_)
      grid()->selectRow(r);
  QApplication::processEvents();
  main_->mprocApprove();
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.first().startsWith(QStringLiteral("The document has been approved, but a step after the approval failed")))
      << messages_.first().toStdString();
  EXPECT_TRUE(messages_.first().contains(QStringLiteral("TOVleft.doc"))) << messages_.first().toStdString();
  // The approval itself stands although the step after it failed; it must not be taken back.
  EXPECT_EQ(column("Stage", doc_).toInt(), 2);
  // The drafts' list: the other issue is gone, the next version's draft is there.
  ASSERT_EQ(grid()->rowCount(), 1);
  EXPECT_EQ(cell(1, QStringLiteral("Version")), QStringLiteral("2"));
  QDir(TOV::logOn().DocumentPath + QStringLiteral("/TOVleft.doc")).removeRecursively();
}

// Starts from a document under approval with one approver still to answer. Stopping asks first,
// and after Yes sets Status from 3 back to 0; the row stays in the drafts' list.
TEST_F(ObjectCommands, StoppingAnApprovalTakesTheDocumentBackAndSaysSo) {
  data().Execute(QStringLiteral("UPDATE TOVDocument SET Status = 3 WHERE SeqNumber = ?"), {doc_});
  data().Execute(QStringLiteral("INSERT INTO TOVDocumentUserRole (Document, TOVUser, ApproveStatus, SystemApprover) "
                                "VALUES (?, ?, 0, ?)"),
                 {doc_, approver_, false});
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  selectFirstRow();
  main_->mprocStopApproval();
  ASSERT_EQ(messages_.size(), 2);  // the question, then the notice
  EXPECT_EQ(messages_.last(), QStringLiteral("The approval process for the selected document(s) is stopped"));
  EXPECT_EQ(column("Status", doc_).toInt(), 0);
  EXPECT_EQ(cell(1, QStringLiteral("Name")), QStringLiteral("Cleaning"));
}

// Runs through the kinds of new file with and without a template. A refused kind must leave the
// document without a file; each file that is made is opened, blocks a second one, and is removed
// again, so the next round starts from an empty document.
TEST_F(ObjectCommands, NewFilesAreMadeByKindAndRemovedOnlyInsideTheDocumentsFolder) {
  QTemporaryDir templates;
  TOV::StateOwner::writer().installation().OfficeTemplatesPath = templates.path() + u'/';
  {  // a Word template: its main part declared a template
    zip_t* z = zip_open(QFile::encodeName(templates.filePath(QStringLiteral("Letter.dotx"))).constData(), ZIP_CREATE, nullptr);
    // Static because zip_source_buffer() does not copy: the bytes are read when the archive is
    // closed. The size less one leaves out the terminating zero, and the last argument 0 keeps
    // libzip from freeing the array.
    static const char types[] =
        "<Types><Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml\"/></Types>";
    zip_file_add(z, "[Content_Types].xml", zip_source_buffer(z, types, sizeof types - 1, 0), 0);
    ASSERT_EQ(zip_close(z), 0);
  }
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);

  // One call of the command and its expected result; the last two members go together, both null
  // for a refusal.
  struct Case {
    const char* tool;
    const char* templateName;
    const char* extension;  // nullptr: refused, no file
    const char* mainType;   // the content type of the package's main part
  };
  // The name with "../" is refused because it leads out of the templates folder, although a file
  // of that name lies inside it, and the presentation without a template is refused as well. The
  // .dotx must end as a .docx whose main part is declared a document.
  for (const Case& c : {Case{"NewWordDoc", "../Letter.dotx", nullptr, nullptr}, Case{"NewPowerPointDoc", "", nullptr, nullptr},
                        Case{"NewWordDoc", "Letter.dotx", "docx", "wordprocessingml.document.main+xml"},
                        Case{"NewWordDoc", "", "docx", "wordprocessingml.document.main+xml"},
                        Case{"NewExcelDoc", "", "xlsx", "spreadsheetml.sheet.main+xml"}}) {
    opened_.clear();
    messages_.clear();
    selectFirstRow();
    main_->mprocNewDocument(QLatin1String(c.tool), false, QLatin1String(c.templateName));
    // Read from the database, since the refusals are to be judged by the stored name and not by
    // what the list shows.
    const QString stored = column("DocumentFile", doc_).toString();
    if (!c.extension) {
      EXPECT_TRUE(stored.isEmpty()) << c.tool << " " << c.templateName;
      EXPECT_EQ(messages_.size(), 1) << c.tool << " " << c.templateName;
      continue;
    }
    ASSERT_TRUE(stored.endsWith(QLatin1String(c.extension))) << stored.toStdString();
    const QString path = GPROC::gfuncDocumentFilePath(stored);
    ASSERT_FALSE(path.isEmpty());
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    ASSERT_NE(z, nullptr);
    zip_file_t* f = zip_fopen(z, "[Content_Types].xml", 0);
    ASSERT_NE(f, nullptr);
    // Zero-filled, and the read leaves the last byte alone, so the content is a terminated string
    // however much was read.
    char buffer[4096] = {};
    zip_fread(f, buffer, sizeof buffer - 1);
    zip_fclose(f);
    zip_discard(z);
    // For the template's copy this is the real check: had the declaration been copied unchanged,
    // it would say "template.main+xml" and the expected text would be missing.
    EXPECT_TRUE(QByteArray(buffer).contains(c.mainType)) << buffer;
    ASSERT_EQ(opened_.size(), 1);  // the new file opens for editing
    // Canonical paths are compared, so that a symbolic link or another spelling of the folder
    // makes no difference.
    EXPECT_EQ(QFileInfo(opened_.first().toLocalFile()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());

    // A second new file is refused while the document has one; the removal takes it away.
    messages_.clear();
    selectFirstRow();
    main_->mprocNewDocument(QStringLiteral("NewTextDoc"), false, {});
    EXPECT_EQ(messages_.size(), 1);
    selectFirstRow();
    main_->mprocRemove();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(column("DocumentFile", doc_).toString().isEmpty());
  }

  // A stored name that leaves the documents folder is never removed.
  QTemporaryDir outside;
  const QString victim = outside.filePath(QStringLiteral("keep.txt"));
  QFile(victim).open(QIODevice::WriteOnly);
  // The stored name is a full path outside the documents folder. The list is then refreshed, so
  // that the selected row's object carries this name when the removal is asked for.
  data().Execute(QStringLiteral("UPDATE TOVDocument SET DocumentFile = ? WHERE SeqNumber = ?"), {victim, doc_});
  main_->listPage()->mprocRefresh(true);
  selectFirstRow();
  main_->mprocRemove();
  EXPECT_TRUE(QFileInfo::exists(victim));
}

// "NewRTF" copies the shipped template; the built-in editor opens the copy when the setting asks
// for it, and what it saves is the document's file. Without the setting the desktop opens it.
TEST_F(ObjectCommands, NewRtfOpensTheTemplatesCopyInTheBuiltInEditorWhenTheSettingSaysSo) {
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  QFile shipped(QDir(text::resourceDir()).filePath(QStringLiteral("templates/simple.rtf")));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  // The template's bytes, against which the copy that the desktop gets is compared below.
  const QByteArray simple = shipped.readAll();
  for (const bool builtIn : {true, false}) {
    SCOPED_TRACE(builtIn ? "built-in editor" : "desktop");
    TOV::StateOwner::writer().application().UseJXERTFEditor = builtIn;
    opened_.clear();
    QString edited;
    bool readOnly = true, hadObject = false;
    // Registered in the built-in round alone; in the other no editor may open, and edited stays
    // empty.
    if (builtIn) desktoptest::onModal(QStringLiteral("frmEditor"), [&](QWidget* w) {
      auto* editor = static_cast<frmEditor*>(w);
      // The editor gets ready after its window has opened, so the handler waits up to five seconds
      // before it types. Keys sent too early could be lost.
      ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isInitialized(); }, 5000));
      // Noted while the editor is open, because the checks on the path follow after it has closed.
      edited = editor->fileName();
      readOnly = editor->isReadOnly();
      hadObject = editor->documentObject() != nullptr;
      editor->editor()->setFocus();
      QTest::keyClicks(editor->editor(), QStringLiteral("Cleaning plan"));
      editor->mprocSaveDocument();
      editor->close();
    });
    selectFirstRow();
    main_->mprocNewDocument(QStringLiteral("NewRTF"), false, {});
    const QString path = GPROC::gfuncDocumentFilePath(column("DocumentFile", doc_).toString());
    ASSERT_TRUE(path.endsWith(QLatin1String(".rtf"))) << path.toStdString();
    QFile stored(path);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray content = stored.readAll();
    // What the editor saves is written by the editor itself, so its file is checked for the RTF
    // start and the typed words. The desktop round changes nothing, so there the file must equal
    // the template byte for byte.
    if (builtIn) {
      EXPECT_EQ(QFileInfo(edited).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
      EXPECT_FALSE(readOnly);
      EXPECT_TRUE(hadObject);
      EXPECT_TRUE(opened_.isEmpty());
      EXPECT_TRUE(content.startsWith("{\\rtf1"));
      EXPECT_TRUE(content.contains("Cleaning plan"));
    } else {
      EXPECT_TRUE(edited.isEmpty());
      ASSERT_EQ(opened_.size(), 1);
      EXPECT_EQ(content, simple);
    }
    selectFirstRow();
    // A document that has a file refuses a new one, so the removal is what lets the second round
    // make its own.
    main_->mprocRemove();
  }
}

// Counts a document's history rows of one operation. In the tests 4 is an import, 0 an opening for
// reading and 1 an opening for changing.
std::int32_t fileHistory(std::int32_t document, int operation) {
  return data()
      .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVFileHistory WHERE Document = ? AND Operation = ?"),
                     {document, operation})
      .toInt();
}

// An HTML file opens in the built-in editor with the setting UseJXEHTMLEditor on, and in the
// system's program with it off; read, it is the editor's read-only copy.
TEST_F(ObjectCommands, AnHtmlDocumentOpensInTheBuiltInEditorWhenTheSettingIsOn) {
  QDir().mkpath(TOV::logOn().DocumentPath);
  const QString path = QDir(TOV::logOn().DocumentPath).filePath(QStringLiteral("cleaning.htm"));
  {
    // The inner block closes the file, so its content is on disk before anything opens it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p>Wash the floor</p>");
  }
  data().Execute(QStringLiteral("UPDATE TOVDocument SET DocumentFile = 'cleaning.htm' WHERE SeqNumber = ?"), {doc_});
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  // The setting decides between the editor and the desktop, the tool between changing and reading.
  // The off case runs the first tool alone.
  const struct {
    bool setting;
    const char* tool;
    bool inEditor, readOnly;
  } cases[] = {{false, "DocumentOpen", false, false}, {true, "DocumentOpen", true, false}, {true, "DocumentRead", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool + std::string(c.setting ? " on" : " off"));
    TOV::StateOwner::writer().application().UseJXEHTMLEditor = c.setting;
    opened_.clear();
    bool shown = false, readOnly = false;
    QString file;
    onModal(QStringLiteral("frmHTMLEditor"), [&](QWidget* w) {
      auto* editor = static_cast<frmHTMLEditor*>(w);
      shown = true;
      readOnly = editor->isReadOnly();
      file = editor->fileName();
      // Left through its own Exit tool, so the read-only case also ends without a question about
      // saving, as the empty message list at the end confirms.
      editor->commandBar()->tool(QStringLiteral("Exit"))->trigger();
    });
    selectFirstRow();
    runDocumentTool(QString::fromLatin1(c.tool));
    // With the setting off the editor's handler was not used and would wait into the next round.
    // The cancelling also stops the message handler, which is therefore started again.
    desktoptest::cancelModalHandlers();
    answerMessages();
    EXPECT_EQ(shown, c.inEditor);
    EXPECT_EQ(opened_.size(), c.inEditor ? 0 : 1);
    if (c.inEditor) {
      EXPECT_EQ(readOnly, c.readOnly);
      // Opened for changing, the editor must have the stored file itself; opened for reading,
      // another file. So the paths are equal exactly when the case is not read-only.
      EXPECT_EQ(QFileInfo(file).canonicalFilePath() == QFileInfo(path).canonicalFilePath(), !c.readOnly) << file.toStdString();
    }
  }
  EXPECT_EQ(messages_, QStringList());
}

// Takes one file through import, export, reading and changing. The import comes first, as the
// others work on the file it stores.
TEST_F(ObjectCommands, FilesComeInAndGoOutThroughTheChosenPathsWithTheirHistory) {
  QTemporaryDir outside;
  const QString source = outside.filePath(QStringLiteral("procedure.txt"));
  {
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Wash the floor");
  }
  // Prepares the answer to the next file dialog. The path is captured by value, because the
  // handler runs after this lambda has returned.
  auto choose = [](const QString& path) {
    onModal(QStringLiteral("cdlFile"), [path](QWidget* w) {
      // The whole path typed into the name box, as a user may type it, then OK.
      auto* name = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(path);
      static_cast<QDialog*>(w)->accept();
      if (w->isVisible()) static_cast<QDialog*>(w)->reject();  // never left waiting
    });
  };
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);

  choose(source);
  selectFirstRow();
  main_->mprocImport();
  const QString stored = column("DocumentFile", doc_).toString();
  const QString path = GPROC::gfuncDocumentFilePath(stored);
  ASSERT_FALSE(path.isEmpty()) << stored.toStdString();
  QFile in(path);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), QByteArray("Wash the floor"));
  // Importing leaves one history row of its own kind.
  EXPECT_EQ(fileHistory(doc_, 4), 1);

  const QString copy = outside.filePath(QStringLiteral("copy.txt"));
  // The copy does not exist yet: the export has to create it at the path typed.
  choose(copy);
  selectFirstRow();
  main_->mprocExport();
  QFile out(copy);
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(out.readAll(), QByteArray("Wash the floor"));

  // Read-only: a copy opens, the stored file keeps its permissions, the history says so.
  const auto before = QFileInfo(path).permissions();
  selectFirstRow();
  main_->mprocDocumentOpen(true, false);
  ASSERT_EQ(opened_.size(), 1);
  // The path opened for reading must differ from the stored one, so that nothing done to the
  // opened file reaches the document.
  EXPECT_NE(QFileInfo(opened_.first().toLocalFile()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
  EXPECT_EQ(QFileInfo(path).permissions(), before);
  EXPECT_EQ(fileHistory(doc_, 0), 1);
  selectFirstRow();
  // Without the read-only flag the stored file itself is opened, and the history gets a row of a
  // different operation.
  main_->mprocDocumentOpen(false, false);
  ASSERT_EQ(opened_.size(), 2);
  EXPECT_EQ(QFileInfo(opened_.last().toLocalFile()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
  EXPECT_EQ(fileHistory(doc_, 1), 1);
  EXPECT_EQ(messages_, QStringList());
}

// A valid row keeps its approved file: its tools that would change the file or take it through
// approval again are off, reading it and adding a version are not; the commands themselves,
// reached anyway, refuse with the component's text and change nothing. A draft's file tools
// are on.
TEST_F(ObjectCommands, AValidRowOffersNoToolThatChangesItsFile) {
  QTemporaryDir outside;
  const QString approved = outside.filePath(QStringLiteral("procedure.txt"));
  const QString tampered = outside.filePath(QStringLiteral("tampered.txt"));
  for (const auto& [path, text] : {std::pair{approved, "Wash the floor"}, {tampered, "TAMPERED content"}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // Any file dialog that opens is cancelled: none should.
  int dialogs = 0;
  // Registered just before the commands that must be refused. It counts and closes a dialog that
  // should not come, so a failure shows as a number instead of a test that hangs.
  const auto cancelDialogs = [&] {
    onModal(QStringLiteral("cdlFile"), [&](QWidget* w) {
      ++dialogs;
      static_cast<QDialog*>(w)->reject();
    });
  };
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  onModal(QStringLiteral("cdlFile"), [&](QWidget* w) {
    w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(approved);
    static_cast<QDialog*>(w)->accept();
  });
  selectFirstRow();
  const QStringList fileTools{QStringLiteral("DocumentOpen"), QStringLiteral("DocumentImport"),
                              QStringLiteral("DocumentRemove")};
  // The draft's state comes first for contrast: the same three tools must be off once the row is
  // approved.
  for (const QString& tool : fileTools) EXPECT_TRUE(main_->isToolEnabled(tool)) << "draft " << tool.toStdString();
  main_->mprocImport();
  const QString path = GPROC::gfuncDocumentFilePath(column("DocumentFile", doc_).toString());
  ASSERT_FALSE(path.isEmpty());

  // Approved and in force since yesterday.
  const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
  // The approval is written straight into the row: Stage 2 with Issue 0 and a validity that began
  // yesterday, which puts the document into the list of module 21.
  data().Execute(QStringLiteral("UPDATE TOVDocument SET Stage = 2, Issue = 0, Approved = ?, ValidFrom = ? WHERE SeqNumber = ?"),
                 {yesterday, yesterday, doc_});
  // Kept for comparison after the refused commands; a refusal must not even touch the date of the
  // last change.
  const QVariant modified = column("Modified", doc_);
  ASSERT_NE(openFolder(21), nullptr);
  ASSERT_EQ(grid()->rowCount(), 1);
  selectFirstRow();
  for (const QString& tool :
       fileTools + QStringList{QStringLiteral("Approve"), QStringLiteral("NewDocumentMenu"), QStringLiteral("AddIssue")})
    EXPECT_FALSE(main_->isToolEnabled(tool)) << "valid " << tool.toStdString();
  for (const QString& tool : {QStringLiteral("DocumentRead"), QStringLiteral("AddVersion"), QStringLiteral("Open")})
    EXPECT_TRUE(main_->isToolEnabled(tool)) << "valid " << tool.toStdString();
  desktoptest::saveScreenshot(main_.get(), QStringLiteral("objects-valid-row-tools"));

  const QString refusal = QStringLiteral("The file of an approved document cannot be changed. Add a version to change it.");
  cancelDialogs();
  messages_.clear();
  opened_.clear();
  selectFirstRow();
  // The commands are called directly, past the disabled tools, so it is the check behind them that
  // has to refuse.
  main_->mprocImport();
  selectFirstRow();
  main_->mprocDocumentOpen(false, false);
  // Import and opening for change give the same text, once each, and the dialog count after it
  // shows that the import was refused before a file was asked for.
  EXPECT_EQ(messages_, (QStringList{refusal, refusal}));
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(opened_.isEmpty());
  QFile in(path);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), QByteArray("Wash the floor"));
  EXPECT_EQ(column("Modified", doc_), modified);
  EXPECT_EQ(column("Stage", doc_).toInt(), 2);
  // Reading it is still allowed.
  selectFirstRow();
  main_->mprocDocumentOpen(true, false);
  EXPECT_EQ(opened_.size(), 1);
}

// With rows selected a command acts on them, with none on the folder of the tree node. The test
// goes through both: a document added and deleted, then a folder renamed and deleted.
TEST_F(ObjectCommands, AddsDeletesAndRenamesFollowTheFolderOfTheTree) {
  const std::int32_t old = addFolder(QStringLiteral("Old procedures"));
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  // No row has been selected yet, so the object of the commands is the folder just opened.
  EXPECT_EQ(main_->mofuncGetCommandObject(), GFUNC::gfuncGetProgramFolder(main_->listPage()->currentNode()));
  onModal(QStringLiteral("frmOpenObject"), [](QWidget* w) {
    w->findChild<QLineEdit*>(QStringLiteral("txtId"))->setText(QStringLiteral("QM-02"));
    w->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("Waste"));
    w->findChild<QAction*>(QStringLiteral("Save"))->trigger();
    static_cast<QDialog*>(w)->reject();
  });
  main_->mprocAddObject();  // a new document of the folder shown
  // Looked up by folder as well as by Id: the new document must have landed in the folder shown.
  EXPECT_EQ(data().ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocument WHERE Folder = ? AND Id = ?"),
                                 {folder_, QStringLiteral("QM-02")})
                .toInt(),
            1);
  EXPECT_EQ(grid()->rowCount(), 2);
  EXPECT_EQ(messages_, QStringList());

  grid()->selectRow(1);  // QM-01, sorted first
  QApplication::processEvents();
  // QM-01 is the selected row, so the row is deleted and not the folder around it.
  main_->mprocDelete();
  ASSERT_EQ(messages_.size(), 1);  // the question
  EXPECT_EQ(grid()->rowCount(), 1);
  EXPECT_EQ(data().ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocument WHERE SeqNumber = ?"), {doc_}).toInt(), 0);

  QTreeWidgetItem* node = openFolder(17, QStringLiteral("Old procedures"));
  ASSERT_NE(node, nullptr);
  main_->mprocRename();
  QTreeWidget* tree = node->treeWidget();
  // Renaming opens an edit field inside the tree, which is a child of its viewport; Return commits
  // the new text there as a user would.
  auto* editor = tree->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("Retired procedures"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(messages_.size(), 1);  // the delete's question alone
  const auto folderName = [old] {
    return data().ExecuteScalar(QStringLiteral("SELECT Name FROM TOVDocumentFolder WHERE SeqNumber = ?"), {old});
  };
  // The stored name and the text of the node are checked separately, as either could be changed
  // without the other.
  EXPECT_EQ(folderName().toString(), QStringLiteral("Retired procedures"));
  EXPECT_EQ(node->text(0), QStringLiteral("Retired procedures"));

  messages_.clear();
  main_->mprocDelete();  // no rows selected: the folder of the node
  EXPECT_EQ(messages_.size(), 1);
  // A deleted row gives no name at all; an invalid and a null value both count as gone.
  EXPECT_FALSE(folderName().isValid() && !folderName().isNull());
  // The node must have left the tree too, so the search comes back empty.
  EXPECT_EQ(openFolder(17, QStringLiteral("Retired procedures")), nullptr);
}

// The handbooks that hold the selected document, and those of the selected reader, in the
// sub-list; without a selected row the commands open nothing.
TEST_F(ObjectCommands, TheHandbooksOfADocumentAndOfAReaderOpenInTheSubList) {
  const QDateTime stamp(QDate(2026, 3, 2), QTime(8, 0));
  QList<std::int32_t> handbooks;
  for (const char* name : {"Kitchen handbook", "Quality handbook", "Office handbook"})
    handbooks << insert(QStringLiteral("TOVHandbookFolder"), {"Folder", "Name", "Description", "Created", "Modified"},
                        {0, QLatin1String(name), QStringLiteral("The ") + QLatin1String(name), stamp, stamp});
  // The quality handbook holds the document at two positions: it is listed once.
  for (const auto& [handbook, position] : {std::pair{handbooks[0], 1}, std::pair{handbooks[1], 1}, std::pair{handbooks[1], 4}})
    insert(QStringLiteral("TOVHandbookDocument"), {"Folder", "Document", "Position", "Created", "Modified"},
           {handbook, doc_, position, stamp, stamp});
  // The reader gets the third handbook, which does not hold the document, so neither command can
  // pass by showing the other's list.
  insert(QStringLiteral("TOVHandbookUser"), {"Folder", "TOVUser"}, {handbooks[2], approver_});
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));

  // What each opening's list showed.
  struct Shown {
    int rows = -1;
    QStringList names;
    QString title;
  };
  // Registers a handler that notes what the list shows and closes it. The result is captured by
  // reference, so the variable passed in has to live until the command has run. The names are
  // sorted, which leaves the order of the list open.
  const auto watch = [](Shown& shown, const char* screenshot) {
    onModal(QStringLiteral("frmObjectList"), [&shown, screenshot](QWidget* w) {
      auto* list = static_cast<frmObjectList*>(w);
      shown.rows = list->rowCount();
      for (int r = 0; r < list->rowCount(); ++r) shown.names << list->grid()->viewIndexOfRow(r + 1).data().toString();
      shown.names.sort();
      shown.title = list->windowTitle();
      if (screenshot) desktoptest::saveScreenshot(list, QLatin1String(screenshot));
      list->reject();
    });
  };

  ASSERT_NE(openFolder(17), nullptr);
  ASSERT_EQ(grid()->rowCount(), 1);
  Shown none;
  watch(none, nullptr);
  // A list may select a row by itself, so the first row is explicitly deselected and the selection
  // asserted empty.
  grid()->selectRow(1, false);
  QApplication::processEvents();
  ASSERT_TRUE(grid()->selectedRecords().empty());
  main_->mprocDocumentHandbooks();
  // A short wait gives a window that opens late the time to appear; the rows still at -1 then say
  // that none did.
  QTest::qWait(100);
  EXPECT_EQ(none.rows, -1);
  desktoptest::cancelModalHandlers();
  answerMessages();

  Shown ofDocument;
  watch(ofDocument, "objects-document-handbooks");
  selectFirstRow();
  runDocumentTool(QStringLiteral("DocumentHandbooks"));
  // Three rows link the document to two handbooks, so a list without duplicates has two.
  EXPECT_EQ(ofDocument.rows, 2);
  EXPECT_EQ(ofDocument.names, (QStringList{QStringLiteral("Kitchen handbook"), QStringLiteral("Quality handbook")}));
  EXPECT_EQ(ofDocument.title, QStringLiteral("Handbooks - Cleaning - QM-01"));

  ASSERT_NE(openFolder(2, QStringLiteral("Employees")), nullptr);
  int reader = 0;
  for (int r = 1; r <= grid()->rowCount(); ++r)
    if (cell(r, QStringLiteral("Name")) == QStringLiteral("Anna Berg")) reader = r;
  ASSERT_GT(reader, 0);
  // Goes over all rows, selecting the reader's and deselecting the others, so that exactly one
  // user is left; the current record is then moved to the same row.
  for (int r = 1; r <= grid()->rowCount(); ++r) grid()->selectRow(r, r == reader);
  grid()->setCurrentRecord(grid()->recordAt(reader));
  QApplication::processEvents();
  Shown ofReader;
  watch(ofReader, nullptr);
  // The helper takes the tools of whichever module is current, so it serves for a user's row as
  // well.
  runDocumentTool(QStringLiteral("UserHandbooks"));
  EXPECT_EQ(ofReader.names, QStringList{QStringLiteral("Office handbook")});
  EXPECT_EQ(ofReader.title, QStringLiteral("Handbooks - Anna Berg - Anna"));
  EXPECT_EQ(messages_, QStringList());
}

}  // namespace

namespace {

TEST_F(ObjectCommands, AMailedDocumentCarriesItsFileAndItsValuesEscapedOnce) {
  // Takes the place of the desktop's mail program and records its arguments; it has to exist
  // before the command starts the program.
  desktoptest::RecordingProgram mailer(QStringLiteral("xdg-email"));
  // A name holding markup and a placeholder of a later row.
  data().Execute(QStringLiteral("UPDATE TOVDocument SET Name = ?, DocumentFile = ? WHERE SeqNumber = ?"),
                 {QStringLiteral("Floors <wet> & %%ID%%"), QStringLiteral("cleaning.txt"), doc_});
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  {
    QFile f(QDir(TOV::logOn().DocumentPath).filePath(QStringLiteral("cleaning.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Wash");
  }
  ASSERT_NE(openFolder(17), nullptr);
  selectFirstRow();
  runDocumentTool(QStringLiteral("MailObject"));
  // The program runs as a process of its own, so its arguments arrive some time after the command
  // has returned and are waited for.
  QTRY_VERIFY(!mailer.arguments().isEmpty());
  const QStringList args = mailer.arguments();
  // Gives the argument that follows an option, or an empty string when the option is missing or
  // comes last.
  const auto after = [&](const char* option) {
    const qsizetype i = args.indexOf(QLatin1String(option));
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
  };
  // The subject is plain text, so the name stands there as typed; in the HTML body the same name
  // has to be escaped.
  EXPECT_EQ(after("--subject"), QStringLiteral("Sorvani Document: Floors <wet> & %%ID%%"));
  EXPECT_EQ(args.count(QStringLiteral("--attach")), 1);
  EXPECT_EQ(QFileInfo(after("--attach")).canonicalFilePath(),
            QFileInfo(QDir(TOV::logOn().DocumentPath).filePath(QStringLiteral("cleaning.txt"))).canonicalFilePath());
  // The body is the template, each placeholder filled once, the name escaped and left as typed.
  const QString body = after("--body");
  EXPECT_TRUE(body.contains(QStringLiteral("Floors &lt;wet&gt; &amp; %%ID%%"))) << body.toStdString();
  EXPECT_TRUE(body.contains(QStringLiteral("QM-01")));
  EXPECT_TRUE(body.contains(QStringLiteral(">Description<")));
  // One "%%ID%%" holds the sign pair twice. A count of 2 therefore means that the template's own
  // placeholders are all filled and the one in the name was not.
  EXPECT_EQ(body.count(QStringLiteral("%%")), 2);  // only the name's own
  EXPECT_EQ(messages_, QStringList());
}

// The command is run twice, first on a document without a file, which must give a message and
// start no program, and then with a file stored.
TEST_F(ObjectCommands, APrintedDocumentGoesToThePrinterAndAMissingFileIsNamed) {
  desktoptest::RecordingProgram lp(QStringLiteral("lp"));
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  selectFirstRow();
  main_->mprocDocumentPrint();  // no file yet
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.first().contains(QStringLiteral("does not have a file"))) << messages_.first().toStdString();
  EXPECT_FALSE(lp.ran());

  {
    // An empty file is enough: what matters is which path reaches the printing program.
    QFile f(QDir(TOV::logOn().DocumentPath).filePath(QStringLiteral("print.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  data().Execute(QStringLiteral("UPDATE TOVDocument SET DocumentFile = ? WHERE SeqNumber = ?"),
                 {QStringLiteral("print.txt"), doc_});
  // The list was loaded while the document had no file, so it is read again for the selected
  // object to know the new name.
  main_->mprocRefresh(true);
  selectFirstRow();
  main_->mprocDocumentPrint();
  // Printing is also handed to a separate process, hence the wait for its arguments.
  QTRY_VERIFY(!lp.arguments().isEmpty());
  EXPECT_EQ(QFileInfo(lp.arguments().value(0)).fileName(), QStringLiteral("print.txt"));
}

}  // namespace

namespace {

TEST_F(ObjectCommands, TheUpgradeProgramAndVideosStartOnlyWhatIsThere) {
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  // The administrator's tool is there on the databases' root, their list and a database row.
  ASSERT_NE(openFolder(40, QStringLiteral("Databases")), nullptr);
  EXPECT_TRUE(main_->isToolEnabled(QStringLiteral("DatabaseUpgrade")));
  // The list of databases may be empty, and the tool is checked on a row only when there is one.
  if (grid()->rowCount() > 0) {
    selectFirstRow();
    EXPECT_TRUE(main_->isToolEnabled(QStringLiteral("DatabaseUpgrade")));
  }
  // Its button on the databases' band starts the program, which this installation lacks.
  QToolBar* band = main_->commandBar()->band(QStringLiteral("DatabaseToolbar"))->toolBar;
  ASSERT_NE(band, nullptr);
  // Found through the band's own widget for the action, so the check covers the button the user
  // sees and not just the tool's state.
  auto* button = qobject_cast<QToolButton*>(band->widgetForAction(main_->commandBar()->tool(QStringLiteral("DatabaseUpgrade"))));
  ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.first().contains(QStringLiteral("bin/JXUpgrade is not installed"))) << messages_.first().toStdString();

  // A key that would add to the address is refused; a key opens the watch page.
  main_->mprocShowYouTubeVideo(QStringLiteral("x&list=1"));
  // The "&" in the key would have started a second parameter of the address, so the key is refused
  // before any address is built.
  ASSERT_EQ(messages_.size(), 2);
  EXPECT_TRUE(messages_.last().contains(QStringLiteral("is not the key of a video")));
  main_->mprocRunTool(QStringLiteral("Video1"));  // a tool without a stored key
  main_->mprocShowYouTubeVideo(QStringLiteral("dQw4w9WgXcQ"));
  ASSERT_FALSE(opened_.isEmpty());
  // The last address is the one compared, because the tool run before it may have had its own
  // effect on the list.
  EXPECT_EQ(opened_.last(), QUrl(QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ")));
}

}  // namespace

namespace {

// Runs the export from the tool and then reads the workbook as the zip archive it is: the texts of
// its cells stand in the shared strings part.
TEST_F(ObjectCommands, TheListGoesToAWorkbookUnderTheModuleAndFolderAndOpens) {
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(17), nullptr);
  ASSERT_TRUE(main_->isToolEnabled(QStringLiteral("ExportToExcel")));
  main_->mprocRunTool(QStringLiteral("ExportToExcel"));
  ASSERT_EQ(opened_.size(), 1);
  const QString path = opened_.first().toLocalFile();
  // The user is told where the workbook is.
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.first().contains(QDir::toNativeSeparators(path))) << messages_.first().toStdString();
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
  ASSERT_NE(z, nullptr);
  zip_file_t* f = zip_fopen(z, "xl/sharedStrings.xml", 0);
  ASSERT_NE(f, nullptr);
  // Room for 65536 bytes, cut afterwards to the number really read. The texts looked for must
  // therefore lie within that first part.
  QByteArray strings(1 << 16, '\0');
  strings.truncate(static_cast<qsizetype>(zip_fread(f, strings.data(), static_cast<zip_uint64_t>(strings.size()))));
  zip_fclose(f);
  zip_discard(z);
  // The content is in memory by now, so the workbook can go before the checks, and a failed check
  // leaves no file behind.
  QFile::remove(path);
  EXPECT_TRUE(strings.contains("Module: " + main_->moCurrentProgram->Name.toUtf8())) << strings.constData();
  EXPECT_TRUE(strings.contains("Folder:Quality manual"));
  EXPECT_TRUE(strings.contains("Cleaning"));
  EXPECT_TRUE(strings.contains("QM-01"));
}

}  // namespace

namespace {

// Clearing a log folder takes its entries and leaves its access rights; a log file is imported
// by administrators only.
TEST_F(ObjectCommands, ClearingTheLogKeepsTheFoldersRightsAndOnlyAdministratorsImport) {
  // Two entries in the log folder 3, so that the clearing has something to remove and the count of
  // 0 below means something.
  for (int i = 0; i < 2; ++i)
    data().Execute(QStringLiteral("INSERT INTO TOVLog (Folder, ObjectString, Operation, OperationDate, OperatedBy) "
                                  "VALUES (3, 'x', 1, ?, 'Admin')"),
                   {QDateTime::currentDateTime()});
  // A right on the same folder number, which a deletion that went by the number alone could take
  // along with the entries.
  data().Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) "
                                "VALUES (1, 1, 3, 41, 2)"));
  // Yes to the question, No to exporting first.
  QList<int> answers{1, -1};
  // Like answerMessages(), but each box gets its own answer: the wanted button is the one whose
  // Tag matches the next number in the list. When the list is used up, further boxes get Tag 1.
  std::function<void()> answer = [&] {
    onModal(QStringLiteral("frmMessageBox"), [&](QWidget* box) {
      messages_ << box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      const int tag = answers.isEmpty() ? 1 : answers.takeFirst();
      for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->isVisible() && b->property("Tag").toInt() == tag) {
          b->click();
          break;
        }
      answer();
    });
  };
  answer();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(41, QStringLiteral("Warnings")), nullptr);
  QObject* target = main_->mofuncGetCommandObject();
  ASSERT_NE(target, nullptr);
  // The command works through a method of the selected object, so the object is first asked
  // whether it has that method.
  ASSERT_TRUE(com::has(target, members::TOVCLog::Folder::ClearAllEvents)) << target->metaObject()->className();
  main_->mprocClearAllEvents();
  ASSERT_GE(messages_.size(), 2);
  EXPECT_TRUE(messages_.first().contains(QStringLiteral("'Warnings'"))) << messages_.first().toStdString();
  EXPECT_EQ(data().ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVLog WHERE Folder = 3")).toInt(), 0);
  EXPECT_EQ(data().ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVUserRights WHERE ObjectNo = 3 AND ModuleNo = 41")).toInt(), 1);

  messages_.clear();
  // The flag is changed in the session's state alone, so the refusal is tested without a second
  // log-in, and it is put back at the end.
  TOV::StateOwner::writer().logOn().CurrentUserIsAdmin = false;
  main_->mprocLogImport();
  EXPECT_EQ(messages_, QStringList{QStringLiteral("Only an administrator can import a log file.")});
  TOV::StateOwner::writer().logOn().CurrentUserIsAdmin = true;
}

// A new date field in the field folder shown gets its type; a system field is not deleted.
TEST_F(ObjectCommands, ANewFieldTakesItsTypeAndASystemFieldStays) {
  answerMessages();
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder(70, QStringLiteral("String")), nullptr);
  const auto count = [](const QString& where) {
    return data().ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVField WHERE ") + where).toInt();
  };
  // The number before the attempt; it must be above zero, or the comparison after the refused
  // deletion would prove nothing.
  const int systemFields = count(QStringLiteral("Folder = 1 AND SystemField <> 0"));
  ASSERT_GT(systemFields, 0);
  ASSERT_GT(grid()->rowCount(), 0);
  grid()->selectRow(1);
  QApplication::processEvents();
  main_->mprocDeleteField();
  // The refusal is the sole message: the user is not first asked whether to delete a field that
  // cannot be deleted.
  EXPECT_EQ(messages_, QStringList{QStringLiteral("A system field cannot be deleted.")});
  EXPECT_EQ(count(QStringLiteral("Folder = 1 AND SystemField <> 0")), systemFields);

  // The object window opens on the new field, of the type asked for.
  QVariant type;
  onModal(QStringLiteral("frmOpenObject"), [&](QWidget* w) {
    // Read from the window's object while the window is open, since the new field is dropped with
    // the reject() that follows and there is no stored row to ask.
    type = com::get(static_cast<frmOpenObject*>(w)->mofuncGetObject(), members::TOVCField::Field::FieldType);
    static_cast<QDialog*>(w)->reject();
  });
  main_->mprocAddField(4);
  EXPECT_EQ(type.toInt(), 4);
}

}  // namespace
