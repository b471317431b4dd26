#include "workbench/analysis/cohesion/vt_networkhomophilyform.h"

#include <cmath>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utimatds.h"
#include "core/datasets/utsmatds.h"
#include "kernels/stats/ustats.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/upartitionrecode.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form ---------------------------------------------------------------

TNetworkHomophily::TNetworkHomophily() : tform("TNetworkHomophily", "Network Homophily") {
  InputFilesGroup = add<tgroupbox>("InputFilesGroup", "Input Files");
  InputFilesGroup->setflow(tflow::grid, 2);
  InputFn = labeledrow(*InputFilesGroup, "Network Dataset:", "InputFn", "inputfnspeedbutton", inputfnspeedbutton,
                       browsekind::datasetin);
  RowFn = labeledrow(*InputFilesGroup, "Dataset containing Node Partition (defining groups of nodes):", "RowFn",
                     "RowSpeedButton", RowSpeedButton, browsekind::datasetin);
  RowDim =
      InputFilesGroup->add<tcombobox>("RowDim", tcombostyle::dropdownlist, std::vector<std::string>{"Row", "Column"});
  RowDim->setitemindex(1);
  RowLabels = InputFilesGroup->add<tcombobox>("RowLabels", tcombostyle::dropdownlist);
  Valid = listrow(*InputFilesGroup, {"ValidLabel", "Valid :", rowend::none, &ValidLabel}, "Valid");
  OutputFilesGroup = add<tgroupbox>("OutputFilesGroup", "Output Files");
  OutputFilesGroup->setflow(tflow::grid, 2);
  HomFn = labeledrow(*OutputFilesGroup, "Output Homophily Scores:", "HomFn", "SpeedButton1", SpeedButton1,
                     browsekind::datasetout);
  OptionsGroup = add<tgroupbox>("OptionsGroup", "Options");
  Diagonal = OptionsGroup->add<tcheckbox>("Diagonal", "Utilize diagonal (reflexive ties)");
  ValuedBtn = OptionsGroup->add<tradiobutton>("ValuedBtn", "Valued", true);
  RadioButton2 = OptionsGroup->add<tradiobutton>("RadioButton2", "Binary");
  ProgressBar1 = add<tprogressbar>("ProgressBar1");
  OKBtn = addokbutton(*this, "&OK", "OKBtn");
  CancelBtn = addcancelbutton(*this, "&Cancel");
  HelpBtn = buttons().add<tbutton>("HelpBtn", "&Help");
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
  RowFn->onchange = [this] { RowFnChange(); };
  RowDim->onchange = [this] { RowFnChange(); };
  RowLabels->onchange = [this] { RowLabelsChange(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(4350); };
}

void TNetworkHomophily::InputFnChange() { HomFn->settext(barename(InputFn->text()) + "-homophily"); }

void TNetworkHomophily::RowFnChange() {
  const std::string name = RowFn->text();
  if (!dsexists(name)) return;
  tsmatds h;
  if (!h.loadhdr(name)) return;
  h.ds.closeall();
  const bool rows = RowDim->itemindex() == 0;
  std::vector<std::string> items;
  for (std::int32_t i = 1; i <= (rows ? h.nr : h.nc); ++i) items.push_back(rows ? h.getrowlabel(i) : h.getcollabel(i));
  RowLabels->setitems(items);
  if (!items.empty()) RowLabels->setitemindex(0);
  RowLabelsChange();
}

void TNetworkHomophily::RowLabelsChange() {
  tivec v;
  partition.n = 0;
  translation.n = 0;
  frequencies.n = 0;
  Valid->setitems({});
  bool read = false;
  {
    // The reader's reason waits for OK, so a refused code gives one box.
    const sys::helderrors held;
    read = loadrowcolvec(v, RowFn->text(), RowDim->itemindex() == 0 ? 'R' : 'C', RowLabels->itemindex() + 1);
    partitionrefusal = held.texts.empty() ? std::string() : held.texts.front();
  }
  if (!read) return;
  if (!recodeascendingvec(v, translation, frequencies)) return;
  partition.copy(v);
  std::vector<std::string> items;
  for (std::int32_t g = 1; g <= translation.n; ++g) items.push_back(std::to_string(translation[g]));
  Valid->setitems(items);
  for (std::size_t g = 0; g < items.size(); ++g) Valid->setselected(static_cast<int>(g), true);
}

homophilysettings TNetworkHomophily::settings() const {
  homophilysettings s;
  s.inputfn = InputFn->text();
  s.rowfn = RowFn->text();
  s.homfn = datafolderfn(HomFn->text());
  s.diagonal = Diagonal->checked();
  s.valued = ValuedBtn->checked();
  return s;
}

void TNetworkHomophily::OKBtnClick() {
  if (!checkinputfn(*this, InputFn->text()) || !checknamegiven(*this, *HomFn, "output dataset")) return;
  run();
}

TNetworkHomophily& networkhomophilyform() { return keptform<TNetworkHomophily>(); }

}  // namespace vt
