// TOVSHandbookDocument.Folder: one handbook of the tree; emptied of its documents and readers,
// or deleted with its copies, readers and document links.
#pragma once

#include <QObject>

#include "server/TOVSHandbookDocument/policy.h"

namespace TOVSHandbookDocument {

// Folder.EmptyFolder of both handbook servers: logs operation 40; subfolders, copies and rights
// stay.
struct HandbookEmptying {
  void EmptyFolder(QObject* o, const QString& sConnectionString);
};

class Folder : public QObject, public server::Folder<Policy>, public HandbookEmptying {
  Q_OBJECT
 public:
  Folder() = default;

 private:
  using server::Folder<Policy>::FolderPath;  // not a member of the handbook folder
};

}  // namespace TOVSHandbookDocument
