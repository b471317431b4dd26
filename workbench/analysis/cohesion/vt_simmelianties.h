#pragma once
// Network > Cohesion > Simmelian / Embedded ties: for every pair of nodes
// tied both ways, the number of third parties both are tied to, as a
// node-by-node matrix of counts or of their presence.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vt {

struct cohesiongraph;

// Row-major n x n: cell (a, b) = |out(a) ∩ out(b)| when a -> b and b -> a,
// else 0 (the diagonal 0). Lists merge in O(deg), so O(sum over ties of deg).
std::vector<std::int32_t> embeddedties(const cohesiongraph& g);

extern const char* const simmelianmethods[2];
extern const char* const simmeliancounts[2];
extern const char* const simmeliantietypes[2];

struct simmeliansettings {
  std::string inputfn, outputfn = "Simmel";
  std::int32_t method = 0;   // triples, cliques
  std::int32_t counts = 0;   // weighted, unweighted
  std::int32_t tietype = 0;  // reciprocated, outgoing
};

// Log, load, count, save; no window. True when the result was saved.
bool runsimmelian(const simmeliansettings& s);

}  // namespace vt
