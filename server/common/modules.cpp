// The table of program modules.
#include "server/common/modules.h"

namespace server::module {

const std::vector<Module>& all() {
  // The table is built on the first call and lives until the program ends, so references and
  // pointers into it stay valid as long as nothing changes it.
  static const std::vector<Module> modules{
      {Users, "TOVUserFolder", false},
      {5, "TOVRoleFolder", false},
      {8, "TOVWordlistFolder", false},
      {11, "TOVQualificationFolder", false},
      {14, "TOVRequirementFolder", false},
      {DraftDocuments, "TOVDocumentFolder", false},
      {ApprovedDocuments, "TOVDocumentFolder", false},
      {HistoricDocuments, "TOVDocumentFolder", false},
      {ValidDocuments, "TOVDocumentFolder", false},
      {22, "TOVHandbookFolder", false},
      {25, "TOVHandbookFolder", false},
      {Rights, "TOVUserGroupFolder", true},
      {27, "TOVNewsFolder", false},
      {28, nullptr, true},
      {29, nullptr, true},
      {30, nullptr, true},
      {31, nullptr, true},
      {40, nullptr, true},
      {41, "TOVLogFolder", false},
      {50, "TOVHandbookFolder", false},
      {60, "TOVDocumentFolder", false},
      {70, "TOVFieldFolder", false},
  };
  return modules;
}

namespace {
// Scans the table in order and returns a pointer into it, or null for a number without a row. The
// first match wins, so each number must keep a single row.
const Module* find(std::int32_t number) {
  for (const Module& m : all())
    if (m.number == number) return &m;
  return nullptr;
}
}  // namespace

std::optional<QString> folderTable(std::int32_t number) {
  const Module* m = find(number);
  // Both an unknown number such as 99 and a listed one with a null table such as 28 give none.
  // Without the second test, 28 would return a present but null text.
  if (!m || !m->folderTable) return std::nullopt;
  return QString::fromLatin1(m->folderTable);
}

bool isAdministratorsOnly(std::int32_t number) {
  const Module* m = find(number);
  // A number without a row gives false, the same answer as a listed module open to others.
  return m && m->administratorsOnly;
}

}  // namespace server::module
