// The import of a registration folder from an export file: the file's fields beside those of
// the current database, each coloured by how it clashes, a rename for a field that blocks the
// import, and the import itself; and the rename dialog of one field of the export file.
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

#include "Source/Main/core/obj.h"
#include "platform/ado/recordset.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace lists {

// The colours of an export field: no such field in the current database, the same field, a
// field that differs in what the import can keep, and a clash only a new name resolves.
inline const QColor kNoConflict(0, 0, 0), kSameField(0, 128, 0), kDiffers(232, 232, 0), kNameClash(192, 0, 0);

// The fields (ArrayIndex 1) of a database, ordered by name.
ado::Recordset GetFields(const QString& sConnectionString);

class frmImportRegistrationFolder : public QDialog {
  Q_OBJECT
 public:
  explicit frmImportRegistrationFolder(QWidget* parent = nullptr);

  QString ConnectionString;  // the export file (a working copy of it)
  TOV::Obj Folder;           // the registration folder (TOVCDocument.Folder) that receives it

  Q_INVOKABLE void mprocInitList(bool bLeftView);
  Q_INVOKABLE void mprocFillFieldList(bool bExportList);
  Q_INVOKABLE void mprocCompareFieldLists();
  // Yellow or red for two same-named fields of the same type and system flag.
  QColor CheckConflict(const QTreeWidgetItem* lstImportField, const QTreeWidgetItem* lstField) const;
  static void Colorize(QTreeWidgetItem* lstItem, const QColor& lColor);

  QTreeWidget* list(int index) const { return lvwFields_[index]; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void onLineClicked(int index, QTreeWidgetItem* line);
  void resolve();
  void import();

  QTreeWidget* lvwFields_[2];
  QTextBrowser* rtbFieldDescription_[2];
  QPushButton* cmdImport_;
  QPushButton* cmdResolve_;
  QRadioButton* optOverwrite_;
  QRadioButton* optDontOverwrite_;
  bool mbListsFilled_ = false;
};

class frmChangeFieldName : public QDialog {
  Q_OBJECT
 public:
  explicit frmChangeFieldName(QWidget* parent = nullptr);

  QTreeWidgetItem* ListItem = nullptr;  // the export field's line
  QString ImportConnectionString;

  // Checks the new name and renames the field in the export file; False after a message saying
  // why the name cannot be taken.
  Q_INVOKABLE bool mbfuncSaveField();
  // Whether a field of that name exists in the export file or in the data database (compared
  // without regard to case: the name becomes a column of the data tables).
  Q_INVOKABLE bool FieldExists(const QString& name) const;
  // The field and every further element of it, when it is an array, take the new name.
  Q_INVOKABLE void UpdateField(const QString& oldName, const QString& newName);
  Q_INVOKABLE void mprocShowField();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ok();

  QLineEdit* txtOldName_;
  QLineEdit* txtNewName_;
  bool mbFilled_ = false;
};

}  // namespace lists
