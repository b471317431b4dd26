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
  InputFnLabel = files->add<tlabel>("InputFnLabel", "Input dataset:");
  InputFn = files->add<tedit>("InputFn");
  InputFnLabel->setfocuscontrol(InputFn);
  SpeedButton3 = files->add<tbutton>("SpeedButton3", "...");
  SpeedButton3->sethint("Browse files");
  DiagonalLabel = files->add<tlabel>("DiagonalLabel", "Include diagonals in calculations:");
  Diagonal = files->add<tcombobox>("Diagonal", tcombostyle::dropdown, std::vector<std::string>{"No", "Yes"});
  Diagonal->sethint("If No, self-loops are ignored.");
  DiagonalLabel->setfocuscontrol(Diagonal);
  files->add<tlabel>("Spacer1", "");
  OutputLabel = files->add<tlabel>("OutputLabel", "Output dataset:");
  Output = files->add<tedit>("Output");
  OutputLabel->setfocuscontrol(Output);
  SpeedButton1 = files->add<tbutton>("SpeedButton1", "...");
  SpeedButton1->sethint("Browse files");
  addokcancelhelp(*this);
  activecontrol = InputFn;
  wirebrowse(*InputFn, SpeedButton3, browsekind::datasetin);
  wirebrowse(*Output, SpeedButton1, browsekind::datasetout);
  HelpBtn->onclick = [] { showhelpcontext(0); };
  OKBtn->onclick = [this] {
    if (checknamegiven(*this, *InputFn, "input dataset")) checknamegiven(*this, *Output, "output dataset");
  };
  widennamebox(*InputFn);
  widennamebox(*Output);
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
