#pragma once
// The analyses of the displayed network that write their results as node
// attributes: structural holes, partitions (isolates, components, the main
// component, k-cores, blocks and cutpoints, block-based groups, clusters of
// geodesic distances) and node centrality. Each builds its working
// adjacency structure from the graph's views, computes with the kernels
// and writes through addattribute: attributes written through a view's row
// map give the nodes outside it "-999"; partitions have names beginning
// with "*". None paints or shows anything; the callers style, redraw and
// refresh.
#include <cstdint>

namespace vt::sys {
class progressmonitor;
}

namespace vt::drawing {

class TGraph;

// ---- structural holes ----
// "Degree", "Density", "EffSize", "Constraint", "rConstraint" and
// "Hierarchy" of the available nodes, the network taken whole. False (no
// attribute written) when the matrices cannot be had.
bool networkholes(TGraph& g);
// The same measures, each available node in its own ego network; hidden
// nodes get degree 0 and missing values. False (nothing written) when an
// ego network's matrices cannot be had.
bool egonetworkholes(TGraph& g);
extern const char* const holesdonemessage;

// ---- partitions ----
// "*Isolates": "isolate" or "other" for every node (hidden ones count as isolates).
void isolatesattribute(TGraph& g);
// "*Components" (0 for an isolate) and "*Component Size" over the available
// nodes; the first current. True when every available node lies in one
// component (isolates counted), which the caller says.
bool componentsattribute(TGraph& g);
extern const char* const onecomponentmessage;
// "*Main Component" (1 in the largest component, else 0), current; every
// node outside it is hidden.
void maincomponentattribute(TGraph& g);
// "*K-core": the core number of every node over the available links, current.
void kcoreattribute(TGraph& g);
// "*Cutpoints" ("Cutpoint" in two or more blocks, else "Other"), current,
// then "*Block 1", "*Block 2", ... ("member" / "non-member").
void cutpointattributes(TGraph& g);
// "*Groups": a node's block, or for a cutpoint the block most of its
// single-block neighbours lie in (the number of blocks + 1 on a tie);
// empty for a node in no block. Current.
void blockgroupsattribute(TGraph& g);
// One "*Hiclus_<k>_clusters" per level but the last of the average-link
// clustering of geodesic-distance profiles; the level with the lowest
// E-I index over the ties (the later on a tie) becomes current.
void geohiclusattributes(TGraph& g);
extern const char* const consensusmessage;

// ---- centrality ----
// unreachable < 0: an unreachable pair counts the node count n; 0: nothing.
// bar (may be null) runs over the sources. A Stop throws stoprequested and
// running out of memory eallocerror, with no attribute written.
void undirectedcentrality(TGraph& g, sys::progressmonitor* bar, std::int32_t unreachable);
void directedcentrality(TGraph& g, sys::progressmonitor* bar, std::int32_t unreachable);
// "Length Betweenness": for every node k, the sum over ordered pairs (i, j)
// of others of (Dk - D) / Dk, Dk the distance without k (n when cut off).
void lengthbetweenness(TGraph& g);
extern const char* const centralitydonemessage;

}  // namespace vt::drawing
