/*
 * Builds two analysis dialogs and turns what their controls hold into the settings structs that
 * runinducedcentrality and runtotalcentrality take. Each constructor lays out its rows, then wires
 * the handlers: a change of input name proposes the output names, and OK checks K before anything
 * runs. The run itself goes through runinducedform, which deals with failures and closes the form.
 * The two functions that hand out the forms get them from keptform.
 */
#include "workbench/analysis/centrality/vt_inducedcentralityform.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "core/names/ufilenames.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "platform/system/messages.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

// A failure inside the run gets the box naming the command, then the form closes.
void runinducedform(tform& form, tbutton* cancel, const std::function<void()>& run) {
  {
    // The inner block ends the life of this object before the modal result is set below.
    formrun running(form, nullptr, cancel);
    try {
      run();
    } catch (const forms::escript&) {
      // Caught ahead of the general handler so that it reaches the caller and not the failure box.
      // The modal result is then left unset, because the throw passes the last line by.
      throw;
    } catch (const std::exception& e) {
      sys::reportfailure(e);
    }
  }
  // Reached after a success and after a reported failure alike.
  form.modalresult = mrok;
}

// The parameter is really a pointer, so the 5 is not checked by the compiler: an array with fewer
// names would be read past its end.
std::vector<std::string> totalmeasurelist(const char* const names[5]) { return {names, names + 5}; }

}  // namespace

TContributionCentrality::TContributionCentrality() : tform("TContributionCentrality", " Induced Centrality") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  InputNetFn =
      labeledrow(*files, "Input Network Dataset:", "InputNetFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  OutputFn =
      labeledrow(*files, "Output Measures Dataset:", "OutputFn", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  GraphProperties = add<tgroupbox>("GraphProperties", "Graph Properties:");
  DistanceBased =
      GraphProperties->add<tcheckbox>("DistanceBased", "Distance-based (e.g., No of pairs reachable in K links)", true);
  TriplesBased =
      GraphProperties->add<tcheckbox>("TriplesBased", "Triples-based (e.g., transitivity, SE, overlap)", true);
  kvalue = add<tlabelededit>("kvalue", "Value of K:", "3");
  addokcancelhelp(*this);
  activecontrol = InputNetFn;
  // Runs at each change of the input name, so an output name typed by hand is replaced when the
  // input is edited afterwards.
  InputNetFn->onchange = [this] { OutputFn->settext(stripext(InputNetFn->text()) + "-ContributionCentrality"); };
  OKBtn->onclick = [this] {
    // Returning here leaves the modal result alone, so the form stays up for K to be corrected. K
    // may be 0 here, while the other form asks for at least 1.
    if (!wholeboxok(*this, *kvalue, 0, INT32_MAX)) return;
    // settings() is called inside the inner lambda, thus once the run has begun. The bool that
    // tells whether the result was saved is dropped, and the form closes either way.
    runinducedform(*this, CancelBtn, [this] { runinducedcentrality(settings()); });
  };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

inducedcentralitysettings TContributionCentrality::settings() const {
  inducedcentralitysettings s;
  s.inputfn = InputNetFn->text();
  s.outputfn = OutputFn->text();
  // K travels as text; the check in the OK handler comes before this is read for a run.
  s.kvalue = kvalue->text();
  return s;
}

TContributionCentrality& contributioncentralityform() { return keptform<TContributionCentrality>(); }

TTotalCentrality::TTotalCentrality() : tform("TTotalCentrality", " Total Centrality") {
  Label1 = add<tlabel>("Label1",
                       "IMPORTANT NOTE: This routine is designed for binary data. Valued data will be dichotomized. ");
  Label1->setwordwrap(true);
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  InputFn = labeledrow(*files, "Input Network:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  OutputFn = labeledrow(*files, "Output Measures:", "OutputFn", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  DepFn = labeledrow(*files, "(Output) Dyadic Contributions:", "DepFn", "SpeedButton3", SpeedButton3,
                     browsekind::datasetout);
  BaseMeasure = comborow(*this, {"BaseMeasureLabel", "Base Measure:", rowend::none, &BaseMeasureLabel}, "BaseMeasure",
                         tcombostyle::dropdownlist, totalmeasurelist(totalcentralityoutnames));
  BaseMeasure->setitemindex(0);
  DirectedVersion =
      add<tradiogroup>("DirectedVersion", "For directed data use ...",
                       std::vector<std::string>{"OUT version (e.g., outdegree)", "IN version (e.g., indegree)"});
  DirectedVersion->setitemindex(0);
  MaxSteps = add<tlabelededit>("MaxSteps", "K:", "2");
  OutNames = add<tcombobox>("OutNames", tcombostyle::dropdownlist, totalmeasurelist(totalcentralityoutnames));
  InNames = add<tcombobox>("InNames", tcombostyle::dropdownlist, totalmeasurelist(totalcentralityinnames));
  // The two hidden boxes are stores for the item lists, from which refillmeasures fills the
  // visible box.
  OutNames->setvisible(false);
  InNames->setvisible(false);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  InputFn->onchange = [this] {
    OutputFn->settext(suffixedname(InputFn->text(), "-tcd"));
    DepFn->settext(suffixedname(InputFn->text(), "-tcdd"));
  };
  DirectedVersion->onclick = [this] { refillmeasures(); };
  // Filling again at each showing keeps the measure list in step with the chosen version, whatever
  // state the form was left in.
  onshow = [this] { refillmeasures(); };
  OKBtn->onclick = [this] {
    if (!wholeboxok(*this, *MaxSteps, 1, INT32_MAX)) return;
    runinducedform(*this, CancelBtn, [this] { runtotalcentrality(settings()); });
  };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TTotalCentrality::refillmeasures() {
  // The index is read before the items are replaced. It is put back as a number, so the OUT and IN
  // lists must name the same measure at the same place: index 3 in one list becomes index 3 in the
  // other, and -1 becomes 0.
  const int keep = BaseMeasure->itemindex() < 0 ? 0 : BaseMeasure->itemindex();
  BaseMeasure->setitems((DirectedVersion->itemindex() == 1 ? InNames : OutNames)->items());
  BaseMeasure->setitemindex(keep);
}

totalcentralitysettings TTotalCentrality::settings() const {
  totalcentralitysettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.depfn = DepFn->text();
  // The measure is passed on as its position, not its text, so reordering the name lists changes
  // what a given choice means.
  s.measure = BaseMeasure->itemindex() < 0 ? 0 : BaseMeasure->itemindex();
  // No selection (-1) counts as the OUT version.
  s.version = DirectedVersion->itemindex() == 1 ? 1 : 0;
  s.maxsteps = MaxSteps->text();
  return s;
}

TTotalCentrality& totalcentralityform() { return keptform<TTotalCentrality>(); }

}  // namespace vt
