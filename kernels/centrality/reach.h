#pragma once
// Reach and distance sums on node lists: the other nodes within k arcs of a
// node or a group, and the closeness-like sums over the distances to every
// other node (reverse distances, reciprocal distances). They share one
// breadth-first search per node over the packed arcs; the inward forms run
// their outward twin on the transposed list. Scores go into a single
// vector sized to the node count (entries 1..n).
//
// Source: reach as in "A graph-theoretic perspective on centrality", Social
// Networks 28 (2006) 466-484; reverse distances as in "Integration and
// radiality: measuring the extent of an individual's connectedness and
// reachability in a network", Social Networks 20 (1998) 89-105; reciprocal
// distances (harmonic closeness) as in "Harmony in the small-world", Physica
// A 285 (2000) 539-546.
// Cost: O(n (n + m)) time, O(n + m) memory per core.
// Failures: none; a list holding an index outside 1..n is skipped.
#include <cstdint>

namespace vt {

class tevent;
class tnodelist;
class tsvec;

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

}  // namespace vt
