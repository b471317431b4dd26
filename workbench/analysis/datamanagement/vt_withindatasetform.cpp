/*
 * Holds the two within-dataset forms, which collect answers, turn them into a settings struct and
 * start the matching run. The aggregation form also reads the input's header, because the number
 * of matrices decides both the break-out list shown and whether runwda2 or runwda3 is called. Both
 * forms refuse a blank input name and derive the output name from the input each time that
 * changes. List positions are passed on as codes, so the lists here and the switches in the
 * calculations have to keep the same order.
 */
#include "workbench/analysis/datamanagement/vt_withindatasetform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "coreforms/boxreaders.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

Twithindatasetaggregations::Twithindatasetaggregations()
    : tform("Twithindatasetaggregations", "Within-Dataset Aggregations & Summaries") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = filerow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, "", boxwidth::natural);
  WhichDim = comborow(*g, "Break-out results by ", "WhichDim", tcombostyle::dropdownlist, withinbreakouts2way);
  pOperation = comborow(*g, "Arithmetic operation:", "pOperation", tcombostyle::dropdownlist, withinoperations);
  Diagonal = comborow(*g, "(For sqr mats) Diagonal valid?:", "Diagonal", tcombostyle::dropdownlist, {"No", "Yes"});
  Output = filerow(*g, "Output Dataset:", "Output", "OutputBtn", OutputBtn, "", boxwidth::natural);
  addokcancelhelp(*this, "OK", "Cancel");
  pOperation->setitemindex(0);
  Diagonal->setitemindex(0);
  // The form starts with the two-way list, in line with the initial value of twoway, so the
  // two-way choice is the one to show.
  WhichDim->setitemindex(choice2way);
  activecontrol = InputFn;
  wiredatasetboxes(*InputFn, *InputBtn, *Output, *OutputBtn);
  // Every change of the input replaces the output name, including one typed by hand: an input of
  // net gives net-wda. The break-out list is then brought up to date.
  InputFn->onchange = [this] {
    Output->settext(stripext(InputFn->text()) + "-wda");
    checkinput();
  };
  InputFn->onexit = [this] { checkinput(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void Twithindatasetaggregations::checkinput() {
  // A name without a header, such as one still being typed, leaves the list and twoway as they
  // are.
  if (!headerexists(InputFn->text())) return;
  tsmatds h;
  if (!h.loadhdr(InputFn->text())) return;
  const bool two = h.nm <= 1;
  const std::vector<std::string>& list = two ? withinbreakouts2way : withinbreakouts3way;
  // The lists have 3 and 7 entries, so the count is enough to tell which is shown. When it is
  // already the right one, the user's selection isn't touched.
  if (WhichDim->count() != static_cast<int>(list.size())) {
    // The selection is saved before setitems replaces the list, and under the old twoway, which is
    // updated only at the end. Choosing cols (2) and then naming a dataset of several matrices
    // stores 2 in choice2way and shows choice3way; going back to a single matrix brings the 2
    // back.
    if (WhichDim->itemindex() >= 0) (twoway ? choice2way : choice3way) = WhichDim->itemindex();
    WhichDim->setitems(list);
    WhichDim->setitemindex(two ? choice2way : choice3way);
  }
  twoway = two;
}

void Twithindatasetaggregations::OKBtnClick() {
  if (refuseblankname(*this, InputFn->text(), "input dataset")) return;
  // Brings the list and twoway in line with the input as it now stands, before the index is read
  // as a break-out code.
  checkinput();
  if (WhichDim->itemindex() < 0) {
    // Clearing the modal result keeps the form open until a break-out is chosen.
    modalresult = mrnone;
    return;
  }
  (twoway ? choice2way : choice3way) = WhichDim->itemindex();
  aggregationsettings s;
  s.inputfn = InputFn->text();
  s.outputfn = datafolderfn(Output->text());
  s.breakout = WhichDim->itemindex();
  s.breakouttext = WhichDim->text();
  // An operation box without a selection reports a negative index, which becomes 0, Sum.
  s.operation = std::max(pOperation->itemindex(), 0);
  s.diagonal = Diagonal->itemindex() == 1;
  if (twoway) runwda2(s);
  else runwda3(s);
}

Twithindatasetaggregations& withinaggregationsform() { return keptform<Twithindatasetaggregations>(); }

Twithindatasettransformations::Twithindatasettransformations()
    : tform("Twithindatasettransformations", "Within Dataset Cellwise Transformations") {
  auto* g = add<tgroupbox>("FilesGroup", "Files");
  g->setflow(tflow::grid, 3);
  InputFn = filerow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, "", boxwidth::natural);
  Output = filerow(*g, "Output Dataset:", "Output", "OutputBtn", OutputBtn, "", boxwidth::natural);
  add<tlabel>("TransformationsLabel", "Transformations:");
  // Filled straight from cellwiseitems, so list row k is function k in the chain.
  CheckListBox1 = add<tlistbox>("CheckListBox1", cellwiseitems);
  CheckListBox1->setmultiselect(true);
  RadioGroup1 = add<tradiogroup>("RadioGroup1",
                                 "For square matrices:", std::vector<std::string>{"Diagonal valid", "Ignore diagonal"});
  // Starts on Ignore diagonal, the same as the default in cellwisesettings.
  RadioGroup1->setitemindex(1);
  auto* c = add<tgroupbox>("ConstantsGroup", "");
  c->setflow(tflow::grid, 2);
  constant1 = plainrow(*c, {"constant1Label", "Constant 1 (Multiply):", rowend::none}, "constant1");
  constant2 = plainrow(*c, {"constant2Label", "Constant 2 (Add):", rowend::none}, "constant2");
  Constant3 = plainrow(*c, {"Constant3Label", "Constant 3 (Power):", rowend::none}, "Constant3");
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;
  wiredatasetboxes(*InputFn, *InputBtn, *Output, *OutputBtn);
  InputFn->onchange = [this] { Output->settext(stripext(InputFn->text()) + "-wdt"); };
  // Each activation puts the constants back to values that change nothing: times 1, plus 0, to the
  // power 1.
  onactivate = [this] {
    constant1->settext("1.0");
    constant2->settext("0.0");
    Constant3->settext("1.0");
  };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void Twithindatasettransformations::OKBtnClick() {
  if (refuseblankname(*this, InputFn->text(), "input dataset")) return;
  // Every box must hold a number, whether or not its function is checked, because runcellwise
  // parses all three.
  for (tedit* box : {constant1, constant2, Constant3})
    if (!realboxok(*this, *box)) return;
  cellwisesettings s;
  s.inputfn = InputFn->text();
  // Passed on as typed, since runcellwise applies datafolderfn itself; the aggregation form does
  // that before its run.
  s.outputfn = Output->text();
  // checked is created with 11 entries, so a longer cellwiseitems would need a longer default
  // there to keep this write in bounds.
  for (std::size_t k = 0; k < cellwiseitems.size(); ++k) s.checked[k] = CheckListBox1->selected(static_cast<int>(k));
  s.diagonal = RadioGroup1->itemindex() == 0;
  s.constant1 = constant1->text();
  s.constant2 = constant2->text();
  s.constant3 = Constant3->text();
  runcellwise(s);
}

Twithindatasettransformations& withintransformationsform() { return keptform<Twithindatasettransformations>(); }

}  // namespace vt
