/*
 * Gathers the input name, output name and operator for runvaluedcomponents. A change of the input
 * name fills in the output name, and OK runs the analysis only after both names pass their checks.
 * settings() is the one place where the controls are turned into the run's parameters.
 */
#include "workbench/analysis/subgroups/vt_valuedcomponentsform.h"

#include <string>
#include <vector>

#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TValuedComponents::TValuedComponents() : tform("TValuedComponents", " Valued Components") {
  Files = add<tgroupbox>("Files", "Files");
  Files->setflow(tflow::grid, 2);
  InputFn = labeledrow(*Files, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  OutputFn = labeledrow(*Files, "Output dataset containing components:", "OutputFn", "SpeedButton5", SpeedButton5,
                        browsekind::datasetout);
  // Every run cuts with "Greater than"; the other operators are shown but
  // cannot be chosen.
  Operation = add<tradiogroup>("Operation", "Operator",
                               std::vector<std::string>(std::begin(valuedoperators), std::end(valuedoperators)), 0);
  // The group stays at item 0, set as its initial choice, and settings() reads its index, so
  // enabling it is enough to let another operator reach the run.
  Operation->setenabled(false);
  Memo1 = add<tmemo>("Memo1");
  Memo1->setlines(
      {"For similarity data, use the greater-than operators;", "for dissimilarity data, use the less-than operators."});
  BitBtn1 = addokbutton(*this, "&OK", "BitBtn1");
  BitBtn2 = buttons().add<tbutton>("BitBtn2", "&Cancel", mrcancel);
  BitBtn2->setcancel(true);
  HelpBtn = buttons().add<tbutton>("HelpBtn", "&Help");
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
  BitBtn1->onclick = [this] { BitBtn1Click(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

// Runs on each change of the input box and replaces whatever the output box holds, so an output
// name of the user's own has to be typed after the input name.
void TValuedComponents::InputFnChange() { OutputFn->settext(suffixedname(InputFn->text(), "-vc")); }

valuedcomponentssettings TValuedComponents::settings() const {
  valuedcomponentssettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  // An index below 0, meaning no selection, is read as operator 0.
  s.operation = Operation->itemindex() < 0 ? 0 : Operation->itemindex();
  return s;
}

void TValuedComponents::BitBtn1Click() {
  // The checks run left to right and stop at the first failure, so the output name is looked at
  // only once the input has passed.
  if (!checkinputfn(*this, InputFn->text()) || !checknamegiven(*this, *OutputFn, "output dataset")) return;
  run();
}

TValuedComponents& valuedcomponentsform() { return keptform<TValuedComponents>(); }

}  // namespace vt
