#pragma once
// Network > Triad Census: how many unordered node triples of every relation
// fall into each of the 16 isomorphism classes of directed triads, saved as
// a 16-row dataset with one column per relation.
#include <cstdint>
#include <memory>
#include <string>

#include "kernels/cohesion/utriadcensus.h"

namespace vt {

struct triadcensussettings {
  std::string netfn;
  std::string outputfn = "TriadCensus";
};

// Log, load, count, save; no window. True when the result was saved.
bool runtriadcensus(const triadcensussettings& s);

}  // namespace vt
