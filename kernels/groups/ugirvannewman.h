#pragma once
// Girvan-Newman division of an undirected node list: the edges of highest
// edge betweenness are removed, all ties at the maximum together, and the
// components of what is left are numbered after every removal.
//
// Edge betweenness is kept per arc between steps. A removal changes the
// shortest paths only inside the component it was made in, so a step
// recomputes the sources of the components touched by the last removal and
// keeps the values of every other arc: on a network that has fallen apart a
// step costs the searches of the pieces that changed, not of all n nodes.
// Lists that are not symmetric are recomputed whole at every step (their
// components are not closed under the arcs). Sums are those of
// arcbetweenness (kernels/centrality/ubetweenness.h): fixed blocks of sources, so any
// number of threads gives the same bits.
#include <cstdint>
#include <vector>

namespace vt {

class tnodelist;
class tsmat;

// What a step reports while it works; the command's trace log listens.
class gnlistener {
 public:
  virtual ~gnlistener() = default;
  // True when the step should build the n x n matrix and hand it over.
  virtual bool wantsmatrix() const { return false; }
  virtual void betweenness(const tsmat&) {}
  // After each removal of the edge {i, j} (i > j) at the maximum m: the arcs
  // left in the graph, both directions counted.
  virtual void removed(std::int32_t, std::int32_t, float, std::int64_t) {}
};

enum class gnstep { removed, nothing, stopped };

// A value rounded to 4 (or the given number of) decimals, half to even,
// kept in single precision.
float gnround(float x);
float gnround(float x, std::int32_t decimals);

// How a step reads the arc values. The default judges each edge once, by its
// cell below the diagonal rounded to 4 decimals, and removes nothing once
// the maximum is 0. With eacharc every arc (v, w), v != w, is judged on its
// own value rounded to `decimals`: the arcs at the maximum are removed one
// direction at a time (an edge whose two arcs tie goes whole), and a step
// removes nothing when the maximum is below `least`.
struct gnrule {
  std::int32_t decimals = 4;
  bool eacharc = false;
  float least = 0;
};

class gndivider {
 public:
  // g is used up: every step removes edges from it. Nodes are 1..g.nr;
  // alters outside that range take no part.
  explicit gndivider(tnodelist& g, gnrule rule = {});

  // Edge betweenness of the current graph; every cell (i, j), i > j, rounded
  // to 4 decimals; the pairs at the maximum m removed in order of i, then j;
  // then the components numbered again (under an eacharc rule: every arc, as
  // gnrule says). nothing (graph and components unchanged) when m <= 0,
  // that is no edge is left; stopped when the
  // command's monitor asked to stop during the searches (nothing removed).
  gnstep step(gnlistener* listener);

  // Component numbers 1..clusters() of nodes 1..n (entry 0 unused): for nodes
  // in order, each node not yet numbered starts the next number.
  const std::vector<std::int32_t>& components() const { return comp_; }
  std::int32_t clusters() const { return count_; }
  std::int64_t arcs() const { return arcs_; }

  // e := n x n, cell (v, w) the betweenness of the arc v -> w as last
  // computed (after a step's searches, before its removals).
  void betweennessmatrix(tsmat& e) const;

 private:
  bool refresh();  // the dirty nodes' arc values; false after a stop
  void number();   // comp_, count_ from the lists

  gnstep steparcs(gnlistener* listener);

  tnodelist& g_;
  gnrule rule_;
  std::int32_t n_ = 0;
  bool symmetric_ = true;
  std::int64_t arcs_ = 0;
  std::vector<std::vector<double>> val_;  // val_[v][k - 1]: the k-th arc of v
  std::vector<std::int32_t> comp_;
  std::int32_t count_ = 0;
  std::vector<char> dirty_;
};

// e := the edge betweenness of g as an n x n matrix (cell (v, w) the
// shortest-path shares carried over the arc v -> w, summed over all sources).
void gnedgebetweenness(tsmat& e, const tnodelist& g);

}  // namespace vt
