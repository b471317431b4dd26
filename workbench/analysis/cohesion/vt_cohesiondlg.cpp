#include "workbench/analysis/cohesion/vt_cohesiondlg.h"

#include <algorithm>
#include <cmath>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utsmatds.h"
#include "kernels/cohesion/ucohesiongraph.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/graphs/utnodelistds.h"
#include "textio/utlogfile.h"
#include "workbench/analysis/cohesion/vt_cohesionlog.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/missingcells.h"

namespace vt {

using namespace vt::forms;

const char* const cohesionmeasurenames[11] = {"Avg Degree",    "Density",       "Components",   "Component Ratio",
                                              "Connectedness", "Fragmentation", "Avg Distance", "SD Distance",
                                              "Diameter",      "Breadth",       "Compactness"};

namespace {

enum cohesionmeasurerow {
  cmavgdegree,
  cmdensity,
  cmcomponents,
  cmratio,
  cmconnectedness,
  cmfragmentation,
  cmavgdistance,
  cmsddistance,
  cmdiameter,
  cmbreadth,
  cmcompactness
};

struct cohesiondistancepart {
  std::int64_t reached = 0, sum = 0, squares = 0;
  std::int32_t largest = 0;
  long double inverse = 0;
};

struct cohesionsearch {
  std::vector<std::int32_t> dist, queue;
};

}  // namespace

cohesionmeasures networkcohesion(const tnodelist& list) {
  cohesionmeasures r;
  double* v = r.value;
  const cohesiongraph g = cohesiongraphof(list);
  const std::int32_t n = g.n;
  const double pairs = static_cast<double>(n) * (n - 1);
  r.components = list.countcomponents();
  v[cmavgdegree] = list.getavgdegree();
  v[cmdensity] = n > 1 ? static_cast<double>(list.getavgdegree()) / (n - 1) : missingvalue;
  v[cmcomponents] = r.components;
  v[cmratio] = n > 1 ? static_cast<double>(r.components - 1) / (n - 1) : missingvalue;

  cohesiondistancepart all;
  eachsourceblock<cohesiondistancepart>(
      n, nodesourceblock,
      [n] {
        auto st = std::make_unique<cohesionsearch>();
        st->dist.assign(static_cast<std::size_t>(n) + 1, -1);
        st->queue.reserve(static_cast<std::size_t>(n));
        return st;
      },
      [](cohesiondistancepart& p) { p = cohesiondistancepart(); },
      [&g](cohesionsearch& st, cohesiondistancepart& p, std::int32_t s) {
        st.queue.assign(1, s);
        st.dist[static_cast<std::size_t>(s)] = 0;
        for (std::size_t head = 0; head < st.queue.size(); ++head) {
          const std::int32_t x = st.queue[head];
          const std::int32_t d = st.dist[static_cast<std::size_t>(x)] + 1;
          for (const std::int32_t* q = g.outbegin(x); q != g.outend(x); ++q)
            if (st.dist[static_cast<std::size_t>(*q)] < 0) {
              st.dist[static_cast<std::size_t>(*q)] = d;
              st.queue.push_back(*q);
              ++p.reached;
              p.sum += d;
              p.squares += static_cast<std::int64_t>(d) * d;
              p.largest = std::max(p.largest, d);
              p.inverse += 1.0L / d;
            }
        }
        for (const std::int32_t x : st.queue) st.dist[static_cast<std::size_t>(x)] = -1;
      },
      [&all](std::int32_t, std::int32_t, const cohesiondistancepart& p) {
        all.reached += p.reached;
        all.sum += p.sum;
        all.squares += p.squares;
        all.largest = std::max(all.largest, p.largest);
        all.inverse += p.inverse;
      });

  if (all.reached > 0) {
    const auto count = static_cast<long double>(all.reached);
    v[cmavgdistance] = static_cast<double>(all.sum / count);
    // N sum d^2 - (sum d)^2, exact in 128 bits.
    const __int128 spread = static_cast<__int128>(all.reached) * all.squares - static_cast<__int128>(all.sum) * all.sum;
    v[cmsddistance] = spread > 0 ? static_cast<double>(std::sqrt(static_cast<long double>(spread)) / count) : 0;
    v[cmdiameter] = all.largest;
  } else {
    v[cmavgdistance] = v[cmsddistance] = v[cmdiameter] = missingvalue;
  }
  if (n > 1) {
    v[cmcompactness] = static_cast<double>(all.inverse / static_cast<long double>(pairs));
    v[cmbreadth] = 1 - v[cmcompactness];
    v[cmconnectedness] = static_cast<double>(all.reached) / pairs;
    v[cmfragmentation] = 1 - v[cmconnectedness];
  } else {
    v[cmcompactness] = v[cmbreadth] = v[cmconnectedness] = v[cmfragmentation] = missingvalue;
  }
  return r;
}

bool runcohesion(const cohesionsettings& s) {
  tlogfile log = tlogfile::stdcreate("Network Cohesion");
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.putstr("Ignore direction of ties:", s.ignoredirection ? "YES" : "NO");
  log.lf(1);

  bool saved = false;
  tnodelistds graph;
  tsmatds result;
  [&] {
    if (!graph.loadhdr(s.inputfn)) return;
    if (!squareinput(s.inputfn, graph.nr, graph.nc)) return;
    if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
      log.put(missingnottiesline(missing));
      log.lf(1);
    }
    graph.mdvn.prefix = "Matrix: ";
    const std::int32_t nm = graph.nm;
    if (!result.allocsize(11, nm) || !result.alloclabels(0)) return;
    result.title = "Measures";
    for (std::int32_t i = 1; i <= 11; ++i) result.rdvn.setvalue(i, cohesionmeasurenames[i - 1]);
    std::int32_t lastcomponents = 0;
    for (std::int32_t m = 1; m <= nm; ++m) {
      if (!graph.loaddat()) return;  // a short or unreadable body: nothing is saved
      if (s.ignoredirection) graph.symmetrize("Union");
      const cohesionmeasures c = networkcohesion(graph);
      for (std::int32_t i = 1; i <= 11; ++i) result.fput(i, m, c.value[i - 1]);
      result.cdvn.setvalue(m, graph.getmatlabel(m));
      lastcomponents = c.components;
    }
    saved = result.save(s.outputfn);
    cohesionlogtable(log, result);
    if (lastcomponents > 1)
      log.put("WARNING: Network is disconnected. Distance-based measured are calculated within components.");
  }();
  graph.ds.closeall();
  log.browse("vantorlog");
  return saved;
}

}  // namespace vt
