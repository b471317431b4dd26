#include "workbench/analysis/multivariate/clustering/xhierarchicalform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/datasets/utdsformat.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utimatds.h"
#include "core/datasets/utsmatds.h"
#include "core/datasets/utvtdataset.h"
#include "core/firstgen/uvector.h"
#include "kernels/cluster/uhiercluster.h"
#include "platform/system/files.h"
#include "textforms/plotclus.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"
#include "kernels/cluster/clusteradequacy.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

namespace {

const char* const hiermethodtexts[] = {
    "SINGLE_LINK (minimum distance)", "COMPLETE_LINK (maximum distance)", "WTD_AVERAGE (average between all pairs)",
    "SIMPLE_AVERAGE (avg treating clusters as individuals)", "Newman community detection algorithm"};

}  // namespace

// ---- the dialog ----------------------------------------------------------------

THierarchicalDlg::THierarchicalDlg() : tform("THierarchicalDlg", " Johnson's Hierarchical Clustering") {
  DataGroup = add<tgroupbox>("DataGroup", "Data");
  DataGroup->setflow(tflow::grid, 3);
  InputFn =
      datasetrow(*DataGroup, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin, "");
  Output = datasetrow(*DataGroup, "Output Partition Matrix:", "Output", "SpeedButton3", SpeedButton3,
                      browsekind::datasetout, "");
  OutputUlt = datasetrow(*DataGroup, "Output Ultrametric Matrix (if desired):", "OutputUlt", "SpeedButton2",
                         SpeedButton2, browsekind::datasetout, "");
  Similarities = comborow(*DataGroup, "Similarities or Dissimilarities:", "Similarities", tcombostyle::dropdownlist,
                          {"Similarities", "Dissimilarities"});

  ParametersGroup = add<tgroupbox>("ParametersGroup", "Parameters");
  ParametersGroup->setflow(tflow::grid, 2);
  auto combo = [this](const char* caption, const char* name, std::vector<std::string> items) {
    return comborow(*ParametersGroup, {"", caption, rowend::none}, name, tcombostyle::dropdownlist, std::move(items));
  };
  WhichMethod =
      combo("Method:", "WhichMethod", std::vector<std::string>(std::begin(hiermethodtexts), std::end(hiermethodtexts)));
  DiagramType = combo("Graphical dendrogram:", "DiagramType", {"None", "Dendrogram", "Tree Diagram"});
  pSuppress = plainrow(*ParametersGroup, {"", "Maximum label length:", rowend::none}, "pSuppress");
  ComputeUlt = combo("Compute ultrametric proximity matrix:", "ComputeUlt", {"No", "Yes"});
  ptextdiagramtype = combo("Textual dendrogram:", "ptextdiagramtype", {"None", "Landscape", "Portrait"});
  addokcancelhelp(*this);
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
  ComputeUlt->onchange = [this] { ComputeUltChange(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void THierarchicalDlg::InputFnChange() {
  const std::string name = InputFn->text();
  std::int32_t nr = 0, nc = 0, nm = 0;
  if (!trimset(name, " \t").empty() && sys::fileexists(headerfilename(name)) && readdssize(name, nr, nc, nm) &&
      nr > hierdiagramlimit)
    DiagramType->setitemindex(0);
}

void THierarchicalDlg::ComputeUltChange() {
  OutputUlt->settext(ComputeUlt->itemindex() == 1 ? "Ultrametric.##h" : "None");
}

smallint askhierarchical(hierarchicalsettings& s) {
  THierarchicalDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.partitionfn);
  d.InputFn->settext(t);
  d.WhichMethod->setitemindex(std::clamp<std::int32_t>(s.method, 1, 5) - 1);
  d.Similarities->setitemindex(std::clamp(s.datatype, 0, 1));
  d.DiagramType->setitemindex(std::clamp(s.graphical, 0, 2));
  d.ptextdiagramtype->setitemindex(std::clamp(s.textual, 0, 2));
  d.ComputeUlt->setitemindex(s.computeult ? 1 : 0);
  d.Output->settext(s.partitionfn);
  d.OutputUlt->settext(s.computeult ? s.ultrafn : "None");
  d.pSuppress->settext(std::to_string(s.labellength));
  std::int32_t len = s.labellength;
  do
    if (d.showmodal() != mrok) return 1;
  while (strtoint(*d.pSuppress, len, true, len, 0, maxdslabel) != 0);
  s.method = static_cast<smallint>(std::clamp(d.WhichMethod->itemindex() + 1, 1, 5));
  s.methodtext = hiermethodtexts[s.method - 1];
  s.datatype = std::clamp(d.Similarities->itemindex(), 0, 1);
  bool ult = false;
  if (strtobool(d.ComputeUlt->text(), ult, true, false) != 0) return 1;
  s.computeult = ult;
  s.partitionfn = datafolderfn(d.Output->text());
  if (ult) s.ultrafn = datafolderfn(d.OutputUlt->text());
  s.inputfn = d.InputFn->text();
  s.graphical = std::clamp(d.DiagramType->itemindex(), 0, 2);
  s.textual = std::clamp(d.ptextdiagramtype->itemindex(), 0, 2);
  s.labellength = len;
  return 0;
}

void runhierarchicalclustering() {
  hierarchicalsettings& s = hierarchicaloptions();
  for (;;) {
    if (askhierarchical(s) != 0) return;
    bool refused = false;
    if (hierarchicalrun(s, &refused) || !refused) return;
  }
}

}  // namespace vt
