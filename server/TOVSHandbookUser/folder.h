// TOVSHandbookUser.Folder: one handbook, emptied or deleted as the handbook documents server
// does it.
#pragma once

#include <QObject>

#include "server/TOVSHandbookDocument/folder.h"

namespace TOVSHandbookUser {

class Folder : public QObject,
               public server::Folder<TOVSHandbookDocument::Policy>,
               public TOVSHandbookDocument::HandbookEmptying {
  Q_OBJECT
 public:
  Folder() = default;

 private:
  using server::Folder<TOVSHandbookDocument::Policy>::FolderPath;
};

}  // namespace TOVSHandbookUser
