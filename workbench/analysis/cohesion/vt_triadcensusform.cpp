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
  NetFn = Files->add<tlabelededit>("NetFn", "Input Network:");
  SpeedButton1 = Files->add<tbutton>("SpeedButton1", "...");
  OutputFn = Files->add<tlabelededit>("OutputFn", "Output Matrix:");
  OutputFn->settext("TriadCensus");
  SpeedButton3 = Files->add<tbutton>("SpeedButton3", "...");
  widennamebox(*NetFn);
  widennamebox(*OutputFn);
  addokcancelhelp(*this);
  HelpBtn->setcaption("Help");
  activecontrol = NetFn;

  NetFn->onchange = [this] { NetFnChange(); };
  wirebrowsebutton(*NetFn, *SpeedButton1, browsekind::datasetin);
  wirebrowsebutton(*OutputFn, *SpeedButton3, browsekind::datasetout);
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TTriadCensus::NetFnChange() { OutputFn->settext(barename(NetFn->text()) + "-Tri"); }

triadcensussettings TTriadCensus::settings() const {
  triadcensussettings s;
  s.netfn = NetFn->text();
  s.outputfn = OutputFn->text();
  return s;
}

void TTriadCensus::OKBtnClick() {
  if (!dsexists(NetFn->text())) {
    sys::messagebox(sys::msgkind::information, "Data file doesn't seem to exist.");
    modalresult = mrnone;
    return;
  }
  if (!checknamegiven(*this, *OutputFn, "output dataset")) return;
  runtriadcensus(settings());
}

TTriadCensus& triadcensusform() { return keptform<TTriadCensus>(); }

}  // namespace vt
