// TOVSHandbookDocument.Folders: the subfolders of a handbook folder, by name.
#pragma once

#include <QObject>

#include "server/TOVSHandbookDocument/policy.h"

namespace TOVSHandbookDocument {

class Folders : public QObject, public server::Folders<Policy> {
  Q_OBJECT
 public:
  Folders() = default;
};

}  // namespace TOVSHandbookDocument
