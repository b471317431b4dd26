#include "workbench/analysis/statistics/regression/xmrqappartial.h"

#include <algorithm>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/stats/uolsregression.h"
#include "kernels/stats/ustats.h"
#include "kernels/qap/utqapcorr.h"
#include "platform/system/codepage.h"
#include "textio/ulogfile.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

namespace {

struct mrqappartialvariant {
  const char* title;
  const char* caption;
};

const mrqappartialvariant& mrqappartialof(mrqappartialling v) {
  static const mrqappartialvariant full{"Multiple Regression QAP via Full Partialling",
                                        "QAP Regression via Full Partialling"};
  static const mrqappartialvariant semi{"Multiple Regression QAP via Double Semi-Partialling",
                                        "QAP Regression via Semi-Partialling"};
  return v == mrqappartialling::full ? full : semi;
}

// The case cells (i, j), i != j, row-major, with the given columns of the
// independents and 1 last, and their dependent values; then the fit.
bool mrqappartialfit(const std::vector<const tsmat*>& columns, const tsmat& y, std::int32_t n, evector& b,
                     extended& rsq) {
  const auto k1 = static_cast<std::int32_t>(columns.size()) + 1;
  const std::int32_t rows = n * (n - 1);
  smatrix cases;
  svector yv;
  if (cases.allocsize(rows, k1) != 0 || yv.alloc(rows) != 0) return false;
  yv.n = rows;
  std::int32_t r = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j) continue;
      ++r;
      float* row = cases.row(r);
      for (std::int32_t l = 0; l + 1 < k1; ++l) row[l] = columns[static_cast<std::size_t>(l)]->getvalue(i, j);
      row[k1 - 1] = 1;
      yv.at(r) = y.getvalue(i, j);
    }
  if (b.alloc(k1) != 0) return false;
  b.n = k1;
  return smatrixregression(cases, yv, b, rsq) == 0;
}

// out := the fitted values of b on the columns at every case cell, minus m
// when one is given; the diagonal 0.
void mrqappartialfitted(const std::vector<const tsmat*>& columns, const evector& b, std::int32_t n, tsmat& out,
                        const tsmat* m = nullptr) {
  const auto k = static_cast<std::int32_t>(columns.size());
  out.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j) continue;
      extended fit = b.at(k + 1);
      for (std::int32_t l = 0; l < k; ++l) fit += b.at(l + 1) * columns[static_cast<std::size_t>(l)]->getvalue(i, j);
      out.setvalue(i, j, static_cast<float>(m != nullptr ? m->getvalue(i, j) - fit : fit));
    }
}

// x := the off-diagonal cells of m (and the diagonal when diagonal), each
// missing one replaced by the mean of the others; false when x cannot be
// allocated, or after the error box when every one is missing, as a mean of
// nothing would be 0 / 0.
bool mrqapmeanfilled(const smatrix& m, tsmat& x, std::int32_t n, bool diagonal, const std::string& name) {
  if (!x.allocsize(n, n)) return false;
  extended sum = 0;
  std::int32_t read = 0, missing = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j && !diagonal) continue;
      const float v = m.getvalue(i, j);
      x.setvalue(i, j, v);
      if (static_cast<double>(v) >= 1E37) ++missing;
      else {
        sum += v;
        ++read;
      }
    }
  if (missing == 0) return true;
  if (read == 0) {
    showerror("Every value of " + name + " is missing.");
    return false;
  }
  const auto mean = static_cast<float>(sum / read);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if ((i != j || diagonal) && x.isna(i, j)) x.setvalue(i, j, mean);
  return true;
}

}  // namespace

tspqap::tspqap(mrqappartialling v) : variant(v) {}

std::int32_t tspqap::getmaxwidth() const {
  std::int32_t m = 12;
  for (const std::string& s : xlist) m = std::max(m, static_cast<std::int32_t>(sys::utf8length(s)));
  return m;
}

std::int32_t tspqap::getlistofxfilenames(const std::string& xfn) {
  std::int32_t longest = 0;
  xlist = mrqapnames(xfn, longest);
  nx = static_cast<std::int32_t>(xlist.size());
  return 0;
}

bool tspqap::loadxfiles() {
  nx = static_cast<std::int32_t>(xlist.size());
  nx1 = nx + 1;
  xmats.clear();
  for (std::int32_t l = 0; l < nx; ++l) xmats.emplace_back();
  for (std::int32_t l = 0; l < nx; ++l) {
    smatrix m;
    if (l == 0) {
      if (m.loadhdr(xlist[0]) != 0) return false;
      n = m.nr;
      ncells = n * (n - 1);
    }
    if (!mrqaploadsquare(m, xlist[static_cast<std::size_t>(l)], n, "Not all X matrices are the same size."))
      return false;
    if (!mrqapmeanfilled(m, xmats[static_cast<std::size_t>(l)], n, false, xlist[static_cast<std::size_t>(l)]))
      return false;
  }
  return true;
}

bool tspqap::loadyfile(const std::string& yfn) {
  smatrix m;
  if (!mrqaploadsquare(m, yfn, n, "Y matrix not the same size as the X matrices.")) return false;
  return mrqapmeanfilled(m, ymat, n, diagonal, yfn);
}

bool tspqap::allocateremaining() {
  coef.assign(static_cast<std::size_t>(nx1), 0);
  beta.assign(static_cast<std::size_t>(nx1), 0);
  pless.assign(static_cast<std::size_t>(nx1), 0);
  pgreat.assign(static_cast<std::size_t>(nx1), 0);
  return true;
}

bool tspqap::runobservedregression() {
  std::vector<const tsmat*> columns;
  for (const tsmat& x : xmats) columns.push_back(&x);
  evector b;
  if (!mrqappartialfit(columns, ymat, n, b, rsqr)) return false;
  for (std::int32_t l = 0; l < nx1; ++l) coef[static_cast<std::size_t>(l)] = b.at(l + 1);
  adjrsqr = static_cast<double>(mrqapadjrsq(rsqr, ncells, nx));
  mrqapdeviations dev(static_cast<std::size_t>(nx));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j) continue;
      for (std::int32_t l = 0; l < nx; ++l)
        dev.x[static_cast<std::size_t>(l)].addcase(xmats[static_cast<std::size_t>(l)].getvalue(i, j));
      dev.y.addcase(ymat.getvalue(i, j));
    }
  for (std::size_t l = 0; l < static_cast<std::size_t>(nx); ++l) beta[l] = dev.beta(l, coef[l]);
  mrqappartialfitted(columns, b, n, expected);
  return true;
}

void tspqap::runrsquaredpermutations() {
  tqapcorr q;
  q.hasna = false;
  q.sym = false;
  q.runobserved(ymat, expected);
  q.runpermutations(ymat, expected, nperm, false);
  prsqr = q.pgreat;
}

void tspqap::getpartialresidual(std::int32_t k) {
  const tsmat& xk = xmats[static_cast<std::size_t>(k - 1)];
  if (nx == 1) {
    residual.copy(xk);
    if (variant == mrqappartialling::full) yresidual.copy(ymat);
    return;
  }
  std::vector<const tsmat*> others;
  for (std::int32_t l = 1; l <= nx; ++l)
    if (l != k) others.push_back(&xmats[static_cast<std::size_t>(l - 1)]);
  evector c;
  extended rsq = 0;
  if (!mrqappartialfit(others, xk, n, c, rsq)) return;
  mrqappartialfitted(others, c, n, residual, &xk);
  if (variant != mrqappartialling::full) return;
  // Y with the same independents partialled out.
  evector d;
  if (!mrqappartialfit(others, ymat, n, d, rsq)) return;
  mrqappartialfitted(others, d, n, yresidual, &ymat);
}

void tspqap::correlateresidual(std::int32_t k) {
  tqapcorr q;
  q.hasna = false;
  q.sym = false;
  const tsmat& yside = variant == mrqappartialling::full ? yresidual : ymat;
  q.runobserved(yside, residual);
  q.runpermutations(yside, residual, nperm, false);
  pgreat[static_cast<std::size_t>(k - 1)] = q.pgreat;
  pless[static_cast<std::size_t>(k - 1)] = q.pless;
}

mrqapreport tspqap::report() const {
  mrqapreport r;
  r.names = xlist;
  r.w = getmaxwidth();
  r.rsq = rsqr;
  r.adjrsq = adjrsqr >= 1E37 ? missingvalue : static_cast<extended>(adjrsqr);
  r.prsq = prsqr;
  r.nobs = ncells;
  r.performed = nperm;
  r.coef = coef;
  r.beta = beta;
  r.ge = pgreat;
  r.le = pless;
  for (std::int32_t l = 0; l < nx1; ++l)
    r.sig.push_back(beta[static_cast<std::size_t>(l)] >= 0 ? pgreat[static_cast<std::size_t>(l)]
                                                           : pless[static_cast<std::size_t>(l)]);
  return r;
}

void tspqap::writesimpleresults(logfile& log) const { writemrqapsimple(log, report()); }
void tspqap::writesignificances(logfile& log) const { writemrqapsignificances(log, report()); }

mrqap2settings& mrqapfullpartialsettings() {
  static mrqap2settings s;
  return s;
}

mrqap2settings& mrqapsemipartialsettings() {
  static mrqap2settings s;
  return s;
}

bool askmrqapfullpartial() {
  return askmrqap2(mrqappartialof(mrqappartialling::full).caption, mrqapfullpartialsettings());
}

bool askmrqapsemipartial() {
  return askmrqap2(mrqappartialof(mrqappartialling::semi).caption, mrqapsemipartialsettings());
}

bool mrqappartialrun(mrqappartialling v, const mrqap2settings& s0) {
  mrqap2settings s = s0;
  logfile log(mrqappartialof(v).title, logbanner);
  if (s.nperm < 1) s.nperm = 1;
  writemrqap2header(log, s);
  tspqap q(v);
  q.nperm = s.nperm;
  q.diagonal = s.diagonal;
  if (q.getlistofxfilenames(s.indtext) != 0) return false;
  writemrqapnames(log, q.xlist);
  if (!q.loadxfiles() || !q.loadyfile(s.depname) || !q.allocateremaining()) return false;
  mrqapdesigncheck check(static_cast<std::size_t>(q.nx));
  for (std::int32_t i = 1; i <= q.n; ++i)
    for (std::int32_t j = 1; j <= q.n; ++j)
      if (i != j) check.add(q.xmats, q.ymat, i, j);
  if (!check.sound(q.xlist, s.depname)) return false;
  // One seed for the whole run, so the logged seed repeats it.
  globalseed = static_cast<std::uint32_t>(s.seed);
  if (!q.runobservedregression()) return false;
  q.runrsquaredpermutations();
  q.expected.title = "Expected values based on multiple regression QAP";
  if (!q.expected.save(s.efn)) return false;
  std::string memo = "R-square = " + realstr(0, 3, q.rsqr);
  if (v == mrqappartialling::semi) memo += ", p = " + realstr(0, 3, q.prsqr);
  if (MainForm != nullptr) MainForm->Memo1->addline(memo);
  q.expected.allocsize(0, 0);
  for (std::int32_t k = 1; k <= q.nx; ++k) {
    q.getpartialresidual(k);
    q.correlateresidual(k);
  }
  if (s.nperm < 2) q.writesimpleresults(log);
  else q.writesignificances(log);
  log.browse();
  return true;
}

void runmrqapfullpartial() {
  if (!askmrqapfullpartial()) return;
  mrqappartialrun(mrqappartialling::full, mrqapfullpartialsettings());
}

void runmrqapsemipartial() {
  if (!askmrqapsemipartial()) return;
  mrqappartialrun(mrqappartialling::semi, mrqapsemipartialsettings());
}

}  // namespace vt
