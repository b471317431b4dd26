#include "workbench/analysis/ego/vt_honestbrokerindexform.h"

#include <exception>

#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

THonestBrokerIndex::THonestBrokerIndex() : tform("THonestBrokerIndex", "Honest Broker Index") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  InputFn =
      labeledrow(*files, "(Input) Network dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  NodeOutputFn = labeledrow(*files, "(Output) Node level statistics:", "NodeOutputFn", "SpeedButton5", SpeedButton5,
                            browsekind::datasetout, "NodeLevelCounts");
  EgoTrust = add<tcheckbox>("EgoTrust", "Ego must send tie to alters as well as receive", true);
  Memo1 = add<tmemo>("Memo1");
  Memo1->setreadonly(true);
  Memo1->setwordwrap(true);
  Memo1->settext(
      "Honest broker is the object of trust-like ties from alters who do \nnot necessarily trust each other.");
  Memo1->setenabled(false);
  Progress = add<tprogressbar>("Progress", 100);
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "OK");
  BitBtn2 = buttons().add<tbutton>("BitBtn2", "Cancel", mrcancel);
  BitBtn2->setcancel(true);
  BitBtn3 = buttons().add<tbutton>("BitBtn3", "Help");
  activecontrol = InputFn;
  InputFn->onchange = [this] { InputFnChange(); };
  BitBtn1->onclick = [this] { run(); };
  BitBtn3->onclick = [] { showhelpcontext(4132); };
}

void THonestBrokerIndex::InputFnChange() { NodeOutputFn->settext(suffixedpath(InputFn->text(), "-HBI")); }

honestbrokersettings THonestBrokerIndex::settings() const {
  honestbrokersettings s;
  s.inputfn = InputFn->text();
  s.outputfn = NodeOutputFn->text();
  s.egotrust = EgoTrust->checked();
  return s;
}

void THonestBrokerIndex::run() {
  formrun running(*this, Progress, BitBtn2);
  try {
    runhonestbrokerindex(settings());
  } catch (const forms::escript&) {
    throw;
  } catch (const std::exception& e) {
    sys::reportfailure(e);
  }
}

THonestBrokerIndex& honestbrokerindexform() { return keptform<THonestBrokerIndex>(); }

}  // namespace vt
