// The registration folders' policy for the server template.
#include "server/TOVSDataAnalysis/policy.h"

namespace TOVSDataAnalysis {

const server::FolderSpec& Policy::folder() {
  static const server::FolderSpec spec = [] {
    server::FolderSpec s;
    s.table = QStringLiteral("TOVDocumentFolder");
    return s;
  }();
  return spec;
}

}  // namespace TOVSDataAnalysis
