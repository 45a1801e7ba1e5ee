// The main window's commands that take its list out of the program: print, preview and page
// set-up of the grid, its export to a workbook, and the mails of the selected rows.
#include <QFileInfo>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/grid/gridoutput.h"
#include "Source/Main/dialogs/mailing.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/program.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/commandsteps.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/mainwindow/dispatch.h"
#include "client/common/members/TOVCDocument/Document.h"

namespace {

namespace Document = members::TOVCDocument::Document;

QString programName(const frmMain& w) { return w.moCurrentProgram ? w.moCurrentProgram->Name : QString(); }
QString nodeText(const lists::ListPage* page) { return page && page->currentNode() ? page->currentNode()->text(0) : QString(); }

// The file check before a document goes into a mail: a file it names must be there to attach.
bool fileAtHand(const TOV::Obj& doc) {
  const QString stored = doc.get(Document::DocumentFile).toString();
  if (stored.trimmed().isEmpty()) return true;
  const QString path = GPROC::gfuncDocumentFilePath(stored);
  if (!path.isEmpty() && QFileInfo(path).isFile()) return true;
  GFUNC::gfuncMessageBox(GFUNC::gfuncGetText(1760) + u' ' + stored, GFUNC::Ok, {}, GFUNC::Warning);
  return false;
}

}  // namespace

void frmMain::mprocExportToExcel() {
  if (listPage_) GFUNC::gprocExportToExcel(listPage_->grid(), programName(*this), nodeText(listPage_));
}

void frmMain::mprocPageSetup() {
  if (listPage_) GFUNC::gprocGridPageSetup(listPage_->grid(), this);
}

void frmMain::mprocPrint() {
  if (listPage_) GFUNC::gprocPrintGrid(listPage_->grid(), programName(*this), nodeText(listPage_));
}

void frmMain::mprocPreview() {
  if (!listPage_) return;
  const ListTool* view = abMain_ ? abMain_->listTool(QStringLiteral("CurrentView")) : nullptr;
  GFUNC::gprocPreviewGrid(listPage_->grid(), programName(*this), nodeText(listPage_),
                          view ? view->listText() : QString());
}

void frmMain::mprocMailObject() {
  const std::vector<TOV::Obj> docs = commands::selectedObjects(*this);
  if (docs.size() != 1) return;
  bool ready = false;
  if (!commands::attempt([&] { ready = fileAtHand(docs.front()); }) || !ready) return;
  const auto program = static_cast<std::uint8_t>(moCurrentProgram ? moCurrentProgram->ProgramId : 0);
  commands::attempt([&] { GFUNC::gprocSendObjectInMail(docs.front(), program); });
}

void frmMain::mprocSendMail() {
  if (listPage_) GFUNC::gprocSendMail(listPage_->grid(), QStringLiteral("Name"), QStringLiteral("Email"));
}

// The list out of the program: page set-up, print, preview, workbook, mail.
std::span<const MainCommand> outputCommands() {
  static const MainCommand table[] = {
      {"PageSetup", "mprocPageSetup", [](frmMain& w) { w.mprocPageSetup(); }},
      {"Print", "mprocPrint", [](frmMain& w) { w.mprocPrint(); }},
      {"Preview", "mprocPreview", [](frmMain& w) { w.mprocPreview(); }},
      {"ExportToExcel", "mprocExportToExcel", [](frmMain& w) { w.mprocExportToExcel(); }},
      {"Mail", "mprocSendMail", [](frmMain& w) { w.mprocSendMail(); }},
      {"MailObject", "mprocMailObject", [](frmMain& w) { w.mprocMailObject(); }},
  };
  return table;
}
