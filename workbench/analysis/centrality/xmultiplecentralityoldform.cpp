#include "workbench/analysis/centrality/xmultiplecentralityoldform.h"

#include <string>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

Tcentralitydlg::Tcentralitydlg() : tform("Tcentralitydlg", "Centrality") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  InputFn = datasetrow(*files, {"InputFnLabel", "Input dataset:", {}, &InputFnLabel}, "InputFn", "SpeedButton1",
                       SpeedButton1, browsekind::datasetin);
  Output = datasetrow(*files, {"OutputLabel", "Output dataset:", {}, &OutputLabel}, "Output", "SpeedButton3",
                      SpeedButton3, browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = InputFn;

  HelpBtn->onclick = [] { showhelpcontext(0); };
  OKBtn->onclick = [this] {
    if (checknamegiven(*this, *InputFn, "input dataset")) checknamegiven(*this, *Output, "output dataset");
  };
}

bool getmultiplecentralityoldparams(multiplecentralityoldsettings& s) {
  Tcentralitydlg d;
  if (fullpathnames) {
    d.InputFn->settext(s.inputfn);
    d.InputFn->setselstart(static_cast<int>(s.inputfn.size()));
  } else {
    d.InputFn->settext(nameonly(s.inputfn));
  }
  d.Output->settext(s.outputfn);
  if (d.showmodal() != mrok) return false;
  s.outputfn = datafolderfn(d.Output->text());
  s.inputfn = d.InputFn->text();
  return true;
}

void runmultiplecentralityold() {
  if (getmultiplecentralityoldparams(multiplecentralityoldoptions()))
    multiplecentralityoldrun(multiplecentralityoldoptions());
}

}  // namespace vt
