#include "kernels/linalg/unonsymeigen.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "foundation/uglobalrandom.h"
#include "kernels/linalg/ulapack.h"

namespace vt {

bool nonsymmetriceigen(const std::vector<double>& a, std::int32_t n, std::int32_t request, nonsymeigenresult& out) {
  out = nonsymeigenresult();
  out.n = n;
  if (n <= 0) return true;
  const auto un = static_cast<std::size_t>(n);
  const bool right = request == 1 || request == 3, left = request == 2 || request == 3;
  // LAPACK is column-major: the transposed copy.
  std::vector<double> work = lapack::cells(n, n);
  for (std::size_t i = 0; i < un; ++i)
    for (std::size_t j = 0; j < un; ++j) work[i + j * un] = a[i * un + j];
  std::vector<double> vl, vr;
  const std::int32_t got = lapack::geneigen(work, n, out.wr, out.wi, left ? &vl : nullptr, right ? &vr : nullptr);
  if (got < 0) throw std::runtime_error("the eigen-decomposition refused the matrix: a cell is not a finite number");
  // Without convergence there are no vectors: zero.
  auto rowmajor = [un, got](const std::vector<double>& cm, std::vector<double>& rm) {
    rm.assign(un * un, 0);
    if (got != 0) return;
    for (std::size_t i = 0; i < un; ++i)
      for (std::size_t t = 0; t < un; ++t) rm[i * un + t] = cm[i + t * un];
  };
  if (right) rowmajor(vr, out.right);
  if (left) rowmajor(vl, out.left);
  return got == 0;
}

double eigenresidual(const std::vector<double>& a, const nonsymeigenresult& r, bool left) {
  const std::int32_t n = r.n;
  const std::vector<double>& v = left ? r.left : r.right;
  if (n <= 0 || v.empty()) return 0;
  const auto un = static_cast<std::size_t>(n);
  auto cell = [&](std::int32_t i, std::int32_t j) {
    return left ? a[static_cast<std::size_t>(j) * un + static_cast<std::size_t>(i)]
                : a[static_cast<std::size_t>(i) * un + static_cast<std::size_t>(j)];
  };
  double amax = 0, vmax = 0;
  for (double x : a) amax = std::max(amax, std::fabs(x));
  for (double x : v) vmax = std::max(vmax, std::fabs(x));
  const double scale = std::max(amax, 1.0) * std::max(vmax, 1e-300);
  double worst = 0;
  for (std::int32_t t = 0; t < n; ++t) {
    const bool pair = r.wi[static_cast<std::size_t>(t)] > 0 && t + 1 < n;
    // A left vector u satisfies u^H A = lambda u^H, so A^T u = conj(lambda) u.
    const double im = r.wi[static_cast<std::size_t>(t)];
    const std::complex<double> lambda(r.wr[static_cast<std::size_t>(t)], left ? -im : im);
    for (std::int32_t i = 0; i < n; ++i) {
      std::complex<double> av = 0;
      for (std::int32_t j = 0; j < n; ++j)
        av += cell(i, j) * std::complex<double>(r.vector(v, j, t), pair ? r.vector(v, j, t + 1) : 0.0);
      const std::complex<double> x(r.vector(v, i, t), pair ? r.vector(v, i, t + 1) : 0.0);
      worst = std::max(worst, std::abs(av - lambda * x) / scale);
    }
    if (pair) ++t;
  }
  return worst;
}

bool nonsymeigenselftest(std::vector<std::string>& lines) {
  bool allgood = true;
  const std::int32_t sizes[] = {1, 2, 3, 5, 8, 12, 20, 40};
  auto report = [&](const std::string& what, std::int32_t n, double residual, bool converged) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s n = %d: residual %.1E, %s", what.c_str(), n, residual,
                  converged ? "converged" : "not converged");
    lines.emplace_back(buf);
    if (!(residual < 1e-8) || !converged) allgood = false;
  };
  auto check = [&](const std::string& what, const std::vector<double>& a, std::int32_t n) {
    nonsymeigenresult r;
    const bool converged = nonsymmetriceigen(a, n, 3, r);
    report(what, n, std::max(eigenresidual(a, r, false), eigenresidual(a, r, true)), converged);
  };
  for (std::int32_t n : sizes) {
    const auto un = static_cast<std::size_t>(n);
    std::vector<double> a(un * un), s(un * un), t(un * un, 0);
    for (std::size_t i = 0; i < un * un; ++i) a[i] = 2 * random() - 1;
    for (std::size_t i = 0; i < un; ++i)
      for (std::size_t j = 0; j < un; ++j) {
        s[i * un + j] = a[i * un + j] + a[j * un + i];
        if (j >= i) t[i * un + j] = a[i * un + j];
      }
    check("Random", a, n);
    check("Symmetric", s, n);
    check("Triangular", t, n);
  }
  check("Rotation", {0, -1, 1, 0}, 2);
  lines.emplace_back(allgood ? "All residuals below 1E-8."
                             : "FAILED: a residual reached 1E-8 or a run did not converge.");
  return allgood;
}

}  // namespace vt
