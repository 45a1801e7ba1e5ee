// The modal dialog in which the user picks a directory: a list of the mounted file systems
// (the drives) and the directory tree of the chosen one. exec() answers Accepted after OK, and
// selectedPath() then holds the chosen directory; the program remembers the last directory
// browsed for the next opening.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmSelectFilePath : public QDialog {
  Q_OBJECT
 public:
  // The directory list starts in the last
  // directory browsed, else in the process's working directory.
  explicit frmSelectFilePath(QWidget* parent = nullptr);

  // Whether the path is a network (UNC) name: longer than one character, its first two
  // characters each a slash or a backslash.
  static bool IsUNCName(const QString& path);
  // The server and share part of a UNC name ("\\server\share" of "\\server\share\dir"), the
  // whole path when it ends after the share; nothing for no UNC name or a server alone.
  static std::optional<QString> GetUNCShareName(const QString& path);
  // Whether the drive (a mount point, or a UNC share) can be listed; otherwise "Drive not
  // ready" is shown and false returned. The caption is not used.
  bool CheckDrive(const QString& drive, const QString& caption = {});

  // The directory list's path: the chosen directory, links resolved.
  QString path() const { return path_; }
  // The directory chosen with OK; empty before and after Cancel.
  QString selectedPath() const { return selectedPath_; }
  // The drive list's choice changed: a drive that cannot be read puts the last good one back.
  Q_INVOKABLE void Drive_Change();
  // The directory list goes to the directory; one that cannot be listed is refused with "Drive
  // not ready" and the list stays where it was. True when the list moved.
  Q_INVOKABLE bool Dir_Change(const QString& directory);
  Q_INVOKABLE void cmdOK_Click();
  Q_INVOKABLE void cmdCancel_Click();

  QComboBox* Drive() const { return Drive_; }
  QTreeWidget* directory() const { return directory_; }
  QLabel* lblPath() const { return lblPath_; }

  // The directory the next opening starts in (empty: the working directory).
  static QString& lastDirectory();

 public slots:
  // Every other way of closing (the close box, Escape) counts as Cancel.
  void reject() override;

 private:
  void fillDrives();
  void fillDirectory();
  void selectDrive(const QString& root);
  static QString driveOf(const QString& directory);
  static bool listable(const QString& directory);

  QLabel* lblPath_;
  QComboBox* Drive_;
  QTreeWidget* directory_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
  QString path_;
  QString selectedPath_;  // the answer of OK
  QString lastDrive_;
  bool inDriveChange_ = false;
  bool inDirChange_ = false;
};
