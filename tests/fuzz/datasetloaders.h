#pragma once
// Every loader through which a command reads a dataset, both generations,
// chosen by a variant number (any value; it is taken modulo the count).
#include <cstdint>
#include <string>

namespace vt::fuzz {

constexpr int datasetloadercount = 21;
// Loads the dataset name with loader variant % datasetloadercount. secondonly
// keeps to the second generation (the only one that reads the single file).
void loaddataset(std::uint8_t variant, const std::string& name, bool secondonly);

}  // namespace vt::fuzz
