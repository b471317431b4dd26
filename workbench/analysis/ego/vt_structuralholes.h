#pragma once
// Network > Ego Networks > Structural Holes: Burt's measures for every node,
// over the whole network or per ego network. The whole network mode takes
// every node's tie strengths over all its ties; the ego-network mode cuts
// each ego's network out first (ties beyond it have no effect) and handles
// every level of the input.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kernels/graphs/ugraphsearch.h"

namespace vt {

class tsmat;
class tsmat3;

extern const char* const holesmethods[2];      // the "Method:" items
extern const char* const holesdefinitions[3];  // the "How to define ego net:" items

// The form's answers.
struct structuralholessettings {
  std::string inputfn;
  std::string outputfn = "-SH";   // node-level measures
  std::string outputrfn = "-DR";  // dyadic redundancy
  std::string outputcfn = "-DC";  // dyadic constraint
  std::int32_t method = 1;        // 0 whole network, 1 ego network
  std::string undefined = "NA";   // the value of undefined efficiency and constraint cells
  std::int32_t definition = 2;    // 0 outgoing ties, 1 incoming, 2 both
  // The main window's message memo; nothing when empty.
  std::function<void(const std::string&)> memo;
};

class tsmatrowload;

// One level of a square input by rows of its cells that are not +0 (a
// missing cell reads as 0; NaN and -0 are kept), columns ascending: what
// the ego-network mode cuts each ego's network from, O(n + m) memory in
// place of the n x n matrix.
struct egocells : valuedarcs<float> {
  // The next nodes rows of in (nodes cells each); false when one cannot be
  // read (the read said why).
  bool read(tsmatrowload& in, std::int32_t nodes);
  // The same from rows handed by nextrow (null: unreadable, said already).
  bool read(std::int32_t nodes, const std::function<const float*()>& nextrow);
};

// The out- and in-neighbours of every node of z (cells above 0, the
// diagonal left out), ascending: built once per level, so finding an ego
// network costs its size rather than a scan of a row and a column.
struct egoneighbours {
  std::vector<std::vector<std::int32_t>> out, in;
  void build(const tsmat3& z, std::int32_t level);  // one level of a stack
  void build(const egocells& z);
};

// The members of ego r's network: r, then in node order every other node
// tied to r by the definition (0: z(r, i) > 0, 1: z(i, r) > 0, 2: either,
// 3: both); any other definition gives r alone.
std::vector<std::int32_t> identifyegonet(const egoneighbours& z, std::int32_t r, std::int32_t definition);

// The nine node measures of ego r (Degree .. Density) of the ego-network
// mode, with its rows of dyadic redundancy and constraint over the members.
struct egoholesrow {
  float cells[9] = {};
  std::vector<std::int32_t> members;
  std::vector<double> redundancy, constraint;  // by member position (1-based; 0 unused)
  bool betweennessfailed = false;
};
void egoholesmeasures(const egocells& z, const egoneighbours& nb, std::int32_t r, std::int32_t definition,
                      double undefined, egoholesrow& row);

// Log, load, compute, save; no window. Progress and the stop flag through
// sys::progress(). True when the outputs were saved.
bool runwholenetwork(const structuralholessettings& s);
bool runegonetwork(const structuralholessettings& s);
inline bool runstructuralholes(const structuralholessettings& s) {
  return s.method == 1 ? runegonetwork(s) : runwholenetwork(s);
}

}  // namespace vt
