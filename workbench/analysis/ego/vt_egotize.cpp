#include "workbench/analysis/ego/vt_egotize.h"

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/ego/egoperiods.h"
#include "workbench/shell/waitingform.h"

namespace vt {

std::int64_t egotizecubelimit = std::int64_t{4} << 30;

namespace {

bool egotizetie(const tmat& a, std::int32_t i, std::int32_t j) { return iscelltie(a.fget(i, j)); }

}  // namespace

std::vector<std::int32_t> egotizealters(const tmat& a, std::int32_t e, std::int32_t definition) {
  std::vector<std::int32_t> alters;
  for (std::int32_t i = 1; i <= a.nr; ++i) {
    const bool out = egotizetie(a, e, i), in = egotizetie(a, i, e);
    bool tied = false;
    if (definition == outgoingtie) tied = out;
    else if (definition == incomingtie) tied = in;
    else if (definition == reciprocatedtie) tied = out && in;
    else if (definition == anytie) tied = out || in;
    if (tied) alters.push_back(i);
  }
  return alters;
}

void egotizelevel(const tmat& p, const std::vector<std::int32_t>& alters, tmat& level) {
  level.zerofill(true);
  for (std::int32_t a : alters)
    for (std::int32_t b : alters)
      if (a != b) level.fput(a, b, p.fget(a, b));
}

bool runegotize(const egotizesettings& s) {
  logfile log("Egotize", "");
  log.putfn("Adjacency matrix:", s.inputfn);
  log.putfn("Dyadic property matrix:", s.dyadicfn);
  log.putfn("Output matrix:", s.outputfn);
  log.lf(1);
  bool saved = false, stopped = false;
  tsmatds a, p, out;
  [&] {
    // An input that cannot be read has said why; nothing is saved for it.
    if (!a.load(s.inputfn) || !p.load(s.dyadicfn)) return;
    const std::int32_t n = a.nr;
    std::string why;
    if (a.nc != n) why = "ERROR: Adjacency matrix " + s.inputfn + " is not square.";
    else if (p.nr < n || p.nc < n)
      why = "ERROR: Dyadic property matrix " + s.dyadicfn + " has " + std::to_string(p.nr) + " x " +
            std::to_string(p.nc) + " cells; the network has " + std::to_string(n) + " nodes.";
    else if (static_cast<long double>(n) * n * n * sizeof(float) > static_cast<long double>(egotizecubelimit))
      why = "ERROR: Cannot egotize " + std::to_string(n) + " nodes: the " + std::to_string(n) + " x " +
            std::to_string(n) + " x " + std::to_string(n) + " cells need more than " +
            std::to_string(egotizecubelimit) + " bytes.";
    if (!why.empty()) {
      log.writeline(why);
      showerror(why);
      return;
    }
    if (!out.allocsize(n, n) || !out.alloclabels(0)) return;
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::string label = a.rdvn.lget(i);
      out.rdvn.setvalue(i, label);
      out.cdvn.setvalue(i, label);
      out.mdvn.safesetvalue(i, label);
    }
    sys::progressscope wait("Egotizing ...", n);
    for (std::int32_t e = 1; e <= n; ++e) {
      if (wait.monitor().step(e)) {
        stopped = true;
        return;
      }
      egotizelevel(p, egotizealters(a, e, s.definition), out);
      if (!out.savedat(s.outputfn, 0)) return;
    }
    out.nm = n;
    saved = out.savehdr(s.outputfn);
  }();
  a.ds.closeall();
  p.ds.closeall();
  out.ds.closeall();  // levels without their header are dropped: the old dataset stays
  if (stopped) log.writeline(stoppedlogline);
  if (saved) log.writeline("Saved 3D dataset " + s.outputfn + " to disk.");
  log.browse();
  return saved;
}

}  // namespace vt
