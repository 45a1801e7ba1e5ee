// The program modules (the numbers that rights rows, views and folder deletes name) and the
// folder table of each, in one table that every server reads.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace server::module {

inline constexpr std::int32_t Users = 2;
inline constexpr std::int32_t DraftDocuments = 17;
inline constexpr std::int32_t ApprovedDocuments = 19;
inline constexpr std::int32_t HistoricDocuments = 20;
inline constexpr std::int32_t ValidDocuments = 21;
inline constexpr std::int32_t Rights = 26;
// The four document modules, which share the document folder tree and its rights rows.
inline constexpr std::int32_t DocumentModules[] = {DraftDocuments, ApprovedDocuments, HistoricDocuments,
                                                   ValidDocuments};

struct Module {
  std::int32_t number;
  const char* folderTable;  // in the data database; null for a module without a folder tree there
  bool administratorsOnly;  // rights, the settings programs and databases
};

// Every module that has a folder tree in the data database or is for administrators only.
const std::vector<Module>& all();

// The folder table of a module; none for a module whose folders live elsewhere (the catalogue)
// or that has none.
std::optional<QString> folderTable(std::int32_t number);
bool isAdministratorsOnly(std::int32_t number);

}  // namespace server::module
