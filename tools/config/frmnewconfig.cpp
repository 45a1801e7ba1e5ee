// The new-configuration dialog.
#include "tools/config/frmnewconfig.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


// Builds the dialog that asks for a new configuration's name and for the one to copy, and keeps
// the answer for its caller. The constructor lays out the widgets, connects the two buttons and
// calls Form_Load for the texts before it fixes the size, because the texts decide how much room
// is needed. cmdOk_Click checks the typed name with isAllowedName and against namesInUse_, which
// has to be set beforehand, and stores the answer only when both checks pass.
frmNewConfig::frmNewConfig(const GLOBAL::ConfigSession& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("frmNewConfig"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  auto make = [this](auto* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
  };
  lblConfiguration = make(new QLabel(this), "lblConfiguration");
  txtConfiguration = make(new QLineEdit(this), "txtConfiguration");
  lblConfiguration->setBuddy(txtConfiguration);
  frSourceConfiguration = make(new QGroupBox(this), "frSourceConfiguration");
  // Both radio buttons have the group box as their parent, which makes them exclude each other.
  optActiveConfig = make(new QRadioButton(frSourceConfiguration), "optActiveConfig");
  optOriginalConfig = make(new QRadioButton(frSourceConfiguration), "optOriginalConfig");
  cmdOk = make(new QPushButton(this), "cmdOk");
  cmdCancel = make(new QPushButton(this), "cmdCancel");
  cmdOk->setDefault(true);
  cmdOk->setAutoDefault(true);
  cmdCancel->setAutoDefault(false);

  auto* source = new QVBoxLayout(frSourceConfiguration);
  source->addWidget(optActiveConfig);
  source->addWidget(optOriginalConfig);
  auto* name = new QHBoxLayout;
  name->addWidget(lblConfiguration);
  name->addWidget(txtConfiguration, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  auto* all = new QVBoxLayout(this);
  all->addLayout(name);
  all->addWidget(frSourceConfiguration);
  all->addLayout(buttons);

  connect(cmdOk, &QPushButton::clicked, this, &frmNewConfig::cmdOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmNewConfig::cmdCancel_Click);
  Form_Load();
  setMinimumWidth(380);
  adjustSize();
  setFixedSize(size());
}

// Can be called again: it sets the texts anew and goes back to the active configuration, but
// leaves a typed name alone.
void frmNewConfig::Form_Load() {
  setWindowTitle(session_.text(333));
  lblConfiguration->setText(session_.text(8));
  frSourceConfiguration->setTitle(session_.text(336));
  optActiveConfig->setText(session_.text(334));
  optOriginalConfig->setText(session_.text(335));
  cmdOk->setText(session_.text(66));
  cmdCancel->setText(session_.text(67));
  optActiveConfig->setChecked(true);
}

// A blank inside is allowed, one at an end is not: "Shop 2" passes, "Shop 2 " and "a/b" fail.
bool frmNewConfig::isAllowedName(const QString& name) {
  if (name.isEmpty() || name.size() > 255 || name.trimmed() != name) return false;
  for (const QChar c : name)
    if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) return false;
  return true;
}

void frmNewConfig::cmdOk_Click() {
  const QString name = txtConfiguration->text();
  QString refusal;
  // An empty name skips the explanation of text 1730 and gets text 64 alone, like a name already
  // in use.
  if (!name.isEmpty() && !isAllowedName(name)) {
    refusal = session_.text(64) + QStringLiteral("\n\n") + session_.text(1730);
  } else {
    if (name.isEmpty() || namesInUse_.contains(name, Qt::CaseInsensitive)) refusal = session_.text(64);
  }
  if (!refusal.isEmpty()) {
    GLOBAL::gprocMessage(refusal, GLOBAL::kConfigurationTitle, QMessageBox::Warning);
    txtConfiguration->setFocus();
    return;
  }
  // The answer is stored before accept() closes the dialog; a refused name leaves the earlier
  // values untouched.
  configurationName_ = name;
  copiesOriginal_ = optOriginalConfig->isChecked();
  accept();
}

void frmNewConfig::cmdCancel_Click() { reject(); }
