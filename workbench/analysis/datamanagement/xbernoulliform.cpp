#include "workbench/analysis/datamanagement/xbernoulliform.h"

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/ulmatrix.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the dialog ---------------------------------------------------------------

TRandomBDlg::TRandomBDlg() : tform("TRandomBDlg", "Random Bernoulli") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  NoNodes = plainrow(*g, {"NoNodesLabel", "Number of nodes:", rowend::skip}, "NoNodes");
  NoGraphs = plainrow(*g, {"NoGraphsLabel", "Number of graphs:", rowend::skip}, "NoGraphs");
  NoGraphs->sethint("No. of random matrices/relations to create.");
  NoTrials = plainrow(*g, {"NoTrialsLabel", "No of trials per cell:", rowend::skip}, "NoTrials");
  NoTrials->sethint("If more than 1, a valued graph consisting of frequencies will be generated.");
  SelfLoops = comborow(*g, {"SelfLoopsLabel", "Generate self-loops:", rowend::skip}, "SelfLoops", tcombostyle::dropdown,
                       std::vector<std::string>{"Yes", "No"});
  RandSeed = plainrow(*g, {"RandSeedLabel", "Random generator seed:", rowend::skip}, "RandSeed");
  RandSeed->sethint("Enter any number between 1 and 32000.");
  OutputFn = datasetrow(*g, "Output dataset:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                        boxwidth::natural);
  WhatProbs = comborow(*g, {"WhatProbsLabel", "What probabilities will you supply?", rowend::skip}, "WhatProbs",
                       tcombostyle::dropdown, std::vector<std::string>{"Matrix", "Row", "Column", "Cell"});
  ProbTie = plainrow(*g, {"ProbTieLabel", "Probability of a tie:", rowend::skip, &ProbTieLabel}, "ProbTie");
  RowColProbFn =
      plainrow(*g, {"RowColProbLabel", "Row probabilities dataset:", rowend::skip, &RowColProbLabel}, "RowColProbFn");
  RowCol = comborow(*g, {"RowColLabel", "Probs are Row or Column:", rowend::skip, &RowColLabel}, "RowCol",
                    tcombostyle::dropdown, std::vector<std::string>{"Row", "Column"});
  WhichRowCol =
      plainrow(*g, {"WhichRowColLabel", "Which Row/Column:", rowend::skip, &WhichRowColLabel}, "WhichRowCol", "1");
  CellProbFn =
      plainrow(*g, {"CellProbLabel", "Cell probabilities dataset:", rowend::skip, &CellProbLabel}, "CellProbFn");
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = NoNodes;
  OKBtn->onclick = [this] { randomsizeboxesok(*this, {NoNodes, NoGraphs}, NoTrials, *RandSeed); };
  RowColProbFn->ondblclick = [this] { browsedatasetin(*RowColProbFn); };
  CellProbFn->ondblclick = [this] { browsedatasetin(*CellProbFn); };
  RowCol->ondblclick = [this] { RowCol->setitemindex(RowCol->itemindex() == 0 ? 1 : 0); };
  WhatProbs->onchange = [this] { WhatProbsChange(); };
  WhatProbs->onselect = [this] { WhatProbsChange(); };
  onactivate = [this] { FormActivate(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TRandomBDlg::FormActivate() {
  RowCol->setitemindex(1);
  WhatProbsChange();
}

void TRandomBDlg::WhatProbsChange() {
  const std::int32_t src = bernoullisource(WhatProbs->text());
  const bool vec = src == 2 || src == 3;
  for (tcontrol* c : {static_cast<tcontrol*>(ProbTieLabel), static_cast<tcontrol*>(ProbTie)}) c->setenabled(src == 1);
  for (tcontrol* c : {static_cast<tcontrol*>(RowColProbLabel), static_cast<tcontrol*>(RowColProbFn),
                      static_cast<tcontrol*>(RowColLabel), static_cast<tcontrol*>(RowCol),
                      static_cast<tcontrol*>(WhichRowColLabel), static_cast<tcontrol*>(WhichRowCol)})
    c->setenabled(vec);
  for (tcontrol* c : {static_cast<tcontrol*>(CellProbLabel), static_cast<tcontrol*>(CellProbFn)})
    c->setenabled(src == 4);
  if (src == 2) RowColProbLabel->setcaption("Row probabilities dataset:");
  if (src == 3) RowColProbLabel->setcaption("Col probabilities dataset:");
}

namespace {

const char* const bernoullisourcenames[4] = {"Matrix", "Row", "Column", "Cell"};

// The dialog until its answers can be read: false on Cancel or an
// unreadable number (the converter said so).
bool askbernoulli() {
  bernoullisettings& s = bernoullicommandsettings();
  for (;;) {
    TRandomBDlg d;
    d.NoNodes->settext(intstr(s.nodes));
    d.NoGraphs->settext(intstr(s.graphs));
    d.NoTrials->settext(intstr(s.trials));
    d.SelfLoops->settext(s.selfloops ? "YES" : "NO");
    randomize();
    d.RandSeed->settext(intstr(static_cast<std::int64_t>(randombelow(999)) + 1));
    d.OutputFn->settext(s.outputfn);
    d.WhatProbs->settext(bernoullisourcenames[s.source >= 1 && s.source <= 4 ? s.source - 1 : 0]);
    d.ProbTie->settext(realstr(0, 5, s.probtie));
    d.CellProbFn->settext(s.cellprobfn);
    if (!askmodal(d)) return false;
    if (strtoint(*d.NoNodes, s.nodes, true, s.nodes) != 0 || strtoint(*d.NoGraphs, s.graphs, true, s.graphs) != 0 ||
        strtoint(*d.NoTrials, s.trials, true, s.trials) != 0)
      return false;
    const std::int32_t src = bernoullisource(d.WhatProbs->text());
    if (src == 0) {
      // No source belongs to another text: say so rather than use the last one.
      showerror("ERROR: What probabilities will you supply? must be Matrix, Row, Column or Cell: " +
                d.WhatProbs->text());
      continue;
    }
    s.source = src;
    bool loops = s.selfloops;
    if (strtobool(d.SelfLoops->text(), loops, true, s.selfloops) != 0) return false;
    s.selfloops = loops;
    if (strtoint(*d.RandSeed, s.seed, true, s.seed) != 0) return false;
    s.outputfn = datafolderfn(d.OutputFn->text());
    if (s.source == 1) {
      float p = 0;
      if (strtosingle(*d.ProbTie, p, true, 0, 0, 1) != 0) continue;
      s.probtie = p;
    } else if (s.source == 4) {
      s.cellprobfn = d.CellProbFn->text();
    } else {
      std::string& fn = s.source == 2 ? s.rowprobfn : s.colprobfn;
      std::string& orient = s.source == 2 ? s.roworient : s.colorient;
      std::int32_t& index = s.source == 2 ? s.rowindex : s.colindex;
      fn = d.RowColProbFn->text();
      orient = d.RowCol->text().substr(0, 6);
      if (strtoint(*d.WhichRowCol, index, true, index) != 0) continue;
    }
    return true;
  }
}

}  // namespace

bool bernoulligraphs(const bernoullisettings& s) {
  const std::int32_t n = s.nodes, g = s.graphs, t = s.trials;
  if (n < 1 || g < 1 || t < 0) {
    showerror("ERROR: The numbers of nodes and graphs must be positive and the trials not negative.");
    return false;
  }
  // P in singles and X in 16 bits, or in 32 bits when a count can pass
  // 32767 (a 16-bit cell would hold 0); X is written graph by graph.
  const bool wide = t > 32767;
  const std::int64_t cellbytes = wide ? 4 : 2;
  if (!randomgraphsallowed("Random Bernoulli", n, g, sizeof(float) + cellbytes, cellbytes, s.outputfn)) {
    return false;
  }
  // Every stop below shows the dialog again.
  logfile log("Bernoulli random graphs", logbanner);
  log.putstr("# of nodes: ", intstr(n));
  log.putstr("# of graphs: ", intstr(g));
  log.putstr("# of trials: ", intstr(t));
  log.putstr("Diagonal included?", s.selfloops ? "YES" : "NO");
  log.putstr("Random seed: ", intstr(s.seed));
  // Every seed starts the shuffle as typed: 0 too, and -s is not s.
  startshuffled(s.seed);
  std::int32_t seed = 1;

  smatrix p;
  if (p.allocsize(n, n) != 0) return false;
  const auto counted = [&](std::int32_t i, std::int32_t j) { return i != j || s.selfloops; };
  if (s.source == 1) {
    log.lf(1);
    log.writeline("Probability of a tie occurring in any given cell: " + realstr(0, 5, s.probtie));
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (counted(i, j)) p.fput(i, j, s.probtie);
  } else if (s.source == 2 || s.source == 3) {
    const bool row = s.source == 2;
    const std::string& fn = row ? s.rowprobfn : s.colprobfn;
    const std::string& orient = row ? s.roworient : s.colorient;
    const std::int32_t index = row ? s.rowindex : s.colindex;
    svector v;
    if (!probabilityvector(log, row, fn, orient, index, n, seed, v)) return false;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (counted(i, j)) p.fput(i, j, v.fget(row ? i : j));
  } else if (!cellprobabilities(log, s.cellprobfn, n, seed, p)) {
    return false;
  }

  simatrix narrow;
  lmatrix broad;
  matrix& x = wide ? static_cast<matrix&>(broad) : narrow;
  if (x.allocsize(n, n) != 0) return false;
  x.df.outdf.dt = wide ? integerdt : smallintdt;
  log.lf(1);
  log.writeline("RANDOM GRAPHS:");
  const std::int32_t w = rangewidth(0, 0, t);
  for (std::int32_t k = 1; k <= g; ++k) {
    std::int64_t total = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) {
        if (!counted(i, j)) continue;
        const extended pij = p.fget(i, j);
        std::int32_t hits = 0;
        for (std::int32_t r = 1; r <= t; ++r)
          if (static_cast<extended>(shuffledrandom(seed)) <= pij) ++hits;
        x.iput(i, j, hits);
        total += hits;
      }
    if (x.savedata(s.outputfn) != 0) return false;
    if (n <= 50) {
      x.display(log, pagesize, w, 0);
      log.writeline("Matrix total: " + intstr(total));
    }
    log.lf(1);
  }
  x.df.setnl(g);
  if (x.closeoutfile() != 0 || x.savehdr(s.outputfn) != 0) return false;
  log.writeline("Bernoulli random graph saved as dataset " + s.outputfn);
  log.browse();
  lastoutput = s.outputfn;
  return true;
}

void runbernoulli() {
  repeatdialogrun([] { return askbernoulli(); }, [] { return bernoulligraphs(bernoullicommandsettings()); });
}

}  // namespace vt
