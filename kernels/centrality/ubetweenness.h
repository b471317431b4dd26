#pragma once
// Betweenness kernels: shortest paths counted from every node by breadth-first
// search and the dependencies of each source accumulated back along them
// ("A faster algorithm for betweenness centrality", Journal of Mathematical
// Sociology 25, 2001). Time
// n x (n + arcs), memory in proportion to nodes + arcs.
//
// Per source s: a breadth-first search counts sigma(w), the shortest paths
// from s to w, and records the predecessors of each w on them in the order
// found; then, in reverse order of discovery, every predecessor v of w takes
// the share sigma(v) / sigma(w) x (1 + delta(w)) into its dependency
// delta(v), and w != s adds delta(w) to its betweenness. Sources run 1..n.
//
// Results are raw sums over ordered source-target pairs: on symmetric data
// every unordered pair counts twice, and only the node tables halve.
// Neighbour lists name out-arcs (row v lists the arcs leaving v); entries
// outside 1..n are passed over. Geodesic counts are doubles: they never wrap
// and are exact up to 2^53. The routines over second-generation lists take
// tadjlist, so its compact and dataset-bound kinds serve as well; none is
// limited to 32767 nodes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class simatrix;
class smatrix;
class tadjlist;
class tnodelist;
class tdvec;
class timat;
class tmat;
class tsmat;
class tsmat3;
class tsvec;
class tvec;
namespace sys {
class progressmonitor;
}

// bet (n + 1 entries, bet[i] for node i) := node betweenness. False when the
// command's monitor asked to stop (the sums are then partial).
bool nodebetweennesskernel(const int2way& lists, std::vector<double>& bet, std::int32_t n);
// As nodebetweennesskernel in extended precision, and e (n x n, sized when
// smaller, zero-filled first) := arc betweenness: e(v, w) sums the shares
// carried by the arc v -> w. False when e cannot be sized (nothing
// computed) or after a stop.
bool edgebetweennesskernel(const int2way& lists, smatrix& e, std::vector<double>& bet, std::int32_t n);
// The same on the lists of g with double sums, each cell rounded to single
// precision once, at the end. e and bet are sized to n when smaller. False
// as above.
bool edgebetweennessmatrix(const tadjlist& g, tsmat& e, tdvec& bet);

struct packedarcs;
// arcsum (one entry per arc of g) := the shares every source's shortest
// paths carry over the arc, summed in double without rounding. False when
// the command's monitor asked to stop.
bool arcbetweenness(const packedarcs& g, std::vector<double>& arcsum);

// The node table of m's ties (cells above 0), n x 2: column 1 the raw
// betweenness, halved when m is symmetric; column 2 100 x raw / ((n - 1)(n -
// 2)), not halved, or 1E38 for fewer than 3 nodes. True when computed; false
// when the work space cannot be had (nothing computed) or after a stop.
bool nodebetweenness(const simatrix& m, smatrix& table);
// The node table and e := arc betweenness (extended-precision kernel).
bool edgebetweenness(const simatrix& m, smatrix& e, smatrix& table);
// The node table and e through edgebetweennessmatrix.
bool edgebetweennesstables(const simatrix& m, smatrix& e, smatrix& table);

// Proximal target betweenness: result(v) := sum over the pairs (s, t) with
// d(s, t) >= 2 of the share sigma(s, v) / sigma(s, t) of their shortest
// paths on which v is the last intermediary (v one step before t). A path of
// length 1 credits nobody. On undirected data it equals the proximal source
// betweenness (the first intermediary after s), pair by mirrored pair.
// Cost O(n m) time, O(n + m) memory. Sized to n when it has no storage. True when it completed; false when the work
// space cannot be had or after a stop (result then as it was).
bool proximalbetweenness(tsvec& result, const tadjlist& g);
// bet := betweenness; far(s) := sum of dist(s, t) over t != s, an
// unreachable t counting `unreached`; rcl(s) := sum of 1 / dist(s, t) over
// the reachable t != s. The bar (may be null) runs 0..n in steps of 500.
// True when it completed; false when the work space cannot be had or after a
// stop (bet then zero).
bool betweennessanddistancesums(const tadjlist& g, tsvec& bet, tsvec& far, tvec& rcl, sys::progressmonitor* bar,
                                float unreached);

// All-pairs geodesic distances and geodesic counts, row-major n x n:
// entry (i - 1) * n + (j - 1) for the pair (i, j).
struct geodesictable {
  std::int32_t n = 0;
  std::vector<std::int32_t> dist;  // -1 when j cannot be reached from i; 0 on the diagonal
  std::vector<double> count;       // 0 when unreachable; 1 on the diagonal
  std::int32_t distance(std::int32_t i, std::int32_t j) const {
    return dist[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)];
  }
  double geodesics(std::int32_t i, std::int32_t j) const {
    return count[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)];
  }
};
// False when the n x n table cannot be had or after a stop.
bool geodesiccounts(const tadjlist& g, geodesictable& t);
// dist(i, j) and count(i, j) through the matrices' cell setters (both at
// least n x n). A timat keeps counts up to 2147483646 and marks a larger one
// as missing (2147483647); a real-valued matrix takes any count.
void geodesiccounts(const tadjlist& g, timat& dist, tmat& count);

// The cube's largest size in bytes; a cube of n nodes needs n^3 x 4.
extern std::int64_t geodesiccubelimit;
// cube (n x n x n, zero-filled) := cube(i, j, k) the share of the geodesics
// from j to k that pass through i, for i, j, k all different and dist(j, k)
// > 1; every other cell 0. Rows and levels take g's row labels, columns its
// column labels. A cube past geodesiccubelimit (or past the 64-bit range) is
// refused before anything is allocated, with the reason in *refusal (when
// given) for the caller to show; false then, and when an allocation fails.
bool geodesiccube(const tadjlist& g, tsmat3& cube, std::string* refusal = nullptr);

// ---- node lists ----------------------------------------------------------
// One score per node into a single-precision vector (sized to the node
// count, entries 1..n); row i of the list names the arcs from i. Each source
// is accumulated in extended precision and stored as a single.

// Betweenness of every node (shortest paths from every source by
// breadth-first search, dependencies accumulated back along them). The
// undirected flag halves every score; normalise divides by (n - 1)(n - 2)
// (by half that when undirected) when it is positive. The bar (may be null)
// runs 0..n in steps of 100 and is set back to 0 at the end. False, with
// nothing computed, when the work space cannot be had or after a stop.
bool betweennessall(tsvec& result, const tnodelist& g, bool undirected, bool normalise, sys::progressmonitor* bar);
// Method 0 as betweennessall; 1: each shortest path from s to w counts
// beta^(d(s, w) - 1) in place of 1; 2: only geodesics of at most k arcs
// count. True when it completed, as betweennessall.
bool distweightedbetweenness(tsvec& result, const tnodelist& g, std::int32_t method, std::int32_t k, double beta,
                             bool undirected, bool normalise, sys::progressmonitor* bar);
// Each path from s to w counts a(s) x a(w) (its square root when product is
// 1 and the product is positive) in place of 1. True when it completed.
bool attribweightedbetweenness(tsvec& result, const tnodelist& g, const tsvec& a, std::int32_t product, bool undirected,
                               bool normalise, sys::progressmonitor* bar);

}  // namespace vt
