/*
 * Builds the controls of two tab sheets and turns their events into filtering of the session's
 * graph. The step and tick commands copy the controls into the plain states ties or nodes, let a
 * model routine change them there, write the result back to the controls and then run ts_apply or
 * NS_Apply. Those two read the controls again, so a change made in the state alone is lost unless
 * it is shown first. Results come back as the two status texts in the session's files and through
 * the redraw callback, which may be unset.
 */
#include "drawing/app/vs_selectorpanels.h"

#include <vector>

#include "core/general/ugeneral.h"
#include "coreforms/boxreaders.h"
#include "platform/system/messages.h"

namespace vt::drawing {

using namespace forms;

// The handlers set below keep the address of this object, so it must stay in place for as long as
// the tabs can raise events. The same holds for the session behind s_.
tselectorpanels::tselectorpanels(tdrawsession& s, ttabsheet& reltab, ttabsheet& nodetab) : s_(s) {
  // ---- Rels ----
  reltab.add<tlabel>("RelationsLabel", "Relations:");
  CheckListBox1 = reltab.add<tlistbox>("CheckListBox1");
  CheckListBox1->setmultiselect(true);
  auto* steps = reltab.add<tpanel>("RelsStepPanel", tflow::horizontal);
  StepButton = steps->add<tbutton>("StepButton", "Dn");
  StepButton->sethint("Press repeatedly to step thru relations");
  ts_UpBtn = steps->add<tbutton>("ts_UpBtn", "Up");
  ts_ClearBtn = steps->add<tbutton>("ts_ClearBtn", "Cl");
  ts_AllBtn = steps->add<tbutton>("ts_AllBtn", "All");
  RefreshTiesButton = steps->add<tbutton>("RefreshTiesButton", "R");
  auto* size = reltab.add<tpanel>("RelsSizePanel", tflow::horizontal);
  size->add<tlabel>("SizeLabel", "Size:");
  ts_linesize = size->add<tedit>("ts_linesize", "1");
  auto* cut = reltab.add<tpanel>("RelsCutPanel", tflow::horizontal);
  // The order of the entries is part of the contract with the model: readties passes the row plus
  // 1, so "  >" is 1 and "  <" is 5, and refreshties turns the number back into a row.
  pOperator = cut->add<tcombobox>("pOperator", tcombostyle::dropdownlist,
                                  std::vector<std::string>{"  >", "  >=", "  =", "  <=", "  <"});
  pOperator->setitemindex(0);
  pCutoff = cut->add<tedit>("pCutoff", "0");
  pCutoff->boxcaption = "Cut-off";
  ts_plusbtn = cut->add<tbutton>("ts_plusbtn", "+");
  ts_minusbtn = cut->add<tbutton>("ts_minusbtn", "-");
  SaveAsNewRelationBtn = reltab.add<tbutton>("SaveAsNewRelationBtn", "Save As New Relation");
  SaveAsNewRelationBtn->sethint("Save currently visible ties as a new relation");
  auto* opts = reltab.add<tgroupbox>("RelsOptions", "Options:");
  andbutton = opts->add<tradiobutton>("andbutton", "AND");
  orbutton = opts->add<tradiobutton>("orbutton", "OR", true);
  auto* inc = opts->add<tpanel>("RelsIncPanel", tflow::horizontal);
  inc->add<tlabel>("IncLabel", "Inc:");
  pIncrement = inc->add<tedit>("pIncrement", "1");
  SelfLoopsBox = opts->add<tcheckbox>("SelfLoopsBox", "Self-Loops", true);
  auto* wts = opts->add<tpanel>("RelsWtsPanel", tflow::horizontal);
  pLinkWeights = wts->add<tcheckbox>("pLinkWeights", "Link wts -->");
  // The third state stands for a choice not yet made. readties turns it into linkweightsundecided,
  // and the box starts that way so that nothing is switched on or off before the user clicks.
  pLinkWeights->setallowgrayed(true);
  pLinkWeights->setgrayed();
  wts->add<tlabel>("DecLabel", "Dec:");
  pLinkWtsDec = wts->add<tedit>("pLinkWtsDec", "1");
  ts_width = opts->add<tcheckbox>("ts_width", "Width");
  ts_color = opts->add<tcheckbox>("ts_color", "Color");
  reltab.addstretch();
  RelsStatus = reltab.add<tlabel>("RelsStatus", "");

  CheckListBox1->onclick = [this] {
    // The row is stored here because readties copies the ticks but not rdx.
    ties.rdx = CheckListBox1->itemindex();
    ts_apply();
  };
  pOperator->onchange = [this] { ts_apply(); };
  StepButton->onclick = [this] {
    readties();
    ts_down(ties);
    // The new ticks must be on the list before ts_apply, which starts by reading the list and
    // would otherwise put the old ticks back into ties.
    showticks();
    ts_apply();
  };
  ts_UpBtn->onclick = [this] {
    readties();
    ts_up(ties);
    showticks();
    ts_apply();
  };
  ts_ClearBtn->onclick = [this] {
    readties();
    ts_clear(ties);
    showticks();
    ts_apply();
  };
  ts_AllBtn->onclick = [this] {
    readties();
    ts_all(ties);
    showticks();
    ts_apply();
  };
  RefreshTiesButton->onclick = [this] { RefreshTieSelector(); };
  auto step = [this](std::int32_t sign) {
    // Both numbers are checked before anything is read, since ts_step works from the cut-off and
    // the increment together.
    if (!realboxok(*pCutoff, -DBL_MAX, DBL_MAX, true) || !realboxok(*pIncrement, -DBL_MAX, DBL_MAX, true)) return;
    readties();
    ts_step(ties, sign);
    // The stepped cut-off goes into the box first, because ts_apply takes the cut-off from there.
    pCutoff->settext(ties.cutoff);
    ts_apply();
  };
  ts_plusbtn->onclick = [step] { step(1); };
  ts_minusbtn->onclick = [step] { step(-1); };
  pCutoff->onkeydown = [this](int& key) {
    // Typing alone filters nothing; the cut-off takes effect when Enter is pressed.
    if (key == vk_return) ts_apply();
  };
  pLinkWtsDec->onchange = [this] {
    std::int32_t d = 0;
    // An empty box is passed over without a complaint, so that clearing it to type another number
    // keeps the previous decimals in force.
    if (trimblanks(pLinkWtsDec->text()).empty() || !readwholebox(*pLinkWtsDec, d, 0, reportdecimalsmax)) return;
    s_.graph.settings.defaultlinklabeldecimals = d;
    // While the weights box is undecided only the setting changes, and the ties are not filtered
    // again.
    if (!pLinkWeights->grayed()) ts_apply();
  };
  pLinkWeights->onclick = [this] {
    if (!pLinkWeights->grayed()) ts_apply();
  };
  ts_width->onclick = [this] { ts_apply(); };
  ts_color->onclick = [this] { ts_apply(); };
  ts_linesize->onchange = [this] {
    std::int32_t w = 0;
    if (trimblanks(ts_linesize->text()).empty() || !readwholebox(*ts_linesize, w, 1, linewidthmax)) return;
    TGraph& g = s_.graph;
    // Links are numbered from 1 to nl, both included. Those for which linkavail is false keep
    // their size.
    for (std::int32_t k = 1; k <= g.nl; ++k)
      if (g.linkavail(k)) g.link(k).size = w;
    g.settings.defaultlinksize = w;
    if (redraw) redraw();
  };
  SelfLoopsBox->onclick = [this] {
    // Self-loops are a draw setting and not part of the filter, so a redraw is enough here.
    s_.graph.settings.showselfloops = SelfLoopsBox->checked();
    if (redraw) redraw();
  };
  SaveAsNewRelationBtn->onclick = [this] { saveasnewrelation(); };

  // ---- Nodes ----
  NS_ComboBox1 = nodetab.add<tcombobox>("NS_ComboBox1", tcombostyle::dropdownlist);
  NS_CheckListBox1 = nodetab.add<tlistbox>("NS_CheckListBox1");
  NS_CheckListBox1->setmultiselect(true);
  auto* dich = nodetab.add<tpanel>("NodesCutPanel", tflow::horizontal);
  NS_pOperator = dich->add<tcombobox>("NS_pOperator", tcombostyle::dropdownlist,
                                      std::vector<std::string>{">", ">=", "=", "<=", "<"});
  NS_pOperator->setitemindex(0);
  NS_pcutoff = dich->add<tedit>("NS_pcutoff", "0");
  NS_pDichBtn = dich->add<tbutton>("NS_pDichBtn", "!");
  auto* cmds = nodetab.add<tpanel>("NodesCmdPanel", tflow::horizontal);
  NS_AllButton = cmds->add<tbutton>("NS_AllButton", "a");
  NS_InverseButton = cmds->add<tbutton>("NS_InverseButton", "i");
  NS_StepButton = cmds->add<tbutton>("NS_StepButton", "s");
  NS_CumStepButton = cmds->add<tbutton>("NS_CumStepButton", "c");
  ControlDeleteButton = cmds->add<tbutton>("ControlDeleteButton", "^D");
  ControlDeleteButton->sethint("\"permanently\" delete nodes not currently visible - use ~Del button to restore");
  NS_RefreshButton = cmds->add<tbutton>("NS_RefreshButton", "R");
  auto* modes = nodetab.add<tpanel>("NodesModePanel", tflow::horizontal);
  pns_new = modes->add<tradiobutton>("pns_new", "New", true);
  pns_and = modes->add<tradiobutton>("pns_and", "And");
  pns_or = modes->add<tradiobutton>("pns_or", "Or");
  auto* looks = nodetab.add<tpanel>("NodesLookPanel", tflow::grid);
  ns_color = looks->add<tcheckbox>("ns_color", "Color");
  ns_Size = looks->add<tcheckbox>("ns_Size", "Size");
  pZeroBase = looks->add<tcheckbox>("pZeroBase", "0");
  ns_Shape = looks->add<tcheckbox>("ns_Shape", "Shape");
  pAutoLabel = looks->add<tcheckbox>("pAutoLabel", "Label");
  nodetab.addstretch();
  NodesStatus = nodetab.add<tlabel>("NodesStatus", "");

  NS_ComboBox1->onchange = [this] {
    // A filled list without a chosen row falls back to its first attribute, so the values listed
    // next belong to a row the user can see.
    if (NS_ComboBox1->itemindex() < 0 && NS_ComboBox1->count() > 0) NS_ComboBox1->setitemindex(0);
    NS_setcheckboxes();
    // The step position counts within the values of the former attribute and means nothing in the
    // new list, so stepping starts afresh.
    nodes.stepindex = -1;
    NS_Apply();
  };
  NS_CheckListBox1->onclick = [this] { NS_Apply(); };
  // Runs one of the model's list commands on what is ticked at the moment. The result is shown
  // before NS_Apply, which reads the ticks from the list again.
  auto listcommand = [this](void (*cmd)(tnodeselector&)) {
    readnodes();
    cmd(nodes);
    shownodeticks();
    NS_Apply();
  };
  NS_AllButton->onclick = [listcommand] { listcommand(NS_all); };
  NS_InverseButton->onclick = [listcommand] { listcommand(NS_inverse); };
  NS_StepButton->onclick = [listcommand] { listcommand(NS_step); };
  NS_CumStepButton->onclick = [listcommand] { listcommand(NS_cumstep); };
  NS_pDichBtn->onclick = [this] {
    readnodes();
    // On false the list and the drawing stay as they were.
    if (!NS_dichotomize(nodes)) return;
    shownodeticks();
    NS_Apply();
  };
  NS_pcutoff->onkeydown = [this](int& key) {
    if (key == vk_return) NS_Apply();
  };
  // The handler captures only this and not the loop variable, so the boxes can share it: NS_Apply
  // reads them all anyway.
  for (tcheckbox* b : {ns_color, ns_Size, pZeroBase, ns_Shape, pAutoLabel}) b->onclick = [this] { NS_Apply(); };
  ControlDeleteButton->onclick = [this] {
    NS_deletehidden(s_.graph);
    sys::messagebox(sys::msgkind::information,
                    "Nodes \"permanently\" deleted. Need to press ~Del button to restore them.");
  };
  NS_RefreshButton->onclick = [this] { NS_Refresh(); };
}

// Copies the controls into ties, except rdx, which is set where the list is clicked. The operator
// is counted from 1: the third entry, "  =", has row 2 and gives op 3. The cut-off, the increment
// and the decimals are taken as typed, so the callers check the boxes they depend on.
void tselectorpanels::readties() {
  ties.ticked = CheckListBox1->selections();
  ties.op = pOperator->itemindex() + 1;
  ties.cutoff = pCutoff->text();
  ties.increment = pIncrement->text();
  ties.andmode = andbutton->checked();
  ties.color = ts_color->checked();
  ties.width = ts_width->checked();
  ties.linkweights = pLinkWeights->grayed()    ? linkweightsundecided
                     : pLinkWeights->checked() ? linkweightson
                                               : linkweightsoff;
  ties.decimals = pLinkWtsDec->text();
}

void tselectorpanels::showticks() { CheckListBox1->setselections(ties.ticked); }

void tselectorpanels::status() {
  RelsStatus->setcaption(s_.files.tiestatus);
  NodesStatus->setcaption(s_.files.nodestatus);
}

void tselectorpanels::ts_apply() {
  // A refused box ends the run before ties, the graph or the status lines are touched. The
  // increment is not checked, since it matters only to the + and - buttons.
  if (!realboxok(*pCutoff, -DBL_MAX, DBL_MAX, true) || !wholeboxok(*pLinkWtsDec, 0, reportdecimalsmax, true)) return;
  readties();
  // The qualified name reaches the model's routine; the bare one would find this method.
  drawing::ts_apply(s_.graph, ties, s_.files);
  status();
  if (redraw) redraw();
}

void tselectorpanels::refreshties() {
  TGraph& g = s_.graph;
  // When the model reports false, the list, its ticks and the operator stay as they are.
  if (!drawing::ts_refresh(g, ties)) return;
  CheckListBox1->setitems(g.rlist);
  showticks();
  // The reverse of readties: op 4 selects row 3, "  <=". A number outside 1..5 selects the first
  // operator.
  pOperator->setitemindex(ties.op >= 1 && ties.op <= 5 ? ties.op - 1 : 0);
}

void tselectorpanels::RefreshTieSelector() {
  // Without relations there is nothing to list or filter, and the controls are left alone.
  if (s_.graph.rlist.empty()) return;
  refreshties();
  ts_apply();
}

void tselectorpanels::saveasnewrelation() {
  std::string name;
  // A callback that is not set counts as a cancelled question.
  if (!asknewrelation || !asknewrelation(name)) return;
  ts_saveasrelation(s_.graph, name);
  RefreshTieSelector();
}

// Only the list, the ticks, the current row and the cut-off are reset. The other controls keep
// their state, and nothing is applied or redrawn.
void tselectorpanels::ts_reset() {
  CheckListBox1->clear();
  ties.ticked.clear();
  ties.rdx = -1;
  setcutoff("0");
}

// Three copies have to agree. Without the box, the next readties would bring the old text back
// into ties.
void tselectorpanels::setcutoff(const std::string& text) {
  ties.cutoff = text;
  pCutoff->settext(text);
  s_.graph.currentcut = text;
}

void tselectorpanels::readnodes() {
  // No chosen row counts as the first attribute.
  nodes.attribute = NS_ComboBox1->itemindex() < 0 ? 0 : NS_ComboBox1->itemindex();
  nodes.ticked = NS_CheckListBox1->selections();
  // Gives every listed value exactly one tick: with 5 values and 3 entries from the list, two
  // unticked ones are added, and surplus entries are cut off.
  nodes.ticked.resize(nodes.values.size(), false);
  nodes.mode = pns_and->checked() ? nsand : pns_or->checked() ? nsor : nsnew;
  nodes.color = ns_color->checked();
  nodes.size = ns_Size->checked();
  nodes.zerobase = pZeroBase->checked();
  nodes.shape = ns_Shape->checked();
  nodes.label = pAutoLabel->checked();
  nodes.op = NS_pOperator->itemindex() + 1;
  nodes.cutoff = NS_pcutoff->text();
}

void tselectorpanels::shownodeticks() { NS_CheckListBox1->setselections(nodes.ticked); }

void tselectorpanels::NS_setcheckboxes() {
  // The attribute must be set before the model call, which is handed nodes to work on; the list is
  // then filled from nodes.values, and the ticks come last because they need rows to sit on.
  nodes.attribute = NS_ComboBox1->itemindex() < 0 ? 0 : NS_ComboBox1->itemindex();
  drawing::NS_setcheckboxes(s_.graph, nodes);
  NS_CheckListBox1->setitems(nodes.values);
  shownodeticks();
}

void tselectorpanels::NS_Apply() {
  readnodes();
  drawing::NS_Apply(s_.graph, nodes, s_.files);
  status();
  if (redraw) redraw();
}

// Controls and state are emptied together. With no values left, readnodes cuts the ticks to none
// as well.
void tselectorpanels::ns_reset() {
  NS_CheckListBox1->clear();
  NS_ComboBox1->clear();
  nodes.values.clear();
  nodes.ticked.clear();
}

void tselectorpanels::NS_Refresh() {
  nodes.stepindex = -1;
  // The row is remembered before the list is refilled, and it is kept by position, not by name.
  // Row 4 stays chosen in a list of 6, but in a list of 3 the choice goes back to row 0.
  const int was = NS_ComboBox1->itemindex();
  NS_ComboBox1->setitems(s_.graph.alist);
  if (s_.graph.alist.empty()) return;
  NS_ComboBox1->setitemindex(was >= 0 && was < NS_ComboBox1->count() ? was : 0);
  NS_setcheckboxes();
}

}  // namespace vt::drawing
