/*
 * Runs three commands that divide a network into k blocks by tabu search: regular, automorphic and
 * trophic. runtabublocks joins a settings object, the dialog and one of the passes. A pass loads
 * and checks the network, sets up a cost over partitions, improves a first partition, tries random
 * starts while the cost is above 0 and keeps the cheapest; tabublocktail then lists, saves and
 * prints it. The passes share globalseed, which has to be set from the settings before the first
 * draw and is shifted before each random start.
 */
#include "workbench/analysis/subgroups/xtabublocks.h"
#include "workbench/analysis/subgroups/xtabublocksform.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/ubmatrix.h"
#include "core/datasets/utdmatds.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "kernels/cluster/upartitionsearch.h"
#include "kernels/groups/uregularequiv.h"
#include "kernels/linalg/upowereigen.h"
#include "kernels/paths/upathalgebra.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/analysis/subgroups/xrege.h"

namespace vt {

using namespace vt::forms;

// The regular command starts from the defaults of the struct itself; the two functions below
// replace some of them.
tabublocksettings& regularblockoptions() {
  static tabublocksettings s;
  return s;
}

tabublocksettings& automorphicblockoptions() {
  // The initializer runs once, at the first call, so later calls return the user's last answers
  // and not these starting values.
  static tabublocksettings s = [] {
    tabublocksettings a;
    a.maxiterations = 7;
    a.penalty = 10;
    a.randomstarts = 5;
    a.outputfn = "ABMPart";
    a.setsfn = "ABMSets";
    return a;
  }();
  return s;
}

tabublocksettings& trophicblockoptions() {
  // The output names are not replaced here, so at first this command proposes the same dataset
  // names as the regular one.
  static tabublocksettings s = [] {
    tabublocksettings t;
    t.maxiterations = 3;
    t.penalty = 10;
    t.randomstarts = 15;
    return t;
  }();
  return s;
}

namespace {

const char* tabublockclass(tabublockkind kind) {
  switch (kind) {
    case tabublockkind::regular:
      return "TTabuSearch2Dlg";
    case tabublockkind::automorphic:
      return "TTabuSearchDlg";
    default:
      return "Tasktrophicrbm";
  }
}

}  // namespace

// The rows depend on the kind: Convert exists only for the automorphic dialog and CutOff only for
// the other two. Code that fills or reads the form has to test these two pointers first, as
// asktabublocks and tabublockreadback do.
ttabublockdlg::ttabublockdlg(tabublockkind k)
    : tform(tabublockclass(k), k == tabublockkind::trophic ? "Simple Trophic Level Blockmodel" : "Tabu Search"),
      kind(k) {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, browsekind::datasetin);
  NoBlocks = plainrow(*g, "Number of blocks:", "NoBlocks");
  Diagonal = comborow(*g, "Are diagonal values valid:", "Diagonal", tcombostyle::dropdown, {"Yes", "No"});
  Diagonal->sethint("If Yes, diagonal cells included in fir computations.");
  if (k == tabublockkind::automorphic) {
    Convert =
        comborow(*g, "For binary data: Convert to geodesic dists:", "Convert", tcombostyle::dropdown, {"Yes", "No"});
    Convert->sethint("If Yes, then geodesic distances are used as input.");
  }
  MaxIterations = plainrow(*g, "Max # of iterations in series:", "MaxIterations");
  MaxIterations->sethint("Normal values are n/3 to 5n.");
  Penalty = plainrow(*g, "Length of time in penalty box:", "Penalty");
  Penalty->sethint("Anti-cycling parameter. Normal range is from 4 to 8.");
  RandomStarts = plainrow(*g, "Number of random starts:", "RandomStarts");
  RandomStarts->sethint("# of times to run algorithm using different starting positions.");
  RandomSeed = plainrow(*g, "Random number seed:", "RandomSeed");
  if (k != tabublockkind::automorphic) CutOff = plainrow(*g, "Cut off value for zero blocks:", "CutOff");
  OutputFn =
      datasetrow(*g, "Output partition dataset:", "OutputFn", "OutputFnBrowse", OutputFnBrowse, browsekind::datasetout);
  OutputSets = datasetrow(*g, "Output sets dataset:", "OutputSets", "OutputSetsBrowse", OutputSetsBrowse,
                          browsekind::datasetout);
  addokcancelhelp(*this);
  // Comes after addokcancelhelp, since the Help button has to exist before it can be given an
  // action.
  if (k == tabublockkind::automorphic) HelpBtn->onclick = [] { showhelpcontext(4280); };
  activecontrol = InputFn;
}

namespace {

// A count of the search, from lo (1, or 0 for a penalty box of no length
// and for no iteration or random start, which keeps the start) to the 16-bit end the
// settings keep.
bool tabublocknumber(tedit& box, std::int32_t& v, std::int32_t lo = 1) {
  std::int32_t x = 0;
  if (strtoint(box, x, true, 0, lo, 32767) != 0) return false;
  // Written only on success, so a refused text leaves the caller's value as it was.
  v = x;
  return true;
}

// Collects the answers in a copy and assigns it to s at the very end, so a refused box leaves all
// the settings unchanged. Reading stops at the first refusal.
bool tabublockreadback(const ttabublockdlg& d, tabublocksettings& s) {
  tabublocksettings t = s;
  t.inputfn = d.InputFn->text();
  if (!tabublocknumber(*d.NoBlocks, t.k)) return false;
  strtobool(d.Diagonal->text(), t.diagonal, true, false);
  // convstatus reports on the latest conversion, so it has to be tested before another box is
  // read.
  if (convstatus != 0) return false;
  if (d.Convert) {
    strtobool(d.Convert->text(), t.convert, true, false);
    if (convstatus != 0) return false;
  }
  if (!tabublocknumber(*d.MaxIterations, t.maxiterations, 0) || !tabublocknumber(*d.Penalty, t.penalty, 0) ||
      !tabublocknumber(*d.RandomStarts, t.randomstarts, 0))
    return false;
  // The cut-off is read before the seed; a missing word is missing, other
  // text that is no number is refused.
  if (d.CutOff && strtosingleormissing(*d.CutOff, t.cutoff, true, t.cutoff) != 0) return false;
  if (strtoint(*d.RandomSeed, t.seed, true, t.seed) != 0) return false;
  t.outputfn = datafolderfn(d.OutputFn->text());
  t.setsfn = datafolderfn(d.OutputSets->text());
  s = t;
  return true;
}

}  // namespace

bool asktabublocks(tabublockkind kind, tabublocksettings& s) {
  ttabublockdlg d(kind);
  d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
  if (fullpathnames) d.InputFn->setselstart(static_cast<int>(s.inputfn.size()));
  d.NoBlocks->settext(intstr(s.k));
  d.Diagonal->settext(s.diagonal ? "YES" : "NO");
  if (d.Convert) d.Convert->settext(s.convert ? "YES" : "NO");
  d.MaxIterations->settext(intstr(s.maxiterations));
  d.Penalty->settext(intstr(s.penalty));
  d.RandomStarts->settext(intstr(s.randomstarts));
  randomize();
  // The new seed, from 1 to 1000, goes into the box only; the setting takes it when the whole form
  // has been read, so Cancel leaves the old one in place.
  d.RandomSeed->settext(intstr(static_cast<std::int32_t>(1 + randombelow(1000))));
  if (d.CutOff) d.CutOff->settext(realstr(0, 3, s.cutoff));
  d.OutputFn->settext(s.outputfn);
  d.OutputSets->settext(s.setsfn);
  // A refused answer shows the same form again with the user's text still in the boxes; the only
  // ways out are Cancel, which returns false, and a form that converts completely.
  for (;;) {
    if (d.showmodal() != mrok) return false;
    if (tabublockreadback(d, s)) return true;
  }
}

namespace {

// The network: the first matrix as n x n values, checked square, with the
// warning for further matrices. nullopt-like false when refused.
bool tabublockload(logfile& log, const std::string& name, matrix& x) {
  if (x.loadhdr(headerfilename(name)) != 0) return false;
  if (!x.square()) {
    showerror(notsquaremessage(name));
    return false;
  }
  if (x.loaddata(datafilename(name)) != 0) {
    x.closeinfile();
    return false;
  }
  x.closeinfile();
  if (x.df.nl > 1) {
    log.writeline("WARNING: This procedure only uses the first matrix in a datafile.");
    log.lf(1);
  }
  // Counted from the stored dataset and not from x, whose cell type may be too small to keep a
  // missing value.
  if (const std::int64_t missing = countmissingtiesin(name, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  return true;
}

// Cells above 1 become 1 (the diagonal only when it counts), with the warning.
void tabublockbinarize(logfile& log, const std::string& name, matrix& x, bool diagonal) {
  // Remembers whether a cell was changed, so the warning comes once however many cells there were.
  // With the diagonal not valid, a 3 at (1, 2) becomes 1 while a 3 at (2, 2) stays 3 and gives no
  // warning.
  bool recoded = false;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j)
      if ((i != j || diagonal) && x.fget(i, j) > 1) {
        x.fput(i, j, 1);
        recoded = true;
      }
  if (!recoded) return;
  // The blockmodels' own wording, not the cohesion measures' "WARNING: ...".
  if (datachecking)
    sys::messagebox(sys::msgkind::warning, "Warning: File " + name + " should contain only binary values.");
  log.writeline("WARNING: Data binarized by recoding all values greater than zero to 1.");
  log.lf(1);
}

// Every non-zero cell, the diagonal included.
std::vector<std::pair<std::int32_t, std::int32_t>> tabublockarcs(const matrix& x) {
  std::vector<std::pair<std::int32_t, std::int32_t>> arcs;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j)
      if (x.fget(i, j) != 0) arcs.emplace_back(i, j);
  return arcs;
}

void tabublockhead(logfile& log, const tabublocksettings& s, bool withblocks, bool withconvert) {
  if (withblocks) log.putstr("Number of blocks:", intstr(s.k));
  log.putstr("Diagonal valid?", s.diagonal ? "YES" : "NO");
  if (withconvert) log.putstr("Use geodesics?", s.convert ? "YES" : "NO");
  log.putstr("Iterations/series:", intstr(s.maxiterations));
  log.putstr("Penalty iterations:", intstr(s.penalty));
  log.putstr("Random # seed:", intstr(s.seed));
  log.dataset(s.inputfn);
  log.lf(1);
}

// 1 <= k <= n, else the box; the start must be able to hold k blocks.
bool tabublockcount(const tabublocksettings& s, std::int32_t n) {
  // With n = 10, k may be 1 to 10; a larger k would leave some block without a node in every
  // partition.
  if (s.k >= 1 && s.k <= n) return true;
  showerror("ERROR: Number of blocks must be between 1 and " + intstr(n) + ".");
  return false;
}

void tabublockrandom(sivector& part, std::int32_t n, std::int32_t k) {
  // Turns a draw in [0, 1) into a block: with k = 4, 0.6 gives 2.4, floored to 2, hence block 3.
  // Nothing makes sure that each block gets a node.
  for (std::int32_t i = 1; i <= n; ++i) part[i] = static_cast<smallint>(1 + std::floor(random() * k));
}

// Every node in block 1, then block b = 2..k to a node drawn from 1..n (a
// later draw may take an earlier one's node).
void tabublockspread(sivector& part, std::int32_t n, std::int32_t k) {
  for (std::int32_t i = 1; i <= n; ++i) part[i] = 1;
  // With n = 5 a draw of 0.7 gives 3.5, floored to 3, hence node 4. If blocks 2 and 3 both draw
  // node 4, it ends in block 3 and block 2 starts empty.
  for (std::int32_t b = 2; b <= k; ++b)
    part[1 + static_cast<std::int32_t>(std::floor(random() * n))] = static_cast<smallint>(b);
}

// The listing, the sets and the partition (n x 1 with row labels, or 1 x n
// with column labels), the blocked matrix and the closing lines.
bool tabublocktail(logfile& log, const tabublocksettings& s, matrix& x, const sivector& best, bool columnpart,
                   const std::string& setstitle, const std::string& matrixtitle, const std::string& setsline) {
  const std::int32_t n = x.nr, k = s.k;
  log.writeline("Block Assignments:");
  log.lf(1);
  bmatrix sets;
  if (sets.allocsize(k, n) != 0) return false;
  sets.zerofill();
  // One pass over the nodes for each block writes its line and its row of sets together; a block
  // without members still gets a line, and its row stays all zero.
  for (std::int32_t b = 1; b <= k; ++b) {
    std::string line = intstr(b, 5) + ": ";
    for (std::int32_t i = 1; i <= n; ++i)
      if (best[i] == b) {
        line += " " + x.rdvn.lget(i);
        sets.setvalue(b, i, 1);
      }
    log.writeline(line);
    log.lf(1);
  }
  log.lf(1);
  // Labels are a convenience here: if their space cannot be had, the sets are saved without them
  // and the pass goes on.
  if (sets.cdvn.allocsize(n) == 0)
    for (std::int32_t i = 1; i <= n; ++i) sets.cdvn.lput(i, x.cdvn.lget(i));
  sets.title = setstitle;
  // Opened before the first save, so the sets and the partition take effect together at the
  // commit; a return before it leaves both uncommitted.
  tsavegroup outputs;
  if (sets.save(s.setsfn) != 0) return false;
  simatrix p;
  // Either shape holds the same block numbers; the labels go on the side that runs over the nodes,
  // taken from the matching side of x.
  if (columnpart) {
    if (p.allocsize(1, n) != 0 || p.cdvn.allocsize(n) != 0) return false;
    for (std::int32_t i = 1; i <= n; ++i) {
      p.setvalue(1, i, best[i]);
      p.cdvn.lput(i, x.cdvn.lget(i));
    }
  } else {
    if (p.allocsize(n, 1) != 0 || p.rdvn.allocsize(n) != 0) return false;
    for (std::int32_t i = 1; i <= n; ++i) {
      p.setvalue(i, 1, best[i]);
      p.rdvn.lput(i, x.rdvn.lget(i));
    }
  }
  if (p.save(s.outputfn) != 0) {
    if (columnpart) showerror("ERROR: Cannot save file " + s.outputfn);
    return false;
  }
  if (!outputs.commit()) return false;
  // The title is changed after the saves and serves the printed matrix only; from here on nothing
  // can make the pass fail.
  x.title = matrixtitle;
  writepartitionedmatrix(log, x, best, " ", 1, -1, -1, pagesize, best);
  log.outfile("Partition saved as dataset ", s.outputfn);
  log.outfile(setsline, s.setsfn);
  log.browse();
  return true;
}

}  // namespace

// Goes through three stages: a random partition fitted to the REGE similarities, local moves that
// lower the error count, then random starts of tabu search with the same local moves. Each stage
// hands its partition to the next in best.
bool regularblockpass(const tabublocksettings& s) {
  logfile log("Regular Blockmodels via Tabu Search", logbanner);
  tabublockhead(log, s, true, false);
  bmatrix x;
  if (!tabublockload(log, s.inputfn, x)) return false;
  const std::int32_t n = x.nr, k = s.k;
  if (!tabublockcount(s, n)) return false;
  tabublockbinarize(log, s.inputfn, x, s.diagonal);
  // Built once from the non-zero cells and shared by all the stages: errors(p) prices a whole
  // partition, errors.moved prices the change of one node's block.
  regularcost errors(n, k, tabublockarcs(x));
  sivector part, best;
  if (part.allocsize(n) != 0 || best.allocsize(n) != 0) return false;
  // Has to precede the first draw, or the seed in the log would not reproduce the run.
  globalseed = static_cast<std::uint32_t>(s.seed);

  // The REGE-based start: a random partition moved towards the REGE
  // similarities of every relation.
  tabublockrandom(best, n, k);
  log.writeline("1. Number of errors: " + realstr(0, 3, errors(best)));
  {
    // The relations and similarities are needed for the start only and are freed at the end of
    // this scope, before the long search.
    smatrix all;
    std::vector<std::vector<float>> rel;
    std::vector<float> sim;
    // Only the start: its missing cells are no ties, as in the binary data above.
    std::int64_t missing = 0;
    // The similarities draw on all the matrices of the dataset, while the errors are counted on
    // the first one alone.
    if (!readregerelations(s.inputfn, std::max<std::int32_t>(x.df.nl, 1), false, all, rel, missing)) return false;
    if (regesimilarities(rel, n, 3, sim) != 0) {
      showerror("This routine assumes the data contain no negative values.");
      return false;
    }
    // This cost measures how well the blocks agree with the similarities. It is not an error
    // count, so f below is not compared with besterrors.
    const tabucost simcost = [&](const sivector& p, smallint&) { return regesimilarityfit(p, k, sim, n); };
    float f = 0;
    tabusearch(best, f, n, 1e-7f, k, 15, 7, simcost);
  }
  log.writeline("2. Number of errors: " + realstr(0, 3, errors(best)));
  log.writeline("Initial Partition");
  log.writeline("Number of errors: " + realstr(0, 0, errors(best)));
  // Changes best in place and returns its error count, the mark for the random starts.
  float besterrors = regularlocalmoves(best, n, k, errors);
  log.writeline("Initial Partition");
  log.writeline("Number of errors: " + realstr(0, 0, besterrors));
  log.lf(1);
  log.writeline("Iterations:");

  const tabucost cost = [&](const sivector& p, smallint&) { return errors(p); };
  // Prices one candidate move without building the changed partition; the current cost and the
  // status argument are not needed.
  const tabumovecost move = [&](const sivector& p, std::int32_t item, std::int32_t group, extended, smallint&) {
    return errors.moved(p, item, group);
  };
  {
    sys::progressscope waiting("Calculating ...", std::max<std::int64_t>(s.randomstarts, 1), s.randomstarts);
    // A partition without errors cannot be beaten, so the loop ends there. With 0 random starts it
    // does not run, and the partition from the REGE start is the result.
    for (std::int32_t r = 1; r <= s.randomstarts && besterrors > 0; ++r) {
      globalseed += 31;
      tabublockrandom(part, n, k);
      float f = 0;
      tabusearch(part, f, n, 1e-7f, k, s.maxiterations, s.penalty, cost, move);
      // The local moves carry on from where the tabu search stopped, and their count, not f,
      // decides whether this start wins.
      const float e = regularlocalmoves(part, n, k, errors);
      log.writeline("  No. of errors: " + realstr(0, 0, e));
      // Strictly less, so of two partitions with equal errors the earlier one stays.
      if (e < besterrors) {
        besterrors = e;
        for (std::int32_t i = 1; i <= n; ++i) best[i] = part[i];
      }
      waiting.monitor().step(r);
    }
  }
  log.lf(1);
  log.writeline("RESULTS:");
  log.writeline("  No. of errors: " + realstr(0, 3, besterrors));
  log.lf(1);
  return tabublocktail(log, s, x, best, false, "Regularly Equivalent Sets (Approximate)", "Blocked Adjacency Matrix",
                       "Role-by-actor indicator matrix saved as dataset ");
}

namespace {

// The start from the first singular vectors of the distances: a random
// partition, replaced by the seeds of |u(i) - v(j)| unless u is constant.
void svdseedpartition(sivector& part, const std::vector<double>& x, std::int32_t n, std::int32_t k, bool converted) {
  // Drawn first so that each early return below leaves a complete partition behind and the caller
  // can search from it.
  tabublockrandom(part, n, k);
  smatrix d;
  if (d.allocsize(n, n) != 0) return;
  // The values lie row by row from index 0: with n = 5, cell (2, 3) is at 1 * 5 + 2 = 7.
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      d.setvalue(i, j, static_cast<float>(x[static_cast<std::size_t>(i - 1) * n + (j - 1)]));
  // Without conversion the cells are still ties, so distances are worked out here, in d alone; the
  // cost of the search goes on using the caller's cells.
  if (!converted) {
    std::int32_t empty = 0;
    if (sgeodistancesv(d, empty) != 0) return;
  }
  svector u, v;
  std::int32_t iterations = 0;
  float sigma = 0;
  iterativesvd(d, u, v, 25, iterations, sigma);
  // The standard deviation of u over the nodes decides whether it tells them apart: for u = (0.5,
  // 0.5, 0.5) it is 0, and the random partition stands.
  double mean = 0, ss = 0;
  for (std::int32_t i = 1; i <= n; ++i) mean += u[i];
  mean /= n;
  for (std::int32_t i = 1; i <= n; ++i) ss += (u[i] - mean) * (u[i] - mean);
  if (std::sqrt(ss / n) < 1e-7) return;
  // d is used again for the differences, which overwrite the distances: u = 0.6 for node i and v =
  // 0.4 for node j give 0.2.
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) d.setvalue(i, j, std::fabs(u[i] - v[j]));
  // Turns the differences into k starting blocks, written over the random ones in part.
  seedpartition(d, part, k, false);
}

}  // namespace

// Differs from the other passes in its data: it prices partitions on the stored values or on
// geodesic distances, without reducing the cells to 0 and 1. The 16-bit matrix x provides the
// labels and the printed matrix, the vector cells the numbers of the fit.
bool automorphicblockpass(const tabublocksettings& s) {
  std::int32_t n = 0, nl = 0;
  {
    // Only the header is read here, so that an unreadable or non-square dataset is refused before
    // a log is opened.
    simatrix h;
    if (h.loadhdr(headerfilename(s.inputfn)) != 0) {
      showerror("ERROR: Cannot get dims from input file.");
      return false;
    }
    if (!h.square()) {
      showerror(notsquaremessage(s.inputfn));
      return true;  // the command ends
    }
  }
  logfile log("Automorphic Blockmodels via Tabu Search", "");
  tabublockhead(log, s, false, true);
  simatrix x;
  if (s.convert) {
    // The distances sum the values: one the 16-bit cells cannot hold is
    // refused by its cell, not capped.
    if (loadwholecells(s.inputfn, x) != 0) return false;
  } else if (x.loadhdr(headerfilename(s.inputfn)) != 0 || x.loaddata(datafilename(s.inputfn)) != 0) {
    x.closeinfile();
    showerror("ERROR: Cannot load file " + s.inputfn);
    return false;
  }
  x.closeinfile();
  nl = x.df.nl;
  n = x.nr;
  if (nl > 1) {
    log.writeline("WARNING: This procedure only uses the first matrix in a datafile.");
    log.lf(1);
  }
  const std::int32_t k = s.k;
  if (!tabublockcount(s, n)) return false;
  // A missing cell is no tie: the 16-bit load made it 0, and so does the
  // read of the stored cells below.
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  // x itself becomes the distance matrix, so both the fit and the matrix printed at the end show
  // distances.
  if (s.convert) {
    std::int32_t empty = 0;
    if (sigeodistances(x, empty, true, false) != 0) {
      showerror("ERROR: Error in calculation.");
      return false;
    }
  }
  // The fit reads the cells as stored (geodesic distances when converted):
  // the 16-bit matrix rounds 0.4 and 0.6 alike.
  std::vector<double> cells(static_cast<std::size_t>(n) * n);
  if (s.convert) {
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) cells[static_cast<std::size_t>(i - 1) * n + (j - 1)] = x.getvalue(i, j);
  } else {
    // Reads the dataset a second time, because x no longer has the fractions.
    tdmatds stored;
    if (!stored.load(s.inputfn)) return false;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) {
        const double v = static_cast<double>(stored.fget(i, j));
        // The cast widens the product before it is formed: with n = 50000 the index passes
        // 2147483647, the 32-bit limit.
        cells[static_cast<std::size_t>(i - 1) * n + (j - 1)] = ismissing(v) ? 0 : v;
      }
  }
  sivector part, best;
  if (part.allocsize(n) != 0 || best.allocsize(n) != 0) return false;
  globalseed = static_cast<std::uint32_t>(s.seed);
  // No move cost goes with it, so the searches of this pass price each candidate partition through
  // this function.
  const tabucost cost = [&](const sivector& p, smallint&) { return automorphicfit(p, k, cells, n, s.diagonal); };
  float bestfit = 0;
  {
    sys::progressscope waiting("Starting Block Assignments:", 0);
    svdseedpartition(best, cells, n, k, s.convert);
    log.lf(1);
    // The seeded partition gets a full search with the user's limits, and a missing fit counts as
    // a failure just like an error result: no random start could be compared with it.
    if (tabusearch(best, bestfit, n, 1e-7f, k, s.maxiterations, s.penalty, cost) != 0 ||
        static_cast<extended>(bestfit) >= missingthreshold) {
      showerror("ERROR: Error in calculation.");
      return false;
    }
  }
  {
    sys::progressscope waiting("Starting fit: ", std::max<std::int64_t>(s.randomstarts, 1), s.randomstarts);
    for (std::int32_t r = 1; r <= s.randomstarts; ++r) {
      waiting.monitor().step(r);
      // Skips the work but not the loop, so the progress display still runs to its end once a
      // perfect fit has been found.
      if (bestfit <= 0) continue;
      globalseed += 31;
      // Nearly all nodes begin in block 1, and the search has to move them out; the start of
      // svdseedpartition spreads them over the blocks instead.
      tabublockspread(part, n, k);
      float f = 0;
      if (tabusearch(part, f, n, 1e-7f, k, s.maxiterations, s.penalty, cost) != 0) {
        showerror("ERROR: Error in calculation.");
        return false;
      }
      // Only a strictly better fit replaces best, which is copied because the next start
      // overwrites part.
      if (f < bestfit) {
        bestfit = f;
        for (std::int32_t i = 1; i <= n; ++i) best[i] = part[i];
      }
    }
  }
  log.writeline("Fit: " + realstr(0, 3, bestfit));
  log.lf(1);
  // The argument true asks for the partition as one row with the column labels; the regular pass
  // saves it as a column.
  return tabublocktail(log, s, x, best, true, "Automorphically Equivalent Sets (Approximate Orbits)",
                       s.convert ? "Blocked Distance Matrix" : "Blocked Adjacency Matrix",
                       "Orbit-by-actor indicator matrix saved as dataset ");
}

// Follows the frame of the regular pass with trophicfit as the cost, but has no similarity start
// and no local moves: the tabu search alone improves the partitions.
bool trophicblockpass(const tabublocksettings& s) {
  logfile log("Trophic Level Regular Blockmodel", logbanner);
  tabublockhead(log, s, true, false);
  bmatrix x;
  if (!tabublockload(log, s.inputfn, x)) return false;
  const std::int32_t n = x.nr, k = s.k;
  if (!tabublockcount(s, n)) return false;
  tabublockbinarize(log, s.inputfn, x, s.diagonal);
  // Taken after the recoding and held by reference in the cost below, so the list must live until
  // the last search is done.
  const auto arcs = tabublockarcs(x);
  sivector part, best;
  if (part.allocsize(n) != 0 || best.allocsize(n) != 0) return false;
  globalseed = static_cast<std::uint32_t>(s.seed);
  const tabucost cost = [&](const sivector& p, smallint&) { return trophicfit(p, n, k, arcs, s.diagonal); };
  float bestfit = 0;
  {
    sys::progressscope waiting("Calculating ....", std::max<std::int64_t>(s.randomstarts, 1), s.randomstarts);
    tabublockspread(best, n, k);
    // The first partition gets a limit of 1 where the random starts below get the user's iteration
    // setting; its fit is the one they must beat.
    if (tabusearch(best, bestfit, n, 1e-7f, k, 1, s.penalty, cost) != 0) return false;
    // Ends as soon as the fit is 0; with 0 random starts the result of the short first search is
    // what gets saved.
    for (std::int32_t r = 1; r <= s.randomstarts && bestfit > 0; ++r) {
      globalseed += 31;
      tabublockspread(part, n, k);
      float f = 0;
      // A search that fails ends the whole pass, and the best partition so far is not saved.
      if (tabusearch(part, f, n, 1e-7f, k, s.maxiterations, s.penalty, cost) != 0) return false;
      if (f < bestfit) {
        bestfit = f;
        for (std::int32_t i = 1; i <= n; ++i) best[i] = part[i];
      }
      waiting.monitor().step(r);
    }
  }
  log.writeline("Fit: " + realstr(0, 3, bestfit));
  log.lf(1);
  if (!tabublocktail(log, s, x, best, true, "Regularly Equivalent Sets (Approximate)", "Blocked Adjacency Matrix",
                     "Role-by-actor indicator matrix saved as dataset "))
    return false;
  lastoutput = s.inputfn;
  return true;
}

namespace {

// Both steps hold the same settings by reference: the dialog writes the answers, the pass reads
// them, and they are still there when the dialog is shown again.
void runtabublocks(tabublockkind kind, tabublocksettings& s, bool (*pass)(const tabublocksettings&)) {
  repeatdialogrun([&] { return asktabublocks(kind, s); }, [&] { return pass(s); });
}

}  // namespace

// Kind, settings and pass have to belong together: the kind decides which rows the dialog offers,
// and an option without a row keeps the value its settings already had.
void runrbm() { runtabublocks(tabublockkind::regular, regularblockoptions(), regularblockpass); }
void runabm() { runtabublocks(tabublockkind::automorphic, automorphicblockoptions(), automorphicblockpass); }
void runtrophicrbm() { runtabublocks(tabublockkind::trophic, trophicblockoptions(), trophicblockpass); }

}  // namespace vt
