// The modal dialog that makes a new data database as a copy of a registered one and enters it
// in the catalogue of databases (on the server the database itself is made first).
#pragma once

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAddDatabase : public QDialog {
  Q_OBJECT
 public:
  explicit frmAddDatabase(QWidget* parent = nullptr);

  // The catalogue folder that receives the new row.
  Q_INVOKABLE void mprocSetFolder(std::int32_t folder) { folder_ = folder; }
  Q_INVOKABLE void cmdOK_Click();
  Q_INVOKABLE void cmdCancel_Click() { reject(); }

  QLineEdit* txtDatabase() const { return txtDatabase_; }
  QComboBox* cboDatabases() const { return cboDatabases_; }

 private:
  // On the server: the database of that name with its first rows; false (and 1151 due) when
  // the server refused, its reason shown.
  bool mbfuncCreateDatabase(const QString& name);
  // The server database's options come with its creation there; kept as the step it is.
  bool mbfuncSetDatabaseOptions(const QString& name);
  // The name refused with its reason, the name selected for a new try; false then.
  bool nameAccepted(const QString& name);
  void refuse(const QString& name, const QString& why);

  QLineEdit* txtDatabase_;
  QComboBox* cboDatabases_;
  QLabel* lblName_;
  QLabel* lblCopyFromDatabase_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
  std::int32_t folder_ = 0;
};
