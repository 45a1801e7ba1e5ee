// The main window: loaded hidden by the start-up in a fixed order, then shown maximized. It
// holds the navigation pane (one page per program group) and the status bar of named panes.
#pragma once

#include <QDockWidget>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QToolBox>

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  frmMain();
  ~frmMain() override;
  // The load of the hidden window (its trace lines first and last).
  void load();

  Q_INVOKABLE void mprocSetupNavigationPanel();
  Q_INVOKABLE void mprocSetupStatusBar();
  // Raises com::Error 5 when no pane has that name.
  Q_INVOKABLE void UpdateStatusBarText(const QString& helpText, const QString& toolName);
  Q_INVOKABLE void UpdateStatusBarImage(const QPixmap& picture, const QString& toolTip, const QString& toolName);
  Q_INVOKABLE void mprocDisplayPermission(bool bIsModule);
  Q_INVOKABLE void mprocStatusbar();
  Q_INVOKABLE void mprocToolbar() {}

  QLabel* pane(const QString& name) const;
  QToolBox* navigationGroups() const { return groups_; }
  QWidget* mfrmCurrentFolders = nullptr;
  int mbUserPermissions = 0;
  int mlNavPaneWidth = 0;  // pixels
  bool mbPainted = false;
  QString msSearchPrompt;
  bool mbSearchActive = false;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QDockWidget* navPane_ = nullptr;
  QToolBox* groups_ = nullptr;
  QHash<QString, QLabel*> panes_;
  QTimer clock_;
  bool statusBarShown_ = true;
};
