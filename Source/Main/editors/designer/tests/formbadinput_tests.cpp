// The form check and the step preview of the HTML editor on forms that are badly made, on a new
// installation: a form file whose markup is not well formed, and a field whose step is not a
// number. Each is reported or shown inert, the preview stays usable and no script of the form runs.
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/editors/designer/tests/designerfolder.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/html/document.h"

namespace {

class BadForm : public designertest::DesignerFolder {
 protected:
  void SetUp() override {
    DesignerFolder::SetUp();
    addSteps(2);
    addField({"Title", 1});
    addField({"Remark", 1, nullptr, 3});
  }
  void TearDown() override {
    editor_.reset();
    DesignerFolder::TearDown();
  }
  QStringList check() {
    editor_->commandBar()->tool(QStringLiteral("Check"))->trigger();
    QStringList out;
    QTreeWidget* list = editor_->validationResults();
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(2);
    return out;
  }
  void preview(int step) {
    editor_->findChild<QTabWidget*>(QStringLiteral("tabEditor"))->setCurrentIndex(2);
    designertest::chooseStep(*editor_, step);
  }
  // The ids of the preview's form elements that a user can fill, once the page holds `marker`.
  QStringList editable(const QString& marker) {
    const auto doc = html::Document::load(designertest::pageHtml(editor_->preview(), marker));
    QStringList out;
    std::function<void(const html::Node&)> walk = [&](const html::Node& n) {
      const QString tag = n.nodeName().toUpper();
      if ((tag == u"INPUT" || tag == u"TEXTAREA") && !n.flag(QStringLiteral("disabled")) && !n.flag(QStringLiteral("readonly")))
        out << n.getAttribute(QStringLiteral("id"));
      for (const html::Node& c : n.children()) walk(c);
    };
    walk(doc->body());
    return out;
  }

  std::unique_ptr<frmHTMLEditor> editor_;
};

// Unquoted attributes, stray and missing end tags, a paragraph left open in a table and a span
// never closed: the check reads the body as the page holds it and reports the one element the
// data structure lacks; the preview of step 2 frees the step-2 remark; neither the form's
// script nor its error handler runs in the designer or the preview.
TEST_F(BadForm, AFormThatIsNotWellFormed) {
  editor_ = openFormEditor(
      QStringLiteral("<html><body><p>Title <input step=1 name=Title id=Title value=\"\"></span></div>"
                     "<table><tr><td>cell<p>open</table>"
                     "<p>Remark <textarea step=\"2\" name=\"Remark\" id=\"Remark\"></textarea>"
                     "<span step=\"2\" id=\"Ghost\">never closed"
                     "<img src=\"nothing.gif\" onerror=\"document.title='ran'\"><script>document.title='ran'</script>"
                     "</body></html>"),
      QStringLiteral("never closed"));
  EXPECT_EQ(check(), QStringList{GFUNC::gfuncGetText(1263).replace(u'%', QStringLiteral("Ghost"))});
  EXPECT_TRUE(editor_->findChild<QLabel*>(QStringLiteral("lblErrorList"))->text().contains(QStringLiteral("1 errors")));
  preview(2);
  EXPECT_TRUE(QTest::qWaitFor([&] { return editable(QStringLiteral("never closed")) == QStringList{QStringLiteral("Remark")}; },
                              20000));
  QTest::qWait(300);
  EXPECT_NE(editor_->preview()->page()->title(), QStringLiteral("ran"));
  EXPECT_NE(editor_->designSurface()->view()->page()->title(), QStringLiteral("ran"));
}

// A step that is not a number cannot be prepared by the engine for a step: the preview keeps the
// form it showed for all steps, the status bar says that this step cannot be previewed, and a
// step the engine can prepare clears that line again.
TEST_F(BadForm, AStepThatIsNotANumber) {
  editor_ = openFormEditor(QStringLiteral("<html><body><table><tr><td>Title <input step=\"x\" name=\"Title\" id=\"Title\" value=\"\">"
                                          "</td></tr></table><p>Remark <textarea step=\"2\" name=\"Remark\" id=\"Remark\"></textarea>"
                                          "</p></body></html>"),
                           QStringLiteral("Remark"));
  const auto status = [&] {
    auto* pane = editor_->findChild<QLabel*>(QStringLiteral("Help"));
    return pane ? pane->text() : QString();
  };
  const QString line = GFUNC::gfuncGetText(4861).section(u'%', 0, 0);
  preview(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return editable(QStringLiteral("Remark")).isEmpty(); }, 20000));
  EXPECT_FALSE(status().startsWith(line));
  preview(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return status().startsWith(line); }, 5000)) << status().toStdString();
  EXPECT_TRUE(editable(QStringLiteral("Remark")).isEmpty());
  desktoptest::saveScreenshot(editor_.get(), QStringLiteral("designer-preview-step-not-a-number"));
  preview(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return status().isEmpty(); }, 5000)) << status().toStdString();
}

}  // namespace
