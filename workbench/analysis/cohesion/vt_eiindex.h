#pragma once
// Network > Cohesion > E-I Index: how far ties stay inside the groups of a
// categorical attribute (internal) or cross them (external), for the whole
// network, each group and each node, with the range the index can take given
// the density and group sizes, and a permutation test of the counts.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// The ties counted, as ordered pairs: tail[t] -> head[t] (nodes 1..n).
struct eiarcs {
  std::vector<std::int32_t> tail, head;
};

// I and E over the arcs on the group codes (code[v] for node v, entry 0
// unused): an arc is internal when both ends share a code. O(m), no
// allocation, so a permutation test costs O(P m).
struct eicounts {
  std::int64_t internal = 0, external = 0;
  std::int64_t diff() const { return external - internal; }
};
eicounts eicount(const eiarcs& a, const std::vector<std::int32_t>& code);

// The range of (E - I) / T given T ties and the possible internal and
// external counts: the largest is 1 unless T > maxext, the smallest -1
// unless T > maxint.
void eirange(double t, double maxint, double maxext, double& largest, double& smallest);

// The permutation test: perms times the codes are shuffled (each shuffle
// starting from the last order, on the global generator) and counted.
// rows 0 internal, 1 external, 2 E - I; min, mean, max, sd (divisor q) of
// the permuted counts and how often they were >= and <= the observed ones.
struct eipermstats {
  std::int32_t done = 0;  // q: less than asked when stopped
  double min[3] = {}, mean[3] = {}, max[3] = {}, sd[3] = {};
  std::int64_t atleast[3] = {}, atmost[3] = {};
};
// Reports every max(1, perms / 10) permutations to sys::progress() and ends
// early on a stop request.
eipermstats eipermutationtest(const eiarcs& a, std::vector<std::int32_t> code, const eicounts& observed,
                              std::int32_t perms);

struct eiindexsettings {
  std::string inputfn, attribute, outputfn = "IndE-I";
  std::int32_t perms = 5000;
  bool diagonal = false;
  std::int32_t seed = 1;
};
eiindexsettings& eiindexoptions();  // kept between runs

// Log, load, compute, save; no window. True when the node table was saved.
bool eiindexpass(const eiindexsettings& s);
// The menu command: the dialog, then one pass; Cancel ends it.
void runeiindex();

}  // namespace vt
