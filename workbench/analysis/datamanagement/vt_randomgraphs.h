#pragma once
// Data > Make star graph and Data > Random > Erdos-Renyi random graph: graphs
// of a fixed shape or a fixed number of edges, saved as 32-bit integers.
#include <cstdint>
#include <string>

namespace vt {

class timat;

// ---- star graphs ---------------------------------------------------------

enum class startype : std::int32_t { outstar = 0, instar = 1, undirected = 2 };

struct stargraphsettings {
  std::string outputfn = "Star-100";
  std::string nodes = "100";  // as typed; unreadable text is 0 nodes
  startype type = startype::undirected;
};

// "Star-" + the node count as typed.
std::string stargraphoutputname(const std::string& nodes);
// m := n x n zeros, node 1 the centre: (1, k) for an out-star, (k, 1) for an
// in-star, both for an undirected star, k = 2..n. False when m cannot be
// allocated.
bool makestargraph(timat& m, std::int32_t n, startype type);
// Log, build, save; true when the output was saved.
bool runstargraph(const stargraphsettings& s);

// ---- Erdos-Renyi random graphs -------------------------------------------

struct erdosrenyisettings {
  std::string outputfn = "ER-50-0p10-1";
  std::string nodes = "50", density = "0.10", graphs = "1";  // as typed
  bool undirected = true;
};

// "ER-" + nodes + "-" + density with "." made "p" + "-" + graphs.
std::string erdosrenyioutputname(const std::string& nodes, const std::string& density, const std::string& graphs);
// The number of edges of a graph on n nodes at the density: the candidate
// pairs (n(n-1)/2 undirected, n(n-1) directed) times the density, rounded to
// the nearest integer, halves to even.
std::int64_t erdosrenyiedges(std::int32_t n, bool undirected, double density);
// One G(n, m) graph into mat (already n x n; zeros elsewhere), drawn from the
// runtime generator in its state: every candidate pair gets a uniform key,
// and the m pairs with the largest keys are the edges, so every edge set of
// size m is equally likely. Only the first m keys are put in order (a partial
// sort), which picks the same set. Cost O(n^2 log m) time, O(n^2) memory.
// The density must lie in 0..1.
void drawERgraph(timat& mat, std::int32_t n, bool undirected, double density);
// mat sized to n x n when smaller, then drawERgraph from the generator's
// running state. False when mat cannot be allocated.
bool makeERrandomgraph(timat& mat, std::int32_t n, bool undirected, double density);
// What a run came to: all saved; stopped before anything was kept (a
// density outside 0..1 or a size past the machine, refused with a message
// before anything is written, or Cancel), where the form stays open; or
// failed on an allocation or a save.
enum class erdosrenyiresult { saved, stopped, failed };
// Log, the graphs, the header.
erdosrenyiresult runerdosrenyi(const erdosrenyisettings& s);

}  // namespace vt
