// TOVSHandbookDocument.Folder.
#include "server/TOVSHandbookDocument/folder.h"

#include "platform/com/registry.h"
#include "server/TOVSHandbookDocument/links.h"

namespace TOVSHandbookDocument {

// Registers the handbook folder class and hands its emptying to the links code, which does the
// removal in one transaction.
COM_REGISTER_CLASS("TOVSHandbookDocument.Folder", Folder);

void HandbookEmptying::EmptyFolder(QObject* o, const QString& sConnectionString) {
  links::emptyHandbook(o, sConnectionString);
}

}  // namespace TOVSHandbookDocument
