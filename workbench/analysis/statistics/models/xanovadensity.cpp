#include "workbench/analysis/statistics/models/xanovadensity.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/vectors/utivec.h"
#include "core/general/ugeneral.h"
#include "foundation/uglobalrandom.h"
#include "kernels/cluster/ublockimage.h"
#include "kernels/qap/uqapcells.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/permutationties.h"
#include "kernels/stats/uanovadensity.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/upartitionrecode.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"

namespace vt {

anovadensitysettings& anovadensitysettingsnow() {
  static anovadensitysettings s;
  return s;
}

namespace {

// A coefficient in w with d decimals, or in exponent form with five
// significant digits where those would show fewer than three of its digits
// or run into the column before it.
std::string anovacoefficient(extended x, std::int32_t w, std::int32_t d) {
  const std::string fixed = realstr(w, d, x);
  const double v = static_cast<double>(x), a = std::fabs(v);
  if (!std::isfinite(v) || a >= 1E37 || v == 0 || (a >= std::pow(10.0, 2 - d) && fixed.front() == ' ')) return fixed;
  char text[32];
  std::snprintf(text, sizeof text, "%.4E", v);
  return padleft(text, w);
}

struct anovacounts {
  std::int64_t r2 = 1;                     // the observed fit is one of the P
  std::vector<std::int64_t> large, small;  // per coefficient, the same
  std::int64_t singular = 0;               // permutations whose design had no fit
};

std::string anovalabel(const anovadesign& d, std::int32_t c) {
  const std::string& l = d.labels[static_cast<std::size_t>(c)];
  return l;
}

std::int32_t anovalabelwidth(const anovadesign& d) {
  std::int32_t w = 12;
  for (const std::string& l : d.labels) w = std::max(w, static_cast<std::int32_t>(l.size()));
  return w;
}

extended anovaadjusted(const anovafitresult& f, std::int32_t m) {
  const auto n = static_cast<extended>(f.n);
  const extended den = n - (m - 1) - 1;
  return den != 0 ? 1 - (1 - f.r2) * (n - 1) / den : 0;
}

extended anovastd(const anovafitresult& f, const std::vector<long double>& sds, long double ysd, std::int32_t c) {
  return ysd > 0 ? f.b[static_cast<std::size_t>(c)] * sds[static_cast<std::size_t>(c)] / ysd : 0;
}

void anovapermreport(logfile& log, const anovadesign& d, const anovafitresult& f, const std::vector<long double>& sds,
                     long double ysd, const anovacounts& k, std::int32_t count) {
  const auto p = static_cast<extended>(count);
  log.lf(1);
  log.writeline("Number of permutations performed: " + intstr(count));
  log.lf(2);
  log.writeline("MODEL FIT");
  log.lf(1);
  log.writeline(padleft("R-square", 8) + padleft("Adj R-Sqr", 10) + padleft("Probability", 12) +
                padleft("# of Obs", 12));
  log.writeline(padleft(dashline(8), 8) + padleft(dashline(9), 10) + padleft(dashline(11), 12) +
                padleft(dashline(11), 12));
  log.writeline(realstr(8, 3, f.r2) + realstr(10, 3, anovaadjusted(f, d.m)) + realstr(12, 4, k.r2 / p) +
                intstr(f.n, 12));
  log.lf(2);
  log.writeline("REGRESSION COEFFICIENTS");
  log.lf(1);
  const std::int32_t w = anovalabelwidth(d);
  log.writeline(std::string(static_cast<std::size_t>(w), ' ') + padleft("Un-stdized", 12) + padleft("Stdized", 12) +
                std::string(13, ' ') + padleft("Proportion", 12) + padleft("Proportion", 12));
  log.writeline(padleft("Independent", w) + padleft("Coefficient", 12) + padleft("Coefficient", 12) +
                padleft("Significance", 13) + padleft("As Large", 12) + padleft("As Small", 12));
  log.writeline(padleft(dashline(w - 1), w) + padleft(dashline(11), 12) + padleft(dashline(11), 12) +
                padleft(dashline(12), 13) + padleft(dashline(11), 12) + padleft(dashline(11), 12));
  auto row = [&](const std::string& label, std::int32_t c, bool intercept) {
    const extended b = f.b[static_cast<std::size_t>(c)];
    const extended large = static_cast<extended>(k.large[static_cast<std::size_t>(c)]) / p;
    const extended small = static_cast<extended>(k.small[static_cast<std::size_t>(c)]) / p;
    log.writeline(padleft(label, w) + anovacoefficient(b, 12, 6) +
                  anovacoefficient(intercept ? 0 : anovastd(f, sds, ysd, c), 12, 6) +
                  realstr(13, 4, b >= 0 ? large : small) + realstr(12, 4, large) + realstr(12, 4, small));
  };
  row("Intercept", d.m - 1, true);
  for (std::int32_t c = 0; c < d.m - 1; ++c) row(anovalabel(d, c), c, false);
  log.lf(1);
  if (k.singular > 0)
    log.writeline(intstr(k.singular) +
                  " permutations moved missing cells so that a block had no observation; they count as neither as "
                  "large nor as small.");
}

void anovashortreport(logfile& log, const anovadesign& d, const anovafitresult& f, const std::vector<long double>& sds,
                      long double ysd) {
  log.lf(1);
  log.writeline("MODEL FIT");
  log.lf(1);
  log.writeline(padleft("R-square", 8) + padleft("Adj R-Sqr", 12) + padleft("# of Obs", 12));
  log.writeline(padleft(dashline(8), 8) + padleft(dashline(11), 12) + padleft(dashline(11), 12));
  log.writeline(realstr(8, 3, f.r2) + realstr(12, 3, anovaadjusted(f, d.m)) + intstr(f.n, 12));
  log.lf(2);
  log.writeline("REGRESSION COEFFICIENTS");
  log.lf(1);
  const std::int32_t w = anovalabelwidth(d);
  log.writeline(std::string(static_cast<std::size_t>(w), ' ') + padleft("Un-stdized", 12) +
                padleft("Standardized", 13));
  log.writeline(padleft("Independent", w) + padleft("Coefficient", 12) + padleft("Coefficient", 13));
  log.writeline(padleft(dashline(11), w) + padleft(dashline(11), 12) + padleft(dashline(12), 13));
  log.writeline(padleft("Intercept", w) + anovacoefficient(f.b[static_cast<std::size_t>(d.m - 1)], 12, 6) +
                realstr(13, 6, 0));
  for (std::int32_t c = 0; c < d.m - 1; ++c)
    log.writeline(padleft(anovalabel(d, c), w) + anovacoefficient(f.b[static_cast<std::size_t>(c)], 12, 6) +
                  anovacoefficient(anovastd(f, sds, ysd, c), 13, 6));
  log.lf(1);
}

}  // namespace

bool anovadensitypass(anovadensitysettings& s) {
  logfile log("NETWORK AUTOCORRELATION with categorical attributes", logbanner);
  log.putfn("Network/Proximities: ", s.input);
  log.putstr("Attribute(s): ", s.attribute);
  log.putstr("Method: ", anovamodelname(s.model));
  log.putstr("# of Permutations:", intstr(s.permutations));
  log.putstr("Random seed: ", intstr(s.seed));
  log.lf(1);

  smatrix net;
  if (net.load(s.input) != 0) return false;
  if (!net.square()) {
    showerror("ERROR: Proximity matrix must be square.");
    return false;
  }
  const std::int32_t n = net.nr;
  if (s.attribute == "NONE") {
    showerror("ERROR: No Actor Attribute file specified.");
    return false;
  }
  sivector attr;
  if (parselistspec(attr, s.attribute) != 0) return false;
  if (attr.n != n) {
    showerror("ERROR: Attribute " + s.attribute + " must be of length " + intstr(n));
    return false;
  }
  dslvector translation, frequencies;
  if (recodeascendingfreq(attr, translation, frequencies) != 0) return false;
  writetranslation(log, translation, "Attribute");
  const std::int32_t k = translation.n;

  // Every input is read: from here on the outputs are written, all of them
  // or none.
  tsavegroup outputs;
  // What was saved is said once the group has committed; a failed save
  // (its box told why) ends the run with nothing committed.
  bool tablesaved = false, expectedsaved = false;
  auto saysaves = [&] {
    if (tablesaved) {
      log.lf(1);
      log.writeline("Density table saved as dataset " + s.densityfn);
      log.lf(1);
    }
    if (expectedsaved) {
      log.writeline("Expected values saved as dataset " + s.expectedfn);
      log.lf(1);
    }
  };
  smatrix table;
  if (densitytable(net, table, attr, attr, k, k, s.diagonal) == 0) {
    table.title.clear();
    if (table.alloclabels(0) == 0) {
      for (std::int32_t c = 1; c <= k; ++c) {
        table.rdvn.lput(c, intstr(translation.iget(c)));
        table.cdvn.lput(c, intstr(translation.iget(c)));
      }
      table.display(log, pagesize, 0, decimals);
      table.title = "Density table";
      if (table.save(s.densityfn) != 0) return false;
      tablesaved = true;
    }
  }

  anovadesign d;
  if (!anovadesignfor(s.model, k, d)) {
    if (!outputs.commit()) return false;
    saysaves();
    showerror("ERROR: Unknown method");
    return false;
  }
  std::vector<std::int32_t> cat(static_cast<std::size_t>(n)), q;
  for (std::int32_t i = 0; i < n; ++i) cat[static_cast<std::size_t>(i)] = attr.iget(i + 1);
  // The fits are taken about the first cell that counts (the intercept
  // given back for the report): raw sums lose the spread of data far from
  // 0, and R-square's ties would follow the origin. A cell's value keeps
  // every difference exact, so exact fits stay exact.
  long double origin = 0;
  for (std::int32_t i = 1, found = 0; i <= n && !found; ++i)
    for (std::int32_t j = 1; j <= n && !found; ++j)
      if ((i != j || s.diagonal) && !net.isna(i, j)) {
        origin = net.fget(i, j);
        found = 1;
      }
  anovablocksums sums;
  anovasums(net, cat, nullptr, k, s.diagonal, sums, q, origin);
  anovafitter fitter(d);
  std::string why;
  if (!fitter.factor(sums.count, why)) {
    outputs.discard();
    showerror("ERROR: Singular design: " + why + ".");
    return false;
  }
  anovafitresult obs;
  fitter.fit(sums, obs);
  // obs is compared with the permuted fits, about the same origin; shown is
  // the fit of the data themselves.
  anovafitresult shown = obs;
  if (!shown.b.empty()) shown.b.back() += origin;
  const std::vector<long double> sds = fitter.columnsds(sums.count);
  const long double ysd = obs.n > 0 ? std::sqrt(std::max(0.0L, obs.sst / static_cast<long double>(obs.n))) : 0;

  {
    smatrix expected;
    if (expected.allocsize(n, n) == 0) {
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) {
          if (i == j && !s.diagonal) continue;
          if (net.isna(i, j)) {
            expected.fput(i, j, missingvalue);
            continue;
          }
          const std::int32_t a = cat[static_cast<std::size_t>(i - 1)], b = cat[static_cast<std::size_t>(j - 1)];
          expected.fput(i, j, fitter.fitted(shown, (a - 1) * k + b - 1));
        }
      expected.title = "Expected values from Anova Density model (" + anovamodelname(s.model) + ")";
      if (expected.save(s.expectedfn) != 0) return false;
      expectedsaved = true;
    }
  }

  s.permutations = std::max(s.permutations, 1);
  const std::int32_t count = s.permutations;
  anovacounts counts;
  counts.large.assign(static_cast<std::size_t>(d.m), 1);
  counts.small.assign(static_cast<std::size_t>(d.m), 1);
  // Without missing cells every permutation has the observed block counts,
  // so X'X is factorised once.
  bool anymissing = false;
  // The scales of a tie: a coefficient combines at most m block means, each
  // of terms no larger than the largest |cell|; R-square's rounding is that
  // of the sum of squares over the total one.
  double largest = 0, squares = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j && !s.diagonal) continue;
      if (net.isna(i, j)) {
        anymissing = true;
        continue;
      }
      const double v = static_cast<double>(net.fget(i, j) - origin);
      largest = std::max(largest, std::fabs(v));
      squares += v * v;
    }
  const double coefscale = 2.0 * d.m * largest;
  const double r2scale = obs.sst > 0 ? 2 * squares / static_cast<double>(obs.sst) : 0;
  // The cells are summed by block on every core; the fits are taken up in
  // the order drawn on this thread (the decomposition sets the shared
  // status code).
  globalseed = static_cast<std::uint32_t>(static_cast<std::int32_t>(s.seed));
  dslvector perm;
  tivec p;
  if (perm.allocsize(n) != 0 || !p.allocate(n, false)) return false;
  p.n = n;
  for (std::int32_t i = 1; i <= n; ++i) perm[i] = p[i] = i;
  std::vector<std::vector<std::int32_t>> scratch(static_cast<std::size_t>(sys::threadcount()));
  anovafitresult f;
  bool finished = true;
  {
    sys::progressscope progress("Calculating ....", count);
    finished = qapdrawnpermutations<anovablocksums>(
        p, count - 1,
        [&](tivec& next) {
          randompermute(perm);
          for (std::int32_t i = 1; i <= n; ++i) next[i] = perm[i];
        },
        [&](const std::int32_t* pv, int worker) {
          anovablocksums b;
          anovasums(net, cat, pv, k, s.diagonal, b, scratch[static_cast<std::size_t>(worker)], origin);
          return b;
        },
        [&](const anovablocksums& b) {
          if (anymissing && !fitter.factor(b.count, why)) {
            ++counts.singular;
            return;
          }
          fitter.fit(b, f);
          if (permutationatleast(static_cast<double>(f.r2), static_cast<double>(obs.r2), r2scale)) ++counts.r2;
          for (std::size_t c = 0; c < static_cast<std::size_t>(d.m); ++c) {
            const auto b = static_cast<double>(f.b[c]), o = static_cast<double>(obs.b[c]);
            if (permutationatleast(b, o, coefscale)) ++counts.large[c];
            if (permutationatmost(b, o, coefscale)) ++counts.small[c];
          }
        },
        &progress.monitor());
  }
  if (!finished) {
    outputs.discard();
    log.writeline(stoppedlogline);
    log.browse();
    return true;
  }
  if (count > 1) anovapermreport(log, d, shown, sds, ysd, counts, count);
  else anovashortreport(log, d, shown, sds, ysd);
  if (!outputs.commit()) return false;
  saysaves();
  log.browse();
  return true;
}

}  // namespace vt
