// TOVSDatabase.Folder: one folder of the catalogue; its delete removes the databases in it from
// the catalogue and then their data folders (their server databases stay on the server).
#pragma once

#include <QObject>
#include <QString>

#include "server/TOVSDatabase/policy.h"

namespace TOVSDatabase {

class Folder : public QObject, public server::Folder<Policy> {
  Q_OBJECT
 public:
  Folder() = default;

  // Refused before anything changes with 1007 (subfolders), and 1030, 1031 or 1002 when a
  // database in it may not be deleted (see Database::Delete). The data folders go after the
  // commit; a failure there reaches the caller.
  void Delete(QObject* o, const QString& sDataPath);

 private:
  using server::Folder<Policy>::Delete;
  using server::Folder<Policy>::FolderPath;  // not a member of the catalogue's folder
};

}  // namespace TOVSDatabase
