// The dispatcher's command table: the tools that run a procedure of the main window or of the
// folder panel shown, and those whose procedure is not built yet.
#include "Source/Main/mainwindow/dispatch.h"

#include <vector>

#include "Source/Main/commandbar/commandtable.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/mainwindow/frmmain.h"

namespace {

// The folder tools are carried out by the folder panel of the navigation group shown.
void folderWindowAddFolder(frmMain& w, int folderType = 0) {
  if (auto* folders = qobject_cast<frmFolders*>(w.mfrmCurrentFolders)) folders->mprocAddFolder(folderType);
}

const WindowCommand<frmMain> kCommands[] = {
    {"SearchGrid", "mprocBeginSearch", [](frmMain& w) { w.mprocBeginSearch(true); }},
    {"Delete", "mprocDelete", [](frmMain& w) { w.mprocDelete(); }},
    {"DeleteFromHistoric", "mprocDelete", [](frmMain& w) { w.mprocDelete(); }},
    {"NewObject", "mprocAddObject", [](frmMain& w) { w.mprocAddObject(); }},
    {"NewDocument", "mprocAddObject", [](frmMain& w) { w.mprocAddObject(); }},
    {"NewFolder", "mprocAddFolder", [](frmMain& w) { folderWindowAddFolder(w); }},
    {"NewDocumentFolder", "mprocAddFolder", [](frmMain& w) { folderWindowAddFolder(w); }},
    {"NewRegistrationFolder", "mprocAddFolder", [](frmMain& w) { folderWindowAddFolder(w, 1); }},
    {"NewDynamicRegistrationFolder", "mprocAddFolder", [](frmMain& w) { folderWindowAddFolder(w, 2); }},
    {"Rename", "mprocRename", [](frmMain& w) { w.mprocRename(); }},
    {"Open", "mprocOpenObject", [](frmMain& w) { w.mprocOpenObject(); }},
    {"Refresh", "mprocRefresh", [](frmMain& w) { w.mprocRefresh(true); }},
    {"Comments", "mprocComments", [](frmMain& w) { w.mprocComments(); }},
    {"Actions", "mprocActions", [](frmMain& w) { w.mprocActions(); }},
    {"History", "mprocHistory", [](frmMain& w) { w.mprocHistory(); }},
    {"DocumentHandbooks", "mprocDocumentHandbooks", [](frmMain& w) { w.mprocDocumentHandbooks(); }},
    {"UserHandbooks", "mprocUserHandbooks", [](frmMain& w) { w.mprocUserHandbooks(); }},
    {"Undo", "", nullptr},
    {"Copy", "", nullptr},
    {"Cut", "", nullptr},
    {"Paste", "", nullptr},
    {"InvertSelection", "mprocInvertSelection", [](frmMain& w) { w.mprocInvertSelection(); }},
    {"SelectAll", "mprocSelectAllItems", [](frmMain& w) { w.mprocSelectAllItems(); }},
    {"CardView", "mprocSetCardView", [](frmMain& w) { w.mprocSetCardView(1); }},
    {"TableView", "mprocSetCardView", [](frmMain& w) { w.mprocSetCardView(0); }},
    {"UpOneLevel", "mprocGoUp", [](frmMain& w) { w.mprocGoUp(); }},
    {"Exit", "mprocExit", [](frmMain& w) { w.mprocExit(); }},
    {"LogOff", "mprocLogOff", [](frmMain& w) { w.mprocLogOff(); }},
    {"StatusBar", "mprocStatusbar", [](frmMain& w) { w.mprocStatusbar(); }},
    {"Toolbar", "mprocToolbar", [](frmMain& w) { w.mprocToolbar(); }},
    {"CurrentView", "mprocLoadView", [](frmMain& w) { w.mprocLoadView(true); }},
    {"Expand", "mprocExpandCurrentNode", [](frmMain& w) { w.mprocExpandCurrentNode(); }},
    {"ExpandAll", "mprocExpandAll", [](frmMain& w) { w.mprocExpandAll(); }},
    {"Collapse", "mprocCollapseCurrentNode", [](frmMain& w) { w.mprocCollapseCurrentNode(); }},
    {"CollapseAll", "mprocCollapseAll", [](frmMain& w) { w.mprocCollapseAll(); }},
    {"About", "mprocShowAbout", [](frmMain& w) { w.mprocShowAbout(); }},
    {"StartPage", "mprocShowStartPage", [](frmMain& w) { w.mprocShowStartPage(); }},
    {"TipOfToday", "mprocShowTipOfToday", [](frmMain& w) { w.mprocShowTipOfToday(); }},
    {"Contents", "gprocOpenWebDocumentation", [](frmMain& w) { w.gprocOpenWebDocumentation(); }},
    {"ProductHelp", "gprocShowHelp", [](frmMain& w) { w.gprocShowHelp(); }},
    {"WhatsNew", "gprocOpenWhatsNew", [](frmMain& w) { w.gprocOpenWhatsNew(); }},
    {"RegistrationScenario", "gprocOpenRegistrationScenario", [](frmMain& w) { w.gprocOpenRegistrationScenario(); }},
    {"MakerWeb", "gprocOpenHomePage", [](frmMain& w) { w.gprocOpenHomePage(); }},
    {"AddVersion", "mprocAddVersion", [](frmMain& w) { w.mprocAddVersion(); }},
    {"RemoveVersion", "mprocRemoveVersion", [](frmMain& w) { w.mprocRemoveVersion(); }},
    {"AddIssue", "mprocAddIssue", [](frmMain& w) { w.mprocAddIssue(); }},
    {"RemoveIssue", "mprocRemoveIssue", [](frmMain& w) { w.mprocRemoveIssue(); }},
    {"StopApproval", "mprocStopApproval", [](frmMain& w) { w.mprocStopApproval(); }},
    {"Approve", "mprocApprove", [](frmMain& w) { w.mprocApprove(); }},
    {"SendToHistoric", "mprocSendToHistoric", [](frmMain& w) { w.mprocSendToHistoric(); }},
    {"Approval", "mprocApproval", [](frmMain& w) { w.mprocApproval(); }},
    {"SendToApproval", "mprocSendToApproval", [](frmMain& w) { w.mprocSendToApproval(); }},
    {"MarkAsRead", "mprocMarkAsRead", [](frmMain& w) { w.mprocMarkAsRead(); }},
    {"MarkAsUnread", "mprocMarkAsUnRead", [](frmMain& w) { w.mprocMarkAsUnRead(); }},
    {"DocumentImport", "mprocImport", [](frmMain& w) { w.mprocImport(); }},
    {"DocumentExport", "mprocExport", [](frmMain& w) { w.mprocExport(); }},
    {"DocumentRemove", "mprocRemove", [](frmMain& w) { w.mprocRemove(); }},
    {"DocumentOpen", "mprocDocumentOpen", [](frmMain& w) { w.mprocDocumentOpen(false, false); }},
    {"SignForReading", "mprocSignForReading", [](frmMain& w) { w.mprocSignForReading(); }},
    {"DocumentRead", "mprocDocumentOpen", [](frmMain& w) { w.mprocDocumentOpen(true, false); }},
    {"NewHTML", "mprocNewDocument", [](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewHTML"), false, QString()); }},
    {"NewRTF", "mprocNewDocument", [](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewRTF"), false, QString()); }},
    {"NewWordDoc", "mprocNewDocument", [](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewWordDoc"), false, QString()); }},
    {"NewExcelDoc", "mprocNewDocument", [](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewExcelDoc"), false, QString()); }},
    {"NewPowerPointDoc", "mprocNewDocument", [](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewPowerPointDoc"), false, QString()); }},
    {"NewTextDoc", "mprocNewDocument", [](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewTextDoc"), false, QString()); }},
    {"NewHyperlink", "mprocNewDocument", [](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewHyperlink"), false, QString()); }},
    {"RemoveDocument", "mprocDelete", [](frmMain& w) { w.mprocDelete(); }},
    {"RemoveUser", "mprocDelete", [](frmMain& w) { w.mprocDelete(); }},
    {"Remove", "mprocRemove", [](frmMain& w) { w.mprocRemove(); }},
    {"Language", "", nullptr},
    {"ChangePassword", "mprocChangePassword", [](frmMain& w) { w.mprocChangePassword(); }},
    {"AddToRemoveFromFavorites", "mprocAddToRemoveFromFavorites", [](frmMain& w) { w.mprocAddToRemoveFromFavorites(); }},
    {"RemoveFilter", "mprocRemoveFilter", [](frmMain& w) { w.mprocRemoveFilter(); }},
    {"Properties", "mprocProperties", [](frmMain& w) { w.mprocProperties(); }},
    {"MoveToFolder", "mprocMoveToFolder", [](frmMain& w) { w.mprocMoveToFolder(); }},
    {"MoveFolder", "mprocMoveFolder", [](frmMain& w) { w.mprocMoveFolder(); }},
    {"Find", "mprocFindObject", [](frmMain& w) { w.mprocFindObject(); }},
    {"FindUserRelations", "mprocFindUserRelations", [](frmMain& w) { w.mprocFindUserRelations(); }},
    // The registration commands.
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
    {"Permissions", "mprocPermissions", [](frmMain& w) { w.mprocPermissions(); }},
    {"Relationships", "mprocRelationships", [](frmMain& w) { w.mprocRelationships(false, true); }},
    {"DataStructure", "mprocRelationships", [](frmMain& w) { w.mprocRelationships(true, true); }},
    {"DataStructureRead", "mprocRelationships", [](frmMain& w) { w.mprocRelationships(true, false); }},
    {"Approvers", "mprocApprovers", [](frmMain& w) { w.mprocApprovers(); }},
    {"AddDocument", "mprocAddDocument", [](frmMain& w) { w.mprocAddDocument(); }},
    {"AddUser", "mprocAddUser", [](frmMain& w) { w.mprocAddUser(); }},
    {"AddUserToHandbook", "mprocAddHandbookUsers", [](frmMain& w) { w.mprocAddHandbookUsers(); }},
    {"NewDatabase", "mprocAddDatabase", [](frmMain& w) { w.mprocAddDatabase(); }},
    {"SelectDatabase", "mprocSelectDatabase", [](frmMain& w) { w.mprocSelectDatabase(); }},
    {"Database", "mprocSelectDatabase", [](frmMain& w) { w.mprocSelectDatabase(); }},
    {"Options", "mprocShowOptions", [](frmMain& w) { w.mprocShowOptions(); }},
    {"RefreshStartPage", "mprocRefreshStartPage", [](frmMain& w) { w.mprocRefreshStartPage(); }},
    {"ShowFields", "mprocShowFields", [](frmMain& w) { w.mprocShowFields(); }},
    // The list out of the program.
    {"PageSetup", "mprocPageSetup", [](frmMain& w) { w.mprocPageSetup(); }},
    {"Print", "mprocPrint", [](frmMain& w) { w.mprocPrint(); }},
    {"Preview", "mprocPreview", [](frmMain& w) { w.mprocPreview(); }},
    {"ExportToExcel", "mprocExportToExcel", [](frmMain& w) { w.mprocExportToExcel(); }},
    {"Mail", "mprocSendMail", [](frmMain& w) { w.mprocSendMail(); }},
    {"MailObject", "mprocMailObject", [](frmMain& w) { w.mprocMailObject(); }},
    // Housekeeping.
    {"ClearAllEvents", "mprocClearAllEvents", [](frmMain& w) { w.mprocClearAllEvents(); }},
    {"LogExport", "mprocLogExport", [](frmMain& w) { w.mprocLogExport(); }},
    {"LogImport", "mprocLogImport", [](frmMain& w) { w.mprocLogImport(); }},
    {"ClearUserPassword", "mprocClearUserPassword", [](frmMain& w) { w.mprocClearUserPassword(); }},
    {"DatabaseUpgrade", "mprocUpgradeDatabase", [](frmMain& w) { w.mprocUpgradeDatabase(); }},
    {"DocumentPrint", "mprocDocumentPrint", [](frmMain& w) { w.mprocDocumentPrint(); }},
    {"PrintHandbook", "mprocPrintHandbook", [](frmMain& w) { w.mprocPrintHandbook(); }},
    {"SendDatabase", "mprocSendDatabase", [](frmMain& w) { w.mprocSendDatabase(); }},
    {"DatabaseExport", "mprocExportDatabase", [](frmMain& w) { w.mprocExportDatabase(); }},
    {"DatabaseImport", "mprocImportDatabase", [](frmMain& w) { w.mprocImportDatabase(); }},
    {"EmptyHandbook", "mprocEmptyHandbook", [](frmMain& w) { w.mprocEmptyHandbook(); }},
    {"DefineViews", "mprocDefineViews", [](frmMain& w) { w.mprocDefineViews(); }},
    {"FormatColumns", "mprocFormatColumns", [](frmMain& w) { w.mprocFormatColumns(); }},
    {"FormatView", "mprocFormatView", [](frmMain& w) { w.mprocFormatView(); }},
    {"Save", "mprocSave", [](frmMain& w) { w.mprocSave(); }},
    {"NewStringField", "mprocAddField", [](frmMain& w) { w.mprocAddField(1); }},
    {"NewIntField", "mprocAddField", [](frmMain& w) { w.mprocAddField(2); }},
    {"NewRealField", "mprocAddField", [](frmMain& w) { w.mprocAddField(3); }},
    {"NewDateField", "mprocAddField", [](frmMain& w) { w.mprocAddField(4); }},
    {"NewEnumField", "mprocAddField", [](frmMain& w) { w.mprocAddField(5); }},
    {"NewBooleanField", "mprocAddField", [](frmMain& w) { w.mprocAddField(6); }},
    {"DeleteField", "mprocDeleteField", [](frmMain& w) { w.mprocDeleteField(); }},
    {"Workflow", "mprocWorkflow", [](frmMain& w) { w.mprocWorkflow(false); }},
    {"WorkflowRead", "mprocWorkflow", [](frmMain& w) { w.mprocWorkflow(true); }},
};

// The tools of the dispatcher whose procedure belongs to a window or module not built yet.
struct Pending {
  const char* name;
  const char* procedure;
};

// Every procedure of the table is built now; a window still to come adds its tools here.
const std::vector<Pending> kNotBuilt{};

}  // namespace

std::optional<Dispatch> resolveTool(const QString& toolName, const QVariant& storedValue) {
  if (const WindowCommand<frmMain>* c = findCommand(kCommands, toolName))
    return Dispatch{QLatin1String(c->procedure), c->run, true};
  for (const Pending& p : kNotBuilt)
    if (toolName == QLatin1String(p.name)) return Dispatch{QLatin1String(p.procedure), {}, false};
  if (toolName.contains(QLatin1String("Video"), Qt::CaseSensitive)) {
    const QString key = storedValue.toString();
    return Dispatch{QStringLiteral("mprocShowYouTubeVideo"), [key](frmMain& w) { w.mprocShowYouTubeVideo(key); }, true};
  }
  if (toolName.contains(QLatin1String("Template"), Qt::CaseSensitive)) {
    const QString file = storedValue.toString();
    return Dispatch{QStringLiteral("mprocNewDocument"),
                    [file](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewWordDoc"), false, file); }, true};
  }
  return std::nullopt;
}

QStringList dispatcherToolNames() {
  return commandTools(kCommands) + notBuiltToolNames();
}

QStringList notBuiltToolNames() {
  QStringList names;
  for (const Pending& p : kNotBuilt) names.append(QLatin1String(p.name));
  return names;
}
