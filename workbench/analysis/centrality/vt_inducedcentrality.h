#pragma once
// Network > Centrality and Power > Induced centrality: how much of several
// network-wide quantities each node accounts for, found by recomputing them
// with the node isolated.
#include <cstdint>
#include <string>

namespace vt {

class tadjlist;

struct inducedcentralitysettings {
  std::string inputfn;
  std::string outputfn;
  std::string kvalue = "3";
};

// The whole-network quantities of g, with node v (0: none) left out of the
// pair sums. Distances are breadth-first with n for an unreachable pair.
struct inducedrecord {
  std::int64_t reach = 0;         // ordered pairs within k links
  std::int64_t sumdist = 0;       // sum of distances over ordered pairs
  std::int64_t unreachable = 0;   // unreachable ordered pairs, v's included
  double suminvdist = 0;          // sum of 1 / distance
  std::int64_t sumrevdist = 0;    // sum of n - distance
  double overlap = 0;             // common out- plus common in-neighbours over unordered pairs
  double transitivity = 0;        // transitive triples / two-paths
  std::int64_t transtriples = 0;  // ordered triples k -> l -> m with k -> m
  double sumbetween = 0;          // node betweenness, v left out
  double sumedgebetween = 0;      // arc betweenness over pairs without v
};

// Cost: all-pairs searches and an edge-betweenness run, O(n (n + m)), plus the
// triple scan over the lists, O(sum of in-degree x out-degree). A lack of
// work space throws eallocerror; a stop asked during the edge betweenness
// (on a thread that does no block's work) throws sys::stoprequested.
inducedrecord inducedcentralityrecord(const tadjlist& g, std::int32_t v, std::int32_t k);

// Log, load, compute, save, show the log. True when the result was saved.
bool runinducedcentrality(const inducedcentralitysettings& s);

}  // namespace vt
