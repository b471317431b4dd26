#pragma once
// Network > Cohesion > Multiple cohesion measures (and its hidden twin):
// eleven network-level cohesion measures for every matrix of a dataset,
// saved as a measures-by-matrices dataset.
#include <cstdint>
#include <memory>
#include <string>

namespace vt {

class tnodelist;

// The row labels of the result, in order.
extern const char* const cohesionmeasurenames[11];

// The measures of one matrix, in the order of the names; 1E38 where a value
// is undefined. On n nodes with k components: Avg Degree the mean list
// length (self-loops included), Density Avg Degree / (n - 1), Component
// Ratio (k - 1) / (n - 1); over the ordered pairs i <> j with a path,
// the mean, population deviation and largest of the distances; Compactness
// the sum of 1/d over all n(n - 1) ordered pairs (0 without a path) divided
// by n(n - 1), Breadth 1 - Compactness; Connectedness the share of ordered
// pairs with a path, Fragmentation 1 - Connectedness. Everything divided by
// n - 1 or n(n - 1) is missing on a single node; without any connected pair
// the distance statistics are missing. One search per node, blocks of nodes
// on every core with whole-number sums, so the answer does not depend on
// the number of threads.
struct cohesionmeasures {
  double value[11] = {};
  std::int32_t components = 0;
};
cohesionmeasures networkcohesion(const tnodelist& g);

struct cohesionsettings {
  std::string inputfn, outputfn;
  bool ignoredirection = false;
};

// Log, load, compute, save; no window. True when the output was saved.
bool runcohesion(const cohesionsettings& s);

}  // namespace vt
