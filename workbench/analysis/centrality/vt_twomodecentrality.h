#pragma once
// Network > Centrality and Power > 2-Mode Centrality: degree, closeness,
// betweenness and eigenvector centrality of the rows and the columns of a
// 2-mode matrix, each normalised by the most a node of its mode can reach in
// a bipartite graph of these sizes.
#include <cstdint>
#include <string>

namespace vt {

class tsmat;

struct twomodecentralitysettings {
  std::string inputfn;
  std::string rowfn;
  std::string colfn;
};

// The largest betweenness a node of a mode of a nodes facing b nodes can
// have, counting ordered pairs: with s = (a - 1) div b, t = (a - 1) mod b,
// b^2 (s + 1)^2 + b (s + 1)(2t - s - 1) - t (2s - t + 3).
double twomodemaxbetweenness(std::int64_t a, std::int64_t b);

// rows (p x 4) and cols (q x 4) := Degree, Closeness, Betweenness and
// Eigenvector of x's rows and columns; a cell above 0 (and not missing) is a
// tie. Cost: one breadth-first search per node of the p + q node bipartite
// graph, O((p + q)(p + q + ties)), and the SVD of x.
void twomodecentrality(const tsmat& x, tsmat& rows, tsmat& cols);

// Log, load, compute, save both outputs, show the log. True when both were saved.
bool runtwomodecentrality(const twomodecentralitysettings& s);

}  // namespace vt
