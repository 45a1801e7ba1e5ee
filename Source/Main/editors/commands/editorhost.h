// The editing windows (the HTML editor, the object window) as the editor command layer reaches
// them, as CommandHost is for the main window: the window itself and the members its tools call.
// A window says which members it offers; the layer runs a tool on it only when it offers the
// member the tool needs, and a member asked all the same raises 438, as a late-bound call of a
// member the window lacks did.
#pragma once

#include <QFlags>
#include <cstdint>

class QColorDialog;
class QObject;
class QWidget;

namespace editors {

enum class HostMember : std::uint16_t {
  None = 0,
  Save = 1 << 0,               // mbfuncSave
  PrintDocument = 1 << 1,      // mprocPrintDocument
  SaveDocument = 1 << 2,       // mprocSaveDocument
  CheckForm = 1 << 3,          // mprocCheckForm
  ShowPreview = 1 << 4,        // mprocShowPreview
  InsertPicture = 1 << 5,      // mprocInsertPicture
  InsertDefaultText = 1 << 6,  // mprocInsertDefaultText
  GetObject = 1 << 7,          // mofuncGetObject
  CommonDialog = 1 << 8,       // mprocCommonDialog
  DocumentObject = 1 << 9,     // oleDocumentObject
  ShowSource = 1 << 10,        // mprocShowSource
  ShowProperties = 1 << 11,    // mprocShowProperties
  ShowFields = 1 << 12,        // mprocShowFields
};
Q_DECLARE_FLAGS(HostMembers, HostMember)
Q_DECLARE_OPERATORS_FOR_FLAGS(HostMembers)

class EditorHost {
 public:
  // The window: its active control is the editing tools' target, the closing tools close it,
  // and the layer's dialogs open over it.
  virtual QWidget* hostWindow() = 0;
  virtual HostMembers hostMembers() const = 0;

  // Saves what the window holds; false when the save was refused (the window stays).
  virtual bool mbfuncSave();
  virtual void mprocPrintDocument();
  virtual void mprocSaveDocument();
  virtual void mprocCheckForm();
  // The preview of a form for a workflow step (0 for all steps).
  virtual void mprocShowPreview(int lStep);
  virtual void mprocInsertPicture();
  virtual void mprocInsertDefaultText();
  // The window's object, for the object link dialogs.
  virtual QObject* mofuncGetObject();
  // The colour dialog the colour tools ask; null raises 438.
  virtual QColorDialog* mprocCommonDialog();
  // The container of an embedded object.
  virtual QObject* oleDocumentObject();
  virtual void mprocShowSource();
  virtual void mprocShowProperties();
  virtual void mprocShowFields();

 protected:
  ~EditorHost() = default;

 private:
  [[noreturn]] void notOffered(const char* member);
};

// The window that opened an editing window, as "Save and new" asks it for the next object.
class EditorOwner {
 public:
  virtual void mprocAddObject() = 0;

 protected:
  ~EditorOwner() = default;
};

}  // namespace editors
