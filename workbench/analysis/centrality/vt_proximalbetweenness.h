#pragma once
// Network > Centrality and Power > Proximal Betweenness: each node's share
// of the shortest paths on which it is the last intermediary before the
// path's end, optionally plus its out-degree.
#include <string>

namespace vt {

struct proximalbetweennesssettings {
  std::string inputfn;
  std::string outputfn;
  bool outdegree = true;
};

// Log, load, compute, save, show the log. True when the result was saved.
bool runproximalbetweenness(const proximalbetweennesssettings& s);

}  // namespace vt
