/*
 * Shows the dialogs of the three random generators, moves their answers into the command settings
 * and starts the runs. Each run function hands repeatdialogrun two callbacks: one fills a dialog
 * from the settings, shows it and reads the boxes back, the other passes those settings to the
 * generator. The settings objects are shared between commands, so a dialog opens with earlier
 * answers, while the seed box gets a fresh proposal each time it is filled. The matrix command has
 * a second step, a small dialog for the chosen distribution's own parameters, and cancelling that
 * step leads back to the first.
 */
#include "workbench/analysis/datamanagement/xrandomdataform.h"

#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

const std::vector<std::string> randomyesno{"Yes", "No"};

// A fresh seed 1..top from the runtime generator reseeded from the clock.
std::string freshseed(std::uint32_t top) {
  randomize();
  // The draw runs from 0 to top - 1, so 1 is added: with top 999, a draw of 0 gives "1" and 998
  // gives "999". Zero is thus not proposed, which suits generators that take the negation of a
  // positive seed.
  return intstr(static_cast<std::int64_t>(randombelow(top)) + 1);
}

}  // namespace

// ---- random matrices -----------------------------------------------------

TRandomDlg::TRandomDlg() : tform("TRandomDlg", "Random") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  // Three cells a row: label, box and browse button. Rows without a button use rowend::skip to
  // fill the third cell, otherwise the next label would slide up into it.
  g->setflow(tflow::grid, 3);
  NoRows = plainrow(*g, {"NoRowsLabel", "# of rows:", rowend::skip}, "NoRows");
  NoCols = plainrow(*g, {"NoColsLabel", "# of columns:", rowend::skip}, "NoCols");
  NoLevels = plainrow(*g, {"NoLevelsLabel", "# of levels:", rowend::skip}, "NoLevels");
  // The choice is read back by name through randomdistribution, not by list position, so these
  // texts have to stay names that function knows.
  ProbDist = comborow(*g, {"ProbDistLabel", "Probability Distribution:", rowend::skip}, "ProbDist",
                      tcombostyle::dropdownlist, {"Uniform", "Normal", "Binomial", "Poisson", "Gamma", "Exponential"});
  DiagVals = comborow(*g, {"DiagValsLabel", "Include diagonal values?:", rowend::skip}, "DiagVals",
                      tcombostyle::dropdown, randomyesno);
  Seed = plainrow(*g, {"SeedLabel", "Generator seed:", rowend::skip}, "Seed");
  Output = datasetrow(*g, "Output dataset:", "Output", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                      boxwidth::natural);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = NoRows;
  // Set after addokcancelhelp, which supplies OKBtn; before that call the pointer has no value.
  OKBtn->onclick = [this] { randomsizeboxesok(*this, {NoRows, NoCols, NoLevels}, nullptr, *Seed); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

// The second-step dialogs have no browse buttons, so two cells a row are enough and their rows end
// with rowend::none.
TRandom2Dlg::TRandom2Dlg() : tform("TRandom2Dlg", "Random") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 2);
  Mean = plainrow(*g, {"MeanLabel", "Mean of normal distribution:", rowend::none}, "Mean");
  StdDev = plainrow(*g, {"StdDevLabel", "Standard dev. of normal distribution:", rowend::none}, "StdDev");
  addokcancel(*this, "OK", "Cancel");
}

TRandom3Dlg::TRandom3Dlg() : tform("TRandom3Dlg", "Random") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 2);
  EProb = plainrow(*g, {"EProbLabel", "Event Probability:", rowend::none}, "EProb");
  NoTrials = plainrow(*g, {"NoTrialsLabel", "# of trials:", rowend::none}, "NoTrials");
  addokcancel(*this, "OK", "Cancel");
}

TRandom4Dlg::TRandom4Dlg() : tform("TRandom4Dlg", "Random") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 2);
  Occ = plainrow(*g, {"OccLabel", "Average # of occurances per time period:", rowend::none}, "Occ");
  addokcancel(*this, "OK", "Cancel");
}

TRandom5Dlg::TRandom5Dlg() : tform("TRandom5Dlg", "Random") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 2);
  NoOcc = plainrow(*g, {"NoOccLabel", "Desired # of occurrences:", rowend::none}, "NoOcc");
  addokcancel(*this, "OK", "Cancel");
}

namespace {

// The distribution's own parameters; false when its dialog was cancelled.
// A value out of range is refused with one box and the dialog comes again;
// the kept values change only when all of them can be used.
bool askdistributionparameters(randommatrixsettings& kept, std::int32_t dist) {
  // Boxes are read into this working copy, so a cancel at any point leaves the caller's settings
  // as they were.
  randommatrixsettings s = kept;
  // Each dialog is made once, so a refused box comes back as it was typed.
  TRandom2Dlg d2;
  d2.Mean->settext(realstr(10, 4, s.mean));
  d2.StdDev->settext(realstr(10, 4, s.stddev));
  TRandom3Dlg d3;
  d3.EProb->settext(realstr(7, 4, s.eventprob));
  d3.NoTrials->settext(intstr(s.trials, 7));
  TRandom4Dlg d4;
  d4.Occ->settext(realstr(10, 4, s.poissonmean));
  TRandom5Dlg d5;
  d5.NoOcc->settext(intstr(s.gammaorder));
  for (;;) {
    // A text that does not convert has had the reader's box already.
    bool read = true;
    // Codes 1 (Uniform) and 6 (Exponential) match no branch: they show no dialog and go straight
    // to the parameter check with read still true.
    if (dist == 2) {
      if (!askmodal(d2)) return false;
      // The && stops at the first box that fails, so two bad texts give one message, not two.
      read = strtoextended(*d2.Mean, s.mean, true, s.mean) == 0 &&
             strtoextended(*d2.StdDev, s.stddev, true, s.stddev) == 0;
    } else if (dist == 3) {
      if (!askmodal(d3)) return false;
      read = strtoextended(*d3.EProb, s.eventprob, true, s.eventprob) == 0 &&
             strtoint(*d3.NoTrials, s.trials, true, s.trials) == 0;
    } else if (dist == 4) {
      if (!askmodal(d4)) return false;
      read = strtoextended(*d4.Occ, s.poissonmean, true, s.poissonmean) == 0;
    } else if (dist == 5) {
      if (!askmodal(d5)) return false;
      read = strtoint(*d5.NoOcc, s.gammaorder, true, s.gammaorder) == 0;
    }
    // The first box of a pair may already have changed s when the second fails, so the copy is put
    // back to the kept values before the same dialog is shown again.
    if (!read) {
      s = kept;
      continue;
    }
    // Reached once every text has converted; this checks the values themselves. An event
    // probability of 1.5 converts but is refused here, and the dialog returns still showing it.
    const std::string fault = randomparameterfault(s, dist);
    if (fault.empty()) break;
    showerror("ERROR: Random Matrix: " + fault + "; nothing was made.");
  }
  kept = s;
  return true;
}

}  // namespace

// The distribution and seed live in this call and are shared by reference between the two
// callbacks, while sizes, parameters and output name live in the command settings and outlast it.
void runrandommatrix() {
  // The distribution of the last pass is preselected; a command starts at Uniform.
  std::int32_t dist = 1;
  // The generator gets the seed as text; the integer beside it serves to check that the text
  // converts.
  std::string seedtext;
  std::int32_t seed = 0;
  const auto ask = [&] {
    randommatrixsettings& s = randommatrixcommandsettings();
    for (;;) {
      // Made anew on each pass of the loop, so coming back from a cancelled parameter dialog shows
      // the stored answers but a newly proposed seed.
      TRandomDlg d;
      d.NoRows->settext(intstr(s.rows));
      d.NoCols->settext(intstr(s.cols));
      d.NoLevels->settext(intstr(s.levels));
      d.ProbDist->settext(randomdistributionname(dist));
      d.DiagVals->settext(s.diagvalid ? "Yes" : "No");
      d.Seed->settext(freshseed(10000));
      d.Output->settext(s.outputfn);
      // Sizes are read into locals and stored together further down, so a failed conversion in one
      // box leaves all three kept sizes unchanged.
      std::int32_t levels = s.levels, rows = s.rows, cols = s.cols;
      // Repeats on the same dialog object, so after a text that does not convert the user finds
      // every box as typed. Cancel leaves the whole command.
      do
        if (!askmodal(d)) return false;
      while (strtoint(*d.NoRows, rows, true, rows) != 0 || strtoint(*d.NoCols, cols, true, cols) != 0 ||
             strtoint(*d.NoLevels, levels, true, levels) != 0 || strtoint(*d.Seed, seed, true, seed) != 0);
      s.outputfn = datafolderfn(d.Output->text());
      const std::int32_t chosen = randomdistribution(d.ProbDist->text());
      // randomdistribution gives 0 for a name it does not know; Uniform is used then, so dist
      // stays within 1 to 6.
      dist = chosen != 0 ? chosen : 1;
      // An emptied box counts as "Yes", the same as the default of diagvalid.
      const std::string diag = d.DiagVals->text().empty() ? "Yes" : d.DiagVals->text();
      seedtext = d.Seed->text();
      // Stored before the parameter dialog is asked, so its Cancel brings the main dialog back
      // with these answers, not the older ones.
      s.levels = levels;
      s.rows = rows;
      s.cols = cols;
      s.diagvalid = diag == "Yes";
      // Cancel of a parameter dialog shows the main dialog again.
      if (askdistributionparameters(s, dist)) return true;
    }
  };
  // The run callback reads dist and seedtext when it is called, after ask has set them, which is
  // why it captures by reference.
  repeatdialogrun(ask, [&] { return randommatrices(randommatrixcommandsettings(), dist, seedtext); });
}

// ---- sociometric random graphs -------------------------------------------

TRandomSocDlg::TRandomSocDlg() : tform("TRandomSocDlg", "Sociometric Random Graphs") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  NoNodes = plainrow(*g, {"NoNodesLabel", "Number of nodes:", rowend::skip}, "NoNodes");
  NoNodes->sethint("Enter size of graph to be created.");
  NoGraphs = plainrow(*g, {"NoGraphsLabel", "Number of graphs:", rowend::skip}, "NoGraphs");
  NoGraphs->sethint("Enter no. of random matrices/relations to create.");
  NoChoices = plainrow(*g, {"NoChoicesLabel", "# of choices per actor (Outdegree):", rowend::skip}, "NoChoices");
  NoChoices->sethint("Enter single value or <Dataset> <Row/Col> <#> to specify degree of each actor.");
  SelfLoops = comborow(*g, {"SelfLoopsLabel", "Generate self-loops:", rowend::skip}, "SelfLoops", tcombostyle::dropdown,
                       randomyesno);
  RandSeed = plainrow(*g, {"RandSeedLabel", "Random generator seed:", rowend::skip}, "RandSeed");
  RandSeed->sethint("Enter any number between 1 and 32000.");
  OutputFn = datasetrow(*g, "Output dataset:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                        boxwidth::natural);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = NoNodes;
  // Both size boxes go through the same check as in the matrix dialog; the outdegree box is not
  // handed to it, as it may hold a dataset reference instead of a number.
  OKBtn->onclick = [this] { randomsizeboxesok(*this, {NoNodes, NoGraphs}, nullptr, *RandSeed); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

namespace {

// Returns true when every box was read. False stands both for Cancel and for a text that does not
// convert.
bool asksociometric() {
  sociometricsettings& s = sociometriccommandsettings();
  TRandomSocDlg d;
  d.NoNodes->settext(intstr(s.nodes));
  d.NoGraphs->settext(intstr(s.graphs));
  d.NoChoices->settext(s.spec);
  d.SelfLoops->settext(s.selfloops ? "YES" : "NO");
  d.RandSeed->settext(freshseed(999));
  d.OutputFn->settext(s.outputfn);
  if (!askmodal(d)) return false;
  if (strtoint(*d.NoNodes, s.nodes, true, s.nodes) != 0 || strtoint(*d.NoGraphs, s.graphs, true, s.graphs) != 0)
    return false;
  // strtobool fills a local first, so the kept flag changes only after the text was understood.
  bool loops = s.selfloops;
  if (strtobool(d.SelfLoops->text(), loops, true, s.selfloops) != 0) return false;
  s.selfloops = loops;
  if (strtoint(*d.RandSeed, s.seed, true, s.seed) != 0) return false;
  // Kept as typed and not parsed here, because the box takes either a single value or a dataset
  // with a row or column.
  s.spec = d.NoChoices->text();
  s.outputfn = datafolderfn(d.OutputFn->text());
  return true;
}

}  // namespace

void runsociometric() {
  repeatdialogrun([] { return asksociometric(); }, [] { return sociometricgraphs(sociometriccommandsettings()); });
}

// ---- multinomial random graphs -------------------------------------------

namespace {

// In the order of the source codes, one lower: code 4, Row*Column, is entry 3. FormActivate relies
// on this order.
const char* const multinomialsourcenames[5] = {"Matrix", "Row", "Column", "Row*Column", "Cell"};

}  // namespace

TRandomMDlg::TRandomMDlg() : tform("TRandomMDlg", "Random Multinomial") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  NoNodes = plainrow(*g, {"NoNodesLabel", "Number of nodes:", rowend::skip}, "NoNodes");
  NoNodes->sethint("Enter size of graph to be created.");
  NoGraphs = plainrow(*g, {"NoGraphsLabel", "Number of graphs:", rowend::skip}, "NoGraphs");
  NoGraphs->sethint("Enter no. of random matrices/relations to create.");
  NoTrials = plainrow(*g, {"NoTrialsLabel", "Total no. of cases (sum of values):", rowend::skip}, "NoTrials");
  WhatProbs =
      comborow(*g, {"WhatProbsLabel", "What probabilities will you supply:", rowend::skip}, "WhatProbs",
               tcombostyle::dropdown, std::vector<std::string>(multinomialsourcenames, multinomialsourcenames + 5));
  SelfLoops = comborow(*g, {"SelfLoopsLabel", "Generate self-loops:", rowend::skip}, "SelfLoops", tcombostyle::dropdown,
                       randomyesno);
  RandSeed = plainrow(*g, {"RandSeedLabel", "Random generator seed:", rowend::skip}, "RandSeed");
  OutputFn = datasetrow(*g, "Output dataset:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                        boxwidth::natural);
  // One list serves both orientation boxes, whose texts go to roworient and colorient.
  const std::vector<std::string> rowcol{"Row", "Column"};
  RowProbFn = datasetrow(*g, {"RowProbLabel", "Row probabilities dataset:", {}, &RowProbLabel}, "RowProbFn",
                         "RowProbBtn", RowProbBtn, browsekind::datasetin, "", boxwidth::natural);
  RowCol1 = comborow(*g, {"RowCol1Label", "Probs are Row or Column of this dataset:", rowend::skip, &RowCol1Label},
                     "RowCol1", tcombostyle::dropdown, rowcol);
  WhichRowCol1 =
      plainrow(*g, {"WhichRowCol1Label", "Which Row/Column:", rowend::skip, &WhichRowCol1Label}, "WhichRowCol1", "1");
  ColProbFn = datasetrow(*g, {"ColProbLabel", "Column probabilities dataset:", {}, &ColProbLabel}, "ColProbFn",
                         "ColProbBtn", ColProbBtn, browsekind::datasetin, "", boxwidth::natural);
  RowCol2 = comborow(*g, {"RowCol2Label", "Probs are Row or Column of this dataset:", rowend::skip, &RowCol2Label},
                     "RowCol2", tcombostyle::dropdown, rowcol);
  WhichRowCol2 =
      plainrow(*g, {"WhichRowCol2Label", "Which Row/Column:", rowend::skip, &WhichRowCol2Label}, "WhichRowCol2", "1");
  CellFn = datasetrow(*g, {"CellLabel", "Cell probabilities dataset:", {}, &CellLabel}, "CellFn", "CellBtn", CellBtn,
                      browsekind::datasetin, "", boxwidth::natural);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = NoNodes;
  // The total number of cases is passed apart from the size boxes, in the place where the other
  // two dialogs pass nullptr.
  OKBtn->onclick = [this] { randomsizeboxesok(*this, {NoNodes, NoGraphs}, NoTrials, *RandSeed); };
  // Both events are wired because the source may be typed as well as picked from the list, and the
  // enabled boxes must follow either way.
  WhatProbs->onchange = [this] { WhatProbsChange(); };
  WhatProbs->onselect = [this] { WhatProbsChange(); };
  onactivate = [this] { FormActivate(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

// Puts the source left in keptsource into the box, then sets the enabled state explicitly instead
// of counting on the text change to do it.
void TRandomMDlg::FormActivate() {
  // A code outside 1 to 5 falls back to Matrix, which keeps the index inside the five names.
  WhatProbs->settext(multinomialsourcenames[keptsource >= 1 && keptsource <= 5 ? keptsource - 1 : 0]);
  WhatProbsChange();
}

// Enables just the boxes the chosen source needs. Row*Column (4) turns on both the row and the
// column group, Cell (5) the cell boxes alone; Matrix (1) and an unrecognised text (0) turn all
// three groups off.
void TRandomMDlg::WhatProbsChange() {
  const std::int32_t src = multinomialsource(WhatProbs->text());
  const bool row = src == 2 || src == 4, col = src == 3 || src == 4;
  for (tcontrol* c :
       {static_cast<tcontrol*>(RowProbLabel), static_cast<tcontrol*>(RowProbFn), static_cast<tcontrol*>(RowProbBtn),
        static_cast<tcontrol*>(RowCol1Label), static_cast<tcontrol*>(RowCol1),
        static_cast<tcontrol*>(WhichRowCol1Label), static_cast<tcontrol*>(WhichRowCol1)})
    c->setenabled(row);
  for (tcontrol* c :
       {static_cast<tcontrol*>(ColProbLabel), static_cast<tcontrol*>(ColProbFn), static_cast<tcontrol*>(ColProbBtn),
        static_cast<tcontrol*>(RowCol2Label), static_cast<tcontrol*>(RowCol2),
        static_cast<tcontrol*>(WhichRowCol2Label), static_cast<tcontrol*>(WhichRowCol2)})
    c->setenabled(col);
  for (tcontrol* c :
       {static_cast<tcontrol*>(CellLabel), static_cast<tcontrol*>(CellFn), static_cast<tcontrol*>(CellBtn)})
    c->setenabled(src == 5);
}

namespace {

bool askmultinomial() {
  multinomialsettings& s = multinomialcommandsettings();
  TRandomMDlg d;
  // Zero means no total was chosen yet, so it starts at one case per usable cell: 10 nodes give 10
  // * 9 = 90 without self-loops and 100 with them. A total already set is left alone, even when
  // the node count has changed since.
  if (s.total == 0) s.total = s.selfloops ? s.nodes * s.nodes : s.nodes * (s.nodes - 1);
  d.NoNodes->settext(intstr(s.nodes));
  d.NoGraphs->settext(intstr(s.graphs));
  d.NoTrials->settext(intstr(s.total));
  // Has to be set before the dialog is shown, since FormActivate copies it into the source box on
  // activation.
  d.keptsource = s.source;
  d.SelfLoops->settext(s.selfloops ? "YES" : "NO");
  d.RandSeed->settext(freshseed(999));
  d.OutputFn->settext(s.outputfn);
  d.RowProbFn->settext(s.rowprobfn);
  d.RowCol1->settext(s.roworient);
  d.ColProbFn->settext(s.colprobfn);
  d.RowCol2->settext(s.colorient);
  d.CellFn->settext(s.cellprobfn);
  if (!askmodal(d)) return false;
  if (strtoint(*d.NoNodes, s.nodes, true, s.nodes) != 0 || strtoint(*d.NoGraphs, s.graphs, true, s.graphs) != 0 ||
      strtoint(*d.NoTrials, s.total, true, s.total) != 0)
    return false;
  bool loops = s.selfloops;
  if (strtobool(d.SelfLoops->text(), loops, true, s.selfloops) != 0) return false;
  s.selfloops = loops;
  if (strtoint(*d.RandSeed, s.seed, true, s.seed) != 0) return false;
  const std::int32_t src = multinomialsource(d.WhatProbs->text());
  // A text that matches no source keeps the previous one, so s.source is not set to 0 here.
  if (src != 0) s.source = src;
  s.outputfn = datafolderfn(d.OutputFn->text());
  // Only the boxes that belong to the source are read; names kept for other sources survive and
  // are offered again when the user switches back.
  if (s.source == 2 || s.source == 4) {
    s.rowprobfn = d.RowProbFn->text();
    // Six characters hold "Column" whole, and a shorter text such as "Row" comes through
    // unchanged.
    s.roworient = d.RowCol1->text().substr(0, 6);
    if (strtoint(*d.WhichRowCol1, s.rowindex, true, s.rowindex) != 0) return false;
  }
  if (s.source == 3 || s.source == 4) {
    s.colprobfn = d.ColProbFn->text();
    s.colorient = d.RowCol2->text().substr(0, 6);
    if (strtoint(*d.WhichRowCol2, s.colindex, true, s.colindex) != 0) return false;
  }
  if (s.source == 5) s.cellprobfn = d.CellFn->text();
  return true;
}

}  // namespace

void runmultinomial() {
  repeatdialogrun([] { return askmultinomial(); }, [] { return multinomialgraphs(multinomialcommandsettings()); });
}

}  // namespace vt
