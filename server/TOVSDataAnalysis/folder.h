// TOVSDataAnalysis.Folder: what a registration folder holds now: its valid form and data
// structure, the versions of its data structure past draft, and its row.
#pragma once

#include <QObject>
#include <cstdint>

#include "server/TOVSDataAnalysis/policy.h"

namespace TOVSDataAnalysis {

class Folder : public QObject, public server::Folder<Policy> {
  Q_OBJECT
 public:
  Folder() = default;
  // The SeqNumber of the folder's valid form (data structure), 0 when it has none.
  std::int32_t GetForm(QObject* o);
  std::int32_t GetDataStructure(QObject* o);
  ado::Recordset GetAllButDraftRegistrations(QObject* o);
  ado::Recordset GetValidRegistrations(QObject* o);

 private:
  // The registration folder is read here only; the document server keeps it.
  using server::Folder<Policy>::FolderPath;
  using server::Folder<Policy>::Save;
  using server::Folder<Policy>::Delete;
};

}  // namespace TOVSDataAnalysis
