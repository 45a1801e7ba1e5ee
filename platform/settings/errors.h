// The errors the configuration store raises (com::Error numbers, VB's run-time numbers).
#pragma once

namespace settings {

inline constexpr int kInvalidArgument = 5;        // a name or value that cannot be stored
inline constexpr int kUnknownConfiguration = 53;  // no configuration of that name ("not found")
inline constexpr int kConfigurationExists = 58;   // creating a configuration that exists
inline constexpr int kFileError = 75;             // a settings file that cannot be read or written

}  // namespace settings
