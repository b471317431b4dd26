#pragma once
// Network > Triad Census: how many unordered node triples of every relation
// fall into each of the 16 isomorphism classes of directed triads, saved as
// a 16-row dataset with one column per relation.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace vt {

struct cohesiongraph;

// The type names in census order, and the type (1..16) of every triad code.
extern const char* const triadtypenames[16];
extern const std::int32_t triadcodetable[64];
// The lines that explain the 16 names, in census order.
extern const char* const triaddescriptions[16];

using triadcounts = std::array<std::int64_t, 16>;

// The census of one relation on adjacency lists: only pairs of adjacent
// nodes and their neighbours are visited (O(m Delta)); "003" is what is left
// of n(n-1)(n-2)/6. Self-loops play no part. Blocks of nodes run on every
// core; the counts are whole numbers, so any number of threads agrees.
triadcounts counttriads(const cohesiongraph& g);
// n(n-1)(n-2)/6 in 64 bits.
std::int64_t triplecount(std::int64_t n);

struct triadcensussettings {
  std::string netfn;
  std::string outputfn = "TriadCensus";
};

// Log, load, count, save; no window. True when the result was saved.
bool runtriadcensus(const triadcensussettings& s);

}  // namespace vt
