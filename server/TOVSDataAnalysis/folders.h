// TOVSDataAnalysis.Folders: the registration folder tree: its root, and the folders below one.
#pragma once

#include <QObject>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSDataAnalysis {

class Folders : public QObject {
  Q_OBJECT
 public:
  Folders() = default;
  // The folders below lFolder, by name. For 0, lFolder becomes the registration root (the
  // caller reads it back); without a root the list is empty.
  ado::Recordset View(std::int32_t& lFolder, const QString& sConnectionString);
  // The registration folder directly below lFolder with the lowest SeqNumber, 0 when none.
  std::int32_t GetFolder(std::int32_t lFolder, const QString& sConnectionString);
};

}  // namespace TOVSDataAnalysis
