/*
 * Two entry points, one per matrix class, start each loading at its row's largest off-diagonal
 * cell and pass that vector to a shared loop, which reads cells through a row callback. Each pass
 * rescales d into b, computes a from b and d from a, then compares a with d. The caller's d
 * carries the result back. Rows are numbered from 1, the working vectors from 0.
 */
#include "kernels/linalg/uminres.h"

#include <cmath>

namespace vt {

namespace {

// w_i = sum_{j != i} x_ij v_j / (S_v - v_i^2), 0.001 for a vanishing
// denominator; returns S_w.
extended minreshalfstep(std::int32_t n, const std::function<const float*(std::int32_t)>& rows,
                        const std::vector<extended>& v, extended sv, std::vector<extended>& w) {
  extended sw = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const float* r = rows(i + 1);
    extended s = 0;
    for (std::int32_t j = 0; j < n; ++j)
      if (j != i) s += static_cast<extended>(r[j]) * v[j];
    // Taking v_i^2 off the total avoids a second sum per row, so sv must be the sum of squares of
    // this same v.
    extended den = sv - v[i] * v[i];
    if (std::fabs(den) < 1E-7L) den = 0.001L;
    w[i] = s / den;
    sw += w[i] * w[i];
  }
  return sw;
}

}  // namespace

minresoutcome minresiterate(std::int32_t n, const std::function<const float*(std::int32_t)>& rows,
                            std::vector<extended>& d, extended tol, extended crit, std::int32_t maxiter,
                            const std::function<void(std::int32_t)>& note) {
  minresoutcome out;
  std::vector<extended> a(static_cast<std::size_t>(n), 0), b(static_cast<std::size_t>(n), 0);
  extended sa = 1;
  out.fit = 1;
  for (;;) {
    ++out.iterations;
    if (note) note(out.iterations);
    if (out.fit > 1E-7L && sa > 1E-7L) {
      // Gives b the squared length sqrt(sa * fit), between those of a and d, because a half-step
      // from a short vector returns a long one. With n = 3 and off-diagonal cells all -0.25, pass
      // 1 ends at sa = 3, fit = 0.1875, so r = 2 and d = -0.25 becomes b = -0.5.
      const extended r = std::sqrt(std::sqrt(sa / out.fit));
      extended sb = 0;
      for (std::int32_t i = 0; i < n; ++i) {
        b[i] = d[i] * r;
        sb += b[i] * b[i];
      }
      sa = minreshalfstep(n, rows, b, sb, a);
      out.fit = minreshalfstep(n, rows, a, sa, d);
    }
    bool opposite = true, agree = true;
    for (std::int32_t i = 0; i < n; ++i) {
      // The negated form makes a NaN clear both flags, leaving maxiter to end the loop.
      if (!(std::fabs(a[i] + d[i]) < tol)) opposite = false;
      if (!(std::fabs(a[i] - d[i]) < tol)) agree = false;
    }
    // The -0.25 example stops here in pass 2, with a = 0.5 and d = -0.5.
    if (opposite) {
      out.flipped = true;
      break;
    }
    if (agree || out.iterations >= maxiter || out.fit <= crit) break;
  }
  return out;
}

void tminres::writememo(const std::string& s) {
  if (memo != nullptr) memo->push_back(s);
}

bool tminres::execute(const tsmat& agree, tevec& v, extended& e) {
  const std::int32_t n = agree.nr;
  if (n < 1 || agree.nc < n || !v.allocsize(n)) return false;
  std::vector<extended> d(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i) {
    extended best = -1E37L;
    for (std::int32_t j = 1; j <= n; ++j) {
      const extended x = agree.getvalue(i, j);
      if (j != i && x < missingthreshold && x > best) best = x;
    }
    d[i - 1] = best;
  }
  writememo("Iterations:");
  // The member crit is the agreement tolerance; mineigen is the loop's lower bound on fit.
  const minresoutcome o = minresiterate(
      n, [&](std::int32_t i) { return agree.row(i); }, d, crit, mineigen, maxit,
      [&](std::int32_t k) { writememo(" " + std::to_string(k)); });
  it = o.iterations;
  oppsign = o.flipped;
  // Agreement reached exactly on pass maxit still counts as not converged.
  converged = it < maxit;
  for (std::int32_t i = 1; i <= n; ++i) v.setvalue(i, d[i - 1]);
  e = o.fit;
  writememo("Done!");
  return true;
}

smallint minresfit(const smatrix& x, evector& c, extended& fit, bool& flipped, extended tol, extended crit,
                   std::int32_t& iter, std::int32_t maxiter) {
  const std::int32_t n = x.nr;
  if (n < 1 || x.nc < n || static_cast<std::int32_t>(c.cell.size()) < n) return 1;
  // At a fit of 1E-7 or less the loop skips its half-steps, so a smaller crit could leave it
  // repeating unchanged passes until maxiter.
  if (crit < 1E-7L) crit = 1E-7L;
  std::vector<extended> d(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i) {
    extended best = -1E37L;
    const float* r = x.row(i);
    for (std::int32_t j = 1; j <= n; ++j)
      if (j != i && r[j - 1] > best) best = r[j - 1];
    d[i - 1] = best;
  }
  const minresoutcome o = minresiterate(
      n, [&](std::int32_t i) { return x.row(i); }, d, tol, crit, maxiter);
  for (std::int32_t i = 1; i <= n; ++i) c.at(i) = d[i - 1];
  fit = o.fit;
  flipped = o.flipped;
  iter = o.iterations;
  return 0;
}

}  // namespace vt
