// The settings pages of the main window: the page of the selected settings node is built into the
// settings frame of its program (the system's, the web viewer's, the documents'); Save checks
// every value of the page, then writes its application settings through the application object
// and its user settings through the user's settings, and the running program takes them at once.
// Only administrators reach the pages, and only they save. A stored password is never shown.
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <iterator>
#include <optional>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/dialogs/listfillers.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/core/program.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/mainwindow/commandsteps.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "client/common/members/TOVCApplication/Application.h"
#include "client/common/members/template.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"

using GFUNC::gfuncGetText;
namespace App = members::TOVCApplication::Application;

namespace {

constexpr char kPageKey[] = "settingsPage";
constexpr char kField[] = "settingField";

enum class Kind {
  Check,        // a Yes/No setting
  Text,         // a text of at most `high` characters
  Password,     // a stored password: empty on the page, replaced only by one typed
  Number,       // a whole number from `low` to `high`
  Choice,       // one of the texts `choices`; the setting is the entry's position
  Database,     // a database of the catalogue, by name
  DateFormat,   // one of the date formats of the web viewer
  StyleSheet,   // a style sheet of the resources folder, by name without extension
  NewsFolder,   // a news folder, by record number (0: none)
  Templates,    // the Word templates of the templates folder (no setting)
};

// A user setting of a page, saved through the user's settings (its number for
// GPROC::gprocSaveUserSettings).
enum UserSetting : std::int16_t { NoUserSetting = 0, ShowStartPage = 3, StartPageActivitityPeriod = 4 };

struct Field {
  const char* name;                          // the control's object name
  const members::Member* setting = nullptr;  // the application setting; none for a user setting
  int caption = 0;                           // its text
  Kind kind = Kind::Check;
  int low = 0, high = 0;                     // a number's range, a text's length
  std::vector<int> choices = {};             // the texts of a choice's entries
  UserSetting user = NoUserSetting;
};

struct Page {
  const char* key;
  const char* frame;  // the settings frame of the page's program
  std::vector<Field> fields;
};

// The general pages: the program, mail and the start page.
std::vector<Page> masterPages() {
  return {
      {"MASTERGENERALSETUP",
       "frMaster",
       {{"chkLogOperations", &App::LogOperations, 4500},
        {"chkAllowClearLog", &App::AllowClearLog, 4501},
        {"chkAllowClearRegistrations", &App::AllowClearRegistrations, 4502},
        {"chkHTMLFormat", &App::HTMLFormat, 4503},
        {"chkUseJXEHTMLEditor", &App::UseJXEHTMLEditor, 4504},
        {"chkUseJXERTFEditor", &App::UseJXERTFEditor, 4505},
        {"chkPromptForUpgrade", &App::PromptForUpgrade, 4506}}},
      {"MASTERMAILSETUP",
       "frMaster",
       {{"cboMailSystem", &App::MailSystem, 4507, Kind::Choice, 0, 0, {4508, 4509, 4510}},
        {"txtFrom", &App::From, 4304, Kind::Text, 0, 255},
        {"txtIPAddress", &App::IPAddress, 4305, Kind::Text, 0, 100},
        {"txtPort", &App::Port, 4306, Kind::Number, 1, 65535},
        {"chkSMTPUseSSL", &App::SMTPUseSSL, 4307},
        {"chkSMTPAuthentication", &App::SMTPAuthentication, 4308},
        {"txtSMTPUserName", &App::SMTPUserName, 4309, Kind::Text, 0, 50},
        {"txtSMTPUserPassword", &App::SMTPUserPassword, 4310, Kind::Password, 0, 50},
        {"txtProfileName", &App::ProfileName, 4511, Kind::Text, 0, 100},
        {"txtProfilePassword", &App::ProfilePassword, 4512, Kind::Password, 0, 255}}},
      {"MASTERSTARTUPSETUP",
       "frMaster",
       {{"chkShowStartPage", nullptr, 4513, Kind::Check, 0, 0, {}, ShowStartPage},
        {"cboPeriod", nullptr, 4302, Kind::Choice, 0, 0, {782, 783, 784, 785, 786, 787}, StartPageActivitityPeriod},
        {"txtDaysAsNew", &App::DaysAsNew, 4303, Kind::Number, 0, 365},
        {"chkHideBirthdays", &App::HideBirthdays, 4514},
        {"chkHideAnniversaries", &App::HideAnniversaries, 4515}}}
  };
}

// The web viewer's pages.
std::vector<Page> viewerPages() {
  return {
      {"VIEWERGENERALSETUP",
       "frViewer",
       {{"cboViewerStartupDatabase", &App::ViewerStartupDatabase, 254, Kind::Database, 0, 100},
        {"cboDateFormat", &App::DateFormat, 628, Kind::DateFormat, 0, 20},
        {"cboCSSName", &App::CSSName, 569, Kind::StyleSheet, 0, 50},
        {"chkOpenDocumentsInNewWindow", &App::OpenDocumentsInNewWindow, 4516},
        {"chkOpenHTMLDocumentsInNewWindow", &App::OpenHTMLDocumentsInNewWindow, 4517},
        {"chkShowHTMLDocumentsInWorkspace", &App::ShowHTMLDocumentsInWorkspace, 4518}}},
      {"VIEWERWEBSITESETUP",
       "frViewer",
       {{"txtWebSiteName", &App::WebSiteName, 4519, Kind::Text, 0, 100},
        {"txtWebServer", &App::WebServer, 4520, Kind::Text, 0, 100},
        {"txtWebDirectory", &App::WebDirectory, 4521, Kind::Text, 0, 255},
        {"chkWebReadAccess", &App::WebReadAccess, 4522},
        {"chkWebWriteAccess", &App::WebWriteAccess, 4523},
        {"chkWebAllowAnonymous", &App::WebAllowAnonymous, 4524},
        {"txtWebSessionTimeout", &App::WebSessionTimeout, 4525, Kind::Number, 1, 1440}}},
      {"VIEWERCONTENTSSETUP",
       "frViewer",
       {{"txtRecordsPerPage", &App::RecordsPerPage, 4526, Kind::Number, 1, 1000},
        {"chkUseDefaultTopImage", &App::UseDefaultTopImage, 4527},
        {"txtTopImage", &App::TopImage, 4528, Kind::Text, 0, 255}}},
      {"VIEWERMODULESSETUP",
       "frViewer",
       {{"chkShowDocuments", &App::ShowDocuments, 597},
        {"chkShowEmployees", &App::ShowEmployees, 598},
        {"chkShowHandbooks", &App::ShowHandbooks, 599},
        {"chkShowRoles", &App::ShowRoles, 699},
        {"chkShowQualifications", &App::ShowQualifications, 730},
        {"chkShowWordlist", &App::ShowWordlist, 712},
        {"chkShowRequirements", &App::ShowRequirements, 729},
        {"chkShowRegistrations", &App::ShowRegistrations, 1077},
        {"chkShowViews", &App::ShowViews, 4529},
        {"chkShowOnlyIncludedModulesInAsTiles", &App::ShowOnlyIncludedModulesInAsTiles, 4530}}},
      {"VIEWERSTARTPAGESSETUP",
       "frViewer",
       {{"chkShowOfflinePage", &App::ShowOfflinePage, 4531},
        {"cboOfflinePageNewsFolder", &App::OfflinePageNewsFolder, 4532, Kind::NewsFolder}}},
      {"VIEWERNEWSSETUP", "frViewer", {{"txtNewsPerPage", &App::NewsPerPage, 509, Kind::Number, 1, 999}}},
      {"VIEWERNAVIGATIONSETUP",
       "frViewer",
       {{"cboViewerNavigationStyle", &App::ViewerNavigationStyle, 4533, Kind::Choice, 0, 0, {4534, 4535}},
        {"cboViewerVerticalMenuStyle", &App::ViewerVerticalMenuStyle, 4536, Kind::Choice, 0, 0, {4537, 4538}}}},
      {"VIEWERCACHESETUP", "frViewer", {{"chkCacheObjects", &App::CacheObjects, 4539}}}
  };
}

// The documents module's pages.
std::vector<Page> documentsPages() {
  return {
      {"DOCUMENTSGENERALSETUP",
       "frDocuments",
       {{"chkSecureDocuments", &App::SecureDocuments, 4540},
        {"chkSendToHistoric", &App::SendToHistoric, 4541},
        {"chkTransferActions", &App::TransferActions, 4542}}},
      {"DOCUMENTSADVANCEDAPPROVALSETUP",
       "frDocuments",
       {{"chkAdvancedApproval", &App::AdvancedApproval, 4543},
        {"chkNotifyApprovers", &App::NotifyApprovers, 4544},
        {"chkMailApprovers", &App::MailApprovers, 4545},
        {"chkMailApproversWhenReadyForSystemApproval", &App::MailApproversWhenReadyForSystemApproval, 4546},
        {"chkDontAllowNonEmployeesToBeApprovers", &App::DontAllowNonEmployeesToBeApprovers, 4547}}},
      {"DOCUMENTSREQUIREDREADINGSETUP",
       "frDocuments",
       {{"chkRequiredReading", &App::RequiredReading, 4548},
        {"chkNotifyReaders", &App::NotifyReaders, 4549},
        {"chkMailReaders", &App::MailReaders, 4550}}},
      {"DOCUMENTSTEMPLATES", "frDocuments", {{"lstTemplates", nullptr, 4551, Kind::Templates}}},
      {"DOCUMENTSWARNINGSSETUP",
       "frDocuments",
       {{"chkWarnIfValidFromIsBeforeToday", &App::WarnIfValidFromIsBeforeToday, 4556},
        {"chkWarnIfValidFromIsBeforeApproved", &App::WarnIfValidFromIsBeforeApproved, 4557}}},
      {"DOCUMENTSNOTIFICATIONSSETUP",
       "frDocuments",
       {{"chkNotifyWhenCommentAdded", &App::NotifyWhenCommentAdded, 4558},
        {"chkNotifyWhenResponseAdded", &App::NotifyWhenResponseAdded, 4559},
        {"chkNotifyWhenApprovalStopped", &App::NotifyWhenApprovalStopped, 4560}}}
  };
}

// Every application setting of the applications table and the user settings of the start page,
// each on the page its node names, in the order the page shows them.
const std::vector<Page>& pages() {
  static const std::vector<Page> all = [] {
    std::vector<Page> list = masterPages();
    for (const auto& part : {viewerPages, documentsPages}) {
      std::vector<Page> more = part();
      list.insert(list.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return list;
  }();
  return all;
}

const Page* pageOf(const QString& key) {
  for (const Page& p : pages())
    if (key == QLatin1String(p.key)) return &p;
  return nullptr;
}

// The key of the settings node chosen in the navigation pane; empty when none is.
QString currentSettingsKey(const frmMain& w) {
  auto* folders = qobject_cast<frmFolders*>(w.mfrmCurrentFolders);
  QTreeWidgetItem* node = folders ? folders->tvwMain()->currentItem() : nullptr;
  return node ? node->data(0, GFUNC::kKeyRole).toString() : QString();
}

QString currentSettingsText(const frmMain& w) {
  auto* folders = qobject_cast<frmFolders*>(w.mfrmCurrentFolders);
  QTreeWidgetItem* node = folders ? folders->tvwMain()->currentItem() : nullptr;
  return node ? node->text(0) : QString();
}

// The application object with the settings row of this application read.
TOV::Obj application() {
  TOV::Obj app = TOV::Obj::create(QLatin1String(App::kProgId));
  app.put(App::AppConnectionString, TOV::installation().AppConnectionString);
  app.put(App::ApplicationsConnectionString, TOV::installation().ApplicationsConnectionString);
  app.put(App::DatabasesConnectionString, TOV::installation().DatabasesConnectionString);
  app.put(App::Name, TOV::installation().ApplicationName);
  app.call(App::ApplicationInfo);
  return app;
}

const QStringList& dateFormats() {
  static const QStringList formats{QString(),          QStringLiteral("dd-mm-yyyy"), QStringLiteral("dd-mm-yy"),
                                   QStringLiteral("yyyy-mm-dd"), QStringLiteral("yy-mm-dd"),   QStringLiteral("dd.mm.yyyy"),
                                   QStringLiteral("dd.mm.yy"),   QStringLiteral("yyyy.mm.dd"), QStringLiteral("yy.mm.dd"),
                                   QStringLiteral("dd/mm/yyyy"), QStringLiteral("dd/mm/yy"),   QStringLiteral("yyyy/mm/dd"),
                                   QStringLiteral("yy/mm/dd")};
  return formats;
}

// The style sheets the web viewer offers: those of the resources folder and of its web folder.
QStringList styleSheets() {
  QStringList names{QString()};
  for (const QString& folder : {TOV::installation().ResourcesPath, TOV::installation().ResourcesPath + QStringLiteral("web/")})
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.css")}, QDir::Files | QDir::Readable, QDir::Name)) {
      const QString name = QFileInfo(file).completeBaseName();
      if (!names.contains(name)) names << name;
    }
  return names;
}

// The news folders, each below its parent, by record number; first "(none)".
void fillNewsFolders(QComboBox* list) {
  list->addItem(gfuncGetText(4567), 0);
  const auto news = GFUNC::gfuncFindProgram(27);
  if (!news || !GFUNC::gfuncProgramAvailable(*news)) return;
  const TOV::Obj root = GFUNC::gfuncNewProgramFolder(*news);
  QSet<std::int32_t> seen;
  std::function<void(const TOV::Obj&, int)> walk = [&](const TOV::Obj& parent, int depth) {
    if (depth > 20) return;
    TOV::Obj folders = GFUNC::childFolders(27, parent.get());
    if (folders.isNothing()) return;
    ado::Recordset rs = folders.call(members::folders::View).value<ado::Recordset>();
    for (; rs.isOpen() && !rs.Eof(); rs.MoveNext()) {
      const std::int32_t seq = com::longOf(rs.value(QStringLiteral("SeqNumber")));
      if (seen.contains(seq)) continue;
      seen.insert(seq);
      list->addItem(QString(depth * 4, u' ') + com::textOf(rs.value(QStringLiteral("Name"))), seq);
      QObject* child = com::toObject(com::call(folders.get(), members::folders::Find, {seq}));
      if (child) walk(folders.owned(com::fromObject(child)), depth + 1);
    }
  };
  walk(root, 0);
}

// The Word templates of the templates folder, as the template menu offers them.
QStringList templateFiles() {
  QStringList names;
  for (const QString& file : QDir(TOV::installation().OfficeTemplatesPath).entryList(QDir::Files, QDir::Name)) {
    const QString suffix = QFileInfo(file).suffix();
    if ((suffix == u"dot" || suffix == u"dotx" || suffix == u"dotm") && file != u"JXTemplate.dotm") names << file;
  }
  return names;
}

void buildTemplates(QWidget* page, QFormLayout* form, const Field& f) {
  auto* folder = new QLabel(gfuncGetText(f.caption).arg(QDir::toNativeSeparators(TOV::installation().OfficeTemplatesPath)), page);
  folder->setObjectName(QStringLiteral("lblTemplatesFolder"));
  folder->setTextFormat(Qt::PlainText);
  folder->setWordWrap(true);
  form->addRow(folder);
  auto* list = new QListWidget(page);
  list->setObjectName(QLatin1String(f.name));
  list->addItems(templateFiles());
  list->setMinimumHeight(160);
  auto* add = new QPushButton(gfuncGetText(4552), page);
  add->setObjectName(QStringLiteral("cmdAddTemplate"));
  auto* remove = new QPushButton(gfuncGetText(4553), page);
  remove->setObjectName(QStringLiteral("cmdRemoveTemplate"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  form->addRow(list);
  form->addRow(buttons);
  const auto refill = [list] {
    list->clear();
    list->addItems(templateFiles());
  };
  QObject::connect(add, &QPushButton::clicked, page, [page, refill] {
    const QString file = commands::chooseFile(page, gfuncGetText(4552).remove(u'&'), false);
    if (file.isEmpty()) return;
    const QFileInfo source(file);
    const QString suffix = source.suffix();
    if (suffix != u"dot" && suffix != u"dotx" && suffix != u"dotm") {
      GFUNC::gfuncMessageBox(gfuncGetText(4568).arg(source.fileName()), GFUNC::Ok, {}, GFUNC::Warning);
      return;
    }
    QDir().mkpath(TOV::installation().OfficeTemplatesPath);
    const QString target = QDir(TOV::installation().OfficeTemplatesPath).filePath(source.fileName());
    if (QFileInfo::exists(target) && !commands::confirmed(gfuncGetText(4368).arg(source.fileName()))) return;
    QFile::remove(target);
    if (!QFile::copy(file, target)) GFUNC::gfuncMessageBox(gfuncGetText(4555).arg(source.fileName()), GFUNC::Ok, {}, GFUNC::Error);
    refill();
  });
  QObject::connect(remove, &QPushButton::clicked, page, [list, refill] {
    QListWidgetItem* item = list->currentItem();
    if (!item || !commands::confirmed(gfuncGetText(4554).arg(item->text()))) return;
    // Only a name the folder listed, inside the folder.
    const QString path = GPROC::gfuncFileInFolder(TOV::installation().OfficeTemplatesPath, item->text());
    if (!path.isEmpty()) QFile::remove(path);
    refill();
  });
}

// One control of the page, its value read from the settings.
void buildField(QWidget* page, QFormLayout* form, const Field& f, const TOV::Obj& app) {
  const QVariant stored = f.setting ? app.get(*f.setting) : QVariant();
  const QString caption = gfuncGetText(f.caption);
  QWidget* control = nullptr;
  switch (f.kind) {
    case Kind::Templates:
      buildTemplates(page, form, f);
      return;
    case Kind::Check: {
      auto* c = new QCheckBox(caption, page);
      if (f.user == ShowStartPage) c->setChecked(TOV::userSettings().ShowStartPage);
      else c->setChecked(stored.toBool());
      form->addRow(c);
      control = c;
      break;
    }
    case Kind::Text:
    case Kind::Password:
    case Kind::Number: {
      auto* e = new QLineEdit(page);
      if (f.kind == Kind::Password) {
        // The stored password stays where it is: the box starts empty and only a typed one
        // replaces it.
        e->setEchoMode(QLineEdit::Password);
        e->setPlaceholderText(gfuncGetText(4311));
      } else {
        e->setText(f.kind == Kind::Number ? QString::number(stored.toLongLong()) : stored.toString());
      }
      if (f.kind == Kind::Number) e->setMaximumWidth(120);
      form->addRow(caption, e);
      control = e;
      break;
    }
    case Kind::Choice:
    case Kind::Database:
    case Kind::DateFormat:
    case Kind::StyleSheet:
    case Kind::NewsFolder: {
      auto* c = new QComboBox(page);
      if (f.kind == Kind::Choice) {
        for (const int text : f.choices) c->addItem(gfuncGetText(text));
        const int index = f.user == StartPageActivitityPeriod ? TOV::userSettings().StartPageActivitityPeriod : stored.toInt();
        c->setCurrentIndex(std::clamp(index, 0, c->count() - 1));
      } else if (f.kind == Kind::NewsFolder) {
        fillNewsFolders(c);
        const int at = c->findData(stored.toInt());
        c->setCurrentIndex(at >= 0 ? at : 0);
      } else {
        if (f.kind == Kind::Database) GFUNC::gprocPopulateDatabaseList(c, stored.toString(), false);
        else c->addItems(f.kind == Kind::DateFormat ? dateFormats() : styleSheets());
        // A stored value the list lacks is shown as it is, and kept.
        if (c->findText(stored.toString()) < 0) c->addItem(stored.toString());
        c->setCurrentIndex(c->findText(stored.toString()));
      }
      c->setMinimumWidth(260);
      form->addRow(caption, c);
      control = c;
      break;
    }
  }
  control->setObjectName(QLatin1String(f.name));
}

// The value a control holds for its setting; nothing, with the page's message shown and the
// control focused, when it is outside what the setting takes. A password box left empty keeps
// the stored password (an invalid QVariant).
std::optional<QVariant> valueOf(const Field& f, QWidget* control) {
  const QString caption = gfuncGetText(f.caption).remove(u'&');
  const auto refuse = [control](const QString& message) {
    GFUNC::gfuncMessageBox(message, GFUNC::Ok, {}, GFUNC::Warning);
    control->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(control)) e->selectAll();
    return std::nullopt;
  };
  if (auto* c = qobject_cast<QCheckBox*>(control)) return QVariant(c->isChecked());
  if (auto* c = qobject_cast<QComboBox*>(control)) {
    switch (f.kind) {
      case Kind::Choice: return QVariant(c->currentIndex() < 0 ? 0 : c->currentIndex());
      case Kind::NewsFolder: return QVariant(c->currentData().toInt());
      default:
        if (c->currentText().size() > f.high) return refuse(gfuncGetText(4562).arg(caption).arg(f.high));
        return QVariant(c->currentText());
    }
  }
  auto* e = qobject_cast<QLineEdit*>(control);
  if (!e) return QVariant();
  if (f.kind == Kind::Number) {
    bool ok = false;
    const qlonglong n = e->text().trimmed().toLongLong(&ok);
    if (!ok || n < f.low || n > f.high) return refuse(gfuncGetText(4561).arg(caption).arg(f.low).arg(f.high));
    return QVariant(static_cast<int>(n));
  }
  if (e->text().size() > f.high) return refuse(gfuncGetText(4562).arg(caption).arg(f.high));
  if (f.kind == Kind::Password && e->text().isEmpty()) return QVariant();
  return QVariant(e->text());
}

// What the page's controls hold, as one text: compared with the text of the page as it was
// read or last saved, it tells whether the page has edits not saved.
QString pageState(const QWidget* page) {
  QStringList state;
  for (const QWidget* control : page->findChildren<QWidget*>()) {
    if (!control->property(kField).isValid()) continue;
    if (auto* c = qobject_cast<const QCheckBox*>(control)) state << QString::number(c->isChecked());
    else if (auto* c = qobject_cast<const QComboBox*>(control)) state << QString::number(c->currentIndex()) + u':' + c->currentText();
    else if (auto* e = qobject_cast<const QLineEdit*>(control)) state << e->text();
  }
  return state.join(QChar(0));
}

constexpr char kSavedState[] = "settingsSaved";
constexpr char kPageTitle[] = "settingsTitle";

// The frame of the settings page shown, or null when no page is shown.
QWidget* shownPage(const frmMain& w) {
  for (const char* name : {"frMaster", "frViewer", "frDocuments"})
    if (auto* frame = w.findChild<QWidget*>(QLatin1String(name));
        frame && !frame->isHidden() && frame->isVisible() && !frame->property(kPageKey).toString().isEmpty())
      return frame;
  return nullptr;
}

}  // namespace

bool frmMain::mbfuncMayLeavePage() {
  QWidget* page = shownPage(*this);
  if (!page || pageState(page) == page->property(kSavedState).toString()) return true;
  const std::int16_t answer = GFUNC::gfuncMessageBox(gfuncGetText(4822).arg(page->property(kPageTitle).toString()), GFUNC::YesNoCancel, {},
                                                     GFUNC::Question, 1);
  if (answer == 0) return false;
  if (answer < 0) {
    // Thrown away: the page is read again when it is next shown.
    page->setProperty(kSavedState, pageState(page));
    return true;
  }
  mprocSave();
  // A value the page refused keeps it shown, with its edits.
  return pageState(page) == page->property(kSavedState).toString();
}

void frmMain::mprocSetupDataEntryForm() {
  QWidget* container = findChild<QWidget*>(QStringLiteral("frDataEntryContainer"));
  const QString key = currentSettingsKey(*this);
  const Page* shown = pageOf(key);
  const QString frameName = QLatin1String(shown ? shown->frame : "frMaster");
  QWidget* page = nullptr;
  for (const char* name : {"frMaster", "frViewer", "frDocuments"}) {
    QWidget* frame = container ? container->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly) : nullptr;
    if (!frame) continue;
    qDeleteAll(frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    delete frame->layout();
    frame->setProperty(kPageKey, QString());
    frame->setHidden(frameName != QLatin1String(name));
    if (frameName == QLatin1String(name)) page = frame;
  }
  if (!page) return;
  mprocDrawPageHeader(findChild<QWidget*>(QStringLiteral("picDataEntryHeader")),
                      moCurrentProgram ? moCurrentProgram->Name : QString(), currentSettingsText(*this), 0, false);
  auto* form = new QFormLayout(page);
  form->setLabelAlignment(Qt::AlignLeft);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->setContentsMargins(12, 12, 12, 12);
  form->setVerticalSpacing(8);
  const auto nothing = [page, form](int text) {
    auto* none = new QLabel(gfuncGetText(text), page);
    none->setObjectName(QStringLiteral("lblNoSettings"));
    none->setWordWrap(true);
    form->addRow(none);
  };
  if (!shown) {
    nothing(4312);
  } else if (!TOV::logOn().CurrentUserIsAdmin) {
    nothing(4564);
  } else {
    page->setProperty(kPageKey, key);
    commands::attempt([&] {
      // Each showing reads the stored settings again: what another window saved meanwhile is
      // shown, and the running program takes it too.
      const TOV::Obj app = application();
      TOV::gprocApplySettings(app);
      for (const Field& f : shown->fields) {
        buildField(page, form, f, app);
        // The setting the control stands for, by its name (a user setting by its own).
        if (QWidget* control = page->findChild<QWidget*>(QLatin1String(f.name)))
          control->setProperty(kField, f.setting ? f.setting->text() : QString::fromLatin1(f.name));
      }
    });
    page->setProperty(kSavedState, pageState(page));
    page->setProperty(kPageTitle, currentSettingsText(*this));
  }
  page->show();
  // The page is fitted to the frame it now shows.
  if (container) {
    QEvent fit(QEvent::Show);
    QCoreApplication::sendEvent(container, &fit);
  }
}

void frmMain::mprocSave() {
  QWidget* page = nullptr;
  for (const char* name : {"frMaster", "frViewer", "frDocuments"})
    if (auto* frame = findChild<QWidget*>(QLatin1String(name)); frame && !frame->isHidden()) page = frame;
  const Page* shown = page ? pageOf(page->property(kPageKey).toString()) : nullptr;
  if (!shown) return;
  if (!TOV::logOn().CurrentUserIsAdmin) {
    GFUNC::gfuncMessageBox(gfuncGetText(4564), GFUNC::Ok, {}, GFUNC::Warning);
    return;
  }
  // Every value is checked first: one outside its range saves nothing of the page.
  struct Value {
    const Field* field;
    QVariant value;
  };
  std::vector<Value> values;
  for (const Field& f : shown->fields) {
    if (f.kind == Kind::Templates) continue;
    QWidget* control = page->findChild<QWidget*>(QLatin1String(f.name));
    if (!control) continue;
    const std::optional<QVariant> v = valueOf(f, control);
    if (!v) return;
    values.push_back({&f, *v});
  }
  const bool readingBefore = TOV::applicationSettings().RequiredReading;
  const bool saved = commands::attempt([&] {
    TOV::Obj app = application();
    bool any = false;
    for (const Value& v : values) {
      if (!v.field->setting || !v.value.isValid()) continue;
      app.put(*v.field->setting, v.value);
      any = true;
    }
    if (any) app.call(App::UpdateApplicationInfo);
    for (const Value& v : values) {
      if (v.field->user == NoUserSetting) continue;
      GPROC::gprocSaveUserSettings(v.field->user, v.value);
    }
    // The running program works with what was saved from here on.
    TOV::gprocApplySettings(application());
  });
  if (!saved) return;
  for (QLineEdit* e : page->findChildren<QLineEdit*>())
    if (e->echoMode() == QLineEdit::Password) e->clear();
  page->setProperty(kSavedState, pageState(page));
  // The handbook users' module is among the modules from the next log-on on, as the modules
  // are read at log-on.
  const bool readingChanged = TOV::applicationSettings().RequiredReading != readingBefore;
  UpdateStatusBarText(gfuncGetText(4563) + (readingChanged ? u' ' + gfuncGetText(4569) : QString()), QStringLiteral("Help"));
}
