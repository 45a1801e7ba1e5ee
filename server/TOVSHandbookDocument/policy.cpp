// The handbook documents module's policy for the server template.
#include "server/TOVSHandbookDocument/policy.h"

#include "server/TOVSHandbookDocument/links.h"

namespace TOVSHandbookDocument {

const server::FolderSpec& Policy::folder() {
  static const server::FolderSpec spec = links::handbookTree();
  return spec;
}

}  // namespace TOVSHandbookDocument
