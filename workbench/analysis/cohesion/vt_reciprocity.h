#pragma once
// Network > Cohesion > Reciprocity: how far the ties of a directed network
// are returned, for the whole network or every pair of groups of a node
// partition (dyad-based, arc-based or hybrid), and for every node as six
// proportions of its symmetric and non-symmetric ties.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernels/cohesion/ucohesiongraph.h"

namespace vt {

class tmat;

// The ties of a matrix, real or integer: x(i, j) > 0 and not missing
// (missing cells are no ties; 0.4 is a tie). Off-diagonal arcs with their
// values, each node's out- and in-lists ascending; the loops apart.
struct reciprocitygraph : valuedties {
  std::vector<double> loops;  // x(i, i) when it is a tie, else 0; entry 0 unused
};
reciprocitygraph reciprocitygraphof(const tmat& x);

enum class reciprocitymethod { dyad, arc, hybrid };
extern const char* const reciprocitymethods[3];

// The k_r x k_c group table, row-major (entry (a - 1) k_c + (b - 1) for
// groups a, b); g and h give the row and column group (1..k) of every node
// (entry 0 unused). A pair of groups without anything to count holds 0.
// The dyad method uses g on both sides.
std::vector<double> groupreciprocity(const reciprocitygraph& x, const std::vector<std::int32_t>& g,
                                     const std::vector<std::int32_t>& h, std::int32_t kr, std::int32_t kc,
                                     reciprocitymethod method);

// The six node proportions, n rows of 6 row-major, 1E38 where a condition
// fails (an isolate's whole row). A dyad is non-symmetric when its two values
// differ; with diagonal a loop is a symmetric contact with an out- and an
// in-tie.
std::vector<double> nodereciprocity(const reciprocitygraph& x, bool diagonal, bool arcmodel);

struct reciprocitysettings {
  std::string inputfn, rowp, colp;
  std::int32_t method = 2;  // dyad, arc, hybrid
  bool diagonal = false;
  std::string sfn = "NodeReciprocity", outputfn = "GroupReciprocity";
};

// Log, load, compute, save; no window. True when the group table was saved.
bool runreciprocity(const reciprocitysettings& s);

}  // namespace vt
