/*
 * Runs CONCOR interactively: the user loads a network, splits blocks in two or joins them again,
 * and views or saves the result. Loading computes one correlation matrix between the actors, and
 * later splits work from it. The tree view holds the hierarchy and blocks holds the members of
 * each tree item; the leaves are the current blocks. getpartition turns the leaves into numbers in
 * part and nblocks, so it must run after a change to the tree and before those are read. The
 * densities form borrows the network and partition from the run form and derives block sums, means
 * and fit from them.
 */
#include "workbench/analysis/subgroups/vt_concorrun.h"
#include "workbench/analysis/subgroups/vt_concorrunform.h"

#include <cmath>
#include <utility>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utimatds.h"
#include "kernels/cluster/uconcor.h"
#include "kernels/stats/usimilarity.h"
#include "kernels/stats/utcorr.h"
#include "platform/grid/sheetgrid.h"
#include "platform/system/messages.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- densities and fit --------------------------------------------------------

void concorblockdensities(const tsmat3& m, const std::vector<std::int32_t>& part, std::int32_t nblocks, bool diag,
                          tsmat3& sum, tsmat3& num, tsmat3& den) {
  // part is indexed by actor from 1, and its values must lie in 1..nblocks because they address
  // the output cells directly. Rows and columns share the one partition, which is why the column
  // loop also stops at n.
  const std::int32_t n = m.nr, nm = m.nm;
  sum.allocsize(nblocks, nblocks, nm);
  num.allocsize(nblocks, nblocks, nm);
  den.allocsize(nblocks, nblocks, nm);
  // The zeros are the starting totals and also the result for a block pair without a counted cell:
  // its density stays 0 and is not marked missing. A block of one actor gets this on its diagonal
  // when diag is false.
  sum.zerofill(true);
  num.zerofill(true);
  den.zerofill(true);
  for (std::int32_t k = 1; k <= nm; ++k) {
    for (std::int32_t j = 1; j <= n; ++j)
      for (std::int32_t l = 1; l <= m.nc && l <= n; ++l) {
        if (j == l && !diag) continue;
        const float x = m.getvalue(k, j, l);
        // Values this large stand for missing, so they enter neither the sum nor the count. With
        // diag false, a block of two actors tied 1 and 0 has sum 1 and count 2, hence density 0.5;
        // were the 0 missing, the count would be 1 and the density 1.
        if (static_cast<double>(x) >= 1E37) continue;
        const std::int32_t a = part[static_cast<std::size_t>(j)], b = part[static_cast<std::size_t>(l)];
        sum.setvalue(k, a, b, sum.getvalue(k, a, b) + x);
        num.setvalue(k, a, b, num.getvalue(k, a, b) + 1);
      }
    for (std::int32_t a = 1; a <= nblocks; ++a)
      for (std::int32_t b = 1; b <= nblocks; ++b)
        if (num.getvalue(k, a, b) > 0) den.setvalue(k, a, b, sum.getvalue(k, a, b) / num.getvalue(k, a, b));
  }
}

// Measures how well the block densities reproduce the network: each cell is paired with the
// density of its block pair, and the squared correlation of the pairs is kept per relation. rsq is
// 0-based while relations count from 1.
void concorfit(const tsmat3& m, const tsmat3& den, const std::vector<std::int32_t>& part, std::vector<float>& rsq,
               bool diag) {
  rsq.assign(static_cast<std::size_t>(std::max(m.nm, 0)), 1E38f);
  const bool square = m.nr == m.nc;
  for (std::int32_t k = 1; k <= m.nm; ++k) {
    tcorr c;
    for (std::int32_t j = 1; j <= m.nr; ++j)
      for (std::int32_t l = 1; l <= m.nc; ++l) {
        // Row and column numbers mean the same actor only in a square matrix, so only there is the
        // diagonal left out.
        if (square && j == l && !diag) continue;
        c.addcasena(m.getvalue(k, j, l),
                    den.getvalue(k, part[static_cast<std::size_t>(j)], part[static_cast<std::size_t>(l)]));
      }
    tcorrrec r;
    c.calc(r);
    const double x = r.corr;
    // A true correlation cannot exceed 1, so a larger result is taken as undefined and stored as
    // the missing value; the small margin lets rounding through. A correlation of 0.5 gives 0.25.
    rsq[static_cast<std::size_t>(k - 1)] = x >= 1.0000001 ? 1E38f : static_cast<float>(x * x);
  }
}

// ---- the options and the two save forms ----------------------------------------

TccOptions::TccOptions() : tform("TccOptions", " Concor Options") {
  // The order of the items matters: startup keeps the 0-based index and LoadBtnClick passes it on
  // plus one, so the preset item 3 reaches the similarity routine as 4.
  Method = add<tradiogroup>("Method", "Handling ties to equivalents",
                            std::vector<std::string>{"Ignore", "Retain - single count", "Retain - double count",
                                                     "Reciprocal - single count", "Reciprocal - double count"},
                            3);
  Criterion = add<tlabelededit>("Criterion", "Convergence criterion", "0.8");
  MaxIterations = add<tlabelededit>("MaxIterations", "Max iterations", "25");
  IncludeTransposes = add<tcheckbox>("IncludeTransposes", "Include transposes", true);
  IncludeTransposes->sethint("If checked, the program takes into account incoming ties as well as outgoing ties");
  UseGeodesicDistance = add<tcheckbox>("UseGeodesicDistance", "Use geodesic distance", false);
  PartFn = add<tlabelededit>("PartFn", "Output Partition (suffix):", "-ccpart");
  DenFn = add<tlabelededit>("DenFn", "Output Densities (suffix)", "-ccden");
  CorrFn = add<tlabelededit>("CorrFn", "Output 1st Corr Matrix (suffix)", "-cccorr");
  addokcancel(*this, "&OK", "&Cancel");
  // The options are read at each run: a value that is no number stays out.
  OKBtn->onclick = [this] {
    // Stops at the first bad box, so the user is not told about both at once.
    if (!realboxok(*this, *Criterion)) return;
    wholeboxok(*this, *MaxIterations, 0, INT32_MAX);
  };
}

TStdSaveAs::TStdSaveAs() : tform("TStdSaveAs", " Save As") {
  auto* row = add<tpanel>("FilenamePanel", tflow::horizontal);
  Filename =
      labeledfilerow(*row, "Output dataset:", "Filename", "FilenameBrowse", FilenameBrowse, "", boxwidth::natural);
  addokcancel(*this, "&OK", "&Cancel");
  activecontrol = Filename;
}

TConcorSave::TConcorSave() : tform("TConcorSave", " Save Partition") {
  auto* row = add<tpanel>("OutputFnPanel", tflow::horizontal);
  OutputFn =
      labeledfilerow(*row, "Output dataset:", "OutputFn", "OutputFnBrowse", OutputFnBrowse, "", boxwidth::natural);
  wirebrowsebutton(*OutputFn, *OutputFnBrowse, browsekind::datasetout);
  addokcancel(*this, "&OK", "&Cancel");
  // The form does not know what is being saved; its caller sets save before showing it. The test
  // covers a form shown without one.
  OKBtn->onclick = [this] {
    if (save) save(OutputFn->text());
  };
  activecontrol = OutputFn;
}

// The callers rely on getting the same form back each time: what the user enters in the options
// form is read later by startup and by the code that builds file names.
TccOptions& ccoptions() { return keptform<TccOptions>(); }
TConcorDensity& concordensityform() { return keptform<TConcorDensity>(); }
TConcorSave& concorsaveform() { return keptform<TConcorSave>(); }
TStdSaveAs& stdsaveasform() { return keptform<TStdSaveAs>(); }
TConcorRun& concorrunform() { return keptform<TConcorRun>(); }

// ---- densities form -----------------------------------------------------------

TConcorDensity::TConcorDensity() : tform("TConcorDensity", " Concor Density of Ties Among Blocks") {
  setsize(640, 480);
  RelationPages = add<tpagecontrol>("RelationPages");
  RelationPages->onchange = [this] { RelationPagesChange(); };
  auto* bottom = add<tpanel>("DisplayPanel", tflow::horizontal);
  rsquare = bottom->add<tlabelededit>("rsquare", "R-Square:");
  rsquare->setreadonly(true);
  Method =
      bottom->add<tradiogroup>("Method", "What to display", std::vector<std::string>{"Densities", "Frequencies"}, 0);
  Method->onclick = [this] { MethodClick(); };
  SaveBtn = bottom->add<tbutton>("SaveBtn", "Save");
  SaveBtn->onclick = [this] { SaveBtnClick(); };
  DiagonalsOk = bottom->add<tcheckbox>("DiagonalsOk", "Include diagonals", false);
  // Hidden and unchecked, so the densities leave out the diagonal, just as the fit does through
  // the false that FormActivate passes to concorfit.
  DiagonalsOk->setvisible(false);
  CloseBtn = addokbutton(*this, "&Close", "CloseBtn");
}

void TConcorDensity::FormActivate() {
  // Removes the pages and matrices of the previous showing first; otherwise each opening would add
  // another set of pages.
  FormDeactivate();
  if (run == nullptr) return;
  // Renumbers the blocks from the tree before they are used. m and p then point into the run form,
  // not to copies, so that form has to outlive their use here.
  run->getpartition();
  m = &run->m3;
  p = &run->part;
  nblocks = run->nblocks;
  concorblockdensities(*m, *p, nblocks, DiagonalsOk->checked(), sum, num, den);
  if (m->mdvn.n > 0) {
    sum.mdvn.copy(m->mdvn);
    den.mdvn.copy(m->mdvn);
  }
  sum.title = "Frequencies";
  den.title = "Densities";
  for (std::int32_t k = 1; k <= m->nm; ++k) {
    const std::string label = m->mdvn.n >= k ? m->mdvn.lget(k) : std::to_string(k);
    auto* sheet = RelationPages->add<grid::tsheet>("RelationPage" + std::to_string(k), label);
    // One row and one column more than there are blocks, since row 0 and column 0 carry the block
    // numbers.
    sheet->grid->setcolcount(nblocks + 1);
    sheet->grid->setrowcount(nblocks + 1);
    sheet->grid->setfixedrowformat("@");
    sheet->grid->setcolformat(0, "@");
    for (std::int32_t a = 1; a <= nblocks; ++a) {
      sheet->grid->setcell(a, 0, std::to_string(a));
      sheet->grid->setcell(0, a, std::to_string(a));
    }
    sheets.push_back(sheet);
  }
  // Needs the sheets and the block matrices in place. In the same way RelationPagesChange comes
  // after concorfit, because it reads rsq.
  MethodClick();
  concorfit(*m, den, *p, rsq, false);
  if (!sheets.empty()) RelationPages->setactivepageindex(0);
  RelationPagesChange();
}

void TConcorDensity::FormDeactivate() {
  // The pointers are cleared right after the sheets are destroyed, so MethodClick cannot reach a
  // sheet that is gone. With rsq empty, the R-square box goes blank.
  for (grid::tsheet* s : sheets) destroy(s);
  sheets.clear();
  sum.deallocate();
  num.deallocate();
  den.deallocate();
  rsq.clear();
}

void TConcorDensity::MethodClick() {
  // What is shown as frequencies is the sum of the tie values, which equals the number of ties
  // only when the values are 0 and 1. It is displayed without decimals, densities with three.
  const bool frequencies = Method->itemindex() == 1;
  const tsmat3& shown = frequencies ? static_cast<const tsmat3&>(sum) : static_cast<const tsmat3&>(den);
  for (std::size_t k = 0; k < sheets.size(); ++k) {
    grid::tgrid& g = *sheets[k]->grid;
    g.setdecimals(frequencies ? 0 : 3);
    // The grid takes the column first, so the value of row block a and column block b goes to (b,
    // a). Sheets count from 0 and relations from 1.
    for (std::int32_t a = 1; a <= nblocks; ++a)
      for (std::int32_t b = 1; b <= nblocks; ++b)
        g.setnumber(b, a, shown.getvalue(static_cast<std::int32_t>(k) + 1, a, b));
  }
}

void TConcorDensity::RelationPagesChange() {
  const int k = RelationPages->activepageindex();
  // Covers both no active page and a page for which no fit has been computed yet.
  if (k < 0 || static_cast<std::size_t>(k) >= rsq.size()) {
    rsquare->settext("");
    return;
  }
  const float x = rsq[static_cast<std::size_t>(k)];
  rsquare->settext(static_cast<double>(x) >= 1E37 ? missingsymbol : realstr(0, 3, x));
}

void TConcorDensity::SaveBtnClick() {
  if (run == nullptr) return;
  TStdSaveAs& f = stdsaveasform();
  f.Filename->settext(run->InputFn->text() + ccoptions().DenFn->text());
  if (f.showmodal() != mrok) return;
  const std::string name = datafolderfn(f.Filename->text());
  if (name.empty()) return;
  // The choice on screen decides which matrix is written, and it is written for every relation,
  // not just the page in view. The proposed name has the densities suffix in both cases.
  const bool frequencies = Method->itemindex() == 1;
  tsmat3ds& out = frequencies ? sum : den;
  if (!out.save(name)) return;
  run->Memo1->addline((frequencies ? "Frequencies saved as dataset " : "Densities saved as dataset ") + name);
}

// ---- the run form -------------------------------------------------------------

namespace {

void concorrunmessage(const std::string& text) { sys::messagebox(sys::msgkind::information, text); }

const char* const concorruninstructions[] = {
    "Start by loading a network dataset. ",
    "",
    "Then select \"whole network\" and press \"Split\" ",
    "button. This runs  Concor and divides the ",
    "network into two blocks. Then ",
    "select one of these blocks and hit \"Split\" again. ",
    "You will now have a partition with ",
    "three blocks of nodes. Clicking on any block will ",
    "further subdivide it. You can also click on ",
    "any block and regroup it by pressing \"Join\".",
    "",
    "The \"Densities\" button opens a spreadsheet ",
    "that shows you the current density matrix, as ",
    "well as an r-square goodness of fit measure.",
    "",
    "Press \"Save\" to save the partition to a dataset.",
};

}  // namespace

TConcorRun::TConcorRun() : tform("TConcorRun", " Interactive CONCOR") {
  setsize(720, 560);
  // Menu items and buttons lead to the same methods for splitting, joining and densities, so a
  // change to one of these methods affects both routes.
  MainMenu = add<tmainmenu>("MainMenu");
  tmenuitem* file = MainMenu->additem("File1", "&File");
  file->additem("Load1", "&Open")->onclick = [this] { Load1Click(); };
  file->additem("Save1", "&Save")->onclick = [this] { Save1Click(); };
  tmenuitem* analysis = MainMenu->additem("Analysis1", "&Analysis");
  analysis->additem("Split1", "S&plit")->onclick = [this] { SplitBtnClick(); };
  analysis->additem("UnSplit1", "&UnSplit")->onclick = [this] { JoinBtnClick(); };
  analysis->additem("Densities1", "Densities")->onclick = [this] { ViewBtnClick(); };
  MainMenu->additem("Options1", "&Options")->onclick = [this] { Options1Click(); };
  MainMenu->additem("Help1", "Help");

  auto* top = add<tpanel>("InputPanel", tflow::horizontal);
  InputFn = labeledfilerow(*top, "Input Multirelational Network:", "InputFn", "Inputfnbtn", Inputfnbtn, "",
                           boxwidth::natural);
  LoadBtn = top->add<tbutton>("LoadBtn", "Load");
  auto* body = add<tpanel>("BodyPanel", tflow::horizontal);
  auto* left = body->add<tpanel>("TreePanel");
  TreeView1 = left->add<ttreeview>("TreeView1");
  auto* treebuttons = left->add<tpanel>("TreeButtonsPanel", tflow::horizontal);
  SplitBtn = treebuttons->add<tbutton>("SplitBtn", "Split");
  JoinBtn = treebuttons->add<tbutton>("JoinBtn", "UnSplit");
  ViewBtn = treebuttons->add<tbutton>("ViewBtn", "Densities");
  BitBtn2 = treebuttons->add<tbutton>("BitBtn2", "Densities");
  nblockslbl = left->add<tlabel>("nblockslbl", "1 block");
  auto* right = body->add<tpanel>("MemosPanel");
  right->add<tlabel>("LogLabel", "Log:");
  Memo1 = right->add<tmemo>("Memo1");
  Memo1->setreadonly(true);
  right->add<tlabel>("InstructionsLabel", "Instructions:");
  Memo2 = right->add<tmemo>("Memo2");
  Memo2->setreadonly(true);
  std::vector<std::string> lines(std::begin(concorruninstructions), std::end(concorruninstructions));
  Memo2->setlines(lines);
  auto* bottom = add<tpanel>("OutputPanel", tflow::horizontal);
  PartFn = labeledfilerow(*bottom, "Output Partition:", "PartFn", "SpeedButton1", SpeedButton1, "", boxwidth::natural);
  BitBtn1 = bottom->add<tbutton>("BitBtn1", "Save");
  addokbutton(*this, "&Close", "CloseBtn");

  InputFn->onchange = [this] { InputFnChange(); };
  wirebrowsebutton(*InputFn, *Inputfnbtn, browsekind::datasetin);
  LoadBtn->onclick = [this] { LoadBtnClick(); };
  TreeView1->onclick = [this] { TreeView1Click(); };
  SplitBtn->onclick = [this] { SplitBtnClick(); };
  JoinBtn->onclick = [this] { JoinBtnClick(); };
  ViewBtn->onclick = [this] { ViewBtnClick(); };
  BitBtn2->onclick = [this] { ViewBtnClick(); };
  wirebrowsebutton(*PartFn, *SpeedButton1, browsekind::datasetout);
  BitBtn1->onclick = [this] { BitBtn1Click(); };
  onactivate = [this] { FormActivate(); };
  PartFn->setenabled(false);
}

void TConcorRun::FormActivate() {
  InputFn->setfocus();
  for (tbutton* b : {LoadBtn, SplitBtn, JoinBtn, BitBtn1}) b->setdefault(b == LoadBtn);
  if (InputFn->text().empty()) PartFn->setenabled(false);
}

void TConcorRun::InputFnChange() {
  // Runs at each change of the input name, so an output name typed earlier is replaced by the
  // proposal made from the new input.
  PartFn->setenabled(true);
  PartFn->settext(barename(InputFn->text()) + ccoptions().PartFn->text());
}

void TConcorRun::Load1Click() {
  browsedatasetinlabeled(*InputFn);
  LoadBtnClick();
}

void TConcorRun::LoadBtnClick() {
  // The data and correlations are built in locals first. A failed load, a matrix that is not
  // square or a failed similarity step returns before the members change, so the earlier network
  // and its tree remain.
  tsmat3ds data;
  if (!data.load(InputFn->text())) return;
  if (data.nr != data.nc) {
    showerror("ERROR: File " + InputFn->text() + " does not contain a square matrix.");
    return;
  }
  tsmatds corr;
  if (!corr.allocsize(data.nr, data.nr)) return;
  // Must precede the similarity call, which uses the values read here. The criterion and iteration
  // limit for splits are also taken at this point, so changing the options later has no effect
  // until the next load.
  startup();
  if (!profilesimilaritymatrix(corr, data, simcorrelation, usetrans, usedist, method + 1)) return;
  if (data.rdvn.n > 0) {
    corr.rdvn.copy(data.rdvn);
    corr.cdvn.copy(data.rdvn);
  }
  corr.title = "Initial Correlation Matrix";
  m3.copy(data);
  n = data.nr;
  firstcorr.copy(corr);
  Memo1->addline("Network loaded with " + std::to_string(n) + " nodes and " + std::to_string(data.nm) + " relations.");
  // The root: every actor, the only block.
  TreeView1->clear();
  blocks.clear();
  std::vector<std::int32_t> all;
  for (std::int32_t i = 1; i <= n; ++i) all.push_back(i);
  // Parent 0 makes this the root. Its stored name "0" is the stem for the blocks below it, which
  // become "0.1" and "0.2", though the tree shows it as "Whole Network".
  rootnode = addblock(0, "0", all);
  blocks[rootnode].id = 0;
  TreeView1->select(rootnode);
  getpartition();
  showblockcount();
  firstcorr.save(barename(InputFn->text()) + ccoptions().CorrFn->text(), singledt);
  TreeView1->setfocus();
}

void TConcorRun::startup() {
  TccOptions& o = ccoptions();
  float c = 0;
  // The conversion returns 0 on success; a text that does not convert gives 0 here, and likewise
  // for the iteration limit. With no method selected, the index is raised from below zero to 0.
  crit = strtosingle(o.Criterion->text(), c, false, 0) == 0 ? c : 0;
  std::int32_t it = 0;
  maxit = strtoint(*o.MaxIterations, it, false, 0) == 0 ? it : 0;
  usetrans = o.IncludeTransposes->checked();
  usedist = o.UseGeodesicDistance->checked();
  method = std::max(o.Method->itemindex(), 0);
}

int TConcorRun::addblock(int parent, const std::string& name, const std::vector<std::int32_t>& members) {
  // Taken before the item is added, so the id is the number of items already in the tree. blocks
  // is keyed by the tree item, not by this id.
  const int count = TreeView1->count();
  const int item = TreeView1->additem(parent, parent == 0 ? "Whole Network" : name);
  tblock& b = blocks[item];
  b.dsl = members;
  b.id = count;
  b.name = name;
  return item;
}

void TConcorRun::SplitBtnClick() {
  if (!loaded()) {
    concorrunmessage("You have not loaded any data yet.");
    return;
  }
  const int item = TreeView1->selected();
  auto it = blocks.find(item);
  if (it == blocks.end()) return;
  // Only a leaf can be split. A second split would hang more children on the item, and its members
  // would then appear in two sets of leaves.
  if (!TreeView1->children(item).empty()) {
    concorrunmessage("This block has already been split.");
    return;
  }
  Memo1->addline("Starting computation ...");
  const tblock& b = it->second;
  concorrule rule;
  rule.maxiterations = maxit;
  rule.atleastonepass = false;
  rule.threshold = crit;
  rule.bothconstant = 0;
  std::vector<std::int32_t> g1, g2;
  // Each split is given the matrix made at load and the members of this block, so it does not
  // build on the outcome of earlier splits.
  concorsplitblock(firstcorr, b.dsl, rule, g1, g2);
  Memo1->addline("done.");
  // Copied before the additions, because addblock inserts into the same container that b refers
  // into.
  const std::string name = b.name;
  addblock(item, name + ".1", g1);
  addblock(item, name + ".2", g2);
  TreeView1->expand(item);
  // The parent stays selected, so pressing UnSplit next undoes this split.
  TreeView1->select(item);
  getpartition();
  showblockcount();
}

void TConcorRun::JoinBtnClick() {
  const int item = TreeView1->selected();
  if (blocks.find(item) == blocks.end()) return;
  // Walks through all descendants and erases their entries while the tree can still list them, so
  // this must come before deletechildren. If "0" was split and then "0.1", joining at "0" erases
  // "0.1", "0.2", "0.1.1" and "0.1.2". The selected block keeps its own member list and so becomes
  // a leaf again; on a leaf nothing is removed.
  std::vector<int> below = TreeView1->children(item);
  while (!below.empty()) {
    const int c = below.back();
    below.pop_back();
    for (int g : TreeView1->children(c)) below.push_back(g);
    blocks.erase(c);
  }
  TreeView1->deletechildren(item);
  getpartition();
  showblockcount();
  TreeView1->setfocus();
}

// Numbers the leaves from 1 in tree order and gives each actor the number of its leaf; slot 0 is
// unused. If "0" was split and then "0.1", the leaves "0.1.1", "0.1.2" and "0.2" become 1, 2 and
// 3. Without a root, nblocks and all entries stay 0.
void TConcorRun::getpartition() {
  nblocks = 0;
  part.assign(static_cast<std::size_t>(n) + 1, 0);
  if (rootnode == 0 || !TreeView1->contains(rootnode)) return;
  // Depth first from the root, children in order, with an explicit stack.
  std::vector<int> stack{rootnode};
  while (!stack.empty()) {
    const int item = stack.back();
    stack.pop_back();
    const std::vector<int> kids = TreeView1->children(item);
    if (kids.empty()) {
      // A leaf without members still takes a number, so nblocks counts leaves and not the distinct
      // values in part.
      ++nblocks;
      for (std::int32_t a : blocks[item].dsl) part[static_cast<std::size_t>(a)] = nblocks;
    }
    // Pushed in reverse so that the first child is popped first; otherwise the numbers would run
    // against the order of the tree.
    for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back(*k);
  }
}

void TConcorRun::showblockcount() { nblockslbl->setcaption(std::to_string(nblocks) + " blocks"); }

void TConcorRun::TreeView1Click() {
  auto it = blocks.find(TreeView1->selected());
  if (it == blocks.end()) return;
  const tblock& b = it->second;
  // The memo serves as both log and block view, so a click on a block discards the log lines shown
  // so far.
  Memo1->clear();
  Memo1->addline("Block: " + b.name + " (" + std::to_string(b.dsl.size()) + " nodes)");
  std::string numbers, labels;
  for (std::int32_t a : b.dsl) {
    numbers += " " + std::to_string(a);
    labels += " " + (firstcorr.rdvn.n >= a ? firstcorr.rdvn.lget(a) : std::to_string(a));
  }
  Memo1->addline(numbers);
  Memo1->addline(labels);
}

void TConcorRun::ViewBtnClick() {
  if (!loaded()) {
    concorrunmessage("You have not loaded any data yet.");
    return;
  }
  TConcorDensity& d = concordensityform();
  // run must be set first, since FormActivate fills the form from it. Both form methods are called
  // directly around the modal showing, as the form's constructor attaches neither to an event.
  d.run = this;
  d.FormActivate();
  d.showmodal();
  d.FormDeactivate();
}

bool TConcorRun::savepartition(const std::string& name) {
  // The partition may predate the last change of the tree: number it now.
  getpartition();
  timatds p;
  if (!p.allocsize(n, 1)) return false;
  for (std::int32_t i = 1; i <= n; ++i) p.iput(i, 1, part[static_cast<std::size_t>(i)]);
  p.cdvn.allocsize(1);
  // The column label carries the block count, for example "3-blocks", so it too depends on the
  // renumbering above.
  p.cdvn.setvalue(1, std::to_string(nblocks) + "-blocks");
  p.title = "CONCOR Partition";
  return p.save(name, integerdt);
}

void TConcorRun::BitBtn1Click() {
  if (!loaded()) {
    concorrunmessage("You have not loaded any data yet.");
    return;
  }
  const std::string name = datafolderfn(PartFn->text());
  if (!savepartition(name)) return;
  Memo1->addline("Saved " + std::to_string(nblocks) + " -cluster partition as " + name);
}

void TConcorRun::Save1Click() {
  if (!loaded()) {
    concorrunmessage("You have not loaded any data yet.");
    return;
  }
  TConcorSave& f = concorsaveform();
  f.OutputFn->settext(barename(InputFn->text()) + ccoptions().PartFn->text());
  std::string saved;
  // Called from the form's OK button while the form is still open. saved is filled only when
  // writing succeeds, so the log line below does not report a failed save.
  f.save = [this, &saved](const std::string& text) {
    const std::string name = datafolderfn(text);
    if (savepartition(name)) saved = name;
  };
  const int r = f.showmodal();
  // The callback refers to the local saved, while the form is kept beyond this call; leaving it
  // set would let a later OK write to a variable that no longer exists.
  f.save = nullptr;
  if (r == mrok && !saved.empty())
    Memo1->addline("Saved " + std::to_string(nblocks) + " cluster partition as " + saved);
}

void TConcorRun::Options1Click() { ccoptions().showmodal(); }

}  // namespace vt
