#pragma once
// The triad census of one relation.
// Definition: the number of unordered node triples in each of the 16
// isomorphism classes of directed triads (003 .. 300).
// Source: "Local structure in social networks", Sociological Methodology 7
// (1976) 1-45; the visit of adjacent pairs only follows "A subquadratic triad
// census algorithm for large sparse networks with small maximum degree",
// Social Networks 23 (2001) 237-243.
#include <array>
#include <cstdint>

namespace vt {

struct cohesiongraph;

// The type names in census order, and the type (1..16) of every triad code.
extern const char* const triadtypenames[16];
extern const std::int32_t triadcodetable[64];
// The lines that explain the 16 names, in census order.
extern const char* const triaddescriptions[16];

using triadcounts = std::array<std::int64_t, 16>;

// The census of one relation on adjacency lists: only pairs of adjacent
// nodes and their neighbours are visited. Cost: O(m Delta); "003" is what is
// left of n(n-1)(n-2)/6. Self-loops play no part. Blocks of nodes run on
// every core; the counts are whole numbers, so any number of threads
// agrees. Failure: none beyond std::bad_alloc.
triadcounts counttriads(const cohesiongraph& g);
// n(n-1)(n-2)/6 in 64 bits.
std::int64_t triplecount(std::int64_t n);

}  // namespace vt
