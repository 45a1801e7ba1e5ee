// The dispatcher's name table.
#include "Source/Main/mainwindow/dispatch.h"

#include <vector>

namespace {

struct Entry {
  const char* name;
  const char* procedure;
  QVariantList args;
  bool folderWindow = false;
};

const std::vector<Entry>& table() {
  static const std::vector<Entry> entries = {
      {"SearchGrid", "mprocBeginSearch", {true}},
      {"Save", "mprocSave", {}},
      {"Delete", "mprocDelete", {}},
      {"DeleteFromHistoric", "mprocDelete", {}},
      {"ClearUserPassword", "mprocClearUserPassword", {}},
      {"NewDatabase", "mprocAddDatabase", {}},
      {"DatabaseUpgrade", "mprocUpgradeDatabase", {}},
      {"SendDatabase", "mprocSendDatabase", {}},
      {"DatabaseExport", "mprocExportDatabase", {}},
      {"DatabaseImport", "mprocImportDatabase", {}},
      {"NewObject", "mprocAddObject", {}},
      {"NewDocument", "mprocAddObject", {}},
      {"NewStringField", "mprocAddField", {1}},
      {"NewIntField", "mprocAddField", {2}},
      {"NewRealField", "mprocAddField", {3}},
      {"NewDateField", "mprocAddField", {4}},
      {"NewEnumField", "mprocAddField", {5}},
      {"NewBooleanField", "mprocAddField", {6}},
      {"NewFolder", "mprocAddFolder", {}, true},
      {"NewDocumentFolder", "mprocAddFolder", {}, true},
      {"NewRegistrationFolder", "mprocAddFolder", {1}, true},
      {"NewDynamicRegistrationFolder", "mprocAddFolder", {2}, true},
      {"NewForm", "mprocAddRegistration", {1}},
      {"NewDataStructure", "mprocAddRegistration", {2}},
      {"Workflow", "mprocWorkflow", {false}},
      {"WorkflowRead", "mprocWorkflow", {true}},
      {"Rename", "mprocRename", {}},
      {"PageSetup", "mprocPageSetup", {}},
      {"Print", "mprocPrint", {}},
      {"PrintHandbook", "mprocPrintHandbook", {}},
      {"Preview", "mprocPreview", {}},
      {"Properties", "mprocProperties", {}},
      {"PreviousRegistrations", "mprocPreviousRegistrations", {}},
      {"MoveToFolder", "mprocMoveToFolder", {}},
      {"MoveFolder", "mprocMoveFolder", {}},
      {"Permissions", "mprocPermissions", {}},
      {"Open", "mprocOpenObject", {}},
      {"ViewRegistration", "mprocViewRegistration", {}},
      {"Refresh", "mprocRefresh", {true}},
      {"RefreshStartPage", "mprocRefreshStartPage", {}},
      {"Approvers", "mprocApprovers", {}},
      {"Relationships", "mprocRelationships", {false, true}},
      {"DataStructure", "mprocRelationships", {true, true}},
      {"DataStructureRead", "mprocRelationships", {true, false}},
      {"Comments", "mprocComments", {}},
      {"Actions", "mprocActions", {}},
      {"History", "mprocHistory", {}},
      {"DocumentHandbooks", "mprocDocumentHandbooks", {}},
      {"UserHandbooks", "mprocUserHandbooks", {}},
      {"ExportToExcel", "mprocExportToExcel", {}},
      {"ShowInViewer", "mprocShowRegistrationFolder", {true}},
      {"HideInViewer", "mprocShowRegistrationFolder", {false}},
      {"Enable", "mprocRegistrationFolderState", {true}},
      {"Disable", "mprocRegistrationFolderState", {false}},
      {"Undo", "", {}},
      {"Copy", "", {}},
      {"Cut", "", {}},
      {"Paste", "", {}},
      {"InvertSelection", "mprocInvertSelection", {}},
      {"SelectAll", "mprocSelectAllItems", {}},
      {"CardView", "mprocSetCardView", {1}},
      {"TableView", "mprocSetCardView", {0}},
      {"UpOneLevel", "mprocGoUp", {}},
      {"Exit", "mprocExit", {}},
      {"StatusBar", "mprocStatusbar", {}},
      {"Toolbar", "mprocToolbar", {}},
      {"CurrentView", "mprocLoadView", {true}},
      {"FormatColumns", "mprocFormatColumns", {}},
      {"FormatView", "mprocFormatView", {}},
      {"ShowFields", "mprocShowFields", {}},
      {"DefineViews", "mprocDefineViews", {}},
      {"Find", "mprocFindObject", {}},
      {"FindUserRelations", "mprocFindUserRelations", {}},
      {"Expand", "mprocExpandCurrentNode", {}},
      {"ExpandAll", "mprocExpandAll", {}},
      {"Collapse", "mprocCollapseCurrentNode", {}},
      {"CollapseAll", "mprocCollapseAll", {}},
      {"Options", "mprocShowOptions", {}},
      {"About", "mprocShowAbout", {}},
      {"StartPage", "mprocShowStartPage", {}},
      {"Contents", "gprocOpenWebDocumentation", {}},
      {"ProductHelp", "gprocShowHelp", {}},
      {"WhatsNew", "gprocOpenWhatsNew", {}},
      {"RegistrationScenario", "gprocOpenRegistrationScenario", {}},
      {"MakerWeb", "gprocOpenHomePage", {}},
      {"TipOfToday", "mprocShowTipOfToday", {}},
      {"AddVersion", "mprocAddVersion", {}},
      {"RemoveVersion", "mprocRemoveVersion", {}},
      {"AddIssue", "mprocAddIssue", {}},
      {"RemoveIssue", "mprocRemoveIssue", {}},
      {"StopApproval", "mprocStopApproval", {}},
      {"Approve", "mprocApprove", {}},
      {"SendToHistoric", "mprocSendToHistoric", {}},
      {"Approval", "mprocApproval", {}},
      {"SendToApproval", "mprocSendToApproval", {}},
      {"MarkAsRead", "mprocMarkAsRead", {}},
      {"MarkAsUnread", "mprocMarkAsUnRead", {}},
      {"DocumentImport", "mprocImport", {}},
      {"DocumentExport", "mprocExport", {}},
      {"DocumentRemove", "mprocRemove", {}},
      {"DocumentOpen", "mprocDocumentOpen", {false, false}},
      {"Form", "mprocFormOpen", {false}},
      {"FormRead", "mprocFormOpen", {true}},
      {"SignForReading", "mprocSignForReading", {}},
      {"DocumentRead", "mprocDocumentOpen", {true, false}},
      {"DocumentPrint", "mprocDocumentPrint", {}},
      {"NewHTML", "mprocNewDocument", {QStringLiteral("NewHTML"), false, QString()}},
      {"NewRTF", "mprocNewDocument", {QStringLiteral("NewRTF"), false, QString()}},
      {"NewWordDoc", "mprocNewDocument", {QStringLiteral("NewWordDoc"), false, QString()}},
      {"NewExcelDoc", "mprocNewDocument", {QStringLiteral("NewExcelDoc"), false, QString()}},
      {"NewPowerPointDoc", "mprocNewDocument", {QStringLiteral("NewPowerPointDoc"), false, QString()}},
      {"NewTextDoc", "mprocNewDocument", {QStringLiteral("NewTextDoc"), false, QString()}},
      {"NewHyperlink", "mprocNewDocument", {QStringLiteral("NewHyperlink"), false, QString()}},
      {"AddDocument", "mprocAddDocument", {}},
      {"AddUserToHandbook", "mprocAddHandbookUsers", {}},
      {"RemoveDocument", "mprocDelete", {}},
      {"AddUser", "mprocAddUser", {}},
      {"RemoveUser", "mprocDelete", {}},
      {"Remove", "mprocRemove", {}},
      {"SelectDatabase", "mprocSelectDatabase", {}},
      {"Database", "mprocSelectDatabase", {}},
      {"Language", "", {}},
      {"ChangePassword", "mprocChangePassword", {}},
      {"ClearAllEvents", "mprocClearAllEvents", {}},
      {"DeleteRegistration", "mprocDeleteRegistration", {}},
      {"DeleteField", "mprocDeleteField", {}},
      {"LogExport", "mprocLogExport", {}},
      {"LogImport", "mprocLogImport", {}},
      {"EmptyHandbook", "mprocEmptyHandbook", {}},
      {"ExportReg", "mprocExportReg", {}},
      {"ImportReg", "mprocImportReg", {}},
      {"Mail", "mprocSendMail", {}},
      {"AddToRemoveFromFavorites", "mprocAddToRemoveFromFavorites", {}},
      {"AddFilter", "mprocAddFilter", {}},
      {"RemoveFilter", "mprocRemoveFilter", {}},
      {"MailObject", "mprocMailObject", {}},
  };
  return entries;
}

}  // namespace

std::optional<Dispatch> resolveTool(const QString& toolName, const QVariant& storedValue) {
  for (const Entry& e : table())
    if (toolName == QLatin1String(e.name)) return Dispatch{QLatin1String(e.procedure), e.args, e.folderWindow};
  if (toolName.contains(QLatin1String("Video"), Qt::CaseSensitive))
    return Dispatch{QStringLiteral("mprocShowYouTubeVideo"), {storedValue.toString()}, false};
  if (toolName.contains(QLatin1String("Template"), Qt::CaseSensitive))
    return Dispatch{QStringLiteral("mprocNewDocument"), {QStringLiteral("NewWordDoc"), false, storedValue.toString()}, false};
  return std::nullopt;
}

QStringList dispatcherToolNames() {
  QStringList names;
  for (const Entry& e : table()) names.append(QLatin1String(e.name));
  return names;
}
