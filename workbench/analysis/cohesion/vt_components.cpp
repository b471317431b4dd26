#include "workbench/analysis/cohesion/vt_components.h"

#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utimatds.h"
#include "kernels/cohesion/ucohesiongraph.h"
#include "kernels/stats/utfreq.h"
#include "kernels/graphs/utnodelistds.h"
#include "platform/system/messages.h"
#include "textio/ufreqtable.h"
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

namespace {

// The sizes of components 1..k in order of their numbers, as the frequency
// table of the component numbers read as text would hold them.
void componentsizes(const std::vector<std::int32_t>& comp, std::int32_t n, std::int32_t k, tfreq& fq) {
  fq.clearall();
  if (k < 1 || !fq.alloc(k)) return;
  for (std::int32_t c = 1; c <= k; ++c) fq.dvn.setvalue(c, std::to_string(c));
  for (std::int32_t v = 1; v <= n; ++v) ++fq.f[comp[static_cast<std::size_t>(v)]];
  fq.writen(k);
  fq.f.n = k;
  fq.tot = n;
}

}  // namespace

bool runcomponents(const componentssettings& s) {
  tlogfile log = tlogfile::stdcreate("Components");
  log.putfn("Input network dataset:", s.inputfn);
  log.putfn("Output component partition:", s.partfn);
  log.lf(1);

  bool saved = false;
  tnodelistds graph;
  timatds part;
  [&] {
    if (!graph.loadhdr(s.inputfn) || !squareinput(s.inputfn, graph.nr, graph.nc)) return;
    if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
      log.put(missingnottiesline(missing));
      log.lf(1);
    }
    const std::int32_t n = std::min(graph.nr, graph.nc), nm = graph.nm;
    if (!part.allocsize(n, nm) || !part.alloclabels(0)) return;
    for (std::int32_t m = 1; m <= nm; ++m) {
      if (!graph.loaddat()) return;  // a short or unreadable body: nothing is saved
      const std::string label = cohesionhaslabel(graph.mdvn, m) ? graph.getmatlabel(m) : std::to_string(m);
      log.put(std::string(80, '-'));
      log.put("Matrix " + label);
      log.put(std::string(80, '-'));
      log.lf(1);
      std::int32_t k = 0;
      const cohesiongraph g = cohesiongraphof(graph);
      const std::vector<std::int32_t> comp = s.strong ? strongcomponents(g, k) : weakcomponents(g, k);
      for (std::int32_t v = 1; v <= n; ++v) part.iput(v, m, comp[static_cast<std::size_t>(v)]);
      tfreq fq;
      componentsizes(comp, n, k, fq);
      log.writethrough([&fq](tstreamwriter& out) {
        writefrequencytable(out, fq.dvn, fq.f, fq.tot, "Component Sizes", "Component", "Size", "Proportion", 12);
      });
      log.lf(1);
      part.cdvn.setvalue(m, "c" + label);
    }
    for (std::int32_t v = 1; v <= n; ++v) part.rdvn.setvalue(v, graph.getrowlabel(v));
    saved = part.save(s.partfn);
    cohesionlogtable(log, part);
  }();
  graph.ds.closeall();
  log.browse("vantorlog");
  return saved;
}

}  // namespace vt
