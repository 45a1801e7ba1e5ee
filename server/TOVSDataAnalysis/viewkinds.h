// The statements of the registration view kinds (iRegistrationView), which the web viewer, the
// registration client and this server share, built from checked names and bound values.
#pragma once

#include <QString>
#include <cstdint>

#include <vector>

#include "platform/ado/connection.h"
#include "server/TOVSDataAnalysis/searchcondition.h"
#include "server/common/query.h"

namespace TOVSDataAnalysis::viewkinds {

// The view kinds of the table.
enum Kind : std::int16_t {
  All = 0,
  Mine = 2,
  MyDrafts = 3,
  AwaitingMe = 4,
  ApprovedByMe = 5,
  RejectedByMe = 6,
  ReturnedToMe = 7,
  Dynamic = 53,
  Closed = 99,
  Query = 100,
};

struct Request {
  QString table;  // the registration table as the caller names it (bracketed or not)
  std::int16_t kind = All;
  QString sort;   // keys of the table's columns, each optionally followed by ASC or DESC
  std::int32_t user = 0;
  QString steps;  // kind 4: the steps, "2,3"
  bool showAll = false;
  SearchCondition condition;  // narrows every kind
};

// The keys of a sort text ("Note DESC, [JXStep]"): each a column of the table, bare or in
// brackets, optionally followed by ASC or DESC; 1002 saying what for anything else.
std::vector<server::SortKey> sortKeys(const ado::Connection& c, const QString& table, const QString& sort);

// The statement of the kinds other than 100, and its values. A kind not in the table, kind 4 without a step, a step that is
// no whole number (13) and a sort key that is not a column of the table, or of another form,
// are refused (1002 saying what) before anything runs.
struct Statement {
  QString sql;
  ado::Params params;
};
Statement statementOf(const ado::Connection& c, const Request& r);

}  // namespace TOVSDataAnalysis::viewkinds
