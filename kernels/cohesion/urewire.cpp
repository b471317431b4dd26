#include "kernels/cohesion/urewire.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <set>
#include <utility>

#include "core/general/ucommon.h"
#include "core/vectors/uintvecops.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

constexpr double rewiremissing = 1E38;

bool rewiredefined(double x) { return x < 1E37; }

// The network as bit rows: row i holds bit j - 1 where i -> j, so a
// neighbourhood's ties and a breadth-first level are a few word operations
// (n = 100 takes two words a row).
struct rwbitrows {
  std::int32_t n = 0, w = 0;
  std::vector<std::uint64_t> bits;
  explicit rwbitrows(const rewiregraph& g) : n(g.n), w((g.n + 63) / 64), bits(static_cast<std::size_t>(n) * w, 0) {
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (g.tie(i, j)) set(i, j, true);
  }
  std::uint64_t* row(std::int32_t i) { return bits.data() + static_cast<std::size_t>(i - 1) * w; }
  const std::uint64_t* row(std::int32_t i) const { return bits.data() + static_cast<std::size_t>(i - 1) * w; }
  bool tie(std::int32_t i, std::int32_t j) const { return (row(i)[(j - 1) / 64] >> ((j - 1) % 64)) & 1U; }
  void set(std::int32_t i, std::int32_t j, bool on) {
    const std::uint64_t m = std::uint64_t{1} << ((j - 1) % 64);
    if (on) row(i)[(j - 1) / 64] |= m;
    else row(i)[(j - 1) / 64] &= ~m;
  }
};

// The network and its transpose, so the nodes tied to a node are a row too.
struct rwnet {
  rwbitrows out, in;
  explicit rwnet(const rewiregraph& g) : out(g), in(g) {
    std::fill(in.bits.begin(), in.bits.end(), 0);
    for (std::int32_t i = 1; i <= g.n; ++i)
      for (std::int32_t j = 1; j <= g.n; ++j)
        if (g.tie(i, j)) in.set(j, i, true);
  }
  void set(std::int32_t i, std::int32_t j, bool on) {
    out.set(i, j, on);
    in.set(j, i, on);
  }
};

constexpr std::uint16_t rwfar = 0xFFFF;  // not reached

// Breadth-first from source over the bit rows: the sum of the distances of
// the reached nodes; all tells whether every node was reached. dist, when
// given, receives the distance of every node (rwfar where not reached).
std::int64_t rwbfssum(const rwbitrows& g, std::int32_t source, std::vector<std::uint64_t>& seen,
                      std::vector<std::uint64_t>& frontier, std::vector<std::uint64_t>& next, bool& all,
                      std::uint16_t* dist = nullptr) {
  const auto w = static_cast<std::size_t>(g.w);
  seen.assign(w, 0);
  frontier.assign(w, 0);
  seen[static_cast<std::size_t>((source - 1) / 64)] |= std::uint64_t{1} << ((source - 1) % 64);
  frontier = seen;
  if (dist != nullptr) {
    std::fill(dist, dist + g.n, rwfar);
    dist[source - 1] = 0;
  }
  std::int64_t sum = 0, reached = 1;
  for (std::int64_t level = 1;; ++level) {
    next.assign(w, 0);
    for (std::size_t k = 0; k < w; ++k)
      for (std::uint64_t f = frontier[k]; f != 0; f &= f - 1) {
        const auto u = static_cast<std::int32_t>(k * 64 + static_cast<std::size_t>(std::countr_zero(f)) + 1);
        const std::uint64_t* r = g.row(u);
        for (std::size_t q = 0; q < w; ++q) next[q] |= r[q];
      }
    std::int64_t found = 0;
    for (std::size_t k = 0; k < w; ++k) {
      next[k] &= ~seen[k];
      seen[k] |= next[k];
      found += std::popcount(next[k]);
      if (dist != nullptr)
        for (std::uint64_t f = next[k]; f != 0; f &= f - 1)
          dist[k * 64 + static_cast<std::size_t>(std::countr_zero(f))] = static_cast<std::uint16_t>(level);
    }
    if (found == 0) break;
    sum += found * level;
    reached += found;
    frontier.swap(next);
  }
  all = reached == g.n;
  return sum;
}

bool rwreachablefromfirst(const rwbitrows& g) {
  if (g.n == 0) return true;
  std::vector<std::uint64_t> seen, frontier, next;
  bool all = false;
  rwbfssum(g, 1, seen, frontier, next, all);
  return all;
}

using rwnodepair = std::pair<std::int32_t, std::int32_t>;

// One node's share of the clustering coefficient.
struct rwnodecc {
  double p = 0, density = 0;
  bool defined = false;
};

// The clustering coefficient kept node by node: a move changes the share of
// its four endpoints and of the nodes tied to both ends of a moved pair
// only, and the shares are summed in node order as a full count sums them.
class rwclustering {
 public:
  rwclustering(const rwbitrows& g, bool weighted) : weighted_(weighted), node_(static_cast<std::size_t>(g.n) + 1) {
    for (std::int32_t i = 1; i <= g.n; ++i) node_[static_cast<std::size_t>(i)] = of(g, i);
  }
  // The graph has had removed taken out and added put in since the last
  // commit or rollback; a pair {0, 0} is no change.
  double moved(const rwnet& g, const rwnodepair& removed, const rwnodepair& added) {
    const auto w = static_cast<std::size_t>(g.out.w);
    mark_.assign(w, 0);
    for (const rwnodepair& p : {removed, added}) {
      if (p.first == 0) continue;
      const std::uint64_t *a = g.in.row(p.first), *b = g.in.row(p.second);
      for (std::size_t q = 0; q < w; ++q) mark_[q] |= a[q] & b[q];
      for (std::int32_t v : {p.first, p.second})
        mark_[static_cast<std::size_t>((v - 1) / 64)] |= std::uint64_t{1} << ((v - 1) % 64);
    }
    for (std::size_t q = 0; q < w; ++q)
      for (std::uint64_t f = mark_[q]; f != 0; f &= f - 1) {
        const auto x = static_cast<std::int32_t>(q * 64 + static_cast<std::size_t>(std::countr_zero(f)) + 1);
        undo_.emplace_back(x, node_[static_cast<std::size_t>(x)]);
        node_[static_cast<std::size_t>(x)] = of(g.out, x);
      }
    return value(g.out);
  }
  void commit() { undo_.clear(); }
  void rollback() {
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) node_[static_cast<std::size_t>(it->first)] = it->second;
    undo_.clear();
  }
  double value(const rwbitrows& g) const {
    if (!rwreachablefromfirst(g)) return rewiremissing;
    double num = 0, den = 0, sum = 0;
    std::int32_t defined = 0;
    for (std::int32_t i = 1; i <= g.n; ++i) {
      const rwnodecc& c = node_[static_cast<std::size_t>(i)];
      den += c.p;
      if (!c.defined) continue;
      num += c.density * c.p;
      sum += c.density;
      ++defined;
    }
    if (weighted_) return den > 0 ? num / den : rewiremissing;
    return defined > 0 ? sum / defined : rewiremissing;
  }

 private:
  static rwnodecc of(const rwbitrows& g, std::int32_t i) {
    const auto w = static_cast<std::size_t>(g.w);
    const std::uint64_t* ni = g.row(i);
    std::int64_t k = 0;
    for (std::size_t q = 0; q < w; ++q) k += std::popcount(ni[q]);
    rwnodecc c;
    c.p = static_cast<double>(k) * static_cast<double>(k - 1) / 2;
    if (k < 2) return c;
    // Ordered pairs u != v of N(i) with u -> v: each u's ties into N(i),
    // less u's own loop when it has one.
    std::int64_t pairs = 0;
    for (std::size_t q = 0; q < w; ++q)
      for (std::uint64_t f = ni[q]; f != 0; f &= f - 1) {
        const auto u = static_cast<std::int32_t>(q * 64 + static_cast<std::size_t>(std::countr_zero(f)) + 1);
        const std::uint64_t* nu = g.row(u);
        for (std::size_t t = 0; t < w; ++t) pairs += std::popcount(nu[t] & ni[t]);
        if (g.tie(u, u)) --pairs;
      }
    c.density = static_cast<double>(pairs) / (static_cast<double>(k) * static_cast<double>(k - 1));
    c.defined = true;
    return c;
  }
  bool weighted_;
  std::vector<rwnodecc> node_;
  std::vector<std::pair<std::int32_t, rwnodecc>> undo_;
  std::vector<std::uint64_t> mark_;
};

// The total distance kept as every source's distances: after a move only
// the sources for which a removed tie was the last one into a node on a
// shortest path lengthen the distances below it, and those for which the
// added tie makes a shortcut take it from the added pair's ends.
class rwdistances {
 public:
  explicit rwdistances(const rwbitrows& g) : n_(g.n) {
    const auto n = static_cast<std::size_t>(n_);
    dist_.assign(n * n, rwfar);
    sum_.assign(n + 1, 0);
    rows_.reserve(n * n);
    complete_ = true;
    for (std::int32_t s = 1; s <= n_; ++s) {
      bool all = false;
      sum_[static_cast<std::size_t>(s)] = rwbfssum(g, s, seen_, frontier_, next_, all, row(s));
      total_ += sum_[static_cast<std::size_t>(s)];
      complete_ = complete_ && all;
    }
  }
  // As rwclustering::moved; the graph keeps the move until commit, the
  // distances change only then.
  double moved(const rwnet& g, const rwnodepair& removed, const rwnodepair& added) {
    sources_.clear();
    rows_.clear();
    sums_.clear();
    newtotal_ = total_;
    newcomplete_ = true;
    if (!complete_) {
      for (std::int32_t s = 1; s <= n_; ++s) search(g, s);
      return newcomplete_ ? static_cast<double>(newtotal_) : rewiremissing;
    }
    // The added pair's ends first: a source that keeps its distances but
    // for the added tie reaches v at min(d(v), d(k) + 1 + d'(l, v), d(l) + 1
    // + d'(k, v)), the first added tie on a shortest path taken.
    const std::int32_t k = added.first, l = added.second;
    const std::uint16_t *dk = row(k), *dl = row(l);
    for (std::int32_t s : {k, l})
      if (lost(g, s, removed, added) || shortcut(s, added)) {
        const std::uint16_t* r = search(g, s);
        (s == k ? dk : dl) = r;
      }
    const auto n = static_cast<std::size_t>(n_);
    for (std::int32_t s = 1; s <= n_; ++s) {
      if (s == k || s == l) continue;
      const bool longer = lost(g, s, removed, added);
      if (!longer && !shortcut(s, added)) continue;
      const std::uint16_t* d = row(s);
      std::uint16_t* out = fresh(s);
      std::copy(d, d + n, out);
      if (longer) lengthen(g, s, removed, added, out);
      const std::int32_t viak = out[k - 1] + 1, vial = out[l - 1] + 1;
      const bool through = viak < out[l - 1] || vial < out[k - 1];
      std::int64_t sum = 0;
      bool all = true;
      for (std::size_t v = 0; v < n; ++v) {
        std::int32_t m = out[v];
        if (through) m = std::min({m, viak + dl[v], vial + dk[v]});
        if (m >= rwfar) {
          out[v] = rwfar;
          all = false;
          continue;
        }
        out[v] = static_cast<std::uint16_t>(m);
        sum += m;
      }
      sums_.push_back(sum);
      newtotal_ += sum - sum_[static_cast<std::size_t>(s)];
      newcomplete_ = newcomplete_ && all;
    }
    return newcomplete_ ? static_cast<double>(newtotal_) : rewiremissing;
  }
  void commit() {
    const auto n = static_cast<std::size_t>(n_);
    for (std::size_t k = 0; k < sources_.size(); ++k) {
      std::copy(rows_.begin() + static_cast<std::ptrdiff_t>(k * n),
                rows_.begin() + static_cast<std::ptrdiff_t>(k * n + n), row(sources_[k]));
      sum_[static_cast<std::size_t>(sources_[k])] = sums_[k];
    }
    total_ = newtotal_;
    complete_ = newcomplete_;
  }
  double value() const { return complete_ ? static_cast<double>(total_) : rewiremissing; }

 private:
  std::uint16_t* row(std::int32_t s) {
    return dist_.data() + static_cast<std::size_t>(s - 1) * static_cast<std::size_t>(n_);
  }
  const std::uint16_t* row(std::int32_t s) const {
    return dist_.data() + static_cast<std::size_t>(s - 1) * static_cast<std::size_t>(n_);
  }
  // A new row for source s in the scratch, which holds n rows without
  // moving.
  std::uint16_t* fresh(std::int32_t s) {
    const std::size_t at = rows_.size();
    rows_.resize(at + static_cast<std::size_t>(n_));
    sources_.push_back(s);
    return rows_.data() + at;
  }
  const std::uint16_t* search(const rwnet& g, std::int32_t s) {
    std::uint16_t* out = fresh(s);
    bool all = false;
    const std::int64_t sum = rwbfssum(g.out, s, seen_, frontier_, next_, all, out);
    sums_.push_back(sum);
    newtotal_ += sum - sum_[static_cast<std::size_t>(s)];
    newcomplete_ = newcomplete_ && all;
    return out;
  }
  // Every node reached from s: distances from s stay as they are after the
  // removal when each node that lost the tie from its parent a level up
  // still has a kept tie from that level.
  bool lost(const rwnet& g, std::int32_t s, const rwnodepair& removed, const rwnodepair& added) const {
    if (removed.first == 0) return false;
    const std::uint16_t* d = row(s);
    const auto at = [d](std::int32_t v) { return static_cast<std::int32_t>(d[v - 1]); };
    const std::int32_t k = added.first, l = added.second;
    const auto lostparent = [&](std::int32_t a, std::int32_t b) {
      if (at(b) != at(a) + 1) return false;
      const std::uint64_t* r = g.in.row(b);
      for (std::int32_t q = 0; q < g.in.w; ++q)
        for (std::uint64_t f = r[q]; f != 0; f &= f - 1) {
          const auto x = static_cast<std::int32_t>(q * 64 + std::countr_zero(f) + 1);
          // The added tie into b does not count: it is new.
          if ((b == k && x == l) || (b == l && x == k)) continue;
          if (at(x) == at(a)) return false;
        }
      return true;
    };
    return lostparent(removed.first, removed.second) || lostparent(removed.second, removed.first);
  }
  // Distances from s after the removal alone, out holding those before it:
  // the node left without a tie from a level up, and those below it left
  // so in turn, found in level order, then given their distances from the
  // nodes kept (unit-weight Dijkstra over the nodes found). The added tie
  // takes no part.
  void lengthen(const rwnet& g, std::int32_t s, const rwnodepair& removed, const rwnodepair& added,
                std::uint16_t* out) {
    const std::uint16_t* d = row(s);
    const std::int32_t k = added.first, l = added.second;
    const auto isadded = [k, l](std::int32_t x, std::int32_t y) { return (x == k && y == l) || (x == l && y == k); };
    if (stamp_.size() != static_cast<std::size_t>(n_) + 1) stamp_.assign(static_cast<std::size_t>(n_) + 1, 0);
    ++epoch_;
    const auto marked = [this](std::int32_t v) { return stamp_[static_cast<std::size_t>(v)] == epoch_; };
    const auto orphan = [&](std::int32_t v) {
      const std::uint64_t* r = g.in.row(v);
      for (std::int32_t q = 0; q < g.in.w; ++q)
        for (std::uint64_t f = r[q]; f != 0; f &= f - 1) {
          const auto x = static_cast<std::int32_t>(q * 64 + std::countr_zero(f) + 1);
          if (!isadded(x, v) && d[x - 1] + 1 == d[v - 1] && !marked(x)) return false;
        }
      return true;
    };
    found_.clear();
    for (const auto& [a, b] : {removed, rwnodepair{removed.second, removed.first}})
      if (d[b - 1] == d[a - 1] + 1 && !marked(b) && orphan(b)) {
        stamp_[static_cast<std::size_t>(b)] = epoch_;
        found_.push_back(b);
      }
    for (std::size_t h = 0; h < found_.size(); ++h) {
      const std::int32_t u = found_[h];
      const std::uint64_t* r = g.out.row(u);
      for (std::int32_t q = 0; q < g.out.w; ++q)
        for (std::uint64_t f = r[q]; f != 0; f &= f - 1) {
          const auto v = static_cast<std::int32_t>(q * 64 + std::countr_zero(f) + 1);
          if (isadded(u, v) || d[v - 1] != d[u - 1] + 1 || marked(v) || !orphan(v)) continue;
          stamp_[static_cast<std::size_t>(v)] = epoch_;
          found_.push_back(v);
        }
    }
    // From the kept nodes into the found ones, then among the found.
    heap_.clear();
    for (std::int32_t v : found_) {
      std::int32_t t = rwfar;
      const std::uint64_t* r = g.in.row(v);
      for (std::int32_t q = 0; q < g.in.w; ++q)
        for (std::uint64_t f = r[q]; f != 0; f &= f - 1) {
          const auto x = static_cast<std::int32_t>(q * 64 + std::countr_zero(f) + 1);
          if (!isadded(x, v) && !marked(x)) t = std::min(t, d[x - 1] + 1);
        }
      out[v - 1] = static_cast<std::uint16_t>(t);
      if (t < rwfar) heap_.emplace_back(-t, v);
    }
    std::make_heap(heap_.begin(), heap_.end());
    while (!heap_.empty()) {
      std::pop_heap(heap_.begin(), heap_.end());
      const auto [negt, u] = heap_.back();
      heap_.pop_back();
      if (-negt != out[u - 1]) continue;
      const std::uint64_t* r = g.out.row(u);
      for (std::int32_t q = 0; q < g.out.w; ++q)
        for (std::uint64_t f = r[q]; f != 0; f &= f - 1) {
          const auto v = static_cast<std::int32_t>(q * 64 + std::countr_zero(f) + 1);
          if (isadded(u, v) || !marked(v) || out[v - 1] <= -negt + 1) continue;
          out[v - 1] = static_cast<std::uint16_t>(-negt + 1);
          heap_.emplace_back(negt - 1, v);
          std::push_heap(heap_.begin(), heap_.end());
        }
    }
  }
  // The added tie leaps more than a level from s.
  bool shortcut(std::int32_t s, const rwnodepair& added) const {
    const std::uint16_t* d = row(s);
    const std::int32_t k = d[added.first - 1], l = d[added.second - 1];
    return l > k + 1 || k > l + 1;
  }
  std::int32_t n_ = 0;
  std::vector<std::uint16_t> dist_;  // n x n, by source
  std::vector<std::int64_t> sum_;
  std::int64_t total_ = 0;
  bool complete_ = false;
  std::vector<std::int32_t> sources_;  // searched again for the move
  std::vector<std::uint16_t> rows_;
  std::vector<std::int64_t> sums_;
  std::int64_t newtotal_ = 0;
  bool newcomplete_ = false;
  std::vector<std::uint64_t> seen_, frontier_, next_;
  std::vector<std::uint32_t> stamp_;  // per node: epoch_ when found by lengthen
  std::uint32_t epoch_ = 0;
  std::vector<std::int32_t> found_;
  std::vector<std::pair<std::int32_t, std::int32_t>> heap_;  // (-distance, node)
};

void rwsetpair(rewiregraph& g, rwnet& b, const rwnodepair& p, bool on) {
  g.set(p.first, p.second, on);
  g.set(p.second, p.first, on);
  b.set(p.first, p.second, on);
  b.set(p.second, p.first, on);
}

bool rwbetter(double now, double before, bool maximise) { return maximise ? now > before : now < before; }

}  // namespace

std::int64_t rewiregraph::ties() const {
  std::int64_t t = 0;
  for (std::uint8_t c : a) t += c;
  return t;
}

double rewireclustering(const rewiregraph& g, bool weighted) {
  const rwbitrows b(g);
  return rwclustering(b, weighted).value(b);
}

double rewiretotaldistance(const rewiregraph& g) {
  const rwbitrows b(g);
  return rwdistances(b).value();
}

rewireoutcome rewire(rewiregraph& g, const rewireoptions& o) {
  rewireoutcome r;
  // 1-based lists, position 0 unused, as the shuffle takes them.
  std::vector<rwnodepair> ties(1), nonties(1);
  for (std::int32_t i = 2; i <= g.n; ++i)
    for (std::int32_t j = 1; j < i; ++j) (g.tie(i, j) || g.tie(j, i) ? ties : nonties).emplace_back(i, j);
  const auto t = static_cast<std::int32_t>(ties.size()) - 1, u = static_cast<std::int32_t>(nonties.size()) - 1;
  rwnet bits(g);
  rwclustering clustering(bits.out, o.weighted);
  rwdistances distances(bits.out);
  r.cc = clustering.value(bits.out);
  r.distance = distances.value();
  if (t == 0 || u == 0) return r;
  const bool two = o.objective >= 5;
  const bool maxcc = o.objective == 1 || o.objective == 7 || o.objective == 8;
  const bool maxd = o.objective == 3 || o.objective == 6 || o.objective == 8;
  const bool ccscore = o.objective <= 2;
  // A single objective prices a candidate by its own measure; the other is
  // brought up to date only for the moves kept.
  const bool needcc = two || ccscore, needd = two || !ccscore;
  std::set<std::int64_t> changed;
  std::vector<std::int32_t> torder(static_cast<std::size_t>(t) + 1), uorder(static_cast<std::size_t>(u) + 1);
  for (std::int32_t k = 0; k <= t; ++k) torder[static_cast<std::size_t>(k)] = k;
  for (std::int32_t k = 0; k <= u; ++k) uorder[static_cast<std::size_t>(k)] = k;
  sys::progressscope progress("Rewiring ...", t);
  auto& monitor = progress.monitor();
  bool done = false;
  std::int64_t passaccepted = 0;
  do {
    ++r.passes;
    passaccepted = 0;
    intcellshuffle(torder, t);
    intcellshuffle(uorder, u);
    for (std::int32_t a = 1; a <= t && !done; ++a) {
      monitor.setposition(a);
      const auto ta = static_cast<std::size_t>(torder[static_cast<std::size_t>(a)]);
      for (std::int32_t b = 1; b <= u && !done; ++b) {
        if (monitor.tick()) {
          r.stopped = true;
          done = true;
          break;
        }
        const auto ub = static_cast<std::size_t>(uorder[static_cast<std::size_t>(b)]);
        const rwnodepair removed = ties[ta], added = nonties[ub];
        // The removed pair's cells as they were: an undone move puts back a
        // one-way tie one-way.
        const bool forth = g.tie(removed.first, removed.second), back = g.tie(removed.second, removed.first);
        rwsetpair(g, bits, removed, false);
        rwsetpair(g, bits, added, true);
        ++r.candidates;
        double cc = needcc ? clustering.moved(bits, removed, added) : 0;
        double d = needd ? distances.moved(bits, removed, added) : 0;
        bool accept = false;
        if (two) {
          accept = rewiredefined(cc) && rewiredefined(d) && rwbetter(cc, r.cc, maxcc) && rwbetter(d, r.distance, maxd);
        } else {
          const double now = ccscore ? cc : d, before = ccscore ? r.cc : r.distance;
          accept = !rewiredefined(before) || (rewiredefined(now) && rwbetter(now, before, ccscore ? maxcc : maxd));
        }
        if (!accept) {
          if (needcc) clustering.rollback();
          rwsetpair(g, bits, added, false);
          g.set(removed.first, removed.second, forth);
          g.set(removed.second, removed.first, back);
          bits.set(removed.first, removed.second, forth);
          bits.set(removed.second, removed.first, back);
          continue;
        }
        if (!needcc) cc = clustering.moved(bits, removed, added);
        if (!needd) d = distances.moved(bits, removed, added);
        clustering.commit();
        distances.commit();
        r.cc = cc;
        r.distance = d;
        ++r.accepted;
        ++passaccepted;
        ties[ta] = added;
        nonties[ub] = removed;
        if (two) {
          if (passaccepted >= o.maxchanges) done = true;
        } else {
          changed.insert(static_cast<std::int64_t>(removed.second) +
                         static_cast<std::int64_t>(g.n) * (removed.first - 1));
          if (static_cast<std::int64_t>(changed.size()) >= o.maxchanges) done = true;
        }
      }
    }
  } while (!done && passaccepted > 0 && r.passes < o.maxpasses);
  return r;
}

}  // namespace vt
