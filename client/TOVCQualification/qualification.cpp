// The qualifications module's ProgIDs and its two reference lists, one server member for both.
#include "client/TOVCQualification/qualification.h"

#include "platform/com/registry.h"

// The quoted ProgID is what callers by name create the class with, so it must stay as it is even
// when the C++ class is renamed.
COM_REGISTER_CLASS("TOVCQualification.Application", TOVCQualification::Application);
COM_REGISTER_CLASS("TOVCQualification.Qualification", TOVCQualification::Qualification);
COM_REGISTER_CLASS("TOVCQualification.Qualifications", TOVCQualification::Qualifications);
COM_REGISTER_CLASS("TOVCQualification.Folder", TOVCQualification::Folder);
COM_REGISTER_CLASS("TOVCQualification.Folders", TOVCQualification::Folders);

namespace TOVCQualification {

ado::Recordset Policy::references(client::Link which, std::int32_t n, const QString& cs, const QString& sort) {
  TOVSQualification::Qualification server;
  // Anything but Link::Users selects Roles: Link::Other from QualificationRoleReferences gets
  // there, and so would a value added to the enum later.
  const auto list =
      which == client::Link::Users ? TOVSQualification::References::Users : TOVSQualification::References::Roles;
  return server.QualificationReferences(n, list, cs, sort);
}

}  // namespace TOVCQualification
