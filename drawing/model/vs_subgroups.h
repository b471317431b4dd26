#pragma once
// The subgroup analyses of the displayed network that write relations or
// node attributes: Simmelian tie decomposition, Girvan-Newman clustering,
// factions by tabu search and the polishing of a clustering. Each works on
// the graph's views and writes through the graph; none paints or shows
// anything. What a window would show comes back as text (memo lines, a
// refusal), so the windows, the batch language and tests share them.
#include <cstdint>
#include <string>
#include <vector>

namespace vt::drawing {

class TGraph;

// ---- Simmelian ties ----
// Four relations "Simmelian", "Sole-Symmetric", "Asymmetric" (0/1) and
// "Simmelian Decomp" (1 asymmetric, 2 sole-symmetric, 3 Simmelian), found
// by name or appended. Every link gets 0 in all four; then each available
// link between two available nodes is classified: reciprocated, and
// Simmelian when some third node is tied both ways to both ends.
void simmelianties(TGraph& g);

// ---- Girvan-Newman ----
// The ties of highest edge betweenness are removed, every arc at the
// maximum (rounded to 3 decimals, each direction on its own value) at once,
// until there are nmax or more components, fewer than two arcs, or nothing
// above 0.0003. Each new largest count c with nmin <= c <= nmax is recorded
// as the attribute "*ngPart_<c> (Q=<modularity>)" ("0" for nodes that touch
// no available tie, "%5d" cluster numbers else); the first with two or more
// clusters colours the nodes. memo receives the dialog's lines, the closing
// note excepted. An empty "ng.txt" is left in the temporary folder.
void girvannewman(TGraph& g, std::int32_t nmin, std::int32_t nmax, std::vector<std::string>& memo);
extern const char* const gnclosingnote;

// ---- factions ----
// The core: nodes of degree 2 or more tied to another such node; pendants
// (degree 1) take the group of their neighbour. quality false minimises
// misplaced ties ("Speed"), true the correlation of same-group membership
// with geodesic distance ("Quality"). Writes "*Factions<k>", colours by it
// and makes it current; memoline := "Fitness = " and the fitness. An empty
// string back when it ran, else the reason nothing ran (k below 1, or above
// the number of core rows). pricedmoves (may be null) := the single moves
// the tabu search priced, n (k - 1) an iteration.
std::string factions(TGraph& g, std::int32_t k, bool quality, std::string& memoline,
                     std::int64_t* pricedmoves = nullptr);

// ---- polishing a clustering ----
struct polishsettings {
  std::string attribute;  // start from this attribute when not random
  bool randominitial = true;
  std::string numberofgroups = "2";
  std::string maxiterations = "100";
};
// Moves nodes one at a time to the group that most raises the number of
// nodes sitting in the group holding most of their neighbours; writes
// "Polished" (-999 for nodes without an available tie) and colours by it.
// moves := the moves made. stop (may be null) set before the run stops it
// before its first pass and is cleared. An empty string back when it ran,
// else the reason nothing ran (a node of the start attribute without a
// value among them, by name).
std::string polishclustering(TGraph& g, const polishsettings& s, std::int32_t& moves, bool* stop);

}  // namespace vt::drawing
