#include "workbench/analysis/multivariate/tools/xprofitform.h"

#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TProfitDlg::TProfitDlg() : tform("TProfitDlg", "PROFIT -- Property Fitting") {
  InputGroup = add<tgroupbox>("InputGroup", "Input Files");
  InputGroup->setflow(tflow::grid, 3);
  inputfn =
      datasetrow(*InputGroup, "Input Coordinates:", "inputfn", "SpeedButton2", SpeedButton2, browsekind::datasetin);
  attribfn =
      datasetrow(*InputGroup, "Input Attributes:", "attribfn", "SpeedButton3", SpeedButton3, browsekind::datasetin);
  ParametersGroup = add<tgroupbox>("ParametersGroup", "Parameters");
  ParametersGroup->setflow(tflow::grid, 3);
  permutations = plainrow(*ParametersGroup, "Number of permutations for significance test:", "permutations");
  permutations->settext("10000");
  OutputGroup = add<tgroupbox>("OutputGroup", "Output Files");
  OutputGroup->setflow(tflow::grid, 3);
  outputfn =
      datasetrow(*OutputGroup, "Output Coordinates:", "outputfn", "SpeedButton4", SpeedButton4, browsekind::datasetout);
  outputfn->settext("-profit");
  StatsFn =
      datasetrow(*OutputGroup, "Output Statistics:", "StatsFn", "SpeedButton5", SpeedButton5, browsekind::datasetout);
  StatsFn->settext("ProfitStats");
  BitBtn1 = addokbutton(*this, "&OK", "BitBtn1");
  BitBtn2 = addcancelbutton(*this, "&Cancel");
  BitBtn3 = buttons().add<tbutton>("BitBtn3", "&Help");
  activecontrol = inputfn;
  inputfn->onchange = [this] { inputfnChange(); };
  BitBtn1->onclick = [this] {
    if (!wholeboxok(*this, *permutations, 0, INT32_MAX)) return;
    runmain();
    modalresult = mrok;
  };
  BitBtn3->onclick = [] { showhelpcontext(2910); };
}

void TProfitDlg::inputfnChange() { outputfn->settext(stripext(inputfn->text()) + "-profit"); }

void TProfitDlg::runmain() {
  profitsettings s;
  s.inputfn = inputfn->text();
  s.attribfn = attribfn->text();
  s.permutations = permutations->text();
  s.outputfn = outputfn->text();
  s.statsfn = StatsFn->text();
  runprofit(s);
}

TProfitDlg& profitdlg() { return keptform<TProfitDlg>(); }

}  // namespace vt
