#include "drawing/app/vs_groupwindows.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drawing/model/vs_datasetfiles.h"
#include "core/datasets/utdsformat.h"
#include "core/general/ugeneral.h"
#include "coreforms/boxreaders.h"
#include "drawing/app/vs_styledialogs.h"
#include "drawing/model/vs_fields.h"
#include "drawing/model/vs_reach.h"
#include "drawing/model/vs_subgroups.h"
#include "platform/forms/formrows.h"
#include "platform/system/messages.h"

namespace vt::drawing {

using namespace forms;

namespace {

const char* const vsgroupwindows_alphahint =
    "Alpha is the attenuation factor for distance. If 0.5, then nodes 2 links away are weighted 0.25 and 3 links "
    "away 0.125";

void vsgroupwindows_say(const std::vector<std::string>& said) {
  for (const auto& s : said) sys::messagebox(sys::msgkind::information, s);
}

// The chosen item of a combo, "" when none.
std::string vsgroupwindows_chosen(const tcombobox& c) {
  const int i = c.itemindex();
  const auto items = c.items();
  return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(i)] : std::string();
}

void vsgroupwindows_call(const std::function<void()>& f) {
  if (f) f();
}

tlistbox* vsgroupwindows_checklist(tcontainer& c, const std::string& name, std::vector<std::string> items = {}) {
  auto* l = c.add<tlistbox>(name, std::move(items));
  l->setmultiselect(true);
  return l;
}

std::vector<std::string> vsgroupwindows_items(const char* const (&names)[3]) {
  return {std::begin(names), std::end(names)};
}

}  // namespace

std::vector<bool> tickedof(const tlistbox& l) { return l.selections(); }

void setticks(tlistbox& l, const std::vector<bool>& t) {
  // Items past the end of t keep their state.
  std::vector<bool> all = l.selections();
  for (std::size_t i = 0; i < all.size() && i < t.size(); ++i) all[i] = t[i];
  l.setselections(all);
}

// ---- Girvan-Newman -----------------------------------------------------------------

TNewmanGirvan::TNewmanGirvan(TGraph& g) : tform("TNewmanGirvan", "Girvan-Newman Clustering"), g_(g) {
  auto* box = add<tgroupbox>("ClustersGroup", "# of Clusters Desired");
  pMinimum = box->add<tlabelededit>("pMinimum", "Minimum: ", "2");
  pMaximum = box->add<tlabelededit>("pMaximum", "Maximum: ", "10");
  DataTypeGroup = add<tradiogroup>("DataTypeGroup",
                                   "Type of Data:", std::vector<std::string>{"Adjacency", "Strengths", "Distances"}, 0);
  DataTypeGroup->setvisible(false);
  Memo1 = add<tmemo>("Memo1");
  Memo1->setreadonly(true);
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "Run");
  BitBtn1->setdefault(true);
  BitBtn1->onclick = [this] { BitBtn1Click(); };
  buttons().add<tbutton>("DoneBtn", "Done", mrcancel)->setcancel(true);
}

void TNewmanGirvan::BitBtn1Click() {
  Memo1->clear();
  std::int32_t nmax = 0, nmin = 0;
  if (!readwholebox(*pMaximum, nmax, 1) || !readwholebox(*pMinimum, nmin, 1)) return;
  std::vector<std::string> memo;
  girvannewman(g_, nmin, nmax, memo);
  memo.emplace_back(" ");
  memo.emplace_back(gnclosingnote);
  Memo1->setlines(memo);
}

// ---- Factions ------------------------------------------------------------------------

TFactionsDlg::TFactionsDlg(TGraph& g, const tgroupwindowhooks& h) : tform("TFactionsDlg", "Factions"), g_(g), h_(h) {
  auto* row = add<tpanel>("GroupsPanel", tflow::horizontal);
  pNGroups = plainrow(*row, {"pNGroupsLabel", "No. of groups desired:", rowend::none}, "pNGroups", "2");
  Button1 = row->add<tbutton>("Button1", "Go!");
  Button1->onclick = [this] { Button1Click(); };
  auto* prio = add<tgroupbox>("PriorityGroup", "Priority");
  pspeed = prio->add<tradiobutton>("pspeed", "Speed", true);
  pquality = prio->add<tradiobutton>("pquality", "Quality", false);
  Memo1 = add<tmemo>("Memo1");
  Memo1->setreadonly(true);
}

void TFactionsDlg::Button1Click() {
  std::int32_t k = 0;
  if (!readwholebox(*pNGroups, k, 1)) return;
  std::string line;
  const std::string refused = factions(g_, k, pquality->checked(), line);
  if (!refused.empty()) {
    sys::messagebox(sys::msgkind::error, refused);
    return;
  }
  if (!line.empty()) Memo1->addline(line);
  vsgroupwindows_call(h_.refresh);
  vsgroupwindows_call(h_.redraw);
  pNGroups->setfocus();
}

// ---- Zintrel metrics ---------------------------------------------------------------

TZintrelMetricsDlg::TZintrelMetricsDlg(TGraph& g) : tform("TZintrelMetricsDlg", "Zintrel Metrics"), g_(g) {
  add<tlabel>("pMeasuresLabel", "Measures to calculate:");
  pMeasures = vsgroupwindows_checklist(*this, "pMeasures", vsgroupwindows_items(zintrelmeasures));
  add<tlabel>("pAttributeLabel", "Attribute weighting vector:");
  pAttribute = add<tcombobox>("pAttribute", tcombostyle::dropdown);
  add<tlabel>("pSizeNodesByLabel", "On output, size nodes by:");
  pSizeNodesBy = add<tcombobox>("pSizeNodesBy", tcombostyle::dropdown, vsgroupwindows_items(zintrelmeasures));
  pAlpha = add<tlabelededit>("pAlpha", "Alpha:", "0.5");
  pAlpha->sethint(vsgroupwindows_alphahint);
  OkBtn = buttons().add<tbutton>("OkBtn", "OK", mrok);
  OkBtn->setdefault(true);
  OkBtn->onclick = [this] { realboxok(*this, *pAlpha); };
  ProgressBar1 = add<tprogressbar>("ProgressBar1", 100);
}

void TZintrelMetricsDlg::activate() {
  setticks(*pMeasures, std::vector<bool>(3, true));
  pAttribute->setitems(g_.alist);
  pAttribute->setitemindex(-1);
  pAttribute->settext("< do not weight nodes >");
  pSizeNodesBy->setitemindex(-1);
  pSizeNodesBy->settext("< do not resize nodes >");
}

void TZintrelMetricsDlg::runmeasures() {
  const auto t = tickedof(*pMeasures);
  zintrelsettings s;
  s.attenuation = t[0];
  s.fragmentation = t[1];
  s.shortening = t[2];
  s.weightattribute = vsgroupwindows_chosen(*pAttribute);
  s.alpha = pAlpha->text();
  s.sizeby = vsgroupwindows_chosen(*pSizeNodesBy);
  vsgroupwindows_say(zintrelmetrics(g_, s));
}

bool TZintrelMetricsDlg::run() {
  activate();
  if (showmodal() != mrok) return false;
  runmeasures();
  return true;
}

// ---- Prospects and levers ----------------------------------------------------------

TProspectsAndLeversDlg::TProspectsAndLeversDlg(TGraph& g)
    : tform("TProspectsAndLeversDlg", "Prospects and Levers"), g_(g) {
  add<tlabel>("pMeasuresLabel", "Measures to calculate:");
  pMeasures = vsgroupwindows_checklist(*this, "pMeasures", vsgroupwindows_items(prospectmeasures));
  pDirection =
      add<tradiogroup>("pDirection", "Influence direction:", std::vector<std::string>{"i --> j", "i <-- j"}, 1);
  pAlpha = add<tlabelededit>("pAlpha", "Alpha:", "0.5");
  pAlpha->sethint(vsgroupwindows_alphahint);
  add<tlabel>("pAdoptionLabel", "Node Adoption or Friendliness Index:");
  pAdoption = add<tcombobox>("pAdoption", tcombostyle::dropdown);
  add<tlabel>("pNonAdoptionLabel", "Node non-Adoption or unfriendliness Index:");
  pNonAdoption = add<tcombobox>("pNonAdoption", tcombostyle::dropdown);
  add<tlabel>("pImportanceLabel", "Node Importance Index:");
  pImportance = add<tcombobox>("pImportance", tcombostyle::dropdown);
  add<tlabel>("pSizeNodesByLabel", "On output, size nodes by:");
  pSizeNodesBy = add<tcombobox>("pSizeNodesBy", tcombostyle::dropdown, vsgroupwindows_items(prospectmeasures));
  OkBtn = buttons().add<tbutton>("OkBtn", "OK", mrok);
  OkBtn->setdefault(true);
  OkBtn->onclick = [this] { realboxok(*this, *pAlpha); };
  ProgressBar1 = add<tprogressbar>("ProgressBar1", 100);
}

void TProspectsAndLeversDlg::activate() {
  setticks(*pMeasures, std::vector<bool>(3, true));
  pDirection->setitemindex(1);
  pAdoption->setitems(g_.alist);
  pAdoption->setitemindex(-1);
  pAdoption->settext("< you MUST select a variable >");
  std::vector<std::string> non = g_.alist;
  non.emplace_back(oneminusadoption);
  pNonAdoption->setitems(non);
  pNonAdoption->setitemindex(static_cast<int>(non.size()) - 1);
  pImportance->setitems(g_.alist);
  pImportance->setitemindex(-1);
  pImportance->settext("");
  pSizeNodesBy->setitemindex(-1);
  pSizeNodesBy->settext("< do not resize nodes >");
}

void TProspectsAndLeversDlg::runmeasures() {
  const auto t = tickedof(*pMeasures);
  prospectsettings s;
  s.prospects = t[0];
  s.levers = t[1];
  s.alphalevers = t[2];
  s.inward = pDirection->itemindex() == 1;
  s.alpha = pAlpha->text();
  s.adoption = vsgroupwindows_chosen(*pAdoption);
  s.nonadoption = vsgroupwindows_chosen(*pNonAdoption);
  s.importance = vsgroupwindows_chosen(*pImportance);
  s.sizeby = vsgroupwindows_chosen(*pSizeNodesBy);
  vsgroupwindows_say(prospectsandlevers(g_, s));
}

bool TProspectsAndLeversDlg::run() {
  activate();
  if (showmodal() != mrok) return false;
  runmeasures();
  return true;
}

// ---- Polish a clustering -------------------------------------------------------------

TPolishClustering::TPolishClustering(TGraph& g, const tgroupwindowhooks& h)
    : tform("TPolishClustering", "Polish a Clustering"), g_(g), h_(h) {
  add<tlabel>("InitialPartitionLabel", "Initial Partition:");
  ComboBox1 = add<tcombobox>("ComboBox1", tcombostyle::dropdown);
  RandomInitial = add<tcheckbox>("RandomInitial", "Random initial partition", true);
  MaxIterations = add<tlabelededit>("MaxIterations", "Maximum Iterations", "100");
  NumberOfGroups = add<tlabelededit>("NumberOfGroups", "Num Grps", "2");
  Recolornodes = add<tcheckbox>("Recolornodes", "Recolor nodes when done", true);
  auto* out = add<tgroupbox>("OutputGroup", "Output");
  out->add<tlabel>("MovesMadeLabel", "Number of moves made:");
  MovesMade = out->add<tlabel>("MovesMade", "0");
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "&Run");
  BitBtn3 = buttons().add<tbutton>("BitBtn3", "&Stop");
  BitBtn2 = buttons().add<tbutton>("BitBtn2", "E&xit");
  BitBtn1->onclick = [this] { run(); };
  BitBtn3->onclick = [this] { stoppressed = true; };
  BitBtn2->onclick = [this] { close(); };
  RandomInitial->onclick = [this] {
    if (!RandomInitial->checked()) return;
    ComboBox1->setitemindex(-1);
    ComboBox1->settext("Select:");
    NumberOfGroups->setvisible(true);
  };
  ComboBox1->onselect = [this] {
    RandomInitial->setchecked(false);
    NumberOfGroups->setvisible(false);
  };
  onactivate = [this] { activate(); };
  ComboBox1->settext("Select:");
}

void TPolishClustering::activate() {
  stoppressed = false;
  NumberOfGroups->setvisible(RandomInitial->checked());
  const std::string was = vsgroupwindows_chosen(*ComboBox1);
  const bool changed = ComboBox1->items() != g_.alist;
  ComboBox1->setitems(g_.alist);
  if (changed || RandomInitial->checked() || was.empty()) {
    ComboBox1->setitemindex(-1);
    ComboBox1->settext("Select:");
  } else {
    const auto& a = g_.alist;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] == was) ComboBox1->setitemindex(static_cast<int>(i));
  }
}

void TPolishClustering::run() {
  polishsettings s;
  s.randominitial = RandomInitial->checked() || ComboBox1->itemindex() < 0;
  s.attribute = vsgroupwindows_chosen(*ComboBox1);
  if ((s.randominitial && !wholeboxok(*NumberOfGroups, 1)) || !wholeboxok(*MaxIterations, 0)) return;
  s.numberofgroups = NumberOfGroups->text();
  s.maxiterations = MaxIterations->text();
  std::int32_t moves = 0;
  const std::string refused = polishclustering(g_, s, moves, &stoppressed);
  if (!refused.empty()) {
    sys::messagebox(sys::msgkind::error, refused);
    return;
  }
  MovesMade->setcaption(std::to_string(moves));
  vsgroupwindows_call(h_.refresh);
  vsgroupwindows_call(h_.redraw);
}

// ---- Ego net -------------------------------------------------------------------------

TEgonetDlg::TEgonetDlg(TGraph& g, const tnetworkfilestate& files, const tgroupwindowhooks& h)
    : tform("TEgonetDlg", "Ego net"), g_(g), files_(files), h_(h) {
  auto* bar = add<tpanel>("SelectionBar", tflow::horizontal);
  SpeedButton1 = bar->add<tbutton>("SpeedButton1", "Clr");
  DownButton = bar->add<tbutton>("DownButton", "D");
  UpButton = bar->add<tbutton>("UpButton", "U");
  SpeedButton3 = bar->add<tbutton>("SpeedButton3", "All");
  CheckListBox1 = vsgroupwindows_checklist(*this, "CheckListBox1");
  auto* bottom = add<tpanel>("DistancePanel", tflow::horizontal);
  Distance = comborow(*bottom, {"DistanceLabel", "Distance:", rowend::none}, "Distance", tcombostyle::dropdownlist,
                      {"1", "2"});
  Distance->setitemindex(0);
  auto all = [this](bool on) {
    setticks(*CheckListBox1, std::vector<bool>(static_cast<std::size_t>(CheckListBox1->count()), on));
  };
  CheckListBox1->onclick = [this] { apply(); };
  Distance->onchange = [this] { apply(); };
  SpeedButton1->onclick = [this, all] {
    all(false);
    apply();
  };
  SpeedButton3->onclick = [this, all] {
    all(true);
    apply();
  };
  DownButton->onclick = [this, all] {
    all(false);
    if (CheckListBox1->count() > 0) {
      ego = egonetdown(ego, CheckListBox1->count());
      CheckListBox1->setselected(ego, true);
    }
    apply();
  };
  UpButton->onclick = [this, all] {
    all(false);
    if (CheckListBox1->count() > 0) {
      ego = egonetup(ego, CheckListBox1->count());
      CheckListBox1->setselected(ego, true);
    }
    apply();
  };
  onactivate = [this] { activate(); };
}

void TEgonetDlg::fill() {
  if (g_.np < 1) return;
  std::vector<std::string> labels;
  for (std::int32_t i = 1; i <= g_.np; ++i) labels.push_back(g_.node(i).labeltext);
  CheckListBox1->setitems(labels);
  // Deleted nodes keep their entries; ticking them shows nothing.
  setticks(*CheckListBox1, std::vector<bool>(labels.size(), true));
}

void TEgonetDlg::activate() {
  if (mymatrixread >= files_.relationchanges && filled) return;
  if (mymatrixread < files_.relationchanges) ++mymatrixread;
  setsize(130, 400);
  fill();
  vsgroupwindows_call(h_.redraw);
  filled = true;
}

void TEgonetDlg::apply() {
  std::vector<bool> t = tickedof(*CheckListBox1);
  const std::int32_t last = applyegonet(g_, t, Distance->itemindex() == 1 ? 2 : 1);
  if (last >= 0) ego = last;
  vsgroupwindows_call(h_.redraw);
}

// ---- Ego network viewer ----------------------------------------------------------------

TEgoNetViewer::TEgoNetViewer(TGraph& g, const tgroupwindowhooks& h)
    : tform("TEgoNetViewer", "Ego Network Viewer"), g_(g), h_(h) {
  const std::vector<std::string> ops(std::begin(egoopnames), std::end(egoopnames));
  auto* def = add<tgroupbox>("DefineGroup", "Define Ego Network");
  auto* r1 = def->add<tpanel>("FromPanel", tflow::horizontal);
  FromOp = comborow(*r1, {"FromOpLabel", "Geodesic distance FROM ego:", rowend::none}, "FromOp",
                    tcombostyle::dropdownlist, ops);
  FromOp->setitemindex(3);
  FromValue = r1->add<tedit>("FromValue", "1");
  FromValue->boxcaption = "Geodesic distance FROM ego:";
  CombinationType =
      def->add<tcombobox>("CombinationType", tcombostyle::dropdownlist, std::vector<std::string>{"And", "Or"});
  CombinationType->setitemindex(1);
  auto* r2 = def->add<tpanel>("ToPanel", tflow::horizontal);
  ToOp =
      comborow(*r2, {"ToOpLabel", "Geodesic distance TO ego:", rowend::none}, "ToOp", tcombostyle::dropdownlist, ops);
  ToOp->setitemindex(3);
  ToValue = r2->add<tedit>("ToValue", "1");
  ToValue->boxcaption = "Geodesic distance TO ego:";
  auto* opt = add<tgroupbox>("OptionsGroup", "Options");
  UseSize = opt->add<tcheckbox>("UseSize", "Size", false);
  auto* r3 = opt->add<tpanel>("SizePanel", tflow::horizontal);
  EgoSize = plainrow(*r3, {"EgoSizeLabel", "Ego:", rowend::none}, "EgoSize", "14");
  AlterSize = plainrow(*r3, {"AlterSizeLabel", "Alter", rowend::none}, "AlterSize", "8");
  UseColor = opt->add<tcheckbox>("UseColor", "Color", false);
  auto* r4 = opt->add<tpanel>("ColorPanel", tflow::horizontal);
  EgoColor = r4->add<tedit>("EgoColor", "0");
  EgoColor->boxcaption = "Ego color";
  AlterColor = r4->add<tedit>("AlterColor", "255");
  AlterColor->boxcaption = "Alter color";
  CheckListBox1 = vsgroupwindows_checklist(*this, "CheckListBox1");
  auto* r5 = add<tpanel>("SelectionPanel", tflow::horizontal);
  ClrBtn = r5->add<tbutton>("ClrBtn", "Clr");
  AllBtn = r5->add<tbutton>("AllBtn", "All");
  Ego = r5->add<tspinedit>("Ego", -1, -1, 0);
  RefreshBtn = buttons().add<tbutton>("RefreshBtn", "Refresh");
  RefreshBtn->sethint("Use this when you have changed which nodes/ties are active");
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "Done");
  auto enable = [this] {
    EgoSize->setenabled(UseSize->checked());
    AlterSize->setenabled(UseSize->checked());
    EgoColor->setenabled(UseColor->checked());
    AlterColor->setenabled(UseColor->checked());
  };
  enable();
  auto runs = [this] { run(); };
  // A box being emptied to be typed again does not run; run refuses any
  // other text that is no whole number.
  auto ifinteger = [this](tedit* e) {
    return [this, e] {
      if (!trimblanks(e->text()).empty()) run();
    };
  };
  for (tcombobox* c : {FromOp, ToOp, CombinationType}) c->onchange = runs;
  for (tedit* e : {FromValue, ToValue, EgoSize, AlterSize, EgoColor, AlterColor}) e->onchange = ifinteger(e);
  UseSize->onclick = [this, enable] {
    enable();
    run();
  };
  UseColor->onclick = [this, enable] {
    enable();
    run();
  };
  CheckListBox1->onclick = runs;
  ClrBtn->onclick = [this] {
    setticks(*CheckListBox1, std::vector<bool>(static_cast<std::size_t>(CheckListBox1->count()), false));
    run();
  };
  AllBtn->onclick = [this] {
    setticks(*CheckListBox1, std::vector<bool>(static_cast<std::size_t>(CheckListBox1->count()), true));
    run();
  };
  Ego->onchange = [this] {
    if (busy_) return;
    egocheck();
    run();
  };
  RefreshBtn->onclick = [this] {
    refreshdata();
    run();
  };
  BitBtn1->onclick = [this] { close(); };
}

void TEgoNetViewer::showviewer() {
  refreshdata();
  if (data_.rows() > 0) run();
  else sys::messagebox(sys::msgkind::information, noegorowsmessage);
}

void TEgoNetViewer::refreshdata() {
  if (!data_.refresh(g_)) {
    sys::messagebox(sys::msgkind::error, "ERROR: Unable to build network adjacency list.");
    return;
  }
  const std::int32_t n = data_.rows();
  busy_ = true;
  Ego->setrange(-1, n);
  Ego->setvalue(-1);
  busy_ = false;
  if (n > 0) {
    std::vector<std::string> labels;
    for (std::int32_t r = 1; r <= n; ++r) labels.push_back(g_.node(data_.a.rdsl.getvalue(r)).labeltext);
    CheckListBox1->setitems(labels);
  }
  egocheck();
}

void TEgoNetViewer::egocheck() {
  const std::int32_t n = CheckListBox1->count();
  if (n < 1) return;
  setticks(*CheckListBox1, std::vector<bool>(static_cast<std::size_t>(n), false));
  std::int32_t at = Ego->value();
  busy_ = true;
  if (at < 0) at = n - 1;
  else if (at > n - 1) at = 0;
  Ego->setvalue(at);
  busy_ = false;
  CheckListBox1->setselected(n - at - 1, true);
}

egoviewsettings TEgoNetViewer::settings() const {
  egoviewsettings s;
  s.fromop = static_cast<egoop>(std::max(FromOp->itemindex(), 0));
  s.toop = static_cast<egoop>(std::max(ToOp->itemindex(), 0));
  s.fromvalue = FromValue->text();
  s.tovalue = ToValue->text();
  s.both = CombinationType->itemindex() == 0;
  s.usesize = UseSize->checked();
  s.egosize = EgoSize->text();
  s.altersize = AlterSize->text();
  s.usecolor = UseColor->checked();
  std::int32_t c = 0;
  if (vsfieldinteger(EgoColor->text(), c)) s.egocolor = static_cast<std::uint32_t>(c);
  if (vsfieldinteger(AlterColor->text(), c)) s.altercolor = static_cast<std::uint32_t>(c);
  return s;
}

void TEgoNetViewer::run() {
  if (CheckListBox1->count() != data_.rows()) return;  // not refreshed yet
  for (tedit* e : {FromValue, ToValue})
    if (!wholeboxok(*e, 0, maxdssize)) return;
  if (UseSize->checked())
    for (tedit* e : {EgoSize, AlterSize})
      if (!wholeboxok(*e, 0, nodesizemax)) return;
  if (UseColor->checked())
    for (tedit* e : {EgoColor, AlterColor})
      if (!wholeboxok(*e)) return;
  runegoview(g_, data_, tickedof(*CheckListBox1), settings());
  vsgroupwindows_call(h_.redraw);
}

// ---- Pemby's chart -----------------------------------------------------------------------

TPembysChartDlg::TPembysChartDlg(TGraph& g, const tgroupwindowhooks& h)
    : tform("TPembysChartDlg", "Pemby's Chart"), g_(g), h_(h) {
  add<tlabel>("GroupingLabel", "Select grouping variable:");
  ComboBox1 = add<tcombobox>("ComboBox1", tcombostyle::dropdownlist);
  add<tlabel>("FocalGroupsLabel", "Select focal groups:");
  CheckListBox1 = vsgroupwindows_checklist(*this, "CheckListBox1");
  auto* row = add<tpanel>("SelectionPanel", tflow::horizontal);
  AllButton = row->add<tbutton>("AllButton", "a");
  InverseButton = row->add<tbutton>("InverseButton", "i");
  StepButton = row->add<tbutton>("StepButton", "s");
  CumStepButton = row->add<tbutton>("CumStepButton", "+");
  pAmongAlters = add<tcheckbox>("pAmongAlters", "Show ties among alters", true);
  pAmongEgos = add<tcheckbox>("pAmongEgos", "Show ties among egos", true);
  pEgos2Alters = add<tcheckbox>("pEgos2Alters", "Show ties from egos to alters", true);
  pAlters2egos = add<tcheckbox>("pAlters2egos", "Show ties from alters to egos", true);
  pColorNodes = add<tcheckbox>("pColorNodes", "Recolor nodes (black are ego)", true);
  for (tcheckbox* b : {pAmongAlters, pAmongEgos, pEgos2Alters, pAlters2egos, pColorNodes})
    b->onclick = [this] { apply(); };
  CheckListBox1->onclick = [this] { apply(); };
  ComboBox1->onselect = [this] { choose(); };
  const auto n = [this] { return static_cast<std::size_t>(CheckListBox1->count()); };
  AllButton->onclick = [this, n] {
    setticks(*CheckListBox1, std::vector<bool>(n(), true));
    apply();
  };
  InverseButton->onclick = [this] {
    auto t = tickedof(*CheckListBox1);
    t.flip();
    setticks(*CheckListBox1, t);
    apply();
  };
  StepButton->onclick = [this, n] {
    const auto c = static_cast<std::int32_t>(n());
    std::vector<bool> t(n(), false);
    if (c > 0) {
      stepindex = stepindex + 1 >= c ? 0 : stepindex + 1;
      t[static_cast<std::size_t>(stepindex)] = true;
    }
    setticks(*CheckListBox1, t);
    apply();
  };
  CumStepButton->onclick = [this, n] {
    setticks(*CheckListBox1, pembycumulative(stepindex, static_cast<std::int32_t>(n())));
    apply();
  };
  onactivate = [this] { activate(); };
}

void TPembysChartDlg::activate() {
  if (ComboBox1->items() != g_.alist) {
    stepindex = -1;
    ComboBox1->setitems(g_.alist);
    ComboBox1->setitemindex(-1);
    ComboBox1->settext("Select:");
  }
  chart.snapshot(g_);
}

void TPembysChartDlg::choose() {
  stepindex = -1;
  const int a = ComboBox1->itemindex();
  std::vector<bool> t;
  values_.clear();
  if (a >= 0) pembychart::groups(g_, a, values_, t);
  CheckListBox1->setitems(values_);
  setticks(*CheckListBox1, t);
}

void TPembysChartDlg::apply() {
  const int a = ComboBox1->itemindex();
  if (a < 0 || busy_) return;
  pembyoptions o;
  o.amongalters = pAmongAlters->checked();
  o.amongegos = pAmongEgos->checked();
  o.egostoalters = pEgos2Alters->checked();
  o.alterstoegos = pAlters2egos->checked();
  o.recolor = pColorNodes->checked();
  chart.apply(g_, a, values_, tickedof(*CheckListBox1), o);
  vsgroupwindows_call(h_.redraw);
}

// ---- the main window's keeping ----------------------------------------------------------

TNewmanGirvan& tgroupwindows::girvannewman() {
  if (!gn_) gn_ = std::make_unique<TNewmanGirvan>(g_);
  return *gn_;
}
TFactionsDlg& tgroupwindows::factions() {
  if (!factions_) factions_ = std::make_unique<TFactionsDlg>(g_, hooks);
  return *factions_;
}
TZintrelMetricsDlg& tgroupwindows::zintrel() {
  if (!zintrel_) zintrel_ = std::make_unique<TZintrelMetricsDlg>(g_);
  return *zintrel_;
}
TProspectsAndLeversDlg& tgroupwindows::prospects() {
  if (!prospects_) prospects_ = std::make_unique<TProspectsAndLeversDlg>(g_);
  return *prospects_;
}
TPolishClustering& tgroupwindows::polish() {
  if (!polish_) polish_ = std::make_unique<TPolishClustering>(g_, hooks);
  return *polish_;
}
TEgonetDlg& tgroupwindows::egonet() {
  if (!egonet_) egonet_ = std::make_unique<TEgonetDlg>(g_, files_, hooks);
  return *egonet_;
}
TEgoNetViewer& tgroupwindows::egoviewer() {
  if (!viewer_) viewer_ = std::make_unique<TEgoNetViewer>(g_, hooks);
  return *viewer_;
}
TPembysChartDlg& tgroupwindows::pemby() {
  if (!pemby_) pemby_ = std::make_unique<TPembysChartDlg>(g_, hooks);
  return *pemby_;
}

}  // namespace vt::drawing
