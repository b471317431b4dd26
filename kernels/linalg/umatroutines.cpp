#include "kernels/linalg/umatroutines.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "core/datasets/udserrors.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utdmat.h"
#include "core/vectors/utdvec.h"
#include "kernels/linalg/ulapack.h"
#include "kernels/linalg/usymeigen.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

void matroutinestext(sys::progressmonitor* progress, const std::string& s) {
  if (progress) progress->settext(s);
}

const std::array<const char*, 72> algebrafunctions{"abs",
                                                   "arct",
                                                   "@cos",
                                                   "cong|cng|rela",
                                                   "@exp",
                                                   "ginv",
                                                   "id",
                                                   "inv",
                                                   "lin",
                                                   "@ln",
                                                   "log",
                                                   "mat",
                                                   "neg",
                                                   "@pwr|power",
                                                   "rand",
                                                   "reci|rcp",
                                                   "rnd|rou",
                                                   "rot",
                                                   "sin",
                                                   "@sqr|squ",
                                                   "sqrt",
                                                   "tra",
                                                   "tru",
                                                   "pro|prd|mmult",
                                                   "add",
                                                   "bpro|bm",
                                                   "div",
                                                   "@eq",
                                                   "@ge",
                                                   "@gt",
                                                   "@le",
                                                   "@lt",
                                                   "aavg|aave|mav|mata|bav",
                                                   "max",
                                                   "min",
                                                   "sqrdif",
                                                   "mul",
                                                   "sub|dif",
                                                   "fill",
                                                   "wav|wme",
                                                   "wma",
                                                   "wmi",
                                                   "std|sd",
                                                   "wt|ws|tot|sum",
                                                   "cop|same|set",
                                                   "dsp",
                                                   "rep",
                                                   "conc|cnt",
                                                   "lap",
                                                   "op",
                                                   "geo|gd",
                                                   "diag",
                                                   "col|extractc|exctc",
                                                   "intersec",
                                                   "qap",
                                                   "corr",
                                                   "prcgeo",
                                                   "dist",
                                                   "@avg|average",
                                                   "sprod|sparsep",
                                                   "reco|rcd",
                                                   "row|extractr|extr",
                                                   "@rowlas",
                                                   "@sri",
                                                   "levtor|levelstor|levstor|le",
                                                   "divbyl|dividebyl|divbym",
                                                   "dim",
                                                   "divc|divbyc",
                                                   "rqap",
                                                   "@nwc",
                                                   "dich",
                                                   "fcent|f-cent"};

// Kaiser's rotation of columns p and q of the normalised loadings.
void varimaxrotate(smatrix& l, std::int32_t p, std::int32_t q, extended c, extended s) {
  for (std::int32_t i = 1; i <= l.nr; ++i) {
    float* r = l.row(i);
    const extended x = r[p - 1], y = r[q - 1];
    r[q - 1] = static_cast<float>(c * y - s * x);
    r[p - 1] = static_cast<float>(s * y + c * x);
  }
}

// For a symmetric a (undirected data) the decomposition a = U diag(w) V^T
// comes from a = Q diag(l) Q^T at a fraction of the cost: V = Q, w = |l|
// and U = Q with the columns of negative l negated. The singular values are
// then in no particular order, which M x and M^T y do not need. False, with
// nothing written, when a is not symmetric or the eigen-decomposition fails.
bool bonacichsymmetricsvd(tsmat& a, tsmat& v, tdvec& w) {
  const std::int32_t n = a.nr;
  if (a.nc != n || v.allocnr < n || v.allocnc < n) return false;
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j)
      if (a.getvalue(i, j) != a.getvalue(j, i)) return false;
  std::vector<double> q = lapack::cells(n, n), l;
  const auto at = [n](std::int32_t i, std::int32_t j) {
    return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(i - 1);
  };
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) q[at(i, j)] = a.getvalue(i, j);
  if (!lapack::symeigen(q, n, l, true)) return false;
  w.allocsize(n);
  for (std::int32_t k = 1; k <= n; ++k) {
    const double lk = l[static_cast<std::size_t>(k - 1)];
    w.setvalue(k, std::fabs(lk));
    const double sign = lk < 0 ? -1 : 1;
    for (std::int32_t i = 1; i <= n; ++i) {
      v.setvalue(i, k, static_cast<float>(q[at(i, k)]));
      a.setvalue(i, k, static_cast<float>(sign * q[at(i, k)]));
    }
  }
  return true;
}

// The row sums r and column sums c of A, then a := I - beta A, and the
// same in double cells, column-major, into exact: near the critical beta
// the rounding of a's single cells moves the small eigenvalue that the
// scores are divided by.
void bonacichprepare(tsmat& a, double beta, std::vector<extended>& r, std::vector<extended>& c,
                     std::vector<double>& exact) {
  const std::int32_t n = a.nr;
  r.assign(static_cast<std::size_t>(n) + 1, 0.0L);
  c.assign(static_cast<std::size_t>(a.nc) + 1, 0.0L);
  exact = a.nc == n ? lapack::cells(n, n) : std::vector<double>{};
  const auto nc = static_cast<std::size_t>(a.nc);
  for (std::int32_t i = 1; i <= n; ++i) {
    const float* row = std::as_const(a).row(i);
    extended sum = 0;
    for (std::size_t j = 0; j < nc; ++j) {
      sum += row[j];
      c[j + 1] += row[j];
    }
    r[static_cast<std::size_t>(i)] = sum;
    for (std::int32_t j = 1; j <= a.nc; ++j) {
      const double m = (i == j ? 1 : 0) - beta * static_cast<double>(row[j - 1]);
      if (a.nc == n)
        exact[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(i - 1)] = m;
      a.setvalue(i, j, static_cast<float>(m));
    }
  }
}

// U, V and w of a = I - beta A (bonacichprepare's). False when the
// decomposition failed.
bool bonacichdecompose(tsmat& a, tsmat& v, tdvec& w) {
  v.allocsize(a.nc, a.nc);
  if (bonacichsymmetricsvd(a, v, w)) return true;
  std::int32_t count = 0;
  return svdecompose(a, v, w, count) == 0;
}

// The singular values of a = I - beta A that M leaves out: those at or
// below n times the single-precision rounding of the largest (a's cells
// are single), so that only a singular a up to its cells' rounding loses
// any. A fixed cut dropped the dominant value just short of the critical
// beta, and the scores came out small and wrong.
double bonacichcut(std::int32_t n, double largest, double eps = std::numeric_limits<float>::epsilon()) {
  return static_cast<double>(std::max(n, 1)) * eps * largest;
}

// M x for the symmetric a = I - beta A (double cells, column-major) when
// no eigenvalue of a is within the cut of 0, n double roundings of the
// largest absolute row sum (which bounds the largest eigenvalue), so that
// a is invertible beyond doubt: the solution of a y = x for each x from a
// factor of a, in place of the eigen-decomposition (a third of the work or
// less). a less cut I has a Cholesky factor exactly when every eigenvalue
// is above the cut, the usual case (beta below the reciprocal of the
// largest eigenvalue of A); else a less and a plus cut I have as many
// negative eigenvalues (the negative pivots of L D L^T) exactly when none
// is within [-cut, cut). False, with nothing written, when a is not
// symmetric or an eigenvalue may be 0; the decomposition decides then.
bool bonacichsymmetricsolve(const std::vector<double>& a, std::int32_t n,
                            const std::vector<const std::vector<extended>*>& xs,
                            const std::vector<std::vector<extended>*>& ys) {
  const auto un = static_cast<std::size_t>(std::max(n, 0));
  if (n < 1 || a.size() != un * un) return false;
  for (std::size_t j = 0; j < un; ++j)
    for (std::size_t i = j + 1; i < un; ++i)
      if (a[i + j * un] != a[j + i * un]) return false;
  std::vector<double> l = a;
  double rowsum = 0;
  for (std::size_t i = 0; i < un; ++i) {
    double s = 0;
    for (std::size_t j = 0; j < un; ++j) s += std::fabs(a[i + j * un]);
    rowsum = std::max(rowsum, s);
  }
  const double cut = bonacichcut(n, rowsum, std::numeric_limits<double>::epsilon());
  auto shiftedby = [&](double shift) {
    std::vector<double> c = l;
    for (std::size_t i = 0; i < un; ++i) c[i + i * un] += shift;
    return c;
  };
  const auto k = static_cast<std::int32_t>(xs.size());
  std::vector<double> b = lapack::cells(n, k);
  for (std::size_t t = 0; t < xs.size(); ++t)
    for (std::size_t i = 0; i < un; ++i) b[i + t * un] = static_cast<double>((*xs[t])[i + 1]);
  if (std::vector<double> c = shiftedby(-cut); lapack::cholesky(c, n)) {
    c = {};
    if (!lapack::cholesky(l, n)) return false;
    lapack::cholsolve(l, n, b, k);
  } else {
    std::vector<int> pivots;
    std::int32_t belowcut = 0, belowminus = 0, negative = 0;
    c = shiftedby(-cut);
    if (!lapack::ldlt(c, n, pivots, belowcut)) return false;
    c = shiftedby(cut);
    if (!lapack::ldlt(c, n, pivots, belowminus) || belowcut != belowminus) return false;
    c = {};
    if (!lapack::ldlt(l, n, pivots, negative)) return false;
    lapack::ldltsolve(l, n, pivots, b, k);
  }
  for (std::size_t t = 0; t < ys.size(); ++t) {
    ys[t]->assign(un + 1, 0.0L);
    for (std::size_t i = 0; i < un; ++i) (*ys[t])[i + 1] = b[i + t * un];
  }
  return true;
}

// M x (and M^T y) for a general a = I - beta A (double cells,
// column-major) by LU with partial pivoting, when no pivot is within n
// double roundings of the largest cell, so that a is invertible beyond
// doubt; false, with nothing written, for a symmetric a or otherwise (the
// decomposition then leaves the singular part out).
bool bonacichlusolve(const std::vector<double>& a, std::int32_t n, const std::vector<extended>& x,
                     std::vector<extended>& mx, const std::vector<extended>* y, std::vector<extended>* mty) {
  const auto un = static_cast<std::size_t>(std::max(n, 0));
  if (n < 1 || a.size() != un * un) return false;
  // A symmetric a was the symmetric solve's to decide.
  if (lapack::symmetric(a, n)) return false;
  double largest = 0;
  for (const double v : a) largest = std::max(largest, std::fabs(v));
  const double cut = bonacichcut(n, largest, std::numeric_limits<double>::epsilon());
  const auto solve = [&](std::vector<double> f, const std::vector<extended>& rhs, std::vector<extended>& out) {
    std::vector<int> ipiv;
    if (lapack::lufactor(f, n, ipiv) != 0) return false;
    for (std::size_t j = 0; j < un; ++j)
      if (!(std::fabs(f[j + j * un]) > cut)) return false;
    std::vector<double> b = lapack::cells(n, 1);
    for (std::size_t i = 0; i < un; ++i) b[i] = static_cast<double>(rhs[i + 1]);
    lapack::lusolve(f, n, ipiv, b, 1);
    out.assign(un + 1, 0.0L);
    for (std::size_t i = 0; i < un; ++i) out[i + 1] = b[i];
    return true;
  };
  std::vector<extended> first, second;
  if (!solve(a, x, first)) return false;
  if (y && mty) {
    std::vector<double> t = lapack::cells(n, n);
    for (std::size_t j = 0; j < un; ++j)
      for (std::size_t i = 0; i < un; ++i) t[i + j * un] = a[j + i * un];
    if (!solve(std::move(t), *y, second)) return false;
    *mty = std::move(second);
  }
  mx = std::move(first);
  return true;
}

// M x and M^T y for M = V diag(1/w) U^T (n x n) over the values above
// bonacichcut, each in O(n^2): (M x)_j = sum over l of V(j, l) (U^T x)_l / w_l.
void bonacichapply(const tsmat& u, const tsmat& v, const tdvec& w, const std::vector<extended>& x,
                   std::vector<extended>* mx, const std::vector<extended>& y, std::vector<extended>* mty) {
  const std::int32_t n = u.nr;
  std::vector<extended> t(static_cast<std::size_t>(n) + 1, 0.0L), s(t);
  for (std::int32_t i = 1; i <= n; ++i) {
    const float* ui = u.row(i);
    const float* vi = v.row(i);
    for (std::int32_t l = 1; l <= n; ++l) {
      t[l] += static_cast<extended>(ui[l - 1]) * x[i];
      s[l] += static_cast<extended>(vi[l - 1]) * y[i];
    }
  }
  double largest = 0;
  for (std::int32_t l = 1; l <= n; ++l) largest = std::max(largest, static_cast<double>(w.getvalue(l)));
  const extended cut = bonacichcut(n, largest);
  for (std::int32_t l = 1; l <= n; ++l) {
    const extended wl = w.getvalue(l);
    t[l] = wl > cut ? t[l] / wl : 0;
    s[l] = wl > cut ? s[l] / wl : 0;
  }
  auto apply = [n](const tsmat& f, const std::vector<extended>& coef, std::vector<extended>& res) {
    res.assign(static_cast<std::size_t>(n) + 1, 0.0L);
    for (std::int32_t j = 1; j <= n; ++j) {
      const float* fj = f.row(j);
      extended sum = 0;
      for (std::int32_t l = 1; l <= n; ++l) sum += fj[l - 1] * coef[l];
      res[j] = sum;
    }
  };
  if (mx) apply(v, t, *mx);
  if (mty) apply(u, s, *mty);
}

}  // namespace

std::int32_t algebrafunctionindex(const std::string& name) {
  for (std::int32_t k = 72; k >= 1; --k)
    if (matchesany(name, algebrafunctions[static_cast<std::size_t>(k - 1)], true)) return k;
  return 0;
}

// The product of smatrix (extended sums over the nonzero cells of each row,
// rounded once) serves both; the cells of a row are single either way.
void sparserowproduct(smatrix& a, const smatrix& b) {
  if (a.nc != b.nr) return;
  a.product(a, b);
}

smallint matrixproduct(smatrix& c, const smatrix& a, const smatrix& b) {
  if (a.nc != b.nr) return 2;
  c.rdvn.copy(a.rdvn);
  c.cdvn.copy(b.cdvn);
  return c.product(a, b);
}

smallint varimax(smatrix& l, std::int32_t k, std::int32_t mode) {
  const std::int32_t n = l.nr;
  const std::int32_t m = std::min(k, l.nc);
  if (n < 1 || m < 1) return 0;
  const extended h = std::sqrt(2.0L) / 2;
  std::vector<extended> d(static_cast<std::size_t>(n) + 1, 1.0L);
  for (std::int32_t i = 1; i <= n; ++i) {
    float* r = l.row(i);
    extended ss = 0;
    for (std::int32_t j = 1; j <= m; ++j) ss += static_cast<extended>(r[j - 1]) * r[j - 1];
    // A row of zero norm cannot be normalised; it comes back as it was.
    if (ss == 0) continue;
    d[i] = std::sqrt(ss);
    for (std::int32_t j = 1; j <= m; ++j) r[j - 1] = static_cast<float>(r[j - 1] / d[i]);
  }
  const std::int32_t pairs = m * (m - 1) / 2;
  for (std::int32_t sweep = 0; sweep < varimaxsweeps && pairs > 0; ++sweep) {
    std::int32_t still = 0;
    for (std::int32_t p = 1; p < m; ++p) {
      for (std::int32_t q = p + 1; q <= m; ++q) {
        extended sa = 0, sb = 0, sc = 0, sd = 0;
        for (std::int32_t i = 1; i <= n; ++i) {
          const extended x = l.getvalue(i, p), y = l.getvalue(i, q);
          const extended u = x * x - y * y, v = 2 * x * y;
          sa += u;
          sb += v;
          sc += u * u - v * v;
          sd += 2 * u * v;
        }
        extended num = sd, den = sc;
        if (mode == 1) {
          num = sd - 2 * sa * sb / n;
          den = sc - (sa * sa - sb * sb) / n;
        }
        if (std::fabs(num) + std::fabs(den) == 0) {
          ++still;
          continue;
        }
        extended cos4, sin4;
        if (std::fabs(std::fabs(num) - std::fabs(den)) < 1E-7L) {
          cos4 = sin4 = h;
        } else if (std::fabs(num) > std::fabs(den)) {
          const extended t = std::fabs(den / num);
          if (t < 0.009L) {
            cos4 = 0;
            sin4 = 1;
          } else {
            cos4 = t / std::sqrt(t * t + 1);
            sin4 = 1 / std::sqrt(t * t + 1);
          }
        } else {
          const extended t = std::fabs(num / den);
          if (t < 0.009L) {
            if (den >= 0) {
              ++still;
              continue;
            }
            varimaxrotate(l, p, q, h, h);
            continue;
          }
          cos4 = std::cos(std::atan(t));
          sin4 = std::sin(std::atan(t));
        }
        const extended cos2 = std::sqrt((cos4 + 1) / 2);
        extended c = std::sqrt((cos2 + 1) / 2);
        extended s = sin4 / (4 * cos2 * c);
        if (den < 0) {
          const extended c0 = c, s0 = s;
          c = h * (c0 + s0);
          s = h * (c0 - s0);
        }
        if (num < 0) s = -s;
        varimaxrotate(l, p, q, c, s);
      }
    }
    if (still == pairs) break;
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    float* r = l.row(i);
    for (std::int32_t j = 1; j <= m; ++j) r[j - 1] = static_cast<float>(r[j - 1] * d[i]);
  }
  return 0;
}

bool procrustes(tsmat& fitted, tsmat& t, const tsmat& b, const tsmat& a, double& fit) {
  const std::int32_t n = a.nr, na = a.nc, nb = b.nc;
  if (b.nr != n || na < 1 || nb < 1) return false;
  tsmat m, v;
  tdvec w;
  if (!m.allocsize(na, nb) || !v.allocsize(nb, nb)) return false;
  for (std::int32_t j = 1; j <= na; ++j)
    for (std::int32_t k = 1; k <= nb; ++k) {
      extended s = 0;
      for (std::int32_t i = 1; i <= n; ++i) s += static_cast<extended>(a.getvalue(i, j)) * b.getvalue(i, k);
      m.setvalue(j, k, static_cast<float>(s));
    }
  std::int32_t count = 0;
  if (svdecompose(m, v, w, count) != 0) return false;
  if ((t.allocnr < na || t.allocnc < nb) && !t.allocsize(na, nb)) return false;
  t.setsize(na, nb);
  for (std::int32_t j = 1; j <= na; ++j)
    for (std::int32_t k = 1; k <= nb; ++k) {
      extended s = 0;
      for (std::int32_t l = 1; l <= nb; ++l)
        if (w.getvalue(l) > 0) s += static_cast<extended>(m.getvalue(j, l)) * v.getvalue(k, l);
      t.setvalue(j, k, static_cast<float>(s));
    }
  if (!fitted.allocsize(n, nb)) return false;
  extended s0 = 0, s1 = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t k = 1; k <= nb; ++k) {
      extended s = 0;
      for (std::int32_t j = 1; j <= na; ++j) s += static_cast<extended>(a.getvalue(i, j)) * t.getvalue(j, k);
      fitted.setvalue(i, k, static_cast<float>(s));
      const extended e0 = static_cast<extended>(a.getvalue(i, k)) - b.getvalue(i, k);
      const extended e1 = static_cast<extended>(fitted.getvalue(i, k)) - b.getvalue(i, k);
      s0 += e0 * e0;
      s1 += e1 * e1;
    }
  if (s0 > 0) fit = static_cast<double>(1 - s1 / s0);
  return true;
}

bool bonacichinverse(tsmat& out, tsmat& a, sys::progressmonitor* progress, double beta) {
  const std::int32_t n = a.nr;
  if (n < 1 || a.nc != n) return false;
  if ((out.allocnr < n || out.allocnc < 1) && !out.allocsize(n, 1)) return false;
  tsmat v;
  tdvec w;
  std::vector<extended> r, c, mr;
  std::vector<double> exact;
  matroutinestext(progress, "Computing matrix inverse.");
  bonacichprepare(a, beta, r, c, exact);
  if (!bonacichsymmetricsolve(exact, n, {&r}, {&mr}) && !bonacichlusolve(exact, n, r, mr, nullptr, nullptr)) {
    if (!bonacichdecompose(a, v, w)) return false;
    bonacichapply(a, v, w, r, &mr, c, nullptr);
  }
  for (std::int32_t j = 1; j <= n; ++j) out.setvalue(j, 1, static_cast<float>(mr[j]));
  matroutinestext(progress, "Inverse completed.");
  return true;
}

bool bonacichinverseboth(tsvec& outscores, tsvec& inscores, tsmat& a, double beta, sys::progressmonitor* progress) {
  const std::int32_t n = a.nr;
  if (n < 1 || a.nc != n) return false;
  outscores.allocsize(n);
  inscores.allocsize(n);
  tsmat v;
  tdvec w;
  std::vector<extended> r, c, mr, mtc;
  std::vector<double> exact;
  matroutinestext(progress, "Computing matrix inverse.");
  bonacichprepare(a, beta, r, c, exact);
  // A symmetric M is its own transpose.
  if (!bonacichsymmetricsolve(exact, n, {&r, &c}, {&mr, &mtc}) && !bonacichlusolve(exact, n, r, mr, &c, &mtc)) {
    if (!bonacichdecompose(a, v, w)) return false;
    bonacichapply(a, v, w, r, &mr, c, &mtc);
  }
  for (std::int32_t j = 1; j <= n; ++j) {
    outscores.setvalue(j, static_cast<double>(mr[j]));
    inscores.setvalue(j, static_cast<double>(mtc[j]));
  }
  matroutinestext(progress, "Inverse completed.");
  return true;
}

// The row sums of A^(t+1) are A^(t+1) 1, so one matrix-vector product per
// step stands in for the matrix power: O(K n^2) in place of O(K n^3).
bool bonacichseries(tsmat& out, const tsmat& a, std::int32_t steps, double beta, sys::progressmonitor* progress) {
  const std::int32_t n = a.nr;
  if (a.nc != n || !out.allocsize(n, 1)) return false;
  std::vector<double> x(static_cast<std::size_t>(n) + 1, 0.0), next(x), s(x);
  for (std::int32_t i = 1; i <= n; ++i) {
    double sum = 0;
    const float* r = a.row(i);
    for (std::int32_t j = 1; j <= n; ++j) sum += r[j - 1];
    x[i] = sum;
  }
  if (progress) progress->start("", std::max(steps, 0), std::max(steps, 1));
  for (std::int32_t t = 0; t <= steps; ++t) {
    matroutinestext(progress, "Calculating matrix power " + std::to_string(t));
    const double b = t == 0 ? 1 : std::pow(beta, t);
    for (std::int32_t i = 1; i <= n; ++i) s[i] += b * x[i];
    if (t < steps) {
      for (std::int32_t i = 1; i <= n; ++i) {
        const float* r = a.row(i);
        double sum = 0;
        for (std::int32_t j = 1; j <= n; ++j) sum += static_cast<double>(r[j - 1]) * x[j];
        next[i] = sum;
      }
      x.swap(next);
    }
    if (progress) progress->setposition(t + 1);
  }
  if (progress) progress->done();
  for (std::int32_t i = 1; i <= n; ++i) out.setvalue(i, 1, static_cast<float>(s[i]));
  return true;
}

}  // namespace vt
