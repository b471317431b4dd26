#include "workbench/analysis/statistics/nodal/xnodaltests.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/unodaltests.h"
#include "kernels/stats/ustats.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/upartitionrecode.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

nodaltestsettings& nodaltestsettingsof(nodaltest which) {
  static nodaltestsettings anova;
  static nodaltestsettings ttest = [] {
    nodaltestsettings s;
    s.permutations = 10000;
    return s;
  }();
  return which == nodaltest::anova ? anova : ttest;
}

std::string twogroupsmessage(std::int64_t k) {
  return "ERROR: The t-test program tests the difference in meansbetween exactly 2 groups. Your data have " +
         intstr(k) + " groups. You should run analysis of variance instead.";
}

namespace {

constexpr std::int32_t nodalfield = 15;

std::string nodalcell(const std::string& s) { return padleft(s, nodalfield); }
// A sum of squares in a field: in exponent form where d decimals would not
// fit the field with a blank before it, or would show no digit of it.
std::string nodalsum(double x, std::int32_t d) {
  const std::string fixed = realstr(nodalfield, d, x);
  const bool tiny = x != 0 && std::fabs(x) < 0.5 * std::pow(10.0, -d);
  if (!std::isfinite(x) || std::fabs(x) >= 1E37 || (fixed.front() == ' ' && !tiny)) return fixed;
  char text[32];
  std::snprintf(text, sizeof text, "%.6E", x);
  return padleft(text, nodalfield);
}

std::string nodalrule(std::int32_t fields) {
  std::string line;
  for (std::int32_t f = 0; f < fields; ++f) line += nodalcell(std::string(14, '='));
  return line;
}

// A vector (a number list or a dataset's row or column) read with the
// readers' own boxes held, so that a failure is told once, with the text
// that did not read.
bool nodalreadvector(vector& v, const std::string& spec, const std::string& what, bool numberlist) {
  std::vector<std::string> reasons;
  smallint st = 0;
  {
    sys::helderrors held;
    st = numberlist ? parsevectorspec(v, spec, 1000) : parselistspec(v, spec);
    reasons = held.texts;
  }
  if (st == 0) return true;
  std::string text = "ERROR: Cannot read the " + what + " variable: " + spec;
  for (const std::string& r : reasons) text += "\n" + r;
  showerror(text);
  return false;
}

}  // namespace

bool nodaltestrun(nodaltest which, const nodaltestsettings& s) {
  const bool anova = which == nodaltest::anova;
  logfile log(anova ? "TOOLS>STATISTICS>ANOVA" : "TOOLS>STATISTICS>T-TEST", logbanner);
  log.putstr("Dependent variable: ", s.yspec);
  log.putstr("Independent variable: ", s.xspec);
  log.putstr("# of permutations:", intstr(s.permutations));
  log.putstr("Random seed:", intstr(s.seed));
  log.lf(1);
  runtimerng rng(s.seed);

  sivector xv;
  svector yv;
  if (!nodalreadvector(xv, s.xspec, "independent (X)", true)) return false;
  smallint k16 = 0;
  if (recodebyappearance(xv, k16) != 0) return false;
  const std::int32_t k = k16;
  if (!anova && k != 2) {
    showerror(twogroupsmessage(k));
    return false;
  }
  if (!nodalreadvector(yv, s.yspec, "dependent (Y)", false)) return false;
  // Every result would stand on none of its values.
  bool known = false;
  for (std::int32_t c = 1; c <= yv.n && !known; ++c) known = yv.fget(c) < missingthreshold;
  if (yv.n > 0 && !known) {
    showerror("ERROR: The dependent (Y) variable " + s.yspec + " holds no known value: every value is missing.");
    return false;
  }
  if (xv.n != yv.n) {
    showerror("ERROR: " + s.xspec + " and " + s.yspec + " do not have the same number of cases.");
    return false;
  }
  const std::int32_t n = xv.n;
  std::vector<std::int32_t> group(static_cast<std::size_t>(n));
  std::vector<double> y(static_cast<std::size_t>(n));
  for (std::int32_t c = 1; c <= n; ++c) {
    group[static_cast<std::size_t>(c - 1)] = xv.iget(c);
    y[static_cast<std::size_t>(c - 1)] = static_cast<double>(yv.fget(c));
  }
  // The sums of squares about the valid values' mean: from raw sums they
  // lose the spread of data far from 0 to cancellation.
  std::vector<double> centred = y;
  {
    double total = 0, valid = 0;
    for (const double v : y)
      if (v < missingthreshold) {
        total += v;
        valid += 1;
      }
    for (double& v : centred)
      if (v < missingthreshold) v -= valid > 0 ? total / valid : 0;
  }
  groupsums obs;
  groupsumsof(obs, group, k, centred, nullptr);
  // A group without a valid Y has no mean: it takes no part (its share of Q
  // would divide by zero).
  std::int32_t groups = 0;
  for (std::int32_t g = 1; g <= k; ++g) {
    if (obs.count[static_cast<std::size_t>(g)] > 0) {
      ++groups;
    } else {
      log.writeline("Group " + intstr(g) + " has no valid value of the dependent variable and is left out.");
    }
  }
  if (groups < k) log.lf(1);
  if (!anova && groups != 2) {
    showerror(twogroupsmessage(groups));
    return false;
  }
  const double m = static_cast<double>(obs.valid);
  const double ssb = m > 0 ? obs.q - obs.total * obs.total / m : 0;
  const double sse = obs.ssq - obs.q;
  const double sst = m > 0 ? obs.ssq - obs.total * obs.total / m : 0;
  const std::int64_t dftreat = groups - 1, dferror = obs.valid - groups;
  if (anova && (dferror <= 0 || dftreat <= 0 || sse / static_cast<double>(dferror) == 0)) {
    showerror("ERROR: Division by zero");
    return false;
  }

  // A case whose Y is missing is left out of the test as it is of the
  // sums: the permutations move the known values only. Moved like a value,
  // the gap would change the groups' sizes from one arrangement to the next
  // and the test would not be that of the data without the case.
  std::vector<std::int32_t> knowngroup;
  std::vector<double> knowny;
  for (std::size_t c = 0; c < y.size(); ++c)
    if (y[c] < missingthreshold) {
      knowngroup.push_back(group[c]);
      knowny.push_back(y[c]);
    }
  const nodalpermutationcounts counts = nodalpermutationtest(
      knowngroup, k, knowny, s.permutations, rng, anova ? "Calculating ... " : "Calculating ... Perms so far: 0");

  if (anova) {
    const double f = (ssb / static_cast<double>(dftreat)) / (sse / static_cast<double>(dferror));
    log.lf(1);
    log.writeline("        ANALYSIS OF VARIANCE");
    log.lf(1);
    log.writeline(nodalcell("Source") + nodalcell("DF") + nodalcell("SSQ") + nodalcell("F-Statistic") +
                  nodalcell("Significance"));
    log.writeline(nodalrule(5));
    log.writeline(nodalcell("Treatment") + intstr(dftreat, nodalfield) + nodalsum(ssb, 2) + realstr(nodalfield, 4, f) +
                  realstr(nodalfield, 4, counts.p(counts.qlarge)));
    log.writeline(nodalcell("Error") + intstr(dferror, nodalfield) + nodalsum(sse, 2));
    log.writeline(nodalcell("Total") + intstr(obs.valid - 1, nodalfield) + nodalsum(sst, 2));
    log.lf(1);
    // The line is left out when the total is rounding left of equal values,
    // judged against the sum of squares it came from, not a fixed size.
    if (sst > 4 * m * std::numeric_limits<double>::epsilon() * std::fabs(obs.ssq))
      log.writeline("R-Square/Eta-Square: " + realstr(0, 3, ssb / sst));
    log.lf(1);
  } else {
    uestimator u[2];
    for (std::int32_t c = 0; c < n; ++c)
      u[group[static_cast<std::size_t>(c)] - 1].addcase(y[static_cast<std::size_t>(c)]);
    smatrix table;
    table.title = "Basic statistics on each group.";
    if (table.allocsize(11, 2) != 0 || statlabels(table.rdvn) != 0 || table.alloclabels(1) != 0) return false;
    table.cdvn.lput(1, "Group 1");
    table.cdvn.lput(2, "Group 2");
    for (std::int32_t g = 0; g < 2; ++g) {
      u[g].calc();
      for (std::int32_t r = 1; r <= 11; ++r) table.fput(r, g + 1, statentry(u[g], r));
    }
    table.significant = true;  // the groups' statistics follow the data's unit
    table.display(log, pagesize, columnwidth, decimals);
    const double d = static_cast<double>(u[0].mean - u[1].mean);
    log.lf(1);
    log.writeline("SIGNIFICANCE TESTS");
    log.lf(1);
    log.writeline(nodalcell("Difference") + padleft("...One-Tailed Tests...", 30) + nodalcell("Two-Tailed"));
    log.writeline(nodalcell("in Means") + nodalcell("Group 1 > 2") + nodalcell("Group 2 > 1") + nodalcell("Test"));
    log.writeline(nodalrule(4));
    log.writeline(significantstr(nodalfield, 3, d) + realstr(nodalfield, 3, counts.p(counts.sum1large)) +
                  realstr(nodalfield, 3, counts.p(counts.sum1small)) + realstr(nodalfield, 4, counts.p(counts.qlarge)));
    log.lf(1);
  }
  if (counts.stopped)
    log.writeline("Stopped after " + intstr(counts.counter - 1) + " permutations: the p-values count those.");
  log.browse();
  return true;
}

}  // namespace vt
