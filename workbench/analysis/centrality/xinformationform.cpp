#include "workbench/analysis/centrality/xinformationform.h"

#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TZeLenDlg::TZeLenDlg() : tform("TZeLenDlg", "Information") {
  auto* files = add<tpanel>("SettingsPanel");
  files->setflow(tflow::grid, 3);
  InputFn = datasetrow(*files, {"InputFnLabel", "Input dataset:", {}, &InputFnLabel}, "InputFn", "SpeedButton3",
                       SpeedButton3, browsekind::datasetin);
  Diagonal = comborow(*files, {"DiagonalLabel", "Include diagonals in calculations:", "Spacer1", &DiagonalLabel},
                      "Diagonal", tcombostyle::dropdown, {"No", "Yes"});
  Diagonal->sethint("If No, self-loops are ignored.");
  Output = datasetrow(*files, {"OutputLabel", "Output dataset:", {}, &OutputLabel}, "Output", "SpeedButton1",
                      SpeedButton1, browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
  OKBtn->onclick = [this] {
    if (checknamegiven(*this, *InputFn, "input dataset")) checknamegiven(*this, *Output, "output dataset");
  };
}

bool getinformationparams(std::string& name) {
  informationsettings& s = informationoptions();
  TZeLenDlg d;
  if (fullpathnames) {
    d.InputFn->settext(name);
    d.InputFn->setselstart(static_cast<int>(name.size()));
  } else {
    d.InputFn->settext(nameonly(name));
  }
  d.Diagonal->settext(yesno(s.diagonal));
  d.Output->settext(s.outputfn);
  if (d.showmodal() != mrok) return false;
  name = d.InputFn->text();
  strtobool(d.Diagonal->text(), s.diagonal, true, false);
  s.outputfn = datafolderfn(d.Output->text());
  return true;
}

void runinformationcentrality(std::string& name) {
  repeatdialogrun([&] { return getinformationparams(name); },
                  [&] { return informationpass(name, informationoptions()); });
}

}  // namespace vt
