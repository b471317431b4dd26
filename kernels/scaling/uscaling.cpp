#include "kernels/scaling/uscaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "foundation/uglobalrandom.h"
#include "kernels/linalg/usymeigen.h"
#include "platform/system/progress.h"
#include "textio/unumlist.h"
#include "textio/uparser.h"

namespace vt {

namespace {

// The module state shared by metricmds and its objective pointstress.
struct metricmdsstate {
  std::int32_t n = 0, dims = 0, current = 0;
  const smatrix* d = nullptr;
  const smatrix* x = nullptr;
};
metricmdsstate scalingstate;

constexpr std::int32_t scalingmaxpasses = 100;
constexpr extended scalingcriterion = 5e-8L;
constexpr extended scalingmintolerance = 5e-8L;

// The simplex of both forms; stopped tells whether a stop request ended it.
template <class F>
void simplexcore(const F& f, evector& x, std::int32_t& evaluations, std::int32_t limit, extended ftol, extended step,
                 bool checkstops, bool* stopped) {
  const std::int32_t n = x.n;
  if (stopped) *stopped = false;
  evaluations = 0;
  if (n < 1) return;
  const std::int32_t mp = n + 1;
  smatrix p;
  if (p.allocsize(mp, n) != 0) return;
  std::vector<extended> y(static_cast<std::size_t>(mp) + 1), psum(static_cast<std::size_t>(n) + 1);
  evector pt;
  if (pt.allocsize(n) != 0) return;
  for (std::int32_t j = 1; j <= n; ++j) p.setvalue(1, j, static_cast<float>(x[j]));
  y[1] = f(x);
  for (std::int32_t i = 2; i <= mp; ++i) {
    for (std::int32_t j = 1; j <= n; ++j) p.setvalue(i, j, p.getvalue(1, j));
    p.setvalue(i, i - 1, static_cast<float>(p.getvalue(1, i - 1) + step));
    for (std::int32_t j = 1; j <= n; ++j) x[j] = p.getvalue(i, j);
    y[i] = f(x);
  }
  auto getpsum = [&] {
    for (std::int32_t j = 1; j <= n; ++j) {
      extended s = 0;
      for (std::int32_t i = 1; i <= mp; ++i) s += p.getvalue(i, j);
      psum[j] = s;
    }
  };
  getpsum();
  std::int32_t ihi = 1;
  auto trial = [&](extended fac) {
    const extended fac1 = (1 - fac) / n, fac2 = fac1 - fac;
    for (std::int32_t j = 1; j <= n; ++j) pt[j] = psum[j] * fac1 - p.getvalue(ihi, j) * fac2;
    const extended ytry = f(pt);
    ++evaluations;
    if (ytry < y[ihi]) {
      y[ihi] = ytry;
      for (std::int32_t j = 1; j <= n; ++j) {
        psum[j] += pt[j] - p.getvalue(ihi, j);
        p.setvalue(ihi, j, static_cast<float>(pt[j]));
      }
    }
    return ytry;
  };
  for (;;) {
    std::int32_t ilo = 1, inhi;
    if (y[1] <= y[2]) {
      ihi = 2;
      inhi = 1;
    } else {
      ihi = 1;
      inhi = 2;
    }
    for (std::int32_t i = 1; i <= mp; ++i) {
      if (y[i] < y[ilo]) ilo = i;
      if (y[i] > y[ihi]) {
        inhi = ihi;
        ihi = i;
      } else if (y[i] > y[inhi] && i != ihi) {
        inhi = i;
      }
    }
    const extended both = std::fabs(y[ihi]) + std::fabs(y[ilo]);
    if (both < 0.0003L) break;
    if (2 * std::fabs(y[ihi] - y[ilo]) / both < ftol) break;
    if (evaluations >= limit) break;
    if (checkstops && sys::progress().tick()) {
      if (stopped) *stopped = true;
      break;
    }
    extended ytry = trial(-1);
    if (ytry <= y[ilo]) {
      trial(2);
    } else if (ytry >= y[inhi]) {
      const extended ysave = y[ihi];
      ytry = trial(0.5);
      if (ytry >= ysave) {
        for (std::int32_t i = 1; i <= mp; ++i) {
          if (i == ilo) continue;
          for (std::int32_t j = 1; j <= n; ++j) {
            pt[j] = 0.5L * (static_cast<extended>(p.getvalue(i, j)) + p.getvalue(ilo, j));
            p.setvalue(i, j, static_cast<float>(pt[j]));
          }
          y[i] = f(pt);
        }
        evaluations += n;
        getpsum();
      }
    }
  }
  // The lowest vertex, not merely the first: vertex 1 need not be the best.
  std::int32_t best = 1;
  for (std::int32_t i = 2; i <= mp; ++i)
    if (y[i] < y[best]) best = i;
  for (std::int32_t j = 1; j <= n; ++j) x[j] = p.getvalue(best, j);
}

}  // namespace

void simplexminimize(void* context, const simplexobjective& f, evector& x, std::int32_t& evaluations, smallint limit,
                     extended ftol, extended step) {
  simplexcore([&](const evector& pt) { return f(context, pt); }, x, evaluations, limit, ftol, step, true, nullptr);
}

void simplexminimizefn(const simplexobjectivefn& f, evector& x, smallint limit, std::int32_t& evaluations,
                       extended ftol, extended step) {
  simplexcore([&](const evector& pt) { return f(pt); }, x, evaluations, limit, ftol, step, false, nullptr);
}

bool additiveconstant(smatrix& d, extended& c, smallint n) {
  c = 0;
  if (n < 1) return false;
  if (n > d.nr || n > d.nc) n = static_cast<smallint>(std::min(d.nr, d.nc));
  extended best = -1E37L;
  for (std::int32_t i = 1; i <= n; ++i) {
    const float* ri = d.row(i);
    for (std::int32_t j = 1; j <= n; ++j) {
      if (sys::progress().tick()) return true;
      if (i == j) continue;
      const extended dij = ri[j - 1];
      for (std::int32_t k = 1; k <= n; ++k) {
        if (k == i || k == j) continue;
        const extended x = dij - (static_cast<extended>(ri[k - 1]) + d.getvalue(k, j));
        if (x > best) best = x;
      }
    }
  }
  // Fewer than three points have no triple: nothing to correct.
  if (n < 3) return false;
  c = best;
  for (std::int32_t i = 1; i <= n; ++i) {
    float* r = d.row(i);
    for (std::int32_t j = 1; j <= n; ++j) r[j - 1] = static_cast<float>(r[j - 1] + c);
  }
  return false;
}

void shortestpathdistances(smatrix& d, smallint n) {
  n = static_cast<smallint>(std::min<std::int32_t>({n, d.nr, d.nc}));
  for (std::int32_t i = 1; i <= n; ++i) {
    const float* ri = d.row(i);
    for (std::int32_t j = 1; j <= n; ++j) {
      float* rj = d.row(j);
      const float dji = rj[i - 1];
      for (std::int32_t k = 1; k <= n; ++k) {
        const float s = dji + ri[k - 1];
        if (s < rj[k - 1]) rj[k - 1] = s;
      }
    }
  }
}

bool classicalmds(smatrix& d, evector& eigenvalues, std::int32_t& dims) {
  dims = 0;
  const std::int32_t n = d.nc;
  if (n < 1 || d.nr < n) return false;
  // The set-up is n x n three times over before the eigenvectors, which
  // cannot be stopped: each row answers Stop, and so do the start and the
  // end of the decomposition (whose window the decomposition opens when it
  // is large).
  sys::progressmonitor& m = sys::progress();
  std::vector<extended> rs(static_cast<std::size_t>(n) + 1, 0.0L), cs(rs);
  extended total = 0;
  std::int64_t count = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    sys::stoppoint(m);
    for (std::int32_t j = 1; j <= n; ++j)
      if (!ismissing(d.getvalue(i, j))) ++count;
  }
  // No valid distance at all: there is nothing to scale.
  if (count == 0) return false;
  for (std::int32_t i = 1; i <= n; ++i) {
    sys::stoppoint(m);
    float* r = d.row(i);
    for (std::int32_t j = 1; j <= n; ++j) {
      if (ismissing(r[j - 1])) continue;
      const extended sq = static_cast<extended>(r[j - 1]) * r[j - 1];
      r[j - 1] = static_cast<float>(sq);
      rs[i] += sq;
      cs[j] += sq;
      total += sq;
    }
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    rs[i] /= n;
    cs[i] /= n;
  }
  const extended meansq = total / count, grand = total / (static_cast<extended>(n) * n);
  for (std::int32_t i = 1; i <= n; ++i) {
    sys::stoppoint(m);
    float* r = d.row(i);
    for (std::int32_t j = 1; j <= n; ++j) {
      const extended v = ismissing(r[j - 1]) ? meansq : static_cast<extended>(r[j - 1]);
      r[j - 1] = static_cast<float>(-0.5L * (v - rs[i] - cs[j] + grand));
    }
  }
  smallint k = 0;
  sys::stoparoundblocking(m);
  const smallint failed = symeigensmatrix(d, eigenvalues, k, true);
  sys::stoparoundblocking(m);
  if (failed != 0) return false;
  // Positive beyond the rounding of the largest: a fixed cut dropped every
  // dimension of distances in small units.
  static_cast<void>(k);
  const extended cut = 1e-7L * std::max<extended>(eigenvalues[1], 0);
  while (dims < n && eigenvalues[dims + 1] > cut) ++dims;
  for (std::int32_t c = 1; c <= dims; ++c) {
    const extended f = std::sqrt(eigenvalues[c]);
    for (std::int32_t i = 1; i <= n; ++i) d.setvalue(i, c, static_cast<float>(d.getvalue(i, c) * f));
  }
  return true;
}

extended stress(const smatrix& d, const smatrix& x, smallint dims, smallint n) {
  extended err = 0, tot = 0;
  for (std::int32_t i = 2; i <= n; ++i) {
    const float* xi = x.row(i);
    for (std::int32_t j = 1; j < i; ++j) {
      const float* xj = x.row(j);
      extended d2 = 0;
      for (std::int32_t k = 0; k < dims; ++k) {
        const extended t = static_cast<extended>(xi[k]) - xj[k];
        d2 += t * t;
      }
      const extended dist = std::sqrt(d2);
      const extended e = dist - d.getvalue(i, j);
      err += e * e;
      tot += dist * dist;
    }
  }
  return tot == 0 ? 1 : std::sqrt(err / tot);
}

extended pointstress(void*, const evector& point) {
  const metricmdsstate& s = scalingstate;
  if (!s.d || !s.x) return 0;
  extended err = 0, tot = 0;
  const float* dc = s.d->row(s.current);
  for (std::int32_t i = 1; i <= s.n; ++i) {
    if (i == s.current) continue;
    const float* xi = s.x->row(i);
    extended d2 = 0;
    for (std::int32_t k = 1; k <= s.dims; ++k) {
      const extended t = point.fget(k) - xi[k - 1];
      d2 += t * t;
    }
    const extended e = std::sqrt(d2) - dc[i - 1];
    err += e * e;
    tot += d2;
  }
  return tot >= 1e-7L ? std::sqrt(err / tot) : 0;
}

smallint metricmds(const smatrix& d, smatrix& x, extended& finalstress, smallint& passes, smallint& dims) {
  const std::int32_t n = d.nc;
  if (n > d.nr || n > x.nr || dims > x.nc || dims < 1) return 1;
  scalingstate = {n, dims, 0, &d, &x};
  evector point;
  if (const smallint s = point.allocsize(dims); s != 0) return s;
  passes = 0;
  finalstress = missingvalue;
  extended ftol = 0.5L;
  std::int32_t limit = 10;
  const simplexobjective objective = pointstress;
  for (;;) {
    ++passes;
    if (limit < 500) limit += 10;
    if (sys::progress().tick()) {
      scalingstate = {};
      return 1;
    }
    if (ftol > scalingmintolerance) ftol /= 5;
    for (std::int32_t c = 1; c <= n; ++c) {
      scalingstate.current = c;
      for (std::int32_t k = 1; k <= dims; ++k) point[k] = x.getvalue(c, k);
      std::int32_t evaluations = 0;
      bool stopped = false;
      simplexcore([&](const evector& pt) { return objective(nullptr, pt); }, point, evaluations, limit, ftol, 1.0L,
                  true, &stopped);
      for (std::int32_t k = 1; k <= dims; ++k) x.setvalue(c, k, static_cast<float>(point[k]));
      // A stop seen inside a point's simplex ends the whole run.
      if (stopped) {
        scalingstate = {};
        return 1;
      }
    }
    const extended old = finalstress;
    finalstress = stress(d, x, dims, static_cast<smallint>(n));
    if (std::fabs(old - finalstress) < scalingcriterion || passes >= scalingmaxpasses) break;
  }
  scalingstate = {};
  return 0;
}

smallint loadcoordmatrix(smatrix& x, const std::string& text) {
  // Folder separators are part of the name here, and its letter case counts.
  parser p(standarddelimiters(), byteset(), byteset(), standardnewline(), false);
  p.setbuffer(text);
  const std::string name = p.nexttoken();
  smatrix m;
  if (const smallint s = m.load(name); s != 0) return s;
  const std::string word = p.nexttoken();
  std::string list = trimset(p.getbuffer(), " \t");
  if (list.empty()) list = "ALL";
  if (matchesany(word, "row", true)) {
    if (const smallint s = parsenumlist(list, m.rdsl, 1, m.nr, 1); s != 0) return s;
    m.cdsl.dealloc();
    m.cdsl.n = 0;
    if (const smallint s = x.copyd(m); s != 0) return s;
    return x.transpose();
  }
  if (const smallint s = parsenumlist(list, m.cdsl, 1, m.nc, 1); s != 0) return s;
  m.rdsl.dealloc();
  m.rdsl.n = 0;
  return x.copyd(m);
}

smallint padcolumns(smatrix& x, std::int32_t k, float v) {
  const std::int32_t old = x.nc;
  if (old >= k) return 0;
  if (const smallint s = x.reallocsize(x.nr, k); s != 0) return s;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = old + 1; j <= k; ++j) x.setvalue(i, j, v);
  return 0;
}

smallint randomconfiguration(smatrix& x, std::int32_t r, std::int32_t c) {
  if (const smallint s = x.allocsize(r, c); s != 0) return s;
  randomize();
  for (std::int32_t i = 1; i <= r; ++i)
    for (std::int32_t j = 1; j <= c; ++j) x.setvalue(i, j, static_cast<float>(random()));
  return 0;
}

smallint loadscaledcoordinates(smatrix& x, const std::string& name, std::int32_t k) {
  if (const smallint s = x.load(name); s != 0) return s;
  if (const smallint s = padcolumns(x, k, 0.5f); s != 0) return s;
  rescalecolumns(x, 0, 1);
  return 0;
}

void rescalecolumns(smatrix& x, float lo, float hi) {
  for (std::int32_t j = 1; j <= x.nc; ++j) {
    extended mn = 1E37L, mx = -1E37L;
    for (std::int32_t i = 1; i <= x.nr; ++i) {
      const extended v = x.getvalue(i, j);
      mn = std::min(mn, v);
      mx = std::max(mx, v);
    }
    for (std::int32_t i = 1; i <= x.nr; ++i) {
      const extended v = x.getvalue(i, j);
      const extended to = mx <= mn ? (static_cast<extended>(lo) + hi) / 2
                                   : lo + (static_cast<extended>(hi) - lo) * (v - mn) / (mx - mn);
      x.setvalue(i, j, static_cast<float>(to));
    }
  }
}

void graphlayoutcoordinates(const smatrix& a, smatrix& x, std::int32_t dims) {
  if (randomconfiguration(x, a.nr, dims) != 0) return;
  const std::int32_t n = a.nr;
  if (n != a.nc || n < 1) return;
  smatrix t;
  evector eig;
  if (t.allocsize(n, n) != 0 || eig.allocsize(n) != 0) return;
  for (std::int32_t i = 1; i <= n; ++i) {
    t.setvalue(i, i, static_cast<float>(n));
    for (std::int32_t j = 1; j < i; ++j) {
      // A missing cell is not known to be a tie: it places no two nodes close.
      const auto known = [](float v) { return v > 0 && !ismissing(v); };
      const bool tie = known(a.getvalue(i, j)) || known(a.getvalue(j, i));
      const float v = tie ? 1.0f : static_cast<float>(n);
      t.setvalue(i, j, v);
      t.setvalue(j, i, v);
    }
  }
  if (n <= 100) {
    shortestpathdistances(t, static_cast<smallint>(n));
    smatrix c;
    c.copy(t);
    std::int32_t dims2 = 0;
    if (classicalmds(c, eig, dims2)) {
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t k = 1; k <= dims; ++k) x.setvalue(i, k, k <= dims2 ? c.getvalue(i, k) : 0.5f);
      extended s = 0;
      smallint passes = 0, d16 = static_cast<smallint>(dims);
      metricmds(t, x, s, passes, d16);
    }
  }
  rescalecolumns(x, 0, 1);
  x.rdvn.copy(a.rdvn);
  x.nc = dims;
}

}  // namespace vt
