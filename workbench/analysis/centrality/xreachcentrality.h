#pragma once
// Network > Centrality and Power > Reach centrality: every node's
// distance-weighted reach (the sum of 1 / distance over the nodes it
// reaches, itself counted once) and the proportion of the other nodes it
// reaches within 1, 2, ... steps; outwards and inwards for directed data.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class smatrix;
class tadjlist;

// The dialog's last answers, kept for the program run.
struct reachcentralitysettings {
  std::string inputfn;
  std::string nbdfn = "ActorByDistanceReach";
  std::string reachfn = "ReachCentrality";
};
reachcentralitysettings& reachcentralityoptions();

// From the distances of g (breadth first, n for an unreachable pair, 1 on
// the diagonal): out (and, when in is given, in) := n x c proportions of the
// n - 1 other nodes reached from (reaching) each node within 1..c steps, c
// the steps after which some node still gains (at least one, at most n - 1);
// dwout (dwin) := sum of 1 / distance over the nodes reached, itself
// included. Cost O(n (n + arcs)) time, O(n^2) memory.
void reachcentrality(const tadjlist& g, smatrix& out, smatrix* in, std::vector<double>& dwout,
                     std::vector<double>* dwin);

// The run on the settings: log, load, compute, save, show the log.
void reachcentralityrun(const reachcentralitysettings& s);

// The dialog (xreachcentralityform.h), then the run; Cancel ends the command.
void runreachcentrality();

}  // namespace vt
