/*
 * Builds the K-Local Bridges dialog and turns its answers into a klocalbridgessettings for
 * runklocalbridges. The constructor lays out one input and two output names, two radio groups and
 * a progress bar, then attaches the handlers. Typing an input name proposes both output names, and
 * OK goes through run(), which reads the controls by way of settings().
 */
#include "workbench/analysis/cohesion/vt_klocalbridgesform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmatds.h"
#include "kernels/paths/ulocalbridges.h"
#include "kernels/graphs/utefficientadjlist.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/utstatstable.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form ---------------------------------------------------------------

Tklocalbridges::Tklocalbridges() : tform("Tklocalbridges", " K-Local Bridges") {
  Datasets = add<tgroupbox>("Datasets", "Datasets:");
  Datasets->setflow(tflow::grid, 2);
  const std::string hint =
      "Outputs matrix  X where xij = length of shortest path between two nodes, if the tie is broken";
  InputFn = labeledrow(*Datasets, "Input Network Dataset:", "InputFn", "Inputfnbtn", Inputfnbtn, browsekind::datasetin);
  OutputFn = labeledrow(*Datasets, "(Output) Dyadic Dataset:", "OutputFn", "evalbtn", evalbtn, browsekind::datasetout);
  OutputFn->sethint(hint);
  StatsFn =
      labeledrow(*Datasets, "(Output) Node Dataset:", "StatsFn", "SpeedButton1", SpeedButton1, browsekind::datasetout);
  StatsFn->sethint(hint);
  // The captions come from the table the log indexes, and the item index is the code
  // klocalbridgeextents tests. Reordering the captions would therefore change what a choice does.
  // The preselected 0 equals the default in the settings.
  nonadjacentpairs =
      add<tradiogroup>("nonadjacentpairs", "What to output for non-adjacent pairs",
                       std::vector<std::string>(std::begin(klocalnonadjacent), std::end(klocalnonadjacent)), 0);
  // Here too the index is the code; the preselected 2 puts n in the cells of disconnected ties.
  disconnectedpairs =
      add<tradiogroup>("disconnectedpairs", "What to output for disconnected pairs",
                       std::vector<std::string>(std::begin(klocaldisconnected), std::end(klocaldisconnected)), 2);
  ProgressBar1 = add<tprogressbar>("ProgressBar1");
  addokcancelhelp(*this);
  activecontrol = InputFn;
  // The bar returns to zero each time the form is activated, since the form is kept between uses.
  onactivate = [this] { ProgressBar1->setposition(0); };
  // Both output names are rewritten at each change of the input, so names typed by hand last only
  // until the next one.
  InputFn->onchange = [this] {
    OutputFn->settext(barename(InputFn->text()) + "-kloc");
    StatsFn->settext(barename(InputFn->text()) + "-klocStats");
  };
  OKBtn->onclick = [this] { run(); };
  HelpBtn->onclick = [] { showhelpcontext(4355); };
}

klocalbridgessettings Tklocalbridges::settings() const {
  klocalbridgessettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.statsfn = StatsFn->text();
  // A group without a selection reports -1, which becomes 0, the first choice.
  s.nonadjacent = std::max(nonadjacentpairs->itemindex(), 0);
  s.disconnected = std::max(disconnectedpairs->itemindex(), 0);
  return s;
}

void Tklocalbridges::run() {
  if (!checknamegiven(*this, *InputFn, "input dataset") || !checknamegiven(*this, *OutputFn, "output dataset")) return;
  runklocalbridges(settings());
}

Tklocalbridges& klocalbridgesform() { return keptform<Tklocalbridges>(); }

}  // namespace vt
