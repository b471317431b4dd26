#pragma once
// Tools > Scaling/Decomposition > Eigenvectors of nonsymmetric matrix: all
// eigenvalues of a square, possibly nonsymmetric matrix (a directed network)
// with its right and/or left eigenvectors, through the nonsymmetric
// eigen-decomposition of kernels/linalg/unonsymeigen.h. Complex values and
// vectors are saved as two levels, real and imaginary part; each complex
// pair takes one row (its member of positive imaginary part), so one row per
// pair is left 0 at the end. Without complex values every output has one
// level and the eigenvectors are scaled to unit length, mostly non-negative.
#include <cstdint>
#include <string>

namespace vt {

struct asymeigensettings {
  std::string inputfn;
  std::string evalfn;
  std::string rvecfn;
  std::string cvecfn;
  std::int32_t extract = 3;  // 0 eigenvalues only, 1 right, 2 left, 3 all eigenvectors
};

// The run from the settings: log, load, decompose, save. True when the
// outputs were saved. A failed load still shows the log.
bool runasymeigen(const asymeigensettings& s);

}  // namespace vt
