// The find window: criteria, the search through the modules' components, the merged result
// list and the commands on found objects.
#include "Source/Main/lists/frmfindobject.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/commandbar/toolstates.h"
#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/dialogs/frmabout.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/objectwindow/frmopenobject.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "client/common/members/TOVCRole/Application.h"
#include "client/common/members/TOVCUser/Application.h"
#include "client/common/members/template.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"

using GFUNC::gfuncGetText;

namespace {

namespace Document = members::TOVCDocument::Document;
// The object collections of the searched modules all name their look-up alike.
constexpr const members::Member& kFindObject = members::TOVCDocument::Documents::FindObject;

// The merged record set's fields, in their order: name, type, defined size.
struct MergedField {
  const char* name;
  int type;
  int size;
};
constexpr int kDate = -1;  // adDBTimeStamp on SQL Server, else adDate
const MergedField kMergedFields[] = {
    {"SeqNumber", ado::adInteger, 4},     {"Id", ado::adVarChar, 50},          {"Name", ado::adVarChar, 100},
    {"Icon", ado::adVarChar, 50},         {"DocumentIcon", ado::adInteger, 4}, {"ObjectType", ado::adVarChar, 100},
    {"FolderName", ado::adVarChar, 100},  {"ModifiedBy", ado::adVarChar, 130}, {"CreatedBy", ado::adVarChar, 130},
    {"Folder", ado::adInteger, 4},        {"ObjectString", ado::adVarChar, 255}, {"Modified", kDate, 0},
    {"Created", kDate, 0},                {"Tools", ado::adVarChar, 100},      {"AppProgId", ado::adVarChar, 100},
    {"FoldersProgId", ado::adVarChar, 100}, {"ObjectsProgId", ado::adVarChar, 100}, {"RowKind", ado::adInteger, 4},
};

// The tools a found row enables: Open for every row, and for documents DocumentRead too, by
// their numbers in the shipped tool table.
constexpr char kOpenTool[] = "54";
constexpr char kDocumentReadSuffix[] = ",122";

// What a found row is: an object of its module's collection, or a folder of the module
// (handbooks and user groups found by their relation to a user).
enum RowKind : std::uint8_t { ObjectRow = 0, FolderRow = 1 };

// The all-modules entry, the all-documents entry and the log.
constexpr std::uint8_t kAllModules = 99, kAllDocuments = 0, kLog = 41;
const std::uint8_t kAllModulesOrder[] = {2, 5, 8, 11, 14, 17, 19, 20, 21, 25, 27, 40};
const std::uint8_t kStages[] = {17, 19, 20, 21};
// Context 0 searches these modules after the stages; not the log.
const std::uint8_t kCreatedOrChanged[] = {2, 5, 8, 11, 14, 25, 27, 40};

// The rights component, searched for the user groups of a user; qualifications and roles for
// the qualifications and roles linked to the user.
SearchModule rightsModule() {
  return {0, QStringLiteral("TOVCRight.Application"), QStringLiteral("TOVCRight.Folders"), QStringLiteral("TOVCRight.Rights"),
          QStringLiteral("Employee"), 87};
}

QString typeText(int number) { return GFUNC::gfuncRemoveChar(gfuncGetText(number), QStringLiteral("&")); }

// The module list of the window: "All modules", "All documents", the four stages indented,
// then the modules.
const std::uint8_t kListedModules[] = {17, 19, 21, 20, 5, 11, 14, 8, 27, 25, 2, 40, 41};

QIcon iconOf(const QString& key) {
  const IconStore& store = IconStore::instance();
  return QIcon(store.pictureOrBuiltIn(store.gfuncGetIconIndex(key), true));
}

// The user's level for a module as the navigation knows it, else as the permission component gives it.
std::int32_t moduleLevel(std::uint8_t module) {
  if (const auto program = GPROC::gfuncFindProgramById(module)) return program->Permissions;
  return GPROC::gfuncUserPermission(module, 0);
}

// A found row's text for the list; Null as empty.
QString cellText(const com::Variant& v) { return v.isNull() ? QString() : grid::displayText(v); }

}  // namespace

std::vector<SearchModule>& frmFindObject::moduleTable() {
  static std::vector<SearchModule> table = {
      {2, QStringLiteral("TOVCUser.Application"), QStringLiteral("TOVCUser.Folders"), QStringLiteral("TOVCUser.Users"),
       QStringLiteral("Employee"), 87},
      {5, QStringLiteral("TOVCRole.Application"), QStringLiteral("TOVCRole.Folders"), QStringLiteral("TOVCRole.Roles"),
       QStringLiteral("Role"), 80},
      {8, QStringLiteral("TOVCWordlist.Application"), QStringLiteral("TOVCWordlist.Folders"),
       QStringLiteral("TOVCWordlist.Wordlists"), QStringLiteral("Wordlist"), 27},
      {11, QStringLiteral("TOVCQualification.Application"), QStringLiteral("TOVCQualification.Folders"),
       QStringLiteral("TOVCQualification.Qualifications"), QStringLiteral("Qualification"), 81},
      {14, QStringLiteral("TOVCRequirement.Application"), QStringLiteral("TOVCRequirement.Folders"),
       QStringLiteral("TOVCRequirement.Requirements"), QStringLiteral("Requirements"), 277},
      {25, QStringLiteral("TOVCHandbook.Application"), QStringLiteral("TOVCHandbook.Folders"),
       QStringLiteral("TOVCHandbook.HandbookCopys"), QStringLiteral("HandBook"), 25},
      {27, QStringLiteral("TOVCNews.Application"), QStringLiteral("TOVCNews.Folders"), QStringLiteral("TOVCNews.NewsItems"),
       QStringLiteral("News"), 434},
      {40, QStringLiteral("TOVCDatabase.Application"), QStringLiteral("TOVCDatabase.Folders"),
       QStringLiteral("TOVCDatabase.Databases"), QStringLiteral("Database"), 254, true},
      {41, QStringLiteral("TOVCLog.Application"), QStringLiteral("TOVCLog.Folders"), QStringLiteral("TOVCLog.Logs"),
       QStringLiteral("Log"), 779},
  };
  return table;
}

std::vector<SearchModule>& frmFindObject::stageTable() {
  // The icon column holds the three picture keys of documents, forms and data structures.
  static std::vector<SearchModule> table = {
      {17, QStringLiteral("TOVCDocument.ApplicationDraft"), {}, {}, QStringLiteral("DraftDoc,DraftRegForm,RegistrationDraft"), 209},
      {19, QStringLiteral("TOVCDocument.ApplicationApproved"), {}, {}, QStringLiteral("ApprovedDoc,ApprovedRegForm,ApprovedRegData"), 210},
      {20, QStringLiteral("TOVCDocument.ApplicationHistoric"), {}, {}, QStringLiteral("HistoricDoc,HistoryRegForm,HistoryRegData"), 211},
      {21, QStringLiteral("TOVCDocument.ApplicationValid"), {}, {}, QStringLiteral("ValidDoc,ValidRegForm,ValidRegData"), 289},
  };
  for (SearchModule& s : table) {
    s.folders = QStringLiteral("TOVCDocument.Folders");
    s.objects = QStringLiteral("TOVCDocument.Documents");
  }
  return table;
}

frmFindObject::frmFindObject(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFindObject"));
  setWindowTitle(gfuncGetText(1305));
  auto* contents = new QWidget;
  contents->setObjectName(QStringLiteral("frFormContainer"));
  abFindObject_ = GPROC::gfuncHostCommandBar(this, contents, QStringLiteral("abFindObject"));
  connect(abFindObject_, &CommandBar::toolClick, this, [this](QAction* t) { mprocRunTool(t->objectName()); });
  buildControls(contents);
  // Load: the stop request clear, the compact window, the program row, the bar and its status band.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  GPROC::gprocSetFormIcon(this, 24, false);
  mprocSetupProgram();
  GPROC::gprocLoadWindowBar(*abFindObject_, true, [](const QString& name) {
    static const QStringList commands{QStringLiteral("DocumentRead"), QStringLiteral("Open"), QStringLiteral("Close"),
                                      QStringLiteral("About"), QStringLiteral("LargeIcons"), QStringLiteral("SmallIcons"),
                                      QStringLiteral("List"), QStringLiteral("Details"), QStringLiteral("SelectAll"),
                                      QStringLiteral("InvertSelection")};
    return commands.contains(name);
  });
  GPROC::gprocShowWindowBands(*abFindObject_, shownBands_, {menuBar_, QString()});
  mprocSetupStatusBar();
  mprocPopulateModuleList();
  // The row tools start off until a found row is clicked.
  GPROC::gprocSetToolStates(QString(), true, *abFindObject_, 5, nullptr, false);
  mprocLoadSearchHistory();
  mprocUpdateDateOptions(true);
}

frmFindObject::~frmFindObject() = default;

void frmFindObject::buildControls(QWidget* contents) {
  ssFind_ = new QTabWidget(contents);
  ssFind_->setObjectName(QStringLiteral("ssFind"));
  // The first tab: the word, the module and the options, or the user and the relation.
  auto* objects = new QWidget;
  auto* grid = new QGridLayout(objects);
  lblSearch_ = new QLabel(gfuncGetText(1235));
  cboSearchText_ = new QComboBox;
  cboSearchText_->setObjectName(QStringLiteral("cboSearchText"));
  cboSearchText_->setEditable(true);
  cboSearchText_->setInsertPolicy(QComboBox::NoInsert);
  lblModule_ = new QLabel(gfuncGetText(1236));
  cboModules_ = new QComboBox;
  cboModules_->setObjectName(QStringLiteral("cboModules"));
  lblFindUser_ = new QLabel(gfuncGetText(87));
  cboUsers_ = new QComboBox;
  cboUsers_->setObjectName(QStringLiteral("cboUsers"));
  lblContext_ = new QLabel(gfuncGetText(187));
  cboContext_ = new QComboBox;
  cboContext_->setObjectName(QStringLiteral("cboContext"));
  chkMatchCase_ = new QCheckBox(gfuncGetText(391));
  chkMatchCase_->setObjectName(QStringLiteral("chkMatchCase"));
  chkIncludeAttachments_ = new QCheckBox(gfuncGetText(1237));
  chkIncludeAttachments_->setObjectName(QStringLiteral("chkIncludeAttachments"));
  for (QLabel* l : {lblSearch_, lblModule_, lblFindUser_, lblContext_}) l->setTextFormat(Qt::PlainText);
  grid->addWidget(lblSearch_, 0, 0);
  grid->addWidget(cboSearchText_, 0, 1);
  grid->addWidget(lblFindUser_, 0, 0);
  grid->addWidget(cboUsers_, 0, 1);
  grid->addWidget(lblModule_, 1, 0);
  grid->addWidget(cboModules_, 1, 1);
  grid->addWidget(lblContext_, 1, 0);
  grid->addWidget(cboContext_, 1, 1);
  grid->addWidget(chkMatchCase_, 2, 1);
  grid->addWidget(chkIncludeAttachments_, 3, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(4, 1);
  for (QWidget* w : {static_cast<QWidget*>(lblFindUser_), static_cast<QWidget*>(cboUsers_),
                     static_cast<QWidget*>(lblContext_), static_cast<QWidget*>(cboContext_)})
    w->hide();
  ssFind_->addTab(objects, gfuncGetText(1238));
  connect(cboModules_, &QComboBox::currentIndexChanged, this, [this] {
    // Attachments are searched only where documents are.
    const int module = cboModules_->currentData().toInt();
    chkIncludeAttachments_->setEnabled(module == kAllModules || module == kAllDocuments || module == 17 ||
                                       module == 19 || module == 20 || module == 21);
  });

  // The second tab: no limit, or the modification dates.
  auto* dates = new QWidget;
  auto* d = new QGridLayout(dates);
  optAllObjects_ = new QRadioButton(gfuncGetText(879));
  optAllObjects_->setObjectName(QStringLiteral("optAllObjects"));
  optObjectDates_ = new QRadioButton(gfuncGetText(1244));
  optObjectDates_->setObjectName(QStringLiteral("optObjectDates"));
  auto* range = new QWidget;
  auto* r = new QGridLayout(range);
  r->setContentsMargins(24, 0, 0, 0);
  optBetween_ = new QRadioButton(gfuncGetText(1245));
  optBetween_->setObjectName(QStringLiteral("optBetween"));
  dpMinDate_ = new QDateEdit(QDate::currentDate());
  dpMinDate_->setObjectName(QStringLiteral("dpMinDate"));
  dpMaxDate_ = new QDateEdit(QDate::currentDate());
  dpMaxDate_->setObjectName(QStringLiteral("dpMaxDate"));
  for (QDateEdit* e : {dpMinDate_, dpMaxDate_}) e->setCalendarPopup(true);
  optDuringPrev1_ = new QRadioButton(gfuncGetText(1247));
  optDuringPrev1_->setObjectName(QStringLiteral("optDuringPrev1"));
  optDuringPrev2_ = new QRadioButton(gfuncGetText(1247));
  optDuringPrev2_->setObjectName(QStringLiteral("optDuringPrev2"));
  // The number boxes never go below 1; a bound before the first date a date can hold is refused
  // at Find, so their top only keeps the number readable.
  txtMonths_ = new QSpinBox;
  txtMonths_->setObjectName(QStringLiteral("txtMonths"));
  txtDays_ = new QSpinBox;
  txtDays_->setObjectName(QStringLiteral("txtDays"));
  for (QSpinBox* s : {txtMonths_, txtDays_}) {
    s->setRange(1, 99999);
    s->setAlignment(Qt::AlignRight);
  }
  r->addWidget(optBetween_, 0, 0);
  r->addWidget(dpMinDate_, 0, 1);
  r->addWidget(new QLabel(gfuncGetText(1246)), 0, 2);
  r->addWidget(dpMaxDate_, 0, 3);
  r->addWidget(optDuringPrev1_, 1, 0);
  r->addWidget(txtMonths_, 1, 1);
  r->addWidget(new QLabel(gfuncGetText(1248)), 1, 2);
  r->addWidget(optDuringPrev2_, 2, 0);
  r->addWidget(txtDays_, 2, 1);
  r->addWidget(new QLabel(gfuncGetText(1249)), 2, 2);
  r->setColumnStretch(4, 1);
  // The two groups of options: no limit or a limit, and the kind of limit.
  auto* outer = new QButtonGroup(this);
  outer->addButton(optAllObjects_);
  outer->addButton(optObjectDates_);
  auto* inner = new QButtonGroup(this);
  for (QRadioButton* b : {optBetween_, optDuringPrev1_, optDuringPrev2_}) inner->addButton(b);
  d->addWidget(optAllObjects_, 0, 0);
  d->addWidget(optObjectDates_, 1, 0);
  d->addWidget(range, 2, 0);
  d->setRowStretch(3, 1);
  ssFind_->addTab(dates, gfuncGetText(1243));
  connect(optAllObjects_, &QRadioButton::clicked, this, [this] { mprocUpdateDateOptions(true); });
  connect(optObjectDates_, &QRadioButton::clicked, this, [this] { mprocUpdateDateOptions(false); });
  const auto kind = [this] {
    dpMinDate_->setEnabled(optBetween_->isChecked());
    dpMaxDate_->setEnabled(optBetween_->isChecked());
    txtMonths_->setEnabled(optDuringPrev1_->isChecked());
    txtDays_->setEnabled(optDuringPrev2_->isChecked());
  };
  for (QRadioButton* b : {optBetween_, optDuringPrev1_, optDuringPrev2_}) connect(b, &QRadioButton::toggled, this, kind);

  // The buttons and the animation beside the tabs.
  cmdFind_ = new QPushButton(gfuncGetText(1240));
  cmdFind_->setObjectName(QStringLiteral("cmdFind"));
  cmdFind_->setDefault(true);
  cmdStop_ = new QPushButton(gfuncGetText(1239));
  cmdStop_->setObjectName(QStringLiteral("cmdStop"));
  cmdStop_->setEnabled(false);
  cmdNewSearch_ = new QPushButton(gfuncGetText(1241));
  cmdNewSearch_->setObjectName(QStringLiteral("cmdNewSearch"));
  anmFind_ = new QProgressBar;
  anmFind_->setObjectName(QStringLiteral("anmFind"));
  anmFind_->setRange(0, 0);
  anmFind_->setTextVisible(false);
  anmFind_->setMaximumHeight(10);
  anmFind_->setVisible(false);
  connect(cmdFind_, &QPushButton::clicked, this, &frmFindObject::cmdFind_Click);
  connect(cmdStop_, &QPushButton::clicked, this, &frmFindObject::cmdStop_Click);
  connect(cmdNewSearch_, &QPushButton::clicked, this, &frmFindObject::cmdNewSearch_Click);
  auto* buttons = new QVBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(cmdFind_), static_cast<QWidget*>(cmdStop_), static_cast<QWidget*>(cmdNewSearch_)})
    buttons->addWidget(w);
  buttons->addWidget(anmFind_);
  buttons->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(ssFind_, 1);
  top->addLayout(buttons);

  // The results, hidden until the first search, with the notice of an empty result over them.
  lvwFindResults_ = new QTreeWidget(contents);
  lvwFindResults_->setObjectName(QStringLiteral("lvwFindResults"));
  lvwFindResults_->setRootIsDecorated(false);
  lvwFindResults_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvwFindResults_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwFindResults_->setAllColumnsShowFocus(true);
  lvwFindResults_->setContextMenuPolicy(Qt::CustomContextMenu);
  lvwFindResults_->header()->setSectionsClickable(true);
  lvwFindResults_->hide();
  connect(lvwFindResults_, &QTreeWidget::itemSelectionChanged, this, [this] {
    // The tools of the clicked row; a found object opens at level 1 at least.
    QTreeWidgetItem* item = lvwFindResults_->currentItem();
    const QString tools = item ? GOBJECTS::gfuncGetToken(item->data(0, Qt::UserRole).toString(), 1, QStringLiteral(";")) : QString();
    GPROC::gprocSetToolStates(tools, lvwFindResults_->selectedItems().size() > 1, *abFindObject_, 1, nullptr, false);
  });
  connect(lvwFindResults_, &QTreeWidget::itemDoubleClicked, this, [this] { mprocRunTool(QStringLiteral("Open")); });
  connect(lvwFindResults_->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { GPROC::gprocSortListView(lvwFindResults_, column); });
  connect(lvwFindResults_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (popupBand_.isEmpty()) return;
    if (const CommandBar::Band* band = abFindObject_->band(popupBand_); band && band->menu)
      band->menu->popup(lvwFindResults_->viewport()->mapToGlobal(at));
  });
  lblNoRecords_ = new QLabel(gfuncGetText(1242), lvwFindResults_->viewport());
  lblNoRecords_->setObjectName(QStringLiteral("lblNoRecords"));
  lblNoRecords_->setTextFormat(Qt::PlainText);
  lblNoRecords_->move(12, 8);
  lblNoRecords_->adjustSize();
  lblNoRecords_->hide();

  auto* layout = new QVBoxLayout(contents);
  layout->addLayout(top);
  layout->addWidget(lvwFindResults_, 1);
  resize(720, 300);
}

void frmFindObject::ProgramId(std::uint8_t id) {
  programId_ = id;
  const int at = cboModules_->findData(id);
  if (at >= 0) cboModules_->setCurrentIndex(at);
}

void frmFindObject::mprocSetupProgram() {
  // The window's own program row: type 8, with its menu band.
  try {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT TOVBand.Name AS BandName, TOVProgram.Icon, TOVProgram.MenuBar FROM TOVProgram "
                           "INNER JOIN TOVBand ON TOVProgram.MenuBar = TOVBand.SeqNumber WHERE TOVProgram.ProgramType = 8"),
            ado::Connection(TOV::installation().AppConnectionString), ado::adOpenStatic, ado::adLockReadOnly);
    if (rs.Eof()) return;
    setWindowTitle(gfuncGetText(1305));
    if (!rs.value(QStringLiteral("Icon")).isNull()) GPROC::gprocSetFormIcon(this, rs.value(QStringLiteral("Icon")).toInt(), false);
    menuBar_ = rs.value(QStringLiteral("MenuBar")).toString();
    popupBand_ = QStringLiteral("FindObjectPopup");
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("mprocSetupProgram"), e, false);
  }
}

void frmFindObject::mprocSetupStatusBar() {
  auto* host = qobject_cast<QMainWindow*>(abFindObject_->parent());
  if (!host) return;
  status_ = host->statusBar();
  status_->setObjectName(QStringLiteral("FindObjectStatusBar"));
  paneHelp_ = new QLabel(gfuncGetText(396), status_);
  paneHelp_->setObjectName(QStringLiteral("Help"));
  paneHelp_->setToolTip(gfuncGetText(397));
  paneElapsed_ = new QLabel(status_);
  paneElapsed_->setObjectName(QStringLiteral("ElapsedTime"));
  paneElapsed_->setToolTip(gfuncGetText(301));
  status_->addWidget(paneHelp_, 1);
  status_->addPermanentWidget(paneElapsed_);
  paneElapsed_->setVisible(TOV::installation().DebugMode);
  status_->hide();
}

void frmFindObject::UpdateStatusBarText(const QString& text, const QString& pane) {
  if (QLabel* p = pane == QLatin1String("Help") ? paneHelp_ : pane == QLatin1String("ElapsedTime") ? paneElapsed_ : nullptr)
    p->setText(text);
}

void frmFindObject::mprocLoadSearchHistory() {
  for (const QString& text : TOV::searchHistory()) cboSearchText_->addItem(text);
  cboSearchText_->setCurrentIndex(-1);
  cboSearchText_->setEditText(QString());
}

void frmFindObject::mprocAddToSearchHistory() {
  const QString text = cboSearchText_->currentText();
  TOV::gprocRememberSearchText(text);
}

void frmFindObject::mprocPopulateModuleList() {
  // Only the modules the user may see are offered.
  cboModules_->clear();
  cboModules_->addItem(gfuncGetText(1234), kAllModules);
  cboModules_->addItem(gfuncGetText(413), kAllDocuments);
  QHash<int, int> captions;
  try {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Id, Caption FROM TOVProgram"), ado::Connection(TOV::installation().AppConnectionString),
            ado::adOpenStatic, ado::adLockReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) captions.insert(rs.value(QStringLiteral("Id")).toInt(), rs.value(QStringLiteral("Caption")).toInt());
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("mprocPopulateModuleList"), e, false);
  }
  for (std::uint8_t module : kListedModules) {
    if (!captions.contains(module) || moduleLevel(module) < 1) continue;
    const bool stage = module == 17 || module == 19 || module == 20 || module == 21;
    cboModules_->addItem((stage ? QStringLiteral(" ") : QString()) + gfuncGetText(captions.value(module)), module);
  }
  const int at = cboModules_->findData(programId_);
  cboModules_->setCurrentIndex(at >= 0 ? at : 0);
}

void frmFindObject::mprocPopulateUserList() {
  cboUsers_->clear();
  try {
    namespace User = members::TOVCUser::Application;
    TOV::Obj users = TOV::Obj::create(QLatin1String(User::kProgId));
    users.put(User::ConnectionString, TOV::logOn().ConnectionString);
    users.put(User::AppConnectionString, TOV::installation().AppConnectionString);
    users.put(User::ApplicationsConnectionString, TOV::installation().ApplicationsConnectionString);
    ado::Recordset rs = users.call(User::GetAllUsers).value<ado::Recordset>();
    for (; !rs.Eof(); rs.MoveNext())
    {
      cboUsers_->addItem(rs.value(QStringLiteral("Name")).toString(), rs.value(QStringLiteral("SeqNumber")).toInt());
      cboUsers_->setItemData(cboUsers_->count() - 1, rs.value(QStringLiteral("Id")).toString(), Qt::UserRole + 1);
    }
  } catch (const com::Error& e) {
    // The window stays usable; Find then has no user to search for.
    GFUNC::gprocReportError(QStringLiteral("mprocPopulateUserList"), e);
  }
  if (cboUsers_->count() > 0) cboUsers_->setCurrentIndex(0);
  cmdFind_->setEnabled(cboUsers_->count() > 0);
}

void frmFindObject::mprocPopulateContextList() {
  cboContext_->clear();
  for (int n = 1320; n <= 1328; ++n) cboContext_->addItem(gfuncGetText(n));
  cboContext_->setCurrentIndex(0);
}

void frmFindObject::mprocUpdateDateOptions(bool allObjects) {
  optAllObjects_->setChecked(allObjects);
  optObjectDates_->setChecked(!allObjects);
  if (!allObjects) optBetween_->setChecked(true);
  for (QWidget* w : {static_cast<QWidget*>(optBetween_), static_cast<QWidget*>(optDuringPrev1_),
                     static_cast<QWidget*>(optDuringPrev2_)})
    w->setEnabled(!allObjects);
  dpMinDate_->setEnabled(!allObjects && optBetween_->isChecked());
  dpMaxDate_->setEnabled(!allObjects && optBetween_->isChecked());
  txtMonths_->setEnabled(!allObjects && optDuringPrev1_->isChecked());
  txtDays_->setEnabled(!allObjects && optDuringPrev2_->isChecked());
}

std::optional<QString> frmFindObject::dateClause() {
  if (!optObjectDates_->isChecked()) return QString();
  // The components read the limit as dates; the text is ours, built from the typed values.
  const auto stamp = [](const QDateTime& t) { return u'\'' + t.toString(Qt::ISODate) + u'\''; };
  if (optBetween_->isChecked()) {
    const QDate first = dpMinDate_->date(), last = dpMaxDate_->date();
    if (first > last) {
      GFUNC::gfuncMessageBox(gfuncGetText(64), GFUNC::Ok, {}, GFUNC::Information);
      dpMinDate_->setFocus();
      return std::nullopt;
    }
    // The last day counts whole.
    return QStringLiteral(" AND (Modified >= %1 AND Modified <= %2)")
        .arg(stamp(first.startOfDay()), stamp(last.endOfDay().addMSecs(-999)));
  }
  const QDate today = QDate::currentDate();
  const QDate bound = optDuringPrev1_->isChecked() ? today.addMonths(-txtMonths_->value()) : today.addDays(-txtDays_->value());
  if (!bound.isValid() || bound.year() < 1753) {
    GFUNC::gfuncMessageBox(gfuncGetText(64), GFUNC::Ok, {}, GFUNC::Information);
    return std::nullopt;
  }
  return QStringLiteral(" AND (Modified >= %1)").arg(stamp(bound.startOfDay()));
}

void frmFindObject::setButtons(bool searching) {
  cmdFind_->setEnabled(!searching);
  cmdStop_->setEnabled(searching);
  anmFind_->setVisible(searching);
}

void frmFindObject::cmdFind_Click() {
  if (running_) return;  // no second run inside one
  mprocAddToSearchHistory();
  const std::optional<QString> clause = dateClause();
  if (!clause) return;
  setButtons(true);
  mprocShowResults(*clause);
  setButtons(false);
  (findUserRelations_ ? static_cast<QWidget*>(cboUsers_) : static_cast<QWidget*>(cboSearchText_))->setFocus();
}

void frmFindObject::cmdStop_Click() {
  requestStop();
  setButtons(false);
}

void frmFindObject::cmdNewSearch_Click() {
  cboSearchText_->setEditText(QString());
  lvwFindResults_->clear();
  lblNoRecords_->hide();
  UpdateStatusBarText(QString(), QStringLiteral("Help"));
  UpdateStatusBarText(QString(), QStringLiteral("ElapsedTime"));
  mprocUpdateDateOptions(true);
}

void frmFindObject::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (painted_) return;
  painted_ = true;
  cboSearchText_->setFocus();
  if (!findUserRelations_) return;
  // The user and the relation take the places of the word and the module.
  for (QWidget* w : {static_cast<QWidget*>(lblSearch_), static_cast<QWidget*>(cboSearchText_),
                     static_cast<QWidget*>(chkMatchCase_), static_cast<QWidget*>(chkIncludeAttachments_),
                     static_cast<QWidget*>(lblModule_), static_cast<QWidget*>(cboModules_)})
    w->hide();
  for (QWidget* w : {static_cast<QWidget*>(lblFindUser_), static_cast<QWidget*>(cboUsers_),
                     static_cast<QWidget*>(lblContext_), static_cast<QWidget*>(cboContext_)})
    w->show();
  chkMatchCase_->setChecked(false);
  chkIncludeAttachments_->setChecked(false);
  mprocPopulateUserList();
  mprocPopulateContextList();
  cboUsers_->setFocus();
}

void frmFindObject::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    requestStop();
    reject();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !lvwFindResults_->hasFocus()) {
    cmdFind_Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// --- The search engine ---

void frmFindObject::mprocCreateResultRecordset() {
  merged_ = ado::Recordset();
  for (const MergedField& f : kMergedFields) {
    const int type = f.type == kDate ? (TOV::installation().SQLServer ? ado::adDBTimeStamp : ado::adDate) : f.type;
    merged_.Fields().Append(QLatin1String(f.name), type, f.size);
  }
  merged_.Open();
}

const SearchModule* frmFindObject::moduleOf(std::uint8_t number) const {
  for (const SearchModule& m : moduleTable())
    if (m.number == number) return &m;
  return nullptr;
}

std::int32_t frmFindObject::levelOf(std::uint8_t module, std::int32_t folder) {
  const qint64 key = (static_cast<qint64>(module) << 32) | static_cast<quint32>(folder);
  const auto found = levels_.constFind(key);
  if (found != levels_.cend()) return *found;
  const std::int32_t level = folder > 0 ? GPROC::gfuncUserPermission(module, folder) : moduleLevel(module);
  levels_.insert(key, level);
  return level;
}

void frmFindObject::mprocSearchModule(std::uint8_t module, const QString& clause) {
  // A test point: Stop skips what is searched next. The events of the window are seen here,
  // so that Stop can be pressed between modules.
  QCoreApplication::processEvents();
  if (stop_) {
    stop_ = false;
    anmFind_->setVisible(false);
    return;
  }
  if (module == kAllModules) {
    for (std::uint8_t m : kAllModulesOrder) mprocSearchModule(m, clause);
  } else if (module == kAllDocuments) {
    for (std::uint8_t m : kStages) mprocSearchModule(m, clause);
  } else if (module == 17 || module == 19 || module == 20 || module == 21) {
    mprocSearchDocuments(module, clause, false, 0);
  } else if (const SearchModule* m = moduleOf(module)) {
    mprocSearchObjects(clause, *m, false, 0);
  }
}

QString frmFindObject::userStamp() const {
  return cboUsers_->currentData(Qt::UserRole + 1).toString() + QStringLiteral(": ") + cboUsers_->currentText();
}

QString frmFindObject::searchText(std::int16_t context) const {
  if (!findUserRelations_) return cboSearchText_->currentText();
  // The stamps of created and changed objects read "Id: name"; the other relations go by number.
  if (context == 0) return userStamp();
  return QString::number(cboUsers_->currentData().toInt());
}

void frmFindObject::mprocSearchObjects(const QString& clause, const SearchModule& module, bool userRelations,
                                       std::int16_t context) {
  if (module.number && levelOf(module.number, 0) < 1) return;
  TOV::Obj entry = TOV::Obj::create(module.entry);
  entry.put(members::application::ConnectionString, module.databases ? TOV::installation().DatabasesConnectionString : TOV::logOn().ConnectionString);
  ado::Recordset rs = entry.call(members::most::application::Search, {searchText(context), clause, chkMatchCase_->isChecked(),
                                                                  TOV::installation().SQLServer, userRelations, context})
                          .value<ado::Recordset>();
  currentModule_ = module.number;
  const QString type = typeText(module.typeText);
  for (; !rs.Eof(); rs.MoveNext()) mprocAddResultRow(rs, module.icon, module, 0, type, QString());
}

void frmFindObject::mprocSearchDocuments(std::uint8_t stageNumber, const QString& clause, bool userRelations,
                                         std::int16_t context) {
  const SearchModule* stage = nullptr;
  for (const SearchModule& s : stageTable())
    if (s.number == stageNumber) stage = &s;
  if (!stage || levelOf(stageNumber, 0) < 1) return;
  const QString prefix = gfuncGetText(stage->typeText) + u' ';
  const QStringList icons = stage->icon.split(u',');
  // A stage that fails ends only itself; the rows it merged stay.
  try {
    TOV::Obj entry = TOV::Obj::create(stage->entry);
    entry.put(members::application::ConnectionString, TOV::logOn().ConnectionString);
    ado::Recordset rs = entry.call(members::most::application::Search,
                                   {searchText(context), clause, chkMatchCase_->isChecked(),
                                    chkIncludeAttachments_->isChecked(), TOV::installation().SQLServer, userRelations, context})
                            .value<ado::Recordset>();
    currentModule_ = stageNumber;
    for (; !rs.Eof(); rs.MoveNext()) {
      const int kind = std::clamp(rs.value(QStringLiteral("DocumentType")).toInt(), 0, 2);
      const int kindText = kind == 0 ? 189 : kind == 1 ? 972 : 1070;
      const com::Variant fileIcon = mbfuncFieldExists(rs, QStringLiteral("DocumentIcon")) ? rs.value(QStringLiteral("DocumentIcon")) : com::Variant();
      mprocAddResultRow(rs, icons.value(kind), *stage, kind == 0 && !fileIcon.isNull() ? fileIcon.toInt() : 0,
                        prefix + gfuncGetText(kindText), kind == 0 ? QLatin1String(kDocumentReadSuffix) : QString());
    }
  } catch (const com::Error& e) {
    if (e.number() == static_cast<std::int32_t>(0x8004181D) && chkIncludeAttachments_->isChecked())
      GFUNC::gfuncMessageBox(QStringLiteral("Indexing Service Catalog for Sorvani is not configured correctly"), GFUNC::Ok,
                             QStringLiteral("Component missing"), GFUNC::Error);
    else
      GFUNC::gprocReportError(QStringLiteral("mprocSearchDocuments"), e, false);
  }
}

bool frmFindObject::mbfuncFieldExists(const ado::Recordset& rs, const QString& name) {
  const ado::Fields fields = rs.Fields();
  for (int i = 0; i < fields.Count(); ++i)
    if (fields.Item(i).Name() == name) return true;
  return false;
}

void frmFindObject::mprocAddResultRow(const ado::Recordset& rs, const QString& icon, const SearchModule& module,
                                      std::int32_t documentIcon, const QString& typeText, const QString& toolsSuffix) {
  if (rs.Eof()) return;
  // A row of a folder the user may not see is left out.
  const bool hasFolder = mbfuncFieldExists(rs, QStringLiteral("Folder"));
  const std::int32_t folder = hasFolder && !rs.value(QStringLiteral("Folder")).isNull() ? rs.value(QStringLiteral("Folder")).toInt() : 0;
  if (currentModule_ && levelOf(currentModule_, folder) < 1) return;
  // Created or changed by the user: the stamp itself, not a longer one that contains it.
  if (stampOnly_) {
    const QString stamp = userStamp();
    const auto is = [&](const char* field) {
      return mbfuncFieldExists(rs, QLatin1String(field)) && rs.value(QLatin1String(field)).toString() == stamp;
    };
    if (!is("CreatedBy") && !is("ModifiedBy")) return;
  }
  merged_.AddNew();
  const ado::Fields fields = rs.Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    const QString name = fields.Item(i).Name();
    const com::Variant value = fields.Item(i).Value();
    if (name == QLatin1String("RowKind")) continue;
    if (mbfuncFieldExists(merged_, name)) {
      // An object without folder shows its type in the folder column.
      if (name == QLatin1String("FolderName") && value.isNull())
        merged_.setValue(name, typeText);
      else if (value.isNull() || !value.isValid())
        merged_.setValue(name, com::Null());
      else
        merged_.setValue(name, value);
    } else if (name == QLatin1String("OperationDate")) {
      merged_.setValue(QStringLiteral("Modified"), value);
      merged_.setValue(QStringLiteral("Created"), value);
    } else if (name == QLatin1String("OperatedBy")) {
      merged_.setValue(QStringLiteral("CreatedBy"), value);
    }
  }
  if (mbfuncFieldExists(rs, QStringLiteral("FolderName")) == false) merged_.setValue(QStringLiteral("FolderName"), typeText);
  merged_.setValue(QStringLiteral("Icon"), icon);
  merged_.setValue(QStringLiteral("DocumentIcon"), documentIcon);
  merged_.setValue(QStringLiteral("ObjectType"), typeText);
  merged_.setValue(QStringLiteral("Tools"), QLatin1String(kOpenTool) + toolsSuffix);
  merged_.setValue(QStringLiteral("AppProgId"), module.entry);
  merged_.setValue(QStringLiteral("FoldersProgId"), module.folders);
  merged_.setValue(QStringLiteral("ObjectsProgId"), module.objects);
  merged_.setValue(QStringLiteral("RowKind"), rowKind_);
  merged_.Update();
}

void frmFindObject::mprocSearchUserRelations(std::int16_t context, const QString& clause) {
  QCoreApplication::processEvents();
  if (stop_) {
    stop_ = false;
    anmFind_->setVisible(false);
    return;
  }
  rowKind_ = ObjectRow;
  switch (context) {
    case 0:
      stampOnly_ = true;
      for (std::uint8_t s : kStages) mprocSearchDocuments(s, clause, true, 0);
      for (std::uint8_t m : kCreatedOrChanged)
        if (const SearchModule* module = moduleOf(m)) mprocSearchObjects(clause, *module, true, 0);
      break;
    case 1: case 2: case 4: case 5:
      for (std::uint8_t s : kStages) mprocSearchDocuments(s, clause, true, context);
      break;
    case 3:
      for (std::uint8_t m : {std::uint8_t(11), std::uint8_t(5)})
        if (const SearchModule* module = moduleOf(m)) mprocSearchModuleUserRelations(clause, *module);
      break;
    case 6:
      // Handbooks are folders of the handbook-copies module.
      rowKind_ = FolderRow;
      if (const SearchModule* module = moduleOf(25)) mprocSearchObjects(clause, *module, true, 6);
      break;
    case 7: {
      rowKind_ = FolderRow;
      const SearchModule rights = rightsModule();
      mprocSearchObjects(clause, rights, true, 7);
      break;
    }
    case 8:
      for (std::int16_t c = 0; c <= 7; ++c) mprocSearchUserRelations(c, clause);
      break;
    default: break;
  }
  rowKind_ = ObjectRow;
  stampOnly_ = false;
}

void frmFindObject::mprocSearchModuleUserRelations(const QString& clause, const SearchModule& module) {
  if (levelOf(module.number, 0) < 1) return;
  TOV::Obj entry = TOV::Obj::create(module.entry);
  entry.put(members::application::ConnectionString, TOV::logOn().ConnectionString);
  ado::Recordset rs = entry.call(members::TOVCRole::Application::SearchUserRelations,
                                 {QString::number(cboUsers_->currentData().toInt()), clause, TOV::installation().SQLServer})
                          .value<ado::Recordset>();
  currentModule_ = module.number;
  const QString type = typeText(module.typeText);
  for (; !rs.Eof(); rs.MoveNext()) mprocAddResultRow(rs, module.icon, module, 0, type, QString());
}

// --- The results ---

void frmFindObject::addColumns(bool logLayout) {
  lvwFindResults_->clear();
  QStringList headers{QString(), QString()};
  if (logLayout)
    headers << gfuncGetText(29) << QString();
  else
    headers << gfuncGetText(9) << gfuncGetText(8);
  headers << gfuncGetText(225) << gfuncGetText(252) << gfuncGetText(11) << gfuncGetText(243) << gfuncGetText(58)
          << gfuncGetText(242);
  lvwFindResults_->setColumnCount(headers.size());
  lvwFindResults_->setHeaderLabels(headers);
  const int width = std::max(lvwFindResults_->viewport()->width(), 600);
  const double fractions[] = {0, 0, logLayout ? 0.3 : 0.1, logLayout ? 0 : 0.2, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15};
  for (int c = 0; c < headers.size(); ++c)
    lvwFindResults_->setColumnWidth(c, c < 2 ? 24 : static_cast<int>(width * fractions[c]));
  lvwFindResults_->setColumnHidden(3, logLayout);
  const int attachment = IconStore::instance().gfuncGetIconIndex(QStringLiteral("ColHeaderAttachment"));
  if (attachment >= 0) lvwFindResults_->headerItem()->setIcon(1, QIcon(IconStore::instance().pictureOrBuiltIn(attachment, true)));
}

void frmFindObject::addListRow(bool logLayout) {
  const auto v = [this](const char* name) { return merged_.value(QLatin1String(name)); };
  auto* item = new QTreeWidgetItem(lvwFindResults_);
  item->setIcon(0, iconOf(v("Icon").toString()));
  if (const int fileIcon = v("DocumentIcon").toInt()) item->setIcon(1, QIcon(IconStore::instance().pictureOrBuiltIn(fileIcon, true)));
  item->setText(2, cellText(logLayout ? v("ObjectString") : v("Id")));
  item->setText(3, logLayout ? QString() : cellText(v("Name")));
  int c = 4;
  for (const char* name : {"FolderName", "ObjectType", "Modified", "ModifiedBy", "Created", "CreatedBy"})
    item->setText(c++, cellText(v(name)));
  // The row's way back to its object: tools, numbers, ProgIDs, and whether it is a folder.
  QStringList tag;
  for (const char* name : {"Tools", "SeqNumber", "Folder", "AppProgId", "FoldersProgId", "ObjectsProgId", "RowKind"})
    tag << cellText(v(name));
  item->setData(0, Qt::UserRole, tag.join(u';'));
}

void frmFindObject::mprocShowResults(const QString& clause) {
  const std::int16_t criterion = static_cast<std::int16_t>(findUserRelations_ ? cboContext_->currentIndex() : cboModules_->currentData().toInt());
  const bool logLayout = !findUserRelations_ && criterion == kLog;
  addColumns(logLayout);
  mprocCreateResultRecordset();
  if (!resultsShown_) {
    resultsShown_ = true;
    lvwFindResults_->show();
    if (status_) status_->show();
    resize(std::max(width(), 900), std::max(height(), 560));
  }
  UpdateStatusBarText(gfuncGetText(1357), QStringLiteral("Help"));
  UpdateStatusBarText(QString(), QStringLiteral("ElapsedTime"));
  QElapsedTimer timer;
  timer.start();
  // Each run starts afresh: a stop request left from before does not swallow it.
  stop_ = false;
  running_ = true;
  levels_.clear();
  rowKind_ = ObjectRow;
  stampOnly_ = false;
  try {
    if (findUserRelations_)
      mprocSearchUserRelations(criterion, clause);
    else
      mprocSearchModule(static_cast<std::uint8_t>(criterion), clause);
  } catch (const com::Error& e) {
    anmFind_->setVisible(false);
    UpdateStatusBarText(QString(), QStringLiteral("Help"));
    if (e.number() == static_cast<std::int32_t>(0x80041820) || e.number() == static_cast<std::int32_t>(0x8004181D))
      GFUNC::gfuncMessageBox(gfuncGetText(1366), GFUNC::Ok, {}, GFUNC::Error);
    else
      GFUNC::gprocReportError(QStringLiteral("mprocShowResults"), e);
  }
  running_ = false;
  stop_ = false;
  if (merged_.RecordCount() > 0) {
    for (merged_.MoveFirst(); !merged_.Eof(); merged_.MoveNext()) addListRow(logLayout);
    merged_.MoveFirst();
  }
  // A column is widened to what its values need, now that the list has its width.
  for (int c = 2; c < lvwFindResults_->columnCount(); ++c) {
    if (lvwFindResults_->isColumnHidden(c)) continue;
    const int laidOut = lvwFindResults_->columnWidth(c);
    lvwFindResults_->resizeColumnToContents(c);
    lvwFindResults_->setColumnWidth(c, std::min(std::max(laidOut, lvwFindResults_->columnWidth(c)), 360));
  }
  anmFind_->setVisible(false);
  lblNoRecords_->setVisible(lvwFindResults_->topLevelItemCount() == 0);
  UpdateStatusBarText(QString::number(lvwFindResults_->topLevelItemCount()) + u' ' + gfuncGetText(1358), QStringLiteral("Help"));
  UpdateStatusBarText(QLocale().toString(timer.elapsed() / 1000.0, 'f', 3) + u' ' + gfuncGetText(1359), QStringLiteral("ElapsedTime"));
}

// --- The commands ---

void frmFindObject::mprocRunTool(const QString& name) {
  QAction* tool = abFindObject_->tool(name);
  if (tool && !tool->isEnabled()) return;
  GFUNC::gfuncRunCommand(name, [&] {
    if (name == QLatin1String("DocumentRead")) mprocDocumentOpen();
    else if (name == QLatin1String("Open")) mprocOpenObject();
    else if (name == QLatin1String("Close")) reject();
    else if (name == QLatin1String("About")) frmAbout(this).exec();
    else if (name == QLatin1String("SelectAll")) mprocSelectAll();
    else if (name == QLatin1String("InvertSelection")) mprocInvertSelection();
    else {
      const QStringList styles{QStringLiteral("LargeIcons"), QStringLiteral("SmallIcons"), QStringLiteral("List"), QStringLiteral("Details")};
      // The list is always the report; the check marks follow the choice.
      if (styles.contains(name)) GPROC::gprocSetListViewStyle(*abFindObject_, static_cast<int>(styles.indexOf(name)));
    }
  });
}

void frmFindObject::mprocSelectAll() {
  lvwFindResults_->setFocus();
  lvwFindResults_->selectAll();
}

void frmFindObject::mprocInvertSelection() {
  lvwFindResults_->setFocus();
  for (int r = 0; r < lvwFindResults_->topLevelItemCount(); ++r)
    lvwFindResults_->topLevelItem(r)->setSelected(!lvwFindResults_->topLevelItem(r)->isSelected());
}

void frmFindObject::mprocInitApplication(const QString& entry, std::uint8_t module) {
  // The component's shared log-in values and its property schema, which the folders and objects
  // built next need.
  TOV::gfuncCreateProgramApplication(entry, module);
}

namespace {

// The module number of a found row's entry class.
std::uint8_t moduleOfEntry(const QString& entry) {
  for (const SearchModule& m : frmFindObject::stageTable())
    if (m.entry == entry) return m.number;
  for (const SearchModule& m : frmFindObject::moduleTable())
    if (m.entry == entry) return m.number;
  return 0;
}

}  // namespace

void frmFindObject::mprocOpenObject() {
  QTreeWidgetItem* item = lvwFindResults_->currentItem();
  if (!item || !item->isSelected()) return;
  const QString tag = item->data(0, Qt::UserRole).toString();
  const auto token = [&](int n) { return GOBJECTS::gfuncGetToken(tag, n, QStringLiteral(";")); };
  const std::int32_t number = token(2).toInt(), folderNumber = token(3).toInt();
  const std::uint8_t module = moduleOfEntry(token(4));
  if (token(7).toInt() == FolderRow) {
    // Handbooks and user groups are folders: they are opened where their module lists them.
    GFUNC::gfuncMessageBox(gfuncGetText(4205).arg(item->text(3), item->text(5)), GFUNC::Ok, {}, GFUNC::Information);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  mprocInitApplication(token(4), module);
  TOV::Obj folders = TOV::Obj::create(token(5));
  TOV::Obj folder = folders.owned(folders.call(members::folders::FindFolder, {folderNumber}));
  TOV::Obj objects = TOV::Obj::create(token(6));
  TOV::Obj object = objects.owned(objects.call(kFindObject, {number}));
  restore.dismiss();
  QApplication::restoreOverrideCursor();
  if (object.isNothing()) {
    GFUNC::gfuncMessageBox(gfuncGetText(4206), GFUNC::Ok, {}, GFUNC::Information);
    return;
  }
  // Found objects are seen, never edited, from here.
  GPROC::gprocOpenObject(object, folder, this, 1);
}

void frmFindObject::mprocDocumentOpen() {
  QTreeWidgetItem* item = lvwFindResults_->currentItem();
  if (!item || !item->isSelected()) return;
  const QString tag = item->data(0, Qt::UserRole).toString();
  const auto token = [&](int n) { return GOBJECTS::gfuncGetToken(tag, n, QStringLiteral(";")); };
  mprocInitApplication(token(4), moduleOfEntry(token(4)));
  TOV::Obj objects = TOV::Obj::create(token(6));
  TOV::Obj document = objects.owned(objects.call(kFindObject, {token(2).toInt()}));
  if (document.isNothing()) return;
  // A read-only copy opens, and only then is the document marked read.
  GPROC::gprocOpenDocumentFile(document, true);
}
