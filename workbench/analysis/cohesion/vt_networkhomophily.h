#pragma once
// Network > Cohesion > Homophily: for every relation how far ties fall within
// rather than between the groups of a node partition, by the E-I index and
// the correlation of "same group" with the tie, with the table of ties (or
// tie strengths) within and between groups.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vectors/utivec.h"

namespace vt {

class tmat;

// One relation: group[i] is node i's group 1..k, 0 outside the valid groups
// (entry 0 unused; columns of a non-square network use the same vector). A
// cell counts when both ends are in valid groups, off the diagonal unless
// diagonal. The cells are read as stored; missing cells count as non-ties
// (value 0). Valued: E-I over the value sums and the Pearson correlation of
// the same-group indicator with the value; binary (a cell above 0 is a tie,
// 0.4 among them): E-I over the counts and
// the point-biserial correlation, 0 when undefined. E-I is missing when no
// counted cell holds a tie. table (k x k, row-major) gets the sums or counts.
struct homophilyscores {
  double ei = 0, corr = 0;
};
homophilyscores homophilymeasures(const tmat& x, const std::vector<std::int32_t>& group, std::int32_t k, bool valued,
                                  bool diagonal, std::vector<double>& table);

struct homophilysettings {
  std::string inputfn, rowfn, homfn;
  bool diagonal = false, valued = true;
};

}  // namespace vt
