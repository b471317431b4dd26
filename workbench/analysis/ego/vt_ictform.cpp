#include "workbench/analysis/ego/vt_ictform.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/datasets/utdsformat.h"
#include "core/names/ufilenames.h"
#include "coreforms/boxreaders.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

tictform::tictform(const std::string& name, const std::string& caption, const std::string& networkcaption,
                   std::string suffix)
    : tform(name, caption), suffix_(std::move(suffix)) {
  auto* net = add<tpanel>("InputNetPanel", tflow::horizontal);
  InputNetFn = labeledrow(*net, networkcaption, "InputNetFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  attribute.firstitem = "Select:";
  attribute.build(*this, "SpeedButton2");
  auto* out = add<tpanel>("OutputPanel", tflow::horizontal);
  OutputFn = labeledrow(*out, "Output Dataset:", "OutputFn", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  auto* models = add<tpanel>("ModelsPanel", tflow::horizontal);
  ProcessToModel = models->add<tradiogroup>("ProcessToModel", "What to model",
                                            std::vector<std::string>(ictprocessitems, ictprocessitems + 3), 0);
  TiesToModel = models->add<tradiogroup>("TiesToModel", "Which ties are changing?",
                                         std::vector<std::string>(icttieitems, icttieitems + 2), 1);
  InputNetFn->onchange = [this] { InputNetFnChange(); };
  activecontrol = InputNetFn;
}

void tictform::finish(const std::function<bool()>& run) {
  CountNonChanges = add<tcheckbox>(
      "CountNonChanges", "Count keeping tie as tie formation, and count keeping non-tie as tie dissolution", false);
  constantk = add<tlabelededit>("constantk", "k for k-Reach (nodes reachable in k links):", "2");
  Progress = add<tprogressbar>("Progress", 100);
  // No modal result of its own: a refused input keeps the form open.
  OKBtn = buttons().add<tbutton>("OKBtn", "&OK");
  OKBtn->setdefault(true);
  CancelBtn = buttons().add<tbutton>("CancelBtn", "&Cancel", mrcancel);
  CancelBtn->setcancel(true);
  HelpBtn = buttons().add<tbutton>("HelpBtn", "Help");
  OKBtn->onclick = [this, run] {
    if (!dsexists(InputNetFn->text())) return;
    if (!wholeboxok(*constantk, 1, maxdssize)) return;
    bool done = false;
    {
      formrun running(*this, Progress, CancelBtn);
      try {
        done = run();
      } catch (const forms::escript&) {
        throw;
      } catch (const std::exception& e) {
        sys::reportfailure(e);
      }
    }
    if (done) modalresult = mrok;
  };
}

void tictform::InputNetFnChange() { OutputFn->settext(suffixedname(InputNetFn->text(), suffix_)); }

ictsettings tictform::commonsettings() const {
  ictsettings s;
  s.inputfn = InputNetFn->text();
  s.attrfn = attribute.InputAttrFn->text();
  s.outputfn = OutputFn->text();
  s.dimension = attribute.dimension();
  s.value = attribute.DimensionValue->itemindex();
  s.attrdescription = attribute.describe();
  s.process = ProcessToModel->itemindex();
  s.ties = TiesToModel->itemindex();
  s.countnonchanges = CountNonChanges->checked();
  s.ktext = constantk->text();
  return s;
}

// ---- ICT --------------------------------------------------------------------

TICT::TICT()
    : tictform("TICT", " Individual Change Tendencies (ICT)",
               "Input Network Dataset: (containing multiple time slices)", "-ICT") {
  Parameters = listrow(*this, {"LabelParameters", "Parameters to include:", rowend::none}, "Parameters",
                       std::vector<std::string>(ictparameters, ictparameters + 14));
  Parameters->setselected(0, true);
  finish([this] { return runict(settings()); });
}

ictsettings TICT::settings() const {
  ictsettings s = commonsettings();
  s.params.clear();
  for (std::int32_t p = 0; p < 14; ++p)
    if (Parameters->selected(p)) s.params.push_back(p);
  return s;
}

TICT& ictform() { return keptform<TICT>(); }

// ---- the simulator ----------------------------------------------------------

TIndividualChangeSimulator::TIndividualChangeSimulator()
    : tictform("TIndividualChangeSimulator", "  Individual Change Simulator", "T1 Network:", "-ics") {
  paramvalues = addlabelled<tmemo>("LabelParamValues", "Parameter values:", "paramvalues");
  paramvalues->setlines(ictsimsettings{}.parameterlines);
  finish([this] { return runindividualchangesimulator(settings()); });
}

ictsimsettings TIndividualChangeSimulator::settings() const {
  ictsimsettings s;
  static_cast<ictsettings&>(s) = commonsettings();
  s.parameterlines.clear();
  for (const std::string& line : paramvalues->lines())
    if (!line.empty()) s.parameterlines.push_back(line);
  return s;
}

TIndividualChangeSimulator& individualchangesimulatorform() { return keptform<TIndividualChangeSimulator>(); }

}  // namespace vt
