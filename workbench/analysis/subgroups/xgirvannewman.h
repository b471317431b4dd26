#pragma once
// Girvan-Newman divisive clustering: the edges of highest betweenness
// removed again and again (kernels/groups/ugirvannewman.h), the component partition
// recorded each time the number of components reaches a new value, and a
// trace of every step in a log of its own ("eb", left among the numbered
// logs of the scratch folder, not shown).
#include <cstdint>

namespace vt {

class timat;
class tivec;
class tlogfile;
class tnodelist;

// The edge betweenness matrix is the kernel's gnedgebetweenness.

// One removal step on graph: partition (1..n) and clusters become the
// components left; true when edges were removed (false: none was left, and
// nothing changed). The trace (may be null) gets the betweenness matrix
// (up to displaylimit nodes) and a line per removed edge.
bool gnremovestep(tivec& partition, std::int32_t& clusters, tnodelist& graph, tlogfile* trace);

// partitions := n rows, one column per recorded partition in the order
// recorded (growing numbers of clusters), labelled "C" + its number of
// clusters; row labels and title are left as they are. Steps stop once the
// count reaches maxclusters, after n(n - 1)/2 steps, or when no edge is
// left. The graph is used up. False when the person stopped the run
// (partitions then hold what was recorded so far).
bool girvannewman(timat& partitions, tnodelist& graph, std::int32_t maxclusters);

}  // namespace vt
