#include "workbench/analysis/cohesion/xtracepaths.h"

#include <cmath>
#include <utility>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/utadjlistds.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

// Blanks and tabs around the answer do not count.
std::string tracepathstrim(const std::string& t) { return trimset(t, " \t"); }

namespace {

bool tracepathsauto(const std::string& t) { return asciilower(tracepathstrim(t)) == "auto"; }

}  // namespace

bool tracepaths(std::vector<std::vector<std::int32_t>>& paths, const tadjlist& g, std::int32_t source, std::int32_t k,
                std::int32_t target, std::size_t limit, bool& capped) {
  paths.clear();
  capped = false;
  const std::int32_t n = g.nr;
  if (source < 1 || source > n) return true;
  if (k <= 0) k = n;
  std::vector<std::int32_t> walk{source};
  std::vector<std::int32_t> next{1};  // per depth, the next alter to try
  std::int64_t steps = 0;
  if (source == target) {
    paths.push_back(walk);
    return true;
  }
  while (!walk.empty()) {
    if ((++steps & 0xFFF) == 0 && sys::progress().checkstop()) return false;
    const std::int32_t v = walk.back();
    const std::int32_t* r = g.rowdata(v);
    const std::int32_t depth = static_cast<std::int32_t>(walk.size()) - 1;
    std::int32_t& at = next.back();
    if (depth >= k || at > r[0]) {
      walk.pop_back();
      next.pop_back();
      continue;
    }
    const std::int32_t w = r[at++];
    if (w == target) {
      if (paths.size() == limit) {
        capped = true;
        return true;
      }
      paths.push_back(walk);
      paths.back().push_back(w);
      continue;
    }
    walk.push_back(w);
    next.push_back(1);
  }
  return true;
}

bool tracepathsrun(const tracepathssettings& s) {
  logfile log("Trace Paths", "");
  log.putstr("Input Network:", s.inputfn);
  const bool automatic = tracepathsauto(s.cutoff);
  if (s.pathtype == 0) {
    log.writeline(automatic ? std::string("Type of paths: Strongest paths") : "Type of paths: Strength >= " + s.cutoff);
    log.lf(1);
    sys::messagebox(sys::msgkind::information, "Not yet implemented");
    log.browse();
    return false;
  }
  log.writeline(automatic ? std::string("Type of paths: Shortest paths") : "Type of paths: Length <= " + s.cutoff);
  log.lf(1);
  tadjlistds net;
  if (!net.load(s.inputfn) || !squareinput(s.inputfn, net.nr, net.nc)) return false;
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  const std::int32_t n = net.nr;
  std::int32_t k = 0;
  if (automatic) {
    k = s.source >= 1 && s.source <= n && s.target >= 1 && s.target <= n ? geodesicdistance(net, s.source, s.target)
                                                                         : -1;
  } else {
    extended v = 0;
    if (strtoextended(tracepathstrim(s.cutoff), v, false, 0) == 0 && std::fabs(v) < 2E9)
      k = static_cast<std::int32_t>(std::lround(v));
  }
  log.writeline("Distance cutoff: " + std::to_string(k));
  log.lf(1);
  std::vector<std::vector<std::int32_t>> paths;
  bool capped = false;
  if (k >= 0 || !automatic) {
    sys::progressscope waiting("Tracing paths ...", 100, 10);
    if (!tracepaths(paths, net, s.source, k, s.target, tracepathslimit, capped)) {
      log.writeline("Stopped by the user.");
      log.browse();
      return false;
    }
  }
  auto label = [&](std::int32_t i) {
    const std::string l = net.getrowlabel(i);
    return l.empty() ? std::to_string(i) : l;
  };
  log.writeline(std::to_string(paths.size()) + " paths found.");
  if (capped) log.writeline("Only the first " + std::to_string(tracepathslimit) + " paths are listed.");
  log.lf(1);
  if (paths.empty()) {
    log.writeline("No paths found.");
  } else {
    log.writeline("Selected Paths from " + label(s.source) + " to " + label(s.target));
    for (std::size_t p = 0; p < paths.size(); ++p) {
      std::string line = "  " + std::to_string(p + 1) + ": " + label(paths[p][0]);
      for (std::size_t i = 1; i < paths[p].size(); ++i) line += " -> " + label(paths[p][i]);
      log.writeline(line);
    }
  }
  log.browse();
  return true;
}

}  // namespace vt
