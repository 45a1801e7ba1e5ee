// The object window: one business object laid out from the object layout tables, one tab per
// field group and one control per field, edited and saved through the object's own Save.
#pragma once

#include <QDialog>
#include <QVariant>
#include <cstdint>
#include <vector>

#include "Source/Main/commandbar/windowbar.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/objectwindow/layout.h"

class QTabWidget;
class QWidget;

class frmOpenObject : public QDialog {
  Q_OBJECT
 public:
  explicit frmOpenObject(QWidget* parent = nullptr);
  ~frmOpenObject() override;

  // Lays the window out for the object at once (the window is built when the object is set).
  void mprocSetObject(const TOV::Obj& object);
  void mprocSetFolder(const TOV::Obj& folder) { folder_ = folder; }
  void mprocSetParent(QWidget* window) { caller_ = window; }
  // The user's level for the object's folder: below 3 every control is read-only.
  void mprocSetPermission(std::int32_t level) { permission_ = level; }

  // Writes the controls the user changed into the object and saves it; false (the window
  // open, the edits kept) when the object refused, after its message was shown.
  Q_INVOKABLE bool mbfuncSave();
  Q_INVOKABLE QObject* mofuncGetObject() const { return object_.get(); }
  Q_INVOKABLE QObject* mprocCommonDialog();
  // Runs the command of that tool while the tool is enabled.
  Q_INVOKABLE void mprocRunTool(const QString& name);
  // The tools with a command of this window, and those of its bands without one yet.
  static QStringList commandTools();
  static QStringList notBuiltTools();
  CommandBar* commandBar() const { return abProperties_; }
  // Below the edit level, and for an operation-log entry, every control is read-only and
  // nothing saves.
  bool readOnly() const { return permission_ < 3 || locked_; }
  // Whether the user typed anything that the object has not saved.
  bool hasChanges() const;
  // Closing with changes asks first: save, throw them away, or stay.
  void reject() override;

  struct Field;

 private:
  void runTool(const QString& name);  // the command itself, inside the guard
  void buildLayout();
  void addField(QWidget* page, class QFormLayout* form, const objectwindow::LayoutField& f);
  void buildBar();
  void setToolStates();
  void refreshCaption();
  void showField(const Field& f);
  void refreshShown();

  TOV::Obj object_, folder_;
  QWidget* caller_ = nullptr;
  bool locked_ = false;
  std::int32_t permission_ = 3;
  QTabWidget* tabs_ = nullptr;
  CommandBar* abProperties_ = nullptr;
  bool barLoaded_ = false;
  GPROC::WindowBands shownBands_, layoutBands_;
  QObject* commonDialog_ = nullptr;
  int captionText_ = 0;
  std::vector<Field> fields_;
  bool unsaved_ = false;  // values written into the object that its Save then refused
};
