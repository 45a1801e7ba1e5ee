// TOVCDocument.Folder: the registration switches, command rules, icon and delete of a folder of
// the document or the registration tree.
#include "client/TOVCDocument/folder.h"

#include "client/TOVCDocument/documents.h"
#include "client/TOVCDocument/folders.h"
#include "platform/com/registry.h"

// Decides what a folder allows and shows from three facts: its type (0 is untyped), whether it is
// a root (parent number 0 or less) and whether it lies below the registration root. The first two
// come from the folder itself; the third may need the server. The commands combine these answers,
// and the icon adds the module and two registration switches.
COM_REGISTER_CLASS("TOVCDocument.Folder", TOVCDocument::Folder);

namespace TOVCDocument {

bool Folder::registrationSwitch(const char* property) {
  if (root()) return false;
  // The name goes through the table because the column can differ: RegistrationEnabled reads the
  // column Enabled. A name not in the table reads false.
  for (const auto& s : FolderPolicy::switches)
    if (qstrcmp(s.property, property) == 0) return com::toBool(bag().value(QString::fromLatin1(s.column)));
  return false;
}

std::uint8_t Folder::FolderType() {
  const QVariant v = bag().value(QStringLiteral("FolderType"));
  return com::isNull(v) ? 0 : static_cast<std::uint8_t>(com::toLong(v));
}

bool Folder::IsInRegistrationFolderRoot() {
  if (typed() && root()) return true;
  return FolderPolicy::ServerFolder().IsInRegistrationFolderRoot(parentFolder(), ConnectionString());
}

bool Folder::NewDocumentFolderEnabled() { return !(IsInRegistrationFolderRoot() && typed() && !root()); }

bool Folder::NewDocumentEnabled() { return !typed() && !IsInRegistrationFolderRoot(); }

bool Folder::SendToHistoricFolderEnabled() { return IsInRegistrationFolderRoot() && !root() && typed(); }

bool Folder::NewRegistrationFolderEnabled() { return IsInRegistrationFolderRoot() && (root() || !typed()); }

bool Folder::NewRegistrationEnabled() { return typed() && IsInRegistrationFolderRoot() && !root(); }

std::int16_t Folder::Image() const {
  // The gets read the bag, which the object builds on first use.
  auto& self = const_cast<Folder&>(*this);
  const std::uint8_t type = self.FolderType();
  if (type == 0) return client::Folder<FolderPolicy>::Image();
  const auto pick = [type](const FolderPolicy::Icons& i) { return type == 1 ? i.registration : i.other; };
  if (ProgramFolder() != FolderPolicy::validModule) return pick(FolderPolicy::iconOutsideValidModule);
  // The root test must come before the switches: they read false on a root, which would give a
  // type 1 root icon 111 instead of 100.
  if (self.root()) return pick(FolderPolicy::iconRoot);
  if (!self.RegistrationEnabled()) return pick(FolderPolicy::iconDisabled);
  return pick(self.ShowInViewer() ? FolderPolicy::iconShown : FolderPolicy::iconHidden);
}

void Folder::Delete() {
  if (SeqNumber() == 0) return;
  if (root()) client::raiseOwn(values(), FolderPolicy::rootDeleteCode);
  remove();
}

QObject* Folder::Relationships(std::int16_t iProgramFolder) {
  auto r = client::relationshipsOf(*this, iProgramFolder);
  // The folder becomes the list's QObject parent, so it deletes the list with itself.
  r->setParent(this);
  return r.release();
}

}  // namespace TOVCDocument
