// The HTML editor's preview of a registration form for one workflow step: the design HTML as the
// registration forms engine prepares it for that step, and the step list of the band
// "PreviewStep", rebuilt from the form's workflow each time it opens.
#include <QAction>
#include <QUrl>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/editors/commands/editorwindow.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/editors/surface/surfacepage.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace {

const QString kStepBand = QStringLiteral("PreviewStep");
constexpr int kStepToolBase = 1000;
const QString kHelpPane = QStringLiteral("Help");

// The registration view the engine prepares: all steps, the first step, or a later one.
std::int16_t viewOf(std::int32_t step) { return step <= 0 ? 0 : step == 1 ? 1 : 4; }

}  // namespace

void frmHTMLEditor::showInPreview(const QString& body) {
  const QStringList folders = htmlEditor_->localFolders();
  previewGate_->setFolders(folders);
  previewPage_->expectOwnLoad();
  previewPage_->setHtml(body, folders.isEmpty() ? QUrl() : QUrl::fromLocalFile(folders.first() + u'/'));
  previewShown_ = true;
}

void frmHTMLEditor::mprocShowPreview(int lStep) {
  abEditor_->setBandVisible(QStringLiteral("HTMLEditorPreview"), true);
  abEditor_->recalcLayout();
  if (const CommandBar::Band* band = abEditor_->band(kStepBand)) {
    for (const QString& name : band->tools) abEditor_->setToolChecked(name, false);
    if (band->tools.contains(kStepBand + QString::number(lStep)))
      abEditor_->setToolChecked(kStepBand + QString::number(lStep), true);
  }
  if (!moObject_) return;
  htmlEditor_->flushBody(2000);
  try {
    const QString prepared = com::textOf(com::call(
        moObject_, members::TOVCDocument::Document::UpdateRegistrationForm,
        {com::fromObject(nullptr), htmlEditor_->documentHtml(), QString(), viewOf(lStep), lStep}));
    // A form the engine could not prepare leaves the preview as it was.
    if (!prepared.isEmpty()) {
      if (GPROC::gfuncEditorStatusText(statusBar_, kHelpPane) == previewFailure_) mprocSetStatusText({}, kHelpPane);
      showInPreview(prepared);
    }
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmHTMLEditor: the preview of step %1: %2").arg(lStep).arg(e.description()));
    // The preview keeps what it showed, so the status bar says that this step could not be
    // shown; a preview that showed nothing yet says it in the page instead of staying empty.
    previewFailure_ = GFUNC::gfuncGetText(4861).replace(u'%', e.description());
    mprocSetStatusText(previewFailure_, kHelpPane);
    if (!previewShown_) {
      previewPage_->expectOwnLoad();
      previewPage_->setHtml(QStringLiteral("<p>") + previewFailure_.toHtmlEscaped() + QStringLiteral("</p>"));
    }
  }
}

void frmHTMLEditor::rebuildPreviewSteps() {
  if (!mbInitialized_ || !moObject_) return;
  // Removed from the bar's tools too, so the next opening adds them anew.
  const CommandBar::Band* band = abEditor_->band(kStepBand);
  if (!band) return;
  for (const QString& name : QStringList(band->tools)) abEditor_->removeTool(name);
  abEditor_->removeBandTools(kStepBand);
  const QAction* workflow = abEditor_->tool(QStringLiteral("Workflow"));
  const auto add = [&](int step, const QString& caption) {
    const QString name = kStepBand + QString::number(step);
    if (abEditor_->tool(name)) abEditor_->removeTool(name);
    QAction* tool = abEditor_->addTool(kStepToolBase + step, name);
    tool->setText(caption);
    if (workflow) tool->setIcon(workflow->icon());
    abEditor_->appendTool(kStepBand, name);
  };
  add(0, GFUNC::gfuncGetText(1144));
  try {
    ado::Recordset steps =
        com::call(moObject_, members::TOVCDocument::Document::GetWorkflowSteps, {true}).value<ado::Recordset>();
    while (!steps.Eof()) {
      const int step = com::longOf(steps.value(QStringLiteral("Step")));
      add(step, QString::number(step) + QStringLiteral(" - ") + com::textOf(steps.value(QStringLiteral("Name"))));
      steps.MoveNext();
    }
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmHTMLEditor: the workflow steps of the preview: ") + e.description());
  }
}
