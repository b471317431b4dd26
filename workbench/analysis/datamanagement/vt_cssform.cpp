#include "workbench/analysis/datamanagement/vt_cssform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "coreforms/boxreaders.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TCss::TCss() : tform("TCss", "  Cognitive Social Structures (CSS)") {
  auto* files = add<tgroupbox>("FilesGroup", "Files");
  files->setflow(tflow::grid, 3);
  InputNetFn = datasetrow(*files, "Input Network Dataset:", "InputNetFn", "InputBtn", InputBtn, browsekind::datasetin);
  OutputFn = datasetrow(*files, "Output Strength Dataset:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout);
  Method = comborow(*files, "Method:", "Method", tcombostyle::dropdownlist,
                    std::vector<std::string>(cssmethodnames, cssmethodnames + 6));
  Method->setitemindex(cssrow);
  auto* global = add<tgroupbox>("GlobalGroup", "When globally aggregating ...");
  global->setflow(tflow::grid, 3);
  DichBox = global->add<tcheckbox>("DichBox", "Dichotomize at greater than ");
  CutoffValue = global->add<tedit>("CutoffValue", "50");
  CutoffValue->boxcaption = "Cutoff value (%):";
  global->add<tlabel>("PercentLabel", "%");
  MatchMethod = add<tradiogroup>(
      "MatchMethod", "Match CSS matrices to nodes by:",
      std::vector<std::string>{"Position (1st matrix = 1st node, etc)", "Name (matrix label matched to node label)"},
      1);
  auto* options = add<tgroupbox>("OptionsGroup", "Options");
  ComputeAccuracy = options->add<tcheckbox>("ComputeAccuracy", "Compute informant accuracy", true);
  DiagonalValid = options->add<tcheckbox>("DiagonalValid", "Diagonal valid");
  addokcancelhelp(*this);
  activecontrol = InputNetFn;
  InputNetFn->onchange = [this] { OutputFn->settext(stripext(InputNetFn->text()) + "-css"); };
  Method->onchange = [this] {
    if (Method->itemindex() != cssglobal) DichBox->setchecked(false);
  };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

csssettings TCss::settings() const {
  csssettings s;
  s.inputfn = InputNetFn->text();
  s.outputfn = OutputFn->text();
  s.method = std::max(Method->itemindex(), 0);
  s.dichotomize = DichBox->checked();
  s.cutoff = CutoffValue->text();
  s.byname = MatchMethod->itemindex() != 0;
  s.accuracy = ComputeAccuracy->checked();
  s.diagonalvalid = DiagonalValid->checked();
  return s;
}

void TCss::OKBtnClick() {
  if (!datasetexists(InputNetFn->text(), false)) {
    showerror("Check input filename");
    modalresult = mrnone;
    return;
  }
  // The cut-off is a percentage of the informants.
  if (!realboxok(*this, *CutoffValue, 0, 100)) return;
  run();
}

void TCss::run() {
  csssettings s = settings();
  runcss(s);
  // The run's answers come back: position matching may have given way to names.
  if (s.byname) MatchMethod->setitemindex(1);
  if (!s.dichotomize) DichBox->setchecked(false);
}

TCss& cssform() { return keptform<TCss>(); }

}  // namespace vt
