#include "kernels/cohesion/urewire.h"

#include <set>
#include <utility>

#include "core/general/ucommon.h"
#include "core/vectors/uintvecops.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

constexpr double rewiremissing = 1E38;

bool rewiredefined(double x) { return x < 1E37; }

// Out-neighbour lists, 1-based nodes.
std::vector<std::vector<std::int32_t>> outlists(const rewiregraph& g) {
  std::vector<std::vector<std::int32_t>> out(static_cast<std::size_t>(g.n));
  for (std::int32_t i = 1; i <= g.n; ++i)
    for (std::int32_t j = 1; j <= g.n; ++j)
      if (g.tie(i, j)) out[static_cast<std::size_t>(i - 1)].push_back(j);
  return out;
}

// Distances from source; 0 for the source, -1 where unreached. The sum of
// the reached ones and whether every node was reached.
std::int64_t bfssum(const std::vector<std::vector<std::int32_t>>& out, std::int32_t source,
                    std::vector<std::int32_t>& dist, std::vector<std::int32_t>& queue, bool& all) {
  const auto n = static_cast<std::int32_t>(out.size());
  dist.assign(static_cast<std::size_t>(n), -1);
  queue.clear();
  dist[static_cast<std::size_t>(source - 1)] = 0;
  queue.push_back(source);
  std::int64_t sum = 0;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::int32_t u = queue[head];
    const std::int32_t du = dist[static_cast<std::size_t>(u - 1)];
    for (std::int32_t v : out[static_cast<std::size_t>(u - 1)])
      if (dist[static_cast<std::size_t>(v - 1)] < 0) {
        dist[static_cast<std::size_t>(v - 1)] = du + 1;
        sum += du + 1;
        queue.push_back(v);
      }
  }
  all = static_cast<std::int32_t>(queue.size()) == n;
  return sum;
}

bool reachablefromfirst(const std::vector<std::vector<std::int32_t>>& out) {
  if (out.empty()) return true;
  std::vector<std::int32_t> dist, queue;
  bool all = false;
  bfssum(out, 1, dist, queue, all);
  return all;
}

double clusteringof(const rewiregraph& g, const std::vector<std::vector<std::int32_t>>& out, bool weighted) {
  if (!reachablefromfirst(out)) return rewiremissing;
  double num = 0, den = 0, sum = 0;
  std::int32_t defined = 0;
  for (const auto& s : out) {
    const auto k = static_cast<double>(s.size());
    const double p = k * (k - 1) / 2;
    den += p;
    if (s.size() < 2) continue;
    std::int64_t pairs = 0;
    for (std::int32_t u : s)
      for (std::int32_t v : s)
        if (u != v && g.tie(u, v)) ++pairs;
    const double density = static_cast<double>(pairs) / (k * (k - 1));
    num += density * p;
    sum += density;
    ++defined;
  }
  if (weighted) return den > 0 ? num / den : rewiremissing;
  return defined > 0 ? sum / defined : rewiremissing;
}

double distanceof(const std::vector<std::vector<std::int32_t>>& out) {
  std::vector<std::int32_t> dist, queue;
  std::int64_t total = 0;
  for (std::int32_t s = 1; s <= static_cast<std::int32_t>(out.size()); ++s) {
    bool all = false;
    total += bfssum(out, s, dist, queue, all);
    if (!all) return rewiremissing;
  }
  return static_cast<double>(total);
}

using nodepair = std::pair<std::int32_t, std::int32_t>;

void setpair(rewiregraph& g, const nodepair& p, bool on) {
  g.set(p.first, p.second, on);
  g.set(p.second, p.first, on);
}

bool better(double now, double before, bool maximise) { return maximise ? now > before : now < before; }

}  // namespace

std::int64_t rewiregraph::ties() const {
  std::int64_t t = 0;
  for (std::uint8_t c : a) t += c;
  return t;
}

double rewireclustering(const rewiregraph& g, bool weighted) { return clusteringof(g, outlists(g), weighted); }

double rewiretotaldistance(const rewiregraph& g) { return distanceof(outlists(g)); }

rewireoutcome rewire(rewiregraph& g, const rewireoptions& o) {
  rewireoutcome r;
  // 1-based lists, position 0 unused, as the shuffle takes them.
  std::vector<nodepair> ties(1), nonties(1);
  for (std::int32_t i = 2; i <= g.n; ++i)
    for (std::int32_t j = 1; j < i; ++j) (g.tie(i, j) || g.tie(j, i) ? ties : nonties).emplace_back(i, j);
  const auto t = static_cast<std::int32_t>(ties.size()) - 1, u = static_cast<std::int32_t>(nonties.size()) - 1;
  auto measures = [&g, &o](double& cc, double& d) {
    const auto out = outlists(g);
    cc = clusteringof(g, out, o.weighted);
    d = distanceof(out);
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
        const nodepair removed = ties[ta], added = nonties[ub];
        setpair(g, removed, false);
        setpair(g, added, true);
        ++r.candidates;
        double cc = 0, d = 0;
        measures(cc, d);
        bool accept = false;
        if (two) {
          accept = rewiredefined(cc) && rewiredefined(d) && better(cc, r.cc, maxcc) && better(d, r.distance, maxd);
        } else {
          const double now = ccscore ? cc : d, before = ccscore ? r.cc : r.distance;
          accept = !rewiredefined(before) || (rewiredefined(now) && better(now, before, ccscore ? maxcc : maxd));
        }
        if (!accept) {
          setpair(g, added, false);
          setpair(g, removed, true);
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
