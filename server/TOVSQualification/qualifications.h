// TOVSQualification.Qualifications: the qualifications of one folder through a stored query, and the search of a folder
// or a folder subtree (each row with FolderName, QualUsers and QualRoles).
#pragma once

#include <QObject>

#include "server/TOVSQualification/policy.h"

namespace TOVSQualification {

class Qualifications : public QObject, public server::Collection<Policy> {
  Q_OBJECT
 public:
  Qualifications() = default;

 private:
  // The qualifications' list has no fallbacks: View runs the stored query with its parameter only.
  using server::Collection<Policy>::ViewWithParameter;
  using server::Collection<Policy>::ViewWithoutParameter;
  using server::Collection<Policy>::ViewWithView;
};

}  // namespace TOVSQualification
