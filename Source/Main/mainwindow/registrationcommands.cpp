// The main window's registration commands: the list's filter, the folder's former data
// structures, the forms and data structures of a registration folder, its export and import,
// its viewer and registration switches, and deleting registrations.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/editors/designer/frmhtmlpreview.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/frmselectfilepath.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/lists/frmimportregistrationfolder.h"
#include "Source/Main/lists/frmpickregistration.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/commandsteps.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/objectwindow/frmopenobject.h"
#include "Source/Main/mainwindow/dispatch.h"
#include "client/common/members/TOVCDataAnalysis/Application.h"
#include "client/common/members/TOVCDataAnalysis/Folder.h"
#include "client/common/members/TOVCDataAnalysis/Registration.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "client/common/members/TOVCDocument/Folder.h"
#include "client/common/members/TOVCDocument/Folders.h"
#include "client/common/members/template.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"

using GFUNC::gfuncGetText;
using namespace commands;

namespace {

namespace DocFolder = members::TOVCDocument::Folder;
namespace Document = members::TOVCDocument::Document;

// The document folder of the row that the current registration folder reads: the commands on
// the folder's forms, switches, export and import are that folder's. Nothing without a folder.
TOV::Obj documentFolder(const frmMain& w) {
  QObject* folder = w.mofuncGetCommandObject();
  if (!folder) return {};
  if (com::has(folder, DocFolder::ExportReg)) return TOV::Obj::borrowed(folder);
  const TOV::Obj folders = TOV::Obj::create(QLatin1String(members::TOVCDocument::Folders::kProgId));
  return folders.owned(folders.call(members::folders::FindFolder, {com::get(folder, members::folder::SeqNumber)}));
}

// The folder's documents listed as the drafts module lists them, so that the folder can name
// its form and data structure; the entry object returned keeps the list valid while it is held.
TOV::Obj listDocuments(const TOV::Obj& folder) {
  TOV::Obj application = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDocument.ApplicationDraft"), 17);
  const TOV::Obj documents = folder.owned(folder.get(members::folder::Objects));
  documents.call(members::TOVCDocument::Documents::View, {com::fromObject(application.get())});
  return application;
}

TOV::Obj documentNumbered(std::int32_t number) {
  const TOV::Obj documents = TOV::Obj::create(QLatin1String(members::TOVCDocument::Documents::kProgId));
  return documents.owned(documents.call(members::TOVCDocument::Documents::FindObject, {number}));
}

// After a switch of the folder changed, its parent is chosen again, so that the tree and the
// list show the new state.
void selectParentAgain(frmMain& w) {
  lists::ListPage* page = w.listPage();
  QTreeWidgetItem* node = page ? page->currentNode() : nullptr;
  frmFolders* folders = page ? page->folders() : nullptr;
  if (!node || !node->parent() || !folders) return;
  QTreeWidgetItem* parent = node->parent();
  folders->TreeViewControl()->setCurrentItem(parent);
  folders->tvwMain_NodeClick(parent);
}

void setFolderSwitch(frmMain& w, const std::function<void(const TOV::Obj&)>& set) {
  TOV::Obj folder;
  if (!attempt([&] { folder = documentFolder(w); }) || folder.isNothing()) return;
  if (!attempt([&] {
        set(folder);
        folder.call(DocFolder::Save);
      }))
    return;
  selectParentAgain(w);
}

}  // namespace

void frmMain::mprocAddFilter() {
  if (listPage_) attempt([&] { listPage_->mprocAddFilter(); });
}

bool frmMain::mbfuncRegistrationViewsLoaded() const {
  const ListTool* list = abMain_ ? abMain_->listTool(QStringLiteral("CurrentView")) : nullptr;
  const int limit = moCurrentProgram && moCurrentProgram->ProgramId == 60 ? 1 : 0;
  return list && list->items().size() > limit;
}

void frmMain::mprocViewRegistration() {
  const std::vector<TOV::Obj> rows = selectedObjects(*this);
  if (rows.empty()) return;
  namespace Registration = members::TOVCDataAnalysis::Registration;
  TOV::Obj form;
  if (!attempt([&] {
        std::int32_t number = com::longOf(rows.front().get(Registration::JXFormSeqNumber));
        QObject* folder = mofuncGetCommandObject();
        if (number <= 0 && folder) number = com::longOf(com::call(folder, members::TOVCDataAnalysis::Folder::GetForm));
        if (number > 0) form = documentNumbered(number);
      }))
    return;
  if (form.isNothing()) return;
  // The registration in its filled form: the form's file of the documents folder, the folder's
  // data structure and an entry object of the registrations that reads its row.
  frmHTMLPreview preview(this);
  TOV::Obj application;
  if (!attempt([&] {
        const TOV::Obj& registration = rows.front();
        // A bare name of the documents folder; the window refuses one that leads out of it.
        const QString file = com::textOf(registration.call(Registration::GetFormFileName, {std::int32_t(0)}));
        std::int32_t structure = 0, folderNumber = 0;
        if (QObject* folder = mofuncGetCommandObject()) {
          structure = com::longOf(com::call(folder, members::TOVCDataAnalysis::Folder::GetDataStructure));
          folderNumber = com::longOf(com::get(folder, members::TOVCDataAnalysis::Folder::SeqNumber));
        }
        preview.setDataStructure(structure);
        preview.mprocSetRegistration(registration.get());
        preview.mprocSetFileName(file.isEmpty() ? QString() : QDir(TOV::logOn().DocumentPath).filePath(file));
        application = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDataAnalysis.Application"), 60);
        application.call(members::TOVCDataAnalysis::Application::Views, {folderNumber, structure});
        preview.mprocSetApplication(application.get());
      }))
    return;
  preview.exec();
}

void frmMain::mprocFormOpen(bool bReadOnly) {
  const std::vector<TOV::Obj> rows = selectedObjects(*this);
  if (!rows.empty()) {
    const QString file = rows.front().get(Document::DocumentFile).toString();
    if (file.isEmpty() && !bReadOnly) mprocNewDocument(QStringLiteral("NewHTML"), true, QString());
    else mprocDocumentOpen(bReadOnly, true);
    return;
  }
  // On the folder: its form.
  TOV::Obj form, application;
  if (!attempt([&] {
        const TOV::Obj folder = documentFolder(*this);
        if (folder.isNothing()) return;
        application = listDocuments(folder);
        form = folder.owned(folder.call(DocFolder::GetForm));
      }) ||
      form.isNothing())
    return;
  GPROC::gprocOpenDocumentFile(form, bReadOnly, GPROC::Form);
}

void frmMain::mprocAddRegistration(int lType) {
  TOV::Obj folder, added;
  if (!attempt([&] {
        folder = documentFolder(*this);
        if (folder.isNothing()) return;
        const TOV::Obj documents = folder.owned(folder.get(members::folder::Objects));
        added = documents.owned(
            documents.call(members::TOVCDocument::Documents::Add, {QString(), QString(), 1, 0, lType}));
      }) ||
      added.isNothing())
    return;
  GPROC::gprocOpenObject(added, folder, this, mbUserPermissions);
  mprocRefresh(true);
}

void frmMain::mprocPreviousRegistrations() {
  if (!listPage_) return;
  QObject* folder = GFUNC::gfuncGetProgramFolder(listPage_->currentNode());
  if (!folder) return;
  lists::frmPickRegistration dialog(this);
  dialog.mprocSetFolder(folder);
  dialog.mlSelectedRegistration = listPage_->mlSelectedRegistration;
  dialog.exec();
  attempt([&] { listPage_->loadPreviousRegistration(dialog.mlSelectedRegistration); });
}

void frmMain::mprocExportReg() {
  TOV::Obj folder;
  if (!attempt([&] { folder = documentFolder(*this); }) || folder.isNothing()) return;
  frmSelectFilePath chooser(this);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedPath().isEmpty()) return;
  // The file is named after the folder, in the chosen directory.
  const QString name = safeBaseName(folder.get(members::most::entry::Name).toString()) + QStringLiteral(".xpo");
  const QString path = QDir(chooser.selectedPath()).filePath(name);
  // A fresh file every time: the export refuses one that holds rows already.
  if (QFileInfo::exists(path)) {
    if (!confirmed(gfuncGetText(4230).arg(QDir::toNativeSeparators(path)))) return;
    if (!QFile::remove(path)) {
      GFUNC::gfuncMessageBox(gfuncGetText(4242).arg(QDir::toNativeSeparators(path)), GFUNC::Ok, {}, GFUNC::Error);
      return;
    }
  }
  ado::ConnectionInfo file;
  file.file = path;
  if (!attempt([&] {
        const TOV::Obj application = listDocuments(folder);
        folder.call(DocFolder::ExportReg, {file.toString()});
      })) {
    QFile::remove(path);
    return;
  }
  GFUNC::gfuncMessageBox(gfuncGetText(4231).arg(QDir::toNativeSeparators(path)), GFUNC::Ok, {}, GFUNC::Information);
}

void frmMain::mprocImportReg() {
  TOV::Obj folder;
  if (!attempt([&] { folder = documentFolder(*this); }) || folder.isNothing()) return;
  const QString path = chooseFile(this, gfuncGetText(4232), false);
  if (path.isEmpty()) return;
  // Renames in the dialog change the file they work on: that is a copy, so the user's export
  // file stays as it came whether the import runs or not.
  QTemporaryDir work;
  const QString copy = work.filePath(QStringLiteral("import.xpo"));
  bool copied = work.isValid() && QFile::copy(path, copy);
  // A file written last in write-ahead mode keeps its newest pages beside it until it is closed.
  for (const char* companion : {"-wal", "-shm"})
    if (copied && QFileInfo::exists(path + QLatin1String(companion)))
      copied = QFile::copy(path + QLatin1String(companion), copy + QLatin1String(companion));
  if (!copied) {
    GFUNC::gfuncMessageBox(gfuncGetText(4233).arg(QDir::toNativeSeparators(path)), GFUNC::Ok, {}, GFUNC::Error);
    return;
  }
  QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  ado::ConnectionInfo file;
  file.file = copy;
  lists::frmImportRegistrationFolder dialog(this);
  dialog.ConnectionString = file.toString();
  dialog.Folder = folder;
  dialog.exec();
  if (listPage_) listPage_->mprocCollapseCurrentNode();
}

void frmMain::mprocShowRegistrationFolder(bool bEnable) {
  setFolderSwitch(*this, [bEnable](const TOV::Obj& folder) {
    folder.put(DocFolder::ShowInViewer, bEnable);
    // A folder shown in the viewer takes registrations.
    if (bEnable) folder.put(DocFolder::RegistrationEnabled, true);
  });
}

void frmMain::mprocRegistrationFolderState(bool bEnable) {
  setFolderSwitch(*this, [bEnable](const TOV::Obj& folder) { folder.put(DocFolder::RegistrationEnabled, bEnable); });
}

void frmMain::mprocDeleteRegistration() {
  if (!TOV::applicationSettings().AllowClearRegistrations) {
    GFUNC::gfuncMessageBox(gfuncGetText(1226), GFUNC::Ok, {}, GFUNC::Information);
    return;
  }
  QObject* application = moCurrentProgram ? moCurrentProgram->Application.get() : nullptr;
  forEachSelected(
      *this,
      [application](const TOV::Obj& o) {
        o.call(members::TOVCDataAnalysis::Registration::Delete, {com::fromObject(application)});
      },
      gfuncGetText(1857));
}

// The registrations: forms, data structures, their folders and filters.
std::span<const MainCommand> registrationCommands() {
  static const MainCommand table[] = {
      {"NewForm", "mprocAddRegistration", [](frmMain& w) { w.mprocAddRegistration(1); }},
      {"NewDataStructure", "mprocAddRegistration", [](frmMain& w) { w.mprocAddRegistration(2); }},
      {"PreviousRegistrations", "mprocPreviousRegistrations", [](frmMain& w) { w.mprocPreviousRegistrations(); }},
      {"ViewRegistration", "mprocViewRegistration", [](frmMain& w) { w.mprocViewRegistration(); }},
      {"ShowInViewer", "mprocShowRegistrationFolder", [](frmMain& w) { w.mprocShowRegistrationFolder(true); }},
      {"HideInViewer", "mprocShowRegistrationFolder", [](frmMain& w) { w.mprocShowRegistrationFolder(false); }},
      {"Enable", "mprocRegistrationFolderState", [](frmMain& w) { w.mprocRegistrationFolderState(true); }},
      {"Disable", "mprocRegistrationFolderState", [](frmMain& w) { w.mprocRegistrationFolderState(false); }},
      {"Form", "mprocFormOpen", [](frmMain& w) { w.mprocFormOpen(false); }},
      {"FormRead", "mprocFormOpen", [](frmMain& w) { w.mprocFormOpen(true); }},
      {"DeleteRegistration", "mprocDeleteRegistration", [](frmMain& w) { w.mprocDeleteRegistration(); }},
      {"ExportReg", "mprocExportReg", [](frmMain& w) { w.mprocExportReg(); }},
      {"ImportReg", "mprocImportReg", [](frmMain& w) { w.mprocImportReg(); }},
      {"AddFilter", "mprocAddFilter", [](frmMain& w) { w.mprocAddFilter(); }},
  };
  return table;
}
