#include "drawing/model/vs_circlelayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "drawing/model/vs_datasetfiles.h"
#include "kernels/random/urangen.h"

namespace vt::drawing {

namespace {

// m slots fitted to the canvas (0 .. 0.99 x its height, both columns).
bool vscircle_slots(const TGraph& g, std::int32_t m, tsmat& c) {
  if (m < 1 || !c.allocsize(m, 2)) return false;
  for (std::int32_t k = 1; k <= m; ++k) {
    const double a = 2 * std::numbers::pi * (k - 1) / m;
    // sin 180 degrees is 1e-16, not 0: snapped, so slots on one line
    // make a constant column rather than a spread of rounding noise.
    auto snap = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
    c.fput(k, 1, snap(std::sin(a)));
    c.fput(k, 2, snap(std::cos(a)));
  }
  fitcoordinates(g, c, false);
  return true;
}

void vscircle_put(tnode& p, const tsmat& c, std::int32_t row) {
  p.x = roundhalfeven(static_cast<double>(c.fget(row, 1)));
  p.y = roundhalfeven(static_cast<double>(c.fget(row, 2)));
}

std::int32_t vscircle_bit(std::uint32_t& reg) {
  const std::uint32_t b = (reg ^ (reg >> 2) ^ (reg >> 4) ^ (reg >> 13)) & 1u;
  reg = (reg << 1) | b;
  return static_cast<std::int32_t>(b);
}

}  // namespace

tcirclerandom tcirclerandom::fromclock(std::int32_t clock) {
  tcirclerandom r;
  r.subtractiveseed = -(std::abs(clock % 1000000) + 1);
  return r;
}

std::int64_t circlecost(const TGraph& g, const std::vector<std::int32_t>& p) {
  const auto n = static_cast<std::int32_t>(p.size()) - 1;
  std::int64_t c = 0;
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k)) continue;
    const std::int32_t d =
        std::abs(p[static_cast<std::size_t>(g.link(k).f)] - p[static_cast<std::size_t>(g.link(k).t)]);
    c += std::min(d, n - d);
  }
  return c;
}

std::vector<std::int32_t> circleorder(const TGraph& g, tcirclerandom& r, std::int64_t* finalcost) {
  const std::int32_t n = g.np;
  std::vector<std::int32_t> p(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 0; i <= n; ++i) p[static_cast<std::size_t>(i)] = i;
  std::int64_t cost = circlecost(g, p);
  if (finalcost) *finalcost = cost;
  if (n < 4) return p;
  // The other ends of each node's available links (a link both ways when
  // its ends differ), so a trial is costed over the links of the moved
  // entries only.
  std::vector<std::vector<std::int32_t>> adj(static_cast<std::size_t>(n) + 1);
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k)) continue;
    const std::int32_t f = g.link(k).f, t = g.link(k).t;
    adj[static_cast<std::size_t>(f)].push_back(t);
    adj[static_cast<std::size_t>(t)].push_back(f);
  }
  auto u = [&] { return static_cast<double>(subtractiverandom(r.subtractiveseed)); };
  auto pos = [n](std::int32_t k) { return static_cast<std::size_t>((k - 1 + 2 * n) % n + 1); };
  auto dist = [n](std::int32_t a, std::int32_t b) {
    const std::int32_t d = std::abs(a - b);
    return std::min(d, n - d);
  };
  std::vector<std::int32_t> oldslot(static_cast<std::size_t>(n) + 1, 0), moved, seq;
  std::vector<char> inmoved(static_cast<std::size_t>(n) + 1, 0);
  const double cooling = 0.95;
  double t = 0.8;
  for (std::int32_t step = 1; step <= 25; ++step) {
    std::int32_t success = 0;
    for (std::int32_t tries = 1; tries <= 100 * n && t >= 0.005 && success < 10 * n; ++tries) {
      std::int32_t s = 0, e = 0, nn = 0;
      do {
        s = 1 + static_cast<std::int32_t>(u() * n);
        e = 1 + static_cast<std::int32_t>(u() * (n - 1));
        if (e >= s) ++e;
        nn = 1 + (s + n - e - 1) % n;
      } while (nn < 3);
      s = (s - 1) % n + 1;
      e = (e - 1) % n + 1;
      const std::int32_t len = (e - s + n) % n + 1;
      // The entries that change: the segment, and for a transport the
      // entries after it up to t, which move in front of it.
      std::int32_t count = len;
      const bool reverse = vscircle_bit(r.shiftregister) == 1;
      std::int32_t aftert = 0;
      if (!reverse) {
        const std::int32_t tt = 1 + (e + static_cast<std::int32_t>(u() * std::abs(nn - 2))) % n;
        aftert = (tt - e + n) % n;
        count += aftert;
      }
      moved.clear();
      for (std::int32_t a = 0; a < count; ++a) {
        const std::size_t i = pos(s + a);
        moved.push_back(static_cast<std::int32_t>(i));
        oldslot[i] = p[i];
        inmoved[i] = 1;
      }
      if (reverse) {
        for (std::int32_t a = 0, b = len - 1; a < b; ++a, --b) std::swap(p[pos(s + a)], p[pos(s + b)]);
      } else {
        seq.clear();
        for (std::int32_t a = 1; a <= aftert; ++a) seq.push_back(oldslot[pos(e + a)]);
        for (std::int32_t a = 0; a < len; ++a) seq.push_back(oldslot[pos(s + a)]);
        for (std::int32_t a = 0; a < count; ++a) p[pos(s + a)] = seq[static_cast<std::size_t>(a)];
      }
      // Each link with a moved end once: from its moved end, or from the
      // lower of two moved ends.
      std::int64_t delta = 0;
      for (std::int32_t i : moved)
        for (std::int32_t j : adj[static_cast<std::size_t>(i)]) {
          const auto jj = static_cast<std::size_t>(j);
          if (inmoved[jj] && j < i) continue;
          const std::int32_t oldj = inmoved[jj] ? oldslot[jj] : p[jj];
          delta += dist(p[static_cast<std::size_t>(i)], p[jj]) - dist(oldslot[static_cast<std::size_t>(i)], oldj);
        }
      const double d = static_cast<double>(delta);
      bool accept = d < 0;
      if (!accept && -d / t >= -100) accept = std::exp(-d / t) > static_cast<double>(RAN1(r.ran1seed));
      if (accept) {
        cost += delta;
        ++success;
      }
      for (std::int32_t i : moved) {
        const auto ii = static_cast<std::size_t>(i);
        if (!accept) p[ii] = oldslot[ii];
        inmoved[ii] = 0;
      }
    }
    t *= cooling;
    if (success == 0) break;
  }
  if (finalcost) *finalcost = cost;
  return p;
}

void circlelayout(TGraph& g, tcirclerandom& r) {
  const std::vector<std::int32_t> p = circleorder(g, r);
  tsmat c;
  if (!vscircle_slots(g, g.np, c)) return;
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (g.nodeavail(i)) vscircle_put(g.node(i), c, p[static_cast<std::size_t>(i)]);
  g.repositiontofillscreen(false, true);
}

void circlebyattribute(TGraph& g, std::int32_t a) {
  // Only the available nodes are ranked, so a hidden node neither takes a
  // slot nor shifts the others off the circle.
  std::vector<std::pair<std::string, std::int32_t>> ranked;
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (g.nodeavail(i)) ranked.emplace_back(g.attribute(i, a), i);
  const auto m = static_cast<std::int32_t>(ranked.size());
  tsmat c;
  if (!vscircle_slots(g, m, c)) return;
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (std::int32_t k = 1; k <= m; ++k) vscircle_put(g.node(ranked[static_cast<std::size_t>(k - 1)].second), c, k);
  g.repositiontofillscreen(false, true);
}

}  // namespace vt::drawing
