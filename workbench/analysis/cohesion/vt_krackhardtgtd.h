#pragma once
// Network > Cohesion > Krackhardt GTD: how far a directed network resembles
// an outtree, by connectedness, hierarchy, efficiency and
// least-upper-boundedness.
#include <cstdint>
#include <memory>
#include <string>

namespace vt {

struct cohesiongraph;

extern const char* const gtdmeasurenames[4];  // the result's rows
extern const char* const gtdmeasureitems[4];  // the check list's items

// The four measures (1E38 where undefined) of a network without self-ties:
// connectedness = share of unordered pairs in one weak component (missing on
// one node); hierarchy = 1 - (pairs reaching each other) / (pairs with a
// path either way); efficiency = 1 - sum (e - (k - 1)) / sum (k(k-1)/2 -
// (k - 1)) over the weak components of k nodes and e edges; LUB = 1 -
// (pairs of a component without a common ancestor, a node being its own) /
// sum (k - 1)(k - 2)/2. Reachability as one bit row per node, one search
// each: O(n (n + m)) time, n^2 bits.
struct gtdmeasures {
  double value[4] = {};
};
gtdmeasures krackhardtgtd(const cohesiongraph& g);

struct gtdsettings {
  std::string inputfn, outputfn = "GTD";
  bool measure[4] = {true, true, true, true};
};

// Log, load, compute, save; no window. True when the result was saved.
bool runkrackgtd(const gtdsettings& s);

}  // namespace vt
