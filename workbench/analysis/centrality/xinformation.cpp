#include "workbench/analysis/centrality/xinformation.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/linalg/ulu.h"
#include "kernels/stats/ustats.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textforms/shellservices.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

informationsettings& informationoptions() {
  static informationsettings s;
  return s;
}

namespace {

// The inversion's progress lines go to the main window's memo.
class memolines : public sys::progressmonitor {
 protected:
  void ontext(const std::string& message) override { shelladdmemoline(message); }
};

}  // namespace

smallint informationlevel(smatrix& x, smatrix& result, bool diagonal, logfile& log) {
  const std::int32_t n = x.n();
  bool changed = false;
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      const extended a = x.fget(i, j), b = x.fget(j, i);
      if (a != b) {
        // A missing cell is no tie: it never outweighs its known mirror.
        const extended larger = x.isna(i, j) ? b : x.isna(j, i) ? a : std::max(a, b);
        x.fput(i, j, larger);
        x.fput(j, i, larger);
        changed = true;
      }
    }
  if (changed) log.writeline("WARNING: Data matrix symmetrized by taking larger of Xij and Xji.");
  for (std::int32_t i = 1; i <= n; ++i) {
    extended d = 0;
    for (std::int32_t j = 1; j <= n; ++j)
      if ((j != i || diagonal) && !x.isna(i, j)) d += x.fget(i, j);
    if (d == 0) {
      log.writeline("ERROR: Actor " + intstr(i) +
                    " has degree zero. Data adjusted by adding 0.1 to this actor's data.");
      for (std::int32_t j = 1; j <= n; ++j)
        if ((j != i || diagonal) && !x.isna(i, j)) x.fput(i, j, 0.1L);
    }
    for (std::int32_t j = 1; j <= n; ++j)
      if (j != i || diagonal) x.fput(i, j, x.isna(i, j) ? 1 : 1 - x.fget(i, j));
    x.fput(i, i, d + 1);
  }
  shelladdmemoline("Inverting matrix ...");
  smatrix c;
  if (c.allocsize(n, n) != 0) return 1;
  memolines memo;
  // C is kept in single cells: the double inverse is as good as the
  // extended one there, at a fraction of the time.
  if (luinversedouble(x, c, &memo) != 0) return 1;
  c.display(log, pagesize, 13, decimals);
  shelladdmemoline("Finished invert.");
  extended t = 0, r = 0;
  for (std::int32_t j = 1; j <= n; ++j) {
    t += c.fget(j, j);
    r += c.fget(1, j);
  }
  // A lone node has no other to exchange information with: c11 + (T - 2R)
  // / 1 is 0 there, and its centrality is unknown rather than infinite.
  for (std::int32_t j = 1; j <= n; ++j) {
    const extended cjj = c.fget(j, j), below = cjj + (t - 2 * r) / n;
    result.fput(j, 1, cjj > 0 && below > 0 ? 1 / below : missingvalue);
  }
  return 0;
}

bool informationpass(const std::string& name, const informationsettings& s) {
  logfile log("Information centrality", "");
  log.dataset(name);
  log.lf(1);
  const bool ok = [&] {
    std::int32_t n = 0, nl = 0;
    if (checksquareheader(name, n, nl) != 0) return false;
    smatrix x, result, stats;
    if (x.loadhdr(headerfilename(name)) != 0) return false;
    if (const std::int64_t missing = countmissingtiesin(name); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    if (result.allocsize(n, 1) != 0) return false;
    result.title = "Actor Information Centralities";
    result.alloclabels(0);
    result.cdvn.sput(1, "Inform");
    if (x.rdvn.hasval()) result.rdvn.copy(x.rdvn);
    nl = std::max<std::int32_t>(nl, 1);
    for (std::int32_t k = 1; k <= nl; ++k) {
      if (x.loaddata(datafilename(name)) != 0) return false;
      if (informationlevel(x, result, s.diagonal, log) != 0) {
        showerror("Unable to invert matrix.");
        return false;
      }
      shelladdmemoline("Relation " + intstr(k));
      if (colstats(result, stats, true) != 0) return false;
      stats.title = "STATISTICS";
      if (result.savedata(s.outputfn) != 0) return false;
      if (n <= displaylimit) result.display(log, pagesize, 13, decimals);
      displaystats(log, stats);
      log.lf(1);
    }
    x.closeinfile();
    result.df.setnl(nl);
    if (result.closeoutfile() != 0 || result.savehdr(s.outputfn) != 0) return false;
    log.writeline("INFORM = Information Centrality");
    log.lf(1);
    log.outfile("Output actor-by-centrality measure matrix saved as dataset ", s.outputfn);
    return true;
  }();
  if (!ok) {
    log.closelogfile();
    return false;
  }
  log.browse();
  return true;
}

}  // namespace vt
