// The HTML editor's preview of a registration form by step, on a new installation: the designed
// form of the designer's own tests (a step-1 part and a step-2 remark) in a folder whose form
// has three or eight workflow steps. The designer opens the Preview tab and the band of steps
// as a person does; what the preview shows is read back from its page.
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/editors/designer/tests/designerfolder.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/html/document.h"

namespace {

class FormPreview : public designertest::DesignerFolder {
 protected:
  void TearDown() override {
    editor_.reset();
    DesignerFolder::TearDown();
  }

  // The editor on the designed form, with `extra` after its body.
  void open(const QString& extra = {}) {
    QFile stored(QStringLiteral(SORVANI_DESIGNED_FORM));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    QString html = QString::fromUtf8(stored.readAll());
    html.replace(QStringLiteral("</body>"), extra + QStringLiteral("</body>"));
    editor_ = openFormEditor(html, QStringLiteral("Remark"));
  }
  // The preview's HTML once it holds `marker`.
  QString previewHtml(const QString& marker) { return designertest::pageHtml(editor_->preview(), marker); }
  // The elements of the preview that a user can fill, in the order given.
  QStringList editable(const QString& html, const QStringList& ids) {
    const auto doc = html::Document::load(html);
    QStringList out;
    std::function<void(const html::Node&)> walk = [&](const html::Node& n) {
      if (n.isElement() && ids.contains(n.getAttribute(QStringLiteral("id"))) && !n.flag(QStringLiteral("disabled")) &&
          !n.flag(QStringLiteral("readonly")))
        out << n.getAttribute(QStringLiteral("id"));
      for (const html::Node& c : n.children()) walk(c);
    };
    walk(doc->body());
    out.sort();
    return out;
  }
  // Opens the band of steps and gives its items' captions.
  QStringList openSteps() {
    CommandBar::Band* band = editor_->commandBar()->band(QStringLiteral("PreviewStep"));
    EXPECT_TRUE(band && band->menu);
    if (!band || !band->menu) return {};
    band->menu->popup(editor_->mapToGlobal(QPoint(200, 100)));
    QTest::qWait(100);
    QStringList captions;
    for (QAction* a : band->menu->actions()) captions << a->text();
    band->menu->close();
    return captions;
  }
  void choose(const QString& tool) {
    QAction* a = editor_->commandBar()->tool(tool);
    ASSERT_TRUE(a) << tool.toStdString();
    a->trigger();
  }

  std::unique_ptr<frmHTMLEditor> editor_;
};

const QStringList kIds = {QStringLiteral("Title"), QStringLiteral("Amount"), QStringLiteral("Rate"), QStringLiteral("Due"),
                          QStringLiteral("Level"), QStringLiteral("Done"),  QStringLiteral("Remark"), QStringLiteral("Late")};

// The Preview tab shows every step; the band lists all steps and the three of the workflow, and
// step 2 frees the step-2 remark and locks the step-1 part. No script of the form runs.
TEST_F(FormPreview, AThreeStepFormByStep) {
  addSteps(3);
  open();
  auto* tabs = editor_->findChild<QTabWidget*>(QStringLiteral("tabEditor"));
  tabs->setCurrentIndex(2);
  EXPECT_TRUE(editor_->commandBar()->isBandVisible(QStringLiteral("HTMLEditorPreview")));
  EXPECT_EQ(openSteps(), (QStringList{QStringLiteral("All steps"), QStringLiteral("1 - Step 1"), QStringLiteral("2 - Step 2"),
                                      QStringLiteral("3 - Step 3")}));
  choose(QStringLiteral("PreviewStep2"));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return editable(previewHtml(QStringLiteral("Remark")), kIds) == QStringList{QStringLiteral("Remark")}; }, 20000));
  EXPECT_TRUE(editor_->commandBar()->tool(QStringLiteral("PreviewStep2"))->isChecked());
  QTest::qWait(300);
  desktoptest::saveScreenshot(editor_.get(), QStringLiteral("designer-preview-step2"));

  choose(QStringLiteral("PreviewStep1"));
  const QStringList step1 = {QStringLiteral("Amount"), QStringLiteral("Done"), QStringLiteral("Due"),
                             QStringLiteral("Level"),  QStringLiteral("Rate"), QStringLiteral("Title")};
  EXPECT_TRUE(QTest::qWaitFor([&] { return editable(previewHtml(QStringLiteral("Remark")), kIds) == step1; }, 20000));

  // Back to Design the band goes.
  tabs->setCurrentIndex(0);
  EXPECT_FALSE(editor_->commandBar()->isBandVisible(QStringLiteral("HTMLEditorPreview")));
}

// Step 8 of an eight-step form is listed and shown with its own field free, and no script of
// the form runs in the preview.
TEST_F(FormPreview, TheEighthStepWithoutScripts) {
  addSteps(8);
  open(QStringLiteral("<input step=\"8\" name=\"Late\" type=\"text\" id=\"Late\" value=\"\">"
                      "<img src=\"nothing.gif\" onerror=\"document.title='ran'\">"));
  editor_->findChild<QTabWidget*>(QStringLiteral("tabEditor"))->setCurrentIndex(2);
  const QStringList steps = openSteps();
  ASSERT_EQ(steps.size(), 9);
  EXPECT_EQ(steps.back(), QStringLiteral("8 - Step 8"));
  choose(QStringLiteral("PreviewStep8"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return editable(previewHtml(QStringLiteral("Late")), kIds) == QStringList{QStringLiteral("Late")}; },
                              20000));
  QTest::qWait(300);
  EXPECT_NE(editor_->preview()->page()->title(), QStringLiteral("ran"));
}

}  // namespace
