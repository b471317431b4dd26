#include "workbench/analysis/centrality/vt_bonacichpower.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/vectors/eigensign.h"
#include "kernels/linalg/umatroutines.h"
#include "kernels/linalg/unonsymeigen.h"
#include "platform/system/progress.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

const char* const bonacichmethods[2] = {"Exact (slow for large networks)", "Iterative (for large networks)"};
const char* const bonacichnormalizations[3] = {"none", "euclid. norm = n", "ssq = n"};

namespace {

constexpr double diagtolerance = 0.0003;

// Missing cells become 0; the diagonal warnings.
void preparepower(tsmat& a, logfile& log) {
  const std::int32_t n = a.nr;
  if (recodemissingcells(a) > 0) writemissingrecoded(log, "Bonacich power");
  bool same = true, zero = true;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (std::fabs(static_cast<double>(a.fget(i, i) - a.fget(1, 1))) >= diagtolerance) same = false;
    if (std::fabs(static_cast<double>(a.fget(i, i))) >= diagtolerance) zero = false;
  }
  if (!same) log.writeline("WARNING: Not all diagonal values are the same.");
  else if (!zero) log.writeline("WARNING: Diagonal not zero.");
  log.lf(1);
}

}  // namespace

std::int32_t bonacichwalklength(const bonacichpowersettings& s) {
  return std::max(intsetting(s.walklength, bonacichdefaultwalk), 0);
}

bool runbonacichpower(const bonacichpowersettings& s) {
  logfile log("Bonacich power / Beta centrality", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.putstr("Beta parameter: ", s.betastr);
  log.putstr("Computational method: ", bonacichmethods[s.method == 1 ? 1 : 0]);
  if (s.method == 1) {
    log.putstr("Maximum walk length:", std::to_string(bonacichwalklength(s)));
    log.lf(1);
    log.writeline("Important note: The Iterative method requires a single largest eigenvalue");
  }
  log.lf(1);
  bool saved = false;
  [&] {
    tsmatds a;
    if (!a.load(s.inputfn)) return;
    if (a.nr != a.nc) {
      showerror(notsquaremessage(s.inputfn));
      log.writeline(notsquaremessage(s.inputfn));
      return;
    }
    sys::progressmonitor& mon = sys::progress();
    mon.start("Bonacich power", 100);
    mon.settext("Data read from disk.");
    const std::int32_t n = a.nr;
    tsmatds out;
    if (!out.allocsize(n, 2)) return;
    out.alloclabels(0);
    out.cdvn.setvalue(1, "Power");
    out.cdvn.setvalue(2, "Normalized Power");
    out.rdvn.copy(a.rdvn);
    double beta = 0;
    if (strtodouble(s.betastr, beta, false, missingvalue) != 0 || beta >= 1E37) {
      const std::string why = realrangemessage("Beta coefficient:", s.betastr, -DBL_MAX, DBL_MAX);
      showerror(why);
      log.writeline(why);
      return;
    }
    preparepower(a, log);
    tsmat power;
    if (s.method == 1) {
      const std::int32_t k = bonacichwalklength(s);
      if (!bonacichseries(power, a, k, beta, &mon)) {
        const std::string why = "Not enough memory for the power series of " + s.inputfn;
        showerror(why);
        log.writeline(why);
        return;
      }
    } else if (!bonacichinverse(power, a, &mon, beta)) {
      power.allocsize(n, 1);  // the decomposition failed: Power stays 0
    }
    const auto score = [&power](std::int64_t i) { return power.fget(static_cast<std::int32_t>(i), 1); };
    const bool flip = s.positivize && majoritynegative(n, score);
    double ssq = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      const double p = static_cast<double>(power.fget(i, 1)) * (flip ? -1 : 1);
      out.fput(i, 1, p);
      ssq += p * p;
    }
    const double norm = std::sqrt(ssq);
    if (norm > 0)
      for (std::int32_t i = 1; i <= n; ++i) {
        const double p = static_cast<double>(out.fget(i, 1));
        out.fput(i, 2, s.normalization == 0 ? n * p : s.normalization == 1 ? n * p / norm : std::sqrt(n) * p / norm);
      }
    mon.done();
    out.title = "Bonacich Power";
    saved = out.save(s.outputfn);
    if (!saved) log.writeline("ERROR: The output dataset " + s.outputfn + " could not be saved.");
    writematrix(log, out, 32000, -1, decimals, 1, "0", out.title);
  }();
  sys::progress().done();
  log.browse();
  return saved;
}

std::vector<std::string> bonacichgetbeta(const tsmat& a, double& eigen, std::string& beta) {
  const std::int32_t n = a.nr;
  std::vector<double> m(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double x = static_cast<double>(a.fget(i, j));
      m[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)] =
          x >= 1E37 ? 0 : x;
    }
  std::vector<std::string> lines{std::string(54, '-')};
  nonsymeigenresult r;
  lines.push_back(nonsymmetriceigen(m, n, 0, r) ? "Procedure converged." : "WARNING: lack of convergence.");
  eigen = -1E37;
  for (const double w : r.wr) eigen = std::max(eigen, w);
  lines.push_back("Eigenvalue = " + realstr(0, 7, eigen));
  beta.clear();
  if (eigen != 0) {
    lines.push_back("Reciprocal = " + realstr(0, 7, 1 / eigen));
    beta = realstr(0, 7, 0.995 / eigen);
    lines.push_back("Beta coefficient must be less than the reciprocal in order for computational methods to match.");
  } else {
    lines.push_back("Unable to compute eigenvalue.");
  }
  lines.push_back(std::string(54, '-'));
  lines.push_back(" ");
  return lines;
}

}  // namespace vt
