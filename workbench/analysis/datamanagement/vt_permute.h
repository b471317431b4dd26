#pragma once
// Data > Permute: the rows, columns, both or the levels of a dataset written
// in a new order; positions left out of the order are dropped.
#include <cstdint>
#include <string>

namespace vt {

struct permutesettings {
  std::string inputfn, permfn, outputfn;
  std::int32_t applyto = -1;  // 0 rows, 1 columns, 2 rows and columns, 3 levels; -1 none chosen
};

extern const char* const permuteapplyto[4];

// stripext(input) + "-perm".
std::string permuteoutputname(const std::string& input);

// Log, load, save through the order, print the saved dataset. False with
// the form to stay open when nothing was chosen or rows and columns were
// asked of a non-square matrix (after the message), or when the save failed.
bool runpermute(const permutesettings& s);

}  // namespace vt
