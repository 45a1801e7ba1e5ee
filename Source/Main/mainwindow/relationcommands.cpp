// The main window's commands that open the rights editor and the relationship editor on the
// current node or the selected object; the list is refreshed once the editor has closed.
#include <functional>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/program.h"
#include "Source/Main/folders/frmrelations.h"
#include "Source/Main/folders/frmrights.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCRight/Folder.h"
#include "client/common/members/template.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace {

namespace Document = members::TOVCDocument::Document;

// The level from which the relations may be changed.
constexpr int kEditLevel = 3;

// Opens the relationship editor on the object: program, mode and editing set first, the object
// last; a failure (an object that offers no relations) is shown.
void openRelations(frmMain& w, QObject* object, bool enabled, const std::function<void(frmRelations&)>& mode) {
  if (!object) return;
  try {
    frmRelations dialog(&w);
    dialog.mprocSetProgramId(w.moCurrentProgram ? w.moCurrentProgram->ProgramId : 0);
    mode(dialog);
    dialog.mprocEnabled(enabled && w.mbUserPermissions >= kEditLevel);
    dialog.mprocSetObject(object);
    dialog.exec();
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::OkHelp, {}, GFUNC::Error);
  }
}

// A document chooses the relation kinds it offers by these two flags.
void setDocumentModes(QObject* object, bool approvers, bool fields) {
  if (!object || !com::has(object, Document::AddApproversMode)) return;
  com::put(object, Document::AddApproversMode, approvers);
  com::put(object, Document::AddFieldsMode, fields);
}

}  // namespace

void frmMain::mprocPermissions() {
  // Only a user group holds rights: the tool does nothing on the folders of other modules.
  QObject* group = mofuncGetCommandObject();
  if (!group || !com::has(group, members::TOVCRight::Folder::Rights) ||
      com::longOf(com::get(group, members::folder::SeqNumber)) <= 0)
    return;
  frmRights rights(this);
  rights.mprocSetObject(group);
  rights.exec();
}

// The general relations of the selected object, or the fields of a registration document.
// Approvers are edited through their own command: the kinds a document offers here leave them out.
void frmMain::mprocRelationships(bool bRegistrationFields, bool bEnabled) {
  QObject* object = mofuncGetSelectedObject();
  setDocumentModes(object, false, bRegistrationFields);
  openRelations(*this, object, bEnabled, [&](frmRelations& d) { d.mprocAddFields(bRegistrationFields); });
  // Before the list is read again, which replaces its objects.
  setDocumentModes(object, false, false);
  mprocRefresh(true);
}

void frmMain::mprocApprovers() {
  QObject* object = mofuncGetSelectedObject();
  setDocumentModes(object, true, false);
  openRelations(*this, object, true, [](frmRelations& d) { d.mprocAddApprovers(true); });
  setDocumentModes(object, false, false);
  mprocRefresh(true);
}

void frmMain::mprocAddDocument() {
  openRelations(*this, mofuncGetCommandObject(), true, [](frmRelations& d) { d.mprocAddDocuments(true); });
  mprocRefresh(true);
}

void frmMain::mprocAddUser() {
  openRelations(*this, mofuncGetCommandObject(), true, [](frmRelations& d) { d.mprocAddUsers(true); });
  mprocRefresh(true);
}

void frmMain::mprocAddHandbookUsers() {
  openRelations(*this, mofuncGetCommandObject(), true, [](frmRelations& d) { d.mprocAddHandbookUsers(true); });
  mprocRefresh(true);
}
