#include "workbench/analysis/ego/vt_cssbrokerage.h"

#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"

namespace vt {

const char* const cssegoalteritems[4] = {"Outgoing from Ego only", "Incoming from Alter only", "Either in OR out",
                                         "Both in AND out"};
const char* const cssaltermethoditems[4] = {"True network", "Perceived network", "Present in either network",
                                            "Present in both networks"};
const char* const cssoutputitems[2] = {"Frequencies", "Proportions"};
const char* const cssalteralteritems[2] = {"Must be reciprocated to count", "Tie in just one direction counts"};

std::int64_t csscubelimit = std::int64_t{4} << 30;

namespace {

const char* const csscolumns[6] = {"TP", "Tp", "tP", "tp", "Size", "Pairs"};

// One network: the true one, or a level of the CSS.
struct cssview {
  const tsmat* obs = nullptr;
  const tsmat3* css = nullptr;
  std::int32_t level = 0;
  double at(std::int32_t i, std::int32_t j) const {
    return obs ? static_cast<double>(obs->fget(i, j)) : static_cast<double>(css->getvalue(level, i, j));
  }
};

bool cssegotie(const cssview& x, std::int32_t rule, std::int32_t ego, std::int32_t alter) {
  const bool out = iscelltie(x.at(ego, alter)), in = iscelltie(x.at(alter, ego));
  switch (rule) {
    case 0:
      return out;
    case 1:
      return in;
    case 2:
      return out || in;
    default:
      return out && in;
  }
}

bool csshole(const cssview& x, const cssbrokeragesettings& s, std::int32_t ego, std::int32_t p, std::int32_t q) {
  if (!cssegotie(x, s.egoalter, ego, p) || !cssegotie(x, s.egoalter, ego, q)) return false;
  const bool pq = iscelltie(x.at(p, q)), qp = iscelltie(x.at(q, p));  // any positive known cell is a tie
  return s.reciprocated ? !(pq && qp) : !pq && !qp;
}

}  // namespace

bool csscounts(const tsmat& obs, const tsmat3& css, const cssbrokeragesettings& s, tsmat& out, bool& stopped) {
  const std::int32_t n = css.nr;
  stopped = false;
  if (!out.allocsize(n, 6) || !out.alloclabels(0)) return false;
  if (obs.rdvn.hasval(0)) out.rdvn.copy(obs.rdvn);
  for (std::int32_t c = 1; c <= 6; ++c) out.cdvn.setvalue(c, csscolumns[c - 1]);
  cssview truth{&obs, nullptr, 0};
  std::vector<std::int32_t> alters;
  for (std::int32_t ego = 1; ego <= n; ++ego) {
    if (sys::progress().step(ego)) {
      stopped = true;
      return false;
    }
    const cssview seen{nullptr, &css, ego};
    alters.clear();
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == ego) continue;
      const bool t = cssegotie(truth, s.egoalter, ego, j), p = cssegotie(seen, s.egoalter, ego, j);
      const bool in = s.altermethod == 0 ? t : s.altermethod == 1 ? p : s.altermethod == 2 ? (t || p) : (t && p);
      if (in) alters.push_back(j);
    }
    const auto k = static_cast<double>(alters.size());
    if (alters.size() < 2) {
      for (std::int32_t c = 1; c <= 6; ++c) out.fput(ego, c, 1E38L);
      continue;
    }
    double cell[4] = {0, 0, 0, 0};
    for (std::size_t a = 1; a < alters.size(); ++a)
      for (std::size_t b = 0; b < a; ++b) {
        const bool t = csshole(truth, s, ego, alters[a], alters[b]);
        const bool p = csshole(seen, s, ego, alters[a], alters[b]);
        cell[t ? (p ? 0 : 1) : (p ? 2 : 3)] += 1;
      }
    const double pairs = k * (k - 1) / 2;
    for (std::int32_t c = 0; c < 4; ++c) out.fput(ego, c + 1, s.proportions ? cell[c] / pairs : cell[c]);
    out.fput(ego, 5, k);
    out.fput(ego, 6, pairs);
  }
  return true;
}

void runcssbrokerage(const cssbrokeragesettings& s) {
  logfile log("CSS Brokerage", logbanner);
  log.putfn("Input CSS:", s.cssfn);
  log.putfn("Input True Network:", s.truefn);
  log.putfn("Output dataset:", s.outputfn);
  log.putstr("Ego to Alter ties:", cssegoalteritems[s.egoalter]);
  log.putstr("Alter to Alter ties:", cssalteralteritems[s.reciprocated ? 0 : 1]);
  log.putstr("Alter inclusion:", cssaltermethoditems[s.altermethod]);
  log.putstr("Output quantity:", cssoutputitems[s.proportions ? 1 : 0]);
  log.lf(1);
  tsmatds obs;
  tsmat3ds css;
  if (!obs.load(s.truefn) || !css.loadhdr(s.cssfn)) {
    log.browse();
    return;
  }
  const long double bytes = static_cast<long double>(css.nr) * css.nc * css.nm * 4;
  if (bytes > static_cast<long double>(csscubelimit)) {
    log.writeline("ERROR: CSS dataset " + s.cssfn + " is too large to hold in memory (" + std::to_string(css.nr) +
                  " x " + std::to_string(css.nc) + " x " + std::to_string(css.nm) + " cells).");
    log.browse();
    return;
  }
  if (!css.load(s.cssfn)) {
    log.browse();
    return;
  }
  if (obs.nr != obs.nc) {
    log.writeline("True network matrix is not square.");
  } else if (css.nr != css.nc) {
    log.writeline("CSS network matrix is not square.");
  } else if (css.nm != css.nr) {
    log.writeline("Number of matrices in CSS dataset does not match number of nodes.");
  } else if (obs.nr != css.nr) {
    // Not to read past the smaller of the two.
    log.writeline("True network and CSS dataset do not have the same number of nodes.");
  } else {
    // A missing cell of either is no tie.
    for (const auto& [name, missing] :
         {std::pair{s.truefn, countmissingtiesin(s.truefn, 1)}, std::pair{s.cssfn, countmissingtiesin(s.cssfn)}})
      if (missing > 0) log.writeline(name + ": " + missingnottiesline(missing));
    tsmatds counts;
    bool made = false, stopped = false;
    {
      sys::progressscope bar("CSS brokerage", css.nr, css.nr);
      made = csscounts(obs, css, s, counts, stopped);
    }
    if (!made) {
      log.writeline(stopped ? stoppedlogline : "ERROR: Dataset " + s.outputfn + " could not be saved.");
    } else {
      counts.title = "CSS Brokerage scores";
      writematrix(log, counts, pagesize, 7, decimals, 1, "0", counts.title);
      log.writeline("TP = No. of holes found in both true and perceived networks");
      log.writeline("Tp = No. of holes in true network but not perceived network");
      log.writeline("tP = No. of holes in perceived network but not true network");
      log.writeline("tp = No. of pairs of alters that are not holes in either true or perceived network");
      log.writeline("Size = Number of alters in the combined ego network");
      log.writeline("Pairs = Number of pairs of alters in the combined ego network");
      if (!counts.save(s.outputfn)) log.writeline("ERROR: Dataset " + s.outputfn + " could not be saved.");
    }
  }
  log.browse();
}

}  // namespace vt
