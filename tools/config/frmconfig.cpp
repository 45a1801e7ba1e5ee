// The configuration window.
#include "tools/config/frmconfig.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/settings/location.h"
#include "platform/text/languages.h"
#include "platform/text/resources.h"
#include "platform/text/stringtable.h"
#include "tools/config/api.h"
#include "tools/config/frmchangepassword.h"
#include "tools/config/frmdatabasewizard.h"
#include "tools/config/frmnewconfig.h"
#include "tools/config/global.h"

namespace {

using API::REG_DWORD;
using API::REG_SZ;

// The seventeen values of a configuration, in the order the utility writes them, with their
// registry type and their value in the original configuration.
struct ValueSpec {
  const char* name;
  std::int32_t type;
  const char* original;
};
constexpr ValueSpec kValues[] = {
    {"User", REG_SZ, "Admin"},         {"AltSystemDir", REG_SZ, ""},     {"Language", REG_SZ, "da"},
    {"Database", REG_SZ, ""},          {"StartCommand", REG_SZ, ""},     {"StartMessage", REG_SZ, ""},
    {"ServerDir", REG_SZ, ""},         {"Advanced", REG_SZ, ""},         {"UINavigationStyle", REG_DWORD, "0"},
    {"ThisUser", REG_DWORD, "0"},      {"RunAsUserName", REG_SZ, ""},    {"RunAsUserPassword", REG_SZ, ""},
    {"SQLServer", REG_DWORD, "1"},     {"SQLServerName", REG_SZ, ""},    {"SQLServerUserName", REG_SZ, ""},
    {"SQLServerUserPassword", REG_SZ, ""}, {"AlertServiceInterval", REG_DWORD, "15"},
};

const QString kMasterUser = QStringLiteral("TOVMasterUser");

QString base() { return settings::registry::baseKey(); }

// A list index from a stored number: 0 when it is empty, not a number or past the list.
int listIndexOf(const QString& stored, int count) {
  bool ok = false;
  const int n = stored.trimmed().toInt(&ok);
  return ok && n >= 0 && n < count ? n : 0;
}

// The interval as a whole number above 0, or nothing.
std::optional<std::int32_t> intervalOf(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  if (!ok || n <= 0) return std::nullopt;
  return n;
}

QLabel* pictureLabel(QWidget* parent, const char* name, int icon) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setPixmap(QPixmap(QDir(text::resourceDir()).filePath(QStringLiteral("pictures/icons/%1.png").arg(icon))));
  l->setFixedSize(40, 40);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

}  // namespace

const QString frmConfig::kOriginalConfiguration = QStringLiteral("(Original Configuration)");

frmConfig::frmConfig(const QString& programDir, QWidget* parent)
    : QDialog(parent), programDir_(programDir), service_(std::make_unique<alertservice::Systemd>()) {
  setObjectName(QStringLiteral("frmConfig"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  buildWindow();
  Form_Load();
}

frmConfig::~frmConfig() = default;

void frmConfig::setAlertService(std::unique_ptr<alertservice::Service> service) { service_ = std::move(service); }

// --- Building the window ---

namespace {

template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QPushButton* browseButton(QWidget* parent, const char* name) {
  auto* b = named(new QPushButton(QStringLiteral("..."), parent), name);
  b->setFixedWidth(32);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

void frmConfig::buildWindow() {
  lblConfiguration = named(new QLabel(this), "lblConfiguration");
  cboConfiguration = named(new QComboBox(this), "cboConfiguration");
  cboConfiguration->setEditable(false);
  cboConfiguration->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cboConfiguration->setMinimumContentsLength(24);
  lblConfiguration->setBuddy(cboConfiguration);
  cmdNew = named(new QPushButton(this), "cmdNew");
  cmdDelete = named(new QPushButton(this), "cmdDelete");
  cmdLanguage = named(new QPushButton(this), "cmdLanguage");
  lblVersion = named(new QLabel(this), "lblVersion");
  lblVersion->setStyleSheet(QStringLiteral("color: grey"));
  cmdOk = named(new QPushButton(this), "cmdOk");
  cmdCancel = named(new QPushButton(this), "cmdCancel");
  cmdApply = named(new QPushButton(this), "cmdApply");
  for (QPushButton* b : {cmdNew, cmdDelete, cmdLanguage, cmdCancel, cmdApply}) b->setAutoDefault(false);
  cmdOk->setDefault(true);

  mnuLanguages = named(new QMenu(this), "mnuLanguages");
  const char* languages[] = {"Danish", "English", "Estonian", "French", "German", "Spanish"};
  for (int i = 0; i < 6; ++i) {
    QAction* a = mnuLanguages->addAction(QString::fromLatin1(languages[i]));
    a->setObjectName(QStringLiteral("mnuLanguage%1").arg(i));
    a->setCheckable(true);
    // Only the languages the utility has texts for are offered.
    a->setVisible(text::hasLanguage(GLOBAL::kTexts, i * text::kBlockSize));
    connect(a, &QAction::triggered, this, [this, i] { mnuLanguage_Click(i); });
    mnuLanguage << a;
  }

  tabConfig = named(new QTabWidget(this), "tabConfig");
  tabConfig->addTab(buildGeneralTab(), QString());
  tabConfig->addTab(buildSecurityTab(), QString());
  tabConfig->addTab(buildDatabaseTab(), QString());
  tabConfig->addTab(buildAlertServiceTab(), QString());

  auto* top = new QHBoxLayout;
  top->addWidget(lblConfiguration);
  top->addWidget(cboConfiguration, 1);
  top->addWidget(cmdNew);
  top->addWidget(cmdDelete);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(cmdLanguage);
  bottom->addWidget(lblVersion);
  bottom->addStretch(1);
  bottom->addWidget(cmdOk);
  bottom->addWidget(cmdCancel);
  bottom->addWidget(cmdApply);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addWidget(tabConfig, 1);
  all->addLayout(bottom);

  connect(cboConfiguration, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) cboConfiguration_Click();
  });
  connect(cmdNew, &QPushButton::clicked, this, &frmConfig::cmdNew_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmConfig::cmdDelete_Click);
  connect(cmdApply, &QPushButton::clicked, this, &frmConfig::cmdApply_Click);
  connect(cmdOk, &QPushButton::clicked, this, &frmConfig::cmdOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmConfig::cmdCancel_Click);
  connect(cmdLanguage, &QPushButton::clicked, this, &frmConfig::cmdLanguage_Click);
  connect(cmdSystemDirectory, &QPushButton::clicked, this, &frmConfig::cmdSystemDirectory_Click);
  connect(cmdDatabaseDirectory, &QPushButton::clicked, this, &frmConfig::cmdDatabaseDirectory_Click);
  connect(optCurrent, &QRadioButton::toggled, this, &frmConfig::mprocEnableRunAsControls);
  connect(optAccess, &QRadioButton::toggled, this, &frmConfig::mprocUpdateDatabaseControls);
  connect(txtServer, &QLineEdit::textChanged, this, &frmConfig::mprocUpdateWizardButton);
  connect(txtSQLUserName, &QLineEdit::textChanged, this, &frmConfig::mprocUpdateWizardButton);
  connect(tabConfig, &QTabWidget::currentChanged, this, &frmConfig::tabConfig_Click);
  connect(cmdCreateDatabases, &QPushButton::clicked, this, &frmConfig::cmdCreateDatabases_Click);
  connect(cmdChangePassword, &QPushButton::clicked, this, &frmConfig::cmdChangePassword_Click);
  connect(cmdStart, &QPushButton::clicked, this, &frmConfig::mprocStartService);
  connect(cmdStop, &QPushButton::clicked, this, &frmConfig::mprocStopService);
}

QWidget* frmConfig::buildGeneralTab() {
  auto* page = new QWidget;
  auto* pageLayout = new QVBoxLayout(page);
  frContainer[1] = named(new QGroupBox(page), "frContainer1");
  pageLayout->addWidget(frContainer[1]);
  auto* grid = new QGridLayout(frContainer[1]);
  QWidget* f = frContainer[1];
  int row = 0;
  auto line = [&](QLabel*& label, const char* labelName, QLineEdit*& box, const char* boxName, QPushButton** browse = nullptr,
                  const char* browseName = nullptr) {
    label = named(new QLabel(f), labelName);
    box = named(new QLineEdit(f), boxName);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    if (browse) {
      auto* h = new QHBoxLayout;
      h->addWidget(box, 1);
      *browse = browseButton(f, browseName);
      h->addWidget(*browse);
      grid->addLayout(h, row, 1);
    } else {
      grid->addWidget(box, row, 1);
    }
    ++row;
  };
  auto list = [&](QLabel*& label, const char* labelName, QComboBox*& box, const char* boxName) {
    label = named(new QLabel(f), labelName);
    box = named(new QComboBox(f), boxName);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    ++row;
  };
  line(lblUser, "lblUser", txtUserId, "txtUserId");
  line(lblSystemDir, "lblSystemDir", txtSystemDir, "txtSystemDir", &cmdSystemDirectory, "cmdSystemDirectory");
  line(lblServerDir, "lblServerDir", txtDatabaseDir, "txtDatabaseDir", &cmdDatabaseDirectory, "cmdDatabaseDirectory");
  list(lblLanguage, "lblLanguage", cboLanguage, "cboLanguage");
  line(lblDatabase, "lblDatabase", txtDatabase, "txtDatabase");
  line(lblStartupCommand, "lblStartupCommand", txtStartupCommand, "txtStartupCommand");
  line(lblStartupMessage, "lblStartupMessage", txtStartupMessage, "txtStartupMessage");
  line(lblAdvanced, "lblAdvanced", txtAdvanced, "txtAdvanced");
  list(lblUINavigationStyle, "lblUINavigationStyle", cboUINavigationStyle, "cboUINavigationStyle");
  list(lblWebApplication, "lblWebApplication", cboWebApplication, "cboWebApplication");
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(row, 1);
  return page;
}

QWidget* frmConfig::buildSecurityTab() {
  auto* page = new QWidget;
  auto* pageLayout = new QVBoxLayout(page);
  frContainer[2] = named(new QGroupBox(page), "frContainer2");
  pageLayout->addWidget(frContainer[2]);
  QWidget* f = frContainer[2];
  lblHelp = named(new QLabel(f), "lblHelp");
  lblHelp->setWordWrap(true);
  optCurrent = named(new QRadioButton(f), "optCurrent");
  optThis = named(new QRadioButton(f), "optThis");
  imgUser = pictureLabel(f, "imgUser", 26);
  lblUserName = named(new QLabel(f), "lblUserName");
  txtUserName = named(new QLineEdit(f), "txtUserName");
  lblPassword = named(new QLabel(f), "lblPassword");
  txtPassword = named(new QLineEdit(f), "txtPassword");
  txtPassword->setEchoMode(QLineEdit::Password);
  lblUserName->setBuddy(txtUserName);
  lblPassword->setBuddy(txtPassword);

  auto* grid = new QGridLayout(f);
  grid->addWidget(lblHelp, 0, 0, 1, 3);
  grid->addWidget(optCurrent, 1, 0, 1, 3);
  grid->addWidget(optThis, 2, 0, 1, 3);
  grid->addWidget(imgUser, 3, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(lblUserName, 3, 1);
  grid->addWidget(txtUserName, 3, 2);
  grid->addWidget(lblPassword, 4, 1);
  grid->addWidget(txtPassword, 4, 2);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(5, 1);
  return page;
}

QWidget* frmConfig::buildDatabaseTab() {
  auto* page = new QWidget;
  auto* pageLayout = new QVBoxLayout(page);
  frContainer[0] = named(new QGroupBox(page), "frContainer0");
  pageLayout->addWidget(frContainer[0]);
  QWidget* f = frContainer[0];
  optAccess = named(new QRadioButton(f), "optAccess");
  optSQLServer = named(new QRadioButton(f), "optSQLServer");
  lblServer = named(new QLabel(f), "lblServer");
  txtServer = named(new QLineEdit(f), "txtServer");
  lblServer->setBuddy(txtServer);
  frJXUser = named(new QGroupBox(f), "frJXUser");
  lblSQLUserName = named(new QLabel(frJXUser), "lblSQLUserName");
  txtSQLUserName = named(new QLineEdit(frJXUser), "txtSQLUserName");
  lblSQLUserPassword = named(new QLabel(frJXUser), "lblSQLUserPassword");
  txtSQLUserPassword = named(new QLineEdit(frJXUser), "txtSQLUserPassword");
  txtSQLUserPassword->setEchoMode(QLineEdit::Password);
  txtSQLUserName->setEnabled(false);
  txtSQLUserPassword->setEnabled(false);
  cmdChangePassword = browseButton(frJXUser, "cmdChangePassword");
  cmdCreateDatabases = named(new QPushButton(f), "cmdCreateDatabases");
  cmdCreateDatabases->setAutoDefault(false);

  auto* user = new QGridLayout(frJXUser);
  user->addWidget(lblSQLUserName, 0, 0);
  user->addWidget(txtSQLUserName, 0, 1, 1, 2);
  user->addWidget(lblSQLUserPassword, 1, 0);
  user->addWidget(txtSQLUserPassword, 1, 1);
  user->addWidget(cmdChangePassword, 1, 2);
  user->setColumnStretch(1, 1);

  auto* grid = new QGridLayout(f);
  grid->addWidget(optAccess, 0, 0, 1, 2);
  grid->addWidget(optSQLServer, 1, 0, 1, 2);
  grid->addWidget(lblServer, 2, 0);
  grid->addWidget(txtServer, 2, 1);
  grid->addWidget(frJXUser, 3, 0, 1, 2);
  auto* wizard = new QHBoxLayout;
  wizard->addStretch(1);
  wizard->addWidget(cmdCreateDatabases);
  grid->addLayout(wizard, 4, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(5, 1);
  return page;
}

QWidget* frmConfig::buildAlertServiceTab() {
  auto* page = new QWidget;
  picService = pictureLabel(page, "picService", 38);
  lblDescription = named(new QLabel(page), "lblDescription");
  lblDescription->setWordWrap(true);
  cmdStart = named(new QPushButton(page), "cmdStart");
  cmdStop = named(new QPushButton(page), "cmdStop");
  cmdStart->setAutoDefault(false);
  cmdStop->setAutoDefault(false);
  lblInterval = named(new QLabel(page), "lblInterval");
  lblInterval->setWordWrap(true);
  lblEvery = named(new QLabel(page), "lblEvery");
  txtInterval = named(new QLineEdit(page), "txtInterval");
  txtInterval->setAlignment(Qt::AlignRight);
  txtInterval->setMaxLength(10);
  txtInterval->setFixedWidth(70);
  lblEvery->setBuddy(txtInterval);
  lblMinute = named(new QLabel(page), "lblMinute");
  lblJXAlertServiceStatus = named(new QLabel(page), "lblJXAlertServiceStatus");
  lblJXAlertServiceStatusValue = named(new QLabel(page), "lblJXAlertServiceStatusValue");
  QFont bold = lblJXAlertServiceStatusValue->font();
  bold.setBold(true);
  lblJXAlertServiceStatusValue->setFont(bold);

  auto* head = new QHBoxLayout;
  head->addWidget(picService, 0, Qt::AlignTop);
  head->addWidget(lblDescription, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdStart);
  buttons->addWidget(cmdStop);
  buttons->addStretch(1);
  auto* every = new QHBoxLayout;
  every->addWidget(lblEvery);
  every->addWidget(txtInterval);
  every->addWidget(lblMinute);
  every->addStretch(1);
  auto* status = new QHBoxLayout;
  status->addWidget(lblJXAlertServiceStatus);
  status->addWidget(lblJXAlertServiceStatusValue, 1);
  auto* all = new QVBoxLayout(page);
  all->addLayout(head);
  all->addSpacing(6);
  all->addLayout(buttons);
  all->addSpacing(12);
  all->addWidget(lblInterval);
  all->addLayout(every);
  all->addStretch(1);
  all->addLayout(status);
  return page;
}

void frmConfig::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = this->screen(); screen && !parentWidget())
    move(screen->availableGeometry().center() - rect().center());
}

// --- Start ---

void frmConfig::Form_Load() {
  // The language menu is a pop-up only; the window has its fixed size once its texts are set.
  API::gprocCreateKey(base(), GLOBAL::ghRootKey);
  const QString current = API::gfuncReadSetting(base(), QStringLiteral("CurrentConfig"));
  session_.languageOffset = GLOBAL::gfuncLanguageOffsetOf(API::gfuncReadSetting(base(), QStringLiteral("ConfigLanguage")));
  mprocSetLabels();
  lblVersion->setText(tx(213) + QStringLiteral(": ") + QStringLiteral(TOVCONFIG_VERSION));
  cboLanguage->addItems({QStringLiteral("da"), QStringLiteral("en-us"), QStringLiteral("est"), QStringLiteral("fr"),
                         QStringLiteral("de"), QStringLiteral("sp")});
  cboUINavigationStyle->addItems({QStringLiteral("Outlook Navigation Bar Blue Theme"),
                                  QStringLiteral("Outlook Navigation Bar Silver Theme"),
                                  QStringLiteral("Simple Explorer Panel")});
  cboWebApplication->addItems({QStringLiteral("Sorvani Web Access"), QStringLiteral("Sorvani Viewer")});
  optCurrent->setChecked(true);
  optAccess->setChecked(true);
  txtInterval->setText(QStringLiteral("15"));
  mprocEnableRunAsControls();
  mprocUpdateDatabaseControls();
  mprocPopulateConfigurationList(current);
  GLOBAL::gprocSetInstallationPaths(session_, programDir_);
  tabConfig->setCurrentIndex(0);
  setMinimumWidth(620);
  adjustSize();
  setFixedSize(size());
  if (!API::gbfuncStoreReadable())
    GLOBAL::gprocMessage(tx(1732).arg(settings::machineFile()), GLOBAL::kConfigurationTitle, QMessageBox::Warning);
}

void frmConfig::mprocSetLabels() {
  setWindowTitle(tx(321));
  lblConfiguration->setText(tx(323));
  cmdNew->setText(tx(295));
  cmdDelete->setText(tx(5));
  cmdLanguage->setText(tx(328) + QStringLiteral(" >"));
  lblVersion->setText(tx(213) + QStringLiteral(": ") + QStringLiteral(TOVCONFIG_VERSION));
  cmdOk->setText(tx(66));
  cmdCancel->setText(tx(67));
  cmdApply->setText(tx(325));
  tabConfig->setTabText(0, tx(23));
  tabConfig->setTabText(1, tx(1047));
  tabConfig->setTabText(2, tx(254));
  tabConfig->setTabText(3, tx(1269));
  frContainer[1]->setTitle(tx(327));
  frContainer[2]->setTitle(tx(327));

  lblUser->setText(tx(322));
  lblSystemDir->setText(tx(330));
  lblServerDir->setText(tx(834));
  lblLanguage->setText(tx(328));
  lblDatabase->setText(tx(254));
  lblStartupCommand->setText(tx(329));
  lblStartupMessage->setText(tx(324));
  lblAdvanced->setText(tx(332));
  lblUINavigationStyle->setText(tx(1402));
  lblWebApplication->setText(tx(1494));

  lblHelp->setText(tx(1049));
  optCurrent->setText(QString(tx(1048)).replace(QStringLiteral("%1"), GLOBAL::gfuncCurrentUserName()));
  optThis->setText(tx(1050));
  lblUserName->setText(tx(318));
  lblPassword->setText(tx(249));

  optAccess->setText(QStringLiteral("SQLite (") + tx(666) + u')');
  optSQLServer->setText(QStringLiteral("PostgreSQL"));
  lblServer->setText(tx(854));
  frJXUser->setTitle(tx(1089));
  lblSQLUserName->setText(tx(87));
  lblSQLUserPassword->setText(tx(249));
  cmdChangePassword->setToolTip(tx(374));
  cmdCreateDatabases->setText(tx(1079));

  lblDescription->setText(tx(1270));
  cmdStart->setText(tx(1271));
  cmdStop->setText(tx(1239));
  lblInterval->setText(tx(1274));
  lblEvery->setText(tx(1273));
  lblMinute->setText(tx(1272));
  lblJXAlertServiceStatus->setText(tx(222) + u':');
}

// --- The configurations ---

void frmConfig::mprocPopulateConfigurationList(const QString& sNameToSelect) { populate(sNameToSelect, true); }

void frmConfig::populate(const QString& nameToSelect, bool mayCreateOriginal) {
  const QStringList names = listedNames();
  int selected = -1;
  {
    const QSignalBlocker quiet(cboConfiguration);
    cboConfiguration->clear();
    for (const QString& name : names) {
      if (selected < 0 && name == nameToSelect) selected = static_cast<int>(cboConfiguration->count());
      cboConfiguration->addItem(name);
    }
    cboConfiguration->setCurrentIndex(-1);
  }
  if (names.isEmpty()) {
    // Once only: a store that cannot be written stays without configurations.
    if (!mayCreateOriginal || !API::gbfuncStoreReadable()) return;
    mprocAddOriginalConfiguration();
    populate(kOriginalConfiguration, false);
    if (cboConfiguration->count() > 0 && cboConfiguration->currentIndex() != 0) cboConfiguration->setCurrentIndex(0);
    return;
  }
  if (selected >= 0) cboConfiguration->setCurrentIndex(selected);
}

void frmConfig::mprocAddOriginalConfiguration() {
  // Made in the window; the save writes it (and makes it the active one, as it is selected).
  Added original{kOriginalConfiguration, {}};
  for (const ValueSpec& v : kValues) original.values[QString::fromLatin1(v.name)] = QString::fromLatin1(v.original);
  added_.append(original);
}

QStringList frmConfig::listedNames() const {
  API::Key key;
  API::gfuncOpenKey(base(), key);
  QStringList names;
  for (const QString& name : API::gfuncEnumKeys(key))
    if (!removed_.contains(name, Qt::CaseInsensitive)) names << name;
  for (const Added& a : added_) names << a.name;
  return names;
}

qsizetype frmConfig::addedIndex(const QString& configuration) const {
  for (qsizetype i = 0; i < added_.size(); ++i)
    if (added_[i].name.compare(configuration, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString frmConfig::storedValue(const QString& configuration, const QString& value) const {
  if (const qsizetype i = addedIndex(configuration); i >= 0) {
    const auto it = added_[i].values.find(value);
    return it == added_[i].values.end() ? QString() : it->second;
  }
  if (removed_.contains(configuration, Qt::CaseInsensitive)) return {};
  return API::gfuncReadSetting(settings::registry::configurationKey(configuration), value);
}

QString frmConfig::selectedKey() const {
  if (cboConfiguration->currentIndex() < 0) return {};
  return settings::registry::configurationKey(cboConfiguration->currentText());
}

void frmConfig::cboConfiguration_Click() { mprocUpdateControls(); }

void frmConfig::mprocUpdateControls() {
  const QString key = selectedKey();
  if (key.isEmpty()) return;
  session_.configurationKey = key;
  const QString shown = cboConfiguration->currentText();
  const auto value = [&](const char* name) { return storedValue(shown, QString::fromLatin1(name)); };
  txtUserId->setText(value("User"));
  txtSystemDir->setText(value("AltSystemDir"));
  const int language = cboLanguage->findText(value("Language"), Qt::MatchExactly | Qt::MatchCaseSensitive);
  cboLanguage->setCurrentIndex(language < 0 ? 0 : language);
  txtDatabase->setText(value("Database"));
  txtStartupCommand->setText(value("StartCommand"));
  txtStartupMessage->setText(value("StartMessage"));
  txtDatabaseDir->setText(value("ServerDir"));
  txtAdvanced->setText(value("Advanced"));
  cboUINavigationStyle->setCurrentIndex(listIndexOf(value("UINavigationStyle"), cboUINavigationStyle->count()));
  cboWebApplication->setCurrentIndex(
      listIndexOf(API::gfuncReadSetting(base(), QStringLiteral("WebApplication")), cboWebApplication->count()));
  (value("ThisUser") == u"1" ? optThis : optCurrent)->setChecked(true);
  txtUserName->setText(value("RunAsUserName"));
  txtPassword->setText(GLOBAL::gfuncUnscramblePassword(value("RunAsUserPassword")));
  (value("SQLServer") == u"1" ? optSQLServer : optAccess)->setChecked(true);
  txtServer->setText(value("SQLServerName"));
  const QString login = value("SQLServerUserName");
  txtSQLUserName->setText(login.isEmpty() ? kMasterUser : login);
  txtSQLUserPassword->setText(GLOBAL::gfuncUnscramblePassword(value("SQLServerUserPassword")));
  bool numeric = false;
  const int interval = value("AlertServiceInterval").trimmed().toInt(&numeric);
  txtInterval->setText(numeric ? QString::number(interval) : QStringLiteral("15"));
  session_.jxUserName = txtSQLUserName->text();
  session_.jxUserPassword = txtSQLUserPassword->text();

  const bool editable = cboConfiguration->currentText() != kOriginalConfiguration;
  for (QWidget* w : std::initializer_list<QWidget*>{cboLanguage, txtUserId, txtSystemDir, txtDatabase, txtStartupCommand,
                                                     txtStartupMessage, txtDatabaseDir, txtAdvanced, cmdSystemDirectory,
                                                     cmdDatabaseDirectory, cmdDelete})
    w->setEnabled(editable);
  mprocEnableRunAsControls();
  mprocUpdateDatabaseControls();
}

bool frmConfig::mbfuncMaySave() {
  if (!intervalOf(txtInterval->text())) {
    GLOBAL::gprocMessage(tx(64), GLOBAL::kConfigurationTitle, QMessageBox::Warning);
    txtInterval->setText(QStringLiteral("15"));
    tabConfig->setCurrentIndex(3);
    txtInterval->setFocus();
    return false;
  }
  if (!API::gbfuncStoreWritable()) {
    GLOBAL::gprocMessage(tx(1731).arg(settings::machineFile()), GLOBAL::kConfigurationTitle, QMessageBox::Warning);
    return false;
  }
  return true;
}

bool frmConfig::mprocSaveConfiguration() {
  // Everything is checked before anything is written.
  if (!mbfuncMaySave()) return false;
  const auto interval = intervalOf(txtInterval->text());
  // What New and Delete did: the deleted first, so that a name deleted and made again is new.
  for (const QString& name : std::as_const(removed_)) API::gfuncDeleteKeyTree(settings::registry::configurationKey(name));
  for (const Added& a : std::as_const(added_)) {
    const QString key = settings::registry::configurationKey(a.name);
    API::gprocCreateKey(key, GLOBAL::ghRootKey);
    for (const ValueSpec& v : kValues) {
      const auto it = a.values.find(QString::fromLatin1(v.name));
      API::gprocWriteSetting(key, QString::fromLatin1(v.name), it == a.values.end() ? QString() : it->second, v.type);
    }
  }
  removed_.clear();
  added_.clear();
  API::gprocWriteSetting(base(), QStringLiteral("ConfigLanguage"), QString::number(session_.languageOffset), REG_SZ);
  const QString key = selectedKey();
  if (key.isEmpty()) return true;  // no configuration is shown: CurrentConfig stays as it is
  API::gprocWriteSetting(base(), QStringLiteral("CurrentConfig"), cboConfiguration->currentText(), REG_SZ);
  API::gprocCreateKey(key, GLOBAL::ghRootKey);
  const auto put = [&](const char* name, const QVariant& v, std::int32_t type) {
    API::gprocWriteSetting(key, QString::fromLatin1(name), v, type);
  };
  put("User", txtUserId->text(), REG_SZ);
  put("AltSystemDir", txtSystemDir->text(), REG_SZ);
  put("Language", cboLanguage->currentText(), REG_SZ);
  put("Database", txtDatabase->text(), REG_SZ);
  put("StartCommand", txtStartupCommand->text(), REG_SZ);
  put("StartMessage", txtStartupMessage->text(), REG_SZ);
  put("ServerDir", txtDatabaseDir->text(), REG_SZ);
  put("Advanced", txtAdvanced->text(), REG_SZ);
  put("UINavigationStyle", cboUINavigationStyle->currentIndex(), REG_DWORD);
  API::gprocWriteSetting(base(), QStringLiteral("WebApplication"), cboWebApplication->currentIndex(), REG_DWORD);
  put("ThisUser", optThis->isChecked() ? 1 : 0, REG_DWORD);
  put("RunAsUserName", txtUserName->text(), REG_SZ);
  put("RunAsUserPassword", GLOBAL::gfuncScramblePassword(txtPassword->text()), REG_SZ);
  put("SQLServer", optSQLServer->isChecked() ? 1 : 0, REG_DWORD);
  put("SQLServerName", txtServer->text(), REG_SZ);
  put("SQLServerUserName", txtSQLUserName->text(), REG_SZ);
  put("SQLServerUserPassword", GLOBAL::gfuncScramblePassword(txtSQLUserPassword->text()), REG_SZ);
  put("AlertServiceInterval", *interval, REG_DWORD);
  return true;
}

void frmConfig::cmdNew_Click() {
  frmNewConfig dialog(session_, this);
  dialog.setNamesInUse(listedNames());
  if (dialog.exec() != QDialog::Accepted) return;
  // The source as the window last took it (stored, or made in the window), not as edited.
  const QString source = dialog.copiesOriginal() ? kOriginalConfiguration : cboConfiguration->currentText();
  Added copy{dialog.configurationName(), {}};
  for (const ValueSpec& v : kValues) {
    const QString name = QString::fromLatin1(v.name);
    QString value = source.isEmpty() ? QString() : storedValue(source, name);
    if (v.type == REG_DWORD) {  // a number is stored as one: a missing one as 0
      bool ok = false;
      const int n = value.trimmed().toInt(&ok);
      value = QString::number(ok ? n : 0);
    }
    copy.values[name] = value;
  }
  added_.append(copy);
  session_.configurationKey = settings::registry::configurationKey(copy.name);
  mprocPopulateConfigurationList(copy.name);
}

void frmConfig::cmdDelete_Click() {
  if (cboConfiguration->currentIndex() < 0) return;
  const QString name = cboConfiguration->currentText();
  QMessageBox ask(QMessageBox::Question, GLOBAL::kConfigurationTitle, QString(tx(1740)).replace(QStringLiteral("%1"), name),
                  QMessageBox::Yes | QMessageBox::No, this);
  ask.setObjectName(QStringLiteral("question"));
  ask.setDefaultButton(QMessageBox::No);
  if (ask.exec() != QMessageBox::Yes) return;
  // Taken from the window's list; the store loses it with the next save.
  if (const qsizetype i = addedIndex(name); i >= 0) added_.removeAt(i);
  else removed_ << name;
  const QStringList left = listedNames();
  mprocPopulateConfigurationList(left.contains(kOriginalConfiguration) ? kOriginalConfiguration : left.value(0));
}

void frmConfig::cmdApply_Click() { mprocSaveConfiguration(); }

void frmConfig::cmdOk_Click() {
  if (mprocSaveConfiguration()) accept();
}

void frmConfig::cmdCancel_Click() { reject(); }

// --- Language ---

void frmConfig::cmdLanguage_Click() {
  const int offsets[] = {text::Danish, text::English, text::Estonian, text::French, text::German, text::Spanish};
  // A stored language without texts shows English, and so is checked as English.
  int checked = 1;
  for (int i = 0; i < 6; ++i)
    if (offsets[i] == session_.languageOffset && mnuLanguage[i]->isVisible()) checked = i;
  for (int i = 0; i < 6; ++i) mnuLanguage[i]->setChecked(i == checked);
  mnuLanguages->popup(cmdLanguage->mapToGlobal(QPoint(cmdLanguage->width(), 0)));
}

void frmConfig::mnuLanguage_Click(int index) {
  if (index < 0 || index > 5 || !mnuLanguage[index]->isVisible()) return;
  session_.languageOffset = index * text::kBlockSize;
  mprocSetLabels();
  mprocUpdateServiceStatus();
  (txtUserId->isEnabled() ? static_cast<QWidget*>(txtUserId) : cboConfiguration)->setFocus();
}

// --- Enabling rules ---

void frmConfig::mprocEnableRunAsControls() {
  const bool other = !optCurrent->isChecked();
  txtUserName->setEnabled(other);
  txtPassword->setEnabled(other);
}

bool frmConfig::mbfuncWizardUsable() const { return !optAccess->isChecked() && !txtServer->text().isEmpty(); }

void frmConfig::mprocUpdateDatabaseControls() {
  txtServer->setEnabled(!optAccess->isChecked());
  cmdCreateDatabases->setEnabled(mbfuncWizardUsable());
}

void frmConfig::mprocUpdateWizardButton() {
  if (optSQLServer->isChecked()) cmdCreateDatabases->setEnabled(mbfuncWizardUsable());
}

// --- Folders, tabs and the database dialogs ---

void frmConfig::browseInto(QLineEdit* box) {
  const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Browse for Folder"), box->text());
  if (!folder.isEmpty()) box->setText(QDir::toNativeSeparators(folder));
}

void frmConfig::cmdSystemDirectory_Click() { browseInto(txtSystemDir); }
void frmConfig::cmdDatabaseDirectory_Click() { browseInto(txtDatabaseDir); }

void frmConfig::tabConfig_Click(int tab) {
  if (tab == 2) mprocUpdateWizardButton();
  if (tab == 3) mprocUpdateServiceStatus();
}

void frmConfig::cmdCreateDatabases_Click() {
  // The upgrade program that the wizard starts finds the server and the log-in saved: the
  // window is saved when the wizard begins its run, not before, so that a wizard cancelled
  // leaves the configuration as it was.
  if (!mbfuncMaySave()) return;
  session_.sqlServerName = txtServer->text();
  frmDatabaseWizard wizard(session_, this);
  wizard.setBeforeRun([this] { return mprocSaveConfiguration(); });
  wizard.setJXUserName(txtSQLUserName->text());
  wizard.setJXUserPassword(txtSQLUserPassword->text());
  wizard.exec();
}

void frmConfig::cmdChangePassword_Click() {
  session_.sqlServerName = txtServer->text();
  frmChangePassword dialog(session_, this);
  dialog.exec();
  txtSQLUserPassword->setText(session_.jxUserPassword);
}

// --- The alert service ---

void frmConfig::mprocUpdateServiceStatus() {
  const alertservice::Display d = alertservice::displayOf(service_->query(), [this](int n) { return tx(n); });
  QPalette p = lblJXAlertServiceStatusValue->palette();
  p.setColor(QPalette::WindowText, d.colour);
  lblJXAlertServiceStatusValue->setPalette(p);
  lblJXAlertServiceStatusValue->setText(d.text);
  if (d.startEnabled) cmdStart->setEnabled(*d.startEnabled);
  if (d.stopEnabled) cmdStop->setEnabled(*d.stopEnabled);
}

void frmConfig::runService(QPushButton* button, void (alertservice::Service::*call)()) {
  button->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ((*service_).*call)();
  QApplication::restoreOverrideCursor();
  button->setEnabled(true);
  mprocUpdateServiceStatus();
}

void frmConfig::mprocStartService() { runService(cmdStart, &alertservice::Service::start); }
void frmConfig::mprocStopService() { runService(cmdStop, &alertservice::Service::stop); }
