/*
 * Runs two analyses of a project-by-actor matrix, each writing a log and saving one dataset. The
 * binary run selects one project's members at a time inside the loaded network, copies that part
 * into a node list and stores four measures in the project's row. The dates run needs no network:
 * it sorts each project's actors by time stamp and adds links between neighbours in that order to
 * one matrix shared by all projects. In both, a stop request ends the run before anything is
 * saved.
 */
#include "workbench/analysis/centrality/vt_projectnetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/datasets/utimatds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utivec.h"
#include "kernels/centrality/ufragmentation.h"
#include "kernels/graphs/utnodelist.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/utlogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

// The position of an item is the value of projectnetworksettings::type, so the order must not
// change.
const char* const projectdatatypes[2] = {"Binary", "Date-Time stamps"};

namespace {

// Listed in the column order in which runprojectbinary stores its values; a new measure also needs
// a wider matrix and a longer label loop there.
const char* const projectmeasures[4] = {"Fragmentation", "DistWtdFrag", "Density", "DegCentralization"};

}  // namespace

std::string projectoutputname(const std::string& projectfn, const std::string& cutoff) {
  return suffixedname(projectfn, "gt" + cutoff + "-pna");
}

void projectdensitycentralization(const tnodelist& g, double& density, double& centralization) {
  const std::int32_t n = g.nr;
  density = centralization = 0;
  // Leaves both results at 0 and keeps the divisions by n and n - 1 below from dividing by zero.
  if (n <= 1) return;
  double sum = 0, most = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    sum += g.getnumalters(i);
    most = std::max(most, static_cast<double>(g.getnumalters(i)));
  }
  // For four nodes with out-degrees 3, 1, 1 and 1 the sum is 6, and 6 / 4 / 3 gives a density of
  // 0.5.
  density = sum / n / (n - 1);
  // With two nodes the divisor below is 4 - 6 + 2 = 0, so the value is reported as missing
  // instead.
  if (n == 2) {
    centralization = static_cast<double>(missingvalue);
    return;
  }
  double spread = 0;
  for (std::int32_t i = 1; i <= n; ++i) spread += most - g.getnumalters(i);
  // In the same four-node case the spread is 0 + 2 + 2 + 2 = 6 and the divisor 16 - 12 + 2 = 6,
  // giving 1. The cast makes the product a double, so a large n cannot overflow 32 bits.
  centralization = spread / (static_cast<double>(n) * n - 3.0 * n + 2);
}

bool runprojectbinary(const projectnetworksettings& s) {
  tlogfile log = tlogfile::stdcreate("Project Network Analysis");
  tsmatds net;
  if (!net.load(s.inputfn)) {
    showerror("Unable to load " + s.inputfn);
    return false;
  }
  timatds proj;
  if (!proj.load(s.projectfn)) {
    showerror("Unable to load " + s.projectfn);
    return false;
  }
  const double cutoff = strtoreal(s.cutoff);
  const std::int32_t nproj = proj.nr, nact = proj.nc;
  // One actor index is used for project columns and for network rows and columns alike, so all
  // three sizes must agree.
  if (net.nr != nact || net.nc != nact) {
    showerror("Columns of project dataset must match nodes of the network dataset.");
    return false;
  }
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) log.put(missingnottiesline(missing));
  tsmatds meas;
  if (!meas.allocsize(nproj, 4) || !meas.alloclabels(0)) return false;
  meas.rdvn.copy(proj.rdvn);
  for (std::int32_t j = 1; j <= 4; ++j) meas.cdvn.setvalue(j, projectmeasures[j - 1]);
  meas.title = "Project Network Measures";
  // Steps by about one percent of the projects: 250 give a step of 2, while 40 would give 0 and
  // are raised to 1.
  sys::progressscope bar("Project network analysis", nproj, std::max<std::int64_t>(nproj / 100, 1));
  // One extra element, because actors are numbered from 1 and element 0 stays unused.
  std::vector<std::int32_t> flags(static_cast<std::size_t>(nact) + 1, 0);
  tnodelist adj;
  for (std::int32_t k = 1; k <= nproj; ++k) {
    if (bar.monitor().step(k)) {
      log.put(stoppedlogline);
      log.browse("vantorlog");
      return false;
    }
    // Members: cells of exactly 1. An empty selection selects every actor.
    for (std::int32_t j = 1; j <= nact; ++j) flags[static_cast<std::size_t>(j)] = proj.iget(k, j);
    // Rows and columns get the same flags, so the selected part stays square with the same actors
    // on both sides.
    indicatortolist(net.rdsl, flags, nact);
    indicatortolist(net.cdsl, flags, nact);
    const std::int32_t n = net.rdsl.n;
    if (!adj.CopyFromTmatDsl(net, static_cast<float>(cutoff), false)) return false;
    const fragmentationvalues f = networkfragmentation(adj);
    meas.fput(k, 1, f.frag);
    meas.fput(k, 2, f.dwfrag);
    double density = 0, centralization = 0;
    if (n > 1) projectdensitycentralization(adj, density, centralization);
    meas.fput(k, 3, density);
    meas.fput(k, 4, centralization);
    // Clears both selections so that the next project does not start from this one's.
    net.rdsl.n = net.cdsl.n = 0;
  }
  const bool saved = meas.save(s.outputfn);
  if (!saved) log.put("ERROR: Dataset " + s.outputfn + " could not be saved.");
  writematrixstream(log, meas, {.pw = pagesize, .w = 8, .d = 1, .tit = meas.title, .wholeplain = true});
  log.browse("vantorlog");
  return saved;
}

bool runprojectdates(const projectnetworksettings& s) {
  tlogfile log = tlogfile::stdcreate("Project Network Analysis - Temporal Analysis");
  tsmatds fproj;
  if (!fproj.load(s.projectfn)) {
    showerror("Unable to load " + s.projectfn);
    return false;
  }
  const std::int32_t nproj = fproj.nr, nact = fproj.nc;
  tsmatds flow;
  if (!flow.allocsize(nact, nact) || !flow.alloclabels(0)) return false;
  // The counts below are built by adding 1 to what a cell holds, so the cells must start at zero.
  flow.zerofill(true);
  flow.rdvn.copy(fproj.cdvn);
  flow.cdvn.copy(fproj.cdvn);
  flow.title = "Flow network";
  sys::progressscope bar("Project network analysis", nproj, std::max<std::int64_t>(nproj / 100, 1));
  // Pairs of time stamp and actor number for the project in hand; emptied for each project, with
  // the storage reused.
  std::vector<std::pair<double, std::int32_t>> joined;
  std::int64_t unknown = 0;
  for (std::int32_t k = 1; k <= nproj; ++k) {
    if (bar.monitor().step(k)) {
      log.put(stoppedlogline);
      log.browse("vantorlog");
      return false;
    }
    joined.clear();
    // Missing is tested before the sign, so a missing stamp never reaches the comparison. A stamp
    // of 0 or less counts as not having joined.
    for (std::int32_t a = 1; a <= nact; ++a)
      if (ismissing(fproj.fget(k, a))) ++unknown;  // no place in the order: left out, said below
      else if (fproj.fget(k, a) > 0) joined.emplace_back(static_cast<double>(fproj.fget(k, a)), a);
    // Latest first: each actor points to the one who joined just before it.
    std::stable_sort(joined.begin(), joined.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    // Stamps 5, 3 and 9 for actors 1, 2 and 3 sort to 3, 1, 2, which adds one to cells (3,1) and
    // (1,2). Equal stamps keep column order. Writing p + 1 < size avoids the unsigned wrap that
    // size - 1 would cause on an empty list.
    for (std::size_t p = 0; p + 1 < joined.size(); ++p) {
      const std::int32_t from = joined[p].second, to = joined[p + 1].second;
      flow.fput(from, to, flow.fget(from, to) + 1);
    }
    // An actor occurs once per project and so never links to itself above; the diagonal therefore
    // counts the projects each actor joined with a known stamp.
    for (const auto& [time, a] : joined) flow.fput(a, a, flow.fget(a, a) + 1);
  }
  if (unknown > 0)
    log.put(std::to_string(unknown) + (unknown == 1 ? " missing time stamp was" : " missing time stamps were") +
            " left out: those actors are in no chain of their project.");
  // The result is named after the project dataset, not after s.outputfn.
  const std::string name = suffixedpath(s.projectfn, "-flow");
  const bool saved = flow.save(name);
  if (!saved) log.put("ERROR: Dataset " + name + " could not be saved.");
  writematrixstream(log, flow, {.pw = pagesize, .w = 0, .d = 1, .tit = flow.title, .wholeplain = true});
  log.browse("vantorlog");
  return saved;
}

}  // namespace vt
