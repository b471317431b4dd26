#pragma once
// Node-level tests of a numeric node attribute Y across the categories of a
// nominal attribute X (codes 1..k): the one-way sums behind the analysis of
// variance and the two-group difference of means, and their permutation
// test, which moves the Y values over the cases while every case keeps its
// group.
//
// A Y of 1E37 or above is missing: it takes no part in the sums, and under
// a permutation the case that receives it is left out of that permutation's
// sums. A group with no valid value adds nothing to Q.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class dslvector;
class randomgenerator;

// The sums of one arrangement over groups 1..k (index 0 unused).
struct groupsums {
  std::vector<double> sum;          // S(g)
  std::vector<std::int64_t> count;  // n(g), valid values only
  double total = 0;                 // T
  double ssq = 0;                   // sum of the squared values
  std::int64_t valid = 0;           // M
  double q = 0;                     // sum over the groups with n(g) > 0 of S(g)^2 / n(g)
};

// Case c (1-based) in group group[c - 1] takes the value y[perm[c] - 1]
// (y[c - 1] without perm). Group codes outside 1..k are left out. O(N + k).
void groupsumsof(groupsums& out, const std::vector<std::int32_t>& group, std::int32_t k, const std::vector<double>& y,
                 const dslvector* perm);

// The counts of a permutation test, a value within rounding of the observed
// one counting as equal (kernels/stats/permutationties.h). The observed
// arrangement counts once: every p-value is (count + 1) / (counter + 1).
struct nodalpermutationcounts {
  std::int64_t counter = 1;    // 1 + the permutations drawn
  std::int64_t qlarge = 0;     // permuted Q >= observed Q
  std::int64_t sum1large = 0;  // permuted S(1) >= observed S(1)
  std::int64_t sum1small = 0;  // permuted S(1) <= observed S(1)
  bool stopped = false;
  double p(std::int64_t count) const { return static_cast<double>(count + 1) / static_cast<double>(counter + 1); }
};

// permutations - 1 arrangements, each a further Fisher-Yates pass of the
// case order through rng (permutewithrng), compared with the observed
// arrangement's sums (y as given), about the mean of the valid values. Reports to sys::progress() under message with
// maximum permutations, asking for a stop before each one; a stop ends the loop with the counts so far. O(permutations
// * (N + k)).
nodalpermutationcounts nodalpermutationtest(const std::vector<std::int32_t>& group, std::int32_t k,
                                            const std::vector<double>& y, std::int64_t permutations,
                                            randomgenerator& rng, const std::string& message);

}  // namespace vt
