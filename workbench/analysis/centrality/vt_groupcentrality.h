#pragma once
// Network > Group Centrality > Measure: the centrality of given groups of
// nodes, for every group of an actor-by-group indicator and every relation.
// Group degree counts the distinct outsiders tied to (from) the group, on
// the graph with the members merged into one node; group k-step reach
// counts the nodes within k steps of the nearest member, members included.
// "The centrality of groups and classes", Journal of Mathematical
// Sociology 23, 1999.
#include <cstdint>
#include <string>

namespace vt {

class tevent;
class tnodelist;

extern const char* const groupcentralitytypes[3];  // the "Data are ..." items

struct groupcentralitysettings {
  std::string inputfn;
  std::string groupfn;
  std::string outputfn;
  std::int32_t graphtype = 2;  // 0 directed, 1 undirected (symmetrised by union), 2 auto-detect
  bool degree = true;
  bool kstep = true;
  std::string maxsteps = "2";
  bool raw = false;
  bool norm = true;
  bool countisolates = true;
  std::string betastr = "auto";
};

// The group's degree on the reduced graph: members become node 1, the
// others 2, 3, ... in order; out = distinct outsiders the group sends to,
// in = distinct outsiders sending to it. maxdeg is the touched reduced
// nodes less one when isolates are not counted, else n less the group size.
struct groupdegreevalues {
  std::int32_t out = 0;
  std::int32_t in = 0;
  std::int32_t maxdeg = 0;
};
groupdegreevalues groupdegree(const tnodelist& g, const tevent& group, bool countisolates);

// Log, load, compute, save, show the log. True when the result was saved.
bool rungroupcentrality(const groupcentralitysettings& s);

}  // namespace vt
