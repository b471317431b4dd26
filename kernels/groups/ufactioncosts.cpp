/*
 * Prices partitions of a matrix for searches that try many small changes. The two square-matrix
 * classes classify the cells once, keep whole-number tallies of the last partition counted
 * together with a copy of it, and price a move or swap by adjusting a copy of those tallies; a
 * partition that differs from the copy is recounted first. The free functions compute block
 * errors, fit and start distances directly, and the swap search drives whatever cost functions it
 * is given. The two-mode part computes the matrix's half of a correlation once, then runs each
 * gene string against it.
 */
#include "kernels/groups/ufactioncosts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/stats/ustats.h"

namespace vt {

// Reduces each off-diagonal cell to three flag bits, so later counts never read x again. A 0 is
// stored as 1, a 1 as 2 + 4 = 6, a 2.5 as 4, and a missing or negative cell as 0, which leaves it
// out of every tally but the plain count of pairs. The diagonal keeps 0 as well.
factionfit::factionfit(const smatrix& x, std::int32_t k, factionmeasure measure)
    : n_(std::min(x.nr, x.nc)), k_(k), measure_(measure) {
  const auto n = static_cast<std::size_t>(n_);
  kind_.assign(n * n, 0);
  outties_.assign(n + 1, 0);
  for (std::int32_t i = 1; i <= n_; ++i)
    for (std::int32_t j = 1; j <= n_; ++j) {
      if (i == j) continue;
      const float v = x.getvalue(i, j);
      unsigned char t = 0;
      if (v == 0) {
        t |= 1;
        ++all0_;
      }
      if (v == 1) {
        t |= 2;
        ++all1_;
      }
      if (v > 0 && static_cast<extended>(v) < missingthreshold) {
        t |= 4;
        ++m_;
        ++outties_[static_cast<std::size_t>(i)];
      }
      kind_[static_cast<std::size_t>(i - 1) * n + static_cast<std::size_t>(j - 1)] = t;
    }
}

// The full O(n * n) count that movecost must agree with. Items are compared by group number alone,
// so a number outside 1..k still counts in same, same0 and same1, but has no slot in within or
// rows.
factionfit::counts factionfit::countsof(const sivector& part) const {
  counts c;
  const auto k = static_cast<std::size_t>(std::max(k_, 0));
  c.within.assign(k + 1, 0);
  c.rows.assign(k + 1, 0);
  const auto n = static_cast<std::size_t>(n_);
  for (std::int32_t i = 1; i <= n_; ++i) {
    const std::int32_t g = part[i];
    if (g >= 1 && g <= k_) c.rows[static_cast<std::size_t>(g)] += outties_[static_cast<std::size_t>(i)];
    for (std::int32_t j = 1; j <= n_; ++j) {
      if (i == j || part[j] != g) continue;
      const unsigned char t = kind_[static_cast<std::size_t>(i - 1) * n + static_cast<std::size_t>(j - 1)];
      ++c.same;
      c.same0 += t & 1;
      c.same1 += (t >> 1) & 1;
      if (g >= 1 && g <= k_) c.within[static_cast<std::size_t>(g)] += (t >> 2) & 1;
    }
  }
  return c;
}

extended factionfit::costof(const counts& c) const {
  switch (measure_) {
    case factionmeasure::hamming:
      // Zeros inside groups plus the ones that are not inside, the latter found by subtraction
      // from the matrix total.
      return static_cast<extended>(c.same0 + (all1_ - c.same1));
    case factionmeasure::phi: {
      const std::int64_t all = static_cast<std::int64_t>(n_) * (n_ - 1);
      // The four cells of the table follow from the within-group counts and the matrix totals. For
      // four items in groups {1, 2} and {3, 4}, with ones exactly inside the groups, d = 4, cc =
      // 0, a = 8 and b = 0, so den = 1024 and the cost is 1 - 32 / 32 = 0.
      const extended d = static_cast<extended>(c.same1), cc = static_cast<extended>(c.same - c.same1);
      const extended a = static_cast<extended>(all0_ - c.same0);
      const extended b = static_cast<extended>((all - c.same) - (all0_ - c.same0));
      const extended den = (d + cc) * (b + a) * (d + b) * (cc + a);
      // An empty margin leaves phi undefined: no agreement, cost 1.
      if (!(den > 0)) return 1;
      return 1 - (d * a - cc * b) / std::sqrt(den);
    }
    case factionmeasure::modularity: {
      // Without ties the shares below would divide by zero.
      if (k_ < 1 || m_ == 0) return 1;
      const extended m = static_cast<extended>(m_);
      extended q = 0;
      for (std::int32_t g = 1; g <= k_; ++g) {
        // The group's share of all ties by row; its square is the share expected inside the group.
        // Two groups that each hold 2 of 4 ties, all internal, give q = 2 * (0.5 - 0.25) = 0.5.
        const extended r = static_cast<extended>(c.rows[static_cast<std::size_t>(g)]) / m;
        q += static_cast<extended>(c.within[static_cast<std::size_t>(g)]) / m - r * r;
      }
      return 1 - q;
    }
  }
  return 1;
}

// Always recounts, and leaves the counts and a copy of part behind as the base for movecost.
extended factionfit::cost(const sivector& part) {
  cache_ = countsof(part);
  cached_.resize(static_cast<std::size_t>(n_));
  for (std::int32_t i = 1; i <= n_; ++i) cached_[static_cast<std::size_t>(i - 1)] = part[i];
  return costof(cache_);
}

extended factionfit::movecost(const sivector& part, std::int32_t item, std::int32_t group) {
  // The copy is compared item by item because the caller may have changed part since the last
  // count. The check costs O(n), and the O(n * n) recount runs only when something differs.
  bool same = cached_.size() == static_cast<std::size_t>(n_);
  for (std::int32_t i = 1; same && i <= n_; ++i) same = cached_[static_cast<std::size_t>(i - 1)] == part[i];
  if (!same) cost(part);
  const std::int32_t from = part[item];
  if (from == group) return costof(cache_);
  // The change is worked out on a copy, so the cached counts still describe part afterwards and
  // further moves can be priced from the same base.
  counts t = cache_;
  const auto n = static_cast<std::size_t>(n_);
  const auto at = [&](std::int32_t i, std::int32_t j) {
    return kind_[static_cast<std::size_t>(i - 1) * n + static_cast<std::size_t>(j - 1)];
  };
  // Groups outside 1..k have no slot in within and rows, so those updates are skipped for them, as
  // in countsof.
  const bool inf = from >= 1 && from <= k_, ing = group >= 1 && group <= k_;
  for (std::int32_t j = 1; j <= n_; ++j) {
    if (j == item) continue;
    const std::int32_t c = part[j];
    if (c != from && c != group) continue;
    const unsigned char a = at(item, j), b = at(j, item);
    // Pairs with the old group stop being within-group pairs and pairs with the new group become
    // so; other groups are unaffected. Each j stands for two ordered pairs, hence the 2 and the
    // reading of both cells. In the four-item example, moving item 2 to {3, 4} takes same1 from 4
    // to 2 and same0 from 0 to 4, so the Hamming cost becomes 4 + (4 - 2) = 6.
    const std::int64_t s = c == from ? -1 : 1;
    t.same += 2 * s;
    t.same0 += s * ((a & 1) + (b & 1));
    t.same1 += s * (((a >> 1) & 1) + ((b >> 1) & 1));
    const std::int64_t ties = ((a >> 2) & 1) + ((b >> 2) & 1);
    if (c == from && inf) t.within[static_cast<std::size_t>(from)] -= ties;
    if (c == group && ing) t.within[static_cast<std::size_t>(group)] += ties;
  }
  // An item's tie total does not depend on the partition, so it simply moves from one group's row
  // total to the other's.
  if (inf) t.rows[static_cast<std::size_t>(from)] -= outties_[static_cast<std::size_t>(item)];
  if (ing) t.rows[static_cast<std::size_t>(group)] += outties_[static_cast<std::size_t>(item)];
  return costof(t);
}

namespace {

// Counts ties and cells per ordered pair of blocks, row by row: block pair (I, J) sits at (I - 1)
// * k + J - 1. Block numbers are used as indices unchecked, so part must hold values in 1..k.
void sbmtables(const smatrix& x, const sivector& part, std::int32_t k, std::vector<std::int64_t>& t,
               std::vector<std::int64_t>& all) {
  const auto kk = static_cast<std::size_t>(k);
  t.assign(kk * kk, 0);
  all.assign(kk * kk, 0);
  const std::int32_t n = std::min(x.nr, x.nc);
  for (std::int32_t i = 1; i <= n; ++i) {
    const auto row = static_cast<std::size_t>(part[i] - 1) * kk;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j) continue;
      const std::size_t b = row + static_cast<std::size_t>(part[j] - 1);
      ++all[b];
      // A missing cell is no tie.
      if (iscelltie(x.getvalue(i, j))) ++t[b];
    }
  }
}

}  // namespace

extended sbmerrors(const smatrix& x, const sivector& part, std::int32_t k, std::vector<std::int64_t>* perblock) {
  std::vector<std::int64_t> t, all;
  sbmtables(x, part, k, t, all);
  std::int64_t e = 0;
  if (perblock != nullptr) perblock->assign(t.size(), 0);
  for (std::size_t b = 0; b < t.size(); ++b) {
    // A block pair is ideally all ties or none, and the nearer ideal is taken: 5 ties in 6 cells
    // make 1 error, and 3 in 6 make 3. A pair without cells adds 0.
    const std::int64_t v = std::min(t[b], all[b] - t[b]);
    e += v;
    if (perblock != nullptr) (*perblock)[b] = v;
  }
  return static_cast<extended>(e);
}

extended sbmrsquare(const smatrix& x, const sivector& part, std::int32_t k, bool diag, bool binary, extended& r) {
  const auto kk = static_cast<std::size_t>(k);
  const std::int32_t n = std::min(x.nr, x.nc);
  std::vector<extended> image(kk * kk, 0);
  const auto counted = [&](std::int32_t i, std::int32_t j) {
    return (i != j || diag) && static_cast<extended>(x.getvalue(i, j)) < 1E37L;
  };
  if (binary) {
    // Here the image comes from off-diagonal cells even when diag is set, and a missing cell
    // counts as a non-tie in it. The correlation below still takes its cells by the counted test.
    std::vector<std::int64_t> t, all;
    sbmtables(x, part, k, t, all);
    for (std::size_t b = 0; b < image.size(); ++b)
      image[b] = all[b] > 0 ? static_cast<extended>(t[b]) / static_cast<extended>(all[b]) : 0;
  } else {
    std::vector<std::int64_t> cells(kk * kk, 0);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) {
        if (!counted(i, j)) continue;
        const std::size_t b = static_cast<std::size_t>(part[i] - 1) * kk + static_cast<std::size_t>(part[j] - 1);
        image[b] += x.getvalue(i, j);
        ++cells[b];
      }
    for (std::size_t b = 0; b < image.size(); ++b)
      if (cells[b] > 0) image[b] /= static_cast<extended>(cells[b]);
  }
  // Each counted cell is one case, paired with the image value of its block, so larger blocks
  // weigh more.
  bestimator e;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (!counted(i, j)) continue;
      e.addcase(image[static_cast<std::size_t>(part[i] - 1) * kk + static_cast<std::size_t>(part[j] - 1)],
                x.getvalue(i, j));
    }
  e.calc();
  r = e.corr;
  // Written as a negated comparison so that NaN is caught along with the missing value.
  if (!(r < missingthreshold) || !std::isfinite(static_cast<double>(r))) {
    r = missingvalue;
    return 0;
  }
  return r * r;
}

// The sum is the same for (i, j) and (j, i), so only pairs below the diagonal are worked out and
// then mirrored. Returns 1 when d cannot be allocated, else 0.
smallint sbmdistances(const smatrix& x, smatrix& d, bool diag) {
  const std::int32_t n = std::min(x.nr, x.nc);
  if (d.allocsize(n, n) != 0) return 1;
  for (std::int32_t i = 1; i <= n; ++i) {
    d.setvalue(i, i, 0);
    for (std::int32_t j = 1; j < i; ++j) {
      extended s = 0;
      for (std::int32_t m = 1; m <= n; ++m) {
        // At m = i or m = j one of the cells compared lies on the diagonal.
        if (!diag && (m == i || m == j)) continue;
        // A difference with a missing end is left out, never read as a number.
        const auto term = [](extended u, extended v) {
          return u >= missingthreshold || v >= missingthreshold ? 0 : (u - v) * (u - v);
        };
        s += term(x.getvalue(i, m), x.getvalue(j, m)) + term(x.getvalue(m, i), x.getvalue(m, j));
      }
      d.setvalue(i, j, static_cast<float>(s));
      d.setvalue(j, i, static_cast<float>(s));
    }
  }
  return 0;
}

// Exchanging two items leaves the block sizes as they were, so the sizes in the starting partition
// are final. Accepted swaps take effect at once, and later pairs of the same sweep are judged
// against the changed partition.
double sbmswaps(sivector& part, std::int32_t n, std::int32_t maxsweeps,
                const std::function<double(const sivector&)>& cost, const sbmswapcost& swapcost) {
  double best = cost(part);
  for (std::int32_t sweep = 1; sweep <= maxsweeps; ++sweep) {
    bool changed = false;
    for (std::int32_t j = 2; j <= n; ++j)
      for (std::int32_t i = 1; i < j; ++i) {
        if (part[i] == part[j]) continue;
        // With swapcost, part is altered only after an exchange has proved better, which lets a
        // cached fit keep its tables until then.
        if (swapcost) {
          const double c = swapcost(part, i, j);
          if (c < best) {
            std::swap(part[i], part[j]);
            best = c;
            changed = true;
          }
          continue;
        }
        std::swap(part[i], part[j]);
        const double c = cost(part);
        // Strictly less: an equal cost is undone, so the search cannot cycle between equally good
        // partitions.
        if (c < best) {
          best = c;
          changed = true;
        } else {
          std::swap(part[i], part[j]);
        }
      }
    if (!changed) break;
  }
  return best;
}

sbmbinaryfit::sbmbinaryfit(const smatrix& x, std::int32_t k) : n_(std::min(x.nr, x.nc)), k_(k) {
  const auto n = static_cast<std::size_t>(n_);
  tie_.assign(n * n, 0);
  for (std::int32_t i = 1; i <= n_; ++i)
    for (std::int32_t j = 1; j <= n_; ++j)
      if (i != j && iscelltie(x.getvalue(i, j)))
        tie_[static_cast<std::size_t>(i - 1) * n + static_cast<std::size_t>(j - 1)] = 1;
}

// Brings the tables in line with part, doing the full count only when part differs from the
// partition last counted. The pricing methods call it first, since they start from t_ and all_.
void sbmbinaryfit::ensure(const sivector& part) {
  bool same = cached_.size() == static_cast<std::size_t>(n_);
  for (std::int32_t i = 1; same && i <= n_; ++i) same = cached_[static_cast<std::size_t>(i - 1)] == part[i];
  if (same) return;
  const auto k = static_cast<std::size_t>(k_), n = static_cast<std::size_t>(n_);
  t_.assign(k * k, 0);
  all_.assign(k * k, 0);
  for (std::int32_t i = 1; i <= n_; ++i) {
    const std::size_t row = static_cast<std::size_t>(part[i] - 1) * k;
    for (std::int32_t j = 1; j <= n_; ++j) {
      if (i == j) continue;
      const std::size_t b = row + static_cast<std::size_t>(part[j] - 1);
      ++all_[b];
      t_[b] += tie_[static_cast<std::size_t>(i - 1) * n + static_cast<std::size_t>(j - 1)];
    }
  }
  cached_.resize(n);
  for (std::int32_t i = 1; i <= n_; ++i) cached_[static_cast<std::size_t>(i - 1)] = part[i];
}

// Moves one item's cells between blocks in the given tables, taking the other items' blocks from
// blockof. Each other item j accounts for one cell out of the item and one into it; both leave the
// pairs with from and enter those with to. When j is in block from, the two subtractions fall on
// the same entry, which is right because both cells lay there.
template <class Blockof>
void sbmbinaryfit::shift(std::vector<std::int64_t>& t, std::vector<std::int64_t>& all, std::int32_t item,
                         std::int32_t from, std::int32_t to, Blockof blockof) const {
  const auto k = static_cast<std::size_t>(k_), n = static_cast<std::size_t>(n_);
  const auto f = static_cast<std::size_t>(from - 1), g = static_cast<std::size_t>(to - 1);
  for (std::int32_t j = 1; j <= n_; ++j) {
    if (j == item) continue;
    const auto c = static_cast<std::size_t>(blockof(j) - 1);
    const unsigned char out = tie_[static_cast<std::size_t>(item - 1) * n + static_cast<std::size_t>(j - 1)];
    const unsigned char in = tie_[static_cast<std::size_t>(j - 1) * n + static_cast<std::size_t>(item - 1)];
    --all[f * k + c];
    ++all[g * k + c];
    t[f * k + c] -= out;
    t[g * k + c] += out;
    --all[c * k + f];
    ++all[c * k + g];
    t[c * k + f] -= in;
    t[c * k + g] += in;
  }
}

extended sbmbinaryfit::errorsof(const std::vector<std::int64_t>& t, const std::vector<std::int64_t>& all) const {
  std::int64_t e = 0;
  for (std::size_t b = 0; b < t.size(); ++b) e += std::min(t[b], all[b] - t[b]);
  return static_cast<extended>(e);
}

extended sbmbinaryfit::cost(const sivector& part) {
  ensure(part);
  return errorsof(t_, all_);
}

// Works on copies of the tables, so the cached ones go on matching part and the next trial needs
// no recount.
extended sbmbinaryfit::movecost(const sivector& part, std::int32_t item, std::int32_t group) {
  ensure(part);
  if (part[item] == group) return errorsof(t_, all_);
  std::vector<std::int64_t> t = t_, all = all_;
  shift(t, all, item, part[item], group, [&part](std::int32_t j) { return static_cast<std::int32_t>(part[j]); });
  return errorsof(t, all);
}

extended sbmbinaryfit::swapcost(const sivector& part, std::int32_t i, std::int32_t j) {
  ensure(part);
  const std::int32_t a = part[i], b = part[j];
  if (a == b) return errorsof(t_, all_);
  std::vector<std::int64_t> t = t_, all = all_;
  // The swap is priced as two moves in a row. The second must see i already in block b, though
  // part still has it in a; otherwise the cells between i and j would be taken from the wrong
  // entries.
  shift(t, all, i, a, b, [&part](std::int32_t m) { return static_cast<std::int32_t>(part[m]); });
  shift(t, all, j, b, a, [&part, i, b](std::int32_t m) { return m == i ? b : static_cast<std::int32_t>(part[m]); });
  return errorsof(t, all);
}

// Goes through a temporary fit, so a single string and a series of them share one calculation.
extended twomodefactionfitness(const smatrix& x, const sivector& genes) { return twomodefactionfit(x).fitness(genes); }

// The estimator's running update split in two: the cells' half (their mean
// and squared deviations) does not depend on the genes; the ideal's half and
// the co-moment are run per string with the same operations in the same
// order, so the correlation is the estimator's to the last bit.
twomodefactionfit::twomodefactionfit(const smatrix& x) : nr_(x.nr), nc_(x.nc) {
  extended n = 0, mx = 0;
  const std::size_t all = static_cast<std::size_t>(std::max(nr_, 0)) * static_cast<std::size_t>(std::max(nc_, 0));
  cell_.reserve(all);
  dx_.reserve(all);
  for (std::int32_t i = 1; i <= nr_; ++i)
    for (std::int32_t j = 1; j <= nc_; ++j) {
      const extended v = x.getvalue(i, j);
      if (v >= missingthreshold) continue;
      n += 1;
      // The deviation is taken from the mean before this cell and stored, because the co-moment in
      // fitness needs exactly that value. For cells 1 and 3, dx is 1 then 2, the mean goes to 1
      // then 2, and vx_ ends at (3 - 2) * 2 = 2.
      const extended dx = v - mx;
      mx += dx / n;
      vx_ += (v - mx) * dx;
      mx_ = mx;
      // Missing cells leave gaps, so each kept value needs its position to find its row and column
      // again.
      cell_.push_back((i - 1) * nc_ + (j - 1));
      dx_.push_back(dx);
    }
}

extended twomodefactionfit::fitness(const sivector& genes) const {
  std::int32_t a = 0, b = 0;
  for (std::int32_t i = 1; i <= nr_; ++i) a += genes[i] == 1 ? 1 : 0;
  for (std::int32_t j = 1; j <= nc_; ++j) b += genes[nr_ + j] == 1 ? 1 : 0;
  // Whatever is not faction 1 counts as the other faction. With fewer than six rows or columns no
  // split can pass, and the fitness is 0.
  if (a < 3 || a > nr_ - 3 || b < 3 || b > nc_ - 3) return 0;
  if (cell_.empty()) return 0;
  std::vector<smallint> col(static_cast<std::size_t>(nc_));
  for (std::int32_t j = 1; j <= nc_; ++j) col[static_cast<std::size_t>(j - 1)] = genes[nr_ + j];
  extended n = 0, my = 0, vy = 0, cov = 0;
  std::size_t c = 0;
  const std::size_t cells = cell_.size();
  // Positions ascend, so a single index c runs through all kept cells while i advances; a row
  // without kept cells is passed at once.
  for (std::int32_t i = 1; i <= nr_ && c < cells; ++i) {
    const smallint g = genes[i];
    const std::int32_t end = i * nc_, first = (i - 1) * nc_;
    for (; c < cells && cell_[c] < end; ++c) {
      const extended y = col[static_cast<std::size_t>(cell_[c] - first)] == g ? 1 : 0;
      n += 1;
      const extended dy = y - my;
      my += dy / n;
      vy += (y - my) * dy;
      // The new ideal mean is paired with the old cell mean behind dx_; together they give the
      // exact running co-moment.
      cov += (y - my) * dx_[c];
    }
  }
  // As the estimator's calc: population moments, undefined without spread.
  const extended vx = vx_ / n, v = vy / n;
  if (nospread(vx, mx_) || nospread(v, my)) return 0;
  const extended corr = (cov / n) / (std::sqrt(vx) * std::sqrt(v));
  // All cells equal: no correlation, and no reason to call the split perfect.
  if (!(corr < missingthreshold) || !std::isfinite(static_cast<double>(corr))) return 0;
  return std::max<extended>(0, corr);
}

void twomodefactionstart(const smatrix& x, sivector& genes) {
  const std::int32_t nr = x.nr, nc = x.nc;
  const auto firsthalf = [&](std::int32_t count, std::int32_t offset, bool rows) {
    evector total;
    dslvector order;
    if (count < 1 || total.allocsize(count) != 0 || order.allocsize(count) != 0) return;
    for (std::int32_t i = 1; i <= count; ++i) {
      extended s = 0;
      for (std::int32_t j = 1; j <= (rows ? nc : nr); ++j) s += rows ? x.getvalue(i, j) : x.getvalue(j, i);
      total[i] = s;
      order[i] = i;
      genes[offset + i] = 2;
    }
    // The sort carries order along, so order[r] is the original number of the row or column with
    // the r-th largest total. Of five rows, 5 / 2 = 2 go to faction 1.
    total.sort('D', &order);
    for (std::int32_t r = 1; r <= count / 2; ++r) genes[offset + order[r]] = 1;
  };
  firsthalf(nr, 0, true);
  firsthalf(nc, nr, false);
}

}  // namespace vt
