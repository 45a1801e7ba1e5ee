// TOVSDatabase.Folders: the subfolders of a catalogue folder, by name.
#pragma once

#include <QObject>

#include "server/TOVSDatabase/policy.h"

namespace TOVSDatabase {

class Folders : public QObject, public server::Folders<Policy> {
  Q_OBJECT
 public:
  Folders() = default;
};

}  // namespace TOVSDatabase
