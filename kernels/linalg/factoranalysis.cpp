#include "kernels/linalg/factoranalysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/linalg/ulu.h"
#include "kernels/linalg/uminres.h"
#include "kernels/linalg/usymeigen.h"
#include "kernels/stats/ustats.h"

namespace vt {

namespace {

bool factormissing(extended x) { return x >= 1E37L; }

}  // namespace

bool standardizedcorrelations(smatrix& x, smatrix& r, std::vector<std::int32_t>& novariance) {
  const std::int32_t n = x.nr, p = x.nc;
  novariance.clear();
  // Each column's mean and deviation kept in extended precision: a mean
  // rounded to a single (2000 + x / 256 to 1E-4) shifts every centred value
  // by as much as the spread of data far from their origin.
  std::vector<uestimator> stats(static_cast<std::size_t>(std::max(p, 0)));
  for (std::int32_t j = 1; j <= p; ++j) {
    uestimator& u = stats[static_cast<std::size_t>(j - 1)];
    for (std::int32_t i = 1; i <= n; ++i) u.addcase(x.getvalue(i, j));
    u.calc();
    if (u.n == 0 || nospread(u.variance, u.mean)) novariance.push_back(j);
  }
  if (!novariance.empty()) return false;
  bool complete = true;
  for (std::int32_t j = 1; j <= p; ++j) {
    const uestimator& u = stats[static_cast<std::size_t>(j - 1)];
    if (u.n < n) complete = false;
    const extended mean = u.mean, sd = u.stddev;
    for (std::int32_t i = 1; i <= n; ++i) {
      const extended c = x.getvalue(i, j);
      if (!factormissing(c)) x.setvalue(i, j, static_cast<float>((c - mean) / sd));
    }
  }
  if (!complete) {
    dslvector all;
    return columncorrelations(x, r, all) == 0;
  }
  for (std::int32_t j = 1; j <= p; ++j) {
    r.setvalue(j, j, 1.0f);
    for (std::int32_t l = 1; l < j; ++l) {
      extended s = 0;
      for (std::int32_t i = 1; i <= n; ++i) s += static_cast<extended>(x.getvalue(i, j)) * x.getvalue(i, l);
      r.setvalue(j, l, static_cast<float>(s / n));
      r.setvalue(l, j, static_cast<float>(s / n));
    }
  }
  return true;
}

std::int32_t principalfactors(smatrix& l, evector& e) {
  const std::int32_t p = l.nc;
  smallint found = 0;
  if (symeigensmatrix(l, e, found, true) != 0) return -1;
  std::int32_t count = 0;
  for (std::int32_t j = 1; j <= p; ++j)
    if (e.fget(j) > 0) count = j;
  for (std::int32_t j = 1; j <= count; ++j) {
    const extended root = std::sqrt(e.fget(j));
    for (std::int32_t i = 1; i <= l.nr; ++i) l.setvalue(i, j, static_cast<float>(l.getvalue(i, j) * root));
  }
  for (std::int32_t j = count + 1; j <= p; ++j) e[j] = 0;
  return count;
}

std::int32_t minresfactors(const smatrix& r, std::int32_t factors, extended tol, std::int32_t maxit, extended mineigen,
                           smatrix& l, evector& e, minresend& end) {
  const std::int32_t p = r.nc;
  end = minresend::asked;
  smatrix w;
  if (w.allocsize(p, p) != 0 || w.copyval(r) != 0) return -1;
  evector v;
  if (v.allocsize(p) != 0) return -1;
  for (std::int32_t j = 1; j <= p; ++j) e[j] = 0;
  std::int32_t f = 0;
  while (f < factors) {
    extended fit = 0;
    bool flipped = false;
    std::int32_t iter = 0;
    minresfit(w, v, fit, flipped, tol, 1e-7L, iter, maxit);
    if (flipped) {
      end = minresend::flipped;
      break;
    }
    if (iter >= maxit) {
      end = minresend::notconverged;
      break;
    }
    for (std::int32_t i = 1; i <= p; ++i) l.setvalue(i, f + 1, static_cast<float>(v[i]));
    if (fit < 1e-7L || fit < mineigen) {
      end = minresend::small;
      break;
    }
    ++f;
    e[f] = fit;
    for (std::int32_t i = 1; i <= p; ++i)
      for (std::int32_t j = 1; j <= p; ++j)
        if (i != j) w.setvalue(i, j, static_cast<float>(w.getvalue(i, j) - v[i] * v[j]));
  }
  return f;
}

bool factorscorecoefficients(const smatrix& r, const smatrix& l, const evector& e, std::int32_t kept, std::int32_t cols,
                             bool unrotatedprincipal, smatrix& c) {
  const std::int32_t p = r.nc;
  if (unrotatedprincipal) {
    for (std::int32_t i = 1; i <= p; ++i)
      for (std::int32_t j = 1; j <= cols; ++j)
        c.setvalue(i, j, j <= kept ? static_cast<float>(l.getvalue(i, j) / e.fget(j)) : 0.0f);
    return true;
  }
  smatrix a, g;
  if (a.allocsize(p, p) != 0 || a.copyval(r) != 0) return false;
  a.setsize(p, p);
  if (generalizedinverse(a, g, nullptr) != 0) return false;
  for (std::int32_t i = 1; i <= p; ++i)
    for (std::int32_t j = 1; j <= cols; ++j) {
      extended t = 0;
      for (std::int32_t q = 1; q <= p; ++q) t += static_cast<extended>(g.getvalue(i, q)) * l.getvalue(q, j);
      c.setvalue(i, j, static_cast<float>(t));
    }
  return true;
}

void factorscores(const smatrix& z, const smatrix& c, smatrix& sc) {
  for (std::int32_t cs = 1; cs <= z.nr; ++cs) {
    bool missing = false;
    for (std::int32_t i = 1; i <= z.nc && !missing; ++i) missing = factormissing(z.getvalue(cs, i));
    for (std::int32_t j = 1; j <= c.nc; ++j) {
      extended t = 0;
      for (std::int32_t i = 1; i <= z.nc && !missing; ++i)
        t += static_cast<extended>(c.getvalue(i, j)) * z.getvalue(cs, i);
      sc.setvalue(cs, j, missing ? 1E38f : static_cast<float>(t));
    }
  }
}

}  // namespace vt
