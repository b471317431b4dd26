#include "workbench/analysis/ego/vt_honestbrokerindex.h"

#include <cstdint>
#include <vector>

#include "core/datasets/utdmatds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/matrices/utdmat.h"
#include "core/matrices/utsmat.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"

namespace vt {

namespace {

const char* const hbicolumns[8] = {"Size", "Pairs", "HBI0", "HBI1", "HBI2", "nHBI0", "nHBI1", "nHBI2"};

}  // namespace

bool honestbrokertable(const tmat& m, bool egotrust, tsmat& out, bool& stopped) {
  const std::int32_t n = m.nr;
  stopped = false;
  if (!out.allocsize(n, 8) || !out.alloclabels(0)) return false;
  if (m.rdvn.hasval(0)) out.rdvn.copy(m.rdvn);
  for (std::int32_t j = 1; j <= 8; ++j) out.cdvn.setvalue(j, hbicolumns[j - 1]);
  // The cell as stored is a tie above 0 (0.4 among them); a missing cell is
  // no tie, as in the other ego commands.
  auto tie = [&m](std::int32_t a, std::int32_t b) { return m.isvalid(a, b) && iscelltie(m.fget(a, b)); };
  std::vector<std::int32_t> alters;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (sys::progress().step(i)) {
      stopped = true;
      return false;
    }
    for (std::int32_t j = 1; j <= 8; ++j) out.fput(i, j, 1E38L);
    alters.clear();
    for (std::int32_t j = 1; j <= n; ++j)
      if (j != i && tie(j, i) && (!egotrust || tie(i, j))) alters.push_back(j);
    const auto k = static_cast<std::int64_t>(alters.size());
    out.fput(i, 1, static_cast<extended>(k));
    out.fput(i, 2, 0);
    if (k < 2) continue;
    std::int64_t c[3] = {0, 0, 0};
    for (std::size_t p = 0; p < alters.size(); ++p)
      for (std::size_t q = p + 1; q < alters.size(); ++q) {
        const std::int32_t a = alters[p], b = alters[q];
        ++c[(tie(a, b) ? 1 : 0) + (tie(b, a) ? 1 : 0)];
      }
    const auto pairs = static_cast<extended>(k * (k - 1) / 2);
    out.fput(i, 2, pairs);
    for (int t = 0; t < 3; ++t) {
      out.fput(i, 3 + t, static_cast<extended>(c[t]));
      out.fput(i, 6 + t, static_cast<extended>(c[t]) / pairs);
    }
  }
  return true;
}

void runhonestbrokerindex(const honestbrokersettings& s) {
  logfile log("Honest Broker Index", logbanner);
  log.putfn("Input Network:", s.inputfn);
  log.putstr("Ego must trust alters?", s.egotrust ? "YES" : "NO");
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  tdmatds m;
  if (!m.load(s.inputfn)) {
    log.browse();
    return;
  }
  if (m.nr != m.nc) {
    log.writeline("Input dataset is not square.");
    log.browse();
    return;
  }
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  tsmatds out;
  bool stopped = false;
  bool made = false;
  {
    sys::progressscope bar("Honest broker index", m.nr, m.nr);
    made = honestbrokertable(m, s.egotrust, out, stopped);
  }
  if (!made) {
    log.writeline(stopped ? stoppedlogline : "ERROR: Dataset " + s.outputfn + " could not be saved.");
    log.browse();
    return;
  }
  out.title = "Honest Broker Indices";
  if (!out.save(s.outputfn)) {
    log.writeline("ERROR: Dataset " + s.outputfn + " could not be saved.");
    log.browse();
    return;
  }
  writematrix(log, out, 32000, -1, decimals, 1, "0", out.title);
  log.writeline("Ego networks are defined by incoming ties.");
  log.writeline("After Size and Pairs, there are three raw HBI indices and three normalized ones.");
  log.lf(1);
  log.writeline("HBI0 is pure brokerage: No tie between any pair of alters joined by broker.");
  log.writeline("HBI1 is weak brokerage: One directed tie allowed between pairs of alters joined by broker.");
  log.writeline("HBI2 is non-brokerage: Alters who have tie to broker have 2-way tie with each other as well.");
  log.browse();
}

}  // namespace vt
