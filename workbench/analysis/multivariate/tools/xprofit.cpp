#include "workbench/analysis/multivariate/tools/xprofit.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/names/ufilenames.h"
#include "core/vectors/utdvec.h"
#include "core/vectors/utivec.h"
#include "kernels/linalg/usymeigen.h"
#include "platform/chart/chartbox.h"
#include "platform/forms/paintdevice.h"
#include "platform/system/progress.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/permutationties.h"
#include "kernels/stats/ustats.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewer.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewerform.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"

namespace vt {

namespace {

constexpr float missingcell = 1E38f;

// The decomposition of the configuration and what each fit needs.
struct profitfitter {
  const tsmat& x;  // the configuration as given, for the fitted values
  tsmat u, v;
  tdvec w, b, y;
  bestimator est;

  explicit profitfitter(const tsmat& cfg) : x(cfg) {}

  bool decompose() {
    u.copy(x);
    std::int32_t kept = 0;
    if (!v.allocsize(x.nc, x.nc) || !w.allocsize(x.nc) || !b.allocsize(x.nc) || !y.allocsize(x.nr)) return false;
    return svdecompose(u, v, w, kept) == 0;
  }

  // R of the fitted values against y; b holds the coefficients.
  extended fit() {
    svdbacksubstitute(u, v, w, b, y);
    est.clear();
    for (std::int32_t i = 1; i <= x.nr; ++i) {
      extended yhat = 0;
      for (std::int32_t j = 1; j <= x.nc; ++j) yhat += static_cast<extended>(x.getvalue(i, j)) * b.getvalue(j);
      est.addcase(yhat, y.getvalue(i));
    }
    est.calc();
    return est.corr;
  }
};

}  // namespace

namespace {

// The objects whose value of attribute k is present, 1-based.
std::vector<std::int32_t> profitpresent(const tsmat& a, std::int32_t k) {
  std::vector<std::int32_t> rows;
  for (std::int32_t i = 1; i <= a.nr; ++i)
    if (static_cast<double>(a.getvalue(i, k)) < 1E37) rows.push_back(i);
  return rows;
}

}  // namespace

std::int32_t profitmissing(const tsmat& a, std::int32_t k) {
  return a.nr - static_cast<std::int32_t>(profitpresent(a, k).size());
}

bool profitfitall(const tsmat& x, const tsmat& a, std::int32_t permutations, tsmat& stats, tsmat& directions,
                  sys::progressmonitor* progress) {
  const std::int32_t n = x.nr, d = x.nc, p = a.nc;
  profitfitter full(x);
  tivec fullorder;
  if (n < d || !full.decompose() || !stats.allocsize(p, 3) || !directions.allocsize(p, d) || !fullorder.allocsize(n))
    return false;
  fullorder.one2n(n);
  stats.cdvn.allocsize(3);
  stats.cdvn.setvalue(1, "Multiple R");
  stats.cdvn.setvalue(2, "R-square");
  stats.cdvn.setvalue(3, "P-Value");
  stats.rdvn.allocsize(p);
  directions.rdvn.allocsize(p);
  for (std::int32_t k = 1; k <= p; ++k) {
    const std::string label = a.cdvn.lget(k);
    stats.rdvn.setvalue(k, label);
    directions.rdvn.setvalue(k, label);
    for (std::int32_t c = 1; c <= 3; ++c) stats.setvalue(k, c, missingcell);
    // Missing until fitted, as the statistics are: a 0 would read as a fit.
    for (std::int32_t j = 1; j <= d; ++j) directions.setvalue(k, j, missingcell);
    // Objects without a value are left out of this attribute's fit: the
    // configuration of the others is decomposed on its own.
    const std::vector<std::int32_t> rows = profitpresent(a, k);
    const auto m = static_cast<std::int32_t>(rows.size());
    tsmat part;
    tivec partorder;
    std::optional<profitfitter> partfit;
    profitfitter* f = &full;
    tivec* order = &fullorder;
    if (m < n) {
      if (m < d || !part.allocsize(m, d) || !partorder.allocsize(m)) continue;
      for (std::int32_t i = 1; i <= m; ++i)
        for (std::int32_t j = 1; j <= d; ++j) part.setvalue(i, j, x.getvalue(rows[static_cast<std::size_t>(i - 1)], j));
      partfit.emplace(part);
      if (!partfit->decompose()) continue;
      partorder.one2n(m);
      f = &*partfit;
      order = &partorder;
    }
    const auto value = [&](std::int32_t i) { return a.getvalue(rows[static_cast<std::size_t>(i - 1)], k); };
    for (std::int32_t i = 1; i <= m; ++i) f->y.setvalue(i, value(i));
    const extended r = f->fit();
    extended norm = 0;
    for (std::int32_t j = 1; j <= d; ++j) norm += f->b.getvalue(j) * f->b.getvalue(j);
    norm = std::sqrt(norm);
    if (!(r < 1E37L)) continue;
    for (std::int32_t j = 1; j <= d; ++j)
      directions.setvalue(k, j, norm > 0 ? static_cast<float>(f->b.getvalue(j) / norm) : 0.0f);
    stats.setvalue(k, 1, static_cast<float>(r));
    stats.setvalue(k, 2, static_cast<float>(r * r));
    if (permutations <= 1) continue;
    // Only the attribute moves between objects; the shuffles accumulate. A
    // permutation counts when its R-square (a squared correlation, on the
    // unit scale) is greater than the observed one and not tied with it:
    // the value fitted, not its rounding to single precision in the table,
    // which would count a permutation giving the same fit as greater
    // whenever that rounding went down.
    const auto observed = static_cast<double>(r * r);
    std::int32_t count = 0;
    for (std::int32_t rep = 0; rep < permutations; ++rep) {
      if (progress != nullptr && progress->poll()) return false;
      randompermutetivec(*order);
      for (std::int32_t i = 1; i <= m; ++i) f->y.setvalue(i, value(order->getvalue(i)));
      const extended rp = f->fit();
      const auto rsquare = static_cast<double>(rp * rp);
      if (rp < 1E37L && !permutationatmost(rsquare, observed, permutationunitscale(rsquare, observed))) ++count;
    }
    stats.setvalue(k, 3, static_cast<float>(static_cast<extended>(count + 1) / (permutations + 1)));
  }
  return true;
}

bool runprofit(const profitsettings& s) {
  logfile log("PROFIT", logbanner);
  log.dataset(s.inputfn);
  log.putfn("Attribute dataset:", s.attribfn);
  log.putstr("Number of permutations:", s.permutations);
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  const std::int32_t permutations = intsetting(s.permutations, 0);
  tsmatds x, a, stats, out;
  tsmat directions;
  const bool ok = [&] {
    if (!x.load(s.inputfn) || !a.load(s.attribfn)) return false;
    if (a.nr != x.nr) {
      log.writeline("ERROR: The attribute dataset " + s.attribfn + " has " + intstr(a.nr) +
                    " rows, but the coordinates " + s.inputfn + " have " + intstr(x.nr) + ".");
      return false;
    }
    // The attribute rows of the output take two coordinates.
    if (x.nc < 2) {
      log.writeline("ERROR: The coordinates " + s.inputfn + " need at least two dimensions.");
      return false;
    }
    // The fit decomposes the coordinates as numbers: an object without a
    // place cannot enter it.
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= x.nc; ++j)
        if (static_cast<double>(x.getvalue(i, j)) >= 1E37) {
          showerror("ERROR: The coordinates " + s.inputfn + " have a missing value for " +
                    (x.rdvn.n >= i ? "object " + x.rdvn.getvalue(i) : "object " + intstr(i)) + " (row " + intstr(i) +
                    ", column " + intstr(j) + "); every object needs its coordinates.");
          return false;
        }
    // An attribute of no known value has no direction: its row of zeros
    // would read as a fit.
    for (std::int32_t k = 1; k <= a.nc; ++k) {
      std::vector<double> column(static_cast<std::size_t>(a.nr));
      for (std::int32_t i = 1; i <= a.nr; ++i) column[static_cast<std::size_t>(i - 1)] = a.getvalue(i, k);
      if (const std::string why = noknownvaluemessage(column, s.attribfn, 'C', k); !why.empty()) {
        showerror(why);
        return false;
      }
    }
    for (std::int32_t k = 1; k <= a.nc; ++k)
      if (const std::int32_t left = profitmissing(a, k); left > 0)
        log.writeline("Attribute " + a.cdvn.lget(k) + ": " + intstr(left) + (left == 1 ? " object" : " objects") +
                      " with a missing value left out.");
    sys::progressscope wait("Calculating ...", 0);
    if (!profitfitall(x, a, permutations, stats, directions, &wait.monitor())) {
      if (wait.monitor().stopped()) {
        log.writeline(stoppedlogline);
        return false;
      }
      log.writeline("ERROR: The coordinates " + s.inputfn + " cannot be decomposed (fewer objects than dimensions?).");
      return false;
    }
    writematrix(log, stats, pagesize, 10, decimals, 1, "0", ".");
    tsavegroup outputs;
    if (!stats.save(s.statsfn)) return false;
    const std::int32_t n = x.nr, p = a.nc;
    out.copy(x);
    if (!out.reallocsize(n + p + 1, x.nc)) return false;
    out.rdvn.reallocsize(n + p + 1);
    for (std::int32_t i = 1; i <= n; ++i) out.rdvn.setvalue(i, x.rdvn.lget(i));
    out.rdvn.setvalue(n + 1, "+");
    for (std::int32_t j = 1; j <= out.nc; ++j) out.setvalue(n + 1, j, 0.0f);
    for (std::int32_t k = 1; k <= p; ++k) {
      out.rdvn.setvalue(n + 1 + k, ucase(a.cdvn.lget(k)));
      const bool fitted = directions.getvalue(k, 1) < missingcell;
      for (std::int32_t j = 1; j <= out.nc; ++j)
        out.setvalue(n + 1 + k, j, j <= 2 ? directions.getvalue(k, j) : fitted ? 0.0f : missingcell);
    }
    if (!out.save(s.outputfn) || !outputs.commit()) return false;
    // The coordinates follow the data's unit: their digits are kept in any.
    tdisplayoptions shown;
    shown.pw = pagesize;
    shown.w = 0;
    shown.d = decimals;
    shown.significant = true;
    writematrix(log, out, shown);
    log.lf(1);
    log.writeline("PROFIT statistics saved as file " + barename(s.statsfn));
    log.writeline("PROFIT coordinates saved as file " + barename(s.outputfn));
    TScatterPlotViewerDlg& viewer = scatterplotviewer();
    if (!viewer.setcoord(out, true, 1)) return false;
    showmdsplot();
    // The mark of point index 2 (0-based) in red.
    std::vector<forms::tpaintcolor>& marks = viewer.Chart1->chart.markcolors;
    if (viewer.Chart1->chart.series.count() > 2) {
      marks.assign(3, 0);
      marks[2] = 0x0000FF;
      viewer.Chart1->repaint();
    }
    return true;
  }();
  log.browse();
  return ok;
}

}  // namespace vt
