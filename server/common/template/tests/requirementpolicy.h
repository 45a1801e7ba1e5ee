// A policy of the reference-data kind (the requirements server) on which the template's
// own tests run: the same template serves the user, access and reference-data servers.
#pragma once

#include "server/common/template/collection.h"
#include "server/common/template/entity.h"
#include "server/common/template/folder.h"
#include "server/common/template/globalsearch.h"
#include "server/common/template/shapes.h"

namespace templatetest {

struct RequirementPolicy {
  static const server::EntitySpec& entity() {
    static const server::EntitySpec spec{QStringLiteral("TOVRequirement"),
                                         QStringLiteral("ConnectionString"),
                                         {QStringLiteral("DELETE FROM TOVRequirement WHERE SeqNumber = ?"),
                                          QStringLiteral("DELETE FROM TOVDocumentRequirement WHERE Requirement = ?")},
                                         {},
                                         {}};
    return spec;
  }
  static const server::CollectionSpec& collection() {
    static const server::CollectionSpec spec = server::markedList(
        QStringLiteral("TOVRequirement"), QStringLiteral("TOVRequirementFolder"), {}, QStringLiteral("Description"));
    return spec;
  }
  static const server::FolderSpec& folder() {
    static const server::FolderSpec spec = server::cascadingTree(
        QStringLiteral("TOVRequirementFolder"), QStringLiteral("TOVRequirement"), entity().deleteStatements, true);
    return spec;
  }
  static const server::GlobalSearchSpec& globalSearch() {
    static const server::GlobalSearchSpec spec = server::standardGlobalSearch(
        QStringLiteral("TOVRequirement"), QStringLiteral("TOVRequirementFolder"), QStringLiteral("Description"));
    return spec;
  }
};

// The requirements listed as the users' list is: a name that is no stored query with the folder
// parameter falls back to the query without it, and then to the table or view of that name.
struct FallbackPolicy {
  static const server::CollectionSpec& collection() {
    static const server::CollectionSpec spec = [] {
      server::CollectionSpec s = RequirementPolicy::collection();
      s.view = server::ViewFallback::Full;
      return s;
    }();
    return spec;
  }
};

// A policy whose delete fails half-way: its second statement names no table.
struct BrokenDeletePolicy {
  static const server::EntitySpec& entity() {
    static const server::EntitySpec spec{QStringLiteral("TOVRequirement"),
                                         QStringLiteral("ConnectionString"),
                                         {QStringLiteral("DELETE FROM TOVRequirement WHERE SeqNumber = ?"),
                                          QStringLiteral("DELETE FROM TOVNoSuchTable WHERE Requirement = ?")},
                                         {},
                                         {}};
    return spec;
  }
};

}  // namespace templatetest
