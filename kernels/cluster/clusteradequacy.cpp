#include "kernels/cluster/clusteradequacy.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <cstdint>
#include <cmath>
#include <iterator>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/matrices/utimat.h"
#include "core/vectors/utivec.h"
#include "core/matrices/utsmat.h"
#include "core/firstgen/umatrixkind.h"
#include "core/firstgen/usimatrix.h"
#include "core/vectors/utsvec.h"
#include "platform/system/hugepages.h"
#include "platform/system/parallel.h"
#include "textio/upartitionrecode.h"
#include "kernels/stats/ustats.h"

namespace vt {

namespace {

// The cells of a single-precision matrix read through its rows, and those of
// any other matrix through fget: the loops over the cells are made for each
// reader, so that those over rows hold their sums in registers (a virtual
// call in a loop makes them live in memory).
struct mocarows {
  const tsmat& s;
  std::int32_t nr, nc;
  extended value(std::int32_t i, std::int32_t j) const { return s.row(i)[j - 1]; }
};
struct mocagets {
  const tmat& d;
  std::int32_t nr, nc;
  extended value(std::int32_t i, std::int32_t j) const { return d.fget(i, j); }
};

// The counted cells of one matrix.
template <class R>
class mocacells {
 public:
  // later: the cells are counted by count(), so that it can run beside
  // other work on the cells.
  mocacells(const R& r, bool diagvalid, bool later = false) : r_(r), diag_(diagvalid) {
    n = std::max(r.nr, r.nc);
    if (!later) count();
  }
  // Mean first, then the centred sum of squares, for a stable variance.
  void count() {
    counttotal();
    countsquares();
  }
  // The count and total of a single-precision matrix in blocks of rows on
  // every core, when the total is sure to be that of the pass in order:
  // every counted cell a whole multiple of 2^e and their absolute values
  // summing below 2^(63 + e), so that every partial sum, in any order, is
  // exact in the 64 bits of an extended. False (nothing set) otherwise.
  bool counttotalexactly() requires std::is_same_v<R, mocarows> {
    struct part {
      std::int64_t number = 0;
      extended sum = 0, size = 0;
      int low = std::numeric_limits<int>::max();  // the lowest set bit's exponent
      bool finite = true;
    };
    const float limit = firstsinglefrom(missingthreshold);
    part all;
    sys::reduceblocks(
        r_.nr, 64, all,
        [&](part& p, std::int64_t first, std::int64_t last) {
          // Sums in locals: an extended kept in memory is stored and loaded
          // again at every cell.
          extended sum = 0, size = 0;
          std::int64_t number = 0;
          int low = std::numeric_limits<int>::max();
          bool finite = true;
          for (auto i = static_cast<std::int32_t>(first + 1); i <= last; ++i) {
            const float* row = r_.s.row(i);
            for (std::int32_t j = 1; j <= r_.nc; ++j) {
              const float x = row[j - 1];
              if ((i == j && !diag_) || !(x < limit)) continue;
              ++number;
              if (x == 0) continue;
              if (!std::isfinite(x)) {
                finite = false;
                continue;
              }
              std::uint32_t b = 0;
              std::memcpy(&b, &x, sizeof b);
              const auto e = static_cast<int>((b >> 23) & 0xffu);
              const std::uint32_t m = (b & 0x7fffffu) | (e > 0 ? 0x800000u : 0u);
              low = std::min(low, (e > 0 ? e : 1) - 150 + std::countr_zero(m));
              sum += x;
              size += std::fabs(static_cast<extended>(x));
            }
          }
          p.number = number;
          p.sum = sum;
          p.size = size;
          p.low = low;
          p.finite = finite;
        },
        [](part& total, const part& p) {
          total.number += p.number;
          total.sum += p.sum;
          total.size += p.size;
          total.low = std::min(total.low, p.low);
          total.finite = total.finite && p.finite;
        });
    if (!all.finite) return false;
    if (all.low != std::numeric_limits<int>::max() && !(all.size < std::ldexp(extended{1}, 62 + all.low))) return false;
    exact = true;
    cells = all.number;
    total = all.low == std::numeric_limits<int>::max() ? 0 : all.sum;
    mean = cells > 0 ? total / static_cast<extended>(cells) : 0;
    return true;
  }
  void counttotal() {
    std::int64_t number = 0;
    extended sum = 0;
    for (std::int32_t i = 1; i <= r_.nr; ++i)
      for (std::int32_t j = 1; j <= r_.nc; ++j) {
        extended x = 0;
        if (!counted(i, j, x)) continue;
        ++number;
        sum += x;
      }
    cells = number;
    total = sum;
    mean = cells > 0 ? total / static_cast<extended>(cells) : 0;
  }
  void countsquares() {
    if constexpr (std::is_same_v<R, mocarows>) {
      // The same chain along the rows' cells, the diagonal cut out of each
      // row rather than tested at every cell.
      const float limit = firstsinglefrom(missingthreshold);
      const extended mu = mean;
      extended ss = 0;
      auto run = [&](const float* x, std::int32_t count) {
        for (std::int32_t j = 0; j < count; ++j)
          if (x[j] < limit) {
            const extended d = static_cast<extended>(x[j]) - mu;
            ss += d * d;
          }
      };
      for (std::int32_t i = 1; i <= r_.nr; ++i) {
        const float* row = r_.s.row(i);
        if (diag_ || i > r_.nc) {
          run(row, r_.nc);
        } else {
          run(row, i - 1);
          run(row + i, r_.nc - i);
        }
      }
      cssq = ss;
      return;
    }
    extended ss = 0;
    for (std::int32_t i = 1; i <= r_.nr; ++i)
      for (std::int32_t j = 1; j <= r_.nc; ++j) {
        extended x = 0;
        if (counted(i, j, x)) ss += (x - mean) * (x - mean);
      }
    cssq = ss;
  }
  // True with x the value when cell (i, j) is counted.
  bool counted(std::int32_t i, std::int32_t j, extended& x) const {
    if (i == j && !diag_) return false;
    if (i > r_.nr || j > r_.nc) return false;
    x = r_.value(i, j);
    return x < missingthreshold;
  }
  std::int32_t rows() const { return r_.nr; }
  std::int32_t cols() const { return r_.nc; }
  const R& reader() const { return r_; }

  std::int32_t n = 0;      // nodes
  std::int64_t cells = 0;  // counted cells
  bool exact = false;      // counted by counttotalexactly: any sum of the cells is exact
  extended total = 0, mean = 0, cssq = 0;

 private:
  R r_;
  bool diag_;
};

// f(cells) with the cells of d read the fastest way.
template <class F>
auto mocacellsof(const tmat& d, bool diagvalid, F f) {
  if (const auto* s = dynamic_cast<const tsmat*>(&d))
    return f(mocacells<mocarows>(mocarows{*s, d.nr, d.nc}, diagvalid));
  return f(mocacells<mocagets>(mocagets{d, d.nr, d.nc}, diagvalid));
}

// The sums of one partition (clusters 1..k) over the counted cells.
struct mocatally {
  std::int32_t k = 0;
  extended W = 0;           // within clusters
  std::int64_t inside = 0;  // counted cells within clusters
  std::vector<extended> row, col;
  std::vector<std::int64_t> size;
  // (Row(c)/T)(Col(c)/T) of each cluster when T is not 0: a cluster that a
  // level takes over whole keeps its term, so a level divides only for the
  // clusters it joins.
  std::vector<extended> term;

  void reset(std::int32_t xk) {
    k = xk;
    W = 0;
    inside = 0;
    row.assign(static_cast<std::size_t>(k) + 1, 0);
    col.assign(static_cast<std::size_t>(k) + 1, 0);
    size.assign(static_cast<std::size_t>(k) + 1, 0);
  }
};

extended mocaterm(const mocatally& t, std::int32_t g, extended T) {
  return (t.row[static_cast<std::size_t>(g)] / T) * (t.col[static_cast<std::size_t>(g)] / T);
}

// (Row(c)/T)(Col(c)/T) of every cluster of t, T the total of the cells.
void mocaterms(mocatally& t, extended T) {
  t.term.assign(static_cast<std::size_t>(t.k) + 1, 0);
  if (T != 0)
    for (std::int32_t g = 1; g <= t.k; ++g) t.term[static_cast<std::size_t>(g)] = mocaterm(t, g, T);
}

// The sums of t but the terms; part's clusters must lie in 1..k, false
// otherwise. Row(c) runs over c's rows one after another, Col(c) over every
// row in turn, W over the rows' cells within their clusters, each added in
// the order of a pass over the rows, so each is one chain whatever the
// cores; a single-precision matrix has blocks of clusters summed on every
// core. beside, when given, runs as one more block beside the clusters'
// (a long one: the clusters' blocks are then few enough that none waits for
// it to be combined); the sums do not depend on how the clusters are cut.
template <class C>
bool mocafullsums(mocatally& t, const C& c, const tivec& part, std::int32_t k,
                  const std::function<void()>& beside = {}) {
  t.reset(k);
  const std::int32_t n = c.n;
  std::vector<std::int32_t> first(static_cast<std::size_t>(k) + 2, 0), members(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t g = part[i];
    if (g < 1 || g > k) {
      if (beside) beside();
      return false;
    }
    ++t.size[static_cast<std::size_t>(g)];
    ++first[static_cast<std::size_t>(g) + 1];
  }
  for (std::int32_t g = 1; g <= k; ++g) first[static_cast<std::size_t>(g) + 1] += first[static_cast<std::size_t>(g)];
  {
    std::vector<std::int32_t> at(first.begin(), first.end() - 1);
    for (std::int32_t i = 1; i <= n; ++i)
      members[static_cast<std::size_t>(at[static_cast<std::size_t>(part[i])]++)] = i;
  }
  auto begin = [&](std::int32_t g) { return members.data() + first[static_cast<std::size_t>(g)]; };
  auto end = [&](std::int32_t g) { return members.data() + first[static_cast<std::size_t>(g) + 1]; };
  const int threads = std::is_same_v<C, mocacells<mocarows>> ? 0 : 1;
  const std::int64_t extra = beside ? 1 : 0;
  std::int32_t perblock = 64;
  if (beside) {
    const std::int64_t room = std::max(2 * static_cast<std::int64_t>(sys::threadcount()) - 2, std::int64_t{1});
    perblock = static_cast<std::int32_t>(std::max<std::int64_t>(perblock, sys::blockcount(k, room)));
  }
  sys::blockrunner(extra + sys::blockcount(k, perblock), threads)
      .run(
          [&](std::int64_t u, int, int) {
            if (u < extra) {
              beside();
              return;
            }
            const std::int64_t b = u - extra;
            const auto g0 = static_cast<std::int32_t>(1 + b * perblock);
            const std::int32_t g1 = std::min(k + 1, g0 + perblock);
            for (std::int32_t g = g0; g < g1; ++g) {
              extended row = 0;
              for (const std::int32_t* i = begin(g); i < end(g); ++i)
                for (std::int32_t j = 1; j <= c.cols(); ++j) {
                  extended x = 0;
                  if (c.counted(*i, j, x)) row += x;
                }
              t.row[static_cast<std::size_t>(g)] = row;
            }
            // A tile of rows at a time, each cluster's sum held in a
            // register over the tile: an extended sum stored and loaded
            // again for every cell costs more than the cell. The rows still
            // come in order, so each sum is the same chain.
            constexpr std::int32_t tile = 64;
            for (std::int32_t i0 = 1; i0 <= c.rows(); i0 += tile) {
              const std::int32_t i1 = std::min(c.rows(), i0 + tile - 1);
              for (std::int32_t g = g0; g < g1; ++g) {
                extended col = t.col[static_cast<std::size_t>(g)];
                for (std::int32_t i = i0; i <= i1; ++i)
                  for (const std::int32_t* j = begin(g); j < end(g); ++j) {
                    extended x = 0;
                    if (c.counted(i, *j, x)) col += x;
                  }
                t.col[static_cast<std::size_t>(g)] = col;
              }
            }
          },
          [](std::int64_t, int) {});
  extended W = 0;
  std::int64_t inside = 0;
  for (std::int32_t i = 1; i <= c.rows(); ++i) {
    const std::int32_t g = part[i];
    for (const std::int32_t* j = begin(g); j < end(g); ++j) {
      extended x = 0;
      if (c.counted(i, *j, x)) {
        W += x;
        ++inside;
      }
    }
  }
  t.W = W;
  t.inside = inside;
  return true;
}

template <class C>
bool mocafulltally(mocatally& t, const C& c, const tivec& part, std::int32_t k) {
  if (!mocafullsums(t, c, part, k)) return false;
  mocaterms(t, c.total);
  return true;
}

// The working lists of mocamergetally, kept from level to level so that a
// level allocates nothing.
struct mocamergespace {
  std::vector<std::int32_t> into, first, members, at, gfirst, olds;
  mocatally u;
};

// t of the previous partition prev made into that of part, which joins whole
// clusters of prev: only the cells between the joined clusters are read, so
// a nested series of levels reads every cell once. False when part does not
// join whole clusters of prev (t is then unchanged).
template <class C>
bool mocamergetally(mocatally& t, const C& c, const tivec& prev, const tivec& part, std::int32_t k,
                    mocamergespace& ws) {
  const std::int32_t n = c.n;
  std::vector<std::int32_t>& into = ws.into;
  into.assign(static_cast<std::size_t>(t.k) + 1, 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    const auto a = static_cast<std::size_t>(prev[i]);
    const std::int32_t g = part[i];
    if (g < 1 || g > k) return false;
    if (into[a] == 0) into[a] = g;
    else if (into[a] != g) return false;
  }
  // The members of each old cluster and the old clusters of each new one,
  // as runs of flat lists (counting sorts).
  std::vector<std::int32_t>&first = ws.first, &members = ws.members, &at = ws.at;
  first.assign(static_cast<std::size_t>(t.k) + 2, 0);
  members.resize(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i) ++first[static_cast<std::size_t>(prev[i]) + 1];
  for (std::int32_t a = 1; a <= t.k; ++a) first[static_cast<std::size_t>(a) + 1] += first[static_cast<std::size_t>(a)];
  at.assign(first.begin(), first.end() - 1);
  for (std::int32_t i = 1; i <= n; ++i) members[static_cast<std::size_t>(at[static_cast<std::size_t>(prev[i])]++)] = i;
  std::vector<std::int32_t>&gfirst = ws.gfirst, &olds = ws.olds;
  gfirst.assign(static_cast<std::size_t>(k) + 2, 0);
  olds.resize(static_cast<std::size_t>(t.k));
  for (std::int32_t a = 1; a <= t.k; ++a) ++gfirst[static_cast<std::size_t>(into[static_cast<std::size_t>(a)]) + 1];
  for (std::int32_t g = 1; g <= k; ++g) gfirst[static_cast<std::size_t>(g) + 1] += gfirst[static_cast<std::size_t>(g)];
  at.assign(gfirst.begin(), gfirst.end() - 1);
  for (std::int32_t a = 1; a <= t.k; ++a)
    olds[static_cast<std::size_t>(at[static_cast<std::size_t>(into[static_cast<std::size_t>(a)])]++)] = a;
  mocatally& u = ws.u;
  // Every entry 1..k is set below, so the lists are sized, not cleared.
  u.k = k;
  u.row.resize(static_cast<std::size_t>(k) + 1);
  u.col.resize(static_cast<std::size_t>(k) + 1);
  u.size.resize(static_cast<std::size_t>(k) + 1);
  extended W = t.W;
  std::int64_t inside = t.inside;
  for (std::int32_t g = 1; g <= k; ++g) {
    const auto g0 = static_cast<std::size_t>(gfirst[static_cast<std::size_t>(g)]);
    const auto g1 = static_cast<std::size_t>(gfirst[static_cast<std::size_t>(g) + 1]);
    extended row = 0, col = 0;
    std::int64_t size = 0;
    for (std::size_t x = g0; x < g1; ++x) {
      const auto a = static_cast<std::size_t>(olds[x]);
      row += t.row[a];
      col += t.col[a];
      size += t.size[a];
    }
    u.row[static_cast<std::size_t>(g)] = row;
    u.col[static_cast<std::size_t>(g)] = col;
    u.size[static_cast<std::size_t>(g)] = size;
    for (std::size_t x = g0; x < g1; ++x)
      for (std::size_t y = x + 1; y < g1; ++y) {
        const auto a = static_cast<std::size_t>(olds[x]), b = static_cast<std::size_t>(olds[y]);
        for (std::int32_t ia = first[a]; ia < first[a + 1]; ++ia)
          for (std::int32_t ib = first[b]; ib < first[b + 1]; ++ib) {
            const std::int32_t i = members[static_cast<std::size_t>(ia)], j = members[static_cast<std::size_t>(ib)];
            extended v = 0;
            if (c.counted(i, j, v)) {
              W += v;
              ++inside;
            }
            if (c.counted(j, i, v)) {
              W += v;
              ++inside;
            }
          }
      }
  }
  u.W = W;
  u.inside = inside;
  if (c.total == 0) u.term.assign(static_cast<std::size_t>(k) + 1, 0);
  else u.term.resize(static_cast<std::size_t>(k) + 1);
  if (c.total != 0)
    for (std::int32_t g = 1; g <= k; ++g) {
      const std::int32_t g0 = gfirst[static_cast<std::size_t>(g)];
      u.term[static_cast<std::size_t>(g)] = gfirst[static_cast<std::size_t>(g) + 1] - g0 == 1
                                                ? t.term[static_cast<std::size_t>(olds[static_cast<std::size_t>(g0)])]
                                                : mocaterm(u, g, c.total);
    }
  // The old tally's lists become the next level's working lists.
  std::swap(t, u);
  return true;
}

extended mocaratio(extended num, extended den) { return den == 0 ? missingvalue : num / den; }

// What the measures need of a tally: P = sum of the terms and the sum of
// the squared cluster sizes, each summed over the clusters in order.
struct mocalevelsums {
  std::int32_t k = 0;
  extended W = 0;
  std::int64_t inside = 0;
  extended p = 0, sq = 0;
};

template <class C>
mocalevelsums mocasums(const mocatally& t, const C& c) {
  mocalevelsums s;
  s.k = t.k;
  s.W = t.W;
  s.inside = t.inside;
  if (c.total != 0)
    for (std::int32_t g = 1; g <= t.k; ++g) s.p += t.term[static_cast<std::size_t>(g)];
  for (std::int32_t g = 1; g <= t.k; ++g) {
    const extended z = static_cast<extended>(t.size[static_cast<std::size_t>(g)]);
    s.sq += z * z;
  }
  return s;
}

template <class C>
adequacymeasures mocameasures(const mocalevelsums& t, const C& c) {
  adequacymeasures r;
  const std::int32_t k = t.k;
  if (k < 2) return r;
  const extended T = c.total, B = c.total - t.W;
  // Eta: the Pearson correlation of the cells with the within indicator,
  // undefined when the cells do not vary (against their own size) or the
  // indicator varies by less than 1E-7.
  if (c.cells > 0) {
    const extended n = static_cast<extended>(c.cells);
    const extended p = static_cast<extended>(t.inside) / n;
    if (!nospread(c.cssq, c.mean, n) && p * (1 - p) >= 1E-7L)
      r.eta = (t.W - c.mean * static_cast<extended>(t.inside)) / std::sqrt(c.cssq * n * p * (1 - p));
  }
  r.ei = mocaratio(B - t.W, B + t.W);
  if (T != 0) {
    // Q = sum_c W(c)/T - (Row(c)/T)(Col(c)/T) = W/T - P.
    const extended p = t.p;
    const extended q = t.W / T - p;
    r.q = q;
    r.qprime = static_cast<extended>(k) * q / static_cast<extended>(k - 1);
    r.kappa = mocaratio(t.W / T - p, 1 - p);
  }
  const extended N = c.n;
  const extended sq = t.sq;
  const extended between = (N * N - sq) / 2;  // unordered pairs in different clusters
  const extended pairs = N * (N - 1) / 2;
  if (pairs > 0) {
    const extended E = between / pairs * T;
    if (E > 0) r.s = (E - B) / E;
  }
  return r;
}

template <class C>
adequacymeasures mocameasures(const mocatally& t, const C& c) {
  return mocameasures(mocasums(t, c), c);
}

}  // namespace

adequacymeasures mocastats(const tmat& data, const tivec& part, std::int32_t k, bool diagvalid) {
  if (k < 2 || part.n < data.nr || part.n < data.nc) return {};
  return mocacellsof(data, diagvalid, [&](const auto& c) {
    mocatally t;
    if (!mocafulltally(t, c, part, k)) return adequacymeasures{};
    return mocameasures(t, c);
  });
}

void adequacysums(const tmat& data, const tivec& part, std::int32_t k, bool diagvalid, extended& eta, extended& q,
                  extended& ei) {
  const adequacymeasures m = mocastats(data, part, k, diagvalid);
  eta = m.eta;
  q = m.q;
  ei = m.ei;
}

bool adequacypartcolumn(const timat& parts, std::int32_t p, tivec& v, std::int32_t& k) {
  if (!v.allocsize(parts.nr)) return false;
  for (std::int32_t i = 1; i <= parts.nr; ++i) v[i] = parts.getvalue(i, p);
  return recodebyappearanceivec(v, k);
}

namespace {

// The n labels at col into v (1..n), recoded by appearance as
// adequacypartcolumn does; labels in a narrow range go through the table code.
bool mocarecode(const std::int32_t* col, std::int32_t n, tivec& v, std::int32_t& k, std::vector<std::int32_t>& code) {
  if (v.n != n && !v.allocsize(n)) return false;
  const auto [lo, hi] =
      n > 0 ? std::minmax_element(col, col + n) : std::pair<const std::int32_t*, const std::int32_t*>{};
  const std::int64_t span = n > 0 ? static_cast<std::int64_t>(*hi) - *lo + 1 : 0;
  if (n == 0 || span > 4 * static_cast<std::int64_t>(n) + 64) {
    for (std::int32_t i = 1; i <= n; ++i) v[i] = col[i - 1];
    return recodebyappearanceivec(v, k);
  }
  code.assign(static_cast<std::size_t>(span), 0);
  std::int32_t next = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    std::int32_t& c = code[static_cast<std::size_t>(static_cast<std::int64_t>(col[i - 1]) - *lo)];
    if (c == 0) c = ++next;
    v[i] = c;
  }
  k = next;
  return true;
}

// The partition columns of parts one after another, each recoded by
// appearance as adequacypartcolumn does: the columns are copied out a block at a
// time (rows read along, not across), and labels in a narrow range are
// recoded through a table.
class mocacolumns {
 public:
  explicit mocacolumns(const timat& parts) : parts_(parts), n_(std::max(parts.nr, 0)) {}
  bool get(std::int32_t p, tivec& v, std::int32_t& k) {
    if (p < first_ || p >= first_ + width_) fill(p);
    const std::int32_t* col = block_.data() + static_cast<std::size_t>(p - first_) * static_cast<std::size_t>(n_);
    return mocarecode(col, n_, v, k, code_);
  }

 private:
  void fill(std::int32_t p) {
    first_ = p;
    width_ = std::min<std::int32_t>(64, parts_.nc - p + 1);
    block_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(n_));
    for (std::int32_t i = 1; i <= n_; ++i)
      for (std::int32_t q = 0; q < width_; ++q)
        block_[static_cast<std::size_t>(q) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(i - 1)] =
            parts_.getvalue(i, p + q);
  }
  const timat& parts_;
  std::int32_t n_;
  std::int32_t first_ = 0, width_ = 0;
  std::vector<std::int32_t> block_, code_;
};

// The partitions held as rows 1..K of levels (the nodes along a row), each
// recoded by appearance as the columns of a partition matrix are.
class mocalevelrows {
 public:
  explicit mocalevelrows(const simatrix& levels) : levels_(levels), n_(std::max(levels.nc, 0)) {}
  bool get(std::int32_t p, tivec& v, std::int32_t& k) {
    row_.resize(static_cast<std::size_t>(n_));
    const std::int16_t* r = levels_.row(p);
    std::copy(r, r + n_, row_.begin());
    return mocarecode(row_.data(), n_, v, k, code_);
  }
  // Level p's labels as held.
  const std::int16_t* raw(std::int32_t p) const { return levels_.row(p); }

 private:
  const simatrix& levels_;
  std::int32_t n_;
  std::vector<std::int32_t> row_, code_;
};

void mocafour(const adequacymeasures& m, tsmat& result, std::int32_t p) {
  const extended four[] = {m.eta, m.q, m.qprime, m.ei};
  for (std::int32_t r = 1; r <= 4; ++r) result.setvalue(r, p, static_cast<float>(four[r - 1]));
}

}  // namespace

bool clusteradequacy(tsvec& result, const tmat& data, const tivec& part, bool diagvalid) {
  if (!result.allocsize(4)) return false;
  tivec v;
  if (!v.allocsize(part.n)) return false;
  for (std::int32_t i = 1; i <= part.n; ++i) v[i] = part[i];
  std::int32_t k = 0;
  if (!recodebyappearanceivec(v, k)) return false;
  const adequacymeasures m = mocastats(data, v, k, diagvalid);
  const extended four[] = {m.eta, m.q, m.qprime, m.ei};
  for (std::int32_t r = 1; r <= 4; ++r) result.setvalue(r, four[r - 1]);
  return true;
}

namespace {

// The cells between two clusters, a and b their positions (in node order) in
// the copies m (cell (i, j) at row i) and mt (cell (j, i) at row i): added
// in the order the cells are read in place, so W comes out bit for bit.
template <bool Checked>
void mocablock(const float* m, const float* mt, std::size_t n, const std::vector<std::int32_t>& a,
               const std::vector<std::int32_t>& b, extended& W, std::int64_t& inside) {
  // The compiler keeps an extended sum in memory from one pass of a loop to
  // the next, and an 80-bit store is slow to load again: the sum is a local
  // and the cells of four columns go to it in each pass, still one by one
  // in order.
  extended w = W;
  std::int64_t counted = 0;
  auto add = [&](float v) {
    const extended x = v;
    if constexpr (Checked) {
      if (!(x < missingthreshold)) return;
      ++counted;
    }
    w += x;
  };
  const std::size_t nb = b.size(), whole = nb - nb % 4;
  const std::int32_t* pb = b.data();
  for (const std::int32_t pa : a) {
    const float* row = m + static_cast<std::size_t>(pa) * n;
    const float* rowt = mt + static_cast<std::size_t>(pa) * n;
    std::size_t q = 0;
    for (; q < whole; q += 4) {
      const std::int32_t b0 = pb[q], b1 = pb[q + 1], b2 = pb[q + 2], b3 = pb[q + 3];
      add(row[b0]);
      add(rowt[b0]);
      add(row[b1]);
      add(rowt[b1]);
      add(row[b2]);
      add(rowt[b2]);
      add(row[b3]);
      add(rowt[b3]);
    }
    for (; q < nb; ++q) {
      add(row[pb[q]]);
      add(rowt[pb[q]]);
    }
  }
  W = w;
  if constexpr (Checked) inside += counted;
  else inside += 2 * static_cast<std::int64_t>(a.size()) * static_cast<std::int64_t>(nb);
}

// The joins of levels p0..p1 - 1 of labels, each level's labels
// label(p, i) (nodes i = 1..n) of at most span values: for every new cluster
// made of several old ones, their number and then their leads (first nodes)
// in ascending order, appended to joins, and the end of each level's joins
// in ends. False when a level does not join whole clusters of the one
// before. The working lists (ws) are kept from call to call.
struct mocajoinspace {
  std::vector<std::int32_t> lead, next, into, glead, gstamp;
  std::int32_t stamp = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> later;  // (lead of the new cluster, lead) of an old cluster joined
};

template <class Label>
bool mocajoinrange(Label label, std::int32_t p0, std::int32_t p1, std::int32_t n, std::size_t span, mocajoinspace& ws,
                   std::vector<std::int32_t>& joins, std::vector<std::size_t>& ends) {
  const auto N = static_cast<std::size_t>(n);
  ws.lead.resize(N + 1);
  ws.next.resize(N + 1);
  ws.into.resize(N + 1);
  if (ws.glead.size() < span) {
    ws.glead.assign(span, 0);
    ws.gstamp.assign(span, 0);
    ws.stamp = 0;
  }
  // lead[i]: the first node of i's cluster in level p0 - 1; a label's first
  // node is found through a table stamped afresh for every level.
  std::int32_t prevk = 0;
  ++ws.stamp;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::size_t g = label(p0 - 1, i);
    if (ws.gstamp[g] != ws.stamp) {
      ws.gstamp[g] = ws.stamp;
      ws.glead[g] = i;
      ++prevk;
    }
    ws.lead[static_cast<std::size_t>(i)] = ws.glead[g];
  }
  for (std::int32_t p = p0; p < p1; ++p) {
    ws.later.clear();
    ++ws.stamp;
    std::int32_t k = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::size_t g = label(p, i);
      if (ws.gstamp[g] != ws.stamp) {
        ws.gstamp[g] = ws.stamp;
        ws.glead[g] = i;
        ++k;
      }
      const std::int32_t gl = ws.glead[g];
      // An old cluster is met first at its lead; the new clusters are told
      // apart by their leads.
      const std::int32_t a = ws.lead[static_cast<std::size_t>(i)];
      if (a == i) {
        ws.into[static_cast<std::size_t>(i)] = gl;
        if (gl != i) ws.later.emplace_back(gl, i);
      } else if (ws.into[static_cast<std::size_t>(a)] != gl) return false;
      ws.next[static_cast<std::size_t>(i)] = gl;
    }
    if (prevk - static_cast<std::int32_t>(ws.later.size()) != k) return false;
    // By new cluster (in order of appearance), its old ones in ascending order.
    std::stable_sort(ws.later.begin(), ws.later.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::size_t x = 0; x < ws.later.size();) {
      const std::int32_t g = ws.later[x].first;
      std::size_t y = x;
      while (y < ws.later.size() && ws.later[y].first == g) ++y;
      joins.push_back(static_cast<std::int32_t>(y - x + 1));
      joins.push_back(g);
      for (std::size_t w = x; w < y; ++w) joins.push_back(ws.later[w].second);
      x = y;
    }
    ends.push_back(joins.size());
    ws.lead.swap(ws.next);
    prevk = k;
  }
  return true;
}

// The joins of levels 2..P (see mocajoinrange), each level's ending at
// joinsend[p]. Level rows held as they are are read a block of levels at a
// time on every core; other columns one after another. 1 when nested, 0 on
// a failure of columns, -1 otherwise.
template <class Columns>
int mocajoinsof(Columns& columns, std::int32_t P, std::int32_t n, const tivec& base, std::int32_t k,
                std::vector<std::int32_t>& joins, std::vector<std::size_t>& joinsend) {
  if constexpr (requires { columns.raw(1); }) {
    (void)base;
    (void)k;
    constexpr std::int32_t levelsperblock = 32;
    const std::int64_t blocks = sys::blockcount(P - 1, levelsperblock);
    sys::blockrunner runner(blocks);
    struct joinsblock {
      std::vector<std::int32_t> joins;
      std::vector<std::size_t> ends;
      bool nested = true;
    };
    std::vector<joinsblock> parts(static_cast<std::size_t>(runner.buffers()));
    std::vector<mocajoinspace> spaces(static_cast<std::size_t>(runner.workers()));
    bool nested = true;
    auto label = [&columns](std::int32_t p, std::int32_t i) {
      return static_cast<std::size_t>(static_cast<std::int32_t>(columns.raw(p)[i - 1]) + 32768);
    };
    runner.run(
        [&](std::int64_t b, int worker, int buf) {
          joinsblock& part = parts[static_cast<std::size_t>(buf)];
          part.joins.clear();
          part.ends.clear();
          const auto p0 = static_cast<std::int32_t>(2 + b * levelsperblock);
          const std::int32_t p1 = std::min(P + 1, p0 + levelsperblock);
          part.nested =
              mocajoinrange(label, p0, p1, n, 65536, spaces[static_cast<std::size_t>(worker)], part.joins, part.ends);
        },
        [&](std::int64_t b, int buf) {
          const joinsblock& part = parts[static_cast<std::size_t>(buf)];
          if (!nested || !part.nested) {
            nested = false;
            return;
          }
          const std::size_t at = joins.size();
          joins.insert(joins.end(), part.joins.begin(), part.joins.end());
          for (std::size_t x = 0; x < part.ends.size(); ++x)
            joinsend[static_cast<std::size_t>(2 + b * levelsperblock) + x] = at + part.ends[x];
        });
    return nested ? 1 : -1;
  } else {
    // Level 1 and the level before each, recoded by appearance.
    tivec prev, v;
    prev = base;
    mocajoinspace ws;
    std::vector<std::size_t> ends;
    for (std::int32_t p = 2; p <= P; ++p) {
      std::int32_t kp = 0;
      if (!columns.get(p, v, kp)) return 0;
      if (v.n != n) return -1;
      const std::size_t span = static_cast<std::size_t>(std::max(k, kp)) + 1;
      auto label = [&](std::int32_t q, std::int32_t i) { return static_cast<std::size_t>(q == p ? v[i] : prev[i]); };
      ends.clear();
      if (!mocajoinrange(label, p, p + 1, n, span, ws, joins, ends)) return -1;
      joinsend[static_cast<std::size_t>(p)] = ends[0];
      std::swap(prev, v);
      k = kp;
    }
    return 1;
  }
}

// True when every cell (i, j) of the square s holds the bits of (j, i);
// blocks of rows on every core.
bool mocasymmetric(const tsmat& s) {
  constexpr std::int32_t rowsperblock = 64;
  const std::int64_t blocks = sys::blockcount(s.nr, rowsperblock);
  std::vector<char> differs(static_cast<std::size_t>(blocks), 0);
  auto bits = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) != 0; };
  sys::blockrunner(blocks).run(
      [&](std::int64_t b, int, int) {
        const auto first = static_cast<std::int32_t>(1 + b * rowsperblock);
        differs[static_cast<std::size_t>(b)] = anyasymmetricpair(s, s.nr, bits, first, first + rowsperblock - 1);
      },
      [](std::int64_t, int) {});
  return std::find(differs.begin(), differs.end(), 1) == differs.end();
}

// The copies of the cells in the order node (position r holds node
// node[r]): m, cell (i, j) at row pos(i), and mt (unless null: a symmetric
// matrix is its own transpose), cell (j, i) there; a block of rows at a time
// on every core. True when a cell is not counted (missing).
bool mocaleafcopies(const tsmat& s, const std::vector<std::int32_t>& node, float* m, float* mt) {
  const std::size_t N = node.size();
  constexpr std::size_t rowsperblock = 64;
  const std::int64_t blocks = sys::blockcount(static_cast<std::int64_t>(N), rowsperblock);
  std::vector<char> missing(static_cast<std::size_t>(blocks), 0);
  // x < limit as a single, as the cells are compared extended.
  const float limit = firstsinglefrom(missingthreshold);
  std::vector<std::int32_t> col(N);
  for (std::size_t q = 0; q < N; ++q) col[q] = node[q] - 1;
  sys::blockrunner(blocks).run(
      [&](std::int64_t b, int, int) {
        const std::size_t r0 = static_cast<std::size_t>(b) * rowsperblock, r1 = std::min(N, r0 + rowsperblock);
        bool any = false;
        for (std::size_t r = r0; r < r1; ++r) {
          const float* from = s.row(node[r]);
          float* to = m + r * N;
          for (std::size_t q = 0; q < N; ++q) {
            const float x = from[col[q]];
            to[q] = x;
            any |= !(x < limit);
          }
        }
        missing[static_cast<std::size_t>(b)] = any ? 1 : 0;
      },
      [](std::int64_t, int) {});
  if (mt)
    sys::blockrunner(blocks).run(
        [&](std::int64_t b, int, int) {
          const std::size_t r0 = static_cast<std::size_t>(b) * rowsperblock, r1 = std::min(N, r0 + rowsperblock);
          for (std::size_t q = 0; q < N; ++q) {
            const float* from = m + q * N;
            for (std::size_t r = r0; r < r1; ++r) mt[r * N + q] = from[r];
          }
        },
        [](std::int64_t, int) {});
  return std::find(missing.begin(), missing.end(), 1) != missing.end();
}

// The levels of a hierarchy on a square single-precision matrix of as many
// nodes as the partitions. Read in place, the cells between two joined
// clusters are scattered over the rows (and down the columns), so nearly
// every one is a cache miss. Here the joins of the levels are found first;
// they give a leaf order in which every cluster of every level is a run of
// positions; the cells are copied once into that order (and transposed),
// where the cells between two clusters lie in runs of rows; then each
// level's sums are taken over from the level before and the cells between
// joined clusters added in the order of the reads in place, so every sum is
// bit for bit that of mocamergetally. The count of the cells, level 1's
// tally and the joins with the copies run side by side, then the centred
// sum of squares, W and the clusters' sums. Costs one n x n single copy for
// a symmetric matrix, two otherwise (huge pages where the system gives
// them). c is counted on return. 1 when done, 0 on a failure of columns, -1 when the levels are
// not nested or the copies cannot be had (nothing written: the caller reads
// the cells in place).
template <class Columns>
int mocanestedlevels(tsmat& result, mocacells<mocarows>& c, Columns& columns, std::int32_t P) {
  const std::int32_t n = c.n;
  const auto N = static_cast<std::size_t>(n);
  tivec base;
  std::int32_t basek = 0;
  if (!columns.get(1, base, basek)) {
    c.count();
    return 0;
  }
  // The centred sum of squares waits for the measures: it is counted beside
  // the levels' sums.
  mocatally first;
  std::vector<std::int32_t> joins, node, pos(N + 1);
  std::vector<std::size_t> joinsend(static_cast<std::size_t>(P) + 1, 0);
  const std::size_t cells = N * N;
  std::unique_ptr<float[]> m, mt;
  bool fullok = false, checked = false;
  int structure = -1;
  // Each step on every core: a step run inside another's block would keep
  // to one thread. The count of the cells, a chain of its own where it
  // cannot be summed in blocks exactly, runs beside level 1's sums.
  // The centred sum of squares, one chain over every cell and the longest
  // step, goes on a thread of its own once the mean is known, beside every
  // step after; on one thread, or with no thread to be had, it runs beside
  // the levels' sums.
  struct sidethread {
    std::vector<std::thread> helper;
    void join() {
      for (std::thread& t : helper)
        if (t.joinable()) t.join();
    }
    ~sidethread() { join(); }
  } squares;
  auto startsquares = [&] {
    if (sys::threadcount() > 1) sys::starthelpers(squares.helper, 0, 1, [&c](int) { c.countsquares(); });
  };
  auto finishsquares = [&] {
    if (squares.helper.empty()) c.countsquares();
    squares.join();
  };
  if (c.counttotalexactly()) {
    startsquares();
    fullok = mocafullsums(first, c, base, basek);
  } else {
    fullok = mocafullsums(first, c, base, basek, [&c] { c.counttotal(); });
    startsquares();
  }
  // The joins and the leaf order.
  [&] {
    structure = mocajoinsof(columns, P, n, base, basek, joins, joinsend);
    if (structure != 1) return;
    // The leaf order: level 1's clusters as lists of their nodes, each
    // join appending the lists of the later old clusters to that of the first.
    std::vector<std::int32_t> leadof(static_cast<std::size_t>(basek) + 1, 0), head(N + 1, 0), tail(N + 1, 0),
        next(N + 1, 0);
    for (std::int32_t i = 1; i <= n; ++i) {
      std::int32_t& l = leadof[static_cast<std::size_t>(base[i])];
      if (l == 0) {
        l = i;
        head[static_cast<std::size_t>(i)] = i;
      } else next[static_cast<std::size_t>(tail[static_cast<std::size_t>(l)])] = i;
      tail[static_cast<std::size_t>(l)] = i;
    }
    for (std::size_t x = 0; x < joins.size(); x += static_cast<std::size_t>(joins[x]) + 1) {
      const auto r0 = static_cast<std::size_t>(joins[x + 1]);
      for (std::size_t y = x + 2; y <= x + static_cast<std::size_t>(joins[x]); ++y) {
        const auto r = static_cast<std::size_t>(joins[y]);
        next[static_cast<std::size_t>(tail[r0])] = head[r];
        tail[r0] = tail[r];
        head[r] = 0;
      }
    }
    node.reserve(N);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t x = head[static_cast<std::size_t>(i)]; x != 0; x = next[static_cast<std::size_t>(x)]) {
        pos[static_cast<std::size_t>(x)] = static_cast<std::int32_t>(node.size());
        node.push_back(x);
      }
  }();
  // Each level's sums kept by cluster under its lead, so that a level
  // touches only the clusters it joins; the leads in ascending order are the
  // clusters in order of appearance.
  std::vector<extended> row(N + 1), col(N + 1), term(N + 1);
  std::vector<std::int64_t> size(N + 1);
  std::vector<std::int32_t> alive;
  // Each cluster's positions in node order, as the cells are read in place.
  std::vector<std::vector<std::int32_t>> at(N + 1);
  std::int64_t sq = 0;
  const extended T = c.total;
  std::vector<mocalevelsums> sums(static_cast<std::size_t>(P) + 1);
  // The clusters, P and the squared sizes, level after level.
  auto clusters = [&] {
    std::size_t x = 0;
    for (std::int32_t p = 2; p <= P; ++p) {
      for (; x < joinsend[static_cast<std::size_t>(p)]; x += static_cast<std::size_t>(joins[x]) + 1) {
        const std::int32_t* r = joins.data() + x + 1;
        const std::int32_t joined = joins[x];
        // The joined cluster's sums, added in the order of its old clusters.
        extended rs = 0, cs = 0;
        std::int64_t z = 0;
        for (std::int32_t a = 0; a < joined; ++a) {
          const auto l = static_cast<std::size_t>(r[a]);
          rs += row[l];
          cs += col[l];
          z += size[l];
          sq -= size[l] * size[l];
        }
        const auto l0 = static_cast<std::size_t>(r[0]);
        row[l0] = rs;
        col[l0] = cs;
        size[l0] = z;
        sq += z * z;
        if (T != 0) term[l0] = (rs / T) * (cs / T);
        for (std::int32_t a = 1; a < joined; ++a) alive.erase(std::lower_bound(alive.begin(), alive.end(), r[a]));
      }
      mocalevelsums& level = sums[static_cast<std::size_t>(p)];
      level.k = static_cast<std::int32_t>(alive.size());
      // Summed in a local: an extended in memory is stored and loaded again at every term.
      extended sum = 0;
      if (T != 0)
        for (const std::int32_t l : alive) sum += term[static_cast<std::size_t>(l)];
      level.p = sum;
      level.sq = static_cast<extended>(sq);  // whole numbers below 2^63: exact, as the sum of the squares is
    }
  };
  // The clusters' chain, the other long one, goes on a thread of its own
  // beside the copies.
  std::vector<std::int64_t> firstsizes;
  sidethread clustersside;
  if (structure == 1 && fullok) {
    mocaterms(first, c.total);
    {
      std::vector<std::int32_t> leadof(static_cast<std::size_t>(basek) + 1, 0);
      for (std::int32_t i = 1; i <= n; ++i) {
        const auto g = static_cast<std::size_t>(base[i]);
        if (leadof[g] == 0) {
          leadof[g] = i;
          const auto l = static_cast<std::size_t>(i);
          row[l] = first.row[g];
          col[l] = first.col[g];
          size[l] = first.size[g];
          term[l] = first.term[g];
          sq += first.size[g] * first.size[g];
          alive.push_back(i);
        }
        at[static_cast<std::size_t>(leadof[g])].push_back(pos[static_cast<std::size_t>(i)]);
      }
    }
    sums[1] = mocasums(first, c);
    if (c.exact) firstsizes = size;  // the chain changes size as it goes
    if (sys::threadcount() > 1) sys::starthelpers(clustersside.helper, 0, 1, [&clusters](int) { clusters(); });
  }
  // The copies.
  if (structure == 1)
    [&] {
      const bool symmetric = mocasymmetric(c.reader().s);
      m.reset(new (std::nothrow) float[cells]);
      if (!symmetric) mt.reset(new (std::nothrow) float[cells]);
      if (!m || (!symmetric && !mt)) {
        structure = -1;
        return;
      }
      sys::advisehugepages(m.get(), cells * sizeof(float));
      if (mt) sys::advisehugepages(mt.get(), cells * sizeof(float));
      checked = mocaleafcopies(c.reader().s, node, m.get(), mt.get());
    }();
  if (structure != 1 || !fullok) {
    clustersside.join();
    finishsquares();
    return structure != 1 ? structure : -1;
  }
  const bool squaresapart = !squares.helper.empty(), clustersapart = !clustersside.helper.empty();
  const float* cellsji = mt ? mt.get() : m.get();

  // W and the counted cells within clusters, level after level.
  auto within = [&] {
    extended W = sums[1].W;
    std::int64_t inside = sums[1].inside;
    std::vector<std::int32_t> merged;
    auto bynode = [&node](std::int32_t x, std::int32_t y) {
      return node[static_cast<std::size_t>(x)] < node[static_cast<std::size_t>(y)];
    };
    std::size_t x = 0;
    for (std::int32_t p = 2; p <= P; ++p) {
      for (; x < joinsend[static_cast<std::size_t>(p)]; x += static_cast<std::size_t>(joins[x]) + 1) {
        const std::int32_t* r = joins.data() + x + 1;
        const std::int32_t joined = joins[x];
        for (std::int32_t a = 0; a < joined; ++a)
          for (std::int32_t b = a + 1; b < joined; ++b) {
            const auto& pa = at[static_cast<std::size_t>(r[a])];
            const auto& pb = at[static_cast<std::size_t>(r[b])];
            if (checked) mocablock<true>(m.get(), cellsji, N, pa, pb, W, inside);
            else mocablock<false>(m.get(), cellsji, N, pa, pb, W, inside);
          }
        auto& into = at[static_cast<std::size_t>(r[0])];
        for (std::int32_t a = 1; a < joined; ++a) {
          auto& from = at[static_cast<std::size_t>(r[a])];
          merged.clear();
          std::merge(into.begin(), into.end(), from.begin(), from.end(), std::back_inserter(merged), bynode);
          into.swap(merged);
          std::vector<std::int32_t>().swap(from);
        }
      }
      sums[static_cast<std::size_t>(p)].W = W;
      sums[static_cast<std::size_t>(p)].inside = inside;
    }
  };
  // When every sum of the cells is exact, W at a level comes out the same
  // in any order: the cells between the clusters each level joins, which
  // lie in runs of the leaf order, are summed a block of levels at a time
  // on every core beside the rest, and the levels added up in order after.
  std::vector<extended> addw;
  std::vector<std::int64_t> addin;
  std::vector<std::int32_t> joinsize;  // each old cluster's size as its join meets it
  std::int64_t levelblocks = 1;
  std::int32_t levelsperblock = 0;
  if (c.exact) {
    joinsize.resize(joins.size());
    std::vector<std::int64_t> sz(std::move(firstsizes));
    for (std::size_t x = 0; x < joins.size(); x += static_cast<std::size_t>(joins[x]) + 1) {
      std::int64_t z = 0;
      for (std::int32_t a = 0; a < joins[x]; ++a) {
        const auto r = static_cast<std::size_t>(joins[x + 1 + static_cast<std::size_t>(a)]);
        joinsize[x + 1 + static_cast<std::size_t>(a)] = static_cast<std::int32_t>(sz[r]);
        z += sz[r];
      }
      sz[static_cast<std::size_t>(joins[x + 1])] = z;
    }
    addw.assign(static_cast<std::size_t>(P) + 1, 0);
    addin.assign(static_cast<std::size_t>(P) + 1, 0);
    // Few enough blocks that none waits for the long chains beside to be combined.
    const std::int64_t room = std::max<std::int64_t>(2 * static_cast<std::int64_t>(sys::threadcount()) - 3, 1);
    levelsperblock = static_cast<std::int32_t>(std::max<std::int64_t>(32, sys::blockcount(P - 1, room)));
    levelblocks = sys::blockcount(P - 1, levelsperblock);
  }
  const float limit = firstsinglefrom(missingthreshold);
  auto withinlevels = [&](std::int32_t p0, std::int32_t p1) {
    for (std::int32_t p = p0; p < p1; ++p) {
      extended w = 0;
      std::int64_t counted = 0;
      for (std::size_t x = joinsend[static_cast<std::size_t>(p) - 1]; x < joinsend[static_cast<std::size_t>(p)];
           x += static_cast<std::size_t>(joins[x]) + 1) {
        const std::int32_t* r = joins.data() + x + 1;
        const std::int32_t* z = joinsize.data() + x + 1;
        const std::int32_t joined = joins[x];
        for (std::int32_t a = 0; a < joined; ++a)
          for (std::int32_t b = a + 1; b < joined; ++b) {
            const auto a0 = static_cast<std::size_t>(pos[static_cast<std::size_t>(r[a])]);
            const auto b0 = static_cast<std::size_t>(pos[static_cast<std::size_t>(r[b])]);
            const auto na = static_cast<std::size_t>(z[a]), nb = static_cast<std::size_t>(z[b]);
            for (std::size_t pa = a0; pa < a0 + na; ++pa) {
              const float* row = m.get() + pa * N + b0;
              const float* rowt = cellsji + pa * N + b0;
              for (std::size_t q = 0; q < nb; ++q) {
                const float u = row[q], v = rowt[q];
                if (!checked) w += static_cast<extended>(u) + static_cast<extended>(v);
                else {
                  if (u < limit) {
                    w += u;
                    ++counted;
                  }
                  if (v < limit) {
                    w += v;
                    ++counted;
                  }
                }
              }
            }
            if (!checked) counted += 2 * static_cast<std::int64_t>(na) * static_cast<std::int64_t>(nb);
          }
      }
      addw[static_cast<std::size_t>(p)] = w;
      addin[static_cast<std::size_t>(p)] = counted;
    }
  };
  sys::blockrunner(2 + levelblocks)
      .run(
          [&](std::int64_t b, int, int) {
            if (b == 0) {
              if (!squaresapart) c.countsquares();
            } else if (b == 1) {
              if (!clustersapart) clusters();
            } else if (!c.exact) {
              within();
            } else {
              const auto p0 = static_cast<std::int32_t>(2 + (b - 2) * levelsperblock);
              withinlevels(p0, std::min(P + 1, p0 + levelsperblock));
            }
          },
          [](std::int64_t, int) {});
  squares.join();
  clustersside.join();
  if (c.exact) {
    extended W = sums[1].W;
    std::int64_t inside = sums[1].inside;
    for (std::int32_t p = 2; p <= P; ++p) {
      W += addw[static_cast<std::size_t>(p)];
      inside += addin[static_cast<std::size_t>(p)];
      sums[static_cast<std::size_t>(p)].W = W;
      sums[static_cast<std::size_t>(p)].inside = inside;
    }
  }
  for (std::int32_t p = 1; p <= P; ++p) mocafour(mocameasures(sums[static_cast<std::size_t>(p)], c), result, p);
  return 1;
}

// The four measures of partitions 1..P of columns (get(p, v, k)) into result,
// whose labels label(p) names; each partition has nodes entries.
template <class Columns, class Label>
bool mocaallpartitions(tsmat& result, const tmat& data, Columns& columns, std::int32_t P, std::int32_t nodes,
                       Label label, bool diagvalid) {
  if (!result.allocsize(4, P) || !result.alloclabels(0)) return false;
  const char* const names[] = {"Eta", "Q", "Q-prime", "E-I"};
  for (std::int32_t r = 1; r <= 4; ++r) result.rdvn.setvalue(r, names[r - 1]);
  for (std::int32_t p = 1; p <= P; ++p) result.cdvn.setvalue(p, label(p));
  result.title = "Measures of cluster adequacy";
  const bool fits = nodes >= std::max(data.nr, data.nc);
  // The levels of a hierarchy join whole clusters of the level before, so
  // each takes over the sums of its predecessor.
  auto inplace = [&](const auto& c) {
    mocatally t;
    mocamergespace ws;
    bool have = false;
    tivec prev, v;
    for (std::int32_t p = 1; p <= P; ++p) {
      std::int32_t k = 0;
      if (!columns.get(p, v, k)) return false;
      have = fits && ((have && mocamergetally(t, c, prev, v, k, ws)) || mocafulltally(t, c, v, k));
      mocafour(have ? mocameasures(t, c) : adequacymeasures{}, result, p);
      std::swap(prev, v);
    }
    return true;
  };
  const auto* s = dynamic_cast<const tsmat*>(&data);
  if (s && fits && P > 1 && data.nr > 1 && data.nr == data.nc && nodes == data.nr) {
    mocacells<mocarows> c(mocarows{*s, data.nr, data.nc}, diagvalid, true);
    const int done = mocanestedlevels(result, c, columns, P);
    if (done >= 0) return done == 1;
    return inplace(c);
  }
  return mocacellsof(data, diagvalid, inplace);
}

}  // namespace

bool clusteradequacymatrix(tsmat& result, const tmat& data, const timat& parts, bool diagvalid) {
  mocacolumns columns(parts);
  return mocaallpartitions(
      result, data, columns, parts.nc, parts.nr, [&parts](std::int32_t p) { return parts.getcollabel(p); }, diagvalid);
}

bool clusteradequacylevels(tsmat& result, const tmat& data, const simatrix& levels, std::int32_t K, const tmat& labels,
                           bool diagvalid) {
  mocalevelrows rows(levels);
  return mocaallpartitions(
      result, data, rows, K, levels.nc, [&labels](std::int32_t p) { return labels.getcollabel(p); }, diagvalid);
}

// ---- the command ---------------------------------------------------------

}  // namespace vt
