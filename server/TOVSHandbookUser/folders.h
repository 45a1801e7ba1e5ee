// TOVSHandbookUser.Folders: the subfolders of a handbook folder, by name.
#pragma once

#include <QObject>

#include "server/TOVSHandbookDocument/policy.h"

namespace TOVSHandbookUser {

class Folders : public QObject, public server::Folders<TOVSHandbookDocument::Policy> {
  Q_OBJECT
 public:
  Folders() = default;
};

}  // namespace TOVSHandbookUser
