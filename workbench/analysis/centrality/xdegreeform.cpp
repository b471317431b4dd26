/*
 * Asks for the degree settings, then computes, saves and prints degree centrality one relation at
 * a time. rundegreecentrality repeats dialog and run, and picks the symmetric or the directed
 * model from the answers. Both models drive a degreerun, which holds the log, the matrices and the
 * current largest value: begin once, loadrelation for each relation, then the sums, the
 * statistics, savedata and print, and at the end finish and complete. Saving has to come before
 * printing, because print may sort the rows.
 */
#include "workbench/analysis/centrality/xdegreeform.h"

#include <algorithm>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/graphs/ugraphsearch.h"
#include "kernels/stats/ustats.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the dialog ---------------------------------------------------------------

TFreeDegDlg::TFreeDegDlg() : tform("TFreeDegDlg", "  Degree Centrality") {
  SettingsGroup = add<tgroupbox>("SettingsGroup", "");
  SettingsGroup->setflow(tflow::grid, 3);
  tcontainer& g = *SettingsGroup;
  InputFn = datasetrow(g, {"InputFnLabel", "Input dataset:", {}, &InputFnLabel}, "InputFn", "SpeedButton1",
                       SpeedButton1, browsekind::datasetin);
  Symmetric = comborow(g, {"SymmetricLabel", "Treat data as symmetric:", "Spacer1", &SymmetricLabel}, "Symmetric",
                       tcombostyle::dropdown, {"No", "Yes"});
  Diagonal = comborow(g, {"DiagonalLabel", "Include diagonal values?", "Spacer2", &DiagonalLabel}, "Diagonal",
                      tcombostyle::dropdown, {"No", "Yes"});
  Output = datasetrow(g, {"OutputLabel", "Output dataset:", {}, &OutputLabel}, "Output", "SpeedButton2", SpeedButton2,
                      browsekind::datasetout);
  // Creates the buttons whose handlers are set below, so it must stay ahead of them.
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;

  InputFn->onexit = [this] { InputFn->setselstart(static_cast<int>(InputFn->text().size())); };
  Output->onexit = [this] { Output->setselstart(static_cast<int>(Output->text().size())); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
  // The output name is checked only once the input name has passed, so one click does not complain
  // about both.
  OKBtn->onclick = [this] {
    if (checknamegiven(*this, *InputFn, "input dataset")) checknamegiven(*this, *Output, "output dataset");
  };
}

// Replaces whatever output name is there, typed or stored; a bare name of camp gives camp-deg.
void TFreeDegDlg::InputFnChange() { Output->settext(barename(InputFn->text()) + "-deg"); }

// The remembered input name gives way to defaultname when it is empty or when smartdefaultnames is
// on, and this happens before the dialog shows, so it holds after Cancel too. The other settings
// change only after OK.
bool askdegreecentrality(std::string& defaultname) {
  degreesettings& s = degreecentralitysettings();
  if (s.inputfn.empty() || smartdefaultnames) s.inputfn = defaultname;
  TFreeDegDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, "no filename given");
  d.InputFn->settext(t);
  d.Symmetric->setitemindex(s.symmetric ? 1 : 0);
  d.Diagonal->setitemindex(s.diagonal ? 1 : 0);
  d.Output->settext(s.outputfn);
  d.InputFn->onchange = [&d] { d.InputFnChange(); };  // after filling: the stored output name shows
  if (!askmodal(d)) return false;
  s.inputfn = d.InputFn->text();
  strtobool(d.Symmetric->text(), s.symmetric, true, false);
  strtobool(d.Diagonal->text(), s.diagonal, true, false);
  s.outputfn = datafolderfn(d.Output->text());
  return true;
}

void rundegreecentrality(const std::string& defaultname) {
  std::string name = defaultname;
  // The answers are read from the shared settings inside the second function, so each repeat runs
  // with what the dialog has just stored. A header that fails the check makes the run count as
  // failed before a model starts.
  repeatdialogrun([&] { return askdegreecentrality(name); },
                  [&] {
                    const degreesettings& s = degreecentralitysettings();
                    std::int32_t n = 0, nl = 0;
                    if (checksquareheader(s.inputfn, n, nl) != 0) return false;
                    return s.symmetric ? symmetricdegreecentrality(s.inputfn) : directeddegreecentrality(s.inputfn);
                  });
}

// ---- the models ---------------------------------------------------------------

namespace {

// The state of one run. input, n, nl and nprime are set by begin and hold for the whole run, while
// result and maxv start from zero in each relation. The settings are held by reference, so they
// must outlive the run.
struct degreerun {
  const degreesettings& s;
  logfile log;
  smatrix input, result, stats;
  std::int32_t n = 0, nl = 1;
  extended maxv = 0, nprime = 0;

  degreerun(const degreesettings& st, const std::string& title, const std::string& name) : s(st), log(title, "") {
    log.putstr("Diagonal valid?", yesno(s.diagonal));
    log.putstr("Model:", s.symmetric ? "SYMMETRIC" : "ASYMMETRIC");
    log.dataset(name);
    log.lf(1);
  }

  // Header, squareness, result definition. False when the run cannot go on.
  bool begin(const std::string& name, std::int32_t columns, const char* const labels[]) {
    // Only the header is read here, which is enough for the shape test and the labels; the cells
    // come later, relation by relation.
    if (input.loadhdr(headerfilename(name)) != 0) return false;
    input.df.ldvn.returnblank = true;
    if (!input.square()) {
      showerror(notsquaremessage(name));
      return false;
    }
    n = input.n();
    // A header that gives no relation count, or 0, is treated as one relation.
    nl = std::max<std::int32_t>(input.df.nl, 1);
    // The number of cells a node can have in its row: with 5 nodes it is 5 when the diagonal
    // counts and 4 when it does not.
    nprime = s.diagonal ? n : n - 1;
    if (const std::int64_t missing = countmissingtiesin(name); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    if (result.allocsize(n, columns) != 0) return false;
    result.rdvn.copy(input.rdvn);
    // labels must hold at least as many entries as columns, in the order in which the model fills
    // them.
    for (std::int32_t j = 1; j <= columns; ++j) result.cdvn.sput(j, labels[j - 1]);
    stats.title = "DESCRIPTIVE STATISTICS";
    return true;
  }

  // The one test of whether a cell takes part; both models use it, so sums and maxv cover the same
  // cells.
  bool counted(std::int32_t i, std::int32_t j) const { return i != j || s.diagonal; }

  bool stat() { return colstats(result, stats, true) == 0; }

  // Sorts by the first column, largest first, but only with a single relation. With several, the
  // rows stay in node order because the same matrix and labels serve the next relation. Call it
  // after savedata, which needs node order.
  void print() {
    if (nl == 1) result.sortrows(1, 'd');
    displaytable(log, result);
    displaystats(log, stats);
  }

  // The percentage of the largest possible degree. A degree of 10 among 5 nodes without the
  // diagonal, with a largest value of 5, gives 100 * 10 / (5 * 4) = 50. maxv must be final for the
  // relation before this is called.
  extended normal(extended x) const { return ratioormissing(100 * x, maxv * nprime); }

  // Relation k: its heading when there are several (after a blank line when
  // gap), its data into the cells when cells, the sums back to zero. False
  // when the data do not load.
  bool loadrelation(std::int32_t k, const std::string& name, bool gap, bool cells) {
    if (nl > 1) {
      if (gap) log.lf(1);
      log.writeline(relationheading(k, input.df.ldvn.sget(k)));
      log.lf(1);
    }
    if (cells && input.loaddata(datafilename(name)) != 0) return false;
    // The models add into the cells, so sums left from the previous relation would carry over
    // without this.
    result.zerofill();
    maxv = 0;
    return true;
  }

  void valuednote() {
    if (maxv <= 1) return;
    valueddatanote(log);
    log.lf(1);
  }

  // Takes the row labels from the input again, since print may have reordered the rows, while the
  // saved cells are in node order.
  void finish() {
    result.rdsl.alloc(n);
    result.rdsl.n = n;
    result.rdvn.copy(input.rdvn);
  }

  // The files closed and the header written; true once all went well.
  bool complete(const std::string& outname) {
    // The header is written only after the data file has closed without error, and the log is
    // shown only when both steps went well.
    input.closeinfile();
    if (result.closeoutfile() != 0 || result.savehdr(outname) != 0) return false;
    log.writeline("Actor-by-centrality matrix saved as dataset " + outname);
    log.browse();
    return true;
  }
};

// The order follows the column numbers used by the models: degree in 1, normalized degree in 2,
// share in 3 here, and out before in for each pair below.
const char* const degreesymlabels[] = {"Degree", "NrmDegree", "Share"};
const char* const degreedirlabels[] = {"OutDegree", "InDegree", "NrmOutDeg", "NrmInDeg"};

}  // namespace

bool symmetricdegreecentrality(const std::string& name) {
  const degreesettings& s = degreecentralitysettings();
  degreerun r(s, "Freeman's Degree Centrality Measures:", name);
  if (!r.begin(name, 3, degreesymlabels)) return false;
  const std::int32_t n = r.n;
  r.result.df.setnl(r.nl);
  for (std::int32_t k = 1; k <= r.nl; ++k) {
    // All cells are loaded here because each value needs both x_ij and x_ji at once.
    if (!r.loadrelation(k, name, false, true)) return false;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) {
        if (!r.counted(i, j)) continue;
        const extended a = r.input.fget(i, j), b = r.input.fget(j, i);
        extended v = std::max(a, b);
        // A missing cell is stored as a very large number, so the larger of the two is missing if
        // either is. The smaller is then the other side: missing and 3 give 3, and two missing
        // cells are passed over below.
        if (v >= missingthreshold) v = std::min(a, b);
        if (v >= missingthreshold || v == 0) continue;  // adding 0 changes nothing
        r.result.faddto(i, 1, v);
        r.maxv = std::max(r.maxv, v);
      }
    // Keeps the divisors below from becoming 0; with no positive value the degrees are then
    // divided by 1.
    if (!(r.maxv > 0)) r.maxv = 1;  // no tie at all, whatever the unit
    for (std::int32_t i = 1; i <= n; ++i) r.result.fput(i, 2, r.normal(r.result.fget(i, 1)));
    // Run here for the largest degree and the total, which the centralization and the shares need.
    if (!r.stat()) return false;
    const extended top = r.stats.fget(stmax, 1);
    extended dev = 0;
    for (std::int32_t i = 1; i <= n; ++i) dev += top - r.result.fget(i, 1);
    // A star of 4 nodes with ties of 1 has degrees 3, 1, 1, 1, so dev is 6 and the divisor is 16 -
    // 12 + 2 = 6, giving 1. The cast makes n * n a floating product, which cannot overflow 32
    // bits.
    const extended c = ratioormissing(dev, (static_cast<extended>(n) * n - 3.0L * n + 2) * r.maxv);
    const extended total = r.stats.fget(stsum, 1);
    extended h = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      const extended share = ratioormissing(r.result.fget(i, 1), total);
      r.result.fput(i, 3, share);
      // All shares have the same divisor, so either every one is missing or none is, and a missing
      // h is never added to.
      h = share >= missingthreshold ? missingvalue : h + share * share;
    }
    // With no nodes the loop above leaves h at 0, which would read as a real result and lead to a
    // division by n.
    if (n == 0) h = missingvalue;
    // Run again so that the printed statistics include the share column filled just above.
    if (!r.stat()) return false;
    // Rescales h so that equal shares give 0 and a single holder gives 1. The star of 4 has shares
    // 1/2, 1/6, 1/6, 1/6, so h is 1/3 and the result is (1/3 - 1/4) / (3/4) = 1/9.
    const extended iqv = h >= missingthreshold ? missingvalue : ratioormissing(h - 1.0L / n, 1 - 1.0L / n);
    if (r.result.savedata(s.outputfn) != 0) return false;
    r.print();
    r.log.lf(1);
    r.log.writeline("Network Centralization = " + percenttext(c, 2));
    r.log.writeline("Blau Heterogeneity = " + percenttext(h, 2) + ".  Normalized (IQV) = " + percenttext(iqv, 2));
    r.log.lf(1);
    r.valuednote();
  }
  r.finish();
  return r.complete(s.outputfn);
}

// Rows add to out-degrees in column 1 and columns to in-degrees in column 2. Unlike the symmetric
// model, a missing cell is left out and not replaced by its mirror cell.
bool directeddegreecentrality(const std::string& name) {
  const degreesettings& s = degreecentralitysettings();
  degreerun r(s, "Freeman's Degree Centrality Measures", name);
  if (!r.begin(name, 4, degreedirlabels)) return false;
  const std::int32_t n = r.n;
  // Held as a floating value so that its square cannot overflow; 50000 squared is already beyond a
  // 32-bit integer.
  const extended nn = n;
  // The largest sum of deviations when the largest value is 1. For 4 nodes it is 9 without the
  // diagonal, reached by out-degrees 3, 0, 0, 0, and 12 with it, reached by 4, 0, 0, 0.
  const extended d = s.diagonal ? nn * nn - nn : nn * nn - 2 * nn + 1;
  for (std::int32_t k = 1; k <= r.nl; ++k) {
    // The relation's rows as they are read, passing over the zero cells
    // (the cells are never held): adding 0 changes no sum (they never hold
    // -0) and no maximum, and most cells are 0. Each sum still takes its
    // cells in the order of the cell-by-cell scan.
    if (!r.loadrelation(k, name, true, false)) return false;
    const smallint loaded = r.input.loadnonzerolevel(
        datafilename(name), [&r](std::int32_t i, const std::int32_t* cols, const float* values, std::int32_t count) {
          for (std::int32_t c = 0; c < count; ++c) {
            const std::int32_t j = cols[c];
            const extended x = values[c];
            if (!r.counted(i, j) || x >= missingthreshold || x == 0) continue;
            r.result.faddto(i, 1, x);
            r.result.faddto(j, 2, x);
            r.maxv = std::max(r.maxv, x);
          }
        });
    if (loaded != 0) return false;
    // Must wait until every row has been read, because the normalized columns and both
    // centralizations divide by the final maxv.
    if (!(r.maxv > 0)) r.maxv = 1;  // no tie at all, whatever the unit
    for (std::int32_t i = 1; i <= n; ++i) {
      r.result.fput(i, 3, r.normal(r.result.fget(i, 1)));
      r.result.fput(i, 4, r.normal(r.result.fget(i, 2)));
    }
    if (!r.stat()) return false;
    extended cent[2];
    // Both directions use the same divisor: column 1 gives cent[0] for out-degrees, column 2 gives
    // cent[1] for in-degrees.
    for (std::int32_t c = 1; c <= 2; ++c) {
      const extended top = r.stats.fget(stmax, c);
      extended dev = 0;
      for (std::int32_t i = 1; i <= n; ++i) dev += top - r.result.fget(i, c);
      cent[c - 1] = ratioormissing(dev, d * r.maxv);
    }
    // Written while the rows are still in node order; print below may sort them.
    if (r.result.savedata(s.outputfn) != 0) return false;
    r.print();
    r.log.writeline("Network Centralization (Outdegree) = " + percenttext(cent[0], 3));
    r.log.writeline("Network Centralization (Indegree) = " + percenttext(cent[1], 3));
    r.log.lf(1);
    r.valuednote();
  }
  r.finish();
  r.result.df.setnl(r.nl);
  r.result.df.ldvn.returnblank = false;
  r.input.df.ldvn.returnblank = false;
  r.result.df.ldvn.copy(r.input.df.ldvn);
  return r.complete(s.outputfn);
}

}  // namespace vt
