/*
 * Measures how much the density of ties varies between random sets of nodes. rundenvar loads one
 * relation at a time and passes it to denvarsample, which shuffles an index vector and has
 * denvargriddensity score its leading entries. The two figures per relation fill one column of a
 * two-row result, which is printed and then saved. One index vector serves all relations, so each
 * relation starts from the order the previous one left.
 */
#include "workbench/analysis/cohesion/vt_denvar.h"

#include <cmath>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utivec.h"
#include "core/datasets/utsmatds.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

double denvargriddensity(const tmat& x, const tivec& sample, std::int32_t g) {
  long double sum = 0;
  for (std::int32_t a = 1; a <= g; ++a)
    for (std::int32_t b = 1; b <= g; ++b) {
      if (a == b) continue;
      const long double v = x.fget(sample.getvalue(a), sample.getvalue(b));
      if (v < 1E37L) sum += v;
    }
  // g must be at least 2, or the divisor is 0. With g = 5 the sum is divided by 20.
  return static_cast<double>(sum / (static_cast<long double>(g) * (g - 1)));
}

void denvarsample(const tmat& x, tivec& sample, std::int32_t g, std::int32_t s, double& mean, double& stddev) {
  // Welford in extended precision.
  long double m = 0, squares = 0;
  for (std::int32_t k = 1; k <= s; ++k) {
    sample.randomlypermute(false);
    const long double d = denvargriddensity(x, sample, g);
    // Densities 0.2 and 0.4 show the update: m goes to 0.2, then delta 0.2 moves it to 0.3 and
    // adds 0.2 * 0.1 = 0.02 to squares, giving a deviation of sqrt(0.02 / 2) = 0.1.
    const long double delta = d - m;
    m += delta / k;
    squares += delta * (d - m);
  }
  mean = s > 0 ? static_cast<double>(m) : static_cast<double>(missingvalue);
  stddev = s > 0 && squares > 0 ? static_cast<double>(std::sqrt(squares / s)) : 0;
}

bool rundenvar(const denvarsettings& s) {
  logfile log("DenVar Clumpiness Measure", "");
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.putstr("Grid size:", std::to_string(s.gridsize));
  log.putstr("Number of samples:", std::to_string(s.samples));
  log.lf(1);

  tsmatds net, result;
  bool saved = false;
  [&] {
    if (!net.loadhdr(s.inputfn)) return;
    // A missing cell is an absent tie of every draw that holds its pair.
    if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    const std::int32_t nm = net.nm;
    if (!result.allocsize(2, nm) || !result.alloclabels(0)) return;
    result.title = "DenVar Clumpiness";
    result.rdvn.setvalue(1, "Mean Density");
    result.rdvn.setvalue(2, "SD of Density");
    tivec sample;
    sample.allocate(net.nr, true);
    sample.n = net.nr;
    // Starts as the list 1..nr; shuffling only reorders it, so a draw never holds a node twice.
    for (std::int32_t i = 1; i <= net.nr; ++i) sample.iput(i, i, 0);
    for (std::int32_t m = 1; m <= nm; ++m) {
      if (!net.loaddat()) return;
      double mean = 0, stddev = 0;
      denvarsample(net, sample, s.gridsize, s.samples, mean, stddev);
      result.fput(1, m, mean);
      result.fput(2, m, stddev);
      result.cdvn.setvalue(m, net.getmatlabel(m));
    }
    writematrix(log, result, 32000, 0, decimals, 1, "0", ".");
    saved = result.save(s.outputfn);
  }();
  // Reached after an early return from the lambda too, so a failed run still closes its input and
  // shows the log.
  net.ds.closeall();
  log.browse();
  return saved;
}

}  // namespace vt
