#include "workbench/analysis/subgroups/xrege.h"
#include "workbench/analysis/subgroups/xregeform.h"

#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/cluster/uhiercluster.h"
#include "kernels/cluster/uhierclusterdataset.h"
#include "kernels/groups/uregularequiv.h"
#include "kernels/paths/upathalgebra.h"
#include "platform/system/progress.h"
#include "textforms/plotclus.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/subgroups/xgroups.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

regesettings& regeoptions() {
  static regesettings s;
  return s;
}

TContinuousDlg::TContinuousDlg() : tform("TContinuousDlg", "Rege (Continuous)") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, browsekind::datasetin);
  MaxIteration = plainrow(*g, "Maximum number of iterations:", "MaxIteration");
  Convert = comborow(*g, "Convert data to geodesic distances:", "Convert", tcombostyle::dropdown, {"Yes", "No"});
  OutputSim = datasetrow(*g, "(Output) Similarity matrix:", "OutputSim", "OutputSimBrowse", OutputSimBrowse,
                         browsekind::datasetout);
  OutputPar = datasetrow(*g, "(Output) Partition matrix:", "OutputPar", "OutputParBrowse", OutputParBrowse,
                         browsekind::datasetout);
  DiagramType = comborow(*g, "Diagram Type:", "DiagramType", tcombostyle::dropdown, {"Dendrogram", "Tree Diagram"});
  addokcancelhelp(*this);
  OKBtn->onclick = [this] {
    if (!checkdataset(InputFn->text())) modalresult = mrnone;
  };
  activecontrol = InputFn;
}

namespace {

// True after OK, false after Cancel. A text that does not convert shows
// the converter's message and the dialog comes back with what was typed.
bool askrege(regesettings& s) {
  TContinuousDlg d;
  d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
  if (fullpathnames) d.InputFn->setselstart(static_cast<int>(s.inputfn.size()));
  d.MaxIteration->settext(intstr(s.iterations));
  d.Convert->settext(s.convert ? "YES" : "NO");
  d.OutputSim->settext(s.simfn);
  d.OutputPar->settext(s.partfn);
  d.DiagramType->settext(s.diagramtype);
  for (;;) {
    if (d.showmodal() != mrok) return false;
    bool convert = false;
    strtobool(d.Convert->text(), convert, true, false);
    if (convstatus != 0) continue;
    std::int32_t iterations = 0;
    if (strtoint(*d.MaxIteration, iterations, true, 0, 0, INT32_MAX) != 0) continue;
    s.convert = convert;
    s.iterations = iterations;
    s.simfn = datafolderfn(d.OutputSim->text());
    s.inputfn = d.InputFn->text();
    s.partfn = datafolderfn(d.OutputPar->text());
    s.diagramtype = d.DiagramType->text();
    return true;
  }
}

}  // namespace

bool readregerelations(const std::string& name, std::int32_t nl, bool convert, smatrix& x,
                       std::vector<std::vector<float>>& relations, std::int64_t& missing) {
  missing = 0;
  if (x.loadhdr(headerfilename(name)) != 0) return false;
  const std::int32_t n = x.nr;
  for (std::int32_t k = 1; k <= nl; ++k) {
    if (x.loaddata(datafilename(name)) != 0) {
      x.closeinfile();
      showerror("ERROR reading datafile.");
      return false;
    }
    // A missing cell is no tie strength.
    missing += recodemissingcells(x);
    if (convert) {
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) x.fput(i, j, x.fget(i, j) > 0 ? 1 : 0);
      std::int32_t empty = 0;
      if (sgeodistances(x, empty) != 0) {
        x.closeinfile();
        return false;
      }
    }
    std::vector<float> r(static_cast<std::size_t>(n) * n);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        r[static_cast<std::size_t>(i - 1) * n + (j - 1)] = static_cast<float>(x.fget(i, j));
    relations.push_back(std::move(r));
  }
  x.closeinfile();
  return true;
}

bool regepass(const regesettings& s) {
  logfile log("Regular Equivalence via White/Reitz Rege Algorithm", logbanner);
  log.dataset(s.inputfn);
  log.lf(1);
  std::int32_t n = 0, nl = 0;
  if (checksquareheader(s.inputfn, n, nl) != 0 || !clusterablesize(s.inputfn, n)) return false;
  tsavegroup outputs;

  smatrix x;
  std::vector<std::vector<float>> relations;
  std::vector<float> m;
  std::int64_t missing = 0;
  {
    sys::progressscope waiting("Calculating ...", 0);
    if (!readregerelations(s.inputfn, nl, s.convert, x, relations, missing)) return false;
    if (regesimilarities(relations, n, s.iterations, m) != 0) {
      showerror("This routine assumes the data contain no negative values.");
      return false;
    }
  }
  relations.clear();
  if (missing > 0) writemissingrecoded(log, "REGE", barename(s.inputfn), missing);

  smatrix sim;
  if (sim.allocsize(n, n) != 0) return false;
  if (x.rdvn.hasval()) sim.rdvn.copy(x.rdvn);
  if (x.cdvn.hasval()) sim.cdvn.copy(x.cdvn);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) sim.fput(i, j, m[static_cast<std::size_t>(i - 1) * n + (j - 1)]);
  sim.title = "REGE Similarity (" + intstr(s.iterations) + " iterations)";
  if (sim.save(s.simfn) != 0) return false;

  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) sim.fput(i, j, static_cast<float>(sim.fget(i, j)) * 100.0f);
  sim.title = "REGE similarities (" + intstr(s.iterations) + " iterations)";
  sim.display(log, pagesize, -1, 0);
  log.lf(1);
  const bool clustered =
      hierclusterdataset(sim,
                         clusterdiagramprinter(log.f, "Hierarchical Clustering of Equivalence Matrix", 'X', pagesize),
                         true, weightedaverage, s.partfn) == 0;
  if (!outputs.commit()) return false;
  if (clustered) log.outfile("Partition-by-actor matrix saved as dataset ", s.partfn);
  log.writeline("Equivalence matrix saved as dataset " + barename(s.simfn) + ".");
  const bool drawn = clustered && dendrogramfits(log, n);
  log.browse();
  if (drawn) drawdendrogramafterlog(s.partfn, diagramkind(s.diagramtype));
  return true;
}

void runrege(std::string& name) {
  regesettings& s = regeoptions();
  if (!name.empty()) s.inputfn = name;
  repeatdialogrun(
      [&] {
        if (!askrege(s)) return false;
        name = s.inputfn;
        return true;
      },
      [&] { return regepass(s); });
}

}  // namespace vt
