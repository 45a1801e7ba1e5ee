// A small set of rows in a new data database (and the two system databases the queries read),
// the same on every engine, for the tests of the named queries and of upgrades.
#pragma once

#include <QString>

#include "platform/ado/connection.h"

namespace seed {

// Users 2 (jens) and 3 (anna); roles 1-3 and qualifications 1-2, some with users and each other; documents 10-12 (one document: historic, valid, draft), 20 (valid
// in two days), 21 (valid from today), 30 (a registration form) and 31 (a data structure);
// references, actions, comments, words, approvers, read marks, a handbook with readers and
// sign-offs, favourites, a workflow step with a user and a group, news read marks, log entries of
// several ages.
void data(const QString& connectionString);
void appl(const QString& connectionString);

}  // namespace seed
