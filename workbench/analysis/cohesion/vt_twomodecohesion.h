#pragma once
// Network > 2-Mode networks > 2-mode Cohesion: seven cohesion measures of
// each matrix of an incidence dataset, rows and columns taken as the two node
// sets of a bipartite graph.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class tmat;

extern const char* const twomodemeasurenames[7];

// The measures of the leading nr x nc cells of x, a cell above 0 (and below
// the missing marker) being a tie: density; average distance, radius (the
// smallest positive eccentricity, n = nr + nc when none), diameter and
// fragmentation over the bipartite graph, by one search per node; the share
// of paths row-col-row-col closed by their fourth cell, counted from the
// rows' co-occurrences; the sum of distances of the complete bipartite graph
// over the actual one. 1E38 where undefined. O(n (n + m)) time.
struct twomodemeasures {
  double value[7] = {};
};
twomodemeasures twomodecohesion(const tmat& x);

struct twomodesettings {
  std::string ifn, ofn;
};
// Log, load, compute, print and save; no window. True when saved.
bool runtwomodecohesion(const twomodesettings& s);

}  // namespace vt
