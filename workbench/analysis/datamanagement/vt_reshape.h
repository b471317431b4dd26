#pragma once
// Data > Reshape matrix: the cells of a dataset, in their stored order
// (matrix by matrix, row by row), given new rows, columns and matrices.
#include <cstdint>
#include <string>

namespace vt {

// The dialog's last answers, kept for the program run.
struct reshapesettings {
  std::string inputfn;
  std::string outputfn = "Reshaped";
  std::int32_t rows = 1, cols = 1, mats = 1;
};
reshapesettings& reshapecommandsettings();

// One run on the settings; true when the output was saved. Sizes
// that need more cells than the dataset stores are refused before
// anything is written.
bool reshapedataset(const reshapesettings& s);
// Dialog and run until Cancel or a run that succeeded; the input.
std::string runreshape(const std::string& name);

}  // namespace vt
