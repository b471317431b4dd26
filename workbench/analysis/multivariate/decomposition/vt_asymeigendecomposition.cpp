/*
 * Copies a square matrix into a dense array of doubles, has nonsymmetriceigen decompose it, and
 * repacks the result as matrices with real parts in level 1 and imaginary parts in level 2. A
 * complex pair takes two entries of the result but one output row, so the repacking runs two
 * counters side by side. When no pair turns out complex, the second level is dropped and the
 * eigenvectors are rescaled. The saves run while a tsavegroup is open, and a failure among them
 * returns before its commit.
 */
#include "workbench/analysis/multivariate/decomposition/vt_asymeigendecomposition.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ugeneral.h"
#include "kernels/linalg/unonsymeigen.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

namespace {

// Each column to unit length, negated when more than half its entries are
// negative.
void asymnormalisecolumns(tsmat3ds& m, std::int32_t n) {
  for (std::int32_t j = 1; j <= n; ++j) {
    double ss = 0;
    std::int32_t negative = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      const double x = m.getvalue(1, i, j);
      ss += x * x;
      if (x < 0) ++negative;
    }
    const double norm = std::sqrt(ss);
    // A column of zeros has no direction to scale and would divide by zero, so it stays as it is.
    if (norm <= 0) continue;
    // The division is whole-number: with n = 5 three negatives flip the column, and with n = 4 two
    // leave it alone while three flip it.
    const double sign = negative > n / 2 ? -1 : 1;
    for (std::int32_t i = 1; i <= n; ++i) m.setvalue(1, i, j, static_cast<float>(sign * m.getvalue(1, i, j) / norm));
  }
}

// Reduces the matrix to its real level and drops the level labels, which would otherwise still
// name an imaginary part.
void asymsinglelevel(tsmat3ds& m) {
  m.nm = 1;
  m.mdvn.dealloc();
}

}  // namespace

bool runasymeigen(const asymeigensettings& s) {
  const bool right = s.extract == 1 || s.extract == 3, left = s.extract == 2 || s.extract == 3;
  logfile log("Eigenvalues and Eigenvectors of NonSymmetric Matrices", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output eigenvalues:", s.evalfn);
  if (right) log.putfn("Output right eigenvectors:", s.rvecfn);
  if (left) log.putfn("Output left eigenvectors:", s.cvecfn);
  log.lf(1);
  log.writeline("In non-symmetric matrices, the eigenvalues may be complex numbers with real and imaginary parts.");
  log.writeline("(The corresponding eigenvectors will also consist of complex numbers.");
  log.lf(1);

  tsmatds input;
  if (!input.load(s.inputfn)) {
    log.browse();
    return false;
  }
  // From here on the row count serves as the size in both directions, so a matrix that is not
  // square must not get past this test.
  if (!squareinput(s.inputfn, input.nr, input.nc)) return false;
  const std::int32_t n = input.nr;
  // The clamp keeps a negative count from becoming a huge unsigned size.
  const auto un = static_cast<std::size_t>(std::max(n, 0));
  std::vector<double> a(un * un, 0);
  std::int64_t missing = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const float x = input.getvalue(i, j);
      if (ismissing(x)) ++missing;
      // Row by row from 0, while the dataset counts from 1: with n = 4, cell (2, 3) goes to 1 * 4
      // + 2 = 6. A missing cell enters as 0 and is counted for the log.
      a[static_cast<std::size_t>(i - 1) * un + static_cast<std::size_t>(j - 1)] =
          ismissing(x) ? 0.0 : static_cast<double>(x);
    }
  if (missing > 0) writemissingrecoded(log, "eigenvalues", s.inputfn, missing);
  nonsymeigenresult r;
  // Lack of convergence is reported in the log but does not end the run; the outputs are still
  // built from r.
  const bool converged = nonsymmetriceigen(a, n, s.extract, r);
  log.writeline(converged ? "Procedure converged." : "WARNING: lack of convergence.");

  tsmat3ds values, rvec, lvec;
  // Two levels are allocated at first because it is not yet known whether a complex pair occurs.
  // The short-circuit tests leave an eigenvector matrix that was not asked for unallocated.
  if (!values.allocate(n, 1, 2, true, true) || (right && !rvec.allocate(n, n, 2, true, true)) ||
      (left && !lvec.allocate(n, n, 2, true, true))) {
    log.browse();
    return false;
  }
  values.title = "Eigenvalues";
  values.cdvn.safesetvalue(1, "Eigenvalue");
  values.mdvn.safesetvalue(1, "Real");
  values.mdvn.safesetvalue(2, "Imaginary");
  auto vectorlabels = [&](tsmat3ds& m, const char* title) {
    m.title = title;
    for (std::int32_t i = 1; i <= n; ++i) m.rdvn.safesetvalue(i, input.getrowlabel(i));
    m.mdvn.safesetvalue(1, "Real part");
    m.mdvn.safesetvalue(2, "Imaginary part");
  };
  if (right) vectorlabels(rvec, "Right Eigenvectors");
  if (left) vectorlabels(lvec, "Left Eigenvectors");
  // A real eigenvalue met more than once can come back as a "pair" whose
  // imaginary parts are rounding (1e-16 on symmetric input): complex only
  // above a tolerance relative to the largest modulus. Below it both members
  // are real, their columns (the parts of one complex vector) each a real
  // eigenvector.
  double largest = 0;
  for (std::int32_t t = 0; t < n; ++t)
    largest = std::max(largest, std::hypot(r.wr[static_cast<std::size_t>(t)], r.wi[static_cast<std::size_t>(t)]));
  // With a largest modulus of 5 the tolerance is 5e-9, so an imaginary part of 1e-16 counts as
  // zero.
  const double realtol = 1e-9 * largest;
  bool complex = false;
  // t walks the eigenvalues and c the output rows. With n = 3 and imaginary parts 2, -2, 0, the
  // pair at t = 0 fills row 1, t skips to 2, and the real value fills row 2; row 3 is not written.
  for (std::int32_t t = 0, c = 1; t < n; ++t, ++c) {
    const auto ut = static_cast<std::size_t>(t);
    // The member with positive imaginary part stands for the pair. The test on t + 1 keeps the
    // read of the partner's column inside the matrix.
    const bool pair = r.wi[ut] > realtol && t + 1 < n;
    values.setvalue(1, c, 1, static_cast<float>(r.wr[ut]));
    values.setvalue(2, c, 1, static_cast<float>(pair ? r.wi[ut] : 0.0));
    for (std::int32_t i = 1; i <= n; ++i) {
      // For a complex pair, column t of the result holds the real parts and column t + 1 the
      // imaginary parts of one vector; for a real eigenvalue, column t is the whole vector.
      if (right) rvec.setvalue(1, i, c, static_cast<float>(r.vector(r.right, i - 1, t)));
      if (left) lvec.setvalue(1, i, c, static_cast<float>(r.vector(r.left, i - 1, t)));
      if (pair) {
        if (right) rvec.setvalue(2, i, c, static_cast<float>(r.vector(r.right, i - 1, t + 1)));
        if (left) lvec.setvalue(2, i, c, static_cast<float>(r.vector(r.left, i - 1, t + 1)));
      }
    }
    if (pair) {
      complex = true;
      ++t;
    }
  }
  if (!complex) {
    asymsinglelevel(values);
    if (right) asymsinglelevel(rvec);
    if (left) asymsinglelevel(lvec);
  }
  // Opened before the first save and committed after the last, so the outputs are treated as one
  // set.
  tsavegroup outputs;
  // The eigenvalues follow the data's unit: their digits are kept at any.
  tdisplayoptions shown;
  shown.pw = pagesize;
  shown.w = 11;
  shown.d = 5;
  shown.significant = true;
  writematrixlevels(log, values, shown);
  if (!values.save(s.evalfn)) {
    log.done();
    return false;
  }
  for (auto [on, m, name] : {std::tuple{right, &rvec, &s.rvecfn}, std::tuple{left, &lvec, &s.cvecfn}}) {
    if (!on) continue;
    // The length and sign are worked out from level 1 alone, which would distort a complex vector.
    // Scaling comes before printing and saving so that both show the same numbers.
    if (!complex) asymnormalisecolumns(*m, n);
    writematrixlevels(log, *m, pagesize, 11, 5, 1, "0");
    if (!m->save(*name)) {
      log.done();
      return false;
    }
  }
  if (!outputs.commit()) {
    log.done();
    return false;
  }
  log.browse();
  return true;
}

}  // namespace vt
