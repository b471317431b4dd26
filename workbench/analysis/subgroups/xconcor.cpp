/*
 * Splits actors into two groups by the similarity of their correlation profiles, then splits those
 * groups again, level by level, down to a chosen depth. The settings live in one static record
 * that askconcor fills from the dialog and concorpass then reads. concorpass loads or computes the
 * correlation matrix, lets concorsplits write block numbers into a level-by-actor matrix, fills
 * the gaps, and passes the result to the diagram, the fit section and the datasets. The output
 * datasets are committed together, and the dendrogram, which is drawn from the saved partition,
 * has to come after that.
 */
#include "workbench/analysis/subgroups/xconcor.h"
#include "workbench/analysis/subgroups/xconcorform.h"

#include <cctype>
#include <utility>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/vectors/utivec.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "kernels/cluster/ublockimage.h"
#include "kernels/cluster/uconcor.h"
#include "kernels/stats/usimilarity.h"
#include "platform/forms/dialogs.h"
#include "platform/system/messages.h"
#include "textforms/plotclus.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"
#include "textio/upartitionrecode.h"
#include "textio/uvectorio.h"
#include "workbench/analysis/subgroups/xprofile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

// Blocked matrices and the dendrogram without asking up to this many actors.
constexpr std::int32_t concorshowlimit = 50;
// Block numbers are kept in a 16-bit partition.
constexpr std::int32_t concormaxblock = 32767;

}  // namespace

// The record is created on the first call and kept until the program ends, so the entries of one
// dialog are the defaults of the next.
concorsettings& concoroptions() {
  static concorsettings s;
  return s;
}

// The answers offered here must stay in step with concorsplits, which upper-cases the first
// character of the reply and tests it for 1, 2 and B; any other character splits neither group.
std::string concorsplitprompt(const std::string& name1, std::int32_t size1, const std::string& name2,
                              std::int32_t size2) {
  return "Group " + name1 + " has " + std::to_string(size1) + " nodes. " + "Group " + name2 + " has " +
         std::to_string(size2) + " nodes. " + "Further split " + name1 + " (enter \"1\"), " + name2 +
         " (enter \"2\"), both groups (enter \"b\") or neither group (\"n\")?";
}

TConcorDlg::TConcorDlg() : tform("TConcorDlg", "CONCOR") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton2", SpeedButton2, browsekind::datasetin);
  // This box takes typed text, unlike the two lists below it, so askconcor must be ready for a
  // word that does not convert.
  corrinputstr = comborow(*g, "Input is corr mat:", "corrinputstr", tcombostyle::dropdown, {"Yes", "No"});
  Transpose = comborow(*g, "Include transpose:", "Transpose", tcombostyle::dropdownlist, {"No", "Yes"});
  Method = comborow(*g, "Method of handling self ties:", "Method", tcombostyle::dropdownlist, profilediagonalitems());
  Method->setitemindex(0);
  MaxSplit = plainrow(*g, "Max depth of splits (not blocks):", "MaxSplit");
  Convergence = plainrow(*g, "Convergence criteria:", "Convergence");
  MaxIteration = plainrow(*g, "Maximum iterations:", "MaxIteration");
  pInteractive = g->add<tcheckbox>("pInteractive", "Interactive");
  // The grid has three columns; the empty labels fill the two cells after the checkbox so that the
  // next row starts in the first column.
  g->add<tlabel>("pInteractiveSpacer1", "");
  g->add<tlabel>("pInteractiveSpacer2", "");
  OutputPar =
      datasetrow(*g, "(Output) Partition dataset:", "OutputPar", "SpeedButton1", SpeedButton1, browsekind::datasetout);
  OutputPerm =
      datasetrow(*g, "(Output) Permuted dataset:", "OutputPerm", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  OutputCor = datasetrow(*g, "(Output) First correlation matrix:", "OutputCor", "SpeedButton4", SpeedButton4,
                         browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

namespace {

// A depth of splits or a count of iterations: at least 1, to the 16-bit end
// the settings keep.
bool concorcount(tedit& box, smallint& v) {
  // Reading into 32 bits lets the range check see an entry such as 40000 before it is narrowed. On
  // failure v keeps its old value.
  std::int32_t x = v;
  if (strtoint(box, x, true, v, 1, 32767) != 0) return false;
  v = static_cast<smallint>(x);
  return true;
}

// The convergence criterion: a missing word for the missing value, or a
// tolerance above 0 (none at or below it is ever met).
bool concorconvergence(tedit& box, float& v) {
  if (ismissingstr(trimblanks(box.text()))) return strtosingleormissing(box, v, true, v) == 0;
  return strtosingle(box, v, true, v, 0, FLT_MAX, true) == 0;
}

// True after OK with every value read; false after Cancel or a Yes/No
// word that did not convert (its message shown), which ends the command. A
// number that does not read shows the dialog again as typed.
bool askconcor(concorsettings& s) {
  TConcorDlg d;
  d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
  if (fullpathnames) d.InputFn->setselstart(static_cast<int>(s.inputfn.size()));
  d.corrinputstr->settext(s.corrinput ? "YES" : "NO");
  d.Transpose->setitemindex(s.transpose ? 1 : 0);
  d.Method->setitemindex(profilediagonalitem(s.diagonal));
  d.MaxSplit->settext(intstr(s.depth, 0));
  d.Convergence->settext(realstr(0, 3, s.convergence));
  d.MaxIteration->settext(intstr(s.maxiterations, 0));
  d.pInteractive->setchecked(s.interactive);
  d.OutputPar->settext(s.partfn);
  d.OutputPerm->settext(s.permfn);
  d.OutputCor->settext(s.corrfn);
  // The numbers are read into locals, so Cancel after a rejected entry leaves the settings as they
  // were.
  smallint depth = s.depth, maxiterations = s.maxiterations;
  float convergence = s.convergence;
  do
    if (d.showmodal() != mrok) return false;
  // Evaluation stops at the first box that fails, so the boxes after it are not read until that
  // one is corrected.
  while (!concorcount(*d.MaxSplit, depth) || !concorconvergence(*d.Convergence, convergence) ||
         !concorcount(*d.MaxIteration, maxiterations));
  s.depth = depth;
  s.convergence = convergence;
  s.maxiterations = maxiterations;
  s.inputfn = d.InputFn->text();
  // Transpose has to be read before the method, because the code for a list position depends on
  // it. convstatus is tested straight after each strtobool, before the next conversion can replace
  // it.
  strtobool(d.Transpose->text(), s.transpose, true, false);
  if (convstatus != 0) return false;
  s.diagonal = profilediagonalcode(d.Method->itemindex(), s.transpose);
  strtobool(d.corrinputstr->text(), s.corrinput, true, false);
  if (convstatus != 0) return false;
  s.interactive = d.pInteractive->checked();
  s.partfn = datafolderfn(d.OutputPar->text());
  s.permfn = datafolderfn(d.OutputPerm->text());
  s.corrfn = datafolderfn(d.OutputCor->text());
  if (s.depth < 1) {
    // Nothing would be split and no level would be left to report.
    showerror("The maximum depth of splits must be at least 1.");
    return false;
  }
  return true;
}

// One node list waiting to be split at its level under its name.
struct concortask {
  // Actor numbers counted from 1, which are also the columns of p that the split fills.
  std::vector<std::int32_t> members;
  std::int32_t level;
  // The root is G, its groups are G1 and G2, and below them come names such as G1.1 and G1.2.
  std::string name;
};

// The splits of the whole hierarchy into p (row = level, column = actor),
// depth first, group 1 before group 2; deepest gets the deepest level
// reached. False when the block numbers outgrow the partition.
bool concorsplits(const tsmat& corr, const concorsettings& s, simatrix& p, std::int32_t& deepest) {
  const std::int32_t n = corr.nr;
  concorrule rule;
  rule.maxiterations = s.maxiterations;
  rule.atleastonepass = true;
  // The setting is a tolerance below 1: an entry of 0.2 gives a threshold of about 0.8, and a
  // smaller entry gives a stricter one.
  rule.threshold = 1.0 - static_cast<double>(s.convergence);
  // Block numbers run on over the whole hierarchy and never restart at a level. A number carried
  // down from a finished block therefore cannot clash with that of a newer block in the same row.
  std::int32_t counter = 0;
  deepest = 0;
  std::vector<concortask> stack;
  {
    concortask all{{}, 1, "G"};
    for (std::int32_t i = 1; i <= n; ++i) all.members.push_back(i);
    stack.push_back(std::move(all));
  }
  while (!stack.empty()) {
    concortask t = std::move(stack.back());
    stack.pop_back();
    const std::int32_t d = t.level;
    if (d > s.depth) continue;
    // Going depth first, the level rises and falls between tasks, so the maximum is tracked rather
    // than the last level seen.
    if (d > deepest) deepest = d;
    std::vector<std::int32_t> g1, g2;
    concorsplitblock(corr, t.members, rule, g1, g2);
    // Each split takes two numbers. After 16383 splits the counter stands at 32766, and one more
    // split would need 32768, which a 16-bit cell cannot hold.
    if (counter + 2 > concormaxblock) {
      showerror("CONCOR: more blocks than a partition can number (" + std::to_string(concormaxblock) + ").");
      return false;
    }
    const auto b1 = static_cast<std::int16_t>(++counter);
    // Only the row of this level is written. Where a group is not split further, its cells in the
    // rows below stay 0 until concorpass fills them.
    for (std::int32_t i : g1) p.setvalue(d, i, b1);
    const auto b2 = static_cast<std::int16_t>(++counter);
    for (std::int32_t i : g2) p.setvalue(d, i, b2);
    const std::string sep = d == 1 ? "" : ".";
    const std::string n1 = t.name + sep + "1", n2 = t.name + sep + "2";
    // Without interaction both groups go on. The default also stands when inputquery returns
    // false, whereas an accepted but empty reply means neither group. At the last level the
    // question is skipped, since no split could follow it.
    char answer = 'B';
    if (s.interactive && d < s.depth) {
      std::string reply;
      if (inputquery(
              "Split Blocks",
              concorsplitprompt(n1, static_cast<std::int32_t>(g1.size()), n2, static_cast<std::int32_t>(g2.size())),
              reply))
        answer = reply.empty() ? 'N' : static_cast<char>(std::toupper(static_cast<unsigned char>(reply[0])));
    }
    // Group 2 goes on the stack first, so group 1 and all below it are split before it.
    if ((answer == '2' || answer == 'B') && g2.size() > 2 && d < s.depth) stack.push_back({std::move(g2), d + 1, n2});
    // A group of one or two actors is not split again, whatever the answer. If five actors fall
    // into groups of three and two, only the three go on to the next level.
    if ((answer == '1' || answer == 'B') && g1.size() > 2 && d < s.depth) stack.push_back({std::move(g1), d + 1, n1});
  }
  return true;
}

// The fit of the deepest partition to every relation of data.
bool concorfitsection(logfile& log, const tsmat3ds& data, const simatrix& p, std::int32_t deepest) {
  const std::int32_t n = data.nr;
  sivector part, translation;
  if (part.allocsize(n) != 0) return false;
  for (std::int32_t i = 1; i <= n; ++i) part[i] = p.getvalue(deepest, i);
  // The deepest row can mix numbers from several levels: if block 1 was split into 3 and 4 while
  // block 2 stopped, it holds 2, 3 and 4. The density table is k by k, so the numbers are recoded
  // first and k is taken from the translation.
  if (recodeascending(part, translation) != 0) return false;
  const std::int32_t k = translation.n;
  for (std::int32_t r = 1; r <= data.nm; ++r) {
    log.lf(1);
    log.writeline("Relation " + (data.mdvn.n >= r ? data.mdvn.lget(r) : std::to_string(r)));
    smatrix a;
    if (a.allocsize(n, n) != 0) return false;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) a.setvalue(i, j, data.getvalue(r, i, j));
    if (data.rdvn.n > 0) {
      a.rdvn.allocsize(n);
      a.cdvn.allocsize(n);
      for (std::int32_t i = 1; i <= n; ++i) {
        a.rdvn.lput(i, data.rdvn.lget(i));
        // The row label stands in for an actor that has no column label.
        a.cdvn.lput(i, data.cdvn.n >= i ? data.cdvn.lget(i) : data.rdvn.lget(i));
      }
    }
    if (n <= concorshowlimit) {
      a.title = "Blocked Matrix";
      writepartitionedmatrix(log, a, part, "0", 1, decimals, columnwidth, pagesize, part);
    }
    smatrix density;
    if (densitytable(a, density, part, part, k, k, false) != 0) return false;
    density.title = "Density Matrix";
    density.display(log, pagesize, columnwidth, decimals);
    float fit = 0;
    if (blockfit(fit, a, density, false, part, part) != 0) return false;
    // A fit of 1E37 or more counts as no value and is printed as 0.
    if (static_cast<double>(fit) >= 1E37) fit = 0;
    log.writeline("R-squared = " + realstr(0, 3, fit));
    log.lf(1);
  }
  return true;
}

// One run; true when it ran to its end. A failed run leaves its log unshown.
bool concorpass(const concorsettings& s) {
  logfile log("CONCOR", logbanner);
  if (!s.corrinput) {
    std::string diag;
    diagonalmethodname(s.diagonal, diag);
    log.putstr("Diagonal:", diag);
  }
  log.putstr("Max partitions:", intstr(s.depth, 0));
  log.dataset(s.inputfn);
  log.lf(1);
  // Its datasets are renamed into place together at the end; a run that
  // fails leaves every earlier one whole.
  tsavegroup outputs;

  tsmat3ds data;
  tsmatds corr;
  std::int32_t n = 0;
  // When the input already is a correlation matrix, data stays empty, so saving a first
  // correlation matrix and the fit section are both skipped.
  if (!s.corrinput) {
    if (!data.load(s.inputfn)) return false;
    if (data.nr != data.nc) {
      showerror(notsquaremessage(s.inputfn));
      return false;
    }
    n = data.nr;
    if (!corr.allocsize(n, n)) return false;
    if (!profilesimilaritymatrix(corr, data, simcorrelation, s.transpose, false, s.diagonal)) return false;
    log.writeline("Initial Correlation Matrix");
    // The labels are set before the save so that the dataset carries them. The column labels also
    // go on to p, and from there to the rows of the partition dataset.
    if (data.rdvn.n > 0) corr.rdvn.copy(data.rdvn);
    if (data.cdvn.n > 0) corr.cdvn.copy(data.cdvn);
    if (!corr.save(s.corrfn, singledt)) return false;
    if (n <= displaylimit) writematrix(log, corr, pagesize, 6, 2, 1, "0", ".");
    else log.outfile("Initial correlation matrix saved as dataset ", s.corrfn);
    log.lf(1);
  } else {
    if (!corr.load(s.inputfn)) return false;
    if (corr.nr != corr.nc) {
      showerror(notsquaremessage(s.inputfn));
      return false;
    }
    n = corr.nr;
  }

  // One row per level; no split goes below the maximum depth.
  simatrix p;
  // Rows are allocated for the full depth because the depth reached is known only after splitting.
  // Block numbers start at 1, so a 0 reliably marks a cell that no split has written.
  if (p.alloc(s.depth, n) != 0) return false;
  p.setsize(s.depth, n);
  p.zerofill();
  if (corr.cdvn.n > 0) {
    p.cdvn.allocsize(n);
    for (std::int32_t i = 1; i <= n; ++i) p.cdvn.lput(i, corr.cdvn.lget(i));
  }
  std::int32_t deepest = 0;
  if (!concorsplits(corr, s, p, deepest)) return false;
  // The rows past the deepest level hold no split and are dropped, so a depth of 5 that ends at
  // level 3 reports three levels.
  p.setsize(deepest, n);
  // Rows are filled from the top down: a block that stopped at level 1 is copied to level 2 and
  // from there to level 3. In the reverse order level 3 would copy a 0.
  for (std::int32_t d = 2; d <= deepest; ++d)
    for (std::int32_t i = 1; i <= n; ++i)
      if (p.getvalue(d, i) == 0) p.setvalue(d, i, p.getvalue(d - 1, i));
  p.rdvn.allocsize(deepest);
  for (std::int32_t d = 1; d <= deepest; ++d) p.rdvn.lput(d, std::to_string(d));
  p.title = "Partition Indicator Matrix";
  // The same order serves the diagram and the permutation dataset, which keeps the two in
  // agreement.
  sivector order;
  sortclustercolumns(p, order, false, n);
  log.lf(1);
  writeclusterdiagram(log.f, p, order, "Level", "PARTITION DIAGRAM", true, 'X', pagesize, 0);

  // The permutation: the actors in the diagram's order.
  tivec perm;
  perm.allocsize(n);
  for (std::int32_t i = 1; i <= n; ++i) perm.setvalue(i, order[i]);
  if (!savevector(s.permfn, perm, nullptr, "")) return false;

  if (!s.corrinput && !concorfitsection(log, data, p, deepest)) return false;

  // Actors as rows (with their labels), levels as columns.
  simatrix t;
  if (t.alloc(n, deepest) != 0) return false;
  t.setsize(n, deepest);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t d = 1; d <= deepest; ++d) t.setvalue(i, d, p.getvalue(d, i));
  if (p.cdvn.hasval() && t.rdvn.copy(p.cdvn) != 0) return false;
  if (t.cdvn.copy(p.rdvn) != 0) return false;
  t.title = p.title;
  // The commit waits until the last save has succeeded; every earlier return leaves the group
  // uncommitted.
  if (t.save(s.partfn) != 0 || !outputs.commit()) return false;

  if (!s.corrinput) log.outfile("First order actor-by-actor correlation matrix saved as dataset ", s.corrfn);
  log.outfile("Partition-by-actor indicator matrix saved as dataset ", s.partfn);
  log.outfile("Permutation vector saved as dataset ", s.permfn);
  // The check is handed the log, so it runs before the log is shown.
  bool draw = dendrogramfits(log, n);
  log.browse();
  // A dendrogram of up to 50 actors is drawn without a question; above that the user decides, with
  // Yes as the default button.
  if (draw && n > concorshowlimit)
    draw = sys::messagebox(sys::msgkind::confirmation, "Attempt dendrogram?", sys::mbyes | sys::mbno, sys::mryes) ==
           sys::mryes;
  if (draw) drawdendrogramafterlog(s.partfn, 2);
  return true;
}

}  // namespace

std::string runconcor() {
  concorsettings& s = concoroptions();
  // Set only after a pass succeeds, so the caller gets an empty name when the dialog is cancelled
  // before that.
  std::string shown;
  repeatdialogrun([&] { return askconcor(s); },
                  [&] {
                    if (!concorpass(s)) return false;
                    shown = s.inputfn;
                    return true;
                  });
  return shown;
}

}  // namespace vt
