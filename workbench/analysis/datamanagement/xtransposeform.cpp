#include "workbench/analysis/datamanagement/xtransposeform.h"

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

TTransposeDlg::TTransposeDlg() : tform("TTransposeDlg", "Transpose") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn =
      datasetrow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin, "", boxwidth::natural);
  InputFn->sethint("Name of file to be transposed.");
  Output = datasetrow(*g, "Output dataset:", "Output", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                      boxwidth::natural);
  Output->sethint("Name of the file to contain transposed data.");
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TTransposeDlg::InputFnChange() {
  std::string t;
  showoutputfn(t, "-Transp", InputFn->text());
  Output->settext(t);
}

namespace {

bool asktranspose() {
  transposesettings& s = transposecommandsettings();
  TTransposeDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.InputFn->settext(t);
  d.InputFnChange();
  d.InputFn->onchange = [&d] { d.InputFnChange(); };
  if (!askmodal(d)) return false;
  s.inputfn = d.InputFn->text();
  s.outputfn = datafolderfn(d.Output->text());
  return true;
}

}  // namespace

void runtranspose() {
  repeatdialogrun([] { return asktranspose(); }, [] { return transposedataset(transposecommandsettings()); });
}

}  // namespace vt
