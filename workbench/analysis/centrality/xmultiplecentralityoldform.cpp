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
  InputFnLabel = files->add<tlabel>("InputFnLabel", "Input dataset:");
  InputFn = files->add<tedit>("InputFn");
  InputFnLabel->setfocuscontrol(InputFn);
  SpeedButton1 = files->add<tbutton>("SpeedButton1", "...");
  SpeedButton1->sethint("Browse files");
  OutputLabel = files->add<tlabel>("OutputLabel", "Output dataset:");
  Output = files->add<tedit>("Output");
  OutputLabel->setfocuscontrol(Output);
  SpeedButton3 = files->add<tbutton>("SpeedButton3", "...");
  SpeedButton3->sethint("Browse files");
  addokcancelhelp(*this);
  activecontrol = InputFn;

  wirebrowse(*InputFn, SpeedButton1, browsekind::datasetin);
  wirebrowse(*Output, SpeedButton3, browsekind::datasetout);
  HelpBtn->onclick = [] { showhelpcontext(0); };
  OKBtn->onclick = [this] {
    if (checknamegiven(*this, *InputFn, "input dataset")) checknamegiven(*this, *Output, "output dataset");
  };
  widennamebox(*InputFn);
  widennamebox(*Output);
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
