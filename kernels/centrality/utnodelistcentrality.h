#pragma once
// Betweenness, degrees and walk counts on node lists (reach and distance
// sums are in reach.h, eigenvectors in eigenvector.h, Bonacich power in
// bonacichpower.h): one score per node into a single-precision vector
// (sized to the node count, entries 1..n). Row i of the list names the arcs
// from i. Betweenness accumulates each source in extended precision and
// stores singles.
//
// Source: U. Brandes, "A faster algorithm for betweenness centrality",
// J. Math. Sociology 25 (2001) 163-177.
// Cost: betweenness O(n m) time, O(n + m) memory per core; walks O(k m).
#include <cstdint>

namespace vt {

class tnodelist;
class tsvec;
namespace sys {
class progressmonitor;
}

// Betweenness of every node (shortest paths from every source by
// breadth-first search, dependencies accumulated back along them). The
// undirected flag halves every score; normalise divides by (n - 1)(n - 2)
// (by half that when undirected) when it is positive. The bar (may be null)
// runs 0..n in steps of 100 and is set back to 0 at the end. False, with
// statuscode 1 and nothing computed, when the work space cannot be had.
bool betweennessall(tsvec& result, const tnodelist& g, bool undirected, bool normalise, sys::progressmonitor* bar);
// Method 0 as betweennessall; 1: each shortest path from s to w counts
// beta^(d(s, w) - 1) in place of 1; 2: only geodesics of at most k arcs
// count. statuscode 0 when it completed.
void distweightedbetweenness(tsvec& result, const tnodelist& g, std::int32_t method, std::int32_t k, double beta,
                             bool undirected, bool normalise, sys::progressmonitor* bar);
// Each path from s to w counts a(s) x a(w) (its square root when product is
// 1 and the product is positive) in place of 1.
void attribweightedbetweenness(tsvec& result, const tnodelist& g, const tsvec& a, std::int32_t product, bool undirected,
                               bool normalise, sys::progressmonitor* bar);

void outdegreevector(tsvec& v, const tnodelist& g);  // list lengths
void indegreevector(tsvec& v, const tnodelist& g);   // times listed

// Walks of k arcs that start (walkcounts) or end (inwalkcounts) at each
// node; k = 0 gives ones.
void walkcounts(tsvec& v, const tnodelist& g, std::int32_t k);
void inwalkcounts(tsvec& v, const tnodelist& g, std::int32_t k);

}  // namespace vt
