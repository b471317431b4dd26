/*
 * Shows the dialog for an ego network and runs it once. runegonetwork fills the boxes from the
 * kept settings, and after OK copies them back and calls egonetwork with them.
 */
#include "workbench/analysis/datamanagement/vt_egonetworkform.h"

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

Tneighbordlg::Tneighbordlg() : Taskparamvtform("Tneighbordlg", " Construct 1st-order Neighborhood") {
  focalnodes = plainrow(*GroupBox1, {"focalnodesLabel", "Focal node(s):", rowend::none}, "focalnodes");
  focalnodes->sethint("Enter list of row numbers, or <Dataset> ROW/COL no.");
  FocalPanel = GroupBox1->add<tpanel>("FocalPanel", tflow::horizontal);
  FocalBtn = FocalPanel->add<tbutton>("FocalBtn", "...");
  FocalL = FocalPanel->add<tbutton>("FocalL", "L");
  FocalL->sethint("Select Labels");
  IncludeFocal = comborow(*GroupBox1, "Include focal?", "IncludeFocal", tcombostyle::dropdown, {"Yes", "No"});
  FocalBtn->onclick = [this] { browsevectorreference(*focalnodes, true, " COL 1"); };
  focalnodes->ondblclick = [this] { browsevectorreference(*focalnodes, true, " COL 1"); };
  // The labels offered come from the dataset named in the input box at the time of the click.
  FocalL->onclick = [this] { picklabels(*focalnodes, Inputfn->text(), "R"); };
  Inputfn->onchange = [this] { Outputfn->settext(stripext(Inputfn->text()) + "-Ego"); };
}

void runegonetwork() {
  egonetworksettings& s = egonetworkcommandsettings();
  Tneighbordlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.Inputfn->settext(t);
  d.focalnodes->settext(s.focalnodes);
  d.IncludeFocal->settext(s.includefocal ? "Yes" : "No");
  // Filled after the input box, because a change of Inputfn rewrites Outputfn with the "-Ego" name
  // and would replace the one set here.
  showoutputfn(t, "", s.outputfn);
  d.Outputfn->settext(t);
  // Leaving before the copies below keeps the settings as they were when the dialog is cancelled.
  if (d.showmodal() != mrok) return;
  s.inputfn = d.Inputfn->text();
  s.focalnodes = d.focalnodes->text();
  strtobool(d.IncludeFocal->text(), s.includefocal, false, true);
  s.outputfn = datafolderfn(d.Outputfn->text());
  egonetwork(s);
}

}  // namespace vt
