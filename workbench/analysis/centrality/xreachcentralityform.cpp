#include "workbench/analysis/centrality/xreachcentralityform.h"

#include <string>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "platform/system/messages.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

TReachCentralityDlg::TReachCentralityDlg() : tform("TReachCentralityDlg", "Reach Centrality") {
  auto* grid = add<tpanel>("FilesPanel");
  grid->setflow(tflow::grid, 3);
  InputFn = datasetrow(*grid, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, browsekind::datasetin);
  Outputfn = datasetrow(*grid, "Output node-by-dist mat:", "Outputfn", "OutputfnBrowse", OutputfnBrowse,
                        browsekind::datasetout);
  pefn = datasetrow(*grid, "Output reach centrality:", "pefn", "pefnBrowse", pefnBrowse, browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  OKBtn->onclick = [this] {
    if (!dsexists(InputFn->text())) {
      showerror("File does not exist.");
      modalresult = mrnone;
    }
  };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

namespace {

bool getreachcentralityparams(reachcentralitysettings& s) {
  TReachCentralityDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, "no filename given");
  d.InputFn->settext(t);
  showoutputfn(t, s.nbdfn, "");
  d.Outputfn->settext(t);
  showoutputfn(t, s.reachfn, "");
  d.pefn->settext(t);
  if (!askmodal(d)) return false;
  s.inputfn = d.InputFn->text();
  s.nbdfn = datafolderfn(d.Outputfn->text());
  s.reachfn = datafolderfn(d.pefn->text());
  return true;
}

}  // namespace

void runreachcentrality() {
  if (!getreachcentralityparams(reachcentralityoptions())) return;
  reachcentralityrun(reachcentralityoptions());
}

}  // namespace vt
