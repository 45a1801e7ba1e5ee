// The registration component's test fixture, both engines: a registration folder with a data
// structure, its ten-row table (two workflows, drafts, a rejected row, a closed dynamic chain,
// approver choices Null, 0, -999, -ann and ann), a Handler column whose field extends JXUser,
// the three standard views of the structure, and the entry object with its views read.
#pragma once

#include <QStringList>
#include <memory>

#include "client/common/testing/clienttest.h"
#include "client/TOVCDataAnalysis/application.h"
#include "client/TOVCDataAnalysis/folder.h"
#include "client/TOVCDataAnalysis/registrations.h"

namespace registrationtest {

class RegistrationTest : public clienttest::ClientTest {
 protected:
  void SetUp() override;

  // The SeqNumbers of the rows from the current one on, in their order.
  static QString seqs(ado::Recordset rs);
  static QString seqsOf(const TOVCDataAnalysis::Registrations& list);
  // The kind that View used, and its rows (not built).
  QString listed(std::int16_t& kind, const QString& steps = {}, bool showAll = false, QString sort = {});
  std::int32_t rows() const;

  static constexpr std::int32_t kDataStructure = 45;
  QString table;
  std::int32_t folder = 0, ann = 0, bob = 0;
  std::int32_t seq[11] = {};  // the rows by their number in the fixture, from 1
  std::unique_ptr<TOVCDataAnalysis::Application> app;
  std::unique_ptr<TOVCDataAnalysis::Registrations> list;
};

}  // namespace registrationtest
