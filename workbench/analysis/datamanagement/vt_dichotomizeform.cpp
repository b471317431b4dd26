/*
 * Asks for a rule that recodes each cell of a matrix to one of two values, and starts the run. The
 * constructor builds the rows with their presets and wires the events; a change of input, operator
 * or cutoff goes through setoutputfn, which proposes a new output name. OK checks the boxes in
 * order, and only when all pass does settings() copy them into the structure given to
 * rundichotomize.
 */
#include "workbench/analysis/datamanagement/vt_dichotomizeform.h"

#include <memory>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmatds.h"
#include "coreforms/boxreaders.h"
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

// Copies the first n entries of a C array into a list for a combo box; n must not exceed the
// array's length.
std::vector<std::string> dichotomizeitems(const char* const* items, int n) { return {items, items + n}; }

}  // namespace

// ---- the form ---------------------------------------------------------------

TDichotomize::TDichotomize() : tform("TDichotomize", "  Dichotomize") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  InputFn = filerow(*files, {"InputFnLabel", "Input dataset (X):", {}, &InputFnLabel}, "InputFn", "InputBtn", InputBtn,
                    "", boxwidth::natural);
  OutputFn = filerow(*files, {"OutputFnLabel", "Output dataset (Y):", {}, &OutputFnLabel}, "OutputFn", "OutputBtn",
                     OutputBtn, "", boxwidth::natural);
  auto* rule = add<tpanel>("RulePanel");
  rule->setflow(tflow::grid, 2);
  CutoffOperator = comborow(*rule, {"CutoffOperatorLabel", "If  x(i,j) ", rowend::none, &CutoffOperatorLabel},
                            "CutoffOperator", tcombostyle::dropdownlist, dichotomizeitems(dichotomizeoperators, 6));
  CutoffOperator->setitemindex(0);
  // With these presets a cell that meets the rule becomes 1 and the others become 0.
  CutoffValue = plainrow(*rule, {"CutoffValueLabel", "value ", rowend::none, &CutoffValueLabel}, "CutoffValue", "0");
  ThenValue = plainrow(*rule, {"ThenValueLabel", "then y(i,j) = ", rowend::none, &ThenValueLabel}, "ThenValue", "1");
  ElseValue = plainrow(*rule, {"ElseValueLabel", "else y(i,j) = ", rowend::none, &ElseValueLabel}, "ElseValue", "0");
  // A refusal names the box as the log does.
  CutoffValue->boxcaption = "Cutoff value:";
  ThenValue->boxcaption = "\"Then\" value:";
  ElseValue->boxcaption = "\"Else\" value:";
  yDiagonals = comborow(*rule, {"yDiagonalsLabel", "Diagonals of output (Y) matrix:", rowend::none, &yDiagonalsLabel},
                        "yDiagonals", tcombostyle::dropdownlist, dichotomizeitems(dichotomizediagonals, 5));
  yDiagonals->setitemindex(3);
  // Has to come before the OKBtn and HelpBtn handlers are set below, since nothing else in this
  // constructor fills in those pointers.
  addokcancelhelp(*this);
  activecontrol = InputFn;

  // Each of these three changes replaces the output name, including one typed by hand, so the
  // output box is best filled in last.
  InputFn->onchange = [this] { setoutputfn(); };
  CutoffOperator->onchange = [this] { setoutputfn(); };
  CutoffValue->onchange = [this] { setoutputfn(); };
  wirebrowsebutton(*InputFn, *InputBtn, browsekind::datasetin);
  wirebrowsebutton(*OutputFn, *OutputBtn, browsekind::datasetout);
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
  // The presets were set before the handlers were attached, so the first output name has to be
  // made here.
  setoutputfn();
}

void TDichotomize::setoutputfn() {
  OutputFn->settext(dichotomizeoutputname(InputFn->text(), CutoffOperator->itemindex(), CutoffValue->text()));
}

// Numbers are passed on as the text typed. OKBtnClick has checked them by then, but another caller
// gets whatever the boxes hold.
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
    // This check resets the modal result itself so that the dialog stays open; the other checks
    // hand the form to their helper.
    modalresult = mrnone;
    return;
  }
  if (refuseblankname(*this, OutputFn->text(), "output dataset")) return;
  // The first box that fails ends the chain, so one refusal is shown at a time. The two result
  // values may also be missing, but the cutoff must be a number.
  if (!realboxok(*this, *CutoffValue) || !realormissingboxok(*this, *ThenValue) ||
      !realormissingboxok(*this, *ElseValue))
    return;
  rundichotomize(settings());
}

TDichotomize& dichotomizeform() { return keptform<TDichotomize>(); }

}  // namespace vt
