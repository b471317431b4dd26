#pragma once
// Network > Cohesion > Reachability: for every ordered pair of every matrix
// of a square dataset, whether a path leads from row to column (adjacency),
// or the value of the best path (strongest, cheapest, most probable).
#include <cstdint>
#include <string>

namespace vt {

class smatrix;

struct reachabilitysettings {
  std::string inputfn;
  std::string outputfn = "Reachability";
  std::int32_t type = 1;  // 1 adjacency, 2 strengths, 3 costs, 4 probabilities; 0 none matched
};
reachabilitysettings& reachabilityoptions();

// The words of the types, and the type a typed text names (0 for none).
const char* reachabilitytypeword(std::int32_t type);
std::int32_t reachabilitytypeof(const std::string& text);

// One matrix in place by the type's algebra. Adjacency: off the diagonal a
// positive cell becomes 1 and a negative one 0, then the transitive closure
// over intermediates i (outer), j, k all different, a missing cell counting
// as a tie; the diagonal is kept. Strengths (max of min) and probabilities
// (max of product) treat a missing cell as no tie: it takes part as 0, and
// one that no path reaches stays missing. Costs (min of sum) keep missing
// cells as absent ties: a sum through one stays missing.
void reachabilitytransform(smatrix& x, std::int32_t type);

// Dialog and runs until a run ends or Cancel.
void runreachability();

}  // namespace vt
