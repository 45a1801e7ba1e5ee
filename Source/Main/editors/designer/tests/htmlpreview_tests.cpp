// The registration preview window on a new installation: a registration stored in an approved
// data structure, shown in its form as the main window's command sets the window up. The header,
// the filled values, the copy for the browser and a form that is gone are read back.
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

#include "Source/Main/core/opening.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/editors/designer/frmhtmlpreview.h"
#include "Source/Main/editors/designer/tests/designerfolder.h"
#include "client/common/members/TOVCDataAnalysis/Application.h"
#include "client/common/members/TOVCDataAnalysis/Registrations.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "platform/com/dispatch.h"

namespace {

using designertest::data;
using designertest::insert;

// 46 characters: shown as its first 42 and "...".
const QString kLongName = QStringLiteral("Incident report of the northern production...");
const QString kHostile = QStringLiteral("</textarea><script>document.title='ran'</script>");

class HtmlPreview : public designertest::DesignerFolder {
 protected:
  void SetUp() override {
    DesignerFolder::SetUp();
    addSteps(2);
    addField({"Title", 1});
    addField({"Notes", 1, nullptr, 4});
    const QDateTime past = QDateTime::currentDateTime().addDays(-1);
    data().Execute(QStringLiteral("UPDATE TOVDocument SET Approved = ?, ValidFrom = ? WHERE SeqNumber = ?"), {past, past, structure_});
    data().Execute(QStringLiteral("UPDATE TOVDocument SET Name = ? WHERE SeqNumber = ?"), {kLongName, form_});
    form();
    const TOV::Obj structure = documents_.owned(documents_.call(members::TOVCDocument::Documents::FindObject, {structure_}));
    structure.call(members::TOVCDocument::Document::Approve, {false, false});
    const QString table = QStringLiteral("TOVRegistrationX%1Y%2").arg(folder_).arg(structure_);
    row_ = insert(QStringLiteral("INSERT INTO %1 (JXFormSeqNumber, JXSubmittedBy, JXSubmittedBySeqNumber, JXCreatedBy, "
                                 "JXCreatedBySeqNumber, JXActive, JXDraft, JXParent, JXStep, JXStatus, JXFormId, JXFormName, "
                                 "JXFormVersion, Title, Notes) VALUES "
                                 "(?, 'Admin - Admin', 1, 'Admin - Admin', 1, 1, 0, 0, 2, 1, 'F-7', ?, 3, ?, ?)")
                      .arg(table),
                  {form_, kLongName, QStringLiteral("Leak at press 4"), kHostile});
    file_ = TOV::logOn().DocumentPath + QStringLiteral("/Incident form.htm");
    QFile f(file_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<p>Title <input step=\"1\" name=\"Title\" type=\"text\" id=\"Title\" value=\"\"></p>"
            "<p>Notes <textarea step=\"1\" name=\"Notes\" id=\"Notes\"></textarea></p>");
  }
  void TearDown() override {
    window_.reset();
    GPROC::setUrlOpener({});
    DesignerFolder::TearDown();
  }
  // The window as the main window's command sets it up, shown.
  frmHTMLPreview& open() {
    analysis_ = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDataAnalysis.Application"), 60);
    analysis_.call(members::TOVCDataAnalysis::Application::Views, {folder_, structure_});
    const TOV::Obj registrations = TOV::Obj::create(QLatin1String(members::TOVCDataAnalysis::Registrations::kProgId));
    registration_ = registrations.owned(
        registrations.call(members::TOVCDataAnalysis::Registrations::FindObject, {com::fromObject(analysis_.get()), row_}));
    EXPECT_FALSE(registration_.isNothing());
    window_ = std::make_unique<frmHTMLPreview>();
    window_->setDataStructure(structure_);
    window_->mprocSetRegistration(registration_.get());
    window_->mprocSetFileName(file_);
    window_->mprocSetApplication(analysis_.get());
    window_->show();
    QTest::qWait(300);
    return *window_;
  }
  QString label(const char* name) { return window_->findChild<QLabel*>(QLatin1String(name))->text(); }
  QString pageHtml(const QString& marker) { return designertest::pageHtml(window_->preview(), marker); }

  int row_ = 0;
  QString file_;
  TOV::Obj analysis_, registration_;
  std::unique_ptr<frmHTMLPreview> window_;
};

// The header names the form and the submitter, the form shows the stored values, a stored
// value holding markup stays text and runs nothing; "show in browser" writes the shown form
// into the private folder and hands that file to the desktop.
TEST_F(HtmlPreview, AStoredRegistrationInItsForm) {
  open();
  EXPECT_EQ(label("lblFormNameValue"), kLongName.left(42) + QStringLiteral("..."));
  EXPECT_EQ(label("lblSubmittedByValue"), QStringLiteral("Admin - Admin"));
  EXPECT_EQ(label("lblFormIdValue"), QStringLiteral("F-7"));
  EXPECT_EQ(label("lblFormVersionValue"), QStringLiteral("3"));
  EXPECT_EQ(label("lblFileValue"), QStringLiteral("Incident form-%1.htm").arg(row_));
  const QString html = pageHtml(QStringLiteral("Leak at press 4"));
  EXPECT_TRUE(html.contains(QStringLiteral("&lt;/textarea&gt;&lt;script&gt;"))) << html.toStdString();
  EXPECT_NE(window_->preview()->page()->title(), QStringLiteral("ran"));
  desktoptest::saveScreenshot(window_.get(), QStringLiteral("designer-registration-preview"));

  QList<QUrl> opened;
  GPROC::setUrlOpener([&](const QUrl& u) {
    opened << u;
    return true;
  });
  QTest::mouseClick(window_->findChild<QLabel*>(QStringLiteral("lblFileValue")), Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1);
  const QString written = opened.front().toLocalFile();
  EXPECT_EQ(QFileInfo(written).absolutePath(), frmHTMLPreview::browserFolder());
  EXPECT_EQ(QFileInfo(written).fileName(), QStringLiteral("Incident form-%1.htm").arg(row_));
  EXPECT_EQ(QFile::permissions(frmHTMLPreview::browserFolder()) & 0x0077, QFileDevice::Permissions{});
  QFile f(written);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("Leak at press 4"));
}

// A registration whose form document was deleted keeps its header and says why the form is
// not shown.
TEST_F(HtmlPreview, AFormThatIsGone) {
  data().Execute(QStringLiteral("DELETE FROM TOVDocument WHERE SeqNumber = ?"), {form_});
  open();
  EXPECT_EQ(label("lblSubmittedByValue"), QStringLiteral("Admin - Admin"));
  EXPECT_TRUE(pageHtml(QStringLiteral("cannot be shown")).contains(QStringLiteral("cannot be shown")));
}

}  // namespace
