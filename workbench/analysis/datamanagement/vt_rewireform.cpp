#include "workbench/analysis/datamanagement/vt_rewireform.h"

#include <exception>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TRewireDlg::TRewireDlg() : tform("TRewireDlg", "Rewire Network to Optimize Measures") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  inputfn = filerow(*g, "Input Dataset:", "inputfn", "inputbtn", inputbtn, "Browse files");
  outputfn = filerow(*g, "Output dataset:", "outputfn", "outputbtn", outputbtn, "Browse files");
  outputfn->settext("Rewired-");
  pMaxChanges = plainrow(*g, "Number of changes to make:", "pMaxChanges");
  pMaxChanges->settext("unlimited");
  pObjective = add<tradiogroup>("pObjective", "What do you want to do?",
                                std::vector<std::string>(rewireobjectives, rewireobjectives + 8), 0);
  pObjective->setcolumns(2);
  pWhichCC = add<tradiogroup>("pWhichCC", "Clustering Coef:", std::vector<std::string>{"Weighted", "Unweighted"}, 0);
  StatusLabel = add<tlabel>("StatusLabel", "");
  Progress = add<tprogressbar>("Progress", 100);
  addokcancelhelp(*this);
  activecontrol = inputfn;
  auto propose = [this] { outputfn->settext(rewireoutputname(inputfn->text(), pObjective->itemindex() + 1)); };
  inputfn->onchange = propose;
  pObjective->onclick = propose;
  wiredatasetboxes(*inputfn, *inputbtn, *outputfn, *outputbtn);
  OKBtn->onclick = [this] { runrewire(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

rewiresettings TRewireDlg::settings() const {
  rewiresettings s;
  s.inputfn = inputfn->text();
  s.outputfn = outputfn->text();
  s.maxchanges = pMaxChanges->text();
  s.objective = pObjective->itemindex() < 0 ? 1 : pObjective->itemindex() + 1;
  s.weighted = pWhichCC->itemindex() != 1;
  return s;
}

void TRewireDlg::runrewire() {
  // "unlimited" (or a blank) is no limit; other text that is no whole number is refused.
  if (ucase(trimblanks(pMaxChanges->text())) != "UNLIMITED" && !wholeboxok(*this, *pMaxChanges, 0, INT32_MAX, true))
    return;
  // Without the input's header the form stays open, and says why.
  if (!dsexists(inputfn->text())) {
    showerror("ERROR: Rewire: the input dataset \"" + inputfn->text() + "\" does not exist.");
    modalresult = mrnone;
    return;
  }
  // A network that is not square is refused with its box; the form stays.
  std::int32_t n = 0, levels = 0;
  if (checksquareheader(inputfn->text(), n, levels) == 9) {
    modalresult = mrnone;
    return;
  }
  StatusLabel->setcaption("");
  {
    formrun running(*this, Progress, CancelBtn);
    try {
      vt::runrewire(settings());
    } catch (const forms::escript&) {
      throw;
    } catch (const std::exception& e) {
      sys::reportfailure(e);
    }
    if (running.stoprequested()) StatusLabel->setcaption("Breaking -- please wait.");
  }
  modalresult = mrok;
}

TRewireDlg& rewireform() { return keptform<TRewireDlg>(); }

}  // namespace vt
