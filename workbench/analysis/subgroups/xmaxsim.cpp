#include "workbench/analysis/subgroups/xmaxsim.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/cluster/uhiercluster.h"
#include "kernels/cluster/uhierclusterdataset.h"
#include "kernels/groups/uautomorphisms.h"
#include "kernels/paths/upathalgebra.h"
#include "textforms/plotclus.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/subgroups/xgroups.h"
#include "workbench/analysis/subgroups/xmaxsimform.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

maxsimsettings& maxsimoptions() {
  static maxsimsettings s;
  return s;
}

TMaxsimDlg::TMaxsimDlg() : tform("TMaxsimDlg", "Maxsim") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, browsekind::datasetin);
  Diagonal = comborow(*g, "Treat diagonal values as valid:", "Diagonal", tcombostyle::dropdown, {"No", "Yes"});
  OutputFn = datasetrow(*g, "Output dataset:", "OutputFn", "OutputFnBrowse", OutputFnBrowse, browsekind::datasetout);
  OutputFn->sethint("Enter filename to hold sorted matrix");
  PartitionFn =
      datasetrow(*g, "Output partition", "PartitionFn", "PartitionFnBrowse", PartitionFnBrowse, browsekind::datasetout);
  PartitionFn->sethint("Enter filename to hold sorted matrix");
  DiagramType = comborow(*g, "Diagram Type:", "DiagramType", tcombostyle::dropdown, {"Dendrogram", "Tree Diagram"});
  addokcancelhelp(*this);
  OKBtn->onclick = [this] {
    if (!checkdataset(InputFn->text())) modalresult = mrnone;
  };
  activecontrol = InputFn;
}

namespace {

bool askmaxsim(maxsimsettings& s) {
  TMaxsimDlg d;
  d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
  if (fullpathnames) d.InputFn->setselstart(static_cast<int>(s.inputfn.size()));
  d.Diagonal->settext(s.diagonal ? "YES" : "NO");
  d.OutputFn->settext(s.outputfn);
  d.PartitionFn->settext(s.partfn);
  d.DiagramType->settext(s.diagramtype);
  if (d.showmodal() != mrok) return false;
  s.inputfn = d.InputFn->text();
  bool diagonal = false;
  strtobool(d.Diagonal->text(), diagonal, true, false);
  s.diagonal = convstatus == 0 && diagonal;
  s.diagramtype = d.DiagramType->text();
  s.outputfn = datafolderfn(d.OutputFn->text());
  s.partfn = datafolderfn(d.PartitionFn->text());
  return true;
}

// Every admitted cell 0 or 1 (missing cells do not count).
bool maxsimbinary(const smatrix& x, bool diagok) {
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      if (i == j && !diagok) continue;
      const extended v = x.fget(i, j);
      if (v < missingthreshold && v != 0 && v != 1) return false;
    }
  return true;
}

}  // namespace

bool maxsimpass(const maxsimsettings& s) {
  logfile log("Automorphic Equivalence via Maxsim", logbanner);
  log.dataset(s.inputfn);
  log.lf(1);
  std::int32_t n = 0, nl = 0;
  if (checksquareheader(s.inputfn, n, nl) != 0 || !clusterablesize(s.inputfn, n)) return false;
  smatrix x;
  if (x.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  // The pair sums of every relation, r > s in row order; one relation at a
  // time is in memory.
  std::vector<float> sums;
  std::vector<float> m(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  bool noted = false;
  // Missing cells are said once: of a binary relation no ties, of a valued
  // one left out of their nodes' profiles (the diagonal's when admitted).
  std::int64_t missing = 0;
  for (std::int32_t k = 1; k <= nl; ++k) {
    if (x.loaddata(datafilename(s.inputfn)) != 0) {
      x.closeinfile();
      return false;
    }
    const bool binary = maxsimbinary(x, s.diagonal);
    missing += binary || !s.diagonal ? countmissingties(x) : countmissingcells(x);
    if (binary) {
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) {
          const extended v = x.fget(i, j);
          if (v < 1e-7 || v >= missingthreshold) x.fput(i, j, n);
        }
      if (minplusclosure(x) != 0) {
        x.closeinfile();
        return false;
      }
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) x.fput(i, j, i == j ? 0 : (n - 1) / x.fget(i, j));
      if (!noted) log.writeline("NOTE: Binary adjacency matrix converted to reciprocals of geodesic distances.");
      noted = true;
    }
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        m[static_cast<std::size_t>(i - 1) * n + (j - 1)] = static_cast<float>(x.fget(i, j));
    maxsimaddpairs(m, n, s.diagonal, sums);
  }
  x.closeinfile();
  if (missing > 0) log.writeline(missingnottiesline(missing));

  tsavegroup outputs;
  smatrix d;
  if (d.allocsize(n, n) != 0) return false;
  if (x.rdvn.hasval()) d.rdvn.copy(x.rdvn);
  if (x.cdvn.hasval()) d.cdvn.copy(x.cdvn);
  std::size_t at = 0;
  for (std::int32_t r = 2; r <= n; ++r)
    for (std::int32_t c = 1; c < r; ++c, ++at) {
      const extended v = std::sqrt(static_cast<extended>(sums[at]));
      d.fput(r, c, v);
      d.fput(c, r, v);
    }
  d.title = "Distances Among Actors";
  if (d.save(s.outputfn) != 0) return false;
  d.display(log, pagesize, -1, 2);
  if (hierclusterdataset(
          d, clusterdiagramprinter(log.f, "Hierarchical Clustering of (Non-)Equivalence Matrix", 'X', pagesize), false,
          weightedaverage, s.partfn) != 0)
    return false;
  if (!outputs.commit()) return false;
  log.outfile("Output actor-by-actor equivalence matrix saved as dataset ", s.outputfn);
  log.outfile("Output partition-by-actor indicator matrix saved as dataset ", s.partfn);
  const bool drawn = dendrogramfits(log, n);
  log.browse();
  if (drawn) drawdendrogramafterlog(s.partfn, diagramkind(s.diagramtype));
  return true;
}

void runmaxsim(std::string& name) {
  maxsimsettings& s = maxsimoptions();
  if (!name.empty()) s.inputfn = name;
  repeatdialogrun(
      [&] {
        if (!askmaxsim(s)) return false;
        name = s.inputfn;
        return true;
      },
      [&] { return maxsimpass(s); });
}

}  // namespace vt
