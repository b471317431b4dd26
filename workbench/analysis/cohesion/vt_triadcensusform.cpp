/*
 * Collects an input network and an output name and starts the triad census on OK. The constructor
 * wires the events, a change of input renames the output, and OKBtnClick checks both boxes before
 * it passes settings() to runtriadcensus.
 */
#include "workbench/analysis/cohesion/vt_triadcensusform.h"

#include <algorithm>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utdmatds.h"
#include "core/datasets/utsmatds.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/graphs/utnodelistds.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "kernels/cohesion/ucohesiongraph.h"
#include "workbench/analysis/cohesion/vt_cohesionlog.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form ---------------------------------------------------------------

TTriadCensus::TTriadCensus() : tform("TTriadCensus", " Triad Counts") {
  Files = add<tgroupbox>("Files", "Files");
  Files->setflow(tflow::grid, 2);
  NetFn = labeledrow(*Files, "Input Network:", "NetFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  OutputFn = labeledrow(*Files, "Output Matrix:", "OutputFn", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  OutputFn->settext("TriadCensus");
  addokcancelhelp(*this);
  HelpBtn->setcaption("Help");
  activecontrol = NetFn;

  NetFn->onchange = [this] { NetFnChange(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

// The output name follows each input change and replaces a name typed earlier, so a name of one's
// own has to be entered last.
void TTriadCensus::NetFnChange() { OutputFn->settext(barename(NetFn->text()) + "-Tri"); }

triadcensussettings TTriadCensus::settings() const {
  triadcensussettings s;
  s.netfn = NetFn->text();
  s.outputfn = OutputFn->text();
  return s;
}

void TTriadCensus::OKBtnClick() {
  // The input must exist as a dataset, not merely be filled in; this is tested before the output
  // name.
  if (!dsexists(NetFn->text())) {
    sys::messagebox(sys::msgkind::information, "Data file doesn't seem to exist.");
    // Without this reset the OK button would close the form, and the input name could not be
    // corrected in place.
    modalresult = mrnone;
    return;
  }
  if (!checknamegiven(*this, *OutputFn, "output dataset")) return;
  runtriadcensus(settings());
}

TTriadCensus& triadcensusform() { return keptform<TTriadCensus>(); }

}  // namespace vt
