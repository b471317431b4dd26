#include "workbench/analysis/statistics/density/xcomparedensities.h"

#include <cmath>
#include <string>

#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "kernels/stats/udensitybootstrap.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

namespace {

std::string cdnum(extended v) { return significantstr(0, 4, v); }
bool cdvalid(extended v) { return v < missingthreshold; }
extended cdroot(extended v) { return cdvalid(v) && v >= 0 ? std::sqrt(v) : missingvalue; }
extended cdplus(extended a, extended b) { return cdvalid(a) && cdvalid(b) ? a + b : missingvalue; }
extended cdshift(extended a, extended f, extended b) { return cdvalid(a) && cdvalid(b) ? a + f * b : missingvalue; }
bool cdpositive(extended v) { return cdvalid(v) && v > 0; }

bool cdload(const std::string& name, smatrix& x) { return x.load(name) == 0; }

bool cdrefuse(const std::string& text) {
  sys::messagebox(sys::msgkind::error, text);
  return false;
}

// Resampling stands a pair of different nodes in for a node drawn twice.
bool cdresamplable(const smatrix& x, const std::string& name) {
  if (densitybootstrapable(x)) return true;
  return cdrefuse(x.nr != x.nc ? name + " must be a square network."
                               : name + " has fewer than 2 nodes: it cannot be resampled.");
}

// A missing cell is no cell of a density: left out, and counted in the log.
void cdmissing(logfile& log, const smatrix& x, const std::string& name) {
  if (const std::int64_t missing = countmissingties(x); missing > 0)
    log.writeline(name + ": " + intstr(missing) + (missing == 1 ? " missing cell was" : " missing cells were") +
                  " left out of the density.");
}

extended cdproportion(std::int64_t count, std::int64_t c) {
  return static_cast<extended>(count + 1) / static_cast<extended>(c + 1);
}

}  // namespace

comparedensitiessettings& comparedensitiessettingsnow() {
  static comparedensitiessettings s;
  return s;
}

bool comparedensitiespairedreport(const comparedensitiessettings& s, logfile& log) {
  smatrix x1, x2;
  if (!cdload(s.first, x1) || !cdload(s.second, x2)) return false;
  if (x1.nr != x1.nc || x1.nr != x2.nr || x2.nr != x2.nc)
    return cdrefuse("Both matrices must be square and the same size.");
  if (!cdresamplable(x1, s.first)) return false;
  densitypairedresult r;
  if (!densitypairedtest(x1, x2, s.samples, r)) throw efailure("Not enough memory for the resampled networks.");
  cdmissing(log, x1, s.first);
  cdmissing(log, x2, s.second);
  const std::int32_t n = x1.nr;
  const extended cells = static_cast<extended>(n) * (n - 1);
  const std::int64_t c = r.samples;
  log.writeline("Density of " + s.first + " is: " + cdnum(r.d1));
  log.writeline("Density of " + s.second + " is: " + cdnum(r.d2));
  log.writeline("Difference in density is: " + cdnum(r.diff));
  log.writeline("");
  log.writeline("Number of bootstrap samples: " + intstr(c));
  log.writeline("Variance of ties for " + s.first + ": " + cdnum(r.s1sq));
  log.writeline("Variance of ties for " + s.second + ": " + cdnum(r.s2sq));
  const extended sec = cdroot(cdplus(r.s1sq / cells, r.s2sq / cells));
  log.writeline("Classical standard error of difference: " + cdnum(sec));
  if (cdpositive(sec)) log.writeline("Classical t-test (indep samples): " + cdnum(r.diff / sec));
  log.writeline("Estimated bootstrap standard error for density of " + s.first + ": " + cdnum(r.a1.estsd));
  log.writeline("Estimated bootstrap standard error for density of " + s.second + ": " + cdnum(r.a2.estsd));
  const extended seb = cdroot(cdplus(r.a1.estvar, r.a2.estvar));
  log.writeline("Bootstrap standard error of the difference (indep samples): " + cdnum(seb));
  log.writeline("95% confidence interval for the difference (indep samples): [" + cdnum(cdshift(r.diff, -1.96L, seb)) +
                ", " + cdnum(cdshift(r.diff, 1.96L, seb)) + "]");
  if (cdpositive(seb)) log.writeline("bootstrap t-statistic (indep samples): " + cdnum(r.diff / seb));
  const extended sep = r.ad.estsd;
  log.writeline("Bootstrap SE for the difference (paired samples): " + cdnum(sep));
  log.writeline("95% bootstrap CI for the difference (paired samples): [" + cdnum(cdshift(r.diff, -1.96L, sep)) + ", " +
                cdnum(cdshift(r.diff, 1.96L, sep)) + "]");
  if (cdpositive(sep)) log.writeline("t-statistic: " + cdnum(r.diff / sep));
  log.writeline("Average bootstrap difference: " + cdnum(r.ad.mean));
  log.writeline("Proportion of absolute differences as large as observed: " +
                cdnum(c > 0 ? cdproportion(r.absolute, c) : 0));
  log.writeline("Proportion of differences as large as observed: " + cdnum(c > 0 ? cdproportion(r.greater, c) : 0));
  log.writeline("Proportion of differences as small as observed: " + cdnum(c > 0 ? cdproportion(r.smaller, c) : 0));
  return true;
}

bool comparedensityparameterreport(const comparedensitiessettings& s, logfile& log) {
  smatrix x;
  if (!cdload(s.network, x)) return false;
  if (!cdresamplable(x, s.network)) return false;
  densityparameterresult r;
  if (!densityparametertest(x, s.expected, s.samples, r))
    throw efailure("Not enough memory for the resampled network.");
  cdmissing(log, x, s.network);
  const std::int32_t n = x.nr;
  const std::int64_t c = r.samples;
  log.writeline("Parameter value is: " + cdnum(r.h));
  log.writeline("Density of " + s.network + " is: " + cdnum(r.d));
  log.writeline("Difference is: " + cdnum(r.diff));
  log.writeline("Variance of ties for " + s.network + ": " + cdnum(r.v));
  log.writeline("Classical estimate of SE: " + cdnum(cdroot(r.v / (static_cast<extended>(n) * (n - 1)))));
  log.writeline("");
  log.writeline("Number of bootstrap samples: " + intstr(c));
  log.writeline("Estimated standard error for density of " + s.network + ": " + cdnum(r.a.estsd));
  if (cdpositive(r.a.estsd)) log.writeline("z-score: " + cdnum(r.diff / r.a.estsd));
  log.writeline("Average bootstrap density: " + cdnum(r.a.mean));
  log.writeline("Proportion of absolute differences as large as observed: " + cdnum(cdproportion(r.absolute, c)));
  log.writeline("Proportion of differences as large as observed: " + cdnum(cdproportion(r.greater, c)));
  log.writeline("Proportion of differences as small as observed: " + cdnum(cdproportion(r.smaller, c)));
  return true;
}

void runcomparedensitiespaired() {
  logfile log = logfile::stdcreate("Bootstrap Paired Sample T-Test", logbanner);
  if (askcomparedensitiespaired() != 0) return;
  if (comparedensitiespairedreport(comparedensitiessettingsnow(), log)) log.browse();
}

void runcomparedensityparameter() {
  logfile log = logfile::stdcreate("Compare Density w/ Hypothesized Value", logbanner);
  if (askcomparedensityparameter() != 0) return;
  if (comparedensityparameterreport(comparedensitiessettingsnow(), log)) log.browse();
}

}  // namespace vt
