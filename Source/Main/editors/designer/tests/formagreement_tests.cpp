// The HTML editor's preview of each workflow step against the web viewer's form for that step,
// on a new installation. The designed form of the designer's own tests is the fixture: the
// designer previews it by step as a person does (Preview tab, the band's step items), and the
// forms engine is called as the web viewer calls it for the same step: the new registration's
// page for step 1, the page of a registration waiting at step 2 or 3, and a completed
// registration's page for the form with every step shown. What a user sees of each field
// (locked or free, shown or hidden, its value) must be the same on both.
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "Source/Main/core/tov.h"
#include "Source/Main/editors/designer/tests/designerfolder.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "client/common/members/TOVCDataAnalysis/Application.h"
#include "client/common/members/TOVCDataAnalysis/Registrations.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/html/document.h"

namespace {

using designertest::data;
using designertest::insert;

QString designedForm() {
  QFile f(QStringLiteral(SORVANI_DESIGNED_FORM));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return QString::fromUtf8(f.readAll());
}

// What a user sees of each element that belongs to a step, in document order: its tag and id,
// whether it is locked, whether it is hidden, and what it holds.
QStringList states(const QString& html) {
  const auto doc = html::Document::load(html);
  QStringList out;
  std::function<void(const html::Node&)> walk = [&](const html::Node& n) {
    if (n.isElement() && n.hasAttribute(QStringLiteral("step"))) {
      const QString tag = n.nodeName().toUpper();
      QString value;
      if (tag == u"SELECT") value = QString::number(n.selectedIndex());
      else if (tag == u"TEXTAREA") value = n.textContent();
      else if (tag == u"INPUT")
        value = n.getAttribute(QStringLiteral("value")) + (n.flag(QStringLiteral("checked")) ? QStringLiteral(" checked") : QString());
      out << QStringLiteral("%1 %2 step %3: %4%5%6 [%7]")
                 .arg(tag, n.getAttribute(QStringLiteral("id")), n.getAttribute(QStringLiteral("step")),
                      n.flag(QStringLiteral("disabled")) ? QStringLiteral("disabled ") : QString(),
                      n.flag(QStringLiteral("readonly")) ? QStringLiteral("readonly ") : QString(),
                      n.styleDisplay().trimmed().compare(u"none", Qt::CaseInsensitive) == 0 ? QStringLiteral("hidden")
                                                                                            : QStringLiteral("shown"),
                      value);
    }
    for (const html::Node& c : n.children()) walk(c);
  };
  walk(doc->body());
  return out;
}

class FormAgreement : public designertest::DesignerFolder {
 protected:
  void SetUp() override {
    DesignerFolder::SetUp();
    addSteps(3);
    // Step 2 hides what is not yet due: the step-2 remark is not shown at step 1.
    data().Execute(QStringLiteral("UPDATE TOVWorkflowStep SET Appearance = 1 WHERE Document = ? AND Step = 2"), {form_});
    addField({"Title", 1});
    addField({"Amount", 2});
    addField({"Rate", 3});
    addField({"Due", 4});
    addField({"Level", 5});
    addField({"Done", 6});
    addField({"Remark", 1, nullptr, 3});
    const QDateTime past = QDateTime::currentDateTime().addDays(-1);
    data().Execute(QStringLiteral("UPDATE TOVDocument SET Approved = ?, ValidFrom = ? WHERE SeqNumber = ?"), {past, past, structure_});
    form();
    const TOV::Obj structure = documents_.owned(documents_.call(members::TOVCDocument::Documents::FindObject, {structure_}));
    structure.call(members::TOVCDocument::Document::Approve, {false, false});
    analysis_ = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDataAnalysis.Application"), 60);
    analysis_.call(members::TOVCDataAnalysis::Application::Views, {folder_, structure_});
  }
  void TearDown() override {
    editor_.reset();
    DesignerFolder::TearDown();
  }

  // A submitted registration at that step with nothing filled in yet, as the web viewer finds it.
  TOV::Obj registrationAt(int step) {
    const QString table = QStringLiteral("TOVRegistrationX%1Y%2").arg(folder_).arg(structure_);
    const int row = insert(QStringLiteral("INSERT INTO %1 (JXFormSeqNumber, JXSubmittedBy, JXSubmittedBySeqNumber, JXCreatedBy, "
                                          "JXCreatedBySeqNumber, JXActive, JXDraft, JXParent, JXStep, JXStatus) VALUES "
                                          "(?, 'Admin - Admin', 1, 'Admin - Admin', 1, 1, 0, 0, ?, 1)")
                               .arg(table),
                           {form_, step});
    const TOV::Obj registrations = TOV::Obj::create(QLatin1String(members::TOVCDataAnalysis::Registrations::kProgId));
    return registrations.owned(
        registrations.call(members::TOVCDataAnalysis::Registrations::FindObject, {com::fromObject(analysis_.get()), row}));
  }

  // The form as the web viewer's registration page has the engine fill it for that view: a new
  // registration's (view 1) without a row, another view with the registration's row.
  QString webForm(std::int16_t view, const TOV::Obj& registration) {
    const QString markup = designedForm();
    if (registration.isNothing())
      return com::textOf(com::call(form(), members::TOVCDocument::Document::UpdateRegistrationForm,
                                   {com::fromObject(nullptr), markup, QString(), view}));
    return com::textOf(com::call(form(), members::TOVCDocument::Document::UpdateRegistrationForm,
                                 {com::fromObject(registration.get()), markup, TOV::logOn().AttachmentsPath, view,
                                  std::int32_t(0), structure_, com::fromObject(analysis_.get())}));
  }

  // The designer's preview of that step, chosen on the band; its states once they are `expected`
  // (the last ones read when they never come).
  QStringList previewOf(int step, const QStringList& expected) {
    designertest::chooseStep(*editor_, step);
    QStringList shown;
    QTest::qWaitFor(
        [&] {
          shown = states(designertest::pageHtml(editor_->preview(), QStringLiteral("Remark")));
          return shown == expected;
        },
        20000);
    return shown;
  }

  TOV::Obj analysis_;
  std::unique_ptr<frmHTMLEditor> editor_;
};

TEST_F(FormAgreement, EachStepPreviewsAsTheWebViewerShowsIt) {
  editor_ = openFormEditor(designedForm(), QStringLiteral("Remark"));
  auto* tabs = editor_->findChild<QTabWidget*>(QStringLiteral("tabEditor"));
  tabs->setCurrentIndex(2);
  const struct {
    int step;          // the designer's step item ("All steps" is 0)
    std::int16_t view; // the web viewer's page
    int rowStep;       // the step of the registration that page shows (none for a new one)
  } cases[] = {{0, 99, 99}, {1, 1, 0}, {2, 4, 2}, {3, 4, 3}};
  QStringList before;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    const QStringList web = states(webForm(c.view, c.rowStep ? registrationAt(c.rowStep) : TOV::Obj()));
    ASSERT_EQ(web.size(), 16);
    // Each step changes what is free, so a preview left as it was cannot pass for the next.
    EXPECT_NE(web, before);
    before = web;
    EXPECT_EQ(previewOf(c.step, web).join(u'\n').toStdString(), web.join(u'\n').toStdString());
  }
  // The engine's own findings, so that the comparison is not between two empty forms: step 1
  // frees the step-1 fields and hides the remark; step 2 frees the remark alone.
  const QStringList one = states(webForm(1, {}));
  EXPECT_TRUE(one.contains(QStringLiteral("INPUT Title step 1: shown []")));
  EXPECT_TRUE(one.contains(QStringLiteral("TEXTAREA Remark step 2: readonly hidden []")));
  const QStringList two = states(webForm(4, registrationAt(2)));
  EXPECT_TRUE(two.contains(QStringLiteral("TEXTAREA Remark step 2: shown []")));
  EXPECT_TRUE(two.contains(QStringLiteral("INPUT Title step 1: disabled shown []")));
}

}  // namespace
