// The tool-state rules by category, and their application to a command bar.
#include "Source/Main/commandbar/toolstates.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <memory>

#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/obj.h"
#include "client/common/members/TOVCDocument/Folder.h"
#include "client/common/members/TOVCDocument/Folders.h"
#include "client/common/members/TOVCField/Folder.h"
#include "client/common/members/TOVCView/View.h"
#include "client/common/members/TOVCView/Views.h"
#include "client/common/members/template.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

int toolCategory(const QString& category) {
  static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
  const auto m = leading.match(category);
  return m.hasMatch() ? static_cast<int>(std::lround(m.captured(0).toDouble())) : 0;
}

namespace {

bool listed(const QString& list, int number) {
  for (const QString& item : GPROC::gfuncListItems(list, u',')) {
    bool ok = false;
    const double n = item.trimmed().toDouble(&ok);
    if (ok && n == number) return true;
  }
  return false;
}

bool permitted(const ToolInfo& t, const ToolContext& c) { return t.tag == 6 ? c.admin : t.tag <= c.level; }

// The folder's properties that the rules read are those of the documents' folders.
namespace F = members::TOVCDocument::Folder;

bool flag(const ToolContext& c, const members::Member& m) { return c.folder(m.text()).toBool(); }
int number(const ToolContext& c, const members::Member& m) { return c.folder(m.text()).toInt(); }

// Shown exactly when the folder allows it, and enabled exactly when shown.
void showWhen(ToolInfo& t, bool allowed) { t.visible = t.enabled = allowed; }

void registrationRule(ToolInfo& t, const ToolContext& c) {
  const QString& n = t.name;
  const bool hasFolder = static_cast<bool>(c.folder);
  if (n == QLatin1String("SendToApproval") || n == QLatin1String("Approval") || n == QLatin1String("Approvers") ||
      n == QLatin1String("StopApproval") || n == QLatin1String("Approve")) {
    if (n != QLatin1String("Approve") && !c.advancedApproval) {
      t.enabled = false;
      return;
    }
    if (hasFolder && t.enabled) t.enabled = flag(c, F::RegistrationApprovalEnabled);
    return;
  }
  if (!hasFolder) return;
  const bool subFolderOfRegistrations = number(c, F::Folder) != 0 && number(c, F::FolderType) != 0;
  if (n == QLatin1String("Enable") || n == QLatin1String("Disable")) {
    if (!flag(c, F::ShowInViewer) || !subFolderOfRegistrations) t.enabled = false;
    else t.enabled = flag(c, F::RegistrationEnabled) == (n == QLatin1String("Disable"));
  } else if (n == QLatin1String("ShowInViewer") || n == QLatin1String("HideInViewer")) {
    if (!subFolderOfRegistrations) t.enabled = false;
    else t.enabled = flag(c, F::ShowInViewer) == (n == QLatin1String("HideInViewer"));
  } else if (n == QLatin1String("NewDataStructure") || n == QLatin1String("NewForm")) {
    if (t.enabled) showWhen(t, flag(c, F::NewRegistrationEnabled));
  } else if (n == QLatin1String("SendToHistoric")) {
    t.enabled = flag(c, F::SendToHistoricFolderEnabled);
  } else if (n == QLatin1String("ExportReg")) {
    t.enabled = number(c, F::FolderType) > 0 && number(c, F::Folder) > 0;
  } else if (n == QLatin1String("ImportReg")) {
    t.enabled = flag(c, F::NewRegistrationFolderEnabled);
  } else {
    showWhen(t, flag(c, F::NewRegistrationFolderEnabled));
  }
}

int fieldTypeOf(const QString& name) {
  static const char* const names[] = {"NewStringField", "NewIntField", "NewRealField",
                                      "NewDateField",   "NewEnumField", "NewBooleanField"};
  for (int i = 0; i < 6; ++i)
    if (name == QLatin1String(names[i])) return i + 1;
  return 0;
}

}  // namespace

bool isDraftOnlyTool(const QString& name) {
  static const QStringList tools{
      // The file: edit, import, remove, and a new one of each kind.
      QStringLiteral("DocumentOpen"), QStringLiteral("DocumentImport"), QStringLiteral("DocumentRemove"),
      QStringLiteral("NewDocumentMenu"), QStringLiteral("NewHTML"), QStringLiteral("NewRTF"),
      QStringLiteral("NewWordDoc"), QStringLiteral("NewWordDocTemplateMenu"), QStringLiteral("NewExcelDoc"),
      QStringLiteral("NewPowerPointDoc"), QStringLiteral("NewTextDoc"), QStringLiteral("NewHyperlink"),
      // The approval, and a further issue, which only a draft has.
      QStringLiteral("SendToApproval"), QStringLiteral("StopApproval"), QStringLiteral("Approve"),
      QStringLiteral("AddIssue")};
  return tools.contains(name);
}

ToolInfo toolState(const ToolInfo& tool, const ToolContext& c) {
  ToolInfo t = tool;
  const int category = toolCategory(t.category);
  // Categories 1 and 6 keep the required permission too, so that an administrators-only
  // tool is never enabled by its category alone.
  switch (category) {
    case 1: t.enabled = permitted(t, c); return t;
    case 2: t.enabled = false; return t;
    case 6: t.enabled = !c.several && permitted(t, c); return t;
    case 0: case 3: case 7: case 11: case 12: case 13: case 14: case 15: break;
    default: return t;
  }
  if (!listed(c.toolList, t.number)) {
    t.enabled = false;
    if (category == 7) t.visible = false;
    return t;
  }
  t.enabled = permitted(t, c);
  switch (category) {
    case 7: t.visible = true; break;
    case 11: t.enabled = c.advancedApproval; break;
    case 12: {
      // The folder's rules decide within what the user's level allows: a reader of the
      // registrations neither shows nor hides a folder in the web viewer, nor enables, exports
      // or imports one.
      const bool allowed = t.enabled;
      registrationRule(t, c);
      t.enabled = t.enabled && allowed;
      break;
    }
    case 13:
      // Shown by the folder; enabled when shown and the user's level allows it (a reader of the
      // folder makes no document and no folder in it).
      if (c.folder) {
        const bool allowed = t.enabled;
        showWhen(t, flag(c, t.name == QLatin1String("NewDocument") ? F::NewDocumentEnabled : F::NewDocumentFolderEnabled));
        t.enabled = t.enabled && allowed;
      }
      break;
    case 14:
      if (const int type = fieldTypeOf(t.name); c.folder && type) {
        const QVariant seq = c.folder(members::TOVCField::Folder::SeqNumber.text());
        t.visible = !seq.isNull() && seq.toInt() == type;
      }
      break;
    case 15: t.enabled = c.allObjects; break;
    default: break;
  }
  if (c.several) {
    if (category == 3 || category == 15) t.enabled = true;
    else if (t.name != QLatin1String("StopApproval") && t.name != QLatin1String("SendToApproval") &&
             t.name != QLatin1String("Approve"))
      t.enabled = false;
  }
  return t;
}

namespace {

// The rules read the members of a document folder (its command rules and registration flags).
// The registration program's folders are the registration component's reading of the same
// rows of TOVDocumentFolder (they carry FolderType): it has none of those members, so what such
// a folder lacks is read from the document folder of its row, found on the first such read.
// A folder of any other table that lacks a member raises 438 to the caller.
std::function<QVariant(const QString&)> folderReader(QObject* folder) {
  auto document = std::make_shared<TOV::Obj>();
  return [folder, document](const QString& name) -> QVariant {
    if (com::has(folder, name) || !com::has(folder, F::FolderType.text())) return com::get(folder, name);
    if (document->isNothing()) {
      const TOV::Obj folders = TOV::Obj::create(QLatin1String(members::TOVCDocument::Folders::kProgId));
      const std::int32_t row = com::longOf(com::get(folder, F::SeqNumber.text()));
      *document = folders.owned(folders.call(members::TOVCDocument::Folders::FindFolder, {row}));
      if (document->isNothing()) return com::get(folder, name);  // the row is gone: its own 438
    }
    return document->get(name);
  };
}

// A tool that opens a band (New and its menu) whose listed tools are all disabled or hidden
// would open nothing and run nothing on a click: it shows disabled too, a menu of such menus
// as well. The titles of the menu bars stay as they are, and so does a band that is filled
// when it opens (it lists no tools).
void disableEmptyOpeners(CommandBar& bar) {
  QSet<QString> titles;
  for (const QString& name : bar.bandNames())
    if (const CommandBar::Band* b = bar.band(name); b && b->type == CommandBar::MenuBand)
      for (const QString& tool : b->tools) titles.insert(tool);
  for (bool changed = true; changed;) {
    changed = false;
    for (QAction* a : bar.tools()) {
      const CommandBar::Band* band = bar.band(a->property("subBand").toString());
      if (!band || band->tools.isEmpty() || !a->isEnabled() || titles.contains(a->objectName())) continue;
      const bool offers = std::any_of(band->tools.cbegin(), band->tools.cend(), [&](const QString& name) {
        const QAction* t = bar.tool(name);
        return t && t != a && t->isEnabled() && t->isVisible();
      });
      if (offers) continue;
      bar.setToolEnabled(a, false);
      changed = true;
    }
  }
}

}  // namespace

namespace GPROC {

void gprocSetToolStates(const QString& toolList, bool several, CommandBar& bar, int level, QObject* folder,
                        bool allObjects) {
  ToolContext c;
  c.toolList = toolList;
  c.several = several;
  c.level = level;
  c.admin = TOV::logOn().CurrentUserIsAdmin;
  c.allObjects = allObjects;
  c.advancedApproval = TOV::applicationSettings().AdvancedApproval;
  if (folder) c.folder = folderReader(folder);
  for (QAction* a : bar.tools()) {
    ToolInfo t{a->property("toolId").toInt(), a->objectName(), a->property("category").toString(),
               a->property("requiredPermission").toInt(), a->isEnabled(), a->isVisible()};
    const ToolInfo s = toolState(t, c);
    bar.setToolEnabled(a, s.enabled);
    a->setVisible(s.visible);
  }
  disableEmptyOpeners(bar);
  bar.recalcLayout();
}

void gprocPopulateViewList(CommandBar& bar, QObject* application, int largest) {
  ListTool* list = bar.listTool(QStringLiteral("CurrentView"));
  if (!application || !list) return;
  list->clearList();
  QObject* views = com::toObject(com::get(application, members::application::Views));
  if (!views) return;
  const int count = com::get(views, members::TOVCView::Views::Count).toInt();
  for (int i = 1; i <= count; ++i) {
    QObject* view = com::toObject(com::get(views, members::TOVCView::Views::Item, {i}));
    const QString caption = view ? com::get(view, members::TOVCView::View::Caption).toString() : QString();
    bool numeric = false;
    const int n = caption.toInt(&numeric);
    list->addItem(numeric ? GFUNC::gfuncGetText(n) : caption);
    if (largest > 0 && i >= largest) break;
  }
}

}  // namespace GPROC
