// The new-database dialog: the name checked, the overwrite asked, the server database made when
// the system runs on the server, then the data folder copied and the catalogue row written.
#include "Source/Main/folders/frmadddatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/dialogs/listfillers.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/okcancel.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/folders/newdatabase.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

using GFUNC::gfuncGetText;

frmAddDatabase::frmAddDatabase(QWidget* parent)
    : QDialog(parent),
      txtDatabase_(new QLineEdit(this)),
      cboDatabases_(new QComboBox(this)),
      lblName_(new QLabel(gfuncGetText(8), this)),
      lblCopyFromDatabase_(new QLabel(gfuncGetText(539), this)) {
  setObjectName(QStringLiteral("frmAddDatabase"));
  setWindowTitle(gfuncGetText(538));
  GPROC::gprocSetFormIcon(this, 64, false);
  txtDatabase_->setObjectName(QStringLiteral("txtDatabase"));
  txtDatabase_->setMaxLength(200);
  cboDatabases_->setObjectName(QStringLiteral("cboDatabases"));
  // Only a registered database can be the template: a typed text could name any folder.
  cboDatabases_->setEditable(false);
  lblName_->setObjectName(QStringLiteral("lblName"));
  lblName_->setBuddy(txtDatabase_);
  lblCopyFromDatabase_->setObjectName(QStringLiteral("lblCopyFromDatabase"));
  lblCopyFromDatabase_->setBuddy(cboDatabases_);

  const GPROC::OkCancel row = GPROC::okCancelButtons(this, &frmAddDatabase::cmdOK_Click, &frmAddDatabase::cmdCancel_Click);
  QDialogButtonBox* buttons = row.box;
  cmdOK_ = row.ok;
  cmdCancel_ = row.cancel;

  auto* form = new QFormLayout;
  form->addRow(lblName_, txtDatabase_);
  form->addRow(lblCopyFromDatabase_, cboDatabases_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch();
  layout->addWidget(buttons);
  setMinimumWidth(380);

  try {
    GFUNC::gprocPopulateDatabaseList(cboDatabases_, QStringLiteral("standard"), true);
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
  // The server database is made by the schema; the folder template stays the one selected.
  cboDatabases_->setEnabled(!TOV::installation().SQLServer);
}

void frmAddDatabase::refuse(const QString& name, const QString& why) {
  GFUNC::gfuncMessageBox(why, GFUNC::Ok, {}, GFUNC::Error);
  txtDatabase_->setFocus();
  txtDatabase_->setSelection(0, static_cast<int>(name.size()));
}

bool frmAddDatabase::nameAccepted(const QString& name) {
  const int why = GFUNC::gfuncNewDatabaseNameRefusal(name, cboDatabases_->currentText(), TOV::logOn().CurrentDatabaseName);
  if (why == 0) return true;
  refuse(name, gfuncGetText(why));
  return false;
}

bool frmAddDatabase::mbfuncCreateDatabase(const QString& name) {
  try {
    GFUNC::gprocCreateServerDatabase(TOV::serverConnectionString(name));
    return true;
  } catch (const com::Error& e) {
    // The reason as the server gave it; the connection string with its password never shows.
    GFUNC::gprocReportError(QStringLiteral("frmAddDatabase"), e, false);
    QApplication::restoreOverrideCursor();
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return false;
  }
}

bool frmAddDatabase::mbfuncSetDatabaseOptions(const QString&) { return true; }

void frmAddDatabase::cmdOK_Click() {
  const QString name = txtDatabase_->text();
  if (!nameAccepted(name)) return;
  try {
    ado::Connection catalogue(TOV::installation().DatabasesConnectionString);
    const qint64 rows = catalogue
                            .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDatabase WHERE %1")
                                               .arg(catalogue.dialect().equalsNoCase(QStringLiteral("Name"), QStringLiteral("?"))),
                                           {name})
                            .toLongLong();
    catalogue.Close();
    if (rows > 0 && GFUNC::gfuncMessageBox(gfuncGetText(537).replace(QStringLiteral("%1"), name), GFUNC::YesNo, {},
                                           GFUNC::Error) != 1)
      return;
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString cannot = gfuncGetText(1151).replace(QStringLiteral("%1"), name);
  if (TOV::installation().SQLServer && !(mbfuncCreateDatabase(name) && mbfuncSetDatabaseOptions(name))) {
    QApplication::restoreOverrideCursor();
    GFUNC::gfuncMessageBox(cannot, GFUNC::Ok, {}, GFUNC::Error);
    return;
  }
  try {
    const QString user = TOV::logOn().CurrentUserId + QStringLiteral(": ") + TOV::logOn().CurrentUserName;
    GFUNC::gprocMakeDataFolder(TOV::installation().DataPath, cboDatabases_->currentText(), name, [&](const GFUNC::Swap& swap) {
      GFUNC::gprocRegisterDatabase(TOV::installation().DatabasesConnectionString, name, folder_, user, swap);
    });
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("frmAddDatabase"), e, false);
    QApplication::restoreOverrideCursor();
    GFUNC::gfuncMessageBox(cannot + QStringLiteral("\n\n") + e.description(), GFUNC::Ok, {}, GFUNC::Error);
    return;
  }
  QApplication::restoreOverrideCursor();
  accept();
}
