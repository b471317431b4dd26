#include "workbench/analysis/multivariate/tools/xprofitform.h"

#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TProfitDlg::TProfitDlg() : tform("TProfitDlg", "PROFIT -- Property Fitting") {
  GroupBox1 = add<tgroupbox>("GroupBox1", "Input Files");
  GroupBox1->setflow(tflow::grid, 3);
  inputfn =
      datasetrow(*GroupBox1, "Input Coordinates:", "inputfn", "SpeedButton2", SpeedButton2, browsekind::datasetin);
  attribfn =
      datasetrow(*GroupBox1, "Input Attributes:", "attribfn", "SpeedButton3", SpeedButton3, browsekind::datasetin);
  GroupBox2 = add<tgroupbox>("GroupBox2", "Parameters");
  GroupBox2->setflow(tflow::grid, 3);
  permutations = plainrow(*GroupBox2, "Number of permutations for significance test:", "permutations");
  permutations->settext("10000");
  GroupBox3 = add<tgroupbox>("GroupBox3", "Output Files");
  GroupBox3->setflow(tflow::grid, 3);
  outputfn =
      datasetrow(*GroupBox3, "Output Coordinates:", "outputfn", "SpeedButton4", SpeedButton4, browsekind::datasetout);
  outputfn->settext("-profit");
  StatsFn =
      datasetrow(*GroupBox3, "Output Statistics:", "StatsFn", "SpeedButton5", SpeedButton5, browsekind::datasetout);
  StatsFn->settext("ProfitStats");
  BitBtn1 = addokbutton(*this, "&OK", "BitBtn1");
  BitBtn2 = addcancelbutton(*this, "&Cancel");
  BitBtn3 = buttons().add<tbutton>("BitBtn3", "&Help");
  activecontrol = inputfn;
  inputfn->onchange = [this] { inputfnChange(); };
  BitBtn1->onclick = [this] {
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
