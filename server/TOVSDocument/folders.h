// TOVSDocument.Folders: the subfolders of a folder and one folder row, as disconnected lists.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSDocument {

class Folders : public QObject {
  Q_OBJECT
 public:
  Folders() = default;

  ado::Recordset View(std::int32_t lFolder, const QString& sConnectionString);
  ado::Recordset FindFolder(std::int32_t lSeqNumber, const QString& sConnectionString);
};

}  // namespace TOVSDocument
