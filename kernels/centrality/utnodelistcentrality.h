#pragma once
// Centrality kernels on node lists: one score per node into a
// single-precision vector (sized to the node count, entries 1..n). Row i of
// the list names the arcs from i. Betweenness accumulates each source in
// extended precision and stores singles; the inward forms of the distance
// and reach scores run their outward twin on the transposed list.
#include <cstdint>
#include <string>

namespace vt {

class tevent;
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

// Sum over the other nodes i of n - d(ego, i) (an unreachable node adds 0);
// normalised by n(n - 1).
void reversedistancesum(tsvec& v, const tnodelist& g, bool normalise);
void reversedistancesumin(tsvec& v, const tnodelist& g, bool normalise);
// Sum of 1 / d(ego, i) over the other nodes reached; normalised by n - 1.
void reciprocaldistancesum(tsvec& v, const tnodelist& g, bool normalise);
void reciprocaldistancesumin(tsvec& v, const tnodelist& g, bool normalise);
// Other nodes within k arcs; normalised by n - 1.
void kstepreach(tsvec& v, const tnodelist& g, std::int32_t k, bool normalise);
void kstepreachin(tsvec& v, const tnodelist& g, std::int32_t k, bool normalise);
// Nodes (members included) within k arcs of the group; normalised by n - 1.
double groupkstepreach(const tevent& group, const tnodelist& g, std::int32_t k, bool normalise);
double groupkstepreachin(const tevent& group, const tnodelist& g, std::int32_t k, bool normalise);

// The first eigenvector of the symmetrised 0/1 matrix (divided by 0.707 in
// scaling mode 1), its signs changed when more than n div 2 entries are
// negative; eigenvalue := the largest eigenvalue.
void eigenvectorcentrality(tsvec& v, const tnodelist& g, double& eigenvalue, std::int32_t scaling);
// Out-power (I - beta A)^-1 A 1 and in-power (I - beta A^T)^-1 A^T 1. A beta
// of 1E37 or more is replaced by nodelistbeta(g), and the beta used is
// returned. Each vector changes sign when mostly negative; normalise scales
// each to Euclidean length n. A failed inverse throws (the caller reports
// "Error in getbonacichpower.").
void bonacichpower(tsvec& out, tsvec& in, const tnodelist& g, double& beta, bool normalise);
// 0.995 over the largest real part of the adjacency matrix's eigenvalues; 0
// when that is within 1E-7 of 0.
double nodelistbeta(const tnodelist& g);
// The right and left eigenvectors of the eigenvalue of largest real part of
// the 0/1 matrix (nonsymmetric decomposition). eigenvalue := that real part,
// or 1E38 with the result false when the eigenvalue is complex. Each vector
// changes sign when mostly negative; normalisation 1 scales each to length
// n, 2 to the eigenvalue. False when the decomposition fails, with the
// reason in *failure (when given) for the caller to show.
bool leftrighteigenvectors(tsvec& right, tsvec& left, const tnodelist& g, double& eigenvalue,
                           std::int32_t normalisation, std::string* failure = nullptr);

}  // namespace vt
