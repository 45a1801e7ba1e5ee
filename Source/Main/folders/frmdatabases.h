// The modal list of the registered data databases, in which the user switches the running
// client to another one after logging on to it.
#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

class frmDatabases : public QDialog {
  Q_OBJECT
 public:
  explicit frmDatabases(QWidget* parent = nullptr);

  // The database the client works in; its row is the current one when the list opens.
  Q_INVOKABLE void mprocSetCurrentDB(const QString& sDatabase);
  // The non-system databases of the catalogue, by name.
  Q_INVOKABLE void mprocPopulateGrid();
  // The current row's database: closes for the one in use, else asks for a log-on to it and,
  // once that succeeded, sets the client up for it and closes. A cancelled log-on keeps
  // everything, the list open.
  Q_INVOKABLE void mprocSelectDatabase();

  // The column family of the grid, by column key.
  void mprocAddColumn(const QString& name, const QString& caption, int position, int width, int columnType = 0,
                      int editType = 0);
  void mprocAddIconColumn(const QString& name, int icon, int headerIcon, int position);
  void mprocUpdateColumn(const QString& name, const QString& caption, int position, int width, int columnType,
                         int editType, const QString& toolTip, int headerIcon);
  void mprocHideColumn(const QString& name);

  QTreeWidget* grdDatabases() const { return grdDatabases_; }
  QPushButton* cmdSelect() const { return cmdSelect_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  int column(const QString& name) const;
  QTreeWidget* grdDatabases_;
  QPushButton* cmdSelect_;
  QString current_;
  QStringList keys_;
  bool painted_ = false;
};
