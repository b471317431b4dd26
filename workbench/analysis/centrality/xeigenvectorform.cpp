#include "workbench/analysis/centrality/xeigenvectorform.h"

#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TEigenvectorDlg::TEigenvectorDlg() : tform("TEigenvectorDlg", "Bonacich Eigenvector Centrality") {
  auto* files = add<tpanel>("SettingsPanel");
  files->setflow(tflow::grid, 3);
  InputFnLabel = files->add<tlabel>("InputFnLabel", "Input dataset:");
  InputFn = files->add<tedit>("InputFn");
  InputFnLabel->setfocuscontrol(InputFn);
  SpeedButton2 = files->add<tbutton>("SpeedButton2", "...");
  OutputLabel = files->add<tlabel>("OutputLabel", "Output dataset:");
  Output = files->add<tedit>("Output");
  OutputLabel->setfocuscontrol(Output);
  SpeedButton1 = files->add<tbutton>("SpeedButton1", "...");
  pMethodLabel = files->add<tlabel>("pMethodLabel", "Method:");
  pMethod = files->add<tcombobox>("pMethod", tcombostyle::dropdownlist,
                                  std::vector<std::string>{"Slow & super accurate", "Fast - for large matrices"});
  pMethodLabel->setfocuscontrol(pMethod);
  files->add<tlabel>("Spacer1", "");
  FixSigns = add<tcheckbox>("FixSigns", "Force majority of scores to be positive", true);
  addokcancelhelp(*this);
  activecontrol = InputFn;

  wirebrowse(*InputFn, SpeedButton2, browsekind::datasetin);
  wirebrowse(*Output, SpeedButton1, browsekind::datasetout);
  HelpBtn->onclick = [] { showhelpcontext(0); };
  OKBtn->onclick = [this] {
    if (checknamegiven(*this, *InputFn, "input dataset")) checknamegiven(*this, *Output, "output dataset");
  };
  widennamebox(*InputFn);
  widennamebox(*Output);
}

void TEigenvectorDlg::InputFnChange() { Output->settext(barename(InputFn->text()) + "-eig"); }

bool geteigenvectorparams(std::string& name) {
  eigenvectorsettings& s = eigenvectoroptions();
  TEigenvectorDlg d;
  if (fullpathnames) {
    d.InputFn->settext(name);
    d.InputFn->setselstart(static_cast<int>(name.size()));
  } else {
    d.InputFn->settext(nameonly(name));
  }
  d.Output->settext(s.outputfn);
  d.pMethod->setitemindex(s.method == 1 ? 1 : 0);
  d.FixSigns->setchecked(s.fixsigns);
  d.InputFn->onchange = [&d] { d.InputFnChange(); };  // after filling: the stored output name shows
  if (d.showmodal() != mrok) return false;
  name = d.InputFn->text();
  s.outputfn = datafolderfn(d.Output->text());
  s.method = d.pMethod->itemindex() == 1 ? 1 : 0;
  s.fixsigns = d.FixSigns->checked();
  return true;
}

bool runeigenvectorcentrality(std::string& name) {
  return repeatdialogrun([&] { return geteigenvectorparams(name); },
                         [&] { return eigenvectorpass(name, eigenvectoroptions()); });
}

}  // namespace vt
