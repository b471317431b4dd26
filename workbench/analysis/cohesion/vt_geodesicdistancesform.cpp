/*
 * Builds the dialog that collects two dataset names, a transformation and a substitute for
 * undefined distances, and passes them to rungeodesic as one geodesicsettings. The constructor
 * creates the controls first and attaches the handlers last. Two radio groups ask the same
 * question about undefined distances, and the chosen transformation decides which of them is
 * visible. OK checks both names, reads the controls through settings() and starts the run.
 */
#include "workbench/analysis/cohesion/vt_geodesicdistancesform.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmatds.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/stats/utfreq.h"
#include "kernels/graphs/utnodelistds.h"
#include "kernels/stats/uvaluecounts.h"
#include "textio/utlogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form ---------------------------------------------------------------

TGeodesicDistances::TGeodesicDistances() : tform("TGeodesicDistances", "  Geodesic Distances ") {
  Files = add<tgroupbox>("Files", "Files");
  Files->setflow(tflow::grid, 2);
  InputFn = labeledrow(*Files, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  OutputFn = labeledrow(*Files, "Output Dataset:", "OutputFn", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  TypeOfData =
      add<tradiogroup>("TypeOfData", "Type of input data", std::vector<std::string>{"Non-valued adjacency matrix"}, 0);
  // The item index travels in the settings as the transformation code, so the order of the caption
  // table fixes what 0 and 1 mean.
  TransformationOptions =
      add<tradiogroup>("TransformationOptions", "Output transformation options",
                       std::vector<std::string>(std::begin(geotransformations), std::end(geotransformations)), 0);
  Undefined = add<tradiogroup>("Undefined", "Represent undefined distances as ...",
                               std::vector<std::string>(std::begin(geoundefined), std::end(geoundefined)), 2);
  rUndefined = add<tradiogroup>("rUndefined", "Represent undefined distances as ...",
                                std::vector<std::string>(std::begin(georundefined), std::end(georundefined)), 0);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  // Sets the starting visibility by hand, before any click: with item 0 preselected, Undefined
  // shows and rUndefined is hidden.
  selectradiobox();

  onactivate = [this] { FormActivate(); };
  InputFn->onchange = [this] { InputFnChange(); };
  TransformationOptions->onclick = [this] { selectradiobox(); };
  OKBtn->onclick = [this] { run(); };
  HelpBtn->onclick = [] { showhelpcontext(4000); };
}

// Each change of the input name replaces the output name, including one the user typed earlier.
void TGeodesicDistances::InputFnChange() { OutputFn->settext(barename(InputFn->text()) + "-geo"); }

void TGeodesicDistances::selectradiobox() {
  switch (TransformationOptions->itemindex()) {
    case 0:
      Undefined->setvisible(true);
      rUndefined->setvisible(false);
      break;
    case 1:
      Undefined->setvisible(false);
      rUndefined->setvisible(true);
      break;
    // Any other index, such as -1 for no selection, leaves both groups as they were.
    default:
      break;
  }
}

geodesicsettings TGeodesicDistances::settings() const {
  geodesicsettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.transformation = TransformationOptions->itemindex();
  // Both indices are copied, the hidden group's too; transformation tells which one counts.
  s.undefined = Undefined->itemindex();
  s.rundefined = rUndefined->itemindex();
  return s;
}

void TGeodesicDistances::run() {
  // The output name is checked only once the input name has passed.
  if (!checknamegiven(*this, *InputFn, "input dataset") || !checknamegiven(*this, *OutputFn, "output dataset")) return;
  rungeodesic(settings());
}

TGeodesicDistances& geodesicdistancesform() { return keptform<TGeodesicDistances>(); }

}  // namespace vt
