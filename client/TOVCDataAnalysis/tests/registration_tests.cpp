// One registration, both engines: its text and typed columns, its row under each standard view,
// its deletion (a draft of one's own, or with the delete right; a workflow only when it is one)
// and its workbook, read back from the file.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "client/TOVCDataAnalysis/tests/registrationfixture.h"
#include "platform/com/dispatch.h"

namespace {

using registrationtest::RegistrationTest;

class One : public RegistrationTest {
 protected:
  // Registration n as the main client's list built it.
  TOVCDataAnalysis::Registration* listed(int n) {
    list->view(app.get());
    return list->find(n);
  }
  static QString unzipped(const QString& file, const QString& member) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
  }
};

TEST_P(One, TextAndTypedColumns) {
  TOVCDataAnalysis::Registration* r = listed(4);
  EXPECT_EQ(r->ToString(), QStringLiteral("Registration Id: 4"));
  EXPECT_EQ(r->ModifiedBy(), QStringLiteral("Submitter 4"));
  EXPECT_EQ(r->JXWorkflowNumber(), 3);
  EXPECT_EQ(r->JXParent(), 4);
  EXPECT_FALSE(r->JXActive());
  EXPECT_EQ(r->ObjectId(), 63);
  EXPECT_EQ(r->Image(), 113);
  EXPECT_EQ(numberOf([&] { list->find(8)->JXWorkflowNumber(); }), 13);  // Null listed as empty text
  EXPECT_EQ(r->GetFormFileName(), QStringLiteral("0"));
  // The row again under each standard view; nothing without an entry object.
  for (int view = 1; view <= 3; ++view) {
    app->setCurrentView(static_cast<std::uint8_t>(view));
    auto rs = r->GetRecordset(app.get());
    ASSERT_TRUE(rs) << view;
    EXPECT_EQ(com::toLong(rs->value(QStringLiteral("SeqNumber"))), 4);
  }
  EXPECT_FALSE(r->GetRecordset(nullptr));
}

TEST_P(One, DeleteTakesOnlyOwnDraftsAndAWorkflowOnlyWhenItIsOne) {
  const std::int32_t denied = 70;
  auto fresh = list->add();
  EXPECT_NO_THROW(fresh->Delete(app.get()));  // never stored: nothing
  EXPECT_EQ(rows(), 10);
  EXPECT_EQ(numberOf([&] { listed(9)->Delete(app.get()); }), denied);  // a draft of another user
  EXPECT_EQ(numberOf([&] { listed(6)->Delete(app.get()); }), denied);  // closed, not a draft
  EXPECT_EQ(rows(), 10);
  // A draft of the user with a Null workflow number sharing a JXParent: the row alone.
  exec(cs(), QStringLiteral("UPDATE %1 SET JXParent = 6 WHERE SeqNumber = 8").arg(table));
  listed(8)->Delete(app.get());
  EXPECT_EQ(rows(), 9);
  EXPECT_EQ(servertest::count(cs(), table, "SeqNumber = 6"), 1);
  // A draft of the user in workflow 3: the whole workflow, also under a view holding a statement.
  exec(cs(), QStringLiteral("UPDATE %1 SET JXDraft = 1, JXCreatedBySeqNumber = ? WHERE SeqNumber = 5").arg(table),
       {userNumber()});
  app->setCurrentView(3);
  auto five = list->findObject(app.get(), 5);
  five->Delete(app.get());
  EXPECT_EQ(servertest::count(cs(), table, "JXParent = 4"), 0);
  EXPECT_EQ(rows(), 7);
  // With the delete right on the folder any registration goes.
  const QVariant group = servertest::scalar(cs(), QStringLiteral("SELECT Folder FROM TOVUserGroupUser WHERE TOVUser = ?"),
                                            {userNumber()});
  servertest::insert(cs(), "TOVUserRights", {{"Folder", group}, {"FolderOrNot", true}, {"ObjectNo", folder},
                                             {"ModuleNo", 60}, {"RightsType", 5}});
  app->setCurrentView(1);
  listed(6)->Delete(app.get());
  EXPECT_EQ(rows(), 6);
}

TEST_P(One, ExportWritesTheRowAsAWorkbook) {
  exec(cs(), QStringLiteral("UPDATE %1 SET Note = ?, Attachment = ? WHERE SeqNumber = 4").arg(table),
       {QStringLiteral("Æble & <pære>"), QByteArray("\x01\x02\x03", 3)});
  TOVCDataAnalysis::Registration* r = listed(4);
  const QString base = db().dir().file(QStringLiteral("registration.xls"));
  r->ExportRegistration2Excel(app.get(), base);
  const QString file = base + u'x';
  ASSERT_TRUE(QFile::exists(file));
  const QString sheet = unzipped(file, QStringLiteral("xl/worksheets/sheet1.xml"));
  const QString strings = unzipped(file, QStringLiteral("xl/sharedStrings.xml"));
  EXPECT_TRUE(strings.contains(QStringLiteral("JXNotifyApprover")));
  EXPECT_TRUE(strings.contains(QStringLiteral("Æble &amp; &lt;pære&gt;")));
  EXPECT_TRUE(strings.contains(QStringLiteral("Array Field")));  // the raw bytes
  EXPECT_TRUE(sheet.contains(QStringLiteral("<v>%1</v>").arg(-ann))) << sheet.toStdString();  // the stored number
  EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"O2\" s=\"1\">"))) << sheet.toStdString();  // the date, formatted
  EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"M2\" t=\"b\">"))) << sheet.toStdString();  // JXActive
}

TEST_P(One, AFailedExportRaisesAndLeavesNoFile) {
  TOVCDataAnalysis::Registration* r = listed(4);
  const QString missing = db().dir().file(QStringLiteral("no/such/dir/r.xlsx"));
  EXPECT_EQ(numberOf([&] { r->ExportRegistration2Excel(app.get(), missing); }), 75);
  EXPECT_FALSE(QFile::exists(missing));
  app->views(folder, 76);  // no view: the row cannot be read
  const QString none = db().dir().file(QStringLiteral("none.xlsx"));
  EXPECT_NE(numberOf([&] { r->ExportRegistration2Excel(app.get(), none); }), 0);
  EXPECT_FALSE(QFile::exists(none));
}

SORVANI_INSTANTIATE_ENGINES(One);

}  // namespace
