/*
 * Splits a network step by step by removing the ties of highest betweenness. A step first brings
 * the stored arc values up to date, shows them to a listener that asks for them, picks the largest
 * rounded value, cuts the ties that reach it and renumbers the components. Values are kept per
 * node, parallel to its alter list, and on symmetric data only nodes of components that lost a tie
 * are searched again. Marking those nodes relies on the component numbers from before the cut, so
 * it must precede the renumbering.
 */
#include "kernels/groups/ugirvannewman.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/matrices/utsmat.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/centrality/ubrandes.h"
#include "kernels/graphs/utnodelist.h"

namespace vt {

using std::int32_t;
using std::int64_t;
using std::size_t;

namespace {

// val[v] := the arc values of the selected nodes (ascending in nodes), list
// position by list position; an alter that is no selected node gets 0 and
// is no arc of the searches. False after a stop.
bool arcvalues(const tnodelist& g, int32_t n, const std::vector<int32_t>& nodes,
               std::vector<std::vector<double>>& val) {
  // The selected nodes are renumbered 1, 2, ... for a smaller search; 0 marks a node left out.
  // Selecting 4 and 7 makes them 1 and 2.
  std::vector<int32_t> local(static_cast<size_t>(n) + 1, 0);
  for (size_t k = 0; k < nodes.size(); ++k) local[static_cast<size_t>(nodes[k])] = static_cast<int32_t>(k + 1);
  auto target = [&](int32_t w) { return w >= 1 && w <= n ? local[static_cast<size_t>(w)] : 0; };
  packedarcs f;
  f.build(
      static_cast<int32_t>(nodes.size()),
      [&](auto arc) {
        for (size_t k = 0; k < nodes.size(); ++k) {
          const tivec* l = g.listof(nodes[k]);
          if (!l) continue;
          for (int32_t p = 1; p <= l->n; ++p)
            if (const int32_t w = target(l->getvalue(p))) arc(static_cast<int32_t>(k + 1), w);
        }
      },
      true);
  std::vector<double> sum;
  if (!arcbetweenness(f, sum)) return false;
  size_t a = 0;
  for (const int32_t v : nodes) {
    const tivec* l = g.listof(v);
    std::vector<double>& out = val[static_cast<size_t>(v)];
    out.assign(l ? static_cast<size_t>(l->n) : 0, 0);
    // The sums are read back with one running index, so this loop must visit nodes and list
    // positions in the order, and with the target test, that fed the arcs to build. An entry
    // skipped there keeps 0 and must not advance a.
    for (size_t p = 0; p < out.size(); ++p)
      if (target(l->getvalue(static_cast<int32_t>(p) + 1))) out[p] = sum[a++];
  }
  return true;
}

void matrixof(const tnodelist& g, int32_t n, const std::vector<std::vector<double>>& val, tsmat& e) {
  e.allocsize(n, n);
  e.zerofill(true);
  for (int32_t v = 1; v <= n; ++v) {
    const tivec* l = g.listof(v);
    const std::vector<double>& x = val[static_cast<size_t>(v)];
    if (!l) continue;
    for (size_t p = 0; p < x.size() && static_cast<int32_t>(p) < l->n; ++p) {
      const int32_t w = l->getvalue(static_cast<int32_t>(p) + 1);
      // Repeated arcs between one pair add up in the pair's cell.
      if (w >= 1 && w <= n) e.setvalue(v, w, static_cast<float>(static_cast<double>(e.getvalue(v, w)) + x[p]));
    }
  }
}

}  // namespace

// Rounding lets values that differ only by accumulated floating-point error count as equal when
// the maximum is sought: 1.99999 and 2.00001 both become 2.
float gnround(float x) { return static_cast<float>(std::nearbyint(static_cast<double>(x) * 10000.0) / 10000.0); }

float gnround(float x, int32_t decimals) {
  const double scale = std::pow(10.0, decimals);
  return static_cast<float>(std::nearbyint(static_cast<double>(x) * scale) / scale);
}

// Keeps a reference to g and cuts ties in it, so g must outlive the divider. All nodes start
// dirty, which makes the first refresh search the whole network.
gndivider::gndivider(tnodelist& g, gnrule rule) : g_(g), rule_(rule), n_(std::max(g.nr, 0)) {
  symmetric_ = g.issymmetric();
  arcs_ = g.countarcs();
  val_.assign(static_cast<size_t>(n_) + 1, {});
  dirty_.assign(static_cast<size_t>(n_) + 1, 1);
  number();
}

void gndivider::number() {
  int32_t num = 0;
  arrayofinteger c = g_.getcomponents(num);
  comp_.assign(static_cast<size_t>(n_) + 1, 0);
  for (int32_t v = 1; v <= n_ && static_cast<size_t>(v) < c.size(); ++v)
    comp_[static_cast<size_t>(v)] = c[static_cast<size_t>(v)];
  count_ = num;
}

// On symmetric data a removal cannot change betweenness in other components, so their stored
// values stay valid. After a stop the dirty marks remain, and the next call searches the same
// nodes again.
bool gndivider::refresh() {
  std::vector<int32_t> nodes;
  for (int32_t v = 1; v <= n_; ++v)
    if (!symmetric_ || dirty_[static_cast<size_t>(v)]) nodes.push_back(v);
  if (nodes.empty()) return true;
  if (!arcvalues(g_, n_, nodes, val_)) return false;
  for (const int32_t v : nodes) dirty_[static_cast<size_t>(v)] = 0;
  return true;
}

gnstep gndivider::step(gnlistener* listener) {
  // A stop is reported before any tie has been cut.
  if (!refresh()) return gnstep::stopped;
  if (listener && listener->wantsmatrix()) {
    tsmat e;
    betweennessmatrix(e);
    listener->betweenness(e);
  }
  if (rule_.eacharc) return steparcs(listener);
  // The largest rounded value below the diagonal, then the pairs that reach it.
  auto eachcell = [&](auto f) {
    // Reading only alters with a lower number meets each undirected tie from one end.
    for (int32_t i = 2; i <= n_; ++i) {
      const tivec* l = g_.listof(i);
      if (!l) continue;
      const std::vector<double>& x = val_[static_cast<size_t>(i)];
      for (size_t p = 0; p < x.size() && static_cast<int32_t>(p) < l->n; ++p) {
        const int32_t j = l->getvalue(static_cast<int32_t>(p) + 1);
        if (j >= 1 && j < i) f(i, j, gnround(static_cast<float>(x[p])));
      }
    }
  };
  float m = 0;
  eachcell([&](int32_t, int32_t, float r) { m = std::max(m, r); });
  // Also ends the division when the remaining values all round to 0.
  if (!(m > 0)) return gnstep::nothing;
  std::vector<std::pair<int32_t, int32_t>> top;
  eachcell([&](int32_t i, int32_t j, float r) {
    if (r >= m) top.emplace_back(i, j);
  });
  // Rows come in order; within a row the list order is not j's.
  std::sort(top.begin(), top.end());
  top.erase(std::unique(top.begin(), top.end()), top.end());
  std::vector<char> touched(static_cast<size_t>(count_) + 1, 0);
  for (const auto& [i, j] : top) {
    // The arc count falls by what the two lists actually lost, whatever number of entries the
    // removal took out.
    const int64_t before = g_.getnumalters(i) + g_.getnumalters(j);
    g_.removeedge(i, j);
    arcs_ -= before - (g_.getnumalters(i) + g_.getnumalters(j));
    touched[static_cast<size_t>(comp_[static_cast<size_t>(i)])] = 1;
    if (listener) listener->removed(i, j, m, arcs_);
  }
  // comp_ still holds the numbers from before the cut, so when a component of five falls into two
  // and three, all five nodes are marked. Calling number() first would break this link.
  for (int32_t v = 1; v <= n_; ++v)
    if (touched[static_cast<size_t>(comp_[static_cast<size_t>(v)])]) dirty_[static_cast<size_t>(v)] = 1;
  number();
  return gnstep::removed;
}

gnstep gndivider::steparcs(gnlistener* listener) {
  auto eacharc = [&](auto f) {
    for (int32_t v = 1; v <= n_; ++v) {
      const tivec* l = g_.listof(v);
      if (!l) continue;
      const std::vector<double>& x = val_[static_cast<size_t>(v)];
      for (size_t p = 0; p < x.size() && static_cast<int32_t>(p) < l->n; ++p) {
        const int32_t w = l->getvalue(static_cast<int32_t>(p) + 1);
        if (w >= 1 && w <= n_ && w != v) f(v, w, gnround(static_cast<float>(x[p]), rule_.decimals));
      }
    }
  };
  float m = 0;
  bool any = false;
  eacharc([&](int32_t, int32_t, float r) {
    // The first value is taken as it stands, and any tells an empty network from one whose largest
    // value is 0.
    m = any ? std::max(m, r) : r;
    any = true;
  });
  if (!any || m < rule_.least || !(m > 0)) return gnstep::nothing;
  std::vector<std::pair<int32_t, int32_t>> top;
  eacharc([&](int32_t v, int32_t w, float r) {
    if (r >= m) top.emplace_back(v, w);
  });
  std::sort(top.begin(), top.end());
  top.erase(std::unique(top.begin(), top.end()), top.end());
  std::vector<char> touched(static_cast<size_t>(count_) + 1, 0);
  for (const auto& [v, w] : top) {
    // Only v's list is measured, since the arc from w back to v is a separate candidate with its
    // own value.
    const int64_t before = g_.getnumalters(v);
    g_.removealter(v, w);
    arcs_ -= before - g_.getnumalters(v);
    touched[static_cast<size_t>(comp_[static_cast<size_t>(v)])] = 1;
    if (listener) listener->removed(v, w, m, arcs_);
  }
  // A tie cut in one direction only leaves a list whose components are no
  // longer closed under the arcs: from then on every step searches whole.
  if (symmetric_ && !g_.issymmetric()) symmetric_ = false;
  for (int32_t v = 1; v <= n_; ++v)
    if (touched[static_cast<size_t>(comp_[static_cast<size_t>(v)])]) dirty_[static_cast<size_t>(v)] = 1;
  number();
  return gnstep::removed;
}

void gndivider::betweennessmatrix(tsmat& e) const { matrixof(g_, n_, val_, e); }

void gnedgebetweenness(tsmat& e, const tnodelist& g) {
  const int32_t n = std::max(g.nr, 0);
  std::vector<int32_t> nodes(static_cast<size_t>(n));
  for (int32_t v = 1; v <= n; ++v) nodes[static_cast<size_t>(v - 1)] = v;
  std::vector<std::vector<double>> val(static_cast<size_t>(n) + 1);
  // A stopped search leaves empty value lists, so the matrix comes out all zero rather than partly
  // filled.
  if (!arcvalues(g, n, nodes, val)) val.assign(static_cast<size_t>(n) + 1, {});
  matrixof(g, n, val, e);
}

}  // namespace vt
