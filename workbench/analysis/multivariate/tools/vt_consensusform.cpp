#include "workbench/analysis/multivariate/tools/vt_consensusform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TConsensusDlg::TConsensusDlg() : tform("TConsensusDlg", "  Consensus Analysis") {
  GroupBox1 = add<tgroupbox>("GroupBox1", "Files:");
  GroupBox1->setflow(tflow::grid, 2);
  auto row = [this](const char* name, const char* caption, const char* button, tbutton*& b, const char* text) {
    auto* e = labeledfilerow(*GroupBox1, caption, name, button, b, text, boxwidth::natural);
    b->sethint("Browse files");
    return e;
  };
  pInputFn = row("pInputFn", "Input dataset:", "SpeedButton1", SpeedButton1, "");
  pCompetenceFn = row("pCompetenceFn", "Output competencies:", "SpeedButton2", SpeedButton2, "competence");
  pAgreementFn = row("pAgreementFn", "Output agreement matrix:", "SpeedButton3", SpeedButton3, "agreement");
  pAnswerKeyFn = row("pAnswerKeyFn", "Output answer key:", "SpeedButton4", SpeedButton4, "answerkey");
  pdiagnosticsfn = add<tedit>("pdiagnosticsfn");
  pdiagnosticsfn->settext("loadings_on_2nd_factor");
  pdiagnosticsfn->setvisible(false);
  pTypeOfData = add<tradiogroup>(
      "pTypeOfData", "Type of Data:",
      std::vector<std::string>{"Resp-by-resp similarity matrix", "Profiles: A row of data for each respondent",
                               "Proximities: Square symmetric matrix for each resp",
                               "Networks: Square non-symmetric mat for each resp",
                               "Matrices: A rectangular matrix for each respondent"},
      1);
  pModel = add<tradiogroup>(
      "pModel", "Analytic Model:",
      std::vector<std::string>{"Covariance model (True/False only)", "Multiple choice", "Interval (including ordinal)"},
      1);
  pPropTrue = add<tlabelededit>("pPropTrue", "Prop. TRUE:");
  pPropTrue->settext("0.5");
  pPropTrue->setvisible(false);
  pDetails = add<tcheckbox>("pDetails", "Details", true);
  BitBtn1 = addokbutton(*this, "&OK", "BitBtn1");
  CancelBtn = addcancelbutton(*this, "&Cancel");
  BitBtn3 = buttons().add<tbutton>("BitBtn3", "&Help");
  activecontrol = pInputFn;
  wirebrowsebutton(*pInputFn, *SpeedButton1, browsekind::datasetin);
  wirebrowsebutton(*pCompetenceFn, *SpeedButton2, browsekind::datasetout);
  wirebrowsebutton(*pAgreementFn, *SpeedButton3, browsekind::datasetout);
  wirebrowsebutton(*pAnswerKeyFn, *SpeedButton4, browsekind::datasetout);
  pModel->onclick = [this] { pModelClick(); };
  pTypeOfData->onclick = [this] { pModelClick(); };
  pDetails->onclick = [this] { pDetailsClick(); };
  BitBtn1->onclick = [this] {
    if (pModel->itemindex() == 0 && !realboxok(*this, *pPropTrue, 0, 1)) return;
    Run();
    modalresult = mrok;
  };
  BitBtn3->onclick = [] { showhelpcontext(2900); };
}

void TConsensusDlg::pModelClick() {
  const int model = pModel->itemindex();
  pPropTrue->setvisible(model == 0);
  pDetails->setenabled(model != 2);
  pDetails->setchecked(model != 2 && pTypeOfData->itemindex() == 1);
}

void TConsensusDlg::pDetailsClick() {
  if (pModel->itemindex() == 2 && pDetails->checked()) pDetails->setchecked(false);
}

void TConsensusDlg::Run() {
  consensussettings s;
  s.inputfn = pInputFn->text();
  s.competencefn = pCompetenceFn->text();
  s.agreementfn = pAgreementFn->text();
  s.answerkeyfn = pAnswerKeyFn->text();
  s.diagnosticsfn = pdiagnosticsfn->text();
  s.tod = std::max(pTypeOfData->itemindex(), 0);
  s.method = std::max(pModel->itemindex(), 0);
  s.typetext = pTypeOfData->items()[static_cast<std::size_t>(s.tod)];
  s.modeltext = pModel->items()[static_cast<std::size_t>(s.method)];
  s.proptrue = pPropTrue->text();
  s.details = pDetails->checked();
  consensusrun(s);
}

TConsensusDlg& consensusform() { return keptform<TConsensusDlg>(); }

}  // namespace vt
