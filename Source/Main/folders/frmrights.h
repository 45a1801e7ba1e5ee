// The rights editor: the level of one user group on every module and folder, stored through the
// rights component the moment the administrator picks it, and applied to subfolders on demand.
#pragma once

#include <QDialog>
#include <QSet>

#include "Source/Main/core/obj.h"

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

class frmRights : public QDialog {
  Q_OBJECT
 public:
  explicit frmRights(QWidget* parent = nullptr);

  // The user group (a TOVCRight folder) whose rights are edited; before the window is shown.
  Q_INVOKABLE void mprocSetObject(QObject* o);
  Q_INVOKABLE void mprocSetupForm();
  // Refused, with its message, unless an administrator is logged on.
  int exec() override;

  // Levels: 0 None to 5 Delete, -1 when the group holds none on the node.
  static constexpr int kNotSet = -1;
  // The picture of a level, and back: an unknown picture reads as 0.
  static int imageOf(int level);
  static int levelOfImage(int image);

  void mprocInitializeTreeView();
  void mprocPopulateTreeView(QTreeWidgetItem* node);
  void mprocShowDescription(QTreeWidgetItem* node);
  void mprocUpdateControls(bool enabled);
  void mprocSetPermission(QTreeWidgetItem* node);
  // A level outside -1..5 leaves the node as it is.
  void mprocSetNodeImage(QTreeWidgetItem* node, int level);
  // Stores the level of the node; a refusal is shown and the node keeps its level. True when stored.
  bool mprocSave(QTreeWidgetItem* node, int level);
  int mtfuncGetPermission(const QTreeWidgetItem* node) const;
  QTreeWidgetItem* mnfuncGetModuleNode(QTreeWidgetItem* node) const;
  int mtfuncGetMaxChildPermission(QTreeWidgetItem* node);
  void mprocForcePermission(QTreeWidgetItem* node, int level, bool allLevels);
  void tvwRights_NodeClick(QTreeWidgetItem* node);
  void tvwRights_Expand(QTreeWidgetItem* node);
  void cmdForcePermission_Click();

  QTreeWidget* tvwRights() const { return tvwRights_; }
  QTreeWidgetItem* rootNode() const { return root_; }
  QTextBrowser* webDescription() const { return webDescription_; }
  QRadioButton* optPermission(int i) const { return options_[i]; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void optionChosen(int level);
  void optionPressed(int level);
  void addModules();
  static int programOf(const QTreeWidgetItem* node);
  static bool isPlaceholder(const QTreeWidgetItem* node);
  void expandNode(QTreeWidgetItem* node);

  TOV::Obj moGroup;
  QTreeWidgetItem* root_ = nullptr;
  bool built_ = false;
  bool settingOption_ = false;  // the options follow the node: no store
  QTextBrowser* webDescription_;
  QTreeWidget* tvwRights_;
  QGroupBox* frPermission_;
  QRadioButton* options_[6] = {};
  QLabel* legends_[6] = {};
  QButtonGroup* optionGroup_;
  QPushButton* cmdForcePermission_;
  QPushButton* cmdClose_;
  QLabel* picNotSet_;
  QLabel* lblNote_;
};
