/*
 * Asks for the non-metric MDS settings and carries out the run. nonmetricmdsrun takes the input
 * one matrix at a time: it builds and sorts the pairs, makes a start configuration in out, lets
 * the kernel improve it in place, then saves, prints and passes the result to the viewer. The
 * dialog and the run share the global settings, and the run may lower the number of dimensions
 * there. The output is committed only after every matrix has succeeded, so a failure or a Stop on
 * any of them gives up the whole run.
 */
#include "workbench/analysis/multivariate/scaling/xnonmetricmdsform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/usavefiles.h"
#include "core/firstgen/usmatrix.h"
#include "core/vectors/utevec.h"
#include "core/datasets/utsmatds.h"
#include "foundation/uglobalrandom.h"
#include "kernels/scaling/ug2minissa.h"
#include "kernels/scaling/uscaling.h"
#include "kernels/linalg/usymeigen.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewerform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the dialog ---------------------------------------------------------------

TMDSDialog::TMDSDialog() : tform("TMDSDialog", "Non-Metric MDS ") {
  auto* grid = add<tpanel>("ParametersPanel");
  grid->setflow(tflow::grid, 3);
  InputFn = datasetrow(*grid, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  Similarities = comborow(*grid, {"", "Similarities or Dissimilarities:", rowend::skip}, "Similarities",
                          tcombostyle::dropdown, {"Similarities", "Dissimilarities"});
  StartConfig = comborow(*grid, {"", "Starting Configuration:", rowend::skip}, "StartConfig", tcombostyle::dropdown,
                         {"Metric", "Torsca", "File", "Random"});
  OutputFn = datasetrow(*grid, "Output dataset:", "OutputFn", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  NoDims = plainrow(*grid, {"", "No of dimensions:", rowend::skip}, "NoDims", "2");
  StartFilename =
      filerow(*grid, "Starting Config Filename:", "StartFilename", "SpeedButton2", SpeedButton2, "Browse files");
  PrintDiag =
      comborow(*grid, {"", "Print Diagnostics:", rowend::none}, "PrintDiag", tcombostyle::dropdown, {"Yes", "No"});
  addokcancelhelp(*this);
  activecontrol = InputFn;

  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
  // The button and a double click in the name box share one handler, so either way of browsing
  // also selects File.
  StartFilename->ondblclick = SpeedButton2->onclick = [this] { SpeedButton2Click(); };
  StartFilename->onchange = [this] { StartFilenameChange(); };
}

void TMDSDialog::OKBtnClick() {
  smallint dims = 0;
  if (strtosmallint(*NoDims, dims, true, 0, 1) != 0) {
    modalresult = mrnone;
    NoDims->setfocus();
    return;
  }
  // A whole number below 1 needs its own refusal, since nothing later raises it: asknonmetricmds
  // stores the number as typed, without clamping it.
  if (dims < 1) {
    showerror("Non-metric MDS needs at least one dimension.");
    modalresult = mrnone;
    NoDims->setfocus();
  }
}

// Any edit of the name resets the start choice, so a Torsca or Random start has to be chosen after
// the name is typed or cleared.
void TMDSDialog::StartFilenameChange() { StartConfig->settext(StartFilename->text().empty() ? "Metric" : "File"); }

void TMDSDialog::SpeedButton2Click() {
  browsedatasetin(*StartFilename);
  StartConfig->settext("File");
}

bool asknonmetricmds() {
  nonmetricmdssettings& s = nonmetricmdsanswers;
  TMDSDialog dlg;
  std::string shown;
  showdefaultfn(shown, s.inputfn, s.outputfn);
  dlg.InputFn->settext(shown);
  dlg.NoDims->settext(intstr(s.dimensions));
  dlg.Similarities->settext(mdsdatatypename(s.datatype));
  dlg.StartConfig->settext(mdsstartname(s.starttype));
  dlg.PrintDiag->settext(yesno(s.printdiag));
  dlg.OutputFn->settext(s.outputfn);
  if (dlg.showmodal() != mrok) return false;
  s.inputfn = trimset(dlg.InputFn->text(), " ");
  smallint dims = s.dimensions;
  strtosmallint(*dlg.NoDims, dims, false, s.dimensions);  // checked by OK
  s.dimensions = dims;
  const std::string type = dlg.Similarities->text();
  // Only the first letter decides: "Similarities" or "sim" gives 1, while anything else, an empty
  // box included, gives 2.
  s.datatype = !type.empty() && (type[0] == 'S' || type[0] == 's') ? 1 : 2;
  const std::int32_t start = mdsstartcode(dlg.StartConfig->text());
  // A text that matches no keyword counts as File, and the run then tries to load startfn.
  s.starttype = start == 0 ? 3 : start;
  s.startfn = trimset(dlg.StartFilename->text(), " ");
  bool diag = s.printdiag;
  strtobool(dlg.PrintDiag->text(), diag, true, false);
  s.printdiag = diag;
  s.outputfn = datafolderfn(trimset(dlg.OutputFn->text(), " "));
  return true;
}

// ---- the run ------------------------------------------------------------------

namespace {

// A File start is logged by its dataset name; any code outside 1 to 3 is logged as random,
// matching the default branch of the run's own switch.
std::string nonmetricstartline(const nonmetricmdssettings& s) {
  switch (s.starttype) {
    case 1:
      return "GOWER'S METRIC SCALING";
    case 2:
      return "TORSCA";
    case 3:
      return s.startfn;
    default:
      return "RANDOM";
  }
}

// The start dataset, of exactly n rows and dims columns, into config.
bool nonmetricfilestart(const std::string& name, std::int32_t n, std::int32_t dims, tsmat& config) {
  // Only the values are copied, so config keeps the labels taken from the input. The run calls
  // this again for every input matrix, and each one starts from the same configuration.
  tsmatds start;
  if (!start.load(name)) return false;
  if (start.nr != n || start.nc != dims) {
    showerror("Error: Coordinate matrix has " + intstr(start.nr) + " rows and " + intstr(start.nc) + " columns.");
    return false;
  }
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t m = 1; m <= dims; ++m) config.setvalue(i, m, start.getvalue(i, m));
  return true;
}

}  // namespace

bool nonmetricmdsrun() {
  nonmetricmdssettings& s = nonmetricmdsanswers;
  logfile log("Non-Metric MDS", logbanner);
  log.putstr("Starting config:", nonmetricstartline(s));
  log.putstr("Type of Data:", mdsdatatypename(s.datatype));
  log.lf(1);
  log.dataset(s.inputfn);
  log.lf(1);

  tsmatds input, out;
  tedgelist pairs;
  TScatterPlotViewerDlg& viewer = scatterplotviewer();
  bool saved = false;
  // The coordinates go into place only when the run ends whole.
  tsavegroup outputs;
  sys::progressscope wait("Calculating ...", 0);
  // Every failure below leaves the log closed unopened and the viewer hidden.
  auto body = [&] {
    // Only the header is read here; loaddat in the loop brings in one matrix at a time, so the
    // shape is checked before any data is read.
    if (!input.loadhdr(s.inputfn)) return;
    if (input.nr != input.nc) {
      showerror(notsquaremessage(s.inputfn));
      return;
    }
    const std::int32_t n = input.nr;
    // Counted in 64 bits because the product outgrows 32: 70000 objects make 2449965000 pairs,
    // above the limit of 2147483647. The largest n that passes is 65536, with 2147450880 pairs.
    const std::int64_t npairs = static_cast<std::int64_t>(n) * (n - 1) / 2;
    if (npairs > std::numeric_limits<std::int32_t>::max() - 2) {
      showerror("ERROR: " + intstr(n) + " objects are too many to scale.");
      return;
    }
    if (!pairs.allocsize(static_cast<std::int32_t>(npairs))) return;
    std::int32_t dims = s.dimensions;
    if (!out.allocsize(n, dims)) return;
    // out holds a single n x dims matrix that is reused for each level; nm makes its header
    // announce as many levels as the input has.
    out.nm = input.nm;
    out.rdvn.copy(input.rdvn);
    out.mdvn.copy(input.mdvn);
    // Seeded once, ahead of the loop, so that successive matrices draw on along one random
    // sequence.
    if (s.starttype == 4) randomize();
    const std::int32_t levels = input.nm;
    for (std::int32_t k = 1; k <= levels; ++k) {
      if (!input.loaddat()) return;
      pairsfrommatrix(input, n, s.datatype, pairs);
      // Asked after the pairs are built, because the answer depends on which pairs of this matrix
      // are valid. One refused matrix ends the run for all of them.
      const std::string refusal = nonmetricmdsrefusal(pairs, n, dims);
      if (!refusal.empty()) {
        showerror("ERROR: " + refusal);
        return;
      }
      // Has to come before the start and the kernel: torscastart works from the sorted id and jd
      // lists, and needtorank is switched off below. metricstart reads the matrix, not the pairs,
      // so the new order does not affect it.
      sortpairs(pairs, 1, pairs.n, pairs.id, pairs.jd);
      switch (s.starttype) {
        case 1:
          // metricstart does not report a Stop through its result, so the monitor is asked as well
          // before its coordinates are used.
          if (!metricstart(input, n, s.datatype, out, dims) || wait.monitor().stopped()) return;
          break;
        case 2:
          // The setting itself is lowered, so the next dialog shows it.
          if (dims > n) {
            // Five dimensions asked for three objects become three. out must shrink with dims, and
            // later matrices then find dims already equal to n.
            dims = n;
            s.dimensions = static_cast<smallint>(n);
            if (!out.reallocsize(n, dims)) return;
          }
          if (!torscastart(out, pairs.id, pairs.jd, pairs.n, dims, n)) {
            showerror("ERROR: Insufficient memory for a TORSCA start. Use RANDOM instead.");
            return;
          }
          break;
        case 3:
          if (!nonmetricfilestart(s.startfn, n, dims, out)) return;
          break;
        default:
          for (std::int32_t i = 1; i <= n; ++i)
            for (std::int32_t m = 1; m <= dims; ++m) out.setvalue(i, m, static_cast<float>(random()));
      }
      tmdsoptions o;
      // The pairs are already sorted and out already holds a start, so the kernel is told to do
      // neither itself.
      o.needtorank = false;
      o.needstart = false;
      if (!nonmetricmds(pairs, out, n, o, static_cast<std::uint8_t>(s.datatype), dims)) {
        // The kernel returns false both for a Stop and for a start it cannot use; the monitor
        // tells them apart, so that a Stop shows no error message.
        if (wait.monitor().stopped()) return;
        showerror("ERROR: The start configuration has every point in one place; choose another start.");
        return;
      }
      const std::string stress = realstr(0, 3, o.fstress);
      out.title = "Non-metric MDS coordinates (stress = " + stress + ")";
      if (levels > 1) {
        log.writeline(std::string(55, '*'));
        log.writeline("Matrix " + input.getmatlabel(k) + " in dataset " + s.inputfn);
        log.writeline(std::string(55, '*'));
      }
      if (!out.savedat(s.outputfn, 0)) return;
      writematrix(log, out, 1000, 8, 3, 1, "0", ".");
      log.writeline("Stress = " + stress + " in " + intstr(o.iter) + " iterations.");
      log.lf(1);
      // Labels and title are copied with the first matrix only; k puts each set of coordinates
      // into its own level of the viewer.
      if (!viewer.setcoord(out, k == 1, k)) return;
    }
    // Written last, once every level has been saved.
    saved = out.savehdr(s.outputfn);
  };
  // A Stop during the load or the set-up throws; it ends the run as one in
  // the iterations does.
  bool stopped = false;
  // pairsfrommatrix can throw at any pair. Catching it here lets the closing steps below run for
  // every way out of body.
  try {
    body();
  } catch (const sys::stoprequested&) {
    stopped = true;
  }
  input.ds.closeall();
  out.ds.closeall();  // levels without their header are dropped: the old dataset stays
  wait.monitor().done();
  // A Stop arrives in two ways, as the exception or as the monitor's flag after an early return,
  // and both get the same log line.
  if (stopped || wait.monitor().stopped()) {
    log.writeline(stoppedlogline);
    log.browse();
    return false;
  }
  // The commit is tried only when the header was saved. lastoutput and the plot wait for it, so
  // neither refers to output that was not kept.
  if (!saved || !outputs.commit()) {
    log.done();
    return false;
  }
  lastoutput = s.outputfn;
  showmdsplot();
  log.browse();
  return true;
}

void runnonmetricmds() {
  if (!asknonmetricmds()) return;
  nonmetricmdsrun();
}

}  // namespace vt
