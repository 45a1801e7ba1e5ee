// What a fuzz target gives the driver besides its LLVMFuzzerTestOneInput: inputs to start
// from and words of its format to splice in. Both optional.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

std::vector<std::string> seeds() __attribute__((weak));
std::vector<std::string> dictionary() __attribute__((weak));

}  // namespace fuzz
