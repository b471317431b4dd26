#include "workbench/analysis/datamanagement/vt_rewire.h"

#include <algorithm>
#include <cstdio>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/cohesion/urewire.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

const char* const rewireobjectives[8] = {"Maximize clustering coefficient",   "Minimize clustering coefficient",
                                         "Maximize geodesic distance",        "Minimize geodesic distance",
                                         "Min CC and min Distance",           "Min CC and max Dist (reverse SW)",
                                         "Max CC and min Dist (Small World)", "Max CC and max Dist"};
const char* const rewiresuffixes[8] = {"-MaxCC",       "-MinCC",       "-MaxCPL",      "-MinCPL",
                                       "-MinCCMinCPL", "-MinCCMaxCPL", "-MaxCCMinCPL", "-MaxCCMaxCPL"};

std::string rewireoutputname(const std::string& input, std::int32_t objective) {
  return stripext(input) + (objective >= 1 && objective <= 8 ? rewiresuffixes[objective - 1] : "");
}

namespace {

std::string rewirescore(double x) {
  if (!(x < missingthreshold)) return "missing";
  char b[64];
  std::snprintf(b, sizeof b, "%.3f", x);
  return b;
}

void rewirescores(logfile& log, const char* heading, double cc, double avg) {
  log.writeline(heading);
  log.writeline("Clustering coef  = " + rewirescore(cc));
  log.writeline("Avg Geo Distance = " + rewirescore(avg));
}

}  // namespace

bool runrewire(const rewiresettings& s) {
  logfile log("Rewire Graph", logbanner);
  log.dataset(s.inputfn);
  log.putstr("Objective:", s.objective >= 1 && s.objective <= 8 ? rewireobjectives[s.objective - 1] : "");
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  // The cells as stored: a tie is a cell above 0 (0.4 among them), and the
  // cells no move touches are saved as they were.
  tsmatds m;
  if (!m.load(s.inputfn)) return false;
  if (!squareinput(s.inputfn, m.nr, m.nc)) return false;
  const std::int32_t n = m.nr;
  rewiregraph g(n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const float v = m.getvalue(i, j);
      g.set(i, j, iscelltie(v));
    }
  rewireoptions o;
  o.objective = s.objective;
  o.weighted = s.weighted;
  std::int32_t limit = 2147483647;
  if (strtoint(s.maxchanges, limit, false, 2147483647) != 0) limit = 2147483647;
  o.maxchanges = limit;
  const double pairs = n > 1 ? static_cast<double>(n) * (n - 1) : 0;
  auto average = [pairs](double total) { return total < missingthreshold && pairs > 0 ? total / pairs : 1E38; };
  rewirescores(log, "Initial Scores (prior to optimization)", rewireclustering(g, o.weighted),
               average(rewiretotaldistance(g)));
  log.writeline("Max Changes = " + std::to_string(limit));
  log.lf(1);
  const rewiregraph before = g;
  const rewireoutcome r = rewire(g, o);
  if (r.stopped) {
    log.writeline("Breaking -- please wait.");
    log.lf(1);
  }
  rewirescores(log, "Final Scores (after optimization)", r.cc, average(r.distance));
  log.lf(1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (g.tie(i, j) != before.tie(i, j)) m.setvalue(i, j, g.tie(i, j) ? 1.0f : 0.0f);
  m.title = "Rewired Network with cc = " + rewirescore(r.cc) + " and cpl = " + rewirescore(average(r.distance));
  if (!m.save(s.outputfn)) return false;
  if (n <= 250) writematrix(log, m, 32000, -1, decimals, 1, "0", ".");
  log.browse();
  return true;
}

}  // namespace vt
