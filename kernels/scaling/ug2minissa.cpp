/*
 * Scales ranked pairs by repeating one cycle: normalise the points, measure distances, derive
 * disparities that follow the data order, and move the points along a correction. nonmetricmds
 * prepares the list and the start, then runs the cycle through minissawork in two phases that
 * differ in how disparities are made. The list is shared state: it holds proximities only until
 * the first evaluation, when distances overwrite them and the data order survives as list position
 * and tie blocks. Sorting, the start and tieblocks must therefore come before the loop.
 */
#include "kernels/scaling/ug2minissa.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/general/ushellsort.h"
#include "core/vectors/utevec.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utsvec.h"
#include "kernels/linalg/usymeigen.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

// Indices count from 1. The row stride is allocnc, not nc; using nc would reach wrong cells
// whenever the two differ.
float& minissacell(tsmat& m, std::int32_t i, std::int32_t j) {
  return m
      .cell[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m.allocnc) + static_cast<std::size_t>(j - 1)];
}

}  // namespace

void sortpairs(tsvec& values, std::int32_t first, std::int32_t last, tivec& idvec, tivec& jdvec) {
  if (last <= first) return;
  float* v = values.cell.data() + (first - 1);
  std::int32_t* id = idvec.cell.data() + (first - 1);
  std::int32_t* jd = jdvec.cell.data() + (first - 1);
  // Seconds for a million pairs: Stop ends the sort too.
  sys::progressmonitor& m = sys::progress();
  shellsort(
      last - first + 1,
      [v, &m](std::int32_t a, std::int32_t b) {
        sys::stoppoint(m);
        return v[a] < v[b];
      },
      [v, id, jd](std::int32_t a, std::int32_t b) {
        std::swap(v[a], v[b]);
        std::swap(id[a], id[b]);
        std::swap(jd[a], jd[b]);
      });
}

// Only list positions enter the matrix, not the values, so the list must already ascend by
// dissimilarity. The later a pair, the more it subtracts: of 10 pairs, the third takes off 0.3.
bool torscastart(tsmat& config, const tivec& idvec, const tivec& jdvec, std::int32_t n, std::int32_t ndim,
                 std::int32_t npoints) {
  if (config.nr == 0 || config.nc == 0) {
    if (!config.allocsize(npoints, ndim)) return false;
  }
  tsmat b;
  tevec ev;
  if (!b.allocsize(npoints, npoints) || !ev.allocsize(npoints)) return false;
  std::fill(b.cell.begin(), b.cell.end(), 1.0f);
  sys::progressmonitor& m = sys::progress();
  for (std::int32_t k = 1; k <= n; ++k) {
    sys::stoppoint(m);
    const std::int32_t i = idvec.cell[static_cast<std::size_t>(k)];
    const std::int32_t j = jdvec.cell[static_cast<std::size_t>(k)];
    const float t = static_cast<float>(static_cast<extended>(k) / n);
    minissacell(b, i, j) -= t;
    minissacell(b, j, i) -= t;
    // Adding to the diagonal what the other cells lose keeps each row sum at npoints, up to
    // rounding, which makes the constant vector an eigenvector.
    minissacell(b, i, i) += t;
    minissacell(b, j, j) += t;
  }
  std::int32_t count = 0;
  if (!symeigen(b, ev, count, true)) return false;
  // The largest eigenvalue belongs to the near-constant vector; the next
  // ones carry the structure.
  for (std::int32_t s = 2; s <= ndim + 1; ++s) {
    // With ndim at npoints or above, s runs past the last eigenvalue; the bound is tested first so
    // that getvalue is not called there.
    const bool have = s <= npoints && ev.getvalue(s) > 0;
    // A column without a positive eigenvalue gets evenly spaced values, so the points still differ
    // along it: i = 3 and s = 2 give 0.012.
    const extended root = have ? std::sqrt(ev.getvalue(s)) : 0;
    for (std::int32_t i = 1; i <= npoints; ++i)
      minissacell(config, i, s - 1) =
          have ? static_cast<float>(minissacell(b, i, s) * root) : static_cast<float>(0.002L * i * s);
  }
  return true;
}

std::string nonmetricmdsrefusal(const tedgelist& pairs, std::int32_t npoints, std::int32_t ndim) {
  if (ndim < 1) return "Non-metric MDS needs at least one dimension.";
  if (npoints < 2 || (ndim == 1 && npoints < 3))
    return "Non-metric MDS needs at least " +
           std::string(ndim == 1 ? "three objects in one dimension." : "two objects.");
  // One usable value is enough. Values from 1E37 up count as missing, and an empty list falls
  // through to the refusal.
  for (std::int32_t k = 1; k <= pairs.n; ++k) {
    const float v = pairs.cell[static_cast<std::size_t>(k)];
    if (static_cast<double>(v) < 1E37 && v != 0) return {};
  }
  return "Every proximity is zero or missing: there is nothing to scale.";
}

extended randomstress(std::int32_t npoints, std::int32_t ndim) {
  if (npoints < 10 || npoints > 60 || ndim > 5 || ndim < 1) return 99;
  const extended n = npoints, d = ndim;
  return (588.35L * std::sqrt(std::log(n)) - 307.26L * std::sqrt(std::log(d)) - 2.54L * n + 33.8L * d - 524.25L) / 1000;
}

namespace {

// The working storage of one call, allocated once before the iterations.
class minissawork {
 public:
  minissawork(tedgelist& pairs, tsmat& x, std::int32_t npoints, std::int32_t ndim)
      : pairs_(pairs), x_(x), npts_(npoints), ndim_(ndim), n_(pairs.n) {
    const auto cells = static_cast<std::size_t>(n_) + 2;
    tie_.assign(cells, 0);
    dhat_.assign(cells, 0);
    sorted_.assign(cells, 0);
    stacksum_.assign(cells, 0);
    stacklen_.assign(cells, 0);
    const auto coords = static_cast<std::size_t>(npts_) * static_cast<std::size_t>(ndim_);
    g_.assign(coords, 0);
    gprev_.assign(coords, 0);
    best_.assign(coords, 0);
  }

  float* v() { return pairs_.cell.data(); }
  const std::int32_t* id() const { return pairs_.id.cell.data(); }
  const std::int32_t* jd() const { return pairs_.jd.cell.data(); }
  float& x(std::int32_t i, std::int32_t m) { return minissacell(x_, i, m); }

  // Blocks of values within eps of the block's first value.
  void tieblocks(extended eps) {
    // tie_[b] holds how many further pairs belong to the block starting at b, so disparities can
    // jump from block to block. For values 1, 1, 1, 2 the extra cell becomes about 3, which closes
    // the last block; tie_[1] is 2 and tie_[4] is 0.
    std::fill(tie_.begin(), tie_.end(), 0);
    float* val = v();
    val[n_ + 1] = static_cast<float>(std::fabs(eps) + val[n_] + 1);
    std::int32_t b = 1;
    for (std::int32_t a = 2; a <= n_ + 1; ++a) {
      if (std::fabs(static_cast<extended>(val[a]) - val[b]) <= eps) continue;
      tie_[static_cast<std::size_t>(b)] = a - b - 1;
      b = a;
    }
  }

  // Centred, then scaled so that the squared coordinates sum to N. False
  // when every point lies in one place.
  bool normalise() {
    extended ss = 0;
    for (std::int32_t m = 1; m <= ndim_; ++m) {
      extended mean = 0;
      for (std::int32_t i = 1; i <= npts_; ++i) mean += x(i, m);
      mean /= npts_;
      for (std::int32_t i = 1; i <= npts_; ++i) {
        x(i, m) = static_cast<float>(x(i, m) - mean);
        ss += static_cast<extended>(x(i, m)) * x(i, m);
      }
    }
    // Written as a negated test so that NaN is refused too.
    if (!(ss > 0) || !std::isfinite(static_cast<double>(ss))) return false;
    const extended f = std::sqrt(npts_ / ss);
    for (std::int32_t i = 1; i <= npts_; ++i)
      for (std::int32_t m = 1; m <= ndim_; ++m) x(i, m) = static_cast<float>(x(i, m) * f);
    return true;
  }

  void distances() {
    float* val = v();
    const std::int32_t* a = id();
    const std::int32_t* b = jd();
    for (std::int32_t k = 1; k <= n_; ++k) {
      extended s = 0;
      for (std::int32_t m = 1; m <= ndim_; ++m) {
        const extended d = static_cast<extended>(x(a[k], m)) - x(b[k], m);
        s += d * d;
      }
      val[k] = static_cast<float>(std::sqrt(s));
    }
  }

  // Sorting a tie block moves the ids along with the distances. Afterwards val, dhat_ and the ids
  // match by position, which stress and correction rely on.
  void disparities(std::int32_t phase) {
    // Tied data in the order of their distances: the primary approach.
    for (std::int32_t b = 1; b <= n_; b += tie_[static_cast<std::size_t>(b)] + 1)
      if (tie_[static_cast<std::size_t>(b)] > 0)
        sortpairs(pairs_, b, b + tie_[static_cast<std::size_t>(b)], pairs_.id, pairs_.jd);
    const float* val = v();
    if (phase == 1) {
      // Rank images: the k-th smallest distance for the pair of data rank k.
      std::copy(val + 1, val + n_ + 1, sorted_.begin() + 1);
      // Distances 3, 1, 2 give the disparities 1, 2, 3.
      std::sort(sorted_.begin() + 1, sorted_.begin() + n_ + 1);
      std::copy(sorted_.begin() + 1, sorted_.begin() + n_ + 1, dhat_.begin() + 1);
      return;
    }
    // Pool adjacent violators: a block merges with the one before while
    // that one's mean is larger.
    std::int32_t top = 0;
    // For distances 1, 3, 2, 4 the 2 joins the 3 before it, and their mean of 2.5 stays above 1,
    // so the disparities are 1, 2.5, 2.5, 4. Cross-multiplying compares the means without
    // dividing.
    for (std::int32_t k = 1; k <= n_; ++k) {
      ++top;
      stacksum_[static_cast<std::size_t>(top)] = val[k];
      stacklen_[static_cast<std::size_t>(top)] = 1;
      while (top > 1 && stacksum_[static_cast<std::size_t>(top - 1)] * stacklen_[static_cast<std::size_t>(top)] >
                            stacksum_[static_cast<std::size_t>(top)] * stacklen_[static_cast<std::size_t>(top - 1)]) {
        stacksum_[static_cast<std::size_t>(top - 1)] += stacksum_[static_cast<std::size_t>(top)];
        stacklen_[static_cast<std::size_t>(top - 1)] += stacklen_[static_cast<std::size_t>(top)];
        --top;
      }
    }
    std::int32_t k = 1;
    for (std::int32_t t = 1; t <= top; ++t) {
      const extended len = stacklen_[static_cast<std::size_t>(t)];
      const float mean = static_cast<float>(stacksum_[static_cast<std::size_t>(t)] / len);
      for (std::int64_t c = 0; c < stacklen_[static_cast<std::size_t>(t)]; ++c)
        dhat_[static_cast<std::size_t>(k++)] = mean;
    }
  }

  // Kruskal's stress against the current disparities; false when every
  // distance is zero.
  bool stress(extended& s, extended& r) {
    const float* val = v();
    extended d2 = 0;
    r = 0;
    for (std::int32_t k = 1; k <= n_; ++k) {
      const extended d = val[k];
      const extended e = d - dhat_[static_cast<std::size_t>(k)];
      d2 += d * d;
      r += e * e;
    }
    if (!(d2 > 0)) return false;
    s = std::sqrt(r / d2);
    return true;
  }

  // The order is fixed: distances need the normalised points, disparities need those distances,
  // and the stress compares the two.
  bool evaluate(std::int32_t phase, extended& s, extended& r) {
    if (!normalise()) return false;
    distances();
    disparities(phase);
    return stress(s, r);
  }

  // G of one step; returns sum G . Gprev and sum G^2 for the step factor.
  void correction(extended coefb) {
    // Only g_ is filled here; cosine does the comparison with gprev_. With d = 2, dhat = 3, coefb
    // = 1 and delta = 2, c is -0.5, so the first point gets -1 and the second +1. move subtracts
    // these, and the pair parts.
    std::fill(g_.begin(), g_.end(), 0);
    const float* val = v();
    const std::int32_t* a = id();
    const std::int32_t* b = jd();
    for (std::int32_t k = 1; k <= n_; ++k) {
      const extended d = val[k];
      if (!(std::fabs(d) > 1e-7L)) continue;
      const extended c = coefb - dhat_[static_cast<std::size_t>(k)] / d;
      for (std::int32_t m = 1; m <= ndim_; ++m) {
        const extended delta = static_cast<extended>(x(a[k], m)) - x(b[k], m);
        if (!(std::fabs(delta) > 1e-7L)) continue;
        g_[cellof(a[k], m)] += c * delta;
        g_[cellof(b[k], m)] -= c * delta;
      }
    }
  }
  extended cosine() const {
    extended gg = 0, pp = 0, gp = 0;
    for (std::size_t c = 0; c < g_.size(); ++c) {
      gg += g_[c] * g_[c];
      pp += gprev_[c] * gprev_[c];
      gp += g_[c] * gprev_[c];
    }
    const extended den = std::sqrt(gg * pp);
    return den > 0 ? gp / den : 0;
  }
  void keepcorrection() { std::swap(g_, gprev_); }
  // After keepcorrection the step's correction is gprev_.
  void move(extended factor, extended coefa) {
    const extended f = factor / (npts_ * coefa);
    for (std::int32_t i = 1; i <= npts_; ++i)
      for (std::int32_t m = 1; m <= ndim_; ++m) x(i, m) = static_cast<float>(x(i, m) - f * gprev_[cellof(i, m)]);
  }
  // Stores the points alone. The distances in the list are not saved, so they must be measured
  // again after restorebest.
  void savebest() {
    for (std::int32_t i = 1; i <= npts_; ++i)
      for (std::int32_t m = 1; m <= ndim_; ++m) best_[cellof(i, m)] = x(i, m);
  }
  void restorebest() {
    for (std::int32_t i = 1; i <= npts_; ++i)
      for (std::int32_t m = 1; m <= ndim_; ++m) x(i, m) = best_[cellof(i, m)];
  }

 private:
  std::size_t cellof(std::int32_t i, std::int32_t m) const {
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(ndim_) + static_cast<std::size_t>(m - 1);
  }
  tedgelist& pairs_;
  tsmat& x_;
  std::int32_t npts_, ndim_, n_;
  std::vector<std::int32_t> tie_;
  std::vector<float> dhat_, sorted_;
  std::vector<extended> stacksum_;
  std::vector<std::int64_t> stacklen_;
  std::vector<extended> g_, gprev_;
  std::vector<float> best_;
};

}  // namespace

bool nonmetricmds(tedgelist& pairs, tsmat& config, std::int32_t npoints, tmdsoptions& options, std::uint8_t reverse,
                  std::int32_t ndim) {
  tmdsoptions& o = options;
  if (!nonmetricmdsrefusal(pairs, npoints, ndim).empty()) return false;
  const std::int32_t n = pairs.n;
  // With values from 1 to 5, a 2 becomes 1 + 5 - 2 = 4. Missing values stay as they are and so
  // still sort after the rest.
  if (reverse == 1) {
    float lo = 0, hi = 0;
    bool any = false;
    for (std::int32_t k = 1; k <= n; ++k) {
      const float v = pairs.cell[static_cast<std::size_t>(k)];
      if (static_cast<double>(v) >= 1E37) continue;
      if (!any || v < lo) lo = v;
      if (!any || v > hi) hi = v;
      any = true;
    }
    for (std::int32_t k = 1; k <= n; ++k) {
      float& v = pairs.cell[static_cast<std::size_t>(k)];
      if (static_cast<double>(v) < 1E37) v = lo + hi - v;
    }
  }
  try {
    if (!pairs.reallocate(n + 2, true) || !pairs.id.reallocate(n + 2, true) || !pairs.jd.reallocate(n + 2, true))
      return false;
  } catch (const eallocerror&) {
    return false;  // the caller says the scaling failed
  }
  pairs.n = n;
  if (o.needtorank) sortpairs(pairs, 1, n, pairs.id, pairs.jd);
  if (o.needstart) {
    if (!torscastart(config, pairs.id, pairs.jd, n, ndim, npoints)) return false;
  } else if (config.nr < npoints || config.nc < ndim) {
    return false;  // no start to move
  }

  std::unique_ptr<minissawork> work;
  try {
    work = std::make_unique<minissawork>(pairs, config, npoints, ndim);
  } catch (const std::bad_alloc&) {
    return false;  // the caller says the scaling failed
  }
  minissawork& w = *work;
  w.tieblocks(o.eps);

  std::int32_t phase = 1;
  // A reference into the options, so the caller's count follows the loop, including the step back
  // to the best iteration.
  std::int32_t& iter = o.iter;
  iter = 1;
  std::int32_t bestit = 0, gap = 0;
  std::int32_t phasemin = 0, phasemax = 0, inner = 1, prevstep = -2, stepinphase = 0;
  extended best = 1e37L, k2 = 1, factor = 1;
  // From iteration 1 with the default options, phasemin is 6 and phasemax 25. best is reset
  // because the phases measure stress against different disparities, and prevstep = -2 makes the
  // first step factor 1. For 10 objects in one dimension, k2 in phase 2 is 10 / 8 = 1.25.
  auto startphase = [&] {
    phasemin = o.mint + iter - 1;
    phasemax = iter + o.maxt - 1;
    inner = ndim == 1 ? 1 : (phase == 1 ? 5 : 1);
    best = 1e37L;
    prevstep = -2;
    stepinphase = 0;
    k2 = phase == 2 && ndim == 1 ? static_cast<extended>(npoints) / (npoints - 2) : 1;
  };
  startphase();
  extended s = 0, r = 0;
  for (;;) {
    // Each iteration visits every pair: the place to see a stop.
    if (sys::progress().running() && sys::progress().tick()) return false;
    if (!w.evaluate(phase, s, r)) return false;
    bool endphase = false, final = false;
    if (s < o.crit) {
      final = true;
    } else if (std::fabs(best - s) / s < 1e-5L) {
      endphase = true;
    } else {
      const extended oldbest = best;
      if (s <= best) {
        gap = iter - bestit;
        bestit = iter;
        best = s;
        w.savebest();
      }
      // Until phasemin the tests below are skipped, the one on lastit included.
      if (iter < phasemin) {
      } else if (iter > o.lastit) {
        final = true;
      } else if (iter >= phasemax || iter - 4 >= bestit) {
        // Reached at the phase's last iteration or after four without a new best. Setting iter
        // back keeps the count in step with the points: with the best at 10 and iter at 14, phase
        // 2 starts at 11.
        w.restorebest();
        iter = bestit;
        endphase = true;
      } else if (iter == bestit && oldbest - s < 0.0002L * gap * gap * s) {
        // The new best gained too little for the wait: at s = 0.1 the limit is 0.00002 after one
        // iteration and 0.00018 after three.
        endphase = true;
      }
    }
    if (final) break;
    if (endphase) {
      if (phase == 2) break;
      phase = 2;
      ++iter;
      // The points carry over, and continue evaluates them under the phase 2 disparities before
      // anything moves.
      startphase();
      continue;
    }
    ++iter;
    if (o.memo) o.memo("Stress = " + (s >= 1e37L ? missingsymbol : realstr(10, 3, s)));
    // In phase 2, s = 0.2 makes both 0.96 when k2 is 1; k2 = 1.25 lowers coefa to 0.95, which
    // lengthens the step.
    const extended coefa = phase == 1 ? 1 : 1 - k2 * s * s;
    const extended coefb = phase == 1 ? 1 : 1 - s * s;
    extended rbefore = r;
    for (std::int32_t j = 1; j <= inner; ++j) {
      w.correction(coefb);
      ++stepinphase;
      // Steps that keep their direction grow and reversals shrink: from a factor of 1, a cosine of
      // 1 gives 4, 0 gives 1 and -1 gives 0.25. The cube root damps older factors, so at a steady
      // cosine of 1 the factor settles at 8.
      factor = stepinphase == 1 ? 1 : std::pow(4.0L, std::pow(w.cosine(), 3)) * std::cbrt(factor);
      w.keepcorrection();
      const std::int32_t stepno = iter + j - 2;
      // The adapted factor is used only when the iteration just evaluated is the best and this
      // step's number follows the last one. After an iteration with several inner steps the
      // numbers no longer join, so the next iteration begins at 1.
      if (!(iter - 1 == bestit && stepno == prevstep + 1)) factor = 1;
      prevstep = stepno;
      w.move(factor, coefa);
      if (phase == 2) break;
      // Only the distances are renewed. dhat_ stands still, so successive residuals measure
      // progress toward the same targets.
      w.distances();
      extended snew = 0, rnew = 0;
      if (!w.stress(snew, rnew)) return false;
      // Another inner step needs a stress of at least stcrit and a residual at least 1% smaller:
      // from 2.0, at most 1.98.
      if (!(snew >= o.stcrit && rnew <= 0.99L * rbefore)) break;
      rbefore = rnew;
    }
  }
  // The final pass.
  if (!w.evaluate(phase, s, r)) return false;
  // Taken from the pass above rather than from best, so the stress, the points and the distances
  // left in the list belong together.
  o.fstress = s;
  o.spstrs = randomstress(npoints, ndim);
  return true;
}

}  // namespace vt
