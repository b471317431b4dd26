#include "kernels/cohesion/urewire.h"

#include <bit>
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

// Breadth-first from source over the bit rows: the sum of the distances of
// the reached nodes; all tells whether every node was reached.
std::int64_t rwbfssum(const rwbitrows& g, std::int32_t source, std::vector<std::uint64_t>& seen,
                      std::vector<std::uint64_t>& frontier, std::vector<std::uint64_t>& next, bool& all) {
  const auto w = static_cast<std::size_t>(g.w);
  seen.assign(w, 0);
  frontier.assign(w, 0);
  seen[static_cast<std::size_t>((source - 1) / 64)] |= std::uint64_t{1} << ((source - 1) % 64);
  frontier = seen;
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

double rwclusteringof(const rwbitrows& g, bool weighted) {
  if (!rwreachablefromfirst(g)) return rewiremissing;
  double num = 0, den = 0, sum = 0;
  std::int32_t defined = 0;
  const auto w = static_cast<std::size_t>(g.w);
  for (std::int32_t i = 1; i <= g.n; ++i) {
    const std::uint64_t* ni = g.row(i);
    std::int64_t k = 0;
    for (std::size_t q = 0; q < w; ++q) k += std::popcount(ni[q]);
    const double p = static_cast<double>(k) * static_cast<double>(k - 1) / 2;
    den += p;
    if (k < 2) continue;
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
    const double density = static_cast<double>(pairs) / (static_cast<double>(k) * static_cast<double>(k - 1));
    num += density * p;
    sum += density;
    ++defined;
  }
  if (weighted) return den > 0 ? num / den : rewiremissing;
  return defined > 0 ? sum / defined : rewiremissing;
}

double rwdistanceof(const rwbitrows& g) {
  std::vector<std::uint64_t> seen, frontier, next;
  std::int64_t total = 0;
  for (std::int32_t s = 1; s <= g.n; ++s) {
    bool all = false;
    total += rwbfssum(g, s, seen, frontier, next, all);
    if (!all) return rewiremissing;
  }
  return static_cast<double>(total);
}

using rwnodepair = std::pair<std::int32_t, std::int32_t>;

void rwsetpair(rewiregraph& g, rwbitrows& b, const rwnodepair& p, bool on) {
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

double rewireclustering(const rewiregraph& g, bool weighted) { return rwclusteringof(rwbitrows(g), weighted); }

double rewiretotaldistance(const rewiregraph& g) { return rwdistanceof(rwbitrows(g)); }

rewireoutcome rewire(rewiregraph& g, const rewireoptions& o) {
  rewireoutcome r;
  // 1-based lists, position 0 unused, as the shuffle takes them.
  std::vector<rwnodepair> ties(1), nonties(1);
  for (std::int32_t i = 2; i <= g.n; ++i)
    for (std::int32_t j = 1; j < i; ++j) (g.tie(i, j) || g.tie(j, i) ? ties : nonties).emplace_back(i, j);
  const auto t = static_cast<std::int32_t>(ties.size()) - 1, u = static_cast<std::int32_t>(nonties.size()) - 1;
  rwbitrows bits(g);
  auto measures = [&bits, &o](double& cc, double& d) {
    cc = rwclusteringof(bits, o.weighted);
    d = rwdistanceof(bits);
  };
  measures(r.cc, r.distance);
  if (t == 0 || u == 0) return r;
  const bool two = o.objective >= 5;
  const bool maxcc = o.objective == 1 || o.objective == 7 || o.objective == 8;
  const bool maxd = o.objective == 3 || o.objective == 6 || o.objective == 8;
  const bool ccscore = o.objective <= 2;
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
        rwsetpair(g, bits, removed, false);
        rwsetpair(g, bits, added, true);
        ++r.candidates;
        double cc = 0, d = 0;
        measures(cc, d);
        bool accept = false;
        if (two) {
          accept = rewiredefined(cc) && rewiredefined(d) && rwbetter(cc, r.cc, maxcc) && rwbetter(d, r.distance, maxd);
        } else {
          const double now = ccscore ? cc : d, before = ccscore ? r.cc : r.distance;
          accept = !rewiredefined(before) || (rewiredefined(now) && rwbetter(now, before, ccscore ? maxcc : maxd));
        }
        if (!accept) {
          rwsetpair(g, bits, added, false);
          rwsetpair(g, bits, removed, true);
          continue;
        }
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
