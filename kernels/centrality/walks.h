#pragma once
// Degrees and walk counts on node lists: one score per node into a
// single-precision vector (sized to the node count, entries 1..n); row i of
// the list names the arcs from i.
//
// Cost: degrees O(n + m); walks of k arcs O(k (n + m)) time, O(n) memory.
// Failures: none; entries outside 1..n are passed over.
#include <cstdint>

namespace vt {

class tnodelist;
class tsvec;

void outdegreevector(tsvec& v, const tnodelist& g);  // list lengths
void indegreevector(tsvec& v, const tnodelist& g);   // times listed

// Walks of k arcs that start (walkcounts) or end (inwalkcounts) at each
// node; k = 0 gives ones.
void walkcounts(tsvec& v, const tnodelist& g, std::int32_t k);
void inwalkcounts(tsvec& v, const tnodelist& g, std::int32_t k);

}  // namespace vt
