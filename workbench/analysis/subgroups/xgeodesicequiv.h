#pragma once
// Geodesic equivalence (a published handler without a menu item): each node
// described by how many nodes lie at each path length from it (and to it,
// for directed relations), compared by Euclidean distance and clustered.
#include <cstdint>
#include <string>

namespace vt {

class smatrix;
class simatrix;

struct geodesicequivsettings {
  std::string inputfn;
  std::int32_t type = 1;  // 1 adjacency, 2 strengths, 3 costs, 4 probabilities, 0 unknown
  std::string outputfn = "GeodesicEquivalence";
  std::string partfn = "GeodesicEquivalencePart";
};
geodesicequivsettings& geodesicequivoptions();

// d := the number of ties on the optimal path between every pair of x's
// nodes (n when none, 0 on the diagonal): geodesics over the positive cells
// for type 1, else the strongest (2), cheapest (3) or most probable (4)
// path. d is sized here. False when the lengths cannot be had.
bool pathlengthsbytype(const smatrix& x, std::int32_t type, simatrix& d);

bool geodesicequivpass(const geodesicequivsettings& s);
void rungeodesicequivalence(std::string& name);

}  // namespace vt
