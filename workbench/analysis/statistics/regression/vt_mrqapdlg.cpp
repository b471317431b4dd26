/*
 * Builds the dialog of the matrix multiple regression and keeps its fields in step while it is
 * open. Its handlers derive the output names from the dependent, collect independents from a
 * multiple file choice, and hold the dialog open on OK until a dependent and at least one
 * independent are named. The caller fills the fields before showing it and reads them afterwards.
 */
#include "workbench/analysis/statistics/regression/vt_mrqapdlg.h"

#include <string>
#include <vector>

#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

Tmrqapdlg::Tmrqapdlg() : tform("Tmrqapdlg", "MRQAP - Matrix Multiple Regression") {
  auto* top = add<tgroupbox>("Inputs", "");
  top->setflow(tflow::grid, 2);
  inputdep = labeledrow(*top, "Dependent variable:", "inputdep", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  top->add<tlabel>("InputIndLabel", "Independent Variables:");
  top->add<tlabel>("Spacer1", "");
  InputInd = top->add<tmemo>("InputInd");
  InputInd->setwordwrap(false);
  SpeedButton2 = top->add<tbutton>("SpeedButton2", "...");
  inputindedit = top->add<tedit>("inputindedit");
  inputindedit->setvisible(false);
  top->add<tlabel>("Spacer2", "");

  OptionsGroup = add<tgroupbox>("OptionsGroup", "Options:");
  noperms = OptionsGroup->add<tlabelededit>("noperms", "No. of random permutations:", "5000");
  randomseed = OptionsGroup->add<tlabelededit>("randomseed", "Random Number Seed:", "32767");
  pMethod = add<tradiogroup>("pMethod", "Statistics to Track:", std::vector<std::string>{"Betas", "T-Statistics"}, 1);

  auto* out = add<tgroupbox>("Outputs", "");
  out->setflow(tflow::grid, 2);
  PartitionFn =
      labeledrow(*out, "Optional partition -- permutations will be performed only within classes:", "PartitionFn",
                 "SpeedButton4", SpeedButton4, browsekind::datasetin);
  dlg_efn =
      labeledrow(*out, "(Output) Predicted Values:", "dlg_efn", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  ModelFitFn = labeledrow(*out, "(Output) Model fit statistics:", "ModelFitFn", "SpeedButton5", SpeedButton5,
                          browsekind::datasetout);
  CoefficientsFn =
      labeledrow(*out, "(Output) Coefficients", "CoefficientsFn", "SpeedButton6", SpeedButton6, browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = inputdep;

  // OKBtn and HelpBtn are not set before addokcancelhelp, so the handlers come after it.
  inputdep->onchange = [this] { inputdepChange(); };
  SpeedButton2->onclick = [this] { SpeedButton2Click(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(3105); };
}

// Replaces all three output names, even ones typed by hand: a dependent d gives d-mrfit, d-mrcoef
// and d-mrpred.
void Tmrqapdlg::inputdepChange() {
  const std::string d = stripext(inputdep->text());
  ModelFitFn->settext(d + "-mrfit");
  CoefficientsFn->settext(d + "-mrcoef");
  dlg_efn->settext(d + "-mrpred");
}

void Tmrqapdlg::OKBtnClick() {
  std::vector<std::string> kept;
  for (const std::string& l : InputInd->lines())
    if (l.find_first_not_of(" \t\r") != std::string::npos) kept.push_back(l);
  // The cleaned list goes back into the memo because the caller reads the names from there.
  InputInd->setlines(kept);
  if (kept.empty() || inputdep->text().find_first_not_of(" \t") == std::string::npos) modalresult = mrnone;
}

void Tmrqapdlg::SpeedButton2Click() {
  topendialog& d = *stddialogs().OpenDatasetDlg;
  // The open dialog is shared, so multiple selection is switched on for this call only, and the
  // old options return even when nothing is chosen.
  const unsigned oldoptions = d.options;
  d.options |= ofallowmultiselect;
  const bool chosen = d.execute();
  d.options = oldoptions;
  if (!chosen) return;
  inputindedit->settext(d.filename);
  // Adds to the names already listed, without looking for repeats.
  for (const std::string& f : d.files) InputInd->addline(stripext(f));
}

}  // namespace vt
