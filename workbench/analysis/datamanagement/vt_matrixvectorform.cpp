#include "workbench/analysis/datamanagement/vt_matrixvectorform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TMatrixToVector::TMatrixToVector() : tform("TMatrixToVector", "  Matrix to Vector") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = filerow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, "", boxwidth::natural);
  OutputFn = filerow(*g, "Output dataset:", "OutputFn", "OutputBtn", OutputBtn, "", boxwidth::natural);
  auto* o = add<tgroupbox>("OptionsGroup", "Options");
  ExcludeDiagonals = o->add<tcheckbox>("ExcludeDiagonals", "Exclude diagonal values", true);
  Values =
      o->add<tradiogroup>("Values", "", std::vector<std::string>{"Whole matrix", "Upperhalf only", "Lowerhalf only"});
  Values->setitemindex(0);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;
  wiredatasetboxes(*InputFn, *InputBtn, *OutputFn, *OutputBtn);
  InputFn->onchange = [this] { OutputFn->settext(stripext(InputFn->text()) + "-vec"); };
  OKBtn->onclick = [this] { run(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TMatrixToVector::run() {
  if (refuseblankname(*this, InputFn->text(), "input dataset")) return;
  if (refuseblankname(*this, OutputFn->text(), "output dataset")) return;
  matrixvectorsettings s;
  s.inputfn = InputFn->text();
  s.outputfn = datafolderfn(OutputFn->text());
  s.excludediagonal = ExcludeDiagonals->checked();
  s.values = std::max(Values->itemindex(), 0);
  runmatrixtovector(s);
}

TMatrixToVector& matrixtovectorform() { return keptform<TMatrixToVector>(); }

TInteractionTerm::TInteractionTerm() : tform("TInteractionTerm", "  Create InteractionTerm for regression") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  Input1fn = filerow(*g, "Input dataset 1", "Input1fn", "Input1Btn", Input1Btn, "", boxwidth::natural);
  Input2fn = datasetrow(*g, "Input dataset 2", "Input2fn", "Input2Btn", Input2Btn, browsekind::datasetin, "",
                        boxwidth::natural);
  Outputfn = filerow(*g, "(Output) Interaction matrix", "Outputfn", "OutputBtn", OutputBtn, "", boxwidth::natural);
  TransformationMethod = comborow(*g, "Transformation prior to multiplying", "TransformationMethod",
                                  tcombostyle::dropdownlist, {"None", "Mean-center", "Standardize"});
  TransformationMethod->setitemindex(1);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = Input1fn;
  wiredatasetboxes(*Input1fn, *Input1Btn, *Outputfn, *OutputBtn);
  Input1fn->onchange = [this] { proposeoutput(); };
  Input2fn->onchange = [this] { proposeoutput(); };
  OKBtn->onclick = [this] { run(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TInteractionTerm::proposeoutput() {
  Outputfn->settext(stripext(Input1fn->text()) + "X" + barename(Input2fn->text()));
}

void TInteractionTerm::run() {
  if (!headerexists(Input1fn->text()) || !headerexists(Input2fn->text())) {
    // OK doing nothing would leave the person guessing why the form stayed.
    showerror("Input dataset does not exist.");
    modalresult = mrnone;
    return;
  }
  if (refuseblankname(*this, Outputfn->text(), "output dataset")) return;
  interactionsettings s;
  s.input1 = Input1fn->text();
  s.input2 = Input2fn->text();
  s.outputfn = datafolderfn(Outputfn->text());
  s.method = std::max(TransformationMethod->itemindex(), 0);
  s.methodtext = TransformationMethod->text();
  runinteractionterm(s);
}

TInteractionTerm& interactiontermform() { return keptform<TInteractionTerm>(); }

}  // namespace vt
