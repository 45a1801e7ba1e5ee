// The approval journey: the administrator turns advanced approval on through its settings page,
// makes a document, picks jdoe among its approvers and sends it to approval; jdoe logs on, finds
// it on her start page and approves it with her password; the administrator approves it and it
// is valid. A second document: jdoe rejects it with a reason, which the administrator reads.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTest>
#include <QToolBox>
#include <QTreeWidgetItemIterator>

#include "Source/Main/core/globals.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "platform/ado/connection.h"

namespace {

using namespace journey;

QVariant applicationSetting(const Installation& inst, const char* column) {
  ado::Connection c(inst.applicationsConnectionString());
  const QVariant v = c.ExecuteScalar(QStringLiteral("SELECT %1 FROM TOVApplication WHERE Name = 'Sorvani'").arg(QLatin1String(column)));
  c.Close();
  return v;
}

// A new document in the draft folder Documents: New, its Id and name typed, Save and close.
void newDocument(frmMain* w, const QString& id, const QString& name) {
  ASSERT_NE(openNode(w, 17, {QStringLiteral("Documents")}), nullptr);
  whenModal(QStringLiteral("frmOpenObject"), [id, name](QWidget* window) {
    type(window, QStringLiteral("txtId"), id);
    type(window, QStringLiteral("txtName"), name);
    clickTool(window, QStringLiteral("SaveAndClose"));
  });
  clickTool(w, QStringLiteral("New"));
  forgetModals();
}

// Document > Approvers...: the user chosen among the available ones, moved across, OK.
void pickApprover(frmMain* w, const QString& name) {
  whenModal(QStringLiteral("frmRelations"), [name](QWidget* dialog) { relate(dialog, name, QStringLiteral("approval-approvers")); });
  clickTool(w, QStringLiteral("Approvers"));
  forgetModals();
}

// The draft's row in the folder Documents, clicked.
void selectDraft(frmMain* w, const QString& name) {
  ASSERT_NE(openNode(w, 17, {QStringLiteral("Documents")}), nullptr);
  if (name.isEmpty()) return;
  const int row = findRow(list(w), name);
  ASSERT_GT(row, 0) << name.toStdString();
  clickRow(list(w), row);
}

// Document > Send to approval, the dates as they come.
void sendToApproval(frmMain* w) {
  whenModal(QStringLiteral("frmApproveDates"), [](QWidget* d) { clickButton(d, QStringLiteral("cmdOK")); });
  clickTool(w, QStringLiteral("SendToApproval"));
  forgetModals();
}

QVariant column(const Installation& inst, const char* name, const QString& document) {
  return inst.scalar(QStringLiteral("SELECT %1 FROM TOVDocument WHERE Name = ?").arg(QLatin1String(name)), {document});
}

TEST(Journey, approval) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  // jdoe as the users window saves her, in a group that may approve draft documents.
  inst.addUser(QStringLiteral("jdoe"), QStringLiteral("Jane Doe"), QStringLiteral("jdoe"));
  inst.grant(QStringLiteral("Users"), 17, 4);
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);

  // Advanced approval on, through its settings page.
  selectDraft(w, QString());  // the folder alone: no draft yet
  setOnPage(w, 30, QStringLiteral("DOCUMENTSADVANCEDAPPROVALSETUP"), QStringLiteral("frDocuments"), QStringLiteral("chkAdvancedApproval"), true);
  EXPECT_EQ(applicationSetting(inst, "AdvancedApproval").toInt(), 1);
  screenshot(w, QStringLiteral("approval-setting"));

  // A document with jdoe as its approver, sent to approval.
  newDocument(w, QStringLiteral("QM-01"), QStringLiteral("Cleaning procedure"));
  selectDraft(w, QStringLiteral("Cleaning procedure"));
  for (const char* tool : {"Approvers", "Approval", "SendToApproval", "Workflow"})
    EXPECT_TRUE(toolAvailable(w, QLatin1String(tool))) << tool;
  // Its workflow: a first step, named and saved; closing warns of the mail texts not written.
  {
    MessageBoxes boxes(QStringLiteral("Ok"));
    whenModal(QStringLiteral("frmWorkflow"), [](QWidget* workflow) {
      clickButton(workflow, QStringLiteral("cmdNew"));
      type(workflow, QStringLiteral("txtName"), QStringLiteral("Check by the quality team"));
      clickButton(workflow, QStringLiteral("cmdSave"));
      screenshot(workflow, QStringLiteral("approval-workflow"));
      clickButton(workflow, QStringLiteral("cmdClose"));
    });
    clickTool(w, QStringLiteral("Workflow"));
    forgetModals();
    EXPECT_EQ(boxes.texts.size(), 1);
  }
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT Name FROM TOVWorkflowStep WHERE Step = 1")).toString(),
            QStringLiteral("Check by the quality team"));
  selectDraft(w, QStringLiteral("Cleaning procedure"));
  {
    // With advanced approval on, the list reads the approvers mark and shows no column of it.
    grid::ObjectGrid* drafts = list(w);
    const int mark = drafts->model()->columnOf(QStringLiteral("DocumentApproversExist"));
    EXPECT_TRUE(mark < 0 || drafts->table()->isColumnHidden(mark));
  }
  pickApprover(w, QStringLiteral("Jane Doe"));
  const QVariant doc = column(inst, "SeqNumber", QStringLiteral("Cleaning procedure"));
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocumentUserRole a JOIN TOVUser u ON u.SeqNumber = a.TOVUser "
                                       "WHERE a.Document = ? AND u.Id = 'jdoe'"), {doc}).toInt(), 1);
  selectDraft(w, QStringLiteral("Cleaning procedure"));
  sendToApproval(w);
  const int sent = column(inst, "Status", QStringLiteral("Cleaning procedure")).toInt();
  EXPECT_NE(sent, 0);

  // jdoe finds it on her start page and approves it with her password.
  w = program.logOffAndLogOn(QStringLiteral("jdoe"), QStringLiteral("jdoe"));
  ASSERT_NE(w, nullptr);
  // The settings are the administrators': no group of hers shows them.
  for (QAbstractButton* group : w->navigationGroups()->findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton"))) {
    if (!group->isVisible()) continue;
    click(group);
    auto* panel = qobject_cast<frmFolders*>(w->mfrmCurrentFolders);
    if (!panel) continue;
    waitFor([panel] { return panel->tvwMain()->topLevelItemCount() > 0; }, 2s);
    for (int settings : {31, 28, 30}) EXPECT_EQ(panel->rootNode(static_cast<std::uint8_t>(settings)), nullptr) << settings;
  }
  QTextBrowser* start = waitForStartPage(w);
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->toPlainText().contains(QStringLiteral("Cleaning procedure"))) << start->toPlainText().toStdString();
  screenshot(w, QStringLiteral("approval-start-page"));
  bool opened = false;
  whenModal(QStringLiteral("frmOpenObject"), [&opened](QWidget* window) {
    opened = true;
    EXPECT_EQ(qobject_cast<QLineEdit*>(child(window, QStringLiteral("txtName")))->text(), QStringLiteral("Cleaning procedure"));
    clickTool(window, QStringLiteral("Close"));
  });
  clickLink(start, QStringLiteral("Cleaning procedure"));
  forgetModals();
  EXPECT_TRUE(opened);
  selectDraft(w, QStringLiteral("Cleaning procedure"));
  {
    MessageBoxes boxes(QStringLiteral("Ok"));
    signOwnRow(w, QStringLiteral("Jane Doe"), QStringLiteral("jdoe"), true, QString());
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("All approvers have approved the document. The document is now ready for system approval")});
  }
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT a.ApproveStatus FROM TOVDocumentUserRole a JOIN TOVUser u ON u.SeqNumber = a.TOVUser "
                                       "WHERE a.Document = ? AND u.Id = 'jdoe'"), {doc}).toInt(), 2);  // approved

  // The administrator approves it: it is valid.
  w = program.logOffAndLogOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  selectDraft(w, QStringLiteral("Cleaning procedure"));
  approveSelected(w, QStringLiteral("Admin"));
  EXPECT_EQ(column(inst, "Stage", QStringLiteral("Cleaning procedure")).toInt(), 2);
  ASSERT_NE(openNode(w, 21, {QStringLiteral("Documents")}), nullptr);
  EXPECT_GT(findRow(list(w), QStringLiteral("Cleaning procedure")), 0);

  // A second document: jdoe rejects it and says why; the administrator reads it.
  newDocument(w, QStringLiteral("QM-02"), QStringLiteral("Waste handling"));
  selectDraft(w, QStringLiteral("Waste handling"));
  pickApprover(w, QStringLiteral("Jane Doe"));
  selectDraft(w, QStringLiteral("Waste handling"));
  sendToApproval(w);
  w = program.logOffAndLogOn(QStringLiteral("jdoe"), QStringLiteral("jdoe"));
  ASSERT_NE(w, nullptr);
  selectDraft(w, QStringLiteral("Waste handling"));
  const QString reason = QStringLiteral("The contact list of the waste company is missing");
  {
    MessageBoxes boxes(QStringLiteral("Ok"));
    signOwnRow(w, QStringLiteral("Jane Doe"), QStringLiteral("jdoe"), false, reason);
  }
  w = program.logOffAndLogOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  selectDraft(w, QStringLiteral("Waste handling"));
  QString shownReason;
  whenModal(QStringLiteral("frmObjectList"), [&](QWidget* approvals) {
    // Her row, clicked, shows her whole comment below the list.
    auto* rows = qobject_cast<grid::ObjectGrid*>(child(approvals, QStringLiteral("grdObjects")));
    if (const int row = findRow(rows, QStringLiteral("Jane Doe"))) clickRow(rows, row);
    for (auto* box : approvals->findChildren<QTextEdit*>())
      if (box->isVisible() && box->toPlainText().contains(reason)) shownReason = reason;
    for (auto* box : approvals->findChildren<QPlainTextEdit*>())
      if (box->isVisible() && box->toPlainText().contains(reason)) shownReason = reason;
    screenshot(approvals, QStringLiteral("approval"));
    clickTool(approvals, QStringLiteral("Close"));
  });
  clickTool(w, QStringLiteral("Approval"));
  forgetModals();
  EXPECT_EQ(shownReason, reason);
  EXPECT_EQ(column(inst, "Stage", QStringLiteral("Waste handling")).toInt(), 1);
  screenshot(w, QStringLiteral("approval-drafts"));
}

}  // namespace
