// The tip of the day (a random line of the tip file of the user's language) and the progress
// window with its file-copy animation.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QStringList>

class frmTip : public QDialog {
  Q_OBJECT
 public:
  explicit frmTip(QWidget* parent = nullptr);
  // TOVTIPda.TXT for the language name "da" exactly, else TOVTIPen-us.TXT, in the resources.
  static QString tipFile(const QString& languageName);
  bool LoadTips(const QString& path);
  void DisplayCurrentTip();
  void cmdNextTip_Click();
  const QStringList& tips() const { return tips_; }

 private:
  void chooseTip();
  QLabel* lblTipText_;
  QCheckBox* chkLoadTipsAtStartup_;
  QStringList tips_;
  int current_ = 0;
};

class frmProgress : public QDialog {
  Q_OBJECT
 public:
  explicit frmProgress(QWidget* parent = nullptr);
};
