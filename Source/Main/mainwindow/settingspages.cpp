// The settings pages of the main window: the page of the selected settings node is built into
// the settings frame; Save writes its application settings through the application object and
// its user settings through the user's settings. A stored password is never shown.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/mainwindow/commandsteps.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "client/common/members/TOVCApplication/Application.h"

using GFUNC::gfuncGetText;
namespace App = members::TOVCApplication::Application;

namespace {

constexpr char kPageKey[] = "settingsPage";
constexpr char kMember[] = "member";

QWidget* settingsFrame(const frmMain& w) { return w.findChild<QWidget*>(QStringLiteral("frMaster")); }

// The key of the settings node chosen in the navigation pane; empty when none is.
QString currentSettingsKey(const frmMain& w) {
  auto* folders = qobject_cast<frmFolders*>(w.mfrmCurrentFolders);
  QTreeWidgetItem* node = folders ? folders->tvwMain()->currentItem() : nullptr;
  return node ? node->data(0, GFUNC::kKeyRole).toString() : QString();
}

template <typename W>
W* bound(QWidget* page, const char* name, const members::Member* member) {
  auto* w = new W(page);
  w->setObjectName(QLatin1String(name));
  if (member) w->setProperty(kMember, member->text());
  return w;
}

// The application object with the settings row of this application read.
TOV::Obj application() {
  TOV::Obj app = TOV::Obj::create(QLatin1String(App::kProgId));
  app.put(App::AppConnectionString, TOV::G.AppConnectionString);
  app.put(App::ApplicationsConnectionString, TOV::G.ApplicationsConnectionString);
  app.put(App::DatabasesConnectionString, TOV::G.DatabasesConnectionString);
  app.put(App::Name, TOV::G.ApplicationName);
  app.call(App::ApplicationInfo);
  return app;
}

void buildStartupPage(QWidget* page, QFormLayout* form) {
  auto* period = bound<QComboBox>(page, "cboPeriod", nullptr);
  for (int text = 782; text <= 787; ++text) period->addItem(gfuncGetText(text));
  period->setCurrentIndex(std::clamp<int>(TOV::G.StartPageActivitityPeriod, 0, 5));
  form->addRow(gfuncGetText(4302), period);
  auto* days = bound<QSpinBox>(page, "txtDaysAsNew", &App::DaysAsNew);
  days->setRange(0, 365);
  days->setValue(TOV::G.setting(App::DaysAsNew.text()).toInt());
  form->addRow(gfuncGetText(4303), days);
}

void buildMailPage(QWidget* page, QFormLayout* form, const TOV::Obj& app) {
  auto* from = bound<QLineEdit>(page, "txtFrom", &App::From);
  from->setText(app.get(App::From).toString());
  form->addRow(gfuncGetText(4304), from);
  auto* server = bound<QLineEdit>(page, "txtIPAddress", &App::IPAddress);
  server->setText(app.get(App::IPAddress).toString());
  form->addRow(gfuncGetText(4305), server);
  auto* port = bound<QSpinBox>(page, "txtPort", &App::Port);
  port->setRange(1, 65535);
  port->setValue(std::max(1, app.get(App::Port).toInt()));
  form->addRow(gfuncGetText(4306), port);
  auto* ssl = bound<QCheckBox>(page, "chkSMTPUseSSL", &App::SMTPUseSSL);
  ssl->setText(gfuncGetText(4307));
  ssl->setChecked(app.get(App::SMTPUseSSL).toBool());
  form->addRow(QString(), ssl);
  auto* authentication = bound<QCheckBox>(page, "chkSMTPAuthentication", &App::SMTPAuthentication);
  authentication->setText(gfuncGetText(4308));
  authentication->setChecked(app.get(App::SMTPAuthentication).toBool());
  form->addRow(QString(), authentication);
  auto* user = bound<QLineEdit>(page, "txtSMTPUserName", &App::SMTPUserName);
  user->setText(app.get(App::SMTPUserName).toString());
  form->addRow(gfuncGetText(4309), user);
  // The stored password stays where it is: the box starts empty and only a typed one replaces it.
  auto* password = bound<QLineEdit>(page, "txtSMTPUserPassword", &App::SMTPUserPassword);
  password->setEchoMode(QLineEdit::Password);
  password->setPlaceholderText(gfuncGetText(4311));
  form->addRow(gfuncGetText(4310), password);
}

}  // namespace

void frmMain::mprocSetupDataEntryForm() {
  QWidget* page = settingsFrame(*this);
  if (!page) return;
  qDeleteAll(page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  delete page->layout();
  const QString key = currentSettingsKey(*this);
  page->setProperty(kPageKey, key);
  auto* form = new QFormLayout(page);
  form->setLabelAlignment(Qt::AlignLeft);
  form->setContentsMargins(12, 12, 12, 12);
  if (key == QLatin1String("MASTERSTARTUPSETUP")) {
    buildStartupPage(page, form);
  } else if (key == QLatin1String("MASTERMAILSETUP")) {
    commands::attempt([&] { buildMailPage(page, form, application()); });
  } else {
    auto* none = new QLabel(gfuncGetText(4312), page);
    none->setObjectName(QStringLiteral("lblNoSettings"));
    form->addRow(none);
  }
  page->show();
}

void frmMain::mprocSave() {
  QWidget* page = settingsFrame(*this);
  if (!page || page->property(kPageKey).toString().isEmpty()) return;
  if (auto* period = page->findChild<QComboBox*>(QStringLiteral("cboPeriod"))) {
    TOV::G.StartPageActivitityPeriod = static_cast<std::int16_t>(period->currentIndex());
    commands::attempt([&] { GPROC::gprocSaveUserSettings(4, period->currentIndex()); });
  }
  QList<QWidget*> fields;
  for (QWidget* w : page->findChildren<QWidget*>())
    if (w->property(kMember).isValid()) fields << w;
  if (fields.isEmpty()) return;
  commands::attempt([&] {
    TOV::Obj app = application();
    for (QWidget* w : fields) {
      const QString member = w->property(kMember).toString();
      QVariant value;
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->echoMode() == QLineEdit::Password && e->text().isEmpty()) continue;
        value = e->text();
      } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        value = s->value();
      } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        value = c->isChecked();
      }
      for (const members::Member& m : App::kAll)
        if (m.text() == member) app.put(m, value);
      // The session keeps what it reads at log-in; a password never goes there.
      if (member != App::SMTPUserPassword.text()) TOV::G.Settings[member] = value;
    }
    app.call(App::UpdateApplicationInfo);
    for (QWidget* w : fields)
      if (auto* e = qobject_cast<QLineEdit*>(w); e && e->echoMode() == QLineEdit::Password) e->clear();
  });
}
