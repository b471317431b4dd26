#include "workbench/analysis/datamanagement/vt_dichotomizeform.h"

#include <memory>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmatds.h"
#include "foundation/utunivariate.h"
#include "textio/utlogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/analysis/datamanagement/vt_housekeeping.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

std::vector<std::string> dichotomizeitems(const char* const* items, int n) { return {items, items + n}; }

}  // namespace

// ---- the form ---------------------------------------------------------------

TDichotomize::TDichotomize() : tform("TDichotomize", "  Dichotomize") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  InputFnLabel = files->add<tlabel>("InputFnLabel", "Input dataset (X):");
  InputFn = files->add<tedit>("InputFn");
  InputFnLabel->setfocuscontrol(InputFn);
  InputBtn = files->add<tbutton>("InputBtn", "...");
  OutputFnLabel = files->add<tlabel>("OutputFnLabel", "Output dataset (Y):");
  OutputFn = files->add<tedit>("OutputFn");
  OutputFnLabel->setfocuscontrol(OutputFn);
  OutputBtn = files->add<tbutton>("OutputBtn", "...");
  auto* rule = add<tpanel>("RulePanel");
  rule->setflow(tflow::grid, 2);
  CutoffOperatorLabel = rule->add<tlabel>("CutoffOperatorLabel", "If  x(i,j) ");
  CutoffOperator =
      rule->add<tcombobox>("CutoffOperator", tcombostyle::dropdownlist, dichotomizeitems(dichotomizeoperators, 6));
  CutoffOperator->setitemindex(0);
  CutoffOperatorLabel->setfocuscontrol(CutoffOperator);
  CutoffValueLabel = rule->add<tlabel>("CutoffValueLabel", "value ");
  CutoffValue = rule->add<tedit>("CutoffValue", "0");
  CutoffValueLabel->setfocuscontrol(CutoffValue);
  ThenValueLabel = rule->add<tlabel>("ThenValueLabel", "then y(i,j) = ");
  ThenValue = rule->add<tedit>("ThenValue", "1");
  ThenValueLabel->setfocuscontrol(ThenValue);
  ElseValueLabel = rule->add<tlabel>("ElseValueLabel", "else y(i,j) = ");
  ElseValue = rule->add<tedit>("ElseValue", "0");
  ElseValueLabel->setfocuscontrol(ElseValue);
  yDiagonalsLabel = rule->add<tlabel>("yDiagonalsLabel", "Diagonals of output (Y) matrix:");
  yDiagonals = rule->add<tcombobox>("yDiagonals", tcombostyle::dropdownlist, dichotomizeitems(dichotomizediagonals, 5));
  yDiagonals->setitemindex(3);
  yDiagonalsLabel->setfocuscontrol(yDiagonals);
  addokcancelhelp(*this);
  activecontrol = InputFn;

  InputFn->onchange = [this] { setoutputfn(); };
  CutoffOperator->onchange = [this] { setoutputfn(); };
  CutoffValue->onchange = [this] { setoutputfn(); };
  wirebrowsebutton(*InputFn, *InputBtn, browsekind::datasetin);
  wirebrowsebutton(*OutputFn, *OutputBtn, browsekind::datasetout);
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
  setoutputfn();
}

void TDichotomize::setoutputfn() {
  OutputFn->settext(dichotomizeoutputname(InputFn->text(), CutoffOperator->itemindex(), CutoffValue->text()));
}

dichotomizesettings TDichotomize::settings() const {
  dichotomizesettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.op = CutoffOperator->itemindex();
  s.cutoff = CutoffValue->text();
  s.thenvalue = ThenValue->text();
  s.elsevalue = ElseValue->text();
  s.diagonals = yDiagonals->itemindex();
  return s;
}

void TDichotomize::OKBtnClick() {
  if (refuseblankname(*this, InputFn->text(), "input dataset")) return;
  if (!headerexists(InputFn->text())) {
    showerror("Input dataset does not exist.");
    modalresult = mrnone;
    return;
  }
  if (refuseblankname(*this, OutputFn->text(), "output dataset")) return;
  rundichotomize(settings());
}

TDichotomize& dichotomizeform() { return keptform<TDichotomize>(); }

}  // namespace vt
