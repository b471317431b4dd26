#include "workbench/analysis/centrality/xflowbetweennessform.h"

#include <string>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TFlowBetweenDlg::TFlowBetweenDlg() : tform("TFlowBetweenDlg", "Flow Betweenness") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  InputFn = datasetrow(*files, {"InputFnLabel", "Input dataset:", {}, &InputFnLabel}, "InputFn", "SpeedButton1",
                       SpeedButton1, browsekind::datasetin);
  Output = datasetrow(*files, {"OutputLabel", "Output dataset:", {}, &OutputLabel}, "Output", "SpeedButton3",
                      SpeedButton3, browsekind::datasetout);
  Output->settext("Output");
  addokcancelhelp(*this);
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
  OKBtn->onclick = [this] {
    if (checknamegiven(*this, *InputFn, "input dataset")) checknamegiven(*this, *Output, "output dataset");
  };
}

bool getflowbetweennessparams(std::string& name) {
  flowbetweennesssettings& s = flowbetweennessoptions();
  TFlowBetweenDlg d;
  std::string t;
  showdefaultfn(t, name, "Output");
  d.InputFn->settext(t);
  showfnedit(t, s.outputfn);
  d.Output->settext(t);
  if (d.showmodal() != mrok) return false;
  name = d.InputFn->text();
  s.outputfn = datafolderfn(d.Output->text());
  return true;
}

void runflowbetweenness(std::string& name) {
  repeatdialogrun([&] { return getflowbetweennessparams(name); },
                  [&] { return flowbetweennesspass(name, flowbetweennessoptions()); });
}

}  // namespace vt
