// Loading the program model from the system tables, finding programs in it, and storing one
// user setting.
#pragma once

#include <cstdint>
#include <memory>

#include "Source/Main/core/program.h"

namespace GPROC {

// Builds TOV::logOn().ProgramGroups anew from the visible groups and loads the programs of each.
void gprocLoadProgramGroups();
// The first program of that type or module number, groups and programs in index order.
std::shared_ptr<TOV::Program> gfuncFindProgramByType(std::uint8_t type);
std::shared_ptr<TOV::Program> gfuncFindProgramById(std::uint8_t programId);
// Stores one of the user's settings: 2 ShowTipOfTheDay, 3 ShowStartPage, 4 the activity period,
// 5 FavoritesExpanded; another kind stores the loaded settings unchanged. The running program
// works with the new value from now on (userSettings()).
void gprocSaveUserSettings(std::int16_t kind, const QVariant& value);

}  // namespace GPROC

namespace TOV {
// Loads the visible programs of one group.
void gprocLoadPrograms(ProgramGroup& group);
}  // namespace TOV
