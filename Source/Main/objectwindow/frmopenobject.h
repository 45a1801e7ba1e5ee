// The object window: one business object laid out from the object layout tables, one tab per
// field group and one control per field, edited and saved through the object's own Save.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QVariant>
#include <cstdint>
#include <vector>

#include "Source/Main/commandbar/windowbar.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/editors/commands/editorhost.h"
#include "Source/Main/objectwindow/layout.h"

class QComboBox;
class QTabWidget;
class QWidget;
namespace editors {
class HtmlSurface;
class RichTextBox;
}

namespace objectwindow {

// The window that opened an object window, as the editor command layer asks it for "Save and
// new": its new object opens once the saved one's window has closed, never over it. The windows
// that add objects (the main window, a sub-list) are EditorOwners.
class LaterOwner : public QObject, public editors::EditorOwner {
  Q_OBJECT
 public:
  LaterOwner(QObject* owner, QObject* parent) : QObject(parent), owner_(owner) {}
  Q_INVOKABLE void mprocAddObject() override;
  // Whether the window that opened this one adds objects.
  bool addsObjects() const;

 private:
  QPointer<QObject> owner_;
};

}  // namespace objectwindow

class frmOpenObject : public QDialog, public editors::EditorHost {
  Q_OBJECT
 public:
  explicit frmOpenObject(QWidget* parent = nullptr);
  ~frmOpenObject() override;

  // Lays the window out for the object at once (the window is built when the object is set).
  void mprocSetObject(const TOV::Obj& object);
  void mprocSetFolder(const TOV::Obj& folder) { folder_ = folder; }
  void mprocSetParent(QWidget* window);
  // The user's level for the object's folder: below 3 every control is read-only.
  void mprocSetPermission(std::int32_t level) { permission_ = level; }

  // Writes the controls the user changed into the object and saves it; false (the window
  // open, the edits kept) when the object refused, after its message was shown.
  Q_INVOKABLE bool mbfuncSave() override;
  Q_INVOKABLE QObject* mofuncGetObject() override { return object_.get(); }
  QColorDialog* mprocCommonDialog() override;
  // The window hosts the editor command layer's closing and editing tools.
  QWidget* hostWindow() override { return this; }
  editors::HostMembers hostMembers() const override {
    return editors::HostMember::Save | editors::HostMember::GetObject | editors::HostMember::CommonDialog;
  }
  // Runs the command of that tool while the tool is enabled.
  Q_INVOKABLE void mprocRunTool(const QString& name);
  // The tools with a command of this window (its own, and the closing ones it hands to the
  // editor command layer), and those of its bands without one.
  static QStringList commandTools();
  static QStringList notBuiltTools();
  CommandBar* commandBar() const { return abProperties_; }
  // Below the edit level, and for an operation-log entry, every control is read-only and
  // nothing saves.
  bool readOnly() const { return permission_ < 3 || locked_; }
  // Whether the user typed anything that the object has not saved.
  bool hasChanges() const;
  // Closing by the close box or Esc with changes asks first: save (a refused save keeps the
  // window open), throw them away, or stay.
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
  // The HTML editors' format lists, filled when the first memo surface has loaded, and their
  // tools kept in step with the caret of each memo surface.
  void followSurface(editors::HtmlSurface* surface);
  // The editable HTML memo that holds w, or nothing.
  editors::HtmlSurface* memoSurfaceOf(QWidget* w) const;
  // The popup menus of the HTML memos on or off.
  void setPopupMenus(bool enable);
  void showMemoMenu(editors::HtmlSurface* surface, const QPoint& at);
  static constexpr const char* kMemo = "editableMemo";
  // "Font" or "FontSize" of the band "Format" chosen: applied to the rich-text memo last in use.
  void fontListChanged(class QAction* tool);
  void refreshShown();

  TOV::Obj object_, folder_;
  QWidget* caller_ = nullptr;
  objectwindow::LaterOwner* owner_ = nullptr;
  bool locked_ = false;
  bool htmlFormat_ = false;  // memos edited as HTML
  QComboBox* cboFonts_ = nullptr;  // hidden: sorts the font list of the HTML format band
  bool formatListsFilled_ = false;
  bool fontListsFilled_ = false;                 // the rich-text "Font" and "FontSize" lists
  QPointer<editors::RichTextBox> activeRich_;    // the rich-text memo the font lists act on
  QMetaObject::Connection focusWatch_;           // the application's focus changes, watched while the window lives
  std::int32_t permission_ = 3;
  QTabWidget* tabs_ = nullptr;
  CommandBar* abProperties_ = nullptr;
  bool barLoaded_ = false;
  GPROC::WindowBands shownBands_, layoutBands_;
  QColorDialog* commonDialog_ = nullptr;
  int captionText_ = 0;
  std::vector<Field> fields_;
  bool unsaved_ = false;  // values written into the object that its Save then refused
};

namespace GPROC {

// Shows the object in a new object window, modally; below permission 3 it is read-only.
void gprocOpenObject(const TOV::Obj& object, const TOV::Obj& folder = {}, QWidget* caller = nullptr,
                     std::int32_t permission = 3);

}  // namespace GPROC
