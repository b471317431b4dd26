#include "workbench/analysis/multivariate/tools/xfrequenciesform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TFrequenciesDlg::TFrequenciesDlg() : tform("TFrequenciesDlg", "Frequencies") {
  FilesGroup = add<tgroupbox>("FilesGroup", "Files");
  FilesGroup->setflow(tflow::grid, 3);
  pInputFile =
      datasetrow(*FilesGroup, "Input dataset:", "pInputFile", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  pOutputFile =
      datasetrow(*FilesGroup, "Output dataset:", "pOutputFile", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  pMode = add<tradiogroup>("pMode", "Compute for ", std::vector<std::string>{"Rows", "Columns", "Whole Matrices"}, 2);
  pSortBy = add<tradiogroup>("pSortBy", "Sort values by", std::vector<std::string>{"Values", "Frequencies"}, 1);
  pDiagonal = add<tradiogroup>("pDiagonal", "Diagonal (if square)", std::vector<std::string>{"Include", "Exclude"}, 1);
  pMethod = add<tradiogroup>("pMethod", "Calculate", std::vector<std::string>{"Frequencies", "Proportions"}, 0);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = pInputFile;
  pInputFile->onchange = [this] { pInputFileChange(); };
  OKBtn->onclick = [this] {
    run();
    modalresult = mrok;
  };
  HelpBtn->onclick = [] { showhelpcontext(3095); };
}

void TFrequenciesDlg::pInputFileChange() { pOutputFile->settext(barename(pInputFile->text()) + "-freq"); }

void TFrequenciesDlg::run() {
  frequencysettings s;
  s.inputfn = pInputFile->text();
  s.outputfn = pOutputFile->text();
  s.mode = static_cast<frequencymode>(std::max(pMode->itemindex(), 0));
  s.byvalues = pSortBy->itemindex() == 0;
  s.excludediag = pDiagonal->itemindex() == 1;
  s.proportions = pMethod->itemindex() == 1;
  runfrequencies(s);
}

TFrequenciesDlg& frequenciesdlg() { return keptform<TFrequenciesDlg>(); }

TCountCombinationsDlg::TCountCombinationsDlg() : tform("TCountCombinationsDlg", "Count Combinations") {
  ParametersGroup = add<tgroupbox>("ParametersGroup", "Parameters");
  ParametersGroup->setflow(tflow::grid, 3);
  inputfn =
      datasetrow(*ParametersGroup, "Input dataset:", "inputfn", "SpeedButton2", SpeedButton2, browsekind::datasetin);
  outputfn =
      datasetrow(*ParametersGroup, "Output dataset:", "outputfn", "SpeedButton1", SpeedButton1, browsekind::datasetout);
  outputfn->settext("CombinationFrequencies");
  BitBtn1 = addokbutton(*this, "&OK", "BitBtn1");
  BitBtn2 = addcancelbutton(*this, "&Cancel");
  BitBtn3 = buttons().add<tbutton>("BitBtn3", "&Help");
  BitBtn4 = buttons().add<tbutton>("BitBtn4", "&OK");
  BitBtn4->setvisible(false);
  activecontrol = inputfn;
  inputfn->onchange = [this] { inputfnChange(); };
  BitBtn1->onclick = [this] {
    runcountcombinations(inputfn->text(), outputfn->text());
    modalresult = mrok;
  };
  BitBtn4->onclick = [this] {
    runsupremecourt(inputfn->text(), outputfn->text());
    modalresult = mrok;
  };
  BitBtn3->onclick = [] { showhelpcontext(3097); };
}

void TCountCombinationsDlg::inputfnChange() { outputfn->settext(barename(inputfn->text()) + "-combinationfreqs"); }

TCountCombinationsDlg& countcombinationsdlg() { return keptform<TCountCombinationsDlg>(); }

}  // namespace vt
