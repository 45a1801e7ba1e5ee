// The copy of a document row's child rows to a new row of the same document: approvers (reset),
// references, requirements, word-list words, optionally actions, and by mode the workflow steps
// of a registration form or the fields of a registration data structure.
#pragma once

#include <cstdint>

#include "platform/ado/connection.h"

namespace TOVSDocument {

enum class CopyMode : int {
  Plain = 0,          // new versions and issues
  Form = 1,           // a registration form: also its workflow steps with their users and groups
  DataStructure = 2,  // a registration data structure: also its registration fields
};

// Runs every statement on `c`, so the copy joins the caller's transaction; any failure reaches
// the caller, whose transaction then rolls the whole copy back.
void mprocCopyChildRows(std::int32_t source, std::int32_t target, const ado::Connection& c, CopyMode mode,
                        bool transferActions);

}  // namespace TOVSDocument
