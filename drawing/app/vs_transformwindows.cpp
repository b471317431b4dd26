/*
 * Builds the dialogs that transform a graph (symmetrizing, reversing, collapsing, grouping, random
 * networks, deletion) and hands their settings to the model functions that do the work. The modal
 * ones are driven by run(), which shows the form, leaves the graph alone unless the result is
 * mrok, and then applies what the controls hold. The Go!/Quit ones keep a reference to the graph,
 * refill their attribute list on activation and report back through callbacks. A holder makes each
 * window at its first request and returns the same one afterwards, so control settings carry over
 * from one use to the next.
 */
#include "drawing/app/vs_transformwindows.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ugeneral.h"
#include "coreforms/boxreaders.h"
#include "drawing/app/vs_styledialogs.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/utgraph2layouts.h"
#include "drawing/model/vs_deletions.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/formrows.h"
#include "platform/system/messages.h"

namespace vt::drawing {

using namespace forms;

namespace {

// OK; check reads the form's boxes on the click and keeps the form open
// (modalresult = mrnone) when it refuses one.
void vstransformwindows_ok(tform& f, std::function<void()> check = {}) {
  tbutton* b = f.buttons().add<tbutton>("OKBtn", "OK", mrok);
  b->setdefault(true);
  if (check) b->onclick = std::move(check);
}

// Go! gets no modal result, so the form stays open and the action can be repeated with other
// settings. The Quit handler keeps f by reference, so the form must not move or die while the
// button can still be clicked.
void vstransformwindows_goquit(tform& f, std::function<void()> go) {
  tbutton* b = f.buttons().add<tbutton>("GoBtn", "Go!");
  b->setdefault(true);
  b->onclick = std::move(go);
  f.buttons().add<tbutton>("QuitBtn", "Quit")->onclick = [&f] { f.close(); };
}

// The graph's attribute names (not "ID") with "Select:" shown.
void vstransformwindows_attributes(const TGraph& g, tcombobox& c) {
  std::vector<std::string> names;
  // Entry 0 is skipped because it is the node ID, so list row i stands for attribute i + 1. With
  // an empty alist the loop does not run and the list is empty.
  for (std::size_t a = 1; a < g.alist.size(); ++a) names.push_back(g.alist[a]);
  c.setitems(names);
  // The prompt is plain text, not an item, and replaces whatever was chosen before. A caller that
  // wants to keep the old choice must read it before the refill.
  c.settext("Select:");
}

}  // namespace

// ---- Symmetrize, reverse directions, reciprocal ties, reverse values -------------

TSymmetrizeDlg::TSymmetrizeDlg() : tform("TSymmetrizeDlg", "Symmetrize") {
  // The last argument preselects item 1, the maximum; the name box below starts with
  // symmetrizename(true) to match it.
  Method = add<tradiogroup>("Method", "Method of Symmetrizing",
                            std::vector<std::string>{"Minimum (intersection)", "Maximum (union)"}, 1);
  auto* box = add<tgroupbox>("OutputGroup", "Output Relation");
  vname = box->add<tlabelededit>("vname", "", symmetrizename(true));
  // Each click on a method writes its default name over the box, also over a name the user typed,
  // so an own name has to be entered after the method is picked.
  Method->onclick = [this] { vname->settext(symmetrizename(Method->itemindex() == 1)); };
  vstransformwindows_ok(*this);
}

// Gives 0 when the dialog is not confirmed, otherwise whatever symmetrizeties returns. Item 0
// (minimum) is passed as false, item 1 (maximum) as true.
std::int32_t TSymmetrizeDlg::run(TGraph& g) {
  if (showmodal() != mrok) return 0;
  return symmetrizeties(g, Method->itemindex() != 0, vname->text());
}

TReverseDirectionsDlg::TReverseDirectionsDlg() : tform("TReverseDirectionsDlg", "Reverse Direction of Arcs") {
  pApplyTo = add<tradiogroup>("pApplyTo", "Apply to:", std::vector<std::string>{"All ties", "Only active ties"}, 1);
  vstransformwindows_ok(*this);
}

bool TReverseDirectionsDlg::run(TGraph& g) {
  if (showmodal() != mrok) return false;
  // Item 0, "All ties", gives false and item 1, "Only active ties", gives true, so the order of
  // the radio items must stay in step with this test.
  drawing::reversedirections(g, pApplyTo->itemindex() != 0);
  return true;
}

TReciprocalTiesDlg::TReciprocalTiesDlg() : tform("TReciprocalTiesDlg", "Highlight Reciprocal Ties") {
  auto* r = add<tgroupbox>("ReciprocalGroup", "Reciprocal Ties:");
  // The two grid columns fill in the order of the add calls, so each checkbox has to be followed
  // directly by the swatch or edit box it governs.
  r->setflow(tflow::grid, 2);
  RecipColor = r->add<tcheckbox>("RecipColor", "Line color:", true);
  StaticText1 = r->add<tbutton>("StaticText1", "");
  RecipThick = r->add<tcheckbox>("RecipThick", "Line thickness:", true);
  Edit1 = r->add<tedit>("Edit1", "1");
  Edit1->boxcaption = "Reciprocal Ties: Line thickness:";
  auto* n = add<tgroupbox>("NonReciprocalGroup", "Non-Reciprocal Ties:");
  n->setflow(tflow::grid, 2);
  NonRecipColor = n->add<tcheckbox>("NonRecipColor", "Line color:", true);
  StaticText2 = n->add<tbutton>("StaticText2", "");
  NonRecipThick = n->add<tcheckbox>("NonRecipThick", "Line thickness:", true);
  Edit2 = n->add<tedit>("Edit2", "2");
  Edit2->boxcaption = "Non-Reciprocal Ties: Line thickness:";
  for (tbutton* b : {StaticText1, StaticText2}) b->setwidth(40);
  paintswatch(*StaticText1, style.reciprocal);
  paintswatch(*StaticText2, style.nonreciprocal);
  // Shared by both swatches. The colour dialog opens on the current colour; cancelling it changes
  // nothing, while a choice is stored, painted and ticks the checkbox beside it. The colour goes
  // straight into style, so it stays there even if the form itself is then closed without OK.
  auto pick = [this](tbutton& swatch, tcolorref& color, tcheckbox& use) {
    tcolordialog d;
    d.color = static_cast<tcolor>(color);
    if (!d.execute()) return;
    color = static_cast<tcolorref>(d.color);
    paintswatch(swatch, color);
    use.setchecked(true);
  };
  // pick is copied into the handlers because it is a local of the constructor and would be gone by
  // the time of a click.
  StaticText1->onclick = [this, pick] { pick(*StaticText1, style.reciprocal, *RecipColor); };
  StaticText2->onclick = [this, pick] { pick(*StaticText2, style.nonreciprocal, *NonRecipColor); };
  // Typing a width implies that it should be used, so the edit ticks its checkbox.
  Edit1->onchange = [this] { RecipThick->setchecked(true); };
  Edit2->onchange = [this] { NonRecipThick->setchecked(true); };
  vstransformwindows_ok(*this, [this] {
    // The second width is looked at only when the first one passes, so one click reports one box
    // at most. Both are checked even if their checkboxes are off.
    if (wholeboxok(*this, *Edit1, 1, linewidthmax)) wholeboxok(*this, *Edit2, 1, linewidthmax);
  });
}

bool TReciprocalTiesDlg::run(TGraph& g) {
  if (showmodal() != mrok) return false;
  // Works on a copy: style itself carries the picked colours, while the use flags and widths are
  // read afresh from the controls on each run.
  treciprocalstyle s = style;
  s.reccolor = RecipColor->checked();
  s.recthick = RecipThick->checked();
  s.nonreccolor = NonRecipColor->checked();
  s.nonrecthick = NonRecipThick->checked();
  // The OK click refused any width that does not read.
  readwholebox(*Edit1, s.recwidth, 1, linewidthmax);
  readwholebox(*Edit2, s.nonrecwidth, 1, linewidthmax);
  highlightreciprocalties(g, s);
  return true;
}

Treversedlg::Treversedlg() : tform("Treversedlg", " Reverse values") {
  add<tlabel>("RelationsLabel", "Select relations to reverse:");
  RelationsList = add<tlistbox>("RelationsList");
  RelationsList->setmultiselect(true);
  vstransformwindows_ok(*this);
}

bool Treversedlg::run(TGraph& g) {
  // The graph is not held by this form, so the relation names are loaded from the one passed in
  // before the form is shown.
  RelationsList->setitems(g.rlist);
  if (showmodal() != mrok) return false;
  std::vector<std::int32_t> rels;
  // List rows count from 0 and relations from 1: rows 0 and 2 selected give relations 1 and 3.
  // With no row selected an empty list is passed on and run still returns true.
  for (int i = 0; i < RelationsList->count(); ++i)
    if (RelationsList->selected(i)) rels.push_back(i + 1);
  reversevalues(g, rels);
  return true;
}

// ---- attribute to relation, collapse, group by --------------------------------------

TCatAttribToRelation::TCatAttribToRelation(TGraph& g) : tform("TCatAttribToRelation", "CatAttribToRelation"), g_(g) {
  attrib = comborow(*this, {"attribLabel", "Attribute to base similarity on:", rowend::none}, "attrib",
                    tcombostyle::dropdown, {});
  Relation = add<tlabelededit>("Relation", "Name of relation to create:", "Same");
  // Choosing an attribute replaces the relation name with one derived from it, so a name of the
  // user's own must be typed after the choice.
  attrib->onselect = [this] { Relation->settext(attribtorelationname(attrib->text())); };
  vstransformwindows_goquit(*this, [this] { go(); });
  // Attributes can change while the window stays open, so the list is rebuilt at each activation;
  // this also puts the choice back to the prompt.
  onactivate = [this] { refill(); };
}

void TCatAttribToRelation::refill() { vstransformwindows_attributes(g_, *attrib); }

// The callback runs only if it is set and attribtorelation returns a value above 0. The window
// stays open in either case.
void TCatAttribToRelation::go() {
  if (drawing::attribtorelation(g_, attrib->text(), Relation->text()) > 0 && done) done();
}

TCollapseNodesByAttribute::TCollapseNodesByAttribute()
    : tform("TCollapseNodesByAttribute", "Collapse Nodes by Attribute") {
  ComboBox1 = comborow(*this, {"ComboBox1Label", "Attribute:", rowend::none}, "ComboBox1", tcombostyle::dropdown, {});
  // The item's index is passed on as the calculation method, so the order of these texts is part
  // of the contract with collapsenodesbyattribute. The start value 4 is "Frequency".
  Method = add<tradiogroup>(
      "Method", "Method for Calculating Tie Values:",
      std::vector<std::string>{"Sum", "Average", "Minimum", "Maximum", "Frequency", "Present/Absent"}, 4);
  Method->setcolumns(2);
  vstransformwindows_ok(*this);
}

bool TCollapseNodesByAttribute::run(TGraph& g) {
  // Read before the refill, which overwrites the text with the prompt.
  const std::string chosen = ComboBox1->text();
  vstransformwindows_attributes(g, *ComboBox1);
  // Restores the earlier choice if this graph still has the attribute. Position 0 is the ID, which
  // the list does not offer, hence the test for above 0. An attribute at position 2 is shown
  // again; one that has since been removed leaves the prompt.
  if (g.GetAttributePosition(chosen, false) > 0) ComboBox1->settext(chosen);
  if (showmodal() != mrok) return false;
  collapsenodesbyattribute(g, ComboBox1->text(), Method->itemindex());
  return true;
}

// One class serves both the categorical and the continuous window. The flag sets the captions and
// goes with every layout call, and it is fixed for the window's life. The graph and the layout
// settings are held by reference and must outlive the window.
TGroupByAttributeDlg::TGroupByAttributeDlg(TGraph& g, tlayoutsettings& s, bool continuous)
    : tform(continuous ? "Tgroupbycontattribute" : "TGroupByAttributeDlg",
            continuous ? "Group by Continuous Attribute" : "Group by Categorical Attribute"),
      g_(g),
      s_(s),
      continuous_(continuous) {
  attrib = comborow(
      *this, {"attribLabel", continuous ? "Continuous attribute to group by:" : "Attribute to group by:", rowend::none},
      "attrib", tcombostyle::dropdown, {});
  vstransformwindows_goquit(*this, [this] { go(); });
  onactivate = [this] { refill(); };
}

void TGroupByAttributeDlg::refill() { vstransformwindows_attributes(g_, *attrib); }

void TGroupByAttributeDlg::go() {
  // The layout is wrapped in a function so that monitored, when set, decides how it is run. It
  // captures only this, so the attribute is read from the box when the layout runs, not when it is
  // handed over.
  auto layout = [this] { groupbyattribute(g_, s_, attrib->text(), continuous_); };
  if (monitored) monitored(layout);
  else layout();
  // Called as soon as the layout or monitored returns, with no test of the outcome.
  if (done) done();
}

// ---- random network ----------------------------------------------------------------

Trandomgraphfrm::Trandomgraphfrm() : tform("Trandomgraphfrm", "Create Random Network") {
  TypeOfNetwork = add<tradiogroup>("TypeOfNetwork", "Type of Network:", std::vector<std::string>{"Erdos-Renyi"}, 0);
  pNumNodes = add<tlabelededit>("pNumNodes", "Number of Nodes:", "0");
  pNumTies = add<tlabelededit>("pNumTies", "Number of Ties:", "0");
  pDensity = add<tlabelededit>("pDensity", "Density:", "0");
  pAverageDegree = add<tlabelededit>("pAverageDegree", "Average Degree:", "0");
  auto* box = add<tgroupbox>("LinkTypeGroup", "Type of Link:");
  Undirected = box->add<tradiobutton>("Undirected", "Undirected", true);
  Directed = box->add<tradiobutton>("Directed", "Directed", false);
  pNumTies->onchange = [this] { update(&trandomnetworkdialog::tieschanged); };
  pDensity->onchange = [this] { update(&trandomnetworkdialog::densitychanged); };
  pAverageDegree->onchange = [this] { update(&trandomnetworkdialog::avgdegreechanged); };
  pNumNodes->onchange = [this] { update(&trandomnetworkdialog::nodeschanged); };
  // A switch between directed and undirected has no handler of its own in the model; it goes
  // through nodeschanged, just like an edit of the node count.
  Undirected->onclick = [this] { update(&trandomnetworkdialog::nodeschanged); };
  Directed->onclick = [this] { update(&trandomnetworkdialog::nodeschanged); };
  onactivate = [this] { fields.last = 0; };
  // At least 1 node is required, while 0 ties are accepted. Density and average degree are not
  // checked here, as run takes its counts from the node and tie boxes.
  vstransformwindows_ok(*this, [this] {
    if (wholeboxok(*this, *pNumNodes, 1)) wholeboxok(*this, *pNumTies, 0);
  });
  // A way out that keeps the network shown.
  buttons().add<tbutton>("CancelBtn", "Cancel", mrcancel)->setcancel(true);
}

// One edit updates the other fields once: their own handlers wait meanwhile.
void Trandomgraphfrm::update(void (trandomnetworkdialog::*handler)()) {
  // For example, an edit of the density rewrites the tie count below, whose onchange comes back
  // here; without this return tieschanged would then run and recompute the density being typed.
  if (busy_) return;
  busy_ = true;
  // The boxes are copied first so that the handler works from what is on screen, whichever field
  // was edited.
  fields.nodes = pNumNodes->text();
  fields.ties = pNumTies->text();
  fields.density = pDensity->text();
  fields.avgdegree = pAverageDegree->text();
  fields.directed = Directed->checked();
  (fields.*handler)();
  // The edited box is written back as well, with whatever the handler left in it. The node count
  // is only read, never set.
  pNumTies->settext(fields.ties);
  pDensity->settext(fields.density);
  pAverageDegree->settext(fields.avgdegree);
  busy_ = false;
}

bool Trandomgraphfrm::run(TGraph& g) {
  if (showmodal() != mrok) return false;
  // Read again because update runs only on an edit: values accepted just as shown may not have
  // reached fields yet.
  fields.nodes = pNumNodes->text();
  fields.ties = pNumTies->text();
  fields.directed = Directed->checked();
  return randomnetworkfromdialog(g, fields, clear);
}

// ---- status dialogs ----------------------------------------------------------------

TDeleteNodes::TDeleteNodes(bool ties)
    : tform(ties ? "Tdeleteties" : "TDeleteNodes", ties ? "Remove / Restore Ties" : "Delete/Restore Nodes"),
      ties_(ties) {
  // The indexes of both radio groups are handed to the status functions as they are, so the item
  // order must not change. The start values, "Inactive" and "active", make restoring hidden items
  // the default.
  selection =
      ties ? add<tradiogroup>("selection", "Which ties to work on:",
                              std::vector<std::string>{"Selected", "Active", "Inactive", "Dead"}, 2)
           : add<tradiogroup>(
                 "selection", "Which Nodes to Work on:",
                 std::vector<std::string>{"Selected nodes", "All active nodes", "Inactive nodes", "Dead nodes"}, 2);
  Method = add<tradiogroup>("Method", "Change Status to:", std::vector<std::string>{"dead", "inactive", "active"}, 2);
  add<tlabel>("NoteLabel", ties
                               ? "Active ties are visible ties. Inactive ties and dead ties are invisible. Inactive "
                                 "ties get restored when you click on a different relation in the Rels tab. Dead ties "
                                 "can only be restored here. "
                               : "Active nodes are visible nodes. Inactive nodes are invisible but can be restored via "
                                 "the checkboxes in the Nodes tab. Dead nodes can only be restored here.");
  vstransformwindows_ok(*this);
}

bool TDeleteNodes::run(TGraph& g) {
  bool any = false;
  if (ties_) {
    // Links are numbered from 1 to nl; the loop ends at the first selected one, since one is
    // enough.
    for (std::int32_t k = 1; k <= g.nl && !any; ++k) any = g.link(k).selected;
  } else {
    any = g.getanyselected();
  }
  // With something selected, the likely wish is to hide it, so the form opens on that pair of
  // choices instead of on restoring.
  if (any) {
    selection->setitemindex(statusselected);
    Method->setitemindex(toinactive);
  }
  if (showmodal() != mrok) return false;
  const std::string m = ties_ ? changetiestatus(g, selection->itemindex(), Method->itemindex())
                              : changenodestatus(g, selection->itemindex(), Method->itemindex());
  // An empty text means there is nothing to tell. A message does not alter the result: run returns
  // true after OK either way.
  if (!m.empty()) sys::messagebox(sys::msgkind::information, m);
  // The form is kept between uses, so after OK it is set back to restoring inactive items;
  // otherwise the choices just used would show up next time.
  selection->setitemindex(statusinactive);
  Method->setitemindex(toactive);
  return true;
}

// ---- keep/delete lists ----------------------------------------------------------------

TKeepDeleteNodesDlg::TKeepDeleteNodesDlg() : tform("TKeepDeleteNodesDlg", "Keep/Delete Nodes") {
  auto* row = add<tpanel>("ListsPanel", tflow::horizontal);
  auto* left = row->add<tpanel>("SrcPanel");
  left->add<tlabel>("SrcLabel", "Available");
  SrcList = left->add<tlistbox>("SrcList");
  SrcList->setmultiselect(true);
  auto* mid = row->add<tpanel>("MovePanel");
  IncludeBtn = mid->add<tbutton>("IncludeBtn", ">");
  IncAllBtn = mid->add<tbutton>("IncAllBtn", ">>");
  ExcludeBtn = mid->add<tbutton>("ExcludeBtn", "<");
  ExAllBtn = mid->add<tbutton>("ExAllBtn", "<<");
  auto* right = row->add<tpanel>("DstPanel");
  right->add<tlabel>("DstLabel", "Unavailable");
  DstList = right->add<tlistbox>("DstList");
  DstList->setmultiselect(true);
  IncludeBtn->onclick = [this] { step(&tkeepdeletelists::include); };
  IncAllBtn->onclick = [this] { step(&tkeepdeletelists::includeall); };
  ExcludeBtn->onclick = [this] { step(&tkeepdeletelists::exclude); };
  ExAllBtn->onclick = [this] { step(&tkeepdeletelists::excludeall); };
  vstransformwindows_ok(*this);
  buttons().add<tbutton>("CancelBtn", "Cancel", mrcancel)->setcancel(true);
}

void TKeepDeleteNodesDlg::showlists(const tkeepdeletelists& l) {
  // Row i of the box is entry i of the list. The selection is set after the items because it
  // refers to rows that must exist first.
  auto fill = [](tlistbox& b, const std::vector<tkeepentry>& v) {
    std::vector<std::string> texts;
    for (const auto& e : v) texts.push_back(e.text);
    b.setitems(texts);
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i].selected) b.setselected(static_cast<int>(i), true);
  };
  fill(*SrcList, l.src);
  fill(*DstList, l.dst);
  // The buttons are brought up to date after every move, so a pair is enabled only while the lists
  // allow a move in its direction.
  IncludeBtn->setenabled(l.canfill());
  IncAllBtn->setenabled(l.canfill());
  ExcludeBtn->setenabled(l.canempty());
  ExAllBtn->setenabled(l.canempty());
}

// Copies the highlighted rows back into lists_ by index. This holds only while the boxes show
// exactly the entries of lists_ in the same order, which is how showlists leaves them.
void TKeepDeleteNodesDlg::read() {
  for (std::size_t i = 0; i < lists_.src.size(); ++i) lists_.src[i].selected = SrcList->selected(static_cast<int>(i));
  for (std::size_t i = 0; i < lists_.dst.size(); ++i) lists_.dst[i].selected = DstList->selected(static_cast<int>(i));
}

// The order matters: the highlights are read first, or the move would act on the marks of the
// previous display; the boxes are refilled last, so that rows and entries match again for the next
// read.
void TKeepDeleteNodesDlg::step(void (tkeepdeletelists::*move)()) {
  read();
  (lists_.*move)();
  showlists(lists_);
}

bool TKeepDeleteNodesDlg::run(TGraph& g, bool ties) {
  // Built afresh from the graph on each run, so moves left over from a cancelled run are dropped.
  // The buttons change only lists_; the graph is touched after OK.
  lists_ = ties ? keepdeleteties(g) : keepdeletenodes(g);
  showlists(lists_);
  if (showmodal() != mrok) return false;
  if (ties) applykeepdeleteties(g, lists_);
  else applykeepdeletenodes(g, lists_);
  return true;
}

// ---- the holder ----------------------------------------------------------------------

TSymmetrizeDlg& ttransformwindows::symmetrize() {
  // Made at the first request and owned by the holder, so the returned reference is good only as
  // long as the holder lives. The same pattern serves the windows below.
  if (!sym_) sym_ = std::make_unique<TSymmetrizeDlg>();
  return *sym_;
}
TReverseDirectionsDlg& ttransformwindows::reversedirections() {
  if (!rev_) rev_ = std::make_unique<TReverseDirectionsDlg>();
  return *rev_;
}
TReciprocalTiesDlg& ttransformwindows::reciprocal() {
  if (!rec_) rec_ = std::make_unique<TReciprocalTiesDlg>();
  return *rec_;
}
Treversedlg& ttransformwindows::reversevalues() {
  if (!revval_) revval_ = std::make_unique<Treversedlg>();
  return *revval_;
}
TCatAttribToRelation& ttransformwindows::attribtorelation() {
  // This window is bound to the holder's graph for good, unlike those that get their graph with
  // each run.
  if (!a2r_) a2r_ = std::make_unique<TCatAttribToRelation>(g_);
  return *a2r_;
}
TCollapseNodesByAttribute& ttransformwindows::collapse() {
  if (!col_) col_ = std::make_unique<TCollapseNodesByAttribute>();
  return *col_;
}
TGroupByAttributeDlg& ttransformwindows::groupby(bool continuous) {
  // A reference to the member pointer, so that the new window is stored in the holder. The two
  // kinds are kept apart and each remembers its own state.
  auto& p = continuous ? cont_ : cat_;
  if (!p) p = std::make_unique<TGroupByAttributeDlg>(g_, s_, continuous);
  return *p;
}
Trandomgraphfrm& ttransformwindows::random() {
  if (!rnd_) rnd_ = std::make_unique<Trandomgraphfrm>();
  return *rnd_;
}
TDeleteNodes& ttransformwindows::deletenodes() {
  // Node and tie status share a class but not a window: false makes the node form here, true the
  // tie form below.
  if (!dn_) dn_ = std::make_unique<TDeleteNodes>(false);
  return *dn_;
}
TDeleteNodes& ttransformwindows::deleteties() {
  if (!dt_) dt_ = std::make_unique<TDeleteNodes>(true);
  return *dt_;
}
// One window is enough for nodes and ties, because run takes the kind as an argument and reloads
// both lists each time.
TKeepDeleteNodesDlg& ttransformwindows::keepdelete() {
  if (!keep_) keep_ = std::make_unique<TKeepDeleteNodesDlg>();
  return *keep_;
}
TPropertiesDlg& ttransformwindows::properties() {
  if (!props_) props_ = std::make_unique<TPropertiesDlg>(g_);
  return *props_;
}
TDisplayOptions& ttransformwindows::displayoptions() {
  if (!display_) display_ = std::make_unique<TDisplayOptions>(g_);
  return *display_;
}
TNodeAttributeEditor& ttransformwindows::nodeeditor() {
  if (!nodeeditor_) nodeeditor_ = std::make_unique<TNodeAttributeEditor>(g_);
  return *nodeeditor_;
}
TEdgeListEditor& ttransformwindows::linkeditor() {
  if (!linkeditor_) linkeditor_ = std::make_unique<TEdgeListEditor>(g_);
  return *linkeditor_;
}
TAboutBoxDlg& ttransformwindows::about() {
  if (!about_) about_ = std::make_unique<TAboutBoxDlg>();
  return *about_;
}

}  // namespace vt::drawing
