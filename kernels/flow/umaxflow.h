#pragma once
// Maximum flows between pairs of nodes of a network whose cell (i, j) is the
// capacity of the arc i -> j (for 0/1 data the flow is the number of
// edge-disjoint paths), and the node-by-node matrices built from them.
//
// The residual network is held once, sparse: every pair joined in at least
// one direction is two arcs, each the other's reverse, packed per tail in
// increasing order of head (CSR). A flow is Dinic's algorithm (breadth-first
// layers, blocking flows by an iterative depth-first walk with arc
// pointers); afterwards only the arcs it touched get their capacities back,
// so n - 1 or n (n - 1) flows cost no copy of an n x n matrix each. The
// caller's matrices are never changed.
//
// Minimum cut: the source side is the set of nodes the last search reached
// in the residual network (the source included).
//
// Matrices (results in any tmat through fput, 1-based):
//   imaxflowmatrix / maxflowmatrix: recursive splitting by minimum cuts. S =
//   all nodes; with s, t the two smallest members of S, F(s, t) is their flow
//   (F(t, s) the same with symmetric capacities, else a flow of its own), and
//   S splits into the source side of the cut and the rest, in node order,
//   the source side first. That is n - 1 flows (2 (n - 1) without symmetry).
//   The diagonal becomes n, then the max-min closure F(j, k) := max(F(j, k),
//   min(F(j, i), F(i, k))) over all distinct i, j, k completes the matrix.
//   The pairs computed form a tree (every split joins its two parts by the
//   pair s, t), so the closure is the smallest value on the tree path from j
//   to k, found in O(n^2) instead of by the O(n^3) triple loop.
//   allpairsmaxflow: one flow per ordered pair, diagonal 0.
//
// Capacities and flows are doubles, so a fractional capacity gives a
// fractional flow and whole capacities give exact whole flows (up to 2^53).
// A residual below a millionth of a millionth of the largest capacity is
// taken as spent, so rounding in the sums never starts another augmenting
// path. A timat result rounds each flow, one beyond the 32-bit range
// becoming missing (the matrix's own rule). Negative and missing capacity
// cells count as 0 (no arc). Long loops report through sys::progress(); a
// stop request makes a matrix routine return false with F incomplete.
#include <cstdint>
#include <vector>

namespace vt {

class matrix;
class simatrix;
class timat;
class tmat;

using flowvalue = double;

class flownetwork {
 public:
  // An empty network of n nodes; arcs come from addcapacity, then pack.
  explicit flownetwork(std::int32_t n = 0);
  // Capacity c (> 0) on the arc u -> v, added to what it has (u != v).
  void addcapacity(std::int32_t u, std::int32_t v, flowvalue c);
  // Builds the packed arcs; addcapacity after pack is not allowed.
  void pack();

  // From a square matrix's cells as they stand (positive ones; missing and
  // negative count 0): a real matrix gives real capacities.
  static flownetwork frommatrix(const tmat& a);
  static flownetwork frommatrix(const matrix& a);  // first generation, through fget
  static flownetwork fromsimatrix(const simatrix& a);

  std::int32_t nodes() const { return n_; }
  std::int64_t arcs() const { return static_cast<std::int64_t>(head_.size()); }
  // The arc u -> v, -1 when u and v are not joined in either direction.
  std::int64_t findarc(std::int32_t u, std::int32_t v) const;
  flowvalue capacity(std::int64_t arc) const { return cap_[static_cast<std::size_t>(arc)]; }
  // Changes an arc's capacity for the following flows.
  void setcapacity(std::int64_t arc, flowvalue c);

  // The maximum flow from s to t (s != t); cut (when given) gets n + 1
  // entries, cut[v] = 1 for the source side of a minimum cut, 0 otherwise
  // (entry 0 unused). The capacities are as before afterwards.
  flowvalue maxflow(std::int32_t s, std::int32_t t, std::vector<std::uint8_t>* cut = nullptr);

 private:
  bool layers(std::int32_t s, std::int32_t t);
  flowvalue blockingflow(std::int32_t s, std::int32_t t);
  void touch(std::int64_t arc);
  void restore();

  std::int32_t n_ = 0;
  bool packed_ = false;
  struct pending {
    std::int32_t u, v;
    flowvalue c;
  };
  std::vector<pending> pending_;
  std::vector<std::int64_t> first_;  // n + 2 offsets, arcs of u are first_[u] .. first_[u + 1] - 1
  std::vector<std::int32_t> head_;
  std::vector<std::int64_t> rev_;
  std::vector<flowvalue> cap_;  // the capacities
  std::vector<flowvalue> res_;  // the residual capacities of the flow under way
  flowvalue spent_ = 0;         // a residual at or below it is used up
  std::vector<std::uint8_t> touched_;
  std::vector<std::int64_t> touchedlist_;
  std::vector<std::int32_t> level_;
  std::vector<std::int64_t> next_;  // arc pointers of the depth-first walk
  std::vector<std::int32_t> queue_;
  std::vector<std::int64_t> path_;
};

// The off-diagonal cells of a square matrix that frommatrix leaves out as
// no arc: negative ones and missing ones.
struct unusedcapacities {
  std::int64_t negative = 0;
  std::int64_t missing = 0;
};
unusedcapacities countunusedcapacities(const tmat& a);
unusedcapacities countunusedcapacities(const matrix& a);

// One flow from s to t on the capacities a; cut as flownetwork::maxflow.
flowvalue pairmaxflow(const tmat& a, std::int32_t s, std::int32_t t, std::vector<std::uint8_t>* cut = nullptr);

// F gets a's size (a square), the results as described above.
bool imaxflowmatrix(const tmat& a, tmat& f, bool symmetric);
bool maxflowmatrix(const matrix& a, tmat& f, bool symmetric);  // first generation, any kind
bool allpairsmaxflow(const tmat& a, tmat& f);
// The same on a network already built (n = net.nodes(), its capacities as they stand).
bool allpairsmaxflow(const flownetwork& net, tmat& f);
// The splitting on a network already built (n = net.nodes()).
bool splitflowmatrix(flownetwork& net, tmat& f, bool symmetric);

// Point connectivity: r(i, j) = the number of paths from i to j that share
// no intermediate node, counted as a maximum flow on the node-split network
// (node v as in-copy v and out-copy n + v joined by one unit; a tie u -> w
// the arc n + u -> w of capacity 2n + 1) with the direct arc closed, plus 1
// for the direct tie. tie(i, j) says whether i -> j is a tie (i != j).
// Symmetric: the pairs i > j, read from the ties with i > j, mirrored, the
// diagonal 0. Otherwise every ordered pair; the diagonal is 1 where
// diagonal(i) holds, else 0. r must be sized n x n by the caller.
bool pointconnectivity(std::int32_t n, const std::vector<std::vector<std::int32_t>>& ties, bool symmetric,
                       const std::vector<std::uint8_t>& diagonal, tmat& r);

}  // namespace vt
