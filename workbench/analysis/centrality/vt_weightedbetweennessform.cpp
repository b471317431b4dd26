#include "workbench/analysis/centrality/vt_weightedbetweennessform.h"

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
#include "workbench/shell/filldimlabels.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

// A failure inside the run gets the box naming the command, then the form closes.
void runweightedform(tform& form, tbutton* cancel, const std::function<void()>& run) {
  {
    formrun running(form, nullptr, cancel);
    try {
      run();
    } catch (const forms::escript&) {
      throw;
    } catch (const std::exception& e) {
      sys::reportfailure(e);
    }
  }
  form.modalresult = mrok;
}

std::vector<std::string> weightedcaptions(const char* const* names, int count) { return {names, names + count}; }

}  // namespace

TDistanceWeightedBetweenness::TDistanceWeightedBetweenness()
    : tform("TDistanceWeightedBetweenness", "  Distance-Weighted Betweenness") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  InputFn = labeledrow(*files, "Input Network:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  OutputFn = labeledrow(*files, "Output Measures:", "OutputFn", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  Method = add<tradiogroup>("Method", "Weighting of geodesics:", weightedcaptions(distanceweightingmethods, 3));
  Method->setitemindex(1);
  BetaValue = add<tlabelededit>("BetaValue", "Value of Beta: ", "0.8");
  Cutoff = add<tlabelededit>("Cutoff", "Value of K: ", "2");
  StaticText1 = add<tlabel>("StaticText1",
                            "A beta value of 1 yields ordinary betweenness centrality. Smaller values make it so short "
                            "paths matter more than long paths");
  StaticText1->setwordwrap(true);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  InputFn->onchange = [this] { OutputFn->settext(suffixedname(InputFn->text(), "-wbet")); };
  Method->onclick = [this] { setvisibility(); };
  onshow = [this] { setvisibility(); };
  OKBtn->onclick = [this] {
    if (Method->itemindex() == 1 && !realboxok(*this, *BetaValue)) return;
    if (Method->itemindex() == 2 && !wholeboxok(*this, *Cutoff, 1, INT32_MAX, true)) return;
    runweightedform(*this, CancelBtn, [this] { rundistweightedbetweenness(settings()); });
  };
  HelpBtn->onclick = [] { showhelpcontext(0); };
  setvisibility();
}

void TDistanceWeightedBetweenness::setvisibility() {
  BetaValue->setvisible(Method->itemindex() == 1);
  Cutoff->setvisible(Method->itemindex() == 2);
}

distweightedsettings TDistanceWeightedBetweenness::settings() const {
  distweightedsettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.method = Method->itemindex() < 0 ? 1 : Method->itemindex();
  s.beta = BetaValue->text();
  s.cutoff = Cutoff->text();
  return s;
}

TDistanceWeightedBetweenness& distweightedbetweennessform() { return keptform<TDistanceWeightedBetweenness>(); }

TAttributeWeightedBetweenness::TAttributeWeightedBetweenness()
    : tform("TAttributeWeightedBetweenness", "  Attribute-Weighted Betweenness") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  InputFn = labeledrow(*files, "Input Network:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  AttrFn =
      labeledrow(*files, "Input attribute vector:", "AttrFn", "RowSpeedButton", RowSpeedButton, browsekind::datasetin);
  OutputFn = labeledrow(*files, "Output Measures:", "OutputFn", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  Dim = add<tcombobox>("Dim", tcombostyle::dropdownlist, std::vector<std::string>{"Column", "Row"});
  Dim->setitemindex(0);
  Vars = add<tcombobox>("Vars", tcombostyle::dropdownlist, std::vector<std::string>{});
  normalization =
      add<tradiogroup>("normalization", "Normalization of attribute:", weightedcaptions(attributenormalizations, 3));
  normalization->setitemindex(1);
  Method = add<tradiogroup>("Method", "Weighting method:", weightedcaptions(attributeweightingmethods, 2));
  Method->setitemindex(0);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  InputFn->onchange = [this] { OutputFn->settext(stripext(InputFn->text()) + "-awb"); };
  AttrFn->onchange = [this] { refillvars(0); };
  Dim->onchange = [this] { refillvars(0); };
  onshow = [this] { refillvars(Vars->itemindex()); };
  OKBtn->onclick = [this] { runweightedform(*this, CancelBtn, [this] { runattribweightedbetweenness(settings()); }); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TAttributeWeightedBetweenness::refillvars(int index) {
  if (!dsexists(AttrFn->text())) return;
  filldimlabels(*Vars, AttrFn->text(), Dim->text(), index);
}

attribweightedsettings TAttributeWeightedBetweenness::settings() const {
  attribweightedsettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.attrfn = AttrFn->text();
  s.dim = Dim->text().empty() ? "Column" : Dim->text();
  s.variable = Vars->itemindex() < 0 ? 0 : Vars->itemindex();
  s.variablename = Vars->itemindex() < 0 ? (Vars->count() > 0 ? Vars->items()[0] : "") : Vars->text();
  s.normalization = normalization->itemindex() < 0 ? 1 : normalization->itemindex();
  s.method = Method->itemindex() == 1 ? 1 : 0;
  return s;
}

TAttributeWeightedBetweenness& attribweightedbetweennessform() { return keptform<TAttributeWeightedBetweenness>(); }

}  // namespace vt
