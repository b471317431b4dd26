#include "workbench/analysis/ego/vt_longitudinalbrokerform.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "workbench/analysis/ego/egoperiods.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

void longbrokerbuttons(tform& f, tbutton*& ok, tbutton*& cancel, tbutton*& help) {
  ok = addokbutton(f, "OK", "BitBtn1");
  cancel = f.buttons().add<tbutton>("BitBtn2", "Cancel", mrcancel);
  cancel->setcancel(true);
  help = f.buttons().add<tbutton>("BitBtn3", "Help");
}

void runlongbroker(tform& f, tprogressbar* bar, tbutton* cancel, const std::function<void()>& run) {
  {
    formrun running(f, bar, cancel);
    try {
      run();
    } catch (const forms::escript&) {
      throw;
    } catch (const std::exception& e) {
      sys::reportfailure(e);
    }
  }
  f.modalresult = mrok;
}

tmemo* description(tform& f, const std::string& text) {
  auto* memo = f.add<tmemo>("Memo1");
  memo->setreadonly(true);
  memo->setwordwrap(true);
  memo->settext(text);
  memo->setenabled(false);
  return memo;
}

}  // namespace

// ---- longitudinal honest broker ---------------------------------------------

THonestBrokerLong::THonestBrokerLong() : tform("THonestBrokerLong", " Honest Broker Longitudinal") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  InputFn =
      datasetrow(*files, "(Input) Network dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  SimpleFn = datasetrow(*files, "(Output) Simple statistics:", "SimpleFn", "SpeedButton5", SpeedButton5,
                        browsekind::datasetout);
  DetailedFn = datasetrow(*files, "(Output) Detailed statistics:", "DetailedFn", "SpeedButton2", SpeedButton2,
                          browsekind::datasetout);
  auto* options = add<tgroupbox>("OptionsGroup", "Options:");
  EgoTrust = options->add<tcheckbox>("EgoTrust", "Ego must send tie to alters as well as receive", true);
  Memo1 = description(*this,
                      "Honest broker is the object of trust-like ties from alters who do not necessarily trust each "
                      "other. Compares each node's brokerage at time 1 (the first matrix) and time 2 (the second).");
  Progress = add<tprogressbar>("Progress", 100);
  longbrokerbuttons(*this, BitBtn1, BitBtn2, BitBtn3);
  activecontrol = InputFn;
  InputFn->onchange = [this] { InputFnChange(); };
  BitBtn1->onclick = [this] { BitBtn1Click(); };
}

void THonestBrokerLong::InputFnChange() {
  SimpleFn->settext(suffixedpath(InputFn->text(), "-SimpHBI"));
  DetailedFn->settext(suffixedpath(InputFn->text(), "-DetHBI"));
}

honestbrokerlongsettings THonestBrokerLong::settings() const {
  honestbrokerlongsettings s;
  s.inputfn = InputFn->text();
  s.simplefn = SimpleFn->text();
  s.detailedfn = DetailedFn->text();
  s.egotrust = EgoTrust->checked();
  return s;
}

void THonestBrokerLong::BitBtn1Click() {
  runlongbroker(*this, Progress, BitBtn2, [this] { runhonestbrokerlong(settings()); });
}

THonestBrokerLong& honestbrokerlongform() { return keptform<THonestBrokerLong>(); }

// ---- brokerage elasticity ---------------------------------------------------

TBrokerageElasticity::TBrokerageElasticity() : tform("TBrokerageElasticity", " Brokerage Elasticity") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  InputFn =
      datasetrow(*files, "(Input) Network dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  Addfn = datasetrow(*files, "(Output) Dyadic elasticity matrix for adding ties:", "Addfn", "SpeedButton5",
                     SpeedButton5, browsekind::datasetout);
  DropFn = datasetrow(*files, "(Output) Dyadic elasticity matrix for dropping ties:", "DropFn", "SpeedButton3",
                      SpeedButton3, browsekind::datasetout);
  NodeFn = datasetrow(*files, "(Output) Node-level net changes dataset:", "NodeFn", "SpeedButton2", SpeedButton2,
                      browsekind::datasetout);
  Ego2Alter =
      add<tradiogroup>("Ego2Alter", "Define egonet by", std::vector<std::string>(egotieitems, egotieitems + 4), 0);
  New2Old =
      add<tradiogroup>("New2Old", "New to old ties", std::vector<std::string>(altertieitems, altertieitems + 2), 1);
  Measure = add<tradiogroup>("Measure", "Measure of brokerage", std::vector<std::string>{"Simple counts of holes"}, 0);
  Memo1 = description(*this,
                      "For each ego, the holes its time 1 ego network would gain by adding each other node, or lose "
                      "by dropping each alter, summed over the alters really added or dropped by time 2.");
  Progress = add<tprogressbar>("Progress", 100);
  longbrokerbuttons(*this, BitBtn1, BitBtn2, BitBtn3);
  activecontrol = InputFn;
  InputFn->onchange = [this] { InputFnChange(); };
  BitBtn1->onclick = [this] { BitBtn1Click(); };
}

void TBrokerageElasticity::InputFnChange() {
  Addfn->settext(suffixedpath(InputFn->text(), "-beAdd"));
  DropFn->settext(suffixedpath(InputFn->text(), "-beDrop"));
  NodeFn->settext(suffixedpath(InputFn->text(), "-beNode"));
}

brokerageelasticitysettings TBrokerageElasticity::settings() const {
  brokerageelasticitysettings s;
  s.inputfn = InputFn->text();
  s.addfn = Addfn->text();
  s.dropfn = DropFn->text();
  s.nodefn = NodeFn->text();
  s.egodef = Ego2Alter->itemindex();
  s.alteritem = New2Old->itemindex();
  return s;
}

void TBrokerageElasticity::BitBtn1Click() {
  runlongbroker(*this, Progress, BitBtn2, [this] { runbrokerageelasticity(settings()); });
}

TBrokerageElasticity& brokerageelasticityform() { return keptform<TBrokerageElasticity>(); }

}  // namespace vt
