#pragma once
// Network > Regions > Components > Simple graphs: the weak or strong
// components of a square dataset's first matrix, their sizes, each node's
// component, six measures of fragmentation, and three datasets (the
// actor-by-component indicator, the partition and the main-component vector).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

// The dialog's last answers, kept for the whole program run.
struct simplecomponentssettings {
  std::string inputfn;
  std::string setsfn = "Components_Sets";
  std::string partfn = "Components_Partition";
  std::string mainfn = "InMainComp";
  std::string kind = "Weak";  // upper-cased after the first OK; only its first letter counts
  smallint minsize = 3;
};
simplecomponentssettings& simplecomponentsoptions();

// The dialog, then a pass, again after a failed pass, until Cancel or a
// pass that ran to its end; the main-component vector becomes lastoutput.
void runsimplecomponents();

// One pass without a window: log, load, label, save. True when the three
// datasets were saved; false (with the reason in a box) leaves the earlier
// datasets whole and the log closed unseen.
bool simplecomponentspass(const simplecomponentssettings& s);

class smatrix;

// The component of every node of the n x n matrix x (entry 0 unused),
// numbered 1..count by lowest node, over the ties x(i, j) > 0 off the
// diagonal (missing cells are no ties). Weak: a tie either way joins.
// Strong: i and j share a component when each reaches the other; this is
// the partition the max-min path-algebra closure symmetrised by the
// minimum leaves positive, found as strongly connected components.
// Cost: O(n^2) to read the cells, O(n + m) after.
std::vector<std::int32_t> simplecomponentlabels(const smatrix& x, bool strong, std::int32_t& count);
// The same from those ties i -> j, listed once each, of n nodes.
std::vector<std::int32_t> simplecomponentlabels(std::int32_t n,
                                                const std::vector<std::pair<std::int32_t, std::int32_t>>& arcs,
                                                bool strong, std::int32_t& count);
// Whether cell (i, j) of a row is such a tie.
inline bool simplecomponenttie(std::int32_t i, std::int32_t j, float v) {
  return i != j && v > 0 && v < missingthreshold;
}

// The measures of a partition of n nodes into components of the given sizes
// (p_c = s_c / n): ratio (k - 1) / (n - 1); heterogeneity H = 1 - sum p_c^2
// and H / (1 - 1/n); entropy -sum p_c ln p_c and its share of ln n;
// fragmentation 1 - sum s_c (s_c - 1) / (n (n - 1)), the share of ordered
// pairs that cannot reach each other. A ratio whose denominator is 0 (one
// node, or none) is missing (1E38) rather than 0/0.
struct componentmeasures {
  extended ratio = 0, heterogeneity = 0, normalizedheterogeneity = 0, entropy = 0, normalizedentropy = 0,
           fragmentation = 0;
};
componentmeasures measurecomponents(const std::vector<std::int32_t>& sizes, std::int32_t n);

}  // namespace vt
