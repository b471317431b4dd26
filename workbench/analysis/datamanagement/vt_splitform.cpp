#include "workbench/analysis/datamanagement/vt_splitform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

TSplitDialog::TSplitDialog() : tform("TSplitDialog", "Split") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin);
  InputFn->sethint("Enter name of dataset to be split-up.");
  Dims = comborow(*g, "Which dimension to split:", "Dims", tcombostyle::dropdown, {"Rows", "Cols", "Both", "Matrices"});
  DimPart = filerow(*g, "Dimension partition:", "DimPart", "DimPartBtn", DimPartBtn,
                    "Enter <dataset> ROW/COL <number> to identify categorical attribute vector.");
  DimPart->sethint("Enter <dataset> ROW/COL <number> to identify categorical attribute vector.");
  OutputFn = datasetrow(*g, "Output dataset:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout);
  OutputFn->sethint("Enter name of dataset to contain new dataset.");
  DimPartBtn->onclick = [this] { browsevectorreference(*DimPart, false, ""); };
  DimPart->ondblclick = [this] { browsevectorreference(*DimPart, false, ""); };
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

namespace {

bool asksplit(const std::string& name) {
  splitsettings& s = splitcommandsettings();
  TSplitDialog d;
  if (s.inputfn.empty() || smartdefaultnames) s.inputfn = name.empty() ? s.inputfn : name;
  std::string t;
  if (fullpathnames) t = s.inputfn;
  else showfnedit(t, s.inputfn);
  d.InputFn->settext(t);
  d.Dims->settext(std::vector<std::string>{"Rows", "Cols", "Both",
                                           "Matrices"}[static_cast<std::size_t>(std::clamp(s.dim, 1, 4) - 1)]);
  d.DimPart->settext(s.partition);
  d.OutputFn->settext(s.prefix);
  if (!askmodal(d)) return false;
  s.inputfn = d.InputFn->text();
  const std::int32_t dim = splitdimensionof(d.Dims->text());
  if (dim != 0) s.dim = dim;
  s.partition = d.DimPart->text();
  s.prefix = datafolderfn(d.OutputFn->text());
  return true;
}

}  // namespace

std::string runsplit(const std::string& name) {
  if (!asksplit(name)) return std::string();
  splitsettings& s = splitcommandsettings();
  splitdataset(s);
  return s.inputfn;
}

}  // namespace vt
