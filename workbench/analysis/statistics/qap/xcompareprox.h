#pragma once
// Network > Compare aggregate proximity matrices > Partition and Overlapping
// Groups: the matrices of one dataset (one per respondent or occasion) split
// into two groups, each averaged cell by cell into an aggregate, and the
// correlation and Euclidean distance between the aggregates compared with
// those after the matrices are reassigned to the groups at random.
//
// Partition: group 1 is the first class of a partition of the matrices,
// group 2 all the others; a permutation shuffles the class vector
// (shufflesivector). Overlapping Groups: a boolean indicator (one row per
// matrix, column 1 = group 1, column 2 = group 2), so a matrix may be in
// both or neither; a permutation moves whole rows of flags (randompermutetivec
// on the row order). Cells: the lower triangle (symmetric data) or every
// cell, the diagonal only when asked for (always for rectangular matrices).
// An aggregate cell averages the valid values of its group's matrices (1E38
// when there is none). Proportions (count + 1) / (P + 1); 0 or fewer
// permutations run one.
#include <cstdint>
#include <string>

namespace vt {

// The dialogs' last answers, shared by the two commands.
struct compareproxsettings {
  std::string input;
  std::string output = "agprox";
  std::string partition;  // Partition: the groups as typed ("DATASET COL 1" or a number list)
  std::string indicator;  // Overlapping Groups: the indicator dataset
  bool diagonal = false;
  bool symmetric = false;
  std::int32_t permutations = 2000;
};
compareproxsettings& compareproxsettingsnow();

// One pass each, no window: true when it completed; a refusal shows its box
// and gives false, the log unseen and nothing saved.
bool compareproxpass(compareproxsettings& s, bool overlap);

// The dialogs and the passes.
void runcompareproxpartition();
void runcompareproxoverlap();

}  // namespace vt
