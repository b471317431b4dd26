#include "workbench/analysis/ego/vt_egonethomophilyform.h"

#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "core/names/ufilenames.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TEgoNetHomophily::TEgoNetHomophily() : tform("TEgoNetHomophily", "Egonet Homophily") {
  auto* net = add<tpanel>("Panel1", tflow::horizontal);
  InputNetFn = net->add<tlabelededit>("InputNetFn", "Input Network Dataset:");
  widennamebox(*InputNetFn);
  SpeedButton1 = net->add<tbutton>("SpeedButton1", "...");
  attribute.build(*this, "SpeedButton2");
  auto* out = add<tpanel>("Panel2", tflow::horizontal);
  OutputFn = out->add<tlabelededit>("OutputFn", "Output Measures Dataset:");
  widennamebox(*OutputFn);
  SpeedButton3 = out->add<tbutton>("SpeedButton3", "...");
  EgoNetType = add<tradiogroup>("EgoNetType", "Definition of Ego Network",
                                std::vector<std::string>(std::begin(egonettypeitems), std::end(egonettypeitems)), 1);
  DataType =
      add<tradiogroup>("DataType", "Attribute Data Type:", std::vector<std::string>{"Categorical", "Continuous"}, 0);
  DataType->setenabled(false);
  ProgressBar1 = add<tprogressbar>("ProgressBar1", 100);
  OKBtn = buttons().add<tbutton>("OKBtn", "OK");
  CancelBtn = buttons().add<tbutton>("CancelBtn", "Cancel", mrcancel);
  CancelBtn->setcancel(true);
  HelpBtn = buttons().add<tbutton>("HelpBtn", "Help");
  activecontrol = InputNetFn;
  InputNetFn->onchange = [this] { InputNetFnChange(); };
  SpeedButton1->onclick = [this] { browsedatasetinlabeled(*InputNetFn); };
  SpeedButton3->onclick = [this] { browsedatasetoutlabeled(*OutputFn); };
  OKBtn->onclick = [this] { run(); };
  HelpBtn->onclick = [] { showhelpcontext(4127); };
}

void TEgoNetHomophily::InputNetFnChange() { OutputFn->settext(suffixedpath(InputNetFn->text(), "-EgoHomophily")); }

egonethomophilysettings TEgoNetHomophily::settings() const {
  egonethomophilysettings s;
  s.inputfn = InputNetFn->text();
  s.attrfn = attribute.InputAttrFn->text();
  s.dimension = attribute.dimension();
  s.value = attribute.DimensionValue->itemindex() + 1;
  s.attrdescription = attribute.describe();
  s.egotype = EgoNetType->itemindex() < 0 ? 0 : EgoNetType->itemindex();
  s.egotypecaption = egonettypeitems[s.egotype];
  s.outputfn = OutputFn->text();
  return s;
}

void TEgoNetHomophily::run() {
  formrun running(*this, ProgressBar1, CancelBtn);
  try {
    runegonethomophily(settings());
  } catch (const forms::escript&) {
    throw;
  } catch (const std::exception& e) {
    sys::reportfailure(e);
  }
}

TEgoNetHomophily& egonethomophilyform() { return keptform<TEgoNetHomophily>(); }

}  // namespace vt
