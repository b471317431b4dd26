/*
 * Collects the settings of a prospects and levers run and starts it on OK. The handlers keep
 * dependent controls in step: the network name sets the output name, and the attribute name and
 * dimension together decide which labels the value list offers. settings() reads the controls only
 * when OK is pressed, and the outcome of the run decides whether the form closes.
 */
#include "workbench/analysis/centrality/vt_prospectsleversform.h"

#include <iterator>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TProspectsAndLevers::TProspectsAndLevers() : tform("TProspectsAndLevers", "Prospects and Levers") {
  auto* files = add<tgroupbox>("FilesGroup", "Files");
  files->setflow(tflow::grid, 2);
  // The "..." buttons have no action.
  InputNetFn = labeledfilerow(*files, "Input Network Dataset:", "InputNetFn", "InputNetFnBrowse", InputNetFnBrowse);
  InputAttrFn =
      labeledfilerow(*files, "Input Node Friendliness:", "InputAttrFn", "InputAttrFnBrowse", InputAttrFnBrowse);
  Dimension = comborow(*files, {"DimensionLabel", "Dimension:", rowend::none, &DimensionLabel}, "Dimension",
                       tcombostyle::dropdownlist,
                       std::vector<std::string>(std::begin(prospectdimensions), std::end(prospectdimensions)));
  // This is set before the change handlers are attached below, so it does not start fillvalues
  // while the value list is still missing.
  Dimension->setitemindex(0);
  DimensionValue = comborow(*files, {"ValueLabel", "Value:", rowend::none, &ValueLabel}, "DimensionValue",
                            tcombostyle::dropdownlist, {});
  OutputFn = labeledfilerow(*files, "Output Measures Dataset:", "OutputFn", "OutputFnBrowse", OutputFnBrowse);
  outputnamebox(*OutputFn);
  // The form starts on item 1, from column to row, the same default as in prospectsleverssettings.
  Direction =
      add<tradiogroup>("Direction", "Direction of Influence:",
                       std::vector<std::string>(std::begin(prospectdirections), std::end(prospectdirections)), 1);
  model = add<tradiogroup>("model",
                           "Model:", std::vector<std::string>(std::begin(prospectmodels), std::end(prospectmodels)), 0);
  Progress = add<tprogressbar>("Progress", 100);
  addokcancelhelp(*this);
  activecontrol = InputNetFn;

  // Each change of the network name replaces the output name, including one typed by hand.
  InputNetFn->onchange = [this] { OutputFn->settext(prospectsoutputname(InputNetFn->text())); };
  InputAttrFn->onchange = [this] { fillvalues(); };
  Dimension->onchange = [this] { fillvalues(); };
  model->onclick = [this] { modelClick(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(4128); };
}

// Needs only the header of the attribute dataset, not its cells. An empty name, or one whose
// header cannot be read, leaves the list as it was, so this can run at every change of the name.
void TProspectsAndLevers::fillvalues() {
  const std::string name = InputAttrFn->text();
  if (name.empty() || !headerexists(name)) return;
  tsmatds attr;
  if (!attr.loadhdr(name)) return;
  std::vector<std::string> items;
  const bool rows = Dimension->itemindex() == 1;
  // Labels go in by dataset order, so item 0 is column or row 1. runprospectslevers relies on this
  // when it adds 1 to the chosen index.
  for (std::int32_t k = 1; k <= (rows ? attr.nr : attr.nc); ++k)
    items.push_back(rows ? attr.rdvn.lget(k) : attr.cdvn.lget(k));
  DimensionValue->setitems(items);
  // An index of -1 reaches the run as a negative value, which it refuses.
  DimensionValue->setitemindex(items.empty() ? -1 : 0);
}

// Puts the choice back on the first model whenever another is clicked. Should setting the index
// trigger a click again, the first line ends it.
void TProspectsAndLevers::modelClick() {
  if (model->itemindex() <= 0) return;
  showerror("Not yet implemented");
  model->setitemindex(0);
}

// Radio and combo indexes are reduced to 0 or 1 here, so a missing selection becomes column and
// from column to row. The value index is passed on unchanged, because the run must be able to see
// that nothing was chosen.
prospectsleverssettings TProspectsAndLevers::settings() const {
  prospectsleverssettings s;
  s.netfn = InputNetFn->text();
  s.attrfn = InputAttrFn->text();
  s.dimension = Dimension->itemindex() == 1 ? 1 : 0;
  s.value = DimensionValue->itemindex();
  s.valuetext = DimensionValue->text();
  s.outputfn = OutputFn->text();
  s.direction = Direction->itemindex() == 0 ? 0 : 1;
  s.model = 0;
  return s;
}

// Only a refusal keeps the form open. A failed run closes it just as a saved one does, since its
// reason is already in the log.
void TProspectsAndLevers::OKBtnClick() {
  modalresult = runprospectslevers(settings()) == prospectsoutcome::refused ? mrnone : mrok;
}

TProspectsAndLevers& prospectsleversform() { return keptform<TProspectsAndLevers>(); }

}  // namespace vt
