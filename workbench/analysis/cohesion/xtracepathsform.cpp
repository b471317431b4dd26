#include "workbench/analysis/cohesion/xtracepathsform.h"

#include <cmath>
#include <utility>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "coreforms/boxreaders.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/utadjlistds.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form ---------------------------------------------------------------

TTracePaths::TTracePaths() : tform("TTracePaths", "Trace Paths") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 2);
  InputFn = labeledrow(*g, "Input Dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  tlabel* l1 = g->add<tlabel>("FromNodeLabel", "From node:");
  g->add<tlabel>("Spacer1", "");
  FromNode = g->add<tcombobox>("FromNode", tcombostyle::dropdownlist);
  FromNode->settext("Select:");
  l1->setfocuscontrol(FromNode);
  g->add<tlabel>("Spacer2", "");
  tlabel* l2 = g->add<tlabel>("ToNodeLabel", "To node:");
  g->add<tlabel>("Spacer3", "");
  ToNode = g->add<tcombobox>("ToNode", tcombostyle::dropdownlist);
  ToNode->settext("Select:");
  l2->setfocuscontrol(ToNode);
  PathType = add<tradiogroup>(
      "PathType", "Type of paths desired:", std::vector<std::string>{"Avg Strength >= K", "Length <= K"}, 1);
  CutoffBox = add<tgroupbox>("CutoffBox", "Value of K:");
  pCutoff = CutoffBox->add<tedit>("pCutoff");
  pCutoff->settext("Auto");
  pCutoff->boxcaption = "Value of K:";
  BitBtn1 = add<tbutton>("BitBtn1", "&Run");
  BitBtn2 = add<tbutton>("BitBtn2", "&Close", mrcancel);
  BitBtn3 = add<tbutton>("BitBtn3", "&Help");
  activecontrol = InputFn;
  InputFn->onchange = [this] { fillnodes(false); };
  onactivate = [this] { fillnodes(true); };
  BitBtn1->onclick = [this] {
    // "Auto", or a length of at least one step.
    const bool automatic = asciilower(tracepathstrim(pCutoff->text())) == "auto";
    if (!automatic && PathType->itemindex() != 0 && !wholeboxok(*pCutoff, 1, INT32_MAX)) return;
    if (!automatic && PathType->itemindex() == 0 && !realboxok(*pCutoff)) return;
    tracepathsrun(settings());
  };
  BitBtn3->onclick = [] { showhelpcontext(4400); };
}

void TTracePaths::fillnodes(bool clear) {
  smatrix h;
  const std::string hdr = headerfilename(tracepathstrim(InputFn->text()));
  if (hdr.empty() || !sys::fileexists(hdr) || h.loadhdr(hdr) != 0 || !h.square()) {
    if (clear) {
      FromNode->clear();
      ToNode->clear();
    }
    return;
  }
  std::vector<std::string> items;
  for (std::int32_t i = 1; i <= h.nr; ++i) {
    const std::string l = h.rdvn.sget(i);
    items.push_back(l.empty() ? std::to_string(i) : l);
  }
  FromNode->setitems(items);
  ToNode->setitems(items);
  FromNode->setitemindex(0);
  ToNode->setitemindex(0);
}

tracepathssettings TTracePaths::settings() const {
  tracepathssettings s;
  s.inputfn = InputFn->text();
  s.source = FromNode->itemindex() + 1;
  s.target = ToNode->itemindex() + 1;
  s.pathtype = PathType->itemindex() == 0 ? 0 : 1;
  s.cutoff = pCutoff->text();
  return s;
}

TTracePaths& tracepathsform() { return keptform<TTracePaths>(); }

}  // namespace vt
