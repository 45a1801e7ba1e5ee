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
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Source/Main/commandbar/commandtable.h"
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
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/grid/listloader.h"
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

// The object collections of the searched modules all name their look-up alike.
constexpr const members::Member& kFindObject = members::TOVCDocument::Documents::FindObject;

// What a found row is (the row kinds of the engine) and the log, which has a layout of its own.
constexpr int kFolderRow = lists::FindEngine::FolderRow;
constexpr std::uint8_t kLog = 41;
constexpr std::uint8_t kAllModules = lists::FindEngine::kAllModules, kAllDocuments = lists::FindEngine::kAllDocuments;

// The module list of the window: "All modules", "All documents", the four stages indented,
// then the modules.
const std::uint8_t kListedModules[] = {17, 19, 21, 20, 5, 11, 14, 8, 27, 25, 2, 40, 41};

// A found row's text for the list; Null as empty.
QString cellText(const com::Variant& v) { return v.isNull() ? QString() : grid::displayText(v); }

// The list is always the report; the check marks of the view tools follow the choice.
template <int style>
void setListStyle(frmFindObject& w) {
  GPROC::gprocSetListViewStyle(*w.commandBar(), style);
}

// The window's commands on its results, and the only tools of its bands it offers.
const WindowCommand<frmFindObject> kCommands[] = {
    {"DocumentRead", "mprocDocumentOpen", [](frmFindObject& w) { w.mprocDocumentOpen(); }},
    {"Open", "mprocOpenObject", [](frmFindObject& w) { w.mprocOpenObject(); }},
    {"Close", "reject", [](frmFindObject& w) { w.reject(); }},
    {"About", "frmAbout", [](frmFindObject& w) { frmAbout(&w).exec(); }},
    {"LargeIcons", "gprocSetListViewStyle", setListStyle<0>},
    {"SmallIcons", "gprocSetListViewStyle", setListStyle<1>},
    {"List", "gprocSetListViewStyle", setListStyle<2>},
    {"Details", "gprocSetListViewStyle", setListStyle<3>},
    {"SelectAll", "mprocSelectAll", [](frmFindObject& w) { w.mprocSelectAll(); }},
    {"InvertSelection", "mprocInvertSelection", [](frmFindObject& w) { w.mprocInvertSelection(); }},
};

}  // namespace

frmFindObject::frmFindObject(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFindObject"));
  setWindowTitle(gfuncGetText(1305));
  auto* contents = new QWidget;
  contents->setObjectName(QStringLiteral("frFormContainer"));
  abFindObject_ = GPROC::gfuncHostCommandBar(this, contents, QStringLiteral("abFindObject"));
  connect(abFindObject_, &CommandBar::toolClick, this, [this](QAction* t) { mprocRunTool(t->objectName()); });
  buildControls(contents);
  loader_ = new grid::ListLoader(this);
  connect(loader_, &grid::ListLoader::failed, this, [this](int number, const QString& description) {
    endRun();
    UpdateStatusBarText(QString(), QStringLiteral("Help"));
    GFUNC::gprocReportError(QStringLiteral("mprocShowResults"), com::Error(number, description));
  });
  connect(loader_, &grid::ListLoader::cancelled, this, [this] {
    endRun();
    UpdateStatusBarText(QString(), QStringLiteral("Help"));
  });
  // While a run reads, the status bar tells how many rows it has found so far.
  progress_ = new QTimer(this);
  progress_->setInterval(100);
  connect(progress_, &QTimer::timeout, this, [this] {
    UpdateStatusBarText(gfuncGetText(1357) + u' ' + QString::number(loader_->progress().first) + u' ' + gfuncGetText(1358),
                        QStringLiteral("Help"));
  });
  // Load: the stop request clear, the compact window, the program row, the bar and its status band.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  GPROC::gprocSetFormIcon(this, 24, false);
  mprocSetupProgram();
  GPROC::gprocLoadWindowBar(*abFindObject_, true, [](const QString& name) { return findCommand(kCommands, name) != nullptr; });
  GPROC::gprocShowWindowBands(*abFindObject_, shownBands_, {menuBar_, QString()});
  mprocSetupStatusBar();
  mprocPopulateModuleList();
  // The row tools start off until a found row is clicked.
  GPROC::gprocSetToolStates(QString(), true, *abFindObject_, 5, nullptr, false);
  mprocLoadSearchHistory();
  mprocUpdateDateOptions(true);
}

// The loader goes first: it waits for a run that still reads.
frmFindObject::~frmFindObject() { delete loader_; }

void frmFindObject::buildControls(QWidget* contents) {
  ssFind_ = new QTabWidget(contents);
  ssFind_->setObjectName(QStringLiteral("ssFind"));
  ssFind_->addTab(buildObjectsTab(), gfuncGetText(1238));
  ssFind_->addTab(buildDatesTab(), gfuncGetText(1243));
  auto* top = new QHBoxLayout;
  top->addWidget(ssFind_, 1);
  top->addLayout(buildButtons());
  // The results are made before the buttons are taken into the window, as the tab chain has them.
  grid::ObjectGrid* results = buildResults(contents);
  auto* layout = new QVBoxLayout(contents);
  layout->addLayout(top);
  layout->addWidget(results, 1);
  resize(720, 300);
}

// The first tab: the word, the module and the options, or the user and the relation.
QWidget* frmFindObject::buildObjectsTab() {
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
  connect(cboModules_, &QComboBox::currentIndexChanged, this, [this] {
    // Attachments are searched only where documents are.
    const int module = cboModules_->currentData().toInt();
    chkIncludeAttachments_->setEnabled(module == kAllModules || module == kAllDocuments || module == 17 ||
                                       module == 19 || module == 20 || module == 21);
  });
  return objects;
}

// The second tab: no limit, or the modification dates.
QWidget* frmFindObject::buildDatesTab() {
  auto* dates = new QWidget;
  auto* d = new QGridLayout(dates);
  optAllObjects_ = new QRadioButton(gfuncGetText(879));
  optAllObjects_->setObjectName(QStringLiteral("optAllObjects"));
  optObjectDates_ = new QRadioButton(gfuncGetText(1244));
  optObjectDates_->setObjectName(QStringLiteral("optObjectDates"));
  QWidget* range = buildDateRange();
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
  connect(optAllObjects_, &QRadioButton::clicked, this, [this] { mprocUpdateDateOptions(true); });
  connect(optObjectDates_, &QRadioButton::clicked, this, [this] { mprocUpdateDateOptions(false); });
  const auto kind = [this] {
    dpMinDate_->setEnabled(optBetween_->isChecked());
    dpMaxDate_->setEnabled(optBetween_->isChecked());
    txtMonths_->setEnabled(optDuringPrev1_->isChecked());
    txtDays_->setEnabled(optDuringPrev2_->isChecked());
  };
  for (QRadioButton* b : {optBetween_, optDuringPrev1_, optDuringPrev2_}) connect(b, &QRadioButton::toggled, this, kind);
  return dates;
}

// The kinds of limit by date: between two dates, or the months or days before today.
QWidget* frmFindObject::buildDateRange() {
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
  return range;
}

// The buttons and the animation beside the tabs.
QLayout* frmFindObject::buildButtons() {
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
  // Hidden, the bar keeps its room: the criteria and the buttons stay where they are (and are
  // not laid out and drawn again) when a run starts and ends.
  QSizePolicy busyRoom = anmFind_->sizePolicy();
  busyRoom.setRetainSizeWhenHidden(true);
  anmFind_->setSizePolicy(busyRoom);
  anmFind_->setVisible(false);
  connect(cmdFind_, &QPushButton::clicked, this, &frmFindObject::cmdFind_Click);
  connect(cmdStop_, &QPushButton::clicked, this, &frmFindObject::cmdStop_Click);
  connect(cmdNewSearch_, &QPushButton::clicked, this, &frmFindObject::cmdNewSearch_Click);
  auto* buttons = new QVBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(cmdFind_), static_cast<QWidget*>(cmdStop_), static_cast<QWidget*>(cmdNewSearch_)})
    buttons->addWidget(w);
  buttons->addWidget(anmFind_);
  buttons->addStretch(1);
  return buttons;
}

// The results, hidden until the first search, with the notice of an empty result over them.
grid::ObjectGrid* frmFindObject::buildResults(QWidget* contents) {
  lvwFindResults_ = new grid::ObjectGrid(contents);
  lvwFindResults_->setObjectName(QStringLiteral("lvwFindResults"));
  // Pictures are numbered from 1: a row without one (no file icon) shows none.
  lvwFindResults_->model()->setIconProvider(
      [](int n) { return n < 1 ? QIcon() : QIcon(IconStore::instance().pictureOrBuiltIn(n, true)); });
  lvwFindResults_->hide();
  connect(lvwFindResults_, &grid::ObjectGrid::selectionChanged, this, [this] {
    // The tools of the clicked row; a found object opens at level 1 at least.
    const QString tools = currentValue("Tools").toString();
    GPROC::gprocSetToolStates(tools, lvwFindResults_->selectedRecords().size() > 1, *abFindObject_, 1, nullptr, false);
  });
  connect(lvwFindResults_, &grid::ObjectGrid::openRequested, this, [this] { mprocRunTool(QStringLiteral("Open")); });
  connect(lvwFindResults_, &grid::ObjectGrid::enterPressed, this, [this] { mprocRunTool(QStringLiteral("Open")); });
  connect(lvwFindResults_, &grid::ObjectGrid::rowRightReleased, this, [this](const QPoint& at) {
    if (popupBand_.isEmpty()) return;
    if (const CommandBar::Band* band = abFindObject_->band(popupBand_); band && band->menu) band->menu->popup(at);
  });
  lblNoRecords_ = new QLabel(gfuncGetText(1242), lvwFindResults_->table()->viewport());
  lblNoRecords_->setObjectName(QStringLiteral("lblNoRecords"));
  lblNoRecords_->setTextFormat(Qt::PlainText);
  lblNoRecords_->move(12, 8);
  lblNoRecords_->adjustSize();
  lblNoRecords_->hide();
  return lvwFindResults_;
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
    if (!captions.contains(module) || lists::FindEngine::userLevel(module, 0) < 1) continue;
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
  mprocShowResults(*clause);
  (findUserRelations_ ? static_cast<QWidget*>(cboUsers_) : static_cast<QWidget*>(cboSearchText_))->setFocus();
}

void frmFindObject::cmdStop_Click() {
  requestStop();
}

void frmFindObject::cmdNewSearch_Click() {
  cboSearchText_->setEditText(QString());
  loader_->cancel();
  dropResults();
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
    // Esc ends a run that reads; otherwise it closes the window.
    if (loader_->busy()) {
      loader_->cancel();
      return;
    }
    requestStop();
    reject();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !lvwFindResults_->table()->hasFocus()) {
    cmdFind_Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// --- The results ---

grid::ViewLayout frmFindObject::resultsLayout(bool logLayout) const {
  grid::ViewLayout layout = grid::windowListLayout(*this);
  layout.grid.multiSelect = true;
  const int width = std::max(lvwFindResults_->width(), 860);
  const auto column = [&](const char* key, const QString& caption, double fraction, int type = grid::TextColumn) {
    grid::ColumnSetting c;
    c.key = QLatin1String(key);
    c.caption = caption;
    c.columnType = type;
    c.fetchIcon = type != grid::TextColumn;
    c.widthTwips = 15 * (type != grid::TextColumn ? 24 : static_cast<int>(width * fraction));
    layout.columns.push_back(c);
  };
  column("IconNumber", QString(), 0, grid::IconColumn);
  column("DocumentIcon", QString(), 0, grid::IconColumn);
  layout.columns.back().headerImage = IconStore::instance().gfuncGetIconIndex(QStringLiteral("ColHeaderAttachment"));
  if (logLayout) {
    column("ObjectString", gfuncGetText(29), 0.3);
  } else {
    column("Id", gfuncGetText(9), 0.1);
    column("Name", gfuncGetText(8), 0.2);
  }
  column("FolderName", gfuncGetText(225), 0.12);
  column("ObjectType", gfuncGetText(252), 0.12);
  column("Modified", gfuncGetText(11), 0.15);
  column("ModifiedBy", gfuncGetText(243), 0.1);
  column("Created", gfuncGetText(58), 0.15);
  column("CreatedBy", gfuncGetText(242), 0.1);
  return layout;
}

QVariant frmFindObject::currentValue(const char* field) const {
  const int record = lvwFindResults_->currentRecord();
  grid::RowSource* rows = lvwFindResults_->model()->source();
  if (record < 1 || !rows || lvwFindResults_->selectedRecords().empty()) return {};
  return rows->value(record, QLatin1String(field)).value_or(QVariant());
}

lists::FindCriteria frmFindObject::criteria(const QString& clause) const {
  lists::FindCriteria c;
  c.userRelations = findUserRelations_;
  if (findUserRelations_) {
    c.context = static_cast<std::int16_t>(cboContext_->currentIndex());
    c.user = cboUsers_->currentData().toInt();
    c.userStamp = userStamp();
  } else {
    c.text = cboSearchText_->currentText();
    c.module = static_cast<std::uint8_t>(cboModules_->currentData().toInt());
    c.matchCase = chkMatchCase_->isChecked();
    c.includeAttachments = chkIncludeAttachments_->isChecked();
  }
  c.clause = clause;
  c.sqlServer = TOV::installation().SQLServer;
  c.connectionString = TOV::logOn().ConnectionString;
  c.databasesConnectionString = TOV::installation().DatabasesConnectionString;
  return c;
}

QString frmFindObject::userStamp() const {
  return cboUsers_->currentData(Qt::UserRole + 1).toString() + QStringLiteral(": ") + cboUsers_->currentText();
}

void frmFindObject::mprocShowResults(const QString& clause) {
  lists::FindCriteria what = criteria(clause);
  // The pictures are looked up here: the store is the UI thread's.
  for (const std::vector<SearchModule>* table : {&moduleTable(), &stageTable()})
    for (const SearchModule& m : *table)
      for (const QString& key : m.icon.split(u','))
        what.iconNumbers.insert(key, IconStore::instance().gfuncGetIconIndex(key));
  const bool logLayout = !findUserRelations_ && what.module == kLog;
  dropResults();
  const grid::ViewLayout layout = resultsLayout(logLayout);
  started_ = QDateTime::currentMSecsSinceEpoch();
  // Each run starts afresh: a stop request left from before does not swallow it.
  *stop_ = false;
  running_ = true;
  // The components are asked on the loader's worker; the window stays live, shows what was
  // found so far and stops at Esc. The worker starts before the list is laid out; once it is,
  // the window waits for the rows only what is left of the loader's wait.
  auto engine = std::make_shared<lists::FindEngine>(what);
  connect(loader_, &grid::ListLoader::loaded, this, [this, engine](const std::shared_ptr<grid::ListLoader::Result>& rows) {
    showFound(engine, rows);
  });
  grid::ListLoader::Request request;
  request.keys = grid::ObjectListModel::snapshotKeys(layout);
  request.read = [engine, stop = stop_](const std::atomic_bool& cancelled, std::atomic_int& done) {
    engine->run(*stop, [&cancelled] { return cancelled.load(); }, [&done](int rows) { done = rows; });
    return engine->rows();
  };
  loader_->start(request, 0);
  lvwFindResults_->applyLayout(layout);
  if (!resultsShown_) {
    resultsShown_ = true;
    lvwFindResults_->show();
    if (status_) status_->show();
    resize(std::max(width(), 900), std::max(height(), 560));
  }
  lblNoRecords_->hide();
  UpdateStatusBarText(gfuncGetText(1357), QStringLiteral("Help"));
  UpdateStatusBarText(QString(), QStringLiteral("ElapsedTime"));
  // Rows that miss the wait come later: till then Find is off, Stop on and the busy bar runs.
  if (loader_->finishWait(static_cast<int>(QDateTime::currentMSecsSinceEpoch() - started_))) return;
  setButtons(true);
  progress_->start();
}

void frmFindObject::showFound(const std::shared_ptr<lists::FindEngine>& engine, const std::shared_ptr<grid::ListLoader::Result>& rows) {
  found_ = engine;
  endRun();
  for (const lists::FindEngine::Failure& f : engine->failures()) {
    const com::Error& e = f.error;
    if (!f.endedRun) {
      if (e.number() == static_cast<std::int32_t>(0x8004181D) && chkIncludeAttachments_->isChecked())
        GFUNC::gfuncMessageBox(QStringLiteral("Indexing Service Catalog for Sorvani is not configured correctly"), GFUNC::Ok,
                               QStringLiteral("Component missing"), GFUNC::Error);
      else
        GFUNC::gprocReportError(f.where, e, false);
    } else if (e.number() == static_cast<std::int32_t>(0x80041820) || e.number() == static_cast<std::int32_t>(0x8004181D)) {
      GFUNC::gfuncMessageBox(gfuncGetText(1366), GFUNC::Ok, {}, GFUNC::Error);
    } else {
      GFUNC::gprocReportError(f.where, e);
    }
  }
  shown_ = rows->source;
  lvwFindResults_->setSource(std::move(rows->source), std::move(rows->snapshot));
  // A column is widened to what the values of its first rows need (a date and time is longer
  // than its share of the width), up to a limit.
  QTreeView* table = lvwFindResults_->table();
  table->header()->setResizeContentsPrecision(100);
  for (int c = 2; c < lvwFindResults_->model()->columnCount(); ++c) {
    const int laidOut = table->columnWidth(c);
    table->resizeColumnToContents(c);
    table->setColumnWidth(c, std::min(std::max(laidOut, table->columnWidth(c)), 360));
  }
  lblNoRecords_->setVisible(lvwFindResults_->rowCount() == 0);
  UpdateStatusBarText(QString::number(lvwFindResults_->rowCount()) + u' ' + gfuncGetText(1358), QStringLiteral("Help"));
  UpdateStatusBarText(QLocale().toString((QDateTime::currentMSecsSinceEpoch() - started_) / 1000.0, 'f', 3) + u' ' +
                          gfuncGetText(1359),
                      QStringLiteral("ElapsedTime"));
}

void frmFindObject::dropResults() {
  // The found rows are held by the list and by the run: the last share goes to the loader,
  // which frees them off the UI thread.
  found_.reset();
  disconnect(loader_, &grid::ListLoader::loaded, this, nullptr);
  lvwFindResults_->setSource(nullptr);
  loader_->dispose(std::move(shown_));
}

void frmFindObject::endRun() {
  progress_->stop();
  running_ = false;
  *stop_ = false;
  setButtons(false);
}

// --- The commands ---

void frmFindObject::mprocRunTool(const QString& name) {
  QAction* tool = abFindObject_->tool(name);
  if (tool && !tool->isEnabled()) return;
  const WindowCommand<frmFindObject>* command = findCommand(kCommands, name);
  if (!command) return;
  GFUNC::gfuncRunCommand(name, [&] { command->run(*this); });
}

void frmFindObject::mprocSelectAll() {
  lvwFindResults_->table()->setFocus();
  lvwFindResults_->table()->selectAll();
}

void frmFindObject::mprocInvertSelection() {
  lvwFindResults_->table()->setFocus();
  const std::vector<int> selected = lvwFindResults_->selectedRows();
  for (int r = 1; r <= lvwFindResults_->rowCount(); ++r)
    lvwFindResults_->selectRow(r, std::find(selected.begin(), selected.end(), r) == selected.end());
}

void frmFindObject::mprocInitApplication(const QString& entry, std::uint8_t module) {
  // The component's shared log-in values and its property schema, which the folders and objects
  // built next need.
  TOV::gfuncCreateProgramApplication(entry, module);
}

void frmFindObject::mprocOpenObject() {
  // The row's way back to its object: its numbers, its module's ProgIDs, and whether it is a folder.
  const QVariant number = currentValue("SeqNumber");
  if (!number.isValid()) return;
  const QString entry = currentValue("AppProgId").toString();
  const std::uint8_t module = lists::FindEngine::moduleOfEntry(entry);
  if (currentValue("RowKind").toInt() == kFolderRow) {
    // Handbooks and user groups are folders: they are opened where their module lists them.
    GFUNC::gfuncMessageBox(gfuncGetText(4205).arg(cellText(currentValue("Name")), cellText(currentValue("ObjectType"))), GFUNC::Ok,
                           {}, GFUNC::Information);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  mprocInitApplication(entry, module);
  TOV::Obj folders = TOV::Obj::create(currentValue("FoldersProgId").toString());
  TOV::Obj folder = folders.owned(folders.call(members::folders::FindFolder, {currentValue("Folder").toInt()}));
  TOV::Obj objects = TOV::Obj::create(currentValue("ObjectsProgId").toString());
  TOV::Obj object = objects.owned(objects.call(kFindObject, {number.toInt()}));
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
  const QVariant number = currentValue("SeqNumber");
  if (!number.isValid()) return;
  const QString entry = currentValue("AppProgId").toString();
  mprocInitApplication(entry, lists::FindEngine::moduleOfEntry(entry));
  TOV::Obj objects = TOV::Obj::create(currentValue("ObjectsProgId").toString());
  TOV::Obj document = objects.owned(objects.call(kFindObject, {number.toInt()}));
  if (document.isNothing()) return;
  // A read-only copy opens, and only then is the document marked read.
  GPROC::gprocOpenDocumentFile(document, true);
}
